#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

namespace trvk {

// A shape control: a circle or a rounded rectangle filled with its brush colour and outlined
// in black. The board of the matrix panel and each of its LEDs are one; an LED's state is its
// brush colour and nothing else.
class Shape : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Circle, RoundRect };

    Shape(Kind kind, int penWidth, QWidget* parent = nullptr);

    QColor brushColor() const { return brush_; }
    void setBrushColor(const QColor& color);

signals:
    // A mouse button went down on the shape; any button, once per press. While the button is
    // held the shape keeps the mouse, so other shapes under the moving pointer see nothing.
    void mouseDown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void drawShape(QPainter& painter) const;

    Kind kind_;
    int penWidth_;
    QColor brush_;
};

// The two colours an LED takes.
inline const QColor LitColor{255, 255, 255};
inline const QColor UnlitColor{0, 128, 0};

} // namespace trvk
