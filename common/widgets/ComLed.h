#pragma once

#include <QWidget>

namespace kv3 {

class ComPort;

// The connection lamp: a red lamp, 25 x 25, lit while its port is open and dark while closed.
class ComLed : public QWidget {
    Q_OBJECT
public:
    explicit ComLed(QWidget* parent = nullptr);

    // Follows `port` from now on (and shows its state at once); nullptr lets go of it.
    void bind(ComPort* port);
    bool isLit() const { return lit_; }
    void setLit(bool lit);

    QSize sizeHint() const override { return {25, 25}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool lit_ = false;
    QMetaObject::Connection binding_;
};

} // namespace kv3
