#include "LedPanel.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <functional>

namespace trvk {

namespace {

// Positions in the panel's own pixels; the panel is the board.
constexpr int LedOrigin = 16;
constexpr int LedPitch = 24;
constexpr int LedSide = 25;
constexpr int BoardPen = 1;
constexpr int LedPen = 2;

// Above this many changed LEDs one repaint of the whole panel is cheaper than many small ones.
constexpr int PartialUpdateLimit = 32;

QPixmap drawn(QSize size, qreal ratio, int penWidth, const QColor& fill,
              const std::function<void(QPainter&, const QRectF&)>& shape) {
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, penWidth));
    painter.setBrush(fill);
    const qreal inset = penWidth / 2.0;
    shape(painter, QRectF(QPointF(0, 0), QSizeF(size)).adjusted(inset, inset, -inset, -inset));
    return pixmap;
}

} // namespace

LedPanel::LedPanel(QWidget* parent) : QWidget(parent) {}

void LedPanel::setImage(const Image& image) {
    int changed = 0;
    QRegion dirty;
    for (int n = 0; n < LedCount; ++n) {
        const std::size_t k = LedMap[std::size_t(n)];
        if ((image[k] != 0) == (image_[k] != 0))
            continue;
        if (++changed <= PartialUpdateLimit)
            dirty += ledRect(n);
    }
    image_ = image;
    if (changed > PartialUpdateLimit)
        update();
    else if (changed > 0)
        update(dirty);
}

void LedPanel::setLit(int led, bool lit) {
    std::uint8_t& byte = image_[LedMap[std::size_t(led)]];
    if ((byte != 0) == lit)
        return;
    byte = lit ? 1 : 0;
    update(ledRect(led));
}

QRect LedPanel::ledRect(int led) {
    return QRect(LedOrigin + LedPitch * (led / MatrixRows),
                 LedOrigin + LedPitch * (led % MatrixRows), LedSide, LedSide);
}

int LedPanel::ledAt(QPoint point) {
    const int x = point.x() - LedOrigin;
    const int y = point.y() - LedOrigin;
    if (x < 0 || y < 0 || x >= LedPitch * MatrixColumns + 1 || y >= LedPitch * MatrixRows + 1)
        return -1;
    const int column = std::min(x / LedPitch, MatrixColumns - 1);
    const int row = std::min(y / LedPitch, MatrixRows - 1);
    return MatrixRows * column + row;
}

void LedPanel::drawLooks(qreal ratio) {
    board_ = drawn(size(), ratio, BoardPen, UnlitColor, [this](QPainter& p, const QRectF& area) {
        // Corner arcs a quarter of the shorter side across.
        const qreal radius = std::min(width(), height()) / 8.0;
        p.drawRoundedRect(area, radius, radius);
    });
    const auto circle = [](QPainter& p, const QRectF& area) { p.drawEllipse(area); };
    litLook_ = drawn(QSize(LedSide, LedSide), ratio, LedPen, LitColor, circle);
    unlitLook_ = drawn(QSize(LedSide, LedSide), ratio, LedPen, UnlitColor, circle);
}

void LedPanel::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    if (board_.isNull() || board_.devicePixelRatio() != ratio ||
        board_.deviceIndependentSize().toSize() != size())
        drawLooks(ratio);
    QPainter painter(this);
    painter.drawPixmap(0, 0, board_);
    // In the order of N, so that the shared lines look as they did when each LED was a
    // control of its own, stacked in that order.
    const QRect area = event->rect();
    for (int n = 0; n < LedCount; ++n) {
        const QRect square = ledRect(n);
        if (square.intersects(area))
            painter.drawPixmap(square.topLeft(), isLit(n) ? litLook_ : unlitLook_);
    }
}

void LedPanel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    const int led = ledAt(event->position().toPoint());
    if (led >= 0)
        emit ledPressed(led);
}

} // namespace trvk
