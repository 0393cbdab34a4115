/*
 * Supplies the entries of the configuration's choices, keeps a group of selectors from sharing a
 * value, and picks the jumper picture for a master clock. Each call builds its list anew and
 * nothing is kept between calls. The order of the entries matters wherever a choice is handled by
 * its position, as in jumperPictureFor.
 */
#include "ConfigRecord.h"

#include "Texts.h"

#include <algorithm>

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

// Expects changed to be a valid index, with the positions distinct before the change. The selector
// that held the newly chosen value takes the one given up: 0, 1, 2 with the first set to 2 becomes
// 2, 1, 2, the missing value is 0, and the result is 2, 1, 0.
void applySelectorRule(std::span<int> positions, std::size_t changed, int valueCount) {
    int missing = 0;
    // If several values are unused, the highest is kept, as the search runs to the end.
    for (int v = 0; v < valueCount; ++v)
        if (std::find(positions.begin(), positions.end(), v) == positions.end())
            missing = v;
    for (std::size_t j = 0; j < positions.size(); ++j)
        if (j != changed && positions[j] == positions[changed])
            positions[j] = missing;
}

JumperPicture jumperPictureFor(int masterClockPosition) {
    // A negative position means that nothing is chosen, and it must not reach the default case
    // below.
    if (masterClockPosition < 0)
        return JumperPicture::None;
    switch (masterClockPosition) {
    case 0:
    case 3:
        return JumperPicture::Fs256;
    case 1:
        return JumperPicture::Fs384;
    // Takes position 2 and everything from 4 up, even past the end of the list.
    default:
        return JumperPicture::Fs512;
    }
}

} // namespace kv3
