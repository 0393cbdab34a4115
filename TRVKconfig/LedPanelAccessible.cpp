/*
 * Presents the painted LED panel to assistive technology as a group of check boxes, one per LED. A
 * factory registered with Qt makes a PanelAccessible for a LedPanel, which creates its
 * LedAccessible children on demand and deletes them with itself. A child stores only its panel and
 * LED number: it reads the lit state, place and focus from the panel and sends toggles back to it.
 */
#include "LedPanelAccessible.h"

#include "LedPanel.h"
#include "Texts.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <array>

namespace trvk {

namespace {

// One LED, child led_N of the panel's interface.
class LedAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    LedAccessible(LedPanel* panel, int led) : panel_(panel), led_(led) {}

    const LedPanel* panel() const { return panel_; }
    int led() const { return led_; }

    // An interface can outlive the widget; the QPointer is then null, and the methods that use the
    // panel check for that.
    bool isValid() const override { return !panel_.isNull(); }
    // An LED is only painted and has no QObject, so Qt knows its interface by the id registered in
    // PanelAccessible::child.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return panel_ ? panel_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(panel_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text which) const override {
        if (which != QAccessible::Name)
            return {};
        // Counted from 1 for the listener: led_ 10 gives column 10 / 8 + 1 = 2 and row 10 % 8 + 1
        // = 3.
        return texts::text(texts::LedName).arg(led_ / MatrixRows + 1).arg(led_ % MatrixRows + 1);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!panel_)
            return {};
        const QRect square = panel_->ledArea(led_);
        // ledArea answers in the panel's own pixels with its scale applied, so only the corner
        // needs mapping to the screen.
        return QRect(panel_->mapToGlobal(square.topLeft()), square.size());
    }
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.checkable = true;
        state.focusable = true;
        if (!panel_) {
            state.invalid = true;
            return state;
        }
        state.checked = panel_->isLit(led_);
        state.focused = panel_->hasFocus() && panel_->cursorLed() == led_;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters because the result is a void pointer: it has to point at the action
        // base, which is not the first base of this object.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& name) override {
        if (name == toggleAction() && panel_)
            panel_->toggleLed(led_);
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        return name == toggleAction() ? QStringList{QStringLiteral("Space")} : QStringList{};
    }

private:
    QPointer<LedPanel> panel_;
    int led_;
};

// The panel: its LEDs as children in the order of led_N, made when first asked for.
class PanelAccessible final : public QAccessibleWidget {
public:
    explicit PanelAccessible(LedPanel* panel) : QAccessibleWidget(panel, QAccessible::Grouping) {}
    ~PanelAccessible() override {
        // The children are registered with Qt and are therefore deleted by id; 0 marks an LED that
        // was never asked for.
        for (const QAccessible::Id id : ids_)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text which) const override {
        if (which == QAccessible::Name)
            return texts::text(texts::PanelName);
        return QAccessibleWidget::text(which);
    }
    int childCount() const override { return LedCount; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= LedCount)
            return nullptr;
        // The index is also the LED number, which LedPanel uses as the child number in its events.
        // ids_ is mutable so that this const method can fill it on the first request; later
        // requests find the same interface.
        QAccessible::Id& id = ids_[std::size_t(index)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new LedAccessible(panel(), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* led = dynamic_cast<const LedAccessible*>(child);
        // An LED of another panel, or an interface of another kind, gives -1.
        return led && led->panel() == panel() ? led->led() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // On the bare board ledUnder gives -1, which child turns into null.
        return child(panel()->ledUnder(panel()->mapFromGlobal(QPoint(x, y))));
    }
    QAccessibleInterface* focusChild() const override {
        return panel()->hasFocus() ? child(panel()->cursorLed()) : nullptr;
    }

private:
    LedPanel* panel() const { return static_cast<LedPanel*>(widget()); }

    mutable std::array<QAccessible::Id, LedCount> ids_{};
};

// Qt asks with the class names of an object, from its own class up through its bases, so a match
// means that the object is a LedPanel and the cast holds. Null leaves the object to other
// factories.
QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
    if (object && object->isWidgetType() &&
        className == QLatin1String(LedPanel::staticMetaObject.className()))
        return new PanelAccessible(static_cast<LedPanel*>(object));
    return nullptr;
}

} // namespace

void installLedPanelAccessibility() {
    // Each LedPanel constructor calls this, but the static is initialised once, so the factory is
    // installed a single time.
    static const bool installed = [] {
        QAccessible::installFactory(makeInterface);
        return true;
    }();
    (void)installed;
}

} // namespace trvk
