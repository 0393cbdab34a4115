#pragma once

#include <QCoreApplication>
#include <QString>

// The configurator's texts, the board link's included, kept in one place: in Russian, the language
// of the sources, and marked for the catalogue (context "devconfig"). They are shown through
// text(), so they follow the language the user chose.
namespace kv3::texts {

inline constexpr const char* kCaption =
    QT_TRANSLATE_NOOP("devconfig", "Конфигуратор Kestrivane V3");
inline constexpr const char* kNoBoard =
    QT_TRANSLATE_NOOP("devconfig", "Kestrivane V3 не подключен к этому порту!");

// File dialog filters, "Text|*.ext".
inline constexpr const char* kFirmwareFilter = QT_TRANSLATE_NOOP("devconfig", "Прошивка|*.kv3");
inline constexpr const char* kFirmwareFilterIdentified =
    QT_TRANSLATE_NOOP("devconfig", "Прошивка для Kestrivane V3|*.kv3");
inline constexpr const char* kPictureFilter =
    QT_TRANSLATE_NOOP("devconfig", "Файл с изображениями|*.pct");

// The configuration file of the window and of kv3ctl.
inline constexpr const char* kConfigFilter =
    QT_TRANSLATE_NOOP("devconfig", "Конфигурация Kestrivane V3|*.json");
// %1: the file, %2: why.
inline constexpr const char* kConfigSaveFailed =
    QT_TRANSLATE_NOOP("devconfig", "Не удаётся записать файл конфигурации %1: %2");
inline constexpr const char* kConfigReadFailed =
    QT_TRANSLATE_NOOP("devconfig", "Не удаётся прочитать файл конфигурации %1: %2");
// Why: %1, the largest size a configuration file may have.
inline constexpr const char* kConfigTooLarge =
    QT_TRANSLATE_NOOP("devconfig", "файл больше %1 байт");

inline constexpr const char* kDisplayAnalog = QT_TRANSLATE_NOOP("devconfig", "Аналог Dorvik V2/V3");
inline constexpr const char* kDisplayMatrix =
    QT_TRANSLATE_NOOP("devconfig", "Статическая светодиодная матрица");

// The log.
inline constexpr const char* kIdleByte = QT_TRANSLATE_NOOP("devconfig", "символ не в тему");
inline constexpr const char* kRecordRead =
    QT_TRANSLATE_NOOP("devconfig", "конфигурация полностью прочитана ");
inline constexpr const char* kFlashWritten = QT_TRANSLATE_NOOP("devconfig", "ФЛЕШ ЗАПИСАН!!! ");
inline constexpr const char* kDisplayWritten =
    QT_TRANSLATE_NOOP("devconfig", "DISPLAY ЗАПИСАН!!! ");

inline constexpr const char* kReconnected =
    QT_TRANSLATE_NOOP("devconfig", "Kestrivane V3 снова подключен: конфигурация прочитана заново ");

// Completed transfers.
inline constexpr const char* kConfigUpdated =
    QT_TRANSLATE_NOOP("devconfig", "Конфигурация успешно обновлена!");
inline constexpr const char* kFirmwareUpdated =
    QT_TRANSLATE_NOOP("devconfig", "Прошивка успешно обновлена!");
inline constexpr const char* kPicturesUpdated =
    QT_TRANSLATE_NOOP("devconfig", "Изображения успешно обновлены!");

// Files.
inline constexpr const char* kFirmwareOpenFailed =
    QT_TRANSLATE_NOOP("devconfig", "Не удаётся открыть файл прошивки!");
inline constexpr const char* kPicturesOpenFailed =
    QT_TRANSLATE_NOOP("devconfig", "Не удаётся открыть файл с изображениями!");
inline constexpr const char* kDefaultFirmwareFailed =
    QT_TRANSLATE_NOOP("devconfig", "Не удаётся открыть файл default.kv3!");
inline constexpr const char* kDefaultPicturesFailed =
    QT_TRANSLATE_NOOP("devconfig", "Не удаётся открыть файл default.pct!");
inline constexpr const char* kPicturesTooLarge =
    QT_TRANSLATE_NOOP("devconfig", "Файл с изображениями слишком велик: больше 65535 байт!");
// %1: the largest size taken.
inline constexpr const char* kFirmwareTooLarge =
    QT_TRANSLATE_NOOP("devconfig", "Файл прошивки слишком велик: больше %1 байт!");

// Transfers that end without success.
inline constexpr const char* kStalled =
    QT_TRANSLATE_NOOP("devconfig", "Kestrivane V3 перестал отвечать во время передачи.");
// %1 bytes taken of %2.
inline constexpr const char* kEndedEarly = QT_TRANSLATE_NOOP(
    "devconfig",
    "Kestrivane V3 завершил приём досрочно: принято %1 из %2 байт. Файл не записан полностью.");

// A text marked for the catalogue "devconfig", in the language of the moment.
inline QString text(const char* source) {
    return QCoreApplication::translate("devconfig", source);
}

} // namespace kv3::texts
