// Progress bar of the kit: a sunken box filled from the left up to the position, in a bar
// colour on a background colour. Style bit 0x4 adds the percentage, centred.
#pragma once

#include <QColor>
#include <QWidget>

class TbProgress : public QWidget {
    Q_OBJECT
public:
    static constexpr unsigned STYLE_PERCENT = 0x4;

    explicit TbProgress(QWidget* parent = nullptr);

    // The position is kept inside the range.
    void SetRange(int lower, int upper);
    void SetPosition(int position);
    int Lower() const { return m_lower; }
    int Upper() const { return m_upper; }
    int Position() const { return m_position; }
    // Share of the range up to the position, 0 ... 1 (0 for an empty range).
    double Fraction() const;

    void SetColors(const QColor& bar, const QColor& background);
    QColor BarColor() const { return m_bar; }
    QColor BackgroundColor() const { return m_background; }

    void SetKitStyle(unsigned style);
    unsigned KitStyle() const { return m_style; }

    // KIT_PM_SETRANGE and KIT_PM_SETPOS; non-zero when the message was carried out.
    long SendKitMessage(unsigned message, unsigned long wParam, long lParam);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_lower = 0;
    int m_upper = 100;
    int m_position = 0;
    unsigned m_style = 0;
    QColor m_bar;
    QColor m_background;
};
