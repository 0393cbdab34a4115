/*
 * Paints a column of small slot pictures level with the rows of the list given to follow().
 * setImage() keeps each picture and its icon, while positions are read from the list at every
 * paint and click, so no scroll state is stored here. Clicks and wheel turns are passed on to the
 * list, whose signals then bring the repaint. Without a list, painting and input do nothing.
 */
#include "SlotThumbnails.h"

#include "PictureExport.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace trvk {

namespace {
// A picture stands one pixel in from the column's left edge, where the current slot's frame goes.
constexpr int FrameWidth = 1;
} // namespace

SlotThumbnails::SlotThumbnails(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void SlotThumbnails::follow(QListWidget* list) {
    list_ = list;
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this,
            qOverload<>(&QWidget::update));
    connect(list, &QListWidget::currentRowChanged, this, qOverload<>(&QWidget::update));
    update();
}

void SlotThumbnails::setImage(int slot, const Image& image) {
    auto& known = images_[std::size_t(slot)];
    // An empty entry means no picture was set yet, so the first one is always taken, even an
    // all-zero image.
    if (known && *known == image)
        return;
    known = image;
    icons_[std::size_t(slot)] = thumbnailIcon(image);
    update();
}

QRect SlotThumbnails::listView() const {
    if (!list_)
        return {};
    const QWidget* view = list_->viewport();
    // The viewport is no ancestor of this widget, so the position goes through the window both
    // share.
    return QRect(mapFrom(window(), view->mapTo(window(), QPoint(0, 0))), view->size());
}

QRect SlotThumbnails::rowRect(int slot) const {
    QListWidgetItem* item = list_ ? list_->item(slot) : nullptr;
    if (!item)
        return {};
    const QRect row = list_->visualItemRect(item);
    const QRect view = listView();
    const QRect place(0, view.top() + row.top(), width(), row.height());
    // A partly visible row keeps its full rectangle; the clip in paintEvent() cuts it.
    if (place.bottom() < view.top() || place.top() > view.bottom())
        return {};
    return place;
}

QRect SlotThumbnails::pictureRect(int slot) const {
    const QRect row = rowRect(slot);
    if (row.isEmpty())
        return {};
    return QRect(FrameWidth, row.top() + (row.height() - MatrixRows) / 2, MatrixColumns,
                 MatrixRows);
}

void SlotThumbnails::paintEvent(QPaintEvent*) {
    if (!list_)
        return;
    QPainter painter(this);
    painter.setClipRect(QRect(0, listView().top(), width(), listView().height()));
    const qreal ratio = devicePixelRatioF();
    for (int slot = 0; slot < SlotCount; ++slot) {
        const QRect place = pictureRect(slot);
        if (place.isEmpty() || icons_[std::size_t(slot)].isNull())
            continue;
        painter.drawPixmap(place.topLeft(), icons_[std::size_t(slot)].pixmap(place.size(), ratio));
        if (slot == list_->currentRow()) {
            painter.setPen(palette().color(QPalette::Highlight));
            painter.setBrush(Qt::NoBrush);
            // A one-pixel outline reaches one pixel past the rectangle's width and height. For a
            // picture over columns 1 to W the frame therefore falls on columns 0 and W+1 and
            // covers no LED.
            painter.drawRect(place.adjusted(-FrameWidth, -FrameWidth, 0, 0));
        }
    }
}

void SlotThumbnails::mousePressEvent(QMouseEvent* event) {
    if (!list_ || !list_->isEnabled() || event->button() != Qt::LeftButton)
        return;
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (rowRect(slot).contains(event->position().toPoint())) {
            list_->setCurrentRow(slot);
            return;
        }
    }
}

void SlotThumbnails::wheelEvent(QWheelEvent* event) {
    if (list_)
        QCoreApplication::sendEvent(list_->verticalScrollBar(), event);
}

} // namespace trvk
