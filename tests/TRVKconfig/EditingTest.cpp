// The editing model without a window: strokes, transforms, and the history across slots.
#include "EditorModel.h"
#include "ImageEdits.h"
#include "LedPanel.h"
#include "PanelGeometry.h"
#include "Stroke.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <set>

using namespace trvk;

namespace {

using Cell = std::pair<int, int>; // column, row

// Goes through the panel's own geometry rather than fixed pixels, so the strokes in these tests
// keep hitting their LEDs if the layout changes.
QPoint centreOf(int column, int row) {
    return panel::ledRect(panel::ledNumber(column, row)).center();
}

std::set<Cell> litCells(const Image& image) {
    std::set<Cell> cells;
    for (int c = 0; c < MatrixColumns; ++c)
        for (int r = 0; r < MatrixRows; ++r)
            if (litAt(image, c, r))
                cells.insert({c, r});
    return cells;
}

// The inverse of litCells: starts from an unlit image and lights the given cells, which must lie
// inside the matrix.
Image imageOf(const std::set<Cell>& cells) {
    Image image{};
    for (const auto& [c, r] : cells)
        setLitAt(image, c, r, true);
    return image;
}

// The first point is the press, taken by the constructor, and the others are moves. `points` must
// not be empty, since front() of an empty vector is undefined.
Image strokeThrough(const Image& start, const std::vector<QPoint>& points) {
    Stroke stroke(start, points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        stroke.moveTo(points[i]);
    return stroke.image();
}

} // namespace

// The state of the pressed LED decides what the whole stroke paints. In the case that starts from
// a lit LED, the press at (10, 3) turns it off, so the single move to (20, 3) clears columns 10 to
// 20, eleven cells, although only the two ends are given. In the last case the path leaves the
// panel between its ends, so (1, 0) stays unlit.
TEST(Stroke, PaintsEveryLedOnItsPathInThePressedLedsNewState) {
    std::set<Cell> wholeRow, diagonal;
    for (int c = 0; c < MatrixColumns; ++c)
        wholeRow.insert({c, 3});
    for (int i = 0; i < MatrixRows; ++i)
        diagonal.insert({i, i});
    struct Case {
        const char* name;
        std::set<Cell> before;
        std::vector<QPoint> points;
        std::set<Cell> after;
    } cases[] = {
        {"a press alone toggles", {{2, 2}}, {centreOf(5, 1)}, {{2, 2}, {5, 1}}},
        {"a press on a lit LED toggles it off", {{5, 1}}, {centreOf(5, 1)}, {}},
        {"the whole row in one move", {}, {centreOf(0, 3), centreOf(43, 3)}, wholeRow},
        {"a fast diagonal in one move", {}, {centreOf(0, 0), centreOf(7, 7)}, diagonal},
        {"a stroke from a lit LED unlights",
         wholeRow,
         {centreOf(10, 3), centreOf(20, 3)},
         [&] {
             std::set<Cell> rest = wholeRow;
             for (int c = 10; c <= 20; ++c)
                 rest.erase({c, 3});
             return rest;
         }()},
        {"a press on the bare board paints nothing",
         {{1, 1}},
         {QPoint(4, 4), centreOf(9, 4)},
         {{1, 1}}},
        {"the path goes on outside the panel",
         {},
         {centreOf(0, 0), QPoint(28, -50), centreOf(2, 0)},
         {{0, 0}, {2, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(litCells(strokeThrough(imageOf(c.before), c.points)), c.after) << c.name;
}

TEST(Stroke, AShallowFastLineSkipsNoColumn) {
    const std::set<Cell> cells =
        litCells(strokeThrough(Image{}, {centreOf(0, 0), centreOf(43, 7)}));
    // Both ends are fixed first, so the walk below covers a line that really crosses the panel
    // from corner to corner.
    ASSERT_TRUE(cells.count({0, 0}) && cells.count({43, 7}));
    int previousRow = 0;
    for (int c = 0; c < MatrixColumns; ++c) {
        std::vector<int> rows;
        for (int r = 0; r < MatrixRows; ++r)
            if (cells.count({c, r}))
                rows.push_back(r);
        ASSERT_FALSE(rows.empty()) << "column " << c;
        // A column may start at most one row below the last lit row of the column before it: after
        // a column ending in row 3, starting in row 4 passes and row 5 fails.
        EXPECT_LE(rows.front() - previousRow, 1) << "column " << c;
        previousRow = rows.back();
    }
}

TEST(Stroke, ThePanelReportsOneStrokePerPress) {
    LedPanel panel;
    // The mouse positions below are those of a board of this size, so the widget must have it too.
    panel.resize(panel::BoardSize);
    QSignalSpy strokes(&panel, &LedPanel::strokeFinished);
    QTest::mousePress(&panel, Qt::LeftButton, {}, centreOf(1, 1));
    QTest::mouseMove(&panel, centreOf(4, 1));
    // The one move from column 1 to column 4 also lights columns 2 and 3, which received no event.
    EXPECT_EQ(litCells(panel.image()), (std::set<Cell>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    EXPECT_EQ(strokes.count(), 0); // shown while it goes, reported when it ends
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, centreOf(4, 1));
    ASSERT_EQ(strokes.count(), 1);
    EXPECT_EQ(strokes[0][0].value<Image>(), panel.image());

    // An image shown from outside ends the stroke under way without reporting it.
    QTest::mousePress(&panel, Qt::LeftButton, {}, centreOf(8, 0));
    // The move and the release that follow belong to a stroke that no longer exists, so they must
    // neither paint nor raise the count above 1.
    panel.setImage(Image{});
    QTest::mouseMove(&panel, centreOf(9, 0));
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, centreOf(9, 0));
    EXPECT_EQ(strokes.count(), 1);
    EXPECT_EQ(panel.image(), Image{});
}

// Shifts drop what passes the edge instead of wrapping it round: shifting right loses both LEDs of
// column 43, leaving two of the four. Mirroring sends column c to 43 - c or row r to 7 - r, so (5,
// 3) becomes (38, 3) or (5, 4).
TEST(Transforms, MoveFlipAndInvertTheMatrix) {
    // Corners and one inner LED, so that every direction shows.
    const Image fixture = imageOf({{0, 0}, {43, 7}, {5, 3}, {43, 0}});
    struct Case {
        const char* name;
        Image result;
        std::set<Cell> lit;
    } cases[] = {
        {"shift left", shifted(fixture, -1, 0), {{42, 7}, {4, 3}, {42, 0}}},
        {"shift right", shifted(fixture, 1, 0), {{1, 0}, {6, 3}}},
        {"shift up", shifted(fixture, 0, -1), {{43, 6}, {5, 2}}},
        {"shift down", shifted(fixture, 0, 1), {{0, 1}, {5, 4}, {43, 1}}},
        {"mirror left-right", mirroredLeftRight(fixture), {{43, 0}, {0, 7}, {38, 3}, {0, 0}}},
        {"mirror top-bottom", mirroredTopBottom(fixture), {{0, 7}, {43, 0}, {5, 4}, {43, 7}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(litCells(c.result), c.lit) << c.name;

    const Image negative = inverted(fixture);
    // The four lit LEDs of the fixture are the ones now unlit.
    EXPECT_EQ(litCells(negative).size(), std::size_t(LedCount - 4));
    EXPECT_FALSE(litAt(negative, 5, 3));
    EXPECT_EQ(inverted(negative), fixture);
}

namespace {

// The model with a record of where it sends the window.
struct Session {
    Session() {
        QObject::connect(&model, &EditorModel::slotChanged,
                         [this](int s) { switches.push_back(s); });
        model.start();
    }
    // Replaces the whole shown image, so a stroke that adds an LED must list the earlier ones
    // again.
    void edit(std::set<Cell> cells) { model.changeShown(imageOf(cells)); }
    std::set<Cell> shown() const { return litCells(model.shown()); }
    // What the set holds for a slot, as opposed to the working copy in shown(). The two differ
    // after an edit until something, such as a slot switch or a save, records the working copy.
    std::set<Cell> stored(int slot) const { return litCells(model.imageSet().images[slot]); }

    EditorModel model;
    std::vector<int> switches;
};

} // namespace

TEST(History, UndoingAChangeOfAnotherSlotShowsThatSlotFirst) {
    Session s;
    s.model.switchTo(3);
    s.edit({{1, 1}});
    s.edit({{1, 1}, {2, 2}});
    s.model.switchTo(7); // records slot 3
    s.model.clear();     // nothing to clear: no step
    s.edit({{9, 0}});
    // Two strokes in slot 3 and one in slot 7; the slot switches themselves are not steps.
    EXPECT_EQ(s.model.history().count(), 3);
    // Forgets the switches made so far, so that the record holds just those caused by undo and
    // redo.
    s.switches.clear();

    s.model.history().undo(); // slot 7, current
    EXPECT_EQ(s.shown(), std::set<Cell>{});
    EXPECT_TRUE(s.switches.empty());

    s.model.history().undo(); // slot 3's second stroke
    EXPECT_EQ(s.switches, std::vector<int>{3});
    EXPECT_EQ(s.model.currentSlot(), 3);
    EXPECT_EQ(s.shown(), (std::set<Cell>{{1, 1}}));
    EXPECT_EQ(s.stored(7), std::set<Cell>{}); // the switch recorded slot 7 as undone

    s.model.history().undo();
    EXPECT_EQ(s.shown(), std::set<Cell>{});
    EXPECT_FALSE(s.model.history().canUndo());

    // Both strokes belong to slot 3, which is already current, so these two calls add no switch.
    s.model.history().redo();
    s.model.history().redo();
    EXPECT_EQ(s.shown(), (std::set<Cell>{{1, 1}, {2, 2}}));
    s.model.history().redo(); // back to slot 7
    EXPECT_EQ(s.switches, (std::vector<int>{3, 7}));
    EXPECT_EQ(s.shown(), (std::set<Cell>{{9, 0}}));
    EXPECT_EQ(s.stored(3), (std::set<Cell>{{1, 1}, {2, 2}}));
}

TEST(History, PasteClearAndOptionsAreStepsToo) {
    Session s;
    s.model.switchTo(1);
    s.edit({{4, 4}});
    s.model.switchTo(2);
    s.edit({{6, 6}}); // not recorded: Paste replaces it, as it always did
    // Slot 1 was recorded by the switch to slot 2, so there is something to copy. Unlike a stroke,
    // Paste changes the panel and the stored slot at once.
    s.model.paste(1);
    EXPECT_EQ(s.shown(), (std::set<Cell>{{4, 4}}));
    EXPECT_EQ(s.stored(2), (std::set<Cell>{{4, 4}}));
    s.model.clear();
    EXPECT_EQ(s.stored(2), std::set<Cell>{});
    s.model.chooseOption(Option::ZeroStream, 1);
    s.model.chooseOption(Option::ZeroStream, 1); // no change, no step
    // Two strokes, the paste, the clear and one option change.
    EXPECT_EQ(s.model.history().count(), 5);

    // The steps come back in reverse order: first the option, then the clear, then the paste.
    s.model.history().undo();
    EXPECT_EQ(s.model.option(Option::ZeroStream), 0);
    s.model.history().undo();
    EXPECT_EQ(s.stored(2), (std::set<Cell>{{4, 4}}));
    s.model.history().undo(); // the stroke Paste replaced comes back, on the panel only
    EXPECT_EQ(s.shown(), (std::set<Cell>{{6, 6}}));
    EXPECT_EQ(s.stored(2), std::set<Cell>{});
}

TEST(History, LoadStartsANewHistoryAndSavingMarksItClean) {
    Session s;
    QSignalSpy modified(&s.model, &EditorModel::modifiedChanged);
    EXPECT_FALSE(s.model.isModified());
    s.edit({{0, 0}});
    EXPECT_TRUE(s.model.isModified());
    s.model.history().undo();
    EXPECT_FALSE(s.model.isModified()); // back where the file was

    s.edit({{1, 0}});
    // Once saved, this state is the clean one: the model is unmodified although its history is not
    // empty.
    s.model.saved(s.model.setToSave());
    EXPECT_FALSE(s.model.isModified());
    EXPECT_EQ(s.stored(0), (std::set<Cell>{{1, 0}})); // the working copy was recorded
    s.edit({{2, 0}});

    ImageSet file{};
    file.images[0][0] = 1;
    file.displayOption = 1;
    // Leaves slot 0 so that the check of currentSlot() below shows the load returning to it.
    s.model.switchTo(9);
    s.model.load(file);
    EXPECT_FALSE(s.model.history().canUndo());
    EXPECT_FALSE(s.model.isModified());
    EXPECT_EQ(s.model.currentSlot(), 0);
    EXPECT_EQ(s.model.option(Option::Display), 1);
    EXPECT_EQ(s.model.shown(), file.images[0]);
    // One signal per change of state: stroke, undo, stroke, save, stroke, load. The slot switch
    // does not add one.
    EXPECT_EQ(modified.count(), 6);
}
