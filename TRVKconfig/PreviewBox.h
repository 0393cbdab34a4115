#pragma once

#include <QImage>
#include <QWidget>

namespace trvk {

// The paint box that shows the corner of the last imported picture. It keeps the picture and
// paints it again whenever the window repaints.
class PreviewBox : public QWidget {
    Q_OBJECT
public:
    explicit PreviewBox(QWidget* parent = nullptr);

    QImage picture() const { return picture_; }
    void setPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

} // namespace trvk
