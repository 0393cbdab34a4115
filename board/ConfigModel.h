#pragma once

#include "ConfigFields.h"

#include <QStringList>

#include <bitset>
#include <cstddef>
#include <span>

namespace kv3 {

// The fields a change moved: the one changed and those its rules moved with it.
using MovedFields = std::bitset<kRecordLength>;

// What the board's configuration record shows, and every rule that holds between its fields
// while the user edits them. The window and kv3ctl make the same calls, so the same edits give
// the same 41 bytes.
//
// A record received from the board is held as the window shows it: a list byte past its entries
// is no selection (255), an option group byte past its entries is its last entry, a check box is
// ticked or not. A record loaded from a file (a copy kept before new firmware) is held byte for
// byte: a byte that no entry stands for shows as the board would show it and stays as it is
// until the user chooses its field. record() is byte for byte what a write sends.
class ConfigModel {
public:
    // Nothing selected, nothing ticked: the window before a board was read.
    ConfigModel();

    // A record received from the board, shown as it is: no rule runs, duplicates stay.
    void show(const ConfigRecord& record);
    // What a board without a valid record is shown.
    void showFactoryDefaults() { show(kFactoryDefaults); }

    const ConfigRecord& record() const { return record_; }

    // The position the field shows (-1: none); for a check box 1 when ticked, else 0.
    int value(std::size_t offset) const;
    bool nosMode() const { return value(offset::i2sOutput) == kOutputModeNos; }
    // The entries of the field as it stands now (the format follows the output mode).
    std::span<const char* const> entriesOf(const Field& field) const;

    // The user sets a field to `value` (a position, or 1/0 for a check box), with the rule that
    // goes with it:
    //  - an input or output-pin selector: every other selector of its family that shows the
    //    same entry takes the missing value, the highest that no selector shows (0 when all
    //    are shown); from a consistent family that swaps the two;
    //  - the NOS options and the DSD handling: the same rule for the eighth input;
    //  - the output mode: the DSD handling becomes "PCM ONLY" for "NOS DAC", else "PCM&DSD";
    //    the format keeps its position, in the entries of the new mode.
    // An option group's rule runs only when its selection changes, a list's on every choice.
    // Returns the fields whose control shows something new (the format, whose entries change
    // with the output mode, included).
    MovedFields change(std::size_t offset, int value);

    // Several fields set as one edit (kv3ctl's `--set` options), whatever order they were given
    // in: the output mode first, since it decides the format's entries and the DSD handling,
    // then the others in the order of the record, each with its rule. A field given its own
    // value keeps it over what another's rule would move it to, unless two of them cannot stand
    // together (two selectors of one family on one entry): such fields are in `overruled`, with
    // the values the rules left them.
    struct Edit {
        std::size_t offset;
        int value;
    };
    struct EditResult {
        MovedFields moved;
        MovedFields overruled;
    };
    EditResult changeTogether(std::span<const Edit> edits);

    // A whole record taken exactly as it is (a configuration file, a copy): no rule runs, and
    // bytes that no entry stands for are kept. Returns the fields whose bytes changed.
    MovedFields load(const ConfigRecord& record);
    // Whether the field holds a byte that no entry stands for (kept from a load).
    bool holdsRaw(std::size_t offset) const;

    // What a received record's bytes show: see the class comment.
    static ConfigRecord shownAs(const ConfigRecord& record);

    // The record a board gets when nothing is known of it.
    static constexpr ConfigRecord kFactoryDefaults = factoryRecord();

private:
    void set(std::size_t offset, int value, MovedFields& moved);
    template <std::size_t N>
    void keepPermutation(const std::array<std::size_t, N>& family, std::size_t changed,
                         MovedFields& moved);

    ConfigRecord record_{};
};

// The fields whose bytes differ between two records (a record written and the one read back).
MovedFields differingFields(const ConfigRecord& a, const ConfigRecord& b);
// The keys of the fields marked, in the order of the record.
QStringList fieldKeys(const MovedFields& fields);

// The factory defaults under their usual name.
inline constexpr ConfigRecord kFactoryDefaults = ConfigModel::kFactoryDefaults;

// The rule that keeps a family of selectors a permutation of their values. `positions` holds
// the selected position of every selector of the family (-1 = none), `changed` the selector
// the user just changed, `valueCount` the number of values. The missing value m is the highest
// value that no selector shows (0 when every value is shown); every other selector that shows
// the same position as the changed one, in order, takes m.
void applySelectorRule(std::span<int> positions, std::size_t changed, int valueCount);

// The jumper picture that shows how the board is set for a master-clock position.
enum class JumperPicture { None, Fs256, Fs384, Fs512 };
JumperPicture jumperPictureFor(int masterClockPosition);

} // namespace kv3
