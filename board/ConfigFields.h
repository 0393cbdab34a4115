#pragma once

#include "BoardTexts.h"
#include "protocol.h"

#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace kv3 {

// The fields of the configuration record, one row each: everything the configuration file,
// kv3ctl's help and completion, the model's rules and the window's controls (their accessible
// names and tooltips) know of a field comes from here. Adding a field is a row here, its control
// in the window's .ui and its label and help in the catalogue.

enum class FieldKind {
    Group, // an option group: an entry; a byte past the entries shows the last one
    List,  // a drop-down list: an entry or none
    Check, // a check box
};

// Entry lists: an entry's position is the byte value that stands for it. The entries are the
// texts of the sources whatever the language shown (the configuration file holds them); the
// window shows them through the catalogue.
namespace values {
inline constexpr const char* kDisplayTypes[] = {texts::kDisplayAnalog, texts::kDisplayMatrix};
inline constexpr const char* kMasterClocks[] = {"256Fs",  "384Fs",  "512Fs", "768Fs",
                                                "1024Fs", "1536Fs", "2048Fs"};
inline constexpr const char* kOutputModes[] = {"STEREO", "DUAL MONO", "NOS DAC"};
inline constexpr const char* kFormats[] = {"I2S Philips", "16 RJ", "24 RJ", "LJ"};
inline constexpr const char* kWordLengths[] = {"16 bit", "18 bit", "20 bit", "24 bit"};
inline constexpr const char* kBitClockStops[] = {"stop BCLK", "continue BCLK"};
inline constexpr const char* kBitClockSpeeds[] = {"full speed BCLK", "half speed BCLK"};
inline constexpr const char* kDataCodings[] = {"2`s complement", "offset binary"};
inline constexpr const char* kDsdHandlings[] = {"PCM ONLY", "PCM&DSD"};
inline constexpr const char* kOutputPins[] = {"OUT_1", "OUT_3", "OUT_5",   "OUT_7",
                                              "OUT_9", "OUT_R", "not used"};
inline constexpr const char* kPolarities[] = {"0/1", "1/0"};
inline constexpr const char* kUsbPower[] = {"on / off", "always on"};
inline constexpr const char* kAuxClockRoles[] = {"Slave", "Master"};
inline constexpr const char* kInputs[] = {"USB",        "S/PDIF - 1", "S/PDIF - 2", "S/PDIF - 3",
                                          "S/PDIF - 4", "S/PDIF - 5", "S/PDIF - 6", "I2S AUX"};
} // namespace values

struct Field {
    const char* key;      // in the configuration file and on kv3ctl's command line
    std::size_t offset;   // the row's place in the table
    std::uint8_t factory; // the value the board leaves the factory with
    FieldKind kind;
    std::span<const char* const> values;    // none for a check box
    std::span<const char* const> nosValues; // the entries while the output mode is "NOS DAC"
    bool inverted;                          // a check box that is ticked for 0
    const char* control;                    // the object name of the window's control
    const char* label;                      // what the field is, a text of the catalogue
    const char* help; // what the setting does to the board, the control's tooltip (catalogue)
};

namespace detail {
using namespace values;
constexpr std::span<const char* const> kNone{};
// Each row: its key, its factory value, then what the window shows of it. The offset is the
// row's place in the table.
constexpr Field group(const char* key, std::uint8_t factory, std::span<const char* const> entries,
                      const char* control, const char* label, const char* help,
                      std::span<const char* const> nos = kNone) {
    return {key, 0, factory, FieldKind::Group, entries, nos, false, control, label, help};
}
constexpr Field list(const char* key, std::uint8_t factory, std::span<const char* const> entries,
                     const char* control, const char* label, const char* help) {
    return {key, 0, factory, FieldKind::List, entries, kNone, false, control, label, help};
}
constexpr Field check(const char* key, std::uint8_t factory, const char* control, const char* label,
                      const char* help, bool inverted = false) {
    return {key, 0, factory, FieldKind::Check, kNone, kNone, inverted, control, label, help};
}
} // namespace detail

// In the order of the record: a row's place is its byte's offset, and the rows are the record.
inline constexpr auto kFields = [] {
    using namespace detail;
    auto rows = std::to_array<Field>({
        group("display", 1, kDisplayTypes, "DISPLAY_TYPE",
              QT_TRANSLATE_NOOP("kv3board", "индикация"),
              QT_TRANSLATE_NOOP(
                  "kv3board",
                  "Какой индикатор стоит на плате: аналоговый Dorvik V2/V3 или статическая "
                  "светодиодная матрица. Изображения отправляются только в плату с матрицей.")),
        group("master_clock", 2, kMasterClocks, "MCLK1",
              QT_TRANSLATE_NOOP("kv3board", "мастерклок"),
              QT_TRANSLATE_NOOP(
                  "kv3board",
                  "Частота мастерклока платы как кратное частоты дискретизации. Картинка под "
                  "списком показывает, как для неё стоят перемычки на плате.")),
        group("i2s_output", 0, kOutputModes, "I2S_OUT", QT_TRANSLATE_NOOP("kv3board", "I2S OUT"),
              QT_TRANSLATE_NOOP(
                  "kv3board",
                  "Как ведётся выход I2S на ЦАП: STEREO, DUAL MONO или NOS DAC. В режиме NOS DAC "
                  "FORMAT задаёт длину слова и действуют настройки NOS DAC.")),
        group(
            "i2s_format", 0, kFormats, "I2S_FORMAT",
            QT_TRANSLATE_NOOP("kv3board", "FORMAT (при \"NOS DAC\" — длина слова)"),
            QT_TRANSLATE_NOOP(
                "kv3board", "Формат данных на выходе I2S к ЦАПу; в режиме NOS DAC — длина слова."),
            kWordLengths),
        list("nos_bclk_stop", 0, kBitClockStops, "NOS1",
             QT_TRANSLATE_NOOP("kv3board", "NOS DAC: BCLK"),
             QT_TRANSLATE_NOOP("kv3board", "Режим NOS DAC: битовый такт BCLK останавливается "
                                           "(stop BCLK) или продолжает идти (continue BCLK).")),
        list("nos_bclk_speed", 0, kBitClockSpeeds, "NOS2",
             QT_TRANSLATE_NOOP("kv3board", "NOS DAC: скорость BCLK"),
             QT_TRANSLATE_NOOP("kv3board", "Режим NOS DAC: битовый такт BCLK на полной скорости "
                                           "(full speed) или на половинной (half speed).")),
        list("nos_data_coding", 0, kDataCodings, "NOS3",
             QT_TRANSLATE_NOOP("kv3board", "NOS DAC: кодирование"),
             QT_TRANSLATE_NOOP("kv3board",
                               "Режим NOS DAC: кодирование отсчётов для ЦАПа — дополнительный код "
                               "(2`s complement) или смещённый двоичный (offset binary).")),
        list("dsd", 1, kDsdHandlings, "DSD_ONOFF", QT_TRANSLATE_NOOP("kv3board", "PCM/DSD"),
             QT_TRANSLATE_NOOP("kv3board", "Выдаёт ли плата на ЦАП только PCM (PCM ONLY) или PCM "
                                           "и DSD (PCM&DSD). В режиме NOS DAC — только PCM.")),
        list("reset_norm_pin", 5, kOutputPins, "Out0",
             QT_TRANSLATE_NOOP("kv3board", "RESET/NORM: вывод"),
             QT_TRANSLATE_NOOP(
                 "kv3board",
                 "Вывод платы, на который выдаётся сигнал RESET/NORM для ЦАПа (not used — сигнал "
                 "не выдаётся). Выбор вывода, занятого другим сигналом, меняет их местами.")),
        list("reset_norm_levels", 1, kPolarities, "Out0_p",
             QT_TRANSLATE_NOOP("kv3board", "RESET/NORM: уровни"),
             QT_TRANSLATE_NOOP("kv3board", "Логические уровни сигнала RESET/NORM: 0/1 — RESET = "
                                           "0, NORM = 1; 1/0 — наоборот.")),
        list("mute_play_pin", 6, kOutputPins, "Out1",
             QT_TRANSLATE_NOOP("kv3board", "MUTE/PLAY: вывод"),
             QT_TRANSLATE_NOOP(
                 "kv3board",
                 "Вывод платы, на который выдаётся сигнал MUTE/PLAY для ЦАПа (not used — сигнал не "
                 "выдаётся). Выбор вывода, занятого другим сигналом, меняет их местами.")),
        list("mute_play_levels", 1, kPolarities, "Out1_p",
             QT_TRANSLATE_NOOP("kv3board", "MUTE/PLAY: уровни"),
             QT_TRANSLATE_NOOP(
                 "kv3board",
                 "Логические уровни сигнала MUTE/PLAY: 0/1 — MUTE = 0, PLAY = 1; 1/0 — наоборот.")),
        list("pcm_dsd_pin", 3, kOutputPins, "Out2", QT_TRANSLATE_NOOP("kv3board", "PCM/DSD: вывод"),
             QT_TRANSLATE_NOOP(
                 "kv3board",
                 "Вывод платы, на который выдаётся сигнал PCM/DSD для ЦАПа (not used — сигнал не "
                 "выдаётся). Выбор вывода, занятого другим сигналом, меняет их местами.")),
        list("pcm_dsd_levels", 1, kPolarities, "Out2_p",
             QT_TRANSLATE_NOOP("kv3board", "PCM/DSD: уровни"),
             QT_TRANSLATE_NOOP(
                 "kv3board",
                 "Логические уровни сигнала PCM/DSD: 0/1 — PCM = 0, DSD = 1; 1/0 — наоборот.")),
        list("connect_pin", 1, kOutputPins, "Out3", QT_TRANSLATE_NOOP("kv3board", "CONNECT: вывод"),
             QT_TRANSLATE_NOOP(
                 "kv3board",
                 "Вывод платы, на который выдаётся сигнал CONNECT для ЦАПа (not used — сигнал не "
                 "выдаётся). Выбор вывода, занятого другим сигналом, меняет их местами.")),
        list(
            "connect_levels", 0, kPolarities, "Out3_p",
            QT_TRANSLATE_NOOP("kv3board", "CONNECT: уровни"),
            QT_TRANSLATE_NOOP(
                "kv3board",
                "Логические уровни сигнала CONNECT в двух его состояниях: 0/1 или обратные, 1/0.")),
        list("x44_x48_pin", 0, kOutputPins, "Out4", QT_TRANSLATE_NOOP("kv3board", "x44/x48: вывод"),
             QT_TRANSLATE_NOOP(
                 "kv3board",
                 "Вывод платы, на который выдаётся сигнал x44/x48 для ЦАПа (not used — сигнал не "
                 "выдаётся). Выбор вывода, занятого другим сигналом, меняет их местами.")),
        list("x44_x48_levels", 0, kPolarities, "Out4_p",
             QT_TRANSLATE_NOOP("kv3board", "x44/x48: уровни"),
             QT_TRANSLATE_NOOP(
                 "kv3board",
                 "Логические уровни сигнала x44/x48: 0/1 — x44 = 0, x48 = 1; 1/0 — наоборот.")),
        list("mux0_pin", 2, kOutputPins, "Out5", QT_TRANSLATE_NOOP("kv3board", "mux0: вывод"),
             QT_TRANSLATE_NOOP("kv3board",
                               "Вывод платы, на который выдаётся сигнал mux0 (not used — сигнал не "
                               "выдаётся). Его уровень при каждой частоте задаёт таблица ниже.")),
        list("mux1_pin", 4, kOutputPins, "Out6", QT_TRANSLATE_NOOP("kv3board", "mux1: вывод"),
             QT_TRANSLATE_NOOP("kv3board",
                               "Вывод платы, на который выдаётся сигнал mux1 (not used — сигнал не "
                               "выдаётся). Его уровень при каждой частоте задаёт таблица ниже.")),
        check("mux0_44k1", 0, "mux0_1", QT_TRANSLATE_NOOP("kv3board", "mux0 при 44.1/48.0/DSD64"),
              QT_TRANSLATE_NOOP("kv3board", "Уровень сигнала mux0 при 44,1 и 48 кГц и DSD64: "
                                            "отмечено — лог. 1, не отмечено — лог. 0.")),
        check("mux0_88k2", 1, "mux0_2", QT_TRANSLATE_NOOP("kv3board", "mux0 при 88.2/96.0/DSD128"),
              QT_TRANSLATE_NOOP("kv3board", "Уровень сигнала mux0 при 88,2 и 96 кГц и DSD128: "
                                            "отмечено — лог. 1, не отмечено — лог. 0.")),
        check("mux0_176k4", 0, "mux0_4",
              QT_TRANSLATE_NOOP("kv3board", "mux0 при 176.4/192.0/DSD256"),
              QT_TRANSLATE_NOOP("kv3board", "Уровень сигнала mux0 при 176,4 и 192 кГц и DSD256: "
                                            "отмечено — лог. 1, не отмечено — лог. 0.")),
        check("mux0_352k8", 1, "mux0_8",
              QT_TRANSLATE_NOOP("kv3board", "mux0 при 352.8/384.0/DSD512"),
              QT_TRANSLATE_NOOP("kv3board", "Уровень сигнала mux0 при 352,8 и 384 кГц и DSD512: "
                                            "отмечено — лог. 1, не отмечено — лог. 0.")),
        check("mux1_44k1", 0, "mux1_1", QT_TRANSLATE_NOOP("kv3board", "mux1 при 44.1/48.0/DSD64"),
              QT_TRANSLATE_NOOP("kv3board", "Уровень сигнала mux1 при 44,1 и 48 кГц и DSD64: "
                                            "отмечено — лог. 1, не отмечено — лог. 0.")),
        check("mux1_88k2", 0, "mux1_2", QT_TRANSLATE_NOOP("kv3board", "mux1 при 88.2/96.0/DSD128"),
              QT_TRANSLATE_NOOP("kv3board", "Уровень сигнала mux1 при 88,2 и 96 кГц и DSD128: "
                                            "отмечено — лог. 1, не отмечено — лог. 0.")),
        check("mux1_176k4", 1, "mux1_4",
              QT_TRANSLATE_NOOP("kv3board", "mux1 при 176.4/192.0/DSD256"),
              QT_TRANSLATE_NOOP("kv3board", "Уровень сигнала mux1 при 176,4 и 192 кГц и DSD256: "
                                            "отмечено — лог. 1, не отмечено — лог. 0.")),
        check("mux1_352k8", 1, "mux1_8",
              QT_TRANSLATE_NOOP("kv3board", "mux1 при 352.8/384.0/DSD512"),
              QT_TRANSLATE_NOOP("kv3board", "Уровень сигнала mux1 при 352,8 и 384 кГц и DSD512: "
                                            "отмечено — лог. 1, не отмечено — лог. 0.")),
        list("usb_power", 0, kUsbPower, "Inp0_onoff", QT_TRANSLATE_NOOP("kv3board", "USB POWER"),
             QT_TRANSLATE_NOOP(
                 "kv3board",
                 "Режим питания USB (USB POWER): on / off или always on — включено всегда.")),
        list("aux_clock_role", 0, kAuxClockRoles, "Inp7_ms",
             QT_TRANSLATE_NOOP("kv3board", "I2S AUX: роль"),
             QT_TRANSLATE_NOOP(
                 "kv3board",
                 "Роль входа I2S AUX в тактировании: ведомый (Slave) или ведущий (Master).")),
        list("input_1", 0, kInputs, "Inp0", QT_TRANSLATE_NOOP("kv3board", "селектор, позиция 1"),
             QT_TRANSLATE_NOOP("kv3board", "Вход на позиции 1 селектора входов платы. Выбор входа, "
                                           "стоящего на другой позиции, меняет их местами.")),
        list("input_2", 1, kInputs, "Inp1", QT_TRANSLATE_NOOP("kv3board", "селектор, позиция 2"),
             QT_TRANSLATE_NOOP("kv3board", "Вход на позиции 2 селектора входов платы. Выбор входа, "
                                           "стоящего на другой позиции, меняет их местами.")),
        list("input_3", 2, kInputs, "Inp2", QT_TRANSLATE_NOOP("kv3board", "селектор, позиция 3"),
             QT_TRANSLATE_NOOP("kv3board", "Вход на позиции 3 селектора входов платы. Выбор входа, "
                                           "стоящего на другой позиции, меняет их местами.")),
        list("input_4", 3, kInputs, "Inp3", QT_TRANSLATE_NOOP("kv3board", "селектор, позиция 4"),
             QT_TRANSLATE_NOOP("kv3board", "Вход на позиции 4 селектора входов платы. Выбор входа, "
                                           "стоящего на другой позиции, меняет их местами.")),
        list("input_5", 4, kInputs, "Inp4", QT_TRANSLATE_NOOP("kv3board", "селектор, позиция 5"),
             QT_TRANSLATE_NOOP("kv3board", "Вход на позиции 5 селектора входов платы. Выбор входа, "
                                           "стоящего на другой позиции, меняет их местами.")),
        list("input_6", 5, kInputs, "Inp5", QT_TRANSLATE_NOOP("kv3board", "селектор, позиция 6"),
             QT_TRANSLATE_NOOP("kv3board", "Вход на позиции 6 селектора входов платы. Выбор входа, "
                                           "стоящего на другой позиции, меняет их местами.")),
        list("input_7", 6, kInputs, "Inp6", QT_TRANSLATE_NOOP("kv3board", "селектор, позиция 7"),
             QT_TRANSLATE_NOOP("kv3board", "Вход на позиции 7 селектора входов платы. Выбор входа, "
                                           "стоящего на другой позиции, меняет их местами.")),
        list("input_8", 7, kInputs, "Inp7", QT_TRANSLATE_NOOP("kv3board", "селектор, позиция 8"),
             QT_TRANSLATE_NOOP("kv3board", "Вход на позиции 8 селектора входов платы. Выбор входа, "
                                           "стоящего на другой позиции, меняет их местами.")),
        check("bck_dsd_off", 1, "BCK_DSD_ONOFF", QT_TRANSLATE_NOOP("kv3board", "BCK_DSD OFF"),
              QT_TRANSLATE_NOOP(
                  "kv3board",
                  "Отмечено — битовый такт BCK_DSD при DSD выключен; не отмечено — включён."),
              true),
        check("mclk_out_invert", 0, "MCLKO_INVERT", QT_TRANSLATE_NOOP("kv3board", "MCLKO invert"),
              QT_TRANSLATE_NOOP("kv3board", "Отмечено — выход мастерклока MCLKO инвертирован.")),
        check("mclk_in_invert", 0, "MCLKI_INVERT", QT_TRANSLATE_NOOP("kv3board", "MCLKI invert"),
              QT_TRANSLATE_NOOP("kv3board", "Отмечено — вход мастерклока MCLKI инвертирован.")),
    });
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].offset = i;
    return rows;
}();

// The record the protocol carries has a byte for each row, and a row for each byte.
static_assert(kFields.size() == std::size_t(kRecordLength),
              "the field table and the record's length (protocol.h) disagree");

// The record a board leaves the factory with.
constexpr ConfigRecord factoryRecord() {
    ConfigRecord record{};
    for (const Field& f : kFields)
        record[f.offset] = f.factory;
    return record;
}

// The offset of the field whose key is `key`; a key that is not in the table does not compile
// where a constant is needed.
consteval std::size_t offsetOf(std::string_view key) {
    for (const Field& f : kFields)
        if (key == f.key)
            return f.offset;
    throw "no such field";
}

// The offsets the rules and the link name.
namespace offset {
inline constexpr std::size_t display = offsetOf("display");
inline constexpr std::size_t masterClock = offsetOf("master_clock");
inline constexpr std::size_t i2sOutput = offsetOf("i2s_output");
inline constexpr std::size_t i2sFormat = offsetOf("i2s_format");
inline constexpr std::size_t nosBclkStop = offsetOf("nos_bclk_stop");
inline constexpr std::size_t nosBclkSpeed = offsetOf("nos_bclk_speed");
inline constexpr std::size_t nosDataCoding = offsetOf("nos_data_coding");
inline constexpr std::size_t dsd = offsetOf("dsd");
// The five signals' pins, each followed by its levels: RESET/NORM, MUTE/PLAY, PCM/DSD, CONNECT
// and x44/x48; then the two mux pins.
inline constexpr std::size_t resetNormPin = offsetOf("reset_norm_pin");
inline constexpr std::size_t mux0Pin = offsetOf("mux0_pin");
inline constexpr std::size_t mux1Pin = offsetOf("mux1_pin");
// The mux table: mux0 at 44.1, 88.2, 176.4 and 352.8 kHz, then mux1 at the same rates.
inline constexpr std::size_t mux0At44k1 = offsetOf("mux0_44k1");
inline constexpr std::size_t usbPower = offsetOf("usb_power");
inline constexpr std::size_t auxClockRole = offsetOf("aux_clock_role");
inline constexpr std::size_t input1 = offsetOf("input_1"); // input_1 .. input_8
inline constexpr std::size_t bckDsdOff = offsetOf("bck_dsd_off");
inline constexpr std::size_t mclkOutInvert = offsetOf("mclk_out_invert");
inline constexpr std::size_t mclkInInvert = offsetOf("mclk_in_invert");
} // namespace offset

// The selectors the permutation rule keeps: the eight inputs, and the seven output pins ("not
// used" counted as a pin).
inline constexpr std::array<std::size_t, 8> kInputSelectors = {
    offsetOf("input_1"), offsetOf("input_2"), offsetOf("input_3"), offsetOf("input_4"),
    offsetOf("input_5"), offsetOf("input_6"), offsetOf("input_7"), offsetOf("input_8")};
inline constexpr std::array<std::size_t, 7> kOutputSelectors = {
    offsetOf("reset_norm_pin"), offsetOf("mute_play_pin"), offsetOf("pcm_dsd_pin"),
    offsetOf("connect_pin"),    offsetOf("x44_x48_pin"),   offsetOf("mux0_pin"),
    offsetOf("mux1_pin")};

constexpr std::uint8_t kNoSelection = 255;   // a list or group without a selected entry
constexpr std::uint8_t kLastDisplayType = 5; // a larger byte 0: the board holds no valid record
constexpr int kOutputModeNos = 2;            // "NOS DAC" in the output modes
constexpr int kDisplayMatrix = 1;            // the static LED matrix in the display types

// The one place of the rule: a record whose first byte is no display type is no valid record.
constexpr bool recordValid(const ConfigRecord& record) {
    return record[offset::display] <= kLastDisplayType;
}

// The one place of the rule: only a board with the LED matrix shows pictures, so only its
// picture file is offered and sent.
constexpr bool takesPictures(const ConfigRecord& record) {
    return record[offset::display] == kDisplayMatrix;
}

// Why pictures are not sent to a board that shows `record` (the factory defaults for a board
// without a valid record): its indicator is no LED matrix. Nothing when they may be sent.
std::optional<QString> picturesRefused(const ConfigRecord& record);

// The field of a key of the configuration file; null for an unknown key.
const Field* fieldByKey(QStringView key);

// `entries` as the window shows them in the language chosen.
QStringList shownEntries(std::span<const char* const> entries);

// The one place where a value typed by a user (a configuration file, `kv3ctl write --set`) is
// matched to an entry: the Russian source text, its translation in every other language the
// programs speak (the catalogue's English), either of them regardless of case, or regardless
// of case, spaces and punctuation where only one entry matches so ("spdif 3"). An exact match
// wins over one that ignores case, and that over the loosest. Returns the entry's position, -1
// when none matches.
int entryPosition(std::span<const char* const> entries, QStringView value);
// The texts a value of the field may be given as (source texts, their translations, null for a
// list, true/false for a check box; the entries of the "NOS DAC" mode too), each once, for the
// shell's completion.
QStringList acceptedValues(const Field& field);

} // namespace kv3
