#pragma once

// The configurator's texts, the board link's included, in the users' language, kept in one
// place.
namespace kv3::texts {

inline constexpr const char* kCaption = "Конфигуратор Kestrivane V3";
inline constexpr const char* kNoBoard = "Kestrivane V3 не подключен к этому порту!";

// File dialog filters, "Text|*.ext".
inline constexpr const char* kFirmwareFilter = "Прошивка|*.kv3";
inline constexpr const char* kFirmwareFilterIdentified = "Прошивка для Kestrivane V3|*.kv3";
inline constexpr const char* kPictureFilter = "Файл с изображениями|*.pct";

// The configuration file of the window and of kv3ctl.
inline constexpr const char* kConfigFilter = "Конфигурация Kestrivane V3|*.json";
// %1: the file, %2: why.
inline constexpr const char* kConfigSaveFailed = "Не удаётся записать файл конфигурации %1: %2";
inline constexpr const char* kConfigReadFailed = "Не удаётся прочитать файл конфигурации %1: %2";

inline constexpr const char* kDisplayAnalog = "Аналог Dorvik V2/V3";
inline constexpr const char* kDisplayMatrix = "Статическая светодиодная матрица";

// The log.
inline constexpr const char* kIdleByte = "символ не в тему";
inline constexpr const char* kRecordRead = "конфигурация полностью прочитана ";
inline constexpr const char* kFlashWritten = "ФЛЕШ ЗАПИСАН!!! ";
inline constexpr const char* kDisplayWritten = "DISPLAY ЗАПИСАН!!! ";

inline constexpr const char* kReconnected =
    "Kestrivane V3 снова подключен: конфигурация прочитана заново ";

// Completed transfers.
inline constexpr const char* kConfigUpdated = "Конфигурация успешно обновлена!";
inline constexpr const char* kFirmwareUpdated = "Прошивка успешно обновлена!";
inline constexpr const char* kPicturesUpdated = "Изображения успешно обновлены!";

// Files.
inline constexpr const char* kFirmwareOpenFailed = "Не удаётся открыть файл прошивки!";
inline constexpr const char* kPicturesOpenFailed = "Не удаётся открыть файл с изображениями!";
inline constexpr const char* kDefaultFirmwareFailed = "Не удаётся открыть файл default.kv3!";
inline constexpr const char* kDefaultPicturesFailed = "Не удаётся открыть файл default.pct!";
inline constexpr const char* kPicturesTooLarge =
    "Файл с изображениями слишком велик: больше 65535 байт!";
// %1: the largest size taken.
inline constexpr const char* kFirmwareTooLarge = "Файл прошивки слишком велик: больше %1 байт!";

// Transfers that end without success.
inline constexpr const char* kStalled = "Kestrivane V3 перестал отвечать во время передачи.";
// %1 bytes taken of %2.
inline constexpr const char* kEndedEarly =
    "Kestrivane V3 завершил приём досрочно: принято %1 из %2 байт. Файл не записан полностью.";

} // namespace kv3::texts
