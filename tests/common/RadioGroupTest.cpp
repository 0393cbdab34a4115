/*
 * Exercises a radio group through its selected index, its entries and the signal sent for user
 * changes. The tests build a three-entry group inside a plain widget, then drive it by direct
 * calls or by simulated clicks and keys. Where several user actions follow one another, the signal
 * spy is emptied between them, so a count covers one action.
 */
#include "RadioGroup.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using kv3::RadioGroup;

namespace {
RadioGroup* makeGroup(QWidget& parent) {
    auto* g = new RadioGroup(&parent);
    g->setGeometry(0, 0, 100, 120);
    g->setItems({"a", "b", "c"});
    return g;
}
} // namespace

TEST(RadioGroup, StartsWithoutSelectionAndCanReturnToNone) {
    QWidget w;
    RadioGroup* g = makeGroup(w);
    EXPECT_EQ(g->itemIndex(), -1);
    g->setItemIndex(1);
    EXPECT_EQ(g->itemIndex(), 1);
    g->setItemIndex(-1);
    EXPECT_EQ(g->itemIndex(), -1);
    // The index alone could read -1 while a button still looked selected, so the buttons are
    // checked too.
    for (int i = 0; i < g->count(); ++i)
        EXPECT_FALSE(g->button(i)->isChecked());
}

TEST(RadioGroup, PositionPastTheEndSelectsLastEntry) {
    QWidget w;
    RadioGroup* g = makeGroup(w);
    // With three entries, 200 ends up as 2, the last valid index.
    g->setItemIndex(200);
    EXPECT_EQ(g->itemIndex(), 2);
}

namespace {
void clickEntry(RadioGroup* g, int index) {
    // A radio button reacts only over its indicator and text, so the click lands near the left
    // edge; the middle of a wide button with a one-letter label could miss.
    QTest::mouseClick(g->button(index), Qt::LeftButton, {},
                      QPoint(6, g->button(index)->height() / 2));
}
} // namespace

TEST(RadioGroup, EveryUserChangeSignalsOnceWhateverItsDirection) {
    QWidget w;
    RadioGroup* g = makeGroup(w);
    w.show();
    QSignalSpy spy(g, &RadioGroup::userChanged);
    const int steps[] = {1, 0, 2, 0, 1}; // from none, upwards and downwards
    for (int step : steps) {
        clickEntry(g, step);
        ASSERT_EQ(spy.count(), 1) << "click on entry " << step;
        // Taking the signal out empties the spy for the next click.
        EXPECT_EQ(spy.takeFirst().at(0).toInt(), step);
        EXPECT_EQ(g->itemIndex(), step);
    }
    clickEntry(g, 1); // the entry already selected: no change, no signal, stays selected
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(g->itemIndex(), 1);
}

TEST(RadioGroup, UserClickSignalsButCodeDoesNot) {
    QWidget w;
    RadioGroup* g = makeGroup(w);
    w.show();
    QSignalSpy spy(g, &RadioGroup::userChanged);
    g->setItemIndex(0);
    EXPECT_EQ(spy.count(), 0);
    QTest::mouseClick(g->button(2), Qt::LeftButton, {}, QPoint(6, g->button(2)->height() / 2));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 2);
    EXPECT_EQ(g->itemIndex(), 2);
    EXPECT_FALSE(g->button(0)->isChecked());
}

TEST(RadioGroup, ReplacingEntriesLeavesNoSelection) {
    QWidget w;
    RadioGroup* g = makeGroup(w);
    g->setItemIndex(1);
    // Index 1 would still be valid among the four new entries, yet the selection must go.
    g->setItems({"x", "y", "z", "w"});
    EXPECT_EQ(g->itemIndex(), -1);
    EXPECT_EQ(g->items(), QStringList({"x", "y", "z", "w"}));
}

TEST(RadioGroup, ArrowKeysMoveTheSelectionAndSignalIt) {
    QWidget w;
    RadioGroup* g = makeGroup(w);
    w.show();
    QSignalSpy spy(g, &RadioGroup::userChanged);
    clickEntry(g, 1);
    spy.clear();
    struct Step {
        int key;
        int expected;
        bool signalled;
    } steps[] = {
        {Qt::Key_Down, 2, true}, {Qt::Key_Down, 2, false}, // the last entry stays
        {Qt::Key_Up, 1, true},   {Qt::Key_Left, 0, true},
        {Qt::Key_Up, 0, false},  {Qt::Key_Right, 1, true},
    };
    for (const Step& step : steps) {
        // Looked up anew each round, because the key must reach the currently selected button: 1,
        // 2, 2, 1, 0, 0.
        QWidget* focused = g->button(g->itemIndex());
        QTest::keyClick(focused, Qt::Key(step.key));
        EXPECT_EQ(g->itemIndex(), step.expected) << "key " << step.key;
        EXPECT_EQ(spy.count(), step.signalled ? 1 : 0) << "key " << step.key;
        if (step.signalled) {
            EXPECT_EQ(spy.takeFirst().at(0).toInt(), step.expected);
        }
        spy.clear();
    }
}
