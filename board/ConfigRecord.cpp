/*
 * Holds the entry texts behind the record's list fields and the rules that bring other fields into
 * line after an edit. An entry's place in its list is the byte stored for it, so reordering or
 * inserting entries changes what existing records mean. An edit goes through applyChangeRule(),
 * which picks the family of selectors the offset belongs to, turns its bytes into positions, lets
 * applySelectorRule() resolve a clash and stores the family again.
 */
#include "ConfigRecord.h"

#include "BoardTexts.h"

#include <algorithm>
#include <array>

namespace kv3 {

namespace {
QStringList list(std::initializer_list<const char*> entries) {
    QStringList out;
    for (const char* e : entries)
        out << QString::fromUtf8(e);
    return out;
}
} // namespace

QStringList displayTypes() {
    return list({texts::kDisplayAnalog, texts::kDisplayMatrix});
}
QStringList masterClocks() {
    return list({"256Fs", "384Fs", "512Fs", "768Fs", "1024Fs", "1536Fs", "2048Fs"});
}
QStringList i2sOutputModes() {
    return list({"STEREO", "DUAL MONO", "NOS DAC"});
}
QStringList i2sFormats() {
    return list({"I2S Philips", "16 RJ", "24 RJ", "LJ"});
}
QStringList nosWordLengths() {
    return list({"16 bit", "18 bit", "20 bit", "24 bit"});
}
QStringList bitClockStops() {
    return list({"stop BCLK", "continue BCLK"});
}
QStringList bitClockSpeeds() {
    return list({"full speed BCLK", "half speed BCLK"});
}
QStringList nosDataCodings() {
    return list({"2`s complement", "offset binary"});
}
QStringList dsdHandlings() {
    return list({"PCM ONLY", "PCM&DSD"});
}
// "not used" is an entry like the others and takes part in the permutation: seven entries for
// seven selectors. applyFamilyRule() takes the number of selectors as the number of values, so the
// two must stay equal.
QStringList outputPins() {
    return list({"OUT_1", "OUT_3", "OUT_5", "OUT_7", "OUT_9", "OUT_R", "not used"});
}
QStringList polarities() {
    return list({"0/1", "1/0"});
}
QStringList usbPowerModes() {
    return list({"on / off", "always on"});
}
QStringList auxClockRoles() {
    return list({"Slave", "Master"});
}
QStringList inputs() {
    return list({"USB", "S/PDIF - 1", "S/PDIF - 2", "S/PDIF - 3", "S/PDIF - 4", "S/PDIF - 5",
                 "S/PDIF - 6", "I2S AUX"});
}

// Order and count stay those of `entries`, so a position chosen in the translated list is still
// the byte to store.
QStringList shownEntries(const QStringList& entries) {
    QStringList out;
    for (const QString& e : entries)
        out << texts::text(e.toUtf8().constData());
    return out;
}

// The upward scan leaves the highest absent value in `missing`. With {2, 1, 2, 3}, selector 0
// changed and 4 values, 0 is absent, so selector 2 takes it: {2, 1, 0, 3}. `missing` is not
// computed again between replacements, so several clashing selectors all get the same value.
void applySelectorRule(std::span<int> positions, std::size_t changed, int valueCount) {
    int missing = 0;
    for (int v = 0; v < valueCount; ++v)
        if (std::find(positions.begin(), positions.end(), v) == positions.end())
            missing = v;
    for (std::size_t j = 0; j < positions.size(); ++j)
        if (j != changed && positions[j] == positions[changed])
            positions[j] = missing;
}

namespace {

// Applies the selector rule to the selectors at `at`, of which `changed` was just set.
template <std::size_t N>
void applyFamilyRule(TDeviceConfig& record, const std::array<std::size_t, N>& at,
                     std::size_t changed) {
    std::array<int, N> positions{};
    std::size_t k = 0;
    for (std::size_t j = 0; j < N; ++j) {
        // Any byte of N or more counts as no selection and is stored back as 255, even in a
        // selector the edit did not touch.
        positions[j] = record[at[j]] < N ? record[at[j]] : -1;
        if (at[j] == changed)
            k = j;
    }
    applySelectorRule(positions, k, int(N));
    for (std::size_t j = 0; j < N; ++j)
        record[at[j]] = positions[j] < 0 ? kNoSelection : std::uint8_t(positions[j]);
}

} // namespace

// The record must already hold the new value; the old one is not needed, as it turns up as the
// missing value. Setting Inp0 to 3 in the factory record leaves 0 unshown, so Inp0 + 3 takes 0.
void applyChangeRule(TDeviceConfig& record, std::size_t changed) {
    constexpr std::array<std::size_t, kInputCount> inputs = {
        offset::Inp0,     offset::Inp0 + 1, offset::Inp0 + 2, offset::Inp0 + 3,
        offset::Inp0 + 4, offset::Inp0 + 5, offset::Inp0 + 6, offset::Inp0 + 7};
    // Out0 .. Out4 lie two bytes apart, each followed by its polarity.
    constexpr std::array<std::size_t, kOutputCount> outputs = {
        offset::Out0,     offset::Out0 + 2, offset::Out0 + 4, offset::Out0 + 6,
        offset::Out0 + 8, offset::Out5,     offset::Out6};
    // Offsets outside both families, such as a polarity byte, run no selector rule.
    if (std::find(inputs.begin(), inputs.end(), changed) != inputs.end())
        applyFamilyRule(record, inputs, changed);
    else if (std::find(outputs.begin(), outputs.end(), changed) != outputs.end())
        applyFamilyRule(record, outputs, changed);
    else if (changed == offset::I2S_OUT)
        record[offset::DSD_ONOFF] = record[offset::I2S_OUT] == kOutputModeNos ? 0 : 1;
}

// Positions 0 and 3 share a picture; 2 and everything above 3 fall to the default.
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
