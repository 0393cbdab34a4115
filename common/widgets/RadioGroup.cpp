#include "RadioGroup.h"

#include <QKeyEvent>
#include <QRadioButton>
#include <algorithm>

namespace kv3 {

namespace {
constexpr int kCaptionSpace = 14; // room the caption takes above the first entry
constexpr int kSideMargin = 8;
} // namespace

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent) {}

void RadioGroup::setItems(const QStringList& items) {
    for (QRadioButton* b : buttons_)
        delete b;
    buttons_.clear();
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        b->setAutoExclusive(false); // exclusivity is ours, so that "none" stays possible
        b->setObjectName(QStringLiteral("%1_item%2").arg(objectName()).arg(i));
        const int index = int(i);
        connect(b, &QRadioButton::clicked, this, [this, index](bool checked) {
            // The click has already toggled the button: it shows checked exactly when it was
            // not the selection before.
            setItemIndex(index);
            if (checked)
                emit userChanged(index);
        });
        b->installEventFilter(this);
        buttons_.push_back(b);
        b->show();
    }
    showTabStop();
    placeButtons();
}

QStringList RadioGroup::items() const {
    QStringList out;
    for (const QRadioButton* b : buttons_)
        out << b->text();
    return out;
}

int RadioGroup::itemIndex() const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked())
            return int(i);
    return -1;
}

void RadioGroup::setItemIndex(int index) {
    if (buttons_.empty())
        return;
    if (index >= count())
        index = count() - 1;
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setChecked(int(i) == index);
    showTabStop();
}

// The group is one stop of the Tab key: the selected entry (the first while none is), the
// others reached with the arrows.
void RadioGroup::showTabStop() {
    const int stop = qMax(0, itemIndex());
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setFocusPolicy(int(i) == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool RadioGroup::eventFilter(QObject* watched, QEvent* event) {
    // The arrow keys move the selection to the neighbouring entry, as in any group of radio
    // buttons; the buttons are not auto-exclusive, so the group does it itself.
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    const auto it = std::find(buttons_.begin(), buttons_.end(), watched);
    if (it == buttons_.end())
        return QGroupBox::eventFilter(watched, event);
    int step = 0;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        step = 1;
        break;
    default:
        return QGroupBox::eventFilter(watched, event);
    }
    const int target = int(it - buttons_.begin()) + step;
    if (target < 0 || target >= count())
        return true;
    QRadioButton* next = buttons_[std::size_t(target)];
    next->setFocus(Qt::TabFocusReason);
    if (itemIndex() != target) {
        setItemIndex(target);
        emit userChanged(target);
    }
    return true;
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    placeButtons();
}

void RadioGroup::placeButtons() {
    if (buttons_.empty())
        return;
    // Entries share the space below the caption in equal rows, one entry per row.
    const int rows = count();
    const int usable = height() - kCaptionSpace - 4;
    const int rowHeight = usable / rows;
    for (int i = 0; i < rows; ++i) {
        const int h = qMin(rowHeight, 17);
        const int y = kCaptionSpace + i * rowHeight + (rowHeight - h) / 2;
        buttons_[std::size_t(i)]->setGeometry(kSideMargin, y, width() - 2 * kSideMargin, h);
    }
}

void keepGroupsInFormOrder(QWidget& window) {
    const auto entryOfGroup = [](const QWidget* w) {
        return qobject_cast<const QRadioButton*>(w) &&
               qobject_cast<const RadioGroup*>(w->parentWidget());
    };
    std::vector<QWidget*> order;
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
        if (auto* group = qobject_cast<RadioGroup*>(w))
            for (int i = 0; i < group->count(); ++i)
                order.push_back(group->button(i));
        else if (w->focusPolicy() != Qt::NoFocus && !entryOfGroup(w))
            order.push_back(w);
    }
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace kv3
