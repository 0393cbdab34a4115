/*
 * Table checks of two rules used without any window: how changing one selector position moves
 * others that hold the same value, and which jumper picture belongs to a master clock position.
 */
#include "ConfigRecord.h"

#include <gtest/gtest.h>

#include <vector>

using kv3::JumperPicture;

// The changed position keeps its value, and others equal to it all take the highest value missing
// from the list. In the OUT_5 row position 1 holds 2 and only 6 of 0..6 is missing, so position 5
// goes from 2 to 6.
TEST(SelectorRule, SwapsInAConsistentFamilyAndFillsTheHighestMissingValueOtherwise) {
    struct Case {
        const char* what;
        std::vector<int> before;
        std::size_t changed;
        int valueCount;
        std::vector<int> after;
    } cases[] = {
        {"input 0 takes 3: the two swap", {3, 1, 2, 3, 4, 5, 6, 7}, 0, 8, {3, 1, 2, 0, 4, 5, 6, 7}},
        {"pin list 1 takes OUT_5 from the defaults",
         {5, 2, 3, 1, 0, 2, 4},
         1,
         7,
         {5, 2, 3, 1, 0, 6, 4}},
        {"two duplicates take the higher of two missing values",
         {0, 0, 0, 3, 4, 5, 6, 7},
         2,
         8,
         {2, 2, 0, 3, 4, 5, 6, 7}},
        {"every value shown and no other equal: nothing moves",
         {0, 1, 2, 3, 4, 5, 6, 7},
         1,
         8,
         {0, 1, 2, 3, 4, 5, 6, 7}},
        {"no selection is a position like the others",
         {-1, 1, 2, 3, 4, 5, 6, -1},
         7,
         8,
         {7, 1, 2, 3, 4, 5, 6, -1}},
        {"the changed one never moves, later equals move too",
         {7, 7, 7, 3, 4, 5, 6, 0},
         1,
         8,
         {2, 7, 2, 3, 4, 5, 6, 0}},
    };
    for (Case& c : cases) {
        // Rewrites the list in place, so `before` holds the result afterwards; hence the non-const
        // loop reference.
        kv3::applySelectorRule(c.before, c.changed, c.valueCount);
        EXPECT_EQ(c.before, c.after) << c.what;
    }
}

TEST(JumperPicture, FollowsTheMasterClockFamily) {
    const JumperPicture expected[] = {
        JumperPicture::Fs256, JumperPicture::Fs384, JumperPicture::Fs512, JumperPicture::Fs256,
        JumperPicture::Fs512, JumperPicture::Fs512, JumperPicture::Fs512};
    for (int position = 0; position < 7; ++position)
        EXPECT_EQ(kv3::jumperPictureFor(position), expected[position]) << position;
    // With nothing selected (-1) no picture may be chosen.
    EXPECT_EQ(kv3::jumperPictureFor(-1), JumperPicture::None);
}
