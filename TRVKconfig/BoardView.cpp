/*
 * Lets the user pick an input and a stream and shows the picture and name of the state that
 * results under the editor's current options. The two combo boxes hold the selection: their item
 * data is turned into a Stream, then into a slot, and refresh() draws that slot from the model.
 * Signals from the model lead to the same refresh(), so edits appear at once. A timer drives
 * step(), which moves the selection through everyStream(). Whenever the input changes,
 * fillStreams() has to run before the stream is read or looked up.
 */
#include "BoardView.h"

#include "EditorModel.h"
#include "TextDialog.h"
#include "Texts.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace trvk {

namespace {

using texts::text;

// Long enough to read a picture and its name, short enough to see all 344 in under two minutes.
constexpr int PlayStepMs = 300;

} // namespace

BoardView::BoardView(EditorModel& model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName(QStringLiteral("BoardView"));
    input_ = new QComboBox(this);
    input_->setObjectName(QStringLiteral("BoardViewInput"));
    for (int input = 0; input < InputCount; ++input)
        input_->addItem(QString(), input);
    stream_ = new QComboBox(this);
    stream_->setObjectName(QStringLiteral("BoardViewStream"));
    for (int slot = 0; slot < SlotCount; ++slot)
        if (namesStream(slot) && stateOf(slot).kind != StateKind::NotConnected)
            stream_->addItem(QString(), slot);
    // The first entry is the chosen input not connected; fillStreams() names it.
    stream_->insertItem(0, QString(), NotConnectedSlot);
    // The first entry added to the empty box became the current one, and inserting above it moved
    // that choice to index 1.
    stream_->setCurrentIndex(0);
    inputLabel_ = new QLabel(this);
    streamLabel_ = new QLabel(this);
    optionsLabel_ = new QLabel(this);
    options_ = new QLabel(this);
    options_->setObjectName(QStringLiteral("BoardViewOptions"));
    picture_ = new MatrixPreview(this);
    picture_->setObjectName(QStringLiteral("BoardViewPicture"));
    state_ = new QLabel(this);
    state_->setObjectName(QStringLiteral("BoardViewState"));
    play_ = new QPushButton(this);
    play_->setObjectName(QStringLiteral("BoardViewPlay"));
    play_->setAutoDefault(false);
    close_ = new QPushButton(this);
    close_->setObjectName(QStringLiteral("BoardViewClose"));
    close_->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(inputLabel_, 0, 0);
    grid->addWidget(input_, 0, 1);
    grid->addWidget(streamLabel_, 1, 0);
    grid->addWidget(stream_, 1, 1);
    grid->addWidget(optionsLabel_, 2, 0, Qt::AlignTop);
    grid->addWidget(options_, 2, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(play_);
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(picture_, 0, Qt::AlignHCenter);
    layout->addWidget(state_, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);

    player_.setInterval(PlayStepMs);
    connect(&player_, &QTimer::timeout, this, &BoardView::step);
    connect(play_, &QPushButton::clicked, this, [this] { playing() ? stop() : play(); });
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    // activated comes only from a choice by the user. The setCurrentIndex() calls in setStream()
    // do not lead here, which is why setStream() calls fillStreams() and refresh() itself.
    connect(input_, &QComboBox::activated, this, [this] {
        fillStreams();
        refresh();
    });
    connect(stream_, &QComboBox::activated, this, &BoardView::refresh);
    connect(&model_, &EditorModel::shownChanged, this, &BoardView::refresh);
    connect(&model_, &EditorModel::optionChanged, this, &BoardView::refresh);
    connect(&model_, &EditorModel::slotChanged, this, &BoardView::refresh);
    // The labels, buttons and entries were made without text. This fills them and draws the first
    // picture, so it has to come after all the widgets exist.
    retranslate();
}

Stream BoardView::stream() const {
    return streamNamedBy(input_->currentData().toInt(), stream_->currentData().toInt());
}

void BoardView::setStream(const Stream& stream) {
    input_->setCurrentIndex(stream.input);
    // Has to come before findData(): for input 3 not connected, namingSlot() gives 3, and that
    // slot is in the list only once fillStreams() has put it into entry 0.
    fillStreams();
    stream_->setCurrentIndex(stream_->findData(namingSlot(stream)));
    refresh();
}

int BoardView::shownSlot() const {
    // The trvk:: is needed because the member of the same name hides the free function.
    return trvk::shownSlot(stream(), model_.option(Option::Display),
                           model_.option(Option::ZeroStream));
}

// Goes on from the chosen stream, not from the first one, and that stream stays for a full
// interval before the first step.
void BoardView::play() {
    player_.start();
    play_->setText(text(texts::StopButton));
}

void BoardView::stop() {
    player_.stop();
    play_->setText(text(texts::PlayButton));
}

void BoardView::step() {
    const std::vector<Stream> streams = everyStream();
    // The position is not stored but found again from the selection, so a choice the user makes
    // during the play is where it goes on from. Both sides come from streamNamedBy(), so their
    // unused fields are equally 0 and the comparison holds.
    const auto at = std::find(streams.begin(), streams.end(), stream());
    if (at == streams.end() || at + 1 == streams.end()) {
        stop();
        return;
    }
    setStream(*(at + 1));
}

void BoardView::retranslate() {
    setWindowTitle(text(texts::BoardViewTitle));
    inputLabel_->setText(text(texts::InputLabel));
    streamLabel_->setText(text(texts::StreamLabel));
    optionsLabel_->setText(text(texts::OptionsLabel));
    for (int input = 0; input < InputCount; ++input)
        input_->setItemText(input, text(texts::SlotNames[std::size_t(InputNameSlot + input)]));
    // Entry 0 is left out because its slot depends on the input; fillStreams() below names it.
    for (int i = 1; i < stream_->count(); ++i)
        stream_->setItemText(i, text(texts::SlotNames[std::size_t(stream_->itemData(i).toInt())]));
    play_->setText(text(playing() ? texts::StopButton : texts::PlayButton));
    close_->setText(text(texts::CloseButton));
    fillStreams();
    refresh();
}

void BoardView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

// Closing the dialog hides it, so the play ends here too and the timer does not go on stepping
// through streams nobody sees.
void BoardView::hideEvent(QHideEvent* event) {
    stop();
    QDialog::hideEvent(event);
}

void BoardView::fillStreams() {
    // The first entry: the chosen input, not connected.
    const int slot = slotOf({StateKind::NotConnected, input_->currentIndex()});
    stream_->setItemData(0, slot);
    stream_->setItemText(0, text(texts::SlotNames[std::size_t(slot)]));
}

void BoardView::refresh() {
    const int slot = shownSlot();
    // Taken from setToSave() because the stored set can lag behind the panel: for the current slot
    // this gives the working copy.
    picture_->setImage(model_.setToSave().images[std::size_t(slot)]);
    state_->setText(text(texts::ShownState).arg(text(texts::SlotNames[std::size_t(slot)])));
    options_->setText(
        text(texts::DisplayOptionItems[model_.option(Option::Display) != 0 ? 1 : 0]) +
        QLatin1Char('\n') +
        text(texts::ZeroStreamOptionItems[model_.option(Option::ZeroStream) != 0 ? 1 : 0]));
}

} // namespace trvk
