/*
 * Keeps an open item's title, path, modified flag and views, and ends the document when its last
 * view leaves. AddView and RemoveView maintain the link in both directions. Closing normally runs
 * from OnCloseDocument through the frames' DestroyWindow back to RemoveView, and from there to
 * CloseWithoutViews, which unregisters the document and schedules its deletion.
 */
#include "platform/framework/document.h"

#include "platform/framework/doctemplate.h"
#include "platform/framework/frame.h"
#include "platform/framework/fwres.h"
#include "platform/framework/msgbox.h"
#include "platform/framework/view.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"

#include <QFileInfo>

#include <algorithm>

CDocument::CDocument() = default;

CDocument::~CDocument() {
    // Views can still exist here; with a null document, the destructor of their frame does not
    // call RemoveView on a deleted object.
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(const QString& title) {
    m_strTitle = title;
    UpdateFrameTitles();
}

void CDocument::SetPathName(const QString& path) {
    m_strPathName = path;
    // An empty path leaves the title as it is; "data/a.txt" gives the title "a.txt".
    if (!path.isEmpty())
        SetTitle(QFileInfo(path).fileName());
}

void CDocument::SetModifiedFlag(bool modified) {
    m_bModified = modified;
}

void CDocument::AddView(CView* view) {
    if (std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
    const auto found = std::find(m_views.begin(), m_views.end(), view);
    if (found == m_views.end())
        return;
    m_views.erase(found);
    view->m_pDocument = nullptr;
    if (m_views.empty())
        CloseWithoutViews();
}

void CDocument::CloseWithoutViews() {
    if (m_bClosing)
        return;
    // The document is deleted later, so that a handler of the document that started this may
    // still return through it.
    m_bClosing = true;
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
    // Cleared so that the destructor does not unregister a second time.
    m_pDocTemplate = nullptr;
    DeleteContents();
    deleteLater();
}

void CDocument::UpdateAllViews(CView* sender, long hint, void* hintObject) {
    const std::vector<CView*> views = m_views;
    for (CView* view : views) {
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
    }
}

bool CDocument::OnNewDocument() {
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const QString&) {
    DeleteContents();
    SetModifiedFlag(false);
    return false;
}

bool CDocument::OnSaveDocument(const QString&) {
    return false;
}

void CDocument::OnCloseDocument() {
    if (m_views.empty()) {
        CloseWithoutViews();
        return;
    }
    // A copy, because destroying a frame calls RemoveView, which erases from m_views.
    const std::vector<CView*> views = m_views;
    for (CView* view : views) {
        if (CMDIChildWnd* frame = view->GetParentFrame())
            frame->DestroyWindow();
        else
            RemoveView(view);
    }
}

bool CDocument::SaveModified() {
    if (!IsModified())
        return true;
    const QString question = LoadQString(IDS_ASK_TO_SAVE).arg(m_strTitle);
    switch (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        // The path is empty for a document that never got one. A failed save returns false and so
        // keeps the document open.
        return OnSaveDocument(m_strPathName);
    case IDNO:
        return true;
    default:
        return false;
    }
}

bool CDocument::CanCloseFrame(CMDIChildWnd* frame) {
    // With views in frames A and B, closing A finds B and asks nothing; closing B afterwards asks
    // SaveModified.
    const bool otherFrame = std::any_of(m_views.begin(), m_views.end(), [frame](CView* view) {
        return view->GetParentFrame() != frame;
    });
    return otherFrame || SaveModified();
}

bool CDocument::OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* pCmdUI) {
    return DispatchOwn(id, kind, pCmdUI);
}

void CDocument::UpdateFrameTitles() {
    for (CView* view : m_views) {
        if (CMDIChildWnd* frame = view->GetParentFrame())
            frame->OnUpdateFrameTitle();
    }
}
