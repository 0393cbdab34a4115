#pragma once

#include "ImageSet.h"
#include "Stroke.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QWidget>
#include <optional>

namespace trvk {

// The matrix panel: the green board with the 352 LEDs painted from one image. The image is
// the panel's whole state; the colours on screen only show it. led_N stands in column N / 8 and
// row N % 8 and shows byte LedMap[N] of the image.
//
// Pressing a mouse button (any) on an LED starts a stroke (see Stroke); the panel shows it as
// it goes and reports it when the last button is released.
//
// The panel takes the keyboard focus (Tab or a click). While it has it, a cursor frames one LED:
// the arrow keys move it, Space toggles its LED, reported as a stroke of that one LED. The
// cursor stands on the LED pressed last, at first on the top-left one. A screen reader sees each
// LED as a checkable child of the panel (LedPanelAccessible), told of every change.
class LedPanel : public QWidget {
    Q_OBJECT
public:
    explicit LedPanel(QWidget* parent = nullptr);

    const Image& image() const { return image_; }
    // Shows `image`; only the LEDs that change are painted again.
    void setImage(const Image& image);

    bool isLit(int led) const { return image_[LedMap[std::size_t(led)]] != 0; }

    // The square of led_N on the board as designed: 25 x 25 pixels at a pitch of 24, so
    // neighbours share one line of pixels, which belongs to the LED of the higher number.
    static QRect ledRect(int led);
    // The LED whose square holds `point` (board coordinates), or -1 on the bare board.
    static int ledAt(QPoint point);

    // The board drawn smaller, where the screen has no room for it as designed: `scale` (at
    // most 1) times the designed size, the panel's own size set to match by its owner. Best
    // a multiple of 1/24, so that the LEDs keep a whole pitch.
    void setScale(qreal scale);
    qreal scale() const { return scale_; }
    // led_N's square and the LED under `point`, in the panel's own pixels at its scale.
    QRect ledArea(int led) const;
    int ledUnder(QPoint point) const;

    // A stroke still under way ends here, as if the buttons had been released.
    void finishStroke();

    // The LED under the keyboard cursor.
    int cursorLed() const { return cursor_; }
    // Switches led_N on or off and reports it as a stroke of that one LED (Space, or a screen
    // reader's toggle).
    void toggleLed(int led);

    // The panel as it shows `image`, for pictures of it.
    static QImage picture(const Image& image);

signals:
    // A mouse button went down on led_N: any button, once per press; a double click is two.
    void ledPressed(int led);
    // A stroke ended; `image` is the panel's image with it.
    void strokeFinished(const Image& image);
    // The keyboard cursor moved to led_N.
    void cursorMoved(int led);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showImage(const Image& image);
    void moveCursorTo(int led);

    int cursor_ = 0;
    qreal scale_ = 1;

    Image image_{};
    std::optional<Stroke> stroke_;
    // The board and the two looks of an LED, drawn once for the screen's pixel ratio.
    struct Looks {
        QPixmap board;
        QPixmap lit;
        QPixmap unlit;
    } looks_;
};

// The two colours an LED takes; unlit is also the board's.
inline const QColor LitColor{255, 255, 255};
inline const QColor UnlitColor{0, 128, 0};

} // namespace trvk
