// The help window behind hilfe.h: a browser for the help topics with its three buttons.
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QPushButton;
class QTextBrowser;

class CHilfeFenster : public QWidget {
    Q_OBJECT
public:
    CHilfeFenster();

    // Shows the topic (a file with optional anchor) and brings the window up.
    void Zeigen(const QUrl& thema);
    QTextBrowser* Browser() const { return m_pBrowser; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void ZumInhalt();
    void ThemaGeladen();
    void AnModalesFensterHaengen();
    void ModalesFensterLoesen();

    QTextBrowser* m_pBrowser;
    QPushButton* m_pInhalt;
    QPushButton* m_pZurueck;
    QPushButton* m_pVor;
};
