// Radio button of the kit. With its two pictures (normal and checked) it draws as a picture
// button, otherwise as a plain radio button with its text. A click checks it and clears the
// kit radio buttons beside it; the check messages change only this button.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

#include <cstdint>

class TbRadioBtn : public QAbstractButton {
    Q_OBJECT
public:
    // States of KIT_BM_SETPICTURE.
    static constexpr int PICTURE_CHECKED = 34;
    static constexpr int PICTURE_NORMAL = 18;

    explicit TbRadioBtn(QWidget* parent = nullptr);

    std::int16_t GetCheck() const { return isChecked() ? 1 : 0; }
    void SetCheck(int check) { setChecked(check != 0); }

    // False for a state other than the two above.
    bool SetStatePicture(int state, const QPixmap& picture);
    QPixmap StatePicture(int state) const;

    // KIT_BM_GETCHECK, KIT_BM_SETCHECK and KIT_BM_SETPICTURE (picture by number, kit pictures);
    // the answer of GETCHECK, else non-zero when the message was carried out.
    long SendKitMessage(unsigned message, unsigned long wParam, long lParam);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;
    bool hitButton(const QPoint& pos) const override;

private:
    bool HasPictures() const { return !m_normal.isNull() && !m_checked.isNull(); }
    void PaintPicture();
    void PaintRadio();

    QPixmap m_normal;
    QPixmap m_checked;
};
