// Status line of the kit: a row of sunken panes with texts. Panes with a width of 0 share
// the room the fixed-width ones leave.
#pragma once

#include <QStringList>
#include <QVector>
#include <QWidget>

class TStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr, int paneCount = 1);

    // At least one pane; texts of kept panes stay.
    void SetPaneCount(int count);
    int PaneCount() const { return static_cast<int>(m_texts.size()); }

    // False for a pane that does not exist.
    bool SetPaneText(int pane, const QString& text);
    QString PaneText(int pane) const;
    bool SetPaneWidth(int pane, int width);

    // The pane rectangles for the current size.
    QVector<QRect> PaneRects() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool IsPane(int pane) const { return pane >= 0 && pane < PaneCount(); }

    QStringList m_texts;
    QVector<int> m_widths;
};
