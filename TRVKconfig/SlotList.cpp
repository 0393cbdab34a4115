#include "SlotList.h"

#include "EditorModel.h"
#include "FormControl.h"
#include "SlotThumbnails.h"
#include "Texts.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <utility>

namespace trvk {

namespace {

using texts::text;

constexpr int SlotItemHeight = 13;

// Draws the slot list's items as the style does and, while the list has the keyboard focus, a
// dotted frame around the current item: the style marks it only after a key moved the focus.
class SlotItemDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (!(option.state & QStyle::State_HasFocus))
            return;
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        QPen pen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

} // namespace

SlotList::SlotList(QWidget& window, EditorModel& model)
    : QObject(&window), window_(window), model_(model),
      list_(kv3::formControl<QListWidget>(window, "ListBox1")),
      thumbnails_(kv3::formControl<SlotThumbnails>(window, "SlotThumbnails")),
      copyNote_(kv3::formControl<QLabel>(window, "Label1")),
      copyButton_(kv3::formControl<QPushButton>(window, "Button1")),
      pasteButton_(kv3::formControl<QPushButton>(window, "Button2")),
      clearButton_(kv3::formControl<QPushButton>(window, "Button3")) {
    for (std::size_t slot = 0; slot < texts::SlotNames.size(); ++slot) {
        auto* item = new QListWidgetItem(list_);
        item->setSizeHint(QSize(list_->width(), SlotItemHeight));
    }
    copyNote_->setText(text(texts::NoCopyPending));
    list_->viewport()->installEventFilter(this);
    list_->setItemDelegate(new SlotItemDelegate(list_));
    thumbnails_->follow(list_);

    // A changed item (mouse or keyboard) switches slots; so does a click on the item that was
    // already selected. Selections made by the program are made with the signals blocked.
    connect(list_, &QListWidget::currentRowChanged, this, [this] { switchToListed(); });
    connect(list_, &QListWidget::clicked, this, [this](const QModelIndex& index) {
        if (index.row() == rowAtPress_)
            switchToListed();
    });
    // The selected item is always the current slot: a Ctrl-click or Ctrl+Space cannot clear
    // it, and moving with Ctrl and an arrow key selects where it moves.
    const auto keepCurrentSelected = [this] {
        QListWidgetItem* current = list_->currentItem();
        if (current && list_->selectedItems() != QList<QListWidgetItem*>{current})
            list_->setCurrentItem(current, QItemSelectionModel::ClearAndSelect);
    };
    connect(list_, &QListWidget::currentRowChanged, this, keepCurrentSelected);
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            keepCurrentSelected);

    connect(copyButton_, &QPushButton::clicked, this, [this] { copy(); });
    connect(pasteButton_, &QPushButton::clicked, this, [this] { paste(); });
    connect(clearButton_, &QPushButton::clicked, this, [this] { clear(); });
    // Ctrl+C and Ctrl+V are "Копировать" and "Вставить", enabled exactly when the buttons are.
    for (const auto& [keys, target] : {std::pair{QKeySequence::Copy, copyButton_},
                                       std::pair{QKeySequence::Paste, pasteButton_}}) {
        auto* shortcut = new QShortcut(keys, &window);
        QPushButton* button = target; // a copy: a structured binding is not captured everywhere
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isEnabled())
                button->click();
        });
    }

    connect(&model_, &EditorModel::shownChanged, this, &SlotList::updateThumbnails);
    connect(&model_, &EditorModel::slotChanged, this, &SlotList::select);
}

SlotList::~SlotList() = default;

void SlotList::retranslate() {
    for (std::size_t slot = 0; slot < texts::SlotNames.size(); ++slot)
        list_->item(int(slot))->setText(text(texts::SlotNames[slot]));
    copyButton_->setText(text(texts::CopyButton));
    pasteButton_->setText(text(texts::PasteButton));
    clearButton_->setText(text(texts::ClearButton));
    applyEnables();
}

void SlotList::select(int slot) {
    const QSignalBlocker blocker(list_);
    list_->setCurrentRow(slot);
}

void SlotList::switchToListed() {
    emit aboutToChange();
    model_.switchTo(list_->currentRow());
}

void SlotList::copy() {
    copyNote_->setText(text(texts::CopyPending));
    copyNote_->adjustSize();
    pastePending_ = true;
    applyEnables();
    copySource_ = std::int8_t(model_.currentSlot());
}

void SlotList::paste() {
    emit aboutToChange();
    copyNote_->setText(text(texts::NoCopyPending));
    copyNote_->adjustSize();
    pastePending_ = false;
    applyEnables();
    model_.paste(copySource_);
}

void SlotList::clear() {
    emit aboutToChange();
    model_.clear();
}

void SlotList::updateThumbnails() {
    // The current slot as the panel shows it.
    const ImageSet set = model_.setToSave();
    for (int slot = 0; slot < SlotCount; ++slot)
        thumbnails_->setImage(slot, set.images[std::size_t(slot)]);
}

void SlotList::setEditable(bool editable) {
    editable_ = editable;
    applyEnables();
}

void SlotList::applyEnables() {
    pasteButton_->setEnabled(editable_ && pastePending_);
    clearButton_->setEnabled(editable_);
    const auto tip = [this](QWidget* control, const char* own, bool waitsForUpload) {
        control->setToolTip(text(waitsForUpload && !editable_ ? texts::EditingLocked : own));
    };
    tip(list_, texts::SlotListTip, false);
    tip(thumbnails_, texts::SlotPicturesTip, false);
    tip(clearButton_, texts::ClearTip, true);
    for (QWidget* marker :
         {kv3::formControl<QWidget>(window_, "Bevel1"), static_cast<QWidget*>(copyNote_)})
        tip(marker, texts::CopyMarkTip, false);
    tip(copyButton_, texts::CopyTip, false);
    tip(pasteButton_, texts::PasteTip, true);
}

bool SlotList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress)
        rowAtPress_ = list_->currentRow();
    return QObject::eventFilter(watched, event);
}

} // namespace trvk
