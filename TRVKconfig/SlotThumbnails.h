#pragma once

#include "ImageSet.h"

#include <QIcon>
#include <QWidget>

#include <array>
#include <optional>

class QListWidget;

namespace trvk {

// The column of pictures beside the slot list: each slot's picture, one pixel per LED, level
// with its item and scrolling with the list, the current slot's framed in the selection colour.
// The list keeps its texts and the keyboard; a click on a picture selects that slot's item, and
// the wheel scrolls the list.
class SlotThumbnails final : public QWidget {
    Q_OBJECT
public:
    explicit SlotThumbnails(QWidget* parent = nullptr);

    // The list whose items the pictures stand beside; set once.
    void follow(QListWidget* list);
    // Draws a slot's picture anew only when it changed.
    void setImage(int slot, const Image& image);
    // Where the slot's picture stands in this widget, level with its item; empty while the
    // item is scrolled out of the list's view.
    QRect pictureRect(int slot) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The rows the list shows, in this widget's coordinates.
    QRect listView() const;
    // A slot's item across this widget's width; empty while it is out of the list's view.
    QRect rowRect(int slot) const;

    QListWidget* list_ = nullptr;
    std::array<std::optional<Image>, SlotCount> images_; // as last drawn
    std::array<QIcon, SlotCount> icons_;
};

} // namespace trvk
