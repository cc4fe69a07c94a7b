/*
 * Fits the child window around its form and takes the title from the document. The base class goes
 * first; the code here then overrides the size and, for a lone window, the position.
 */
#include "documents/childwnd.h"

#include "documents/qemlodoc.h"
#include "platform/framework/view.h"

#include <QMdiArea>

#include <algorithm>

CChildWnd::CChildWnd() = default;

CChildWnd::~CChildWnd() = default;

void CChildWnd::SizeAndPlaceFrame() {
    CMDIChildWnd::SizeAndPlaceFrame();
    if (const auto* form = dynamic_cast<const CFormView*>(GetActiveView())) {
        const QMargins rahmen = contentsMargins();
        resize(form->GetFormSize().grownBy(
            QMargins(rahmen.left(), rahmen.top(), rahmen.right(), rahmen.bottom())));
    }
    CMDIFrameWnd* hauptfenster = GetMDIFrame();
    if (hauptfenster == nullptr || hauptfenster->GetChildFrames().size() != 1) {
        return;
    }
    const QRect bereich = hauptfenster->GetMDIArea()->viewport()->rect();
    // Uses the size set above, so it must follow the resize. In an area 800 wide a window of 500
    // starts at 150; one of 1000 would start at -100 and is moved to 0.
    QRect lage(QPoint(0, 0), size());
    lage.moveCenter(bereich.center());
    // A window larger than the area keeps its title bar reachable.
    move(std::max(lage.left(), 0), std::max(lage.top(), 0));
}

void CChildWnd::OnUpdateFrameTitle() {
    if (const auto* doc = dynamic_cast<const CQemlohnDoc*>(GetActiveDocument())) {
        setWindowTitle(doc->GetFensterTitel());
        return;
    }
    CMDIChildWnd::OnUpdateFrameTitle();
}
