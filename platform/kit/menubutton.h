// Owner-drawn push button that opens a menu. Its window text is "caption|menu name"; the menu
// comes from the kit's menu factory, and an empty caption takes the menu's title. A left
// click, Space, Enter or Down opens the menu, Escape closes it; choosing an item stores the
// item's number and emits the button's own clicked().
#pragma once

#include <QPushButton>

class QMenu;

class CMenuButton : public QPushButton {
    Q_OBJECT
public:
    // Style bits placing the triangle and the menu.
    static constexpr unsigned STYLE_TRIANGLE_RIGHT = 0x1; // else pointing down
    static constexpr unsigned STYLE_MENU_AT_RIGHT = 0x2;  // else at the left edge
    static constexpr unsigned STYLE_MENU_AT_TOP = 0x4;    // else below the bottom

    explicit CMenuButton(QWidget* parent = nullptr);

    // False when the named menu cannot be made; the caption is set all the same.
    bool SetWindowText(const QString& text);
    QMenu* Menu() const { return m_menu; }

    void SetMenuStyle(unsigned style);
    unsigned MenuStyle() const { return m_style; }

    // Number of the last item chosen, 0 before any choice.
    int ChosenItem() const { return m_chosen; }

    bool IsMenuOpen() const { return m_menuOpen; }
    void OpenMenu();
    void CloseMenu();
    // Where the menu's top-left corner goes, in global coordinates.
    QPoint MenuPosition() const;

    QSize sizeHint() const override;

signals:
    // Sent just before the menu opens, so that the owner can prepare its items.
    void menuAboutToShow(QMenu* menu);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void Choose(QAction* action);
    void MenuClosed();
    void PaintFace(QPainter& painter, bool sunken) const;
    void PaintTriangle(QPainter& painter, const QRect& area) const;
    QColor ForegroundColour() const;

    QMenu* m_menu = nullptr;
    unsigned m_style = 0;
    int m_chosen = 0;
    bool m_menuOpen = false;
};
