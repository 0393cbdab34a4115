#include "ConfigModel.h"
#include "HandWrittenRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using kv3::ConfigModel;
using kv3::JumperPicture;
using kv3::ConfigRecord;
namespace offset = kv3::offset;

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
    EXPECT_EQ(kv3::jumperPictureFor(-1), JumperPicture::None);
}

namespace {

// The shipped record with "I2S AUX" at positions 3 and 8 (S/PDIF - 2 missing), in "NOS DAC".
ConfigRecord duplicateInputs() {
    ConfigRecord r = kv3::kFactoryDefaults;
    r[offset::i2sOutput] = 2;
    r[offset::dsd] = 0;
    r[offset::input1 + 2] = 7;
    return r;
}

std::vector<std::size_t> movedOffsets(const kv3::MovedFields& moved) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < moved.size(); ++i)
        if (moved.test(i))
            out.push_back(i);
    return out;
}

ConfigRecord toRecord(const QByteArray& bytes) {
    ConfigRecord r{};
    EXPECT_EQ(bytes.size(), qsizetype(r.size()));
    std::copy(bytes.begin(), bytes.end(), r.begin());
    return r;
}

} // namespace

// Each change runs the rule that goes with its field, gives the record worked out by hand, and
// reports every field whose control shows something new.
TEST(ConfigModel, AChangeRunsItsRuleAndReportsWhatMoved) {
    for (const ChangeRuleCase& c : kChangeRuleCases) {
        SCOPED_TRACE(c.what);
        ConfigModel model;
        model.show(toRecord(c.before));
        const kv3::MovedFields moved = model.change(c.field, c.value);
        const ConfigRecord after = toRecord(c.after);
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(int(model.record()[i]), int(after[i])) << "byte " << i;
        std::vector<std::size_t> expectedMoved = c.alsoShown;
        for (std::size_t i = 0; i < after.size(); ++i)
            if (c.before[qsizetype(i)] != c.after[qsizetype(i)])
                expectedMoved.push_back(i);
        std::sort(expectedMoved.begin(), expectedMoved.end());
        EXPECT_EQ(movedOffsets(moved), expectedMoved);
    }
}

// A record is shown as the window shows it: a list byte past its entries is none, a group
// byte past its entries its last entry, any byte but 0 ticks a box; duplicates stay.
TEST(ConfigModel, ARecordIsShownAsReceivedAndEncodedAsTheWindowWritesIt) {
    ConfigRecord r = duplicateInputs();
    r[offset::nosBclkStop] = 9;
    r[offset::masterClock] = 200;
    r[offset::mux0At44k1] = 0x40;
    r[offset::bckDsdOff] = 7;
    ConfigModel model;
    model.show(r);
    ConfigRecord expected = r;
    expected[offset::nosBclkStop] = 255;
    expected[offset::masterClock] = 6;
    expected[offset::mux0At44k1] = 1;
    expected[offset::bckDsdOff] = 1;
    EXPECT_EQ(model.record(), expected);
    EXPECT_EQ(model.value(offset::nosBclkStop), -1);
    EXPECT_EQ(model.value(offset::bckDsdOff), 0) << "not ticked";
    EXPECT_STREQ(model.entriesOf(kv3::kFields[offset::i2sFormat])[0], "16 bit");
}

// A loaded record (a file, a copy kept before new firmware) is taken byte for byte: no rule runs,
// duplicates stay, and bytes no entry stands for are kept until the user chooses their field.
// They show as a received record's would; a change elsewhere, its rule included, leaves them.
TEST(ConfigModel, ALoadKeepsTheRecordByteForByteUntilAFieldIsChosen) {
    ConfigModel model;
    model.show(kv3::kFactoryDefaults);
    ConfigRecord wanted = kv3::kFactoryDefaults;
    wanted[offset::input1 + 1] = 0;     // "USB" twice
    wanted[offset::masterClock] = 9;        // a group past its entries
    wanted[offset::i2sFormat] = 7;   // the same
    wanted[offset::nosBclkStop] = 5;         // a list past its entries
    wanted[offset::mux0At44k1] = 0x40;    // a check box neither 0 nor 1
    wanted[offset::auxClockRole] = 255;    // no selection
    const kv3::MovedFields moved = model.load(wanted);
    EXPECT_EQ(model.record(), wanted);
    EXPECT_EQ(moved, kv3::differingFields(kv3::kFactoryDefaults, wanted));
    EXPECT_EQ(model.value(offset::masterClock), 6) << "the last entry, as received";
    EXPECT_EQ(model.value(offset::nosBclkStop), -1);
    EXPECT_EQ(model.value(offset::mux0At44k1), 1);
    EXPECT_TRUE(model.holdsRaw(offset::masterClock));
    EXPECT_FALSE(model.holdsRaw(offset::input1));

    // The output mode's rule moves the DSD handling, not the kept bytes.
    model.change(offset::i2sOutput, kv3::kOutputModeNos);
    ConfigRecord expected = wanted;
    expected[offset::i2sOutput] = kv3::kOutputModeNos;
    expected[offset::dsd] = 0;
    EXPECT_EQ(model.record(), expected);
    // The user's own choice of a kept field replaces its byte.
    model.change(offset::masterClock, 1);
    expected[offset::masterClock] = 1;
    EXPECT_EQ(model.record(), expected);
    EXPECT_FALSE(model.holdsRaw(offset::masterClock));
}
