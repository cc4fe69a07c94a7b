// Push button of the kit that shows a picture instead of its text; the text stays its name
// and gives its keyboard shortcut.
#pragma once

#include <QPixmap>
#include <QPushButton>

class TbSuperBtn : public QPushButton {
    Q_OBJECT
public:
    explicit TbSuperBtn(QWidget* parent = nullptr);

    void SetPicture(const QPixmap& picture);
    // The kit picture of that name (KitRegisterPicture); false, keeping the old one, if none.
    bool SetPictureName(const QString& name);
    QPixmap Picture() const { return m_picture; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};
