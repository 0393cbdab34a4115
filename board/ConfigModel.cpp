/*
 * Holds one board record as bytes and applies the rules that tie its fields together when one is
 * edited. Callers see positions (-1 for no selection, 0 or 1 for a check box), which value() and
 * set() convert from and to bytes in record_. A change writes its own field first, then lets the
 * selector and output mode rules move others, and reports the fields touched as a MovedFields set.
 * show() normalizes a record to what the controls can show, while load() keeps its bytes as they
 * are.
 */
#include "ConfigModel.h"

#include <algorithm>
#include <vector>

namespace kv3 {

namespace {

constexpr bool isSelector(std::size_t offset, std::span<const std::size_t> family) {
    return std::find(family.begin(), family.end(), offset) != family.end();
}

// The NOS options and the DSD handling run the input rule for the eighth input.
constexpr bool movesTheLastInput(std::size_t offset) {
    return offset == offset::nosBclkStop || offset == offset::nosBclkSpeed || offset == offset::nosDataCoding ||
           offset == offset::dsd;
}

std::uint8_t encoded(int position) {
    return position < 0 ? kNoSelection : std::uint8_t(position);
}

} // namespace

// An inverted check box starts at byte 1, so that every check box reads as unticked.
ConfigModel::ConfigModel() {
    for (const Field& f : kFields)
        record_[f.offset] = f.kind == FieldKind::Check ? (f.inverted ? 1 : 0) : kNoSelection;
}

ConfigRecord ConfigModel::shownAs(const ConfigRecord& record) {
    ConfigRecord out{};
    for (const Field& f : kFields) {
        const int byte = record[f.offset];
        const int count = int(f.values.size());
        switch (f.kind) {
        case FieldKind::Group:
            // With three entries, byte 7 becomes 2, the last entry.
            out[f.offset] = std::uint8_t(std::min(byte, count - 1));
            break;
        case FieldKind::List:
            out[f.offset] = byte < count ? std::uint8_t(byte) : kNoSelection;
            break;
        case FieldKind::Check:
            // The byte is only reduced to 0 or 1 here; inversion is applied in value().
            out[f.offset] = byte != 0 ? 1 : 0;
            break;
        }
    }
    return out;
}

void ConfigModel::show(const ConfigRecord& record) {
    record_ = shownAs(record);
}

int ConfigModel::value(std::size_t offset) const {
    const Field& f = kFields[offset];
    const int byte = record_[offset];
    if (f.kind == FieldKind::Check)
        return (byte != 0) != f.inverted ? 1 : 0;
    // Tested before the group clamp below, so a group holding this byte reads as -1 and not as its
    // last entry.
    if (byte == kNoSelection)
        return -1;
    // A byte kept from a load that no entry stands for shows as a received one would.
    const int count = int(f.values.size());
    if (byte < count)
        return byte;
    return f.kind == FieldKind::Group ? count - 1 : -1;
}

bool ConfigModel::holdsRaw(std::size_t offset) const {
    // Compares the byte with its normalized form, so this can hold after load() but not after
    // show().
    return offset < record_.size() && shownAs(record_)[offset] != record_[offset];
}

std::span<const char* const> ConfigModel::entriesOf(const Field& field) const {
    return !field.nosValues.empty() && nosMode() ? field.nosValues : field.values;
}

void ConfigModel::set(std::size_t offset, int value, MovedFields& moved) {
    const Field& f = kFields[offset];
    // A field whose shown value stays keeps its byte (one that no entry stands for included).
    if (this->value(offset) == value)
        return;
    const std::uint8_t byte =
        f.kind == FieldKind::Check ? ((value != 0) != f.inverted ? 1 : 0) : encoded(value);
    // Reached only when the shown value differs, so rules may write back a whole family and mark
    // just the fields they moved.
    if (record_[offset] != byte)
        moved.set(offset);
    record_[offset] = byte;
}

template <std::size_t N>
void ConfigModel::keepPermutation(const std::array<std::size_t, N>& family, std::size_t changed,
                                  MovedFields& moved) {
    std::array<int, N> positions{};
    std::size_t k = 0;
    for (std::size_t j = 0; j < N; ++j) {
        positions[j] = value(family[j]);
        if (family[j] == changed)
            k = j;
    }
    applySelectorRule(positions, k, int(N));
    for (std::size_t j = 0; j < N; ++j)
        set(family[j], positions[j], moved);
}

MovedFields ConfigModel::change(std::size_t offset, int value) {
    MovedFields moved;
    if (offset >= kFields.size())
        return moved;
    // An option group's rule runs when its selection changes; choosing the entry it shows
    // changes nothing. A list's runs on every choice.
    if (kFields[offset].kind == FieldKind::Group && value == this->value(offset))
        return moved;
    const bool newMode = offset == offset::i2sOutput;
    set(offset, value, moved);
    // The rules read the record through value(), so the new value must already be stored. For a
    // field that moves the last input, that input counts as the changed one: it keeps its position
    // and another input holding the same one gives way.
    if (isSelector(offset, kInputSelectors))
        keepPermutation(kInputSelectors, offset, moved);
    else if (movesTheLastInput(offset))
        keepPermutation(kInputSelectors, kInputSelectors.back(), moved);
    else if (isSelector(offset, kOutputSelectors))
        keepPermutation(kOutputSelectors, offset, moved);
    else if (offset == offset::i2sOutput) {
        // Set on every choice of a mode, also between "STEREO" and "DUAL MONO".
        set(offset::dsd, nosMode() ? 0 : 1, moved); // "PCM ONLY" : "PCM&DSD"
        if (newMode)
            moved.set(offset::i2sFormat); // the same position in the other entries
    }
    return moved;
}

ConfigModel::EditResult ConfigModel::changeTogether(std::span<const Edit> edits) {
    std::vector<Edit> ordered(edits.begin(), edits.end());
    // Choosing a mode overwrites the DSD field, so the mode goes first and a DSD edit in the same
    // batch survives it. Edits of the same field keep their given order, and the last one wins.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Edit& a, const Edit& b) {
        const bool aMode = a.offset == offset::i2sOutput;
        const bool bMode = b.offset == offset::i2sOutput;
        if (aMode != bMode)
            return aMode;
        return a.offset < b.offset;
    });
    EditResult result;
    for (const Edit& e : ordered)
        result.moved |= change(e.offset, e.value);
    // Checked only after all edits, since a later one can displace an earlier one. From 0,1,2,3,
    // setting the first selector to 2 and then the second to 2 ends as 1,2,0,3, and the first is
    // overruled.
    for (const Edit& e : ordered)
        if (e.offset < kFields.size() && value(e.offset) != e.value)
            result.overruled.set(e.offset);
    return result;
}

MovedFields ConfigModel::load(const ConfigRecord& record) {
    // Both the difference and the old mode must be taken before record_ is overwritten.
    MovedFields moved = differingFields(record_, record);
    const bool nosBefore = nosMode();
    record_ = record;
    if (nosMode() != nosBefore)
        moved.set(offset::i2sFormat); // the other entries
    return moved;
}

MovedFields differingFields(const ConfigRecord& a, const ConfigRecord& b) {
    MovedFields out;
    for (std::size_t i = 0; i < a.size(); ++i)
        out.set(i, a[i] != b[i]);
    return out;
}

QStringList fieldKeys(const MovedFields& fields) {
    QStringList out;
    for (const Field& f : kFields)
        if (fields.test(f.offset))
            out << QString::fromLatin1(f.key);
    return out;
}

// The changed selector keeps its position, and one that held the same takes the position nobody
// holds. Changing the first of 0,1,2,3 to 2 gives 2,1,2,3; 0 is missing, so the result is 2,1,0,3,
// a swap. If several positions are missing, the highest is used.
void applySelectorRule(std::span<int> positions, std::size_t changed, int valueCount) {
    int missing = 0;
    for (int v = 0; v < valueCount; ++v)
        if (std::find(positions.begin(), positions.end(), v) == positions.end())
            missing = v;
    for (std::size_t j = 0; j < positions.size(); ++j)
        if (j != changed && positions[j] == positions[changed])
            positions[j] = missing;
}

JumperPicture jumperPictureFor(int masterClockPosition) {
    if (masterClockPosition < 0)
        return JumperPicture::None;
    switch (masterClockPosition) {
    case 0:
    case 3:
        return JumperPicture::Fs256;
    case 1:
        return JumperPicture::Fs384;
    default:
        return JumperPicture::Fs512;
    }
}

} // namespace kv3
