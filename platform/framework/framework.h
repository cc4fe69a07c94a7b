// The application framework in one include.
#pragma once

#include "platform/framework/accel.h"
#include "platform/framework/bars.h"
#include "platform/framework/cmdtarget.h"
#include "platform/framework/dataexchange.h"
#include "platform/framework/dialog.h"
#include "platform/framework/doctemplate.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "platform/framework/fwres.h"
#include "platform/framework/msgbox.h"
#include "platform/framework/view.h"
#include "platform/framework/winapp.h"
#include "platform/framework/wnd.h"
