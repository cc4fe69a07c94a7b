// Toolbar and status bar of a frame. Toolbar buttons are actions with command numbers (their
// state comes from the update handlers at idle time); status-bar panes show texts, the first
// one (ID_SEPARATOR) being the message pane.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QStatusBar>
#include <QToolBar>

#include <vector>

class QLabel;

class CToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit CToolBar(QWidget* parent = nullptr);

    // Buttons in this order; ID_SEPARATOR makes a separator. Each button's status prompt and
    // tip are the string-table text of its number. Replaces earlier buttons.
    void SetButtons(const std::vector<unsigned>& ids);
    // Button and image size; the bar's height follows the button height.
    void SetSizes(const QSize& button, const QSize& image);

    // Index among all items (separators included), -1 when no button has that number.
    int CommandToIndex(unsigned id) const;
    unsigned GetItemID(int index) const;
    QAction* ButtonAction(unsigned id) const;
    int ButtonCount() const { return static_cast<int>(m_ids.size()); }

private:
    std::vector<unsigned> m_ids;
    QSize m_buttonSize;
};

class CStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit CStatusBar(QWidget* parent = nullptr);

    // Panes in this order: ID_SEPARATOR the message pane (stretching), any other number an
    // indicator showing that string-table text.
    void SetIndicators(const std::vector<unsigned>& ids);
    int PaneCount() const { return static_cast<int>(m_panes.size()); }
    int CommandToIndex(unsigned id) const;
    unsigned GetItemID(int index) const;

    // False for a pane that does not exist.
    bool SetPaneText(int index, const QString& text);
    QString GetPaneText(int index) const;
    // The message pane (the first ID_SEPARATOR pane).
    void SetMessageText(const QString& text);
    QString GetMessageText() const;

    // Indicator panes get their state from update handlers: a disabled pane shows no text.
    void EnablePane(int index, bool enabled);
    bool IsPaneEnabled(int index) const;

private:
    struct Pane {
        unsigned id;
        QLabel* label;
        QString text;
        bool enabled;
    };
    std::vector<Pane> m_panes;
};
