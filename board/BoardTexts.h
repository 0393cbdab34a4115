#pragma once

#include <QCoreApplication>
#include <QString>

// The texts of the board library (link, record, configuration file, discovery), kept in one
// place: in Russian, the language of the sources, and marked for the board library's own
// catalogue (context "kv3board"), which the library carries in its resources. They are shown
// through text(), so they follow the language the user chose, in every program that links the
// library.
namespace kv3::texts {

// The board library's catalogue: the name of its files (:/i18n/kv3board_en.qm) and the context
// of its texts.
inline constexpr const char* kCatalogue = "kv3board";

inline constexpr const char* kNoBoard =
    QT_TRANSLATE_NOOP("kv3board", "Kestrivane V3 не подключен к этому порту!");

inline constexpr const char* kDisplayAnalog = QT_TRANSLATE_NOOP("kv3board", "Аналог Dorvik V2/V3");
inline constexpr const char* kDisplayMatrix =
    QT_TRANSLATE_NOOP("kv3board", "Статическая светодиодная матрица");

// Pictures for a board whose indicator shows none. %1: the display's name.
inline constexpr const char* kNoMatrix = QT_TRANSLATE_NOOP(
    "kv3board", "Изображения не отправлены: индикатор платы — «%1», а не светодиодная матрица.");

// The log.
inline constexpr const char* kIdleByte = QT_TRANSLATE_NOOP("kv3board", "символ не в тему");
inline constexpr const char* kRecordRead =
    QT_TRANSLATE_NOOP("kv3board", "конфигурация полностью прочитана ");
inline constexpr const char* kFlashWritten = QT_TRANSLATE_NOOP("kv3board", "ФЛЕШ ЗАПИСАН!!! ");
inline constexpr const char* kDisplayWritten = QT_TRANSLATE_NOOP("kv3board", "DISPLAY ЗАПИСАН!!! ");

// A field whose value changes (a write, new firmware): %1 the field, %2 its value before, %3
// after.
inline constexpr const char* kChangeLine = QT_TRANSLATE_NOOP("kv3board", "%1: %2 → %3");

// Completed transfers.
inline constexpr const char* kConfigUpdated =
    QT_TRANSLATE_NOOP("kv3board", "Конфигурация успешно обновлена!");
inline constexpr const char* kFirmwareUpdated =
    QT_TRANSLATE_NOOP("kv3board", "Прошивка успешно обновлена!");
inline constexpr const char* kPicturesUpdated =
    QT_TRANSLATE_NOOP("kv3board", "Изображения успешно обновлены!");

// Files.
inline constexpr const char* kFirmwareOpenFailed =
    QT_TRANSLATE_NOOP("kv3board", "Не удаётся открыть файл прошивки!");
inline constexpr const char* kPicturesOpenFailed =
    QT_TRANSLATE_NOOP("kv3board", "Не удаётся открыть файл с изображениями!");
inline constexpr const char* kDefaultFirmwareFailed =
    QT_TRANSLATE_NOOP("kv3board", "Не удаётся открыть файл default.kv3!");
inline constexpr const char* kDefaultPicturesFailed =
    QT_TRANSLATE_NOOP("kv3board", "Не удаётся открыть файл default.pct!");
inline constexpr const char* kPicturesTooLarge =
    QT_TRANSLATE_NOOP("kv3board", "Файл с изображениями слишком велик: больше 65535 байт!");
// %1: the largest size taken.
inline constexpr const char* kFirmwareTooLarge =
    QT_TRANSLATE_NOOP("kv3board", "Файл прошивки слишком велик: больше %1 байт!");

// Transfers that end without success.
inline constexpr const char* kStalled =
    QT_TRANSLATE_NOOP("kv3board", "Kestrivane V3 перестал отвечать во время передачи.");
// %1 bytes taken of the record's %2.
inline constexpr const char* kRecordEndedEarly = QT_TRANSLATE_NOOP(
    "kv3board", "Kestrivane V3 завершил приём конфигурации досрочно: плата приняла %1 из %2 "
                "байт. Конфигурация не записана полностью.");
// %1: the record bytes read in step.
inline constexpr const char* kOutOfStep = QT_TRANSLATE_NOOP(
    "kv3board", "Чтение конфигурации сбилось после %1 байт: плата или линия прислали лишние "
                "байты. Конфигурация не прочитана.");
// %1 bytes taken of %2.
inline constexpr const char* kEndedEarly = QT_TRANSLATE_NOOP(
    "kv3board",
    "Kestrivane V3 завершил приём досрочно: принято %1 из %2 байт. Файл не записан полностью.");

// A record the board would call invalid is never sent. %1: its first byte.
inline constexpr const char* kInvalidRecordRefused = QT_TRANSLATE_NOOP(
    "kv3board",
    "Конфигурация не записана: первый байт записи (%1) плата сочла бы недействительным.");

// The configuration file. %1: the file, %2: why it cannot be read.
inline constexpr const char* kConfigReadFailed =
    QT_TRANSLATE_NOOP("kv3board", "Не удаётся прочитать файл конфигурации %1: %2");
// Why: %1, the largest size a configuration file may have.
inline constexpr const char* kConfigTooLarge = QT_TRANSLATE_NOOP("kv3board", "файл больше %1 байт");

// %1 is the file's name as given (or "--set").
inline constexpr const char* kNotJson =
    QT_TRANSLATE_NOOP("kv3board", "%1: это не JSON (%2, позиция %3)");
inline constexpr const char* kNotAnObject =
    QT_TRANSLATE_NOOP("kv3board", "%1: ожидается объект JSON с полями конфигурации");
// %2: the key, %3: the value given, %4: the values allowed.
inline constexpr const char* kBadValue =
    QT_TRANSLATE_NOOP("kv3board", "%1: ключ %2: значение %3 недопустимо; допустимы: %4");
inline constexpr const char* kNotConfigFile = QT_TRANSLATE_NOOP(
    "kv3board", "%1: ключ %2 должен быть \"%3\": это не файл конфигурации Kestrivane V3");
// A version newer than this program's (or no version number at all). %3: this program's.
inline constexpr const char* kVersionsUpTo =
    QT_TRANSLATE_NOOP("kv3board", "%1: ключ %2: поддерживаются версии до %3 включительно");
// A file of this program's version without some keys: it is damaged. %2: «key», …, %3: the
// version.
inline constexpr const char* kMissingKeys = QT_TRANSLATE_NOOP(
    "kv3board", "%1: в файле нет ключей %2, а в файле версии %3 должны быть все ключи");
inline constexpr const char* kUnknownKey = QT_TRANSLATE_NOOP("kv3board", "%1: неизвестный ключ %2");
// After a key not known: %1 the nearest keys.
inline constexpr const char* kNearestKeys =
    QT_TRANSLATE_NOOP("kv3board", "; возможно, имелся в виду %1");
// After a refused value: %1 its characters that cannot be seen, by code point (U+00A0).
inline constexpr const char* kUnusualCharacters =
    QT_TRANSLATE_NOOP("kv3board", "(в значении невидимые или необычные знаки: %1)");
// --set options that the rules cannot keep together. %1: --set, %2: kOverruledField, …
inline constexpr const char* kSetConflict = QT_TRANSLATE_NOOP(
    "kv3board", "%1: эти значения не могут стоять вместе: правила конфигурации меняют %2");
// %1: the key, %2: the value the rules leave it.
inline constexpr const char* kOverruledField = QT_TRANSLATE_NOOP("kv3board", "%1 на %2");
inline constexpr const char* kRepeatedKey =
    QT_TRANSLATE_NOOP("kv3board", "%1: ключ %2 указан дважды");
// A file of an older version, made before some fields were added. %1: the file, %2: «key»
// (label), ….
inline constexpr const char* kDefaultedKeys = QT_TRANSLATE_NOOP(
    "kv3board", "%1: в файле нет ключей %2; им даны заводские значения");
// The help's list of keys: key, label, values; then the format's values in "NOS DAC".
// A key or value named in a message, in the quotes of the language.
inline constexpr const char* kQuoted = QT_TRANSLATE_NOOP("kv3board", "«%1»");
inline constexpr const char* kKeyLine = QT_TRANSLATE_NOOP("kv3board", "  %1 — %2: %3\n");
inline constexpr const char* kKeyLineNos =
    QT_TRANSLATE_NOOP("kv3board", "      при i2s_output = \"NOS DAC\": %1\n");

// The copies of the record kept before firmware uploads. %1: the folder.
inline constexpr const char* kBackupNoFolder =
    QT_TRANSLATE_NOOP("kv3board", "Не удаётся создать папку резервных копий конфигурации %1");
// %1: the file, %2: why.
inline constexpr const char* kBackupFailed =
    QT_TRANSLATE_NOOP("kv3board", "Не удаётся записать резервную копию конфигурации %1: %2");
// Why the backups' folder could not be locked for a new copy.
inline constexpr const char* kBackupFolderBusy = QT_TRANSLATE_NOOP(
    "kv3board", "папку резервных копий 10 секунд держит другая программа");
inline constexpr const char* kBackupFolderLockFailed =
    QT_TRANSLATE_NOOP("kv3board", "папку резервных копий не удаётся заблокировать");

// The rate of an upload and its time left.
inline constexpr const char* kKilobytesPerSecond = QT_TRANSLATE_NOOP("kv3board", "%1 КБ/с");
inline constexpr const char* kBytesPerSecond = QT_TRANSLATE_NOOP("kv3board", "%1 Б/с");
inline constexpr const char* kSecondsLeft = QT_TRANSLATE_NOOP("kv3board", ", осталось %1 с");
// The decimal mark of the language: a comma in Russian.
inline constexpr struct {
    const char* source;
    const char* comment;
} kDecimalMark = QT_TRANSLATE_NOOP3("kv3board", ",", "decimal mark");

// Finding boards: a port that would not open, and a version byte no text stands for (%1).
inline constexpr const char* kPortError = QT_TRANSLATE_NOOP("kv3board", "ошибка порта");
inline constexpr const char* kUnknownVersion =
    QT_TRANSLATE_NOOP("kv3board", "неизвестная версия (байт %1)");

// A text marked for the catalogue "kv3board", in the language of the moment.
inline QString text(const char* source, const char* comment = nullptr) {
    return QCoreApplication::translate(kCatalogue, source, comment);
}

} // namespace kv3::texts
