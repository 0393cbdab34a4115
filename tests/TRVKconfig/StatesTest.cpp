// The meaning of each state, the state the board shows for a stream, the fill drawn from the
// meanings, and the sample set made by it.
#include "BoardStates.h"
#include "EditorModel.h"
#include "ImageEdits.h"
#include "StateFill.h"
#include "TestSupport.h"
#include "Texts.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <algorithm>
#include <set>

using namespace trvk;

namespace {

// The rate as the slot list writes it: always one decimal.
QString listRate(int hz) {
    return QString::number(hz / 1000.0, 'f', 1);
}

// The list text a state's meaning gives, written out apart from the list.
QString nameFromMeaning(const BoardState& s) {
    static const char* const Inputs[] = {"USB",      "S/PDIF-1", "S/PDIF-2", "S/PDIF-3",
                                         "S/PDIF-4", "S/PDIF-5", "S/PDIF-6", "AUX I2S"};
    switch (s.kind) {
    case StateKind::NotConnected:
        return QString::fromUtf8(Inputs[s.input]) + QStringLiteral(" не подключен");
    case StateKind::InputName:
        return QString::fromUtf8(Inputs[s.input]);
    case StateKind::Pcm: {
        const int depth = Depths[std::size_t(s.depth)];
        return QStringLiteral("%1 бит%2- %3 кГц")
            .arg(depth)
            .arg(depth == 0 ? QStringLiteral("   ") : QStringLiteral(" "))
            .arg(listRate(RatesHz[std::size_t(s.rate)]));
    }
    case StateKind::Dsd:
        return QStringLiteral("DSD%1 в сетке %2 кГц")
            .arg(DsdMultiples[std::size_t(s.dsd)])
            .arg(listRate(RatesHz[std::size_t(s.family)]));
    case StateKind::Dop:
        return QStringLiteral("DoP64 в сетке %1 кГц").arg(listRate(RatesHz[std::size_t(s.family)]));
    case StateKind::RateOnly:
        return QStringLiteral("%1 кГц без битности").arg(listRate(RatesHz[std::size_t(s.rate)]));
    }
    return {};
}

Stream pcm(int input, int depth, int rate) {
    return {input, StreamKind::Pcm, depth, rate};
}
Stream dsd(int multiple, int family, int input = 0) {
    return {input, StreamKind::Dsd, 0, 0, multiple, family};
}
Stream dop(int family, int input = 0) {
    return {input, StreamKind::Dop, 0, 0, 0, family};
}
Stream notConnected(int input) {
    return {input, StreamKind::NotConnected};
}

// A handful of states written out by hand, apart from the slot rule and the fill: the slot's
// place in the list and its text there, what it means (the input; the depth in bits and the
// rate in hertz; the DSD or DoP multiple with its family's rate) and the text its picture shows.
// Values a kind does not use are -1.
struct HandState {
    int slot;
    const char* listText;
    StateKind kind;
    int input;
    int depthBits;
    int multiple;
    int rateHz;
    const char* shown;
};
const HandState HandStates[] = {
    {0, "USB не подключен", StateKind::NotConnected, 0, -1, -1, -1, "USB"},
    {3, "S/PDIF-3 не подключен", StateKind::NotConnected, 3, -1, -1, -1, "S/PDIF 3"},
    {8, "USB", StateKind::InputName, 0, -1, -1, -1, "USB"},
    {11, "S/PDIF-3", StateKind::InputName, 3, -1, -1, -1, "S/PDIF 3"},
    {15, "AUX I2S", StateKind::InputName, 7, -1, -1, -1, "AUX I2S"},
    {16, "0 бит   - 44.1 кГц", StateKind::Pcm, -1, 0, -1, 44100, "0/44.1"},
    {21, "16 бит - 48.0 кГц", StateKind::Pcm, -1, 16, -1, 48000, "16/48"},
    {30, "24 бит - 96.0 кГц", StateKind::Pcm, -1, 24, -1, 96000, "24/96"},
    {43, "32 бит - 352.8 кГц", StateKind::Pcm, -1, 32, -1, 352800, "32/352.8"},
    {47, "32 бит - 384.0 кГц", StateKind::Pcm, -1, 32, -1, 384000, "32/384"},
    {48, "DSD64 в сетке 44.1 кГц", StateKind::Dsd, -1, -1, 64, 44100, "DSD64⁴⁴"},
    {50, "DSD128 в сетке 44.1 кГц", StateKind::Dsd, -1, -1, 128, 44100, "DSD128⁴⁴"},
    {55, "DSD512 в сетке 48.0 кГц", StateKind::Dsd, -1, -1, 512, 48000, "DSD512⁴⁸"},
    {56, "DoP64 в сетке 44.1 кГц", StateKind::Dop, -1, -1, 64, 44100, "DoP64⁴⁴"},
    {57, "DoP64 в сетке 48.0 кГц", StateKind::Dop, -1, -1, 64, 48000, "DoP64⁴⁸"},
    {59, "48.0 кГц без битности", StateKind::RateOnly, -1, -1, -1, 48000, "48"},
    {60, "88.2 кГц без битности", StateKind::RateOnly, -1, -1, -1, 88200, "88.2"},
    {65, "384.0 кГц без битности", StateKind::RateOnly, -1, -1, -1, 384000, "384"},
};

// The picture a hand-written state should have, drawn from its text with the text tool at the
// fill dialog's first choices: the text centred; for an input not connected, a lit plate from
// one column before the text to one after it with the letters left dark.
Image handPicture(const HandState& state) {
    TextSettings text;
    text.text = QString::fromUtf8(state.shown);
    text.alignment = TextAlignment::Centre;
    const Image letters = drawText(text, Image{}).image;
    if (state.kind != StateKind::NotConnected)
        return letters;
    std::vector<int> lit;
    for (int column = 0; column < MatrixColumns; ++column)
        for (int row = 0; row < MatrixRows; ++row)
            if (litAt(letters, column, row))
                lit.push_back(column);
    Image plate = letters;
    const auto [first, last] = std::minmax_element(lit.begin(), lit.end());
    for (int column = std::max(0, *first - 1); column <= std::min(MatrixColumns - 1, *last + 1);
         ++column)
        for (int row = 0; row < MatrixRows; ++row)
            setLitAt(plate, column, row, !litAt(letters, column, row));
    return plate;
}

// The hand-written meaning against the state read from the slot's place.
void expectMeaning(const HandState& hand) {
    SCOPED_TRACE(hand.slot);
    EXPECT_EQ(QString::fromUtf8(texts::SlotNames[std::size_t(hand.slot)]),
              QString::fromUtf8(hand.listText));
    const BoardState s = stateOf(hand.slot);
    ASSERT_EQ(s.kind, hand.kind);
    switch (s.kind) {
    case StateKind::NotConnected:
    case StateKind::InputName:
        EXPECT_EQ(s.input, hand.input);
        break;
    case StateKind::Pcm:
        EXPECT_EQ(Depths[std::size_t(s.depth)], hand.depthBits);
        EXPECT_EQ(RatesHz[std::size_t(s.rate)], hand.rateHz);
        break;
    case StateKind::Dsd:
        EXPECT_EQ(DsdMultiples[std::size_t(s.dsd)], hand.multiple);
        EXPECT_EQ(RatesHz[std::size_t(s.family)], hand.rateHz);
        break;
    case StateKind::Dop:
        EXPECT_EQ(DopMultiple, hand.multiple);
        EXPECT_EQ(RatesHz[std::size_t(s.family)], hand.rateHz);
        break;
    case StateKind::RateOnly:
        EXPECT_EQ(RatesHz[std::size_t(s.rate)], hand.rateHz);
        break;
    }
}

} // namespace

// Each slot's meaning, read from its place, names the slot as the list's text does, and the
// place comes back from the meaning.
TEST(BoardStates, EachSlotsMeaningIsWhatItsListTextSays) {
    for (int slot = 0; slot < SlotCount; ++slot) {
        const BoardState state = stateOf(slot);
        EXPECT_EQ(nameFromMeaning(state), QString::fromUtf8(texts::SlotNames[std::size_t(slot)]))
            << slot;
        EXPECT_EQ(slotOf(state), slot);
    }
}

// The stream → state rule: which slot the board shows, under each pair of options
// (display: 0 depth with rate, 1 rate only; zero stream: 0 its depth, 1 the input's name).
TEST(BoardStates, TheBoardShowsTheStateTheOptionsChooseForEachStream) {
    struct Row {
        const char* what;
        Stream stream;
        std::array<int, 4> shown; // options (0,0), (0,1), (1,0), (1,1)
    } rows[] = {
        {"USB not connected", notConnected(0), {0, 0, 0, 0}},
        {"S/PDIF-3 not connected", notConnected(3), {3, 3, 3, 3}},
        {"AUX I2S not connected", notConnected(7), {7, 7, 7, 7}},
        {"USB zero stream 44.1", pcm(0, 0, 0), {16, 8, 16, 8}},
        {"S/PDIF-6 zero stream 192", pcm(6, 0, 5), {36, 14, 36, 14}},
        {"AUX I2S zero stream 384", pcm(7, 0, 7), {44, 15, 44, 15}},
        {"16/44.1", pcm(0, 1, 0), {17, 17, 58, 58}},
        {"24/48", pcm(2, 2, 1), {22, 22, 59, 59}},
        {"32/88.2", pcm(1, 3, 2), {27, 27, 60, 60}},
        {"24/96", pcm(0, 2, 3), {30, 30, 61, 61}},
        {"16/176.4", pcm(4, 1, 4), {33, 33, 62, 62}},
        {"32/192", pcm(5, 3, 5), {39, 39, 63, 63}},
        {"24/352.8", pcm(7, 2, 6), {42, 42, 64, 64}},
        {"32/384", pcm(0, 3, 7), {47, 47, 65, 65}},
        {"DSD64 44.1", dsd(0, 0), {48, 48, 48, 48}},
        {"DSD64 48", dsd(0, 1, 7), {49, 49, 49, 49}},
        {"DSD128 44.1", dsd(1, 0), {50, 50, 50, 50}},
        {"DSD256 48", dsd(2, 1), {53, 53, 53, 53}},
        {"DSD512 44.1", dsd(3, 0, 3), {54, 54, 54, 54}},
        {"DSD512 48", dsd(3, 1), {55, 55, 55, 55}},
        {"DoP64 44.1", dop(0, 1), {56, 56, 56, 56}},
        {"DoP64 48", dop(1), {57, 57, 57, 57}},
    };
    const std::array<std::pair<int, int>, 4> options = {{{0, 0}, {0, 1}, {1, 0}, {1, 1}}};
    for (const Row& row : rows)
        for (std::size_t i = 0; i < options.size(); ++i)
            EXPECT_EQ(shownSlot(row.stream, options[i].first, options[i].second), row.shown[i])
                << row.what << " under options " << options[i].first << "," << options[i].second;
    // An option byte read as non-zero counts as the second item.
    EXPECT_EQ(shownSlot(pcm(0, 2, 3), 0xFF, 0), 61);
    EXPECT_EQ(shownSlot(pcm(2, 0, 3), 0, 0xFF), 10);
}

// Over every stream and option: what the board shows keeps the stream's input, rate, DSD rate
// and family, and only the states the rule allows appear.
TEST(BoardStates, EveryStreamShowsAStateOfItsOwnRateInputOrFamily) {
    const std::vector<Stream> streams = everyStream();
    // 8 inputs × (not connected, 4 depths × 8 rates, 4 DSD × 2 families, DoP64 × 2)
    EXPECT_EQ(streams.size(), std::size_t(8 * (1 + 32 + 8 + 2)));
    std::set<std::vector<int>> distinct;
    for (const Stream& s : streams)
        distinct.insert({s.input, int(s.kind), s.depth, s.rate, s.dsd, s.family});
    EXPECT_EQ(distinct.size(), streams.size());
    std::set<int> seen;
    for (const Stream& stream : streams)
        for (const int display : {0, 1})
            for (const int zero : {0, 1}) {
                const int slot = shownSlot(stream, display, zero);
                ASSERT_GE(slot, 0);
                ASSERT_LT(slot, SlotCount);
                seen.insert(slot);
                const BoardState state = stateOf(slot);
                switch (stream.kind) {
                case StreamKind::NotConnected:
                    EXPECT_EQ(state, (BoardState{StateKind::NotConnected, stream.input}));
                    break;
                case StreamKind::Pcm:
                    if (state.kind == StateKind::InputName) {
                        EXPECT_EQ(stream.depth, 0);
                        EXPECT_EQ(state.input, stream.input);
                    } else {
                        EXPECT_EQ(state.rate, stream.rate);
                        EXPECT_EQ(state.kind == StateKind::RateOnly,
                                  display == 1 && stream.depth != 0);
                    }
                    break;
                case StreamKind::Dsd:
                    EXPECT_EQ(state.kind, StateKind::Dsd);
                    EXPECT_EQ(state.dsd, stream.dsd);
                    EXPECT_EQ(state.family, stream.family);
                    break;
                case StreamKind::Dop:
                    EXPECT_EQ(state.kind, StateKind::Dop);
                    EXPECT_EQ(state.family, stream.family);
                    break;
                }
                // The slot's own text names the stream where the options show it as it is.
                if (display == 0 && zero == 0) {
                    EXPECT_EQ(slot, namingSlot(stream));
                }
            }
    // Every state is shown for some stream under some options.
    EXPECT_EQ(seen.size(), std::size_t(SlotCount));
}

TEST(StateFill, DrawsEachStateFromItsMeaningLegiblyInTheMatrix) {
    // The states written out by hand: the slot means what they say, and the fill draws their
    // text into that slot, so that no slot carries the picture of another state.
    const FillResult fill = fillStates(std::array<Image, SlotCount>{}, FillSettings{});
    for (const HandState& hand : HandStates) {
        expectMeaning(hand);
        EXPECT_EQ(stateText(hand.slot), QString::fromUtf8(hand.shown)) << hand.slot;
        EXPECT_EQ(fill.images[std::size_t(hand.slot)], handPicture(hand))
            << hand.slot << " does not show " << hand.shown;
    }

    // Every state in the pixel font, at each alignment: nothing cut, nothing missing from the
    // font, and the same text where the alignment moves it.
    for (const TextAlignment alignment :
         {TextAlignment::Left, TextAlignment::Centre, TextAlignment::Right}) {
        FillSettings settings;
        settings.alignment = alignment;
        for (int slot = 0; slot < SlotCount; ++slot) {
            for (const char32_t code : stateText(slot).toUcs4())
                EXPECT_TRUE(pixelfont::hasGlyph(code)) << slot;
            const StatePicture picture = statePicture(slot, settings);
            EXPECT_FALSE(picture.clipped) << slot;
            EXPECT_FALSE(isBlank(picture.image)) << slot;
        }
    }
    // An input not connected is its name as a lit plate: the name's picture turned over within
    // the plate's columns.
    const FillSettings centred;
    const Image name = statePicture(11, centred).image;
    const Image plate = statePicture(3, centred).image;
    int plateColumns = 0;
    for (int column = 0; column < MatrixColumns; ++column) {
        bool turned = true, same = true;
        for (int row = 0; row < MatrixRows; ++row) {
            turned = turned && litAt(plate, column, row) != litAt(name, column, row);
            same = same && litAt(plate, column, row) == litAt(name, column, row);
        }
        EXPECT_TRUE(turned || same) << column;
        plateColumns += turned ? 1 : 0;
    }
    EXPECT_EQ(plateColumns, MatrixColumns); // "S/PDIF 3" is 43 columns wide, the plate 44
}

TEST(StateFill, FillsEveryStateWithADistinctPictureOrOnlyTheEmptyOnes) {
    std::array<Image, SlotCount> blank{};
    const FillResult all = fillStates(blank, FillSettings{});
    EXPECT_EQ(all.filled, SlotCount);
    EXPECT_EQ(all.clipped, 0);
    // Every state means something else, so every picture differs; and each slot holds the
    // picture drawn for its own state.
    EXPECT_EQ(std::set<Image>(all.images.begin(), all.images.end()).size(), std::size_t(SlotCount));
    for (int slot = 0; slot < SlotCount; ++slot)
        EXPECT_EQ(all.images[std::size_t(slot)], statePicture(slot, FillSettings{}).image) << slot;

    std::array<Image, SlotCount> someDrawn{};
    setLitAt(someDrawn[5], 0, 0, true);
    setLitAt(someDrawn[40], 43, 7, true);
    FillSettings onlyEmpty;
    onlyEmpty.onlyEmpty = true;
    const FillResult empty = fillStates(someDrawn, onlyEmpty);
    EXPECT_EQ(empty.filled, SlotCount - 2);
    for (int slot = 0; slot < SlotCount; ++slot)
        EXPECT_EQ(empty.images[std::size_t(slot)], slot == 5 || slot == 40
                                                       ? someDrawn[std::size_t(slot)]
                                                       : all.images[std::size_t(slot)])
            << slot;
    // "All" draws over what was there.
    EXPECT_EQ(fillStates(someDrawn, FillSettings{}).images, all.images);
}

// The fill is one step of the history: undo gives back every image and the panel's working
// copy (with its unrecorded edit), redo the fill again.
TEST(StateFill, IsOneStepThatUndoTakesBackWhole) {
    EditorModel model;
    model.start();
    model.switchTo(20);
    Image drawn{};
    setLitAt(drawn, 1, 1, true);
    model.changeShown(drawn);
    model.switchTo(30);
    Image edit{};
    setLitAt(edit, 2, 2, true);
    model.changeShown(edit);
    const ImageSet before = model.setToSave();
    const int steps = model.history().count();

    const FillResult fill = fillStates(model.setToSave().images, FillSettings{});
    model.replaceImages(fill.images);
    EXPECT_EQ(model.history().count(), steps + 1);
    EXPECT_EQ(model.imageSet().images, fill.images);
    EXPECT_EQ(model.shown(), fill.images[30]);
    EXPECT_EQ(model.currentSlot(), 30);

    model.switchTo(3);
    model.history().undo();
    EXPECT_EQ(model.currentSlot(), 30);
    EXPECT_EQ(model.shown(), edit);
    EXPECT_EQ(model.setToSave().images, before.images);
    model.history().redo();
    EXPECT_EQ(model.setToSave().images, fill.images);

    // A fill that changes nothing is no step.
    model.replaceImages(model.setToSave().images);
    EXPECT_EQ(model.history().count(), steps + 1);
}

// The sample set the build made with the fill: a whole picture file, every state drawn, as the
// fill draws it with the dialog's first choices.
TEST(SampleSet, IsTheFillsPictureFileOfEveryState) {
    const QString path = QString::fromUtf8(KV3_SAMPLE_SET_FILE);
    ASSERT_TRUE(QFileInfo(path).isFile()) << KV3_SAMPLE_SET_FILE;
    EXPECT_EQ(QFileInfo(path).size(), 23234);
    ImageSet loaded;
    ASSERT_EQ(loadPictureFile(path, loaded), FileStatus::Ok);
    ImageSet expected;
    expected.images = fillStates(expected.images, FillSettings{}).images;
    EXPECT_EQ(trvktest::readFile(path), pictureFileBytes(expected));
    for (int slot = 0; slot < SlotCount; ++slot)
        EXPECT_FALSE(isBlank(loaded.images[std::size_t(slot)])) << slot;
    // What an owner sees for the states written out by hand.
    for (const HandState& hand : HandStates)
        EXPECT_EQ(loaded.images[std::size_t(hand.slot)], handPicture(hand))
            << hand.slot << " does not show " << hand.shown;
}
