/*
 * Finds the application object's interface by cross-cast, null if it isn't implemented.
 */
#include "documents/anwendung.h"

#include "platform/framework/winapp.h"

IAnwendung* Anwendung() {
    return dynamic_cast<IAnwendung*>(AfxGetApp());
}
