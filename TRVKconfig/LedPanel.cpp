#include "LedPanel.h"

#include "LedPanelAccessible.h"
#include "PanelGeometry.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <functional>
#include <type_traits>

namespace trvk {

namespace {

constexpr int BoardPen = 1;
constexpr int LedPen = 2;

// Above this many changed LEDs one repaint of the whole panel is cheaper than many small ones.
constexpr int PartialUpdateLimit = 32;

const QColor CursorColor{255, 255, 0};

// Picture is QPixmap for the screen, QImage for files.
template <typename Picture>
Picture drawn(QSize size, qreal ratio, int penWidth, const QColor& fill,
              const std::function<void(QPainter&, const QRectF&)>& shape) {
    Picture picture;
    if constexpr (std::is_same_v<Picture, QImage>)
        picture = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
    else
        picture = QPixmap(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, penWidth));
    painter.setBrush(fill);
    const qreal inset = penWidth / 2.0;
    shape(painter, QRectF(QPointF(0, 0), QSizeF(size)).adjusted(inset, inset, -inset, -inset));
    return picture;
}

template <typename Picture> struct PanelLooks {
    Picture board;
    Picture lit;
    Picture unlit;
};

template <typename Picture> PanelLooks<Picture> drawLooks(QSize boardSize, qreal ratio) {
    PanelLooks<Picture> looks;
    looks.board = drawn<Picture>(
        boardSize, ratio, BoardPen, UnlitColor, [boardSize](QPainter& p, const QRectF& area) {
            // Corner arcs a quarter of the shorter side across.
            const qreal radius = std::min(boardSize.width(), boardSize.height()) / 8.0;
            p.drawRoundedRect(area, radius, radius);
        });
    const auto circle = [](QPainter& p, const QRectF& area) { p.drawEllipse(area); };
    const QSize led(panel::LedSide, panel::LedSide);
    looks.lit = drawn<Picture>(led, ratio, LedPen, LitColor, circle);
    looks.unlit = drawn<Picture>(led, ratio, LedPen, UnlitColor, circle);
    return looks;
}

void drawLook(QPainter& painter, QPoint at, const QPixmap& look) {
    painter.drawPixmap(at, look);
}

void drawLook(QPainter& painter, QPoint at, const QImage& look) {
    painter.drawImage(at, look);
}

// In the order of N, so that a shared line shows the LED of the higher number, as when each LED
// was a control of its own stacked in that order.
template <typename AnyLooks>
void paintPanel(QPainter& painter, const Image& image, const AnyLooks& looks, const QRect& area) {
    drawLook(painter, QPoint(0, 0), looks.board);
    for (int n = 0; n < LedCount; ++n) {
        const QRect square = panel::ledRect(n);
        if (square.intersects(area))
            drawLook(painter, square.topLeft(),
                     image[LedMap[std::size_t(n)]] != 0 ? looks.lit : looks.unlit);
    }
}

} // namespace

LedPanel::LedPanel(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    installLedPanelAccessibility();
}

void LedPanel::setImage(const Image& image) {
    // The image shown from outside replaces a stroke under way, which would paint over it.
    stroke_.reset();
    showImage(image);
}

void LedPanel::showImage(const Image& image) {
    std::array<std::uint16_t, LedCount> changed{};
    std::size_t count = 0;
    for (int n = 0; n < LedCount; ++n) {
        const std::size_t k = LedMap[std::size_t(n)];
        if ((image[k] != 0) != (image_[k] != 0))
            changed[count++] = std::uint16_t(n);
    }
    image_ = image;
    if (count > std::size_t(PartialUpdateLimit)) {
        update();
    } else {
        QRegion dirty;
        for (std::size_t i = 0; i < count; ++i)
            dirty += ledArea(changed[i]);
        update(dirty);
    }
    // A screen reader hears of each LED that went on or off.
    if (!QAccessible::isActive())
        return;
    QAccessible::State checked;
    checked.checked = true;
    for (std::size_t i = 0; i < count; ++i) {
        const int n = changed[i];
        QAccessibleStateChangeEvent told(this, checked);
        told.setChild(n);
        QAccessible::updateAccessibility(&told);
    }
}

QRect LedPanel::ledRect(int led) {
    return panel::ledRect(led);
}

int LedPanel::ledAt(QPoint point) {
    return panel::ledAt(point);
}

void LedPanel::setScale(qreal scale) {
    scale_ = scale;
    looks_ = {};
    update();
}

QRect LedPanel::ledArea(int led) const {
    const QRectF square = panel::ledRect(led);
    return QRectF(square.topLeft() * scale_, square.size() * scale_).toAlignedRect();
}

int LedPanel::ledUnder(QPoint point) const {
    return panel::ledAt((QPointF(point) / scale_).toPoint());
}

QImage LedPanel::picture(const Image& image) {
    QImage picture(panel::BoardSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    // Drawn once: a sheet of all slots asks 66 times.
    static const PanelLooks<QImage> looks = drawLooks<QImage>(panel::BoardSize, 1.0);
    QPainter painter(&picture);
    paintPanel(painter, image, looks, picture.rect());
    return picture;
}

void LedPanel::paintEvent(QPaintEvent* event) {
    // Drawn in the board's own pixels; at a smaller scale the looks are drawn for the pixels
    // they cover on the screen, so that they stay sharp. A picture is never given a ratio
    // below 1, which the painter does not scale by: the panel was drawn at its full size, cut
    // off at its right edge, with the LEDs overlapping.
    const qreal ratio = std::max(1.0, devicePixelRatioF() * scale_);
    const QSize boardSize = (QSizeF(size()) / scale_).toSize();
    if (looks_.board.isNull() || looks_.board.devicePixelRatio() != ratio ||
        looks_.board.deviceIndependentSize().toSize() != boardSize) {
        const PanelLooks<QPixmap> looks = drawLooks<QPixmap>(boardSize, ratio);
        looks_ = {looks.board, looks.lit, looks.unlit};
    }
    QPainter painter(this);
    painter.scale(scale_, scale_);
    const QRectF area = event->rect();
    paintPanel(painter, image_, looks_,
               QRectF(area.topLeft() / scale_, area.size() / scale_).toAlignedRect());
    if (hasFocus()) {
        // A yellow frame around the LED, inside its square, 2 pixels wide on the screen: seen
        // on the board and beside both looks of an LED.
        const qreal pixel = 1 / scale_;
        painter.setPen(QPen(CursorColor, 2 * pixel));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(panel::ledRect(cursor_)).adjusted(pixel, pixel, -pixel, -pixel));
    }
}

void LedPanel::moveCursorTo(int led) {
    if (led == cursor_)
        return;
    update(ledArea(cursor_));
    cursor_ = led;
    update(ledArea(cursor_));
    emit cursorMoved(led);
    if (hasFocus() && QAccessible::isActive()) {
        QAccessibleEvent told(this, QAccessible::Focus);
        told.setChild(led);
        QAccessible::updateAccessibility(&told);
    }
}

void LedPanel::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier || stroke_) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int column = cursor_ / MatrixRows;
    const int row = cursor_ % MatrixRows;
    switch (event->key()) {
    case Qt::Key_Left:
        moveCursorTo(panel::ledNumber(std::max(column - 1, 0), row));
        break;
    case Qt::Key_Right:
        moveCursorTo(panel::ledNumber(std::min(column + 1, MatrixColumns - 1), row));
        break;
    case Qt::Key_Up:
        moveCursorTo(panel::ledNumber(column, std::max(row - 1, 0)));
        break;
    case Qt::Key_Down:
        moveCursorTo(panel::ledNumber(column, std::min(row + 1, MatrixRows - 1)));
        break;
    case Qt::Key_Space:
        toggleLed(cursor_);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void LedPanel::toggleLed(int led) {
    if (stroke_)
        return;
    Image image = image_;
    std::uint8_t& byte = image[LedMap[std::size_t(led)]];
    byte = byte != 0 ? 0 : 1;
    showImage(image);
    emit strokeFinished(image);
}

void LedPanel::focusInEvent(QFocusEvent* event) {
    update(ledArea(cursor_));
    QWidget::focusInEvent(event);
}

void LedPanel::focusOutEvent(QFocusEvent* event) {
    update(ledArea(cursor_));
    QWidget::focusOutEvent(event);
}

void LedPanel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (stroke_)
        return; // another button joins the stroke under way
    // The stroke follows the pointer on the board as designed, whatever the scale.
    Stroke stroke(image_, (event->position() / scale_).toPoint());
    if (!stroke.started())
        return;
    stroke_ = stroke;
    moveCursorTo(stroke_->pressedLed());
    showImage(stroke_->image());
    emit ledPressed(stroke_->pressedLed());
}

void LedPanel::mouseMoveEvent(QMouseEvent* event) {
    if (!stroke_)
        return;
    stroke_->moveTo((event->position() / scale_).toPoint());
    showImage(stroke_->image());
}

void LedPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::NoButton)
        finishStroke();
}

void LedPanel::finishStroke() {
    if (!stroke_)
        return;
    const Image image = stroke_->image();
    stroke_.reset();
    emit strokeFinished(image);
}

} // namespace trvk
