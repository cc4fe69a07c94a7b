/*
 * Builds the document, child frame and view of an opened item with the three makers and keeps the
 * list of open documents. The three are linked before the document loads anything, and a failed
 * opening is undone by destroying the frame. Documents take themselves off the list through
 * RemoveDocument when they close or are deleted.
 */
#include "platform/framework/doctemplate.h"

#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "platform/framework/view.h"
#include "platform/framework/winapp.h"

#include <QMdiArea>
#include <QStringList>

#include <algorithm>

CDocTemplate::CDocTemplate(unsigned resourceId, const QString& docString,
                           DocumentMaker makeDocument, FrameMaker makeFrame, ViewMaker makeView)
    : m_nIDResource(resourceId), m_strDocString(docString), m_makeDocument(std::move(makeDocument)),
      m_makeFrame(std::move(makeFrame)), m_makeView(std::move(makeView)) {}

// Documents may outlive the template; without this reset their destructor would call
// RemoveDocument on a dead object.
CDocTemplate::~CDocTemplate() {
    for (CDocument* document : m_documents)
        document->m_pDocTemplate = nullptr;
}

QString CDocTemplate::GetDocString(int index) const {
    const QStringList parts = m_strDocString.split(QLatin1Char('\n'));
    return index >= 0 && index < parts.size() ? parts.at(index) : QString();
}

CDocument* CDocTemplate::OpenDocumentFile(const QString& path, bool makeVisible) {
    CDocument* document = CreateNewDocument();
    CMDIChildWnd* frame = CreateNewFrame(document);
    bool opened = false;
    if (path.isEmpty()) {
        // The count rises before the attempt, so a failed one uses up its number: after Name1
        // fails, the next is Name2.
        document->SetTitle(GetDocString(1) + QString::number(++m_nUntitledCount));
        opened = document->OnNewDocument();
    } else {
        opened = document->OnOpenDocument(path);
        if (opened)
            document->SetPathName(path);
    }
    if (!opened) {
        // Destroying the frame removes its view; with the last view gone, the document leaves the
        // list and is deleted later.
        frame->DestroyWindow();
        return nullptr;
    }
    frame->InitialUpdateFrame(document, makeVisible);
    return document;
}

bool CDocTemplate::SaveAllModified() {
    const std::vector<CDocument*> documents = m_documents;
    return std::all_of(documents.begin(), documents.end(),
                       [](CDocument* document) { return document->SaveModified(); });
}

void CDocTemplate::CloseAllDocuments() {
    // A copy, because a closing document erases itself from m_documents.
    const std::vector<CDocument*> documents = m_documents;
    for (CDocument* document : documents)
        document->OnCloseDocument();
}

CDocument* CDocTemplate::CreateNewDocument() {
    CDocument* document = m_makeDocument();
    document->m_pDocTemplate = this;
    m_documents.push_back(document);
    return document;
}

CMDIChildWnd* CDocTemplate::CreateNewFrame(CDocument* document) {
    CMDIChildWnd* frame = m_makeFrame();
    CView* view = m_makeView();
    document->AddView(view);
    frame->SetView(view);
    if (CMDIFrameWnd* mainFrame = AfxGetMainWnd(); mainFrame && mainFrame->GetMDIArea())
        mainFrame->GetMDIArea()->addSubWindow(frame);
    return frame;
}

void CDocTemplate::RemoveDocument(CDocument* document) {
    m_documents.erase(std::remove(m_documents.begin(), m_documents.end(), document),
                      m_documents.end());
}
