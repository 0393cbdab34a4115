#pragma once

// Records and files worked out by hand from the record's layout (offset by offset, each value
// the position of its entry), never produced by the code under test. The hex strings are
// grouped as the record is: display, master clock, output mode, format | NOS options, DSD |
// the five pins each with its levels, the mux0 and mux1 pins | the mux table (mux0 by rate,
// then mux1) | USB power, AUX clock role | inputs 1 to 8 | BCK_DSD, MCLKO, MCLKI.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <vector>

// tests/data/all-keys.json: all 41 keys, each away from the factory default but the MUTE/PLAY
// levels (kept, so that they differ from the RESET/NORM levels); the inputs and the output pins
// permutations in which no two positions share a value and none keeps its default; mux0 and
// mux1 at 88.2 kHz differ. Written in the layout the programs write files.
inline const QByteArray kAllKeysRecord =
    QByteArray::fromHex("00 05 01 02 | 01 01 01 00 | 01 00 04 01 06 00 02 01 05 01 00 03 |"
                        " 01 00 01 00 01 01 00 00 | 01 01 | 02 07 04 00 06 01 03 05 | 00 01 01");

#ifdef KV3_TEST_DATA // the folder tests/data, for the tests that read the file
inline QString allKeysFile() {
    return QStringLiteral(KV3_TEST_DATA "/all-keys.json");
}
#endif

// The fields of one kind with two values (the levels, the check boxes), each with its offset:
// one file cannot tell every pair of them apart, so each is also flipped alone.
struct TwoValuedField {
    const char* key;
    std::size_t offset;
};
inline const TwoValuedField kTwoValuedFields[] = {
    {"reset_norm_levels", 9}, {"mute_play_levels", 11}, {"pcm_dsd_levels", 13},
    {"connect_levels", 15},   {"x44_x48_levels", 17},   {"mux0_44k1", 20},
    {"mux0_88k2", 21},        {"mux0_176k4", 22},       {"mux0_352k8", 23},
    {"mux1_44k1", 24},        {"mux1_88k2", 25},        {"mux1_176k4", 26},
    {"mux1_352k8", 27},       {"bck_dsd_off", 38},      {"mclk_out_invert", 39},
    {"mclk_in_invert", 40},
};

// One change of a setting with the rule that goes with it: the record before, the record
// after. `field` and `value` are the change as the window's control makes it (offset, entry
// position; 1/0 for a check box, -1 for none), `setting` the same as `kv3ctl write --set` takes
// it. `alsoShown`: fields whose byte stays but whose control shows something new.
struct ChangeRuleCase {
    const char* what;
    const char* setting;
    std::size_t field;
    int value;
    QByteArray before;
    QByteArray after;
    std::vector<std::size_t> alsoShown;
};

namespace hand {
// The factory defaults.
inline const char* const kDefaults =
    "01 02 00 00 | 00 00 00 01 | 05 01 06 01 03 01 01 00 00 00 02 04 |"
    " 00 01 00 01 00 00 01 01 | 00 00 | 00 01 02 03 04 05 06 07 | 01 00 00";
inline QByteArray rec(const char* hex) {
    return QByteArray::fromHex(hex);
}
} // namespace hand

inline const ChangeRuleCase kChangeRuleCases[] = {
    {"an input swaps with the one that showed its new entry",
     "input_1=S/PDIF - 3",
     30,
     3,
     hand::rec(hand::kDefaults),
     hand::rec("01 02 00 00 | 00 00 00 01 | 05 01 06 01 03 01 01 00 00 00 02 04 |"
               " 00 01 00 01 00 00 01 01 | 00 00 | 03 01 02 00 04 05 06 07 | 01 00 00"),
     {}},
    {"a pin list swaps, \"not used\" counted as a pin; the levels stay in their rows",
     "mute_play_pin=OUT_5",
     10,
     2,
     hand::rec(hand::kDefaults),
     hand::rec("01 02 00 00 | 00 00 00 01 | 05 01 02 01 03 01 01 00 00 00 06 04 |"
               " 00 01 00 01 00 00 01 01 | 00 00 | 00 01 02 03 04 05 06 07 | 01 00 00"),
     {}},
    {"USB twice, S/PDIF - 1 missing: \"USB\" in input 3 gives both others the higher missing "
     "value",
     "input_3=USB",
     32,
     0,
     hand::rec("01 02 00 00 | 00 00 00 01 | 05 01 06 01 03 01 01 00 00 00 02 04 |"
               " 00 01 00 01 00 00 01 01 | 00 00 | 00 00 02 03 04 05 06 07 | 01 00 00"),
     hand::rec("01 02 00 00 | 00 00 00 01 | 05 01 06 01 03 01 01 00 00 00 02 04 |"
               " 00 01 00 01 00 00 01 01 | 00 00 | 02 02 00 03 04 05 06 07 | 01 00 00"),
     {}},
    {"a list runs its rule when the entry it shows is chosen again",
     "input_2=USB",
     31,
     0,
     hand::rec("01 02 00 00 | 00 00 00 01 | 05 01 06 01 03 01 01 00 00 00 02 04 |"
               " 00 01 00 01 00 00 01 01 | 00 00 | 00 00 02 03 04 05 06 07 | 01 00 00"),
     hand::rec("01 02 00 00 | 00 00 00 01 | 05 01 06 01 03 01 01 00 00 00 02 04 |"
               " 00 01 00 01 00 00 01 01 | 00 00 | 01 00 02 03 04 05 06 07 | 01 00 00"),
     {}},
    {"a NOS option moves a duplicate of the eighth input to the missing one",
     "nos_bclk_stop=continue BCLK",
     4,
     1,
     hand::rec("01 02 00 00 | 00 00 00 01 | 05 01 06 01 03 01 01 00 00 00 02 04 |"
               " 00 01 00 01 00 00 01 01 | 00 00 | 00 01 07 03 04 05 06 07 | 01 00 00"),
     hand::rec("01 02 00 00 | 01 00 00 01 | 05 01 06 01 03 01 01 00 00 00 02 04 |"
               " 00 01 00 01 00 00 01 01 | 00 00 | 00 01 02 03 04 05 06 07 | 01 00 00"),
     {}},
    {"the DSD handling does the same",
     "dsd=PCM ONLY",
     7,
     0,
     hand::rec("01 02 00 00 | 00 00 00 01 | 05 01 06 01 03 01 01 00 00 00 02 04 |"
               " 00 01 00 01 00 00 01 01 | 00 00 | 00 01 07 03 04 05 06 07 | 01 00 00"),
     hand::rec("01 02 00 00 | 00 00 00 00 | 05 01 06 01 03 01 01 00 00 00 02 04 |"
               " 00 01 00 01 00 00 01 01 | 00 00 | 00 01 02 03 04 05 06 07 | 01 00 00"),
     {}},
    {"a NOS option with consistent inputs moves nothing else",
     "nos_bclk_speed=half speed BCLK",
     5,
     1,
     hand::rec(hand::kDefaults),
     hand::rec("01 02 00 00 | 00 01 00 01 | 05 01 06 01 03 01 01 00 00 00 02 04 |"
               " 00 01 00 01 00 00 01 01 | 00 00 | 00 01 02 03 04 05 06 07 | 01 00 00"),
     {}},
    {"\"NOS DAC\" goes with PCM ONLY; \"16 RJ\" keeps its position as \"18 bit\"",
     "i2s_output=NOS DAC",
     2,
     2,
     hand::rec("01 02 00 01 | 00 00 00 01 | 05 01 06 01 03 01 01 00 00 00 02 04 |"
               " 00 01 00 01 00 00 01 01 | 00 00 | 00 01 02 03 04 05 06 07 | 01 00 00"),
     hand::rec("01 02 02 01 | 00 00 00 00 | 05 01 06 01 03 01 01 00 00 00 02 04 |"
               " 00 01 00 01 00 00 01 01 | 00 00 | 00 01 02 03 04 05 06 07 | 01 00 00"),
     {3}},
    {"\"DUAL MONO\" after \"STEREO\" sets PCM&DSD even when PCM ONLY was chosen",
     "i2s_output=DUAL MONO",
     2,
     1,
     hand::rec("01 02 00 00 | 00 00 00 00 | 05 01 06 01 03 01 01 00 00 00 02 04 |"
               " 00 01 00 01 00 00 01 01 | 00 00 | 00 01 02 03 04 05 06 07 | 01 00 00"),
     hand::rec("01 02 01 00 | 00 00 00 01 | 05 01 06 01 03 01 01 00 00 00 02 04 |"
               " 00 01 00 01 00 00 01 01 | 00 00 | 00 01 02 03 04 05 06 07 | 01 00 00"),
     {3}},
    {"the output mode it shows chosen again changes nothing, PCM ONLY stays",
     "i2s_output=STEREO",
     2,
     0,
     hand::rec("01 02 00 00 | 00 00 00 00 | 05 01 06 01 03 01 01 00 00 00 02 04 |"
               " 00 01 00 01 00 00 01 01 | 00 00 | 00 01 02 03 04 05 06 07 | 01 00 00"),
     hand::rec("01 02 00 00 | 00 00 00 00 | 05 01 06 01 03 01 01 00 00 00 02 04 |"
               " 00 01 00 01 00 00 01 01 | 00 00 | 00 01 02 03 04 05 06 07 | 01 00 00"),
     {}},
    {"a ticked \"BCK_DSD OFF\" is 0",
     "bck_dsd_off=true",
     38,
     1,
     hand::rec(hand::kDefaults),
     hand::rec("01 02 00 00 | 00 00 00 01 | 05 01 06 01 03 01 01 00 00 00 02 04 |"
               " 00 01 00 01 00 00 01 01 | 00 00 | 00 01 02 03 04 05 06 07 | 00 00 00"),
     {}},
    {"a list cleared is 255",
     "aux_clock_role=null",
     29,
     -1,
     hand::rec(hand::kDefaults),
     hand::rec("01 02 00 00 | 00 00 00 01 | 05 01 06 01 03 01 01 00 00 00 02 04 |"
               " 00 01 00 01 00 00 01 01 | 00 ff | 00 01 02 03 04 05 06 07 | 01 00 00"),
     {}},
};
