/*
 * Ties a view to its document and its frame: commands try the view's own table before the
 * document, and the initial update ends in OnUpdate, which schedules a repaint. The form variant
 * puts a plain widget into a scroll area and feeds button clicks and the Enter key into the same
 * command route. Its buttons are bound only when PrepareCommands runs, so the controls must exist
 * by then.
 */
#include "platform/framework/view.h"

#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "platform/framework/fwintern.h"
#include "platform/meldung/meldung.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

CView::CView(QWidget* parent) : QWidget(parent) {}

CView::~CView() {
    // The view may be deleted by its parent widget, so it leaves the document here; otherwise the
    // document would keep a dangling pointer.
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

CMDIChildWnd* CView::GetParentFrame() const {
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<CMDIChildWnd*>(w))
            return frame;
    }
    return nullptr;
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, long, void*) {
    update();
}

void CView::OnActivateView(bool, CView*, CView*) {}

bool CView::OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* pCmdUI) {
    if (DispatchOwn(id, kind, pCmdUI))
        return true;
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(id, kind, pCmdUI);
}

CFormView::CFormView(unsigned templateId, QWidget* parent)
    : CView(parent), m_nIDTemplate(templateId), m_pScroll(new QScrollArea(this)),
      m_pForm(new QWidget) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pScroll);
    m_pScroll->setFrameShape(QFrame::NoFrame);
    // The form's controls take the focus; the area around them would be a tab stop that
    // shows none.
    m_pScroll->setFocusPolicy(Qt::NoFocus);
    m_pScroll->setWidgetResizable(true);
    m_pScroll->setWidget(m_pForm);
    // Binding the buttons of an enclosing window skips a marked one, so the form's buttons report
    // to the view alone.
    MarkCommandWindow(m_pForm);
}

QSize CFormView::GetFormSize() const {
    // A minimum size counts as set when it differs from 0 x 0, and it still grows to what the
    // controls need: 400 x 300 with a minimum hint of 420 x 280 gives 420 x 300.
    if (m_pForm->minimumSize() != QSize(0, 0))
        return m_pForm->minimumSize().expandedTo(m_pForm->minimumSizeHint());
    return m_pForm->sizeHint();
}

void CFormView::SetFormSize(const QSize& size) {
    m_pForm->setMinimumSize(size);
    updateGeometry();
}

void CFormView::OnInitialUpdate() {
    UpdateData(false);
    CView::OnInitialUpdate();
}

QSize CFormView::sizeHint() const {
    return GetFormSize();
}

void CFormView::PrepareCommands() {
    BindCommandButtons(m_pForm, this);
}

void CFormView::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, which is masked out; Enter with Shift, Ctrl or
    // Alt goes on to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        OnCmdMsg(IDOK, CmdMsg::Execute, nullptr);
        event->accept();
        return;
    }
    CView::keyPressEvent(event);
}
