// Document base: data of one open item with its views, modified flag, title and path name,
// and the hooks of opening, saving and closing.
#pragma once

#include "platform/framework/cmdtarget.h"

#include <QObject>
#include <QString>

#include <vector>

class CDocTemplate;
class CMDIChildWnd;
class CView;

class CDocument : public QObject, public CCmdTarget {
    Q_OBJECT
public:
    CDocument();
    ~CDocument() override;

    const QString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const QString& title);
    const QString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(const QString& path);

    bool IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(bool modified = true);

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // Views, in the order they were added.
    const std::vector<CView*>& GetViews() const { return m_views; }
    CView* GetFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
    void AddView(CView* view);
    // The last view going away closes the document (it is deleted later).
    void RemoveView(CView* view);
    // OnUpdate of every view except sender.
    void UpdateAllViews(CView* sender, long hint = 0, void* hintObject = nullptr);

    // A new, empty document: DeleteContents; true on success.
    virtual bool OnNewDocument();
    // Opening by a path (or by any name text the program gives): DeleteContents; the default
    // refuses (false); a document that opens something overrides it.
    virtual bool OnOpenDocument(const QString& path);
    // Saving under a path; the default refuses (false).
    virtual bool OnSaveDocument(const QString& path);
    // Closes every frame of the document's views; the document goes with the last view.
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}

    // Asked before a frame of the document closes and before the program ends. True allows
    // closing. The default: not modified, or the question "save changes" through the message
    // box hook (Yes saves through OnSaveDocument, No discards, Cancel keeps it open).
    virtual bool SaveModified();
    // Whether frame may close: frames other than the document's last ask nothing, the last
    // one asks SaveModified.
    virtual bool CanCloseFrame(CMDIChildWnd* frame);

    // The document's routing: its own table only.
    bool OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* pCmdUI) override;

private:
    friend class CDocTemplate;
    void UpdateFrameTitles();
    void CloseWithoutViews();

    QString m_strTitle;
    QString m_strPathName;
    bool m_bModified = false;
    bool m_bClosing = false;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_views;
};
