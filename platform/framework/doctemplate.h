// Document template: one resource number (menu and accelerator table of its frames), a
// document string, and the makers of document, child frame and view.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CDocument;
class CMDIChildWnd;
class CView;

class CDocTemplate {
public:
    using DocumentMaker = std::function<CDocument*()>;
    using FrameMaker = std::function<CMDIChildWnd*()>;
    using ViewMaker = std::function<CView*()>;

    CDocTemplate(unsigned resourceId, const QString& docString, DocumentMaker makeDocument,
                 FrameMaker makeFrame, ViewMaker makeView);
    virtual ~CDocTemplate();
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    unsigned GetResourceId() const { return m_nIDResource; }
    // Part of the document string ("\nName\nType Document"): 0 window title, 1 document
    // name, 2 type name.
    QString GetDocString(int index) const;

    // Makes a document with its child frame and view and opens it: an empty path is a new
    // document (OnNewDocument), else OnOpenDocument(path) and then SetPathName(path). On
    // failure the frame and document are discarded and null returned. On success the view
    // gets its initial update and the frame is shown and activated.
    virtual CDocument* OpenDocumentFile(const QString& path, bool makeVisible = true);

    // Open documents, in opening order.
    const std::vector<CDocument*>& GetDocuments() const { return m_documents; }
    // Asks every document's SaveModified; false as soon as one refuses.
    bool SaveAllModified();
    // Closes every document (OnCloseDocument).
    void CloseAllDocuments();

    // Building blocks of OpenDocumentFile.
    CDocument* CreateNewDocument();
    CMDIChildWnd* CreateNewFrame(CDocument* document);

private:
    friend class CDocument;
    void RemoveDocument(CDocument* document);

    unsigned m_nIDResource;
    QString m_strDocString;
    DocumentMaker m_makeDocument;
    FrameMaker m_makeFrame;
    ViewMaker m_makeView;
    std::vector<CDocument*> m_documents;
    unsigned m_nUntitledCount = 0;
};

// The multiple-document template (the only kind the program uses).
using CMultiDocTemplate = CDocTemplate;

// A template making TDoc, TFrame and TView with their default constructors.
template <class TDoc, class TFrame, class TView>
std::unique_ptr<CDocTemplate> MakeDocTemplate(unsigned resourceId, const QString& docString) {
    return std::make_unique<CDocTemplate>(
        resourceId, docString, [] { return static_cast<CDocument*>(new TDoc); },
        [] { return static_cast<CMDIChildWnd*>(new TFrame); },
        [] { return static_cast<CView*>(new TView); });
}
