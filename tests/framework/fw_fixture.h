// A main frame with one document template whose document, child frame and view record the
// commands they handle; the application object records its own.
#pragma once

#include "platform/framework/framework.h"
#include "tests/support/meldung_recorder.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

constexpr unsigned FW_TEST_FRAME = 5;
constexpr unsigned FW_TEST_TEMPLATE = 6;

// Who handled which command, in order.
inline std::vector<std::string>& FwLog() {
    static std::vector<std::string> log;
    return log;
}

// Registers a handler on target for each command of ids, logging name.
inline void FwHandle(CCmdTarget& target, const std::vector<unsigned>& ids, const char* name) {
    for (unsigned id : ids)
        target.OnCommand(id, [name] { FwLog().push_back(name); });
}

// Commands of the routing cases: each level handles the ones from its number on down, so the
// first level of the routing that has a handler must win.
constexpr unsigned CMD_VIEW = 1000, CMD_DOC = 1001, CMD_CHILD = 1002, CMD_MAIN = 1003,
                   CMD_APP = 1004, CMD_NONE = 1005;

class CFwTestDoc : public CDocument {
public:
    CFwTestDoc() { FwHandle(*this, {CMD_VIEW, CMD_DOC, CMD_CHILD, CMD_MAIN, CMD_APP}, "doc"); }
    bool OnOpenDocument(const QString& path) override { return path != QStringLiteral("fail"); }
    bool OnSaveDocument(const QString&) override {
        FwLog().push_back("saved");
        SetModifiedFlag(false);
        return true;
    }
};

class CFwTestView : public CView {
public:
    CFwTestView() {
        FwHandle(*this, {CMD_VIEW, CMD_DOC, CMD_CHILD, CMD_MAIN, CMD_APP}, "view");
        setMinimumSize(200, 100);
    }
    void OnInitialUpdate() override {
        m_nInitial++;
        CView::OnInitialUpdate();
    }
    int m_nInitial = 0;
};

class CFwTestChild : public CMDIChildWnd {
public:
    CFwTestChild() { FwHandle(*this, {CMD_VIEW, CMD_DOC, CMD_CHILD, CMD_MAIN, CMD_APP}, "child"); }
};

class CFwTestFrame : public CMDIFrameWnd {
public:
    CFwTestFrame() { FwHandle(*this, {CMD_VIEW, CMD_DOC, CMD_CHILD, CMD_MAIN, CMD_APP}, "main"); }
};

class CFwTestApp : public CWinApp {
public:
    CFwTestApp() { FwHandle(*this, {CMD_VIEW, CMD_DOC, CMD_CHILD, CMD_MAIN, CMD_APP}, "app"); }
    bool OnIdle(long count) override {
        if (count == 0)
            ++m_nIdlePhases;
        return CWinApp::OnIdle(count);
    }
    int m_nIdlePhases = 0;
};

// Application, main frame (shown) and the template.
struct FwWelt {
    FwWelt() {
        FwLog().clear();
        app = std::make_unique<CFwTestApp>();
        frame = new CFwTestFrame;
        frame->LoadFrame(FW_TEST_FRAME);
        app->AddDocTemplate(MakeDocTemplate<CFwTestDoc, CFwTestChild, CFwTestView>(
            FW_TEST_TEMPLATE, QStringLiteral("\nTest\nTest Document")));
        frame->resize(800, 600);
        frame->show();
        frame->activateWindow();
    }
    ~FwWelt() {
        delete frame;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    }
    CDocument* Open(const QString& path = QString()) { return app->OpenDocumentFile(path); }
    // Runs the event loop for a while, with its idle phases.
    static void RunLoop(int milliseconds) {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    }
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    MeldungRecorder meldungen;
    std::unique_ptr<CFwTestApp> app;
    CFwTestFrame* frame = nullptr;
};
