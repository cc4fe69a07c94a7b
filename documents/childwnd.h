// The child window of a calculation: it holds the input view, fits itself around the view's
// form and shows the calculation's name, with "*" while the calculation is modified.
#pragma once

#include "platform/framework/frame.h"

class CChildWnd : public CMDIChildWnd {
    Q_OBJECT
public:
    CChildWnd();
    ~CChildWnd() override;

    // Outer size: the view's form plus the window frame. The only calculation window is
    // centred in the main frame's client area; further ones cascade.
    void SizeAndPlaceFrame() override;
    // The document's window title (CQemlohnDoc::GetFensterTitel).
    void OnUpdateFrameTitle() override;
};
