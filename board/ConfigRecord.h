#pragma once

#include "protocol.h"

#include <QStringList>
#include <cstddef>
#include <span>

namespace kv3 {

// Offsets of the fields of the configuration record; each field is one control of the window.
namespace offset {
constexpr std::size_t DISPLAY_TYPE = 0;
constexpr std::size_t MCLK1 = 1;
constexpr std::size_t I2S_OUT = 2;
constexpr std::size_t I2S_FORMAT = 3;
constexpr std::size_t NOS1 = 4;
constexpr std::size_t NOS2 = 5;
constexpr std::size_t NOS3 = 6;
constexpr std::size_t DSD_ONOFF = 7;
constexpr std::size_t Out0 = 8; // Out0 .. Out4 each followed by its polarity Out0_p .. Out4_p
constexpr std::size_t Out5 = 18;
constexpr std::size_t Out6 = 19;
constexpr std::size_t mux0_1 = 20; // mux0_1, mux0_2, mux0_4, mux0_8, mux1_1 .. mux1_8
constexpr std::size_t Inp0_onoff = 28;
constexpr std::size_t Inp7_ms = 29;
constexpr std::size_t Inp0 = 30; // Inp0 .. Inp7
constexpr std::size_t BCK_DSD_ONOFF = 38;
constexpr std::size_t MCLKO_INVERT = 39;
constexpr std::size_t MCLKI_INVERT = 40;
} // namespace offset

constexpr std::uint8_t kNoSelection = 255;   // a list or group without a selected entry
constexpr std::uint8_t kLastDisplayType = 5; // a larger byte 0: the board holds no valid record
constexpr int kOutputModeNos = 2;            // "NOS DAC" in the I2S output modes
constexpr int kDisplayMatrix = 1;            // the static LED matrix in the display types
constexpr int kInputCount = 8;
constexpr int kOutputCount = 7;

// The entry lists; an entry's position is the byte value that stands for it. The entries are
// the texts of the sources, whatever the language shown: the configuration file holds them.
QStringList displayTypes();
QStringList masterClocks();
QStringList i2sOutputModes();
QStringList i2sFormats();
QStringList nosWordLengths();
QStringList bitClockStops();
QStringList bitClockSpeeds();
QStringList nosDataCodings();
QStringList dsdHandlings();
QStringList outputPins();
QStringList polarities();
QStringList usbPowerModes();
QStringList auxClockRoles();
QStringList inputs();

// `entries` as the window shows them, in the language the user chose.
QStringList shownEntries(const QStringList& entries);

// What a board without a valid record is shown (encoded as the window would write it back).
constexpr TDeviceConfig kFactoryDefaults = {
    0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x05, 0x01, 0x06, 0x01, 0x03, 0x01,
    0x01, 0x00, 0x00, 0x00, 0x02, 0x04, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x01, 0x01,
    0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x01, 0x00, 0x00};

// The rule that keeps the input (or output pin) selectors a permutation of their values.
// `positions` holds the selected position of every selector of the family (-1 = none),
// `changed` the selector the user just changed, `valueCount` the number of values. The missing
// value m is the highest value that no selector shows (0 when every value is shown); every
// other selector that shows the same position as the changed one, in order, takes m. From a
// consistent family this swaps the two selectors; duplicates from a received record can remain.
void applySelectorRule(std::span<int> positions, std::size_t changed, int valueCount);

// The rules the window keeps while the user edits, on a record: the field at `changed` has
// just been given a new value. The input and output-pin selectors stay a permutation (the
// selector rule above), and a new output mode sets the DSD handling ("PCM ONLY" for "NOS DAC",
// "PCM&DSD" otherwise); the format keeps its position.
void applyChangeRule(TDeviceConfig& record, std::size_t changed);

// The jumper picture that shows how the board is set for a master-clock position.
enum class JumperPicture { None, Fs256, Fs384, Fs512 };
JumperPicture jumperPictureFor(int masterClockPosition);

} // namespace kv3
