// View base: a widget showing a document inside a child frame; CFormView shows a form of
// controls (scrolled when the frame is smaller than the form).
#pragma once

#include "platform/framework/wnd.h"

#include <QSize>
#include <QWidget>

class CDocument;
class CMDIChildWnd;
class QKeyEvent;
class QScrollArea;

class CView : public QWidget, public CWnd {
    Q_OBJECT
public:
    explicit CView(QWidget* parent = nullptr);
    ~CView() override;

    QWidget* GetWidget() const override { return const_cast<CView*>(this); }
    CDocument* GetDocument() const { return m_pDocument; }
    // The child frame holding the view, null before it is placed in one.
    CMDIChildWnd* GetParentFrame() const;

    // First display for the document: default OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();
    // The document changed (UpdateAllViews); default: repaint.
    virtual void OnUpdate(CView* sender, long hint, void* hintObject);
    // The view becomes or stops being the active one of the main frame.
    virtual void OnActivateView(bool activate, CView* activateView, CView* deactivateView);

    // Routing: the view's own table, then its document.
    bool OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* pCmdUI) override;

private:
    friend class CDocument;
    friend class CDocTemplate;
    CDocument* m_pDocument = nullptr;
};

class CFormView : public CView {
    Q_OBJECT
public:
    // templateId: the form's dialog number (its help context).
    explicit CFormView(unsigned templateId, QWidget* parent = nullptr);

    unsigned GetTemplateId() const { return m_nIDTemplate; }
    // The form: the derived view creates its controls as children of it.
    QWidget* GetForm() const { return m_pForm; }
    // The form's size as laid out (its fixed size when set, else its size hint).
    QSize GetFormSize() const;
    void SetFormSize(const QSize& size);

    // Default: UpdateData(false), then CView's.
    void OnInitialUpdate() override;

    QSize sizeHint() const override;

    // Connects the form's buttons with control numbers: a click sends the number to the view
    // (the child frame does this before the initial update).
    void PrepareCommands();

protected:
    // Enter that no control took sends IDOK to the view.
    void keyPressEvent(QKeyEvent* event) override;

private:
    unsigned m_nIDTemplate;
    QScrollArea* m_pScroll;
    QWidget* m_pForm;
};
