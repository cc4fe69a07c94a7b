// The calculation windows for tests: an application object with the calculation template, a
// main frame, every message box answered by the recorder, and modal dialogs driven by timers.
#pragma once

#include "documents/childwnd.h"
#include "documents/qemlodoc.h"
#include "platform/framework/doctemplate.h"
#include "platform/framework/frame.h"
#include "platform/framework/view.h"
#include "shell/dialogs/messagebox.h"
#include "shell/qemlohn.h"
#include "tests/documents/doc_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// The line edit of that number in a dialog, or null.
inline QLineEdit* Edit(QWidget* dialog, int id) {
    return qobject_cast<QLineEdit*>(FindDlgItem(dialog, id));
}

// Replaces the text of an edit as the user types it.
inline void Eintippen(QWidget* dialog, int id, const QString& text) {
    QLineEdit* edit = Edit(dialog, id);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    for (const QChar zeichen : text) {
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(zeichen), Qt::NoModifier);
    }
}

inline void Klicken(QWidget* dialog, int id) {
    auto* knopf = qobject_cast<QPushButton*>(FindDlgItem(dialog, id));
    ASSERT_NE(knopf, nullptr);
    knopf->click();
}

class DocFensterTest : public DocTest {
protected:
    void SetUp() override {
        DocTest::SetUp();
        m_app.AddDocTemplate(CQemlohnDoc::CreateDocTemplate());
        m_pFrame = std::make_unique<CMDIFrameWnd>();
        m_pFrame->LoadFrame(IDR_MAINFRAME);
        m_pFrame->resize(1024, 768);
        m_pFrame->show();
        m_app.m_pMainWnd = m_pFrame.get();
    }

    void TearDown() override {
        for (CDocument* doc : m_app.GetDocuments()) {
            doc->SetModifiedFlag(false);
        }
        m_app.CloseAllDocuments();
        Aufraeumen();
        m_app.m_pMainWnd = nullptr;
        m_pFrame.reset();
        DocTest::TearDown();
    }

    CQemlohnEinstellungen& Einstellungen() override { return m_app; }

    CQemlohnDoc* Oeffnen(int32_t persNr) {
        auto* doc = dynamic_cast<CQemlohnDoc*>(m_app.OpenDocumentFile(QString::number(persNr)));
        Aufraeumen();
        return doc;
    }

    static CMDIChildWnd* Fenster(const CQemlohnDoc* doc) {
        return doc->GetFirstView() ? doc->GetFirstView()->GetParentFrame() : nullptr;
    }

    // Windows and documents that were closed go now.
    static void Aufraeumen() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs schritt on the next modal dialog of type T as soon as it is shown.
    template <class T> static void BeimDialog(std::function<void(T*)> schritt) {
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [timer, schritt] {
            if (auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget())) {
                timer->stop();
                timer->deleteLater();
                schritt(dialog);
            }
        });
        timer->start(10);
    }

    // An employee with an empty stored calculation; its number.
    static int32_t MitBerechnung(int32_t persNr) {
        DorPersSatz berechnung{};
        berechnung.lPersNr = persNr;
        EXPECT_EQ(DorPers().InsertCalculation(berechnung), B_OK);
        return persNr;
    }

    CQemlohnApp m_app;
    std::unique_ptr<CMDIFrameWnd> m_pFrame;
};
