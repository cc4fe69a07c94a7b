// Framed panel of the kit: without a caption a raised strip (for example under a row of
// picture buttons), with a caption an etched group frame with the caption in its top edge.
#pragma once

#include <QFrame>

class TbImprint : public QFrame {
    Q_OBJECT
public:
    explicit TbImprint(QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    QString Caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateMargins();

    QString m_caption;
};
