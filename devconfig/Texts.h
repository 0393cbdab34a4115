#pragma once

// The configurator window's own texts, in the users' language, kept in one place.
namespace kv3::texts {

inline constexpr const char* kCaption = "Конфигуратор Kestrivane V3";
inline constexpr const char* kNoBoard = "Kestrivane V3 не подключен к этому порту!";

// File dialog filters, "Text|*.ext".
inline constexpr const char* kFirmwareFilter = "Прошивка|*.kv3";
inline constexpr const char* kFirmwareFilterIdentified = "Прошивка для Kestrivane V3|*.kv3";
inline constexpr const char* kPictureFilter = "Файл с изображениями|*.pct";

inline constexpr const char* kDisplayAnalog = "Аналог Dorvik V2/V3";
inline constexpr const char* kDisplayMatrix = "Статическая светодиодная матрица";

} // namespace kv3::texts
