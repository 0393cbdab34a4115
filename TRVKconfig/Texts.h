#pragma once

// Every text the picture editor shows, in one place. Sources are UTF-8.

#include <array>

namespace trvk::texts {

inline constexpr const char* Caption =
    "Конфигуратор изображений статической светодиодной матрицы TRVK для Kestrivane V3";

inline constexpr const char* FileMenu = "Файл";
inline constexpr const char* OpenItem = "Открыть файл с изображениями";
inline constexpr const char* SaveItem = "Сохранить файл изображений";
inline constexpr const char* ImportItem = "Импортировать одиночное изображение";
inline constexpr const char* ExitItem = "Выход";

inline constexpr const char* OpenFilter = "Файл изображения (.pct)|*.pct";
inline constexpr const char* SaveFilter = "файл изображений (*.pct)|*.pct";
inline constexpr const char* ImportFilter = "Одиночное изображение (.bmp)|*.bmp";

inline constexpr const char* ClearButton = "Очистить";
inline constexpr const char* CopyButton = "Копировать";
inline constexpr const char* PasteButton = "Вставить";
inline constexpr const char* ShowButton = "отобразить на экране ";
inline constexpr const char* RecordButton = "записать с экрана";
inline constexpr const char* ToggleButton = "нажатие на лед";

// The copy marker: a copy waits for Paste, or none does.
inline constexpr const char* CopyPending = "M";
inline constexpr const char* NoCopyPending = " ";

inline constexpr std::array<const char*, 2> DisplayOptionItems = {
    "Отображать битность. Например:  16-44,1",
    "Отображать только частоту. Например:  44,1кГц",
};
inline constexpr std::array<const char*, 2> ZeroStreamOptionItems = {
    "При нулевом потоке отображать битность. Например: 0-44,1",
    "При нулевом потоке отображать выбранный вход. Например: USB",
};

inline constexpr const char* ReadFailed = "не удаётся открыть файл изображений!";
inline constexpr const char* ReadDone = "Файл изображений прочитан.";
inline constexpr const char* WriteOpenFailed = "не удаётся открыть файл для записи!";
// A file that opened but could not be written in full; the old file is kept.
inline constexpr const char* WriteFailed = "не удаётся записать файл изображений!";
inline constexpr const char* WriteDone = "Файл изображений записан.";
inline constexpr const char* ImportDone = "Изображение импортировано в текущий режим.";
// Followed on a new line by the reader's own reason.
inline constexpr const char* ImportFailed = "не удаётся прочитать файл как изображение BMP!";

// One entry per slot, in slot order. The 0-bit rows have three blanks before the dash.
inline constexpr std::array<const char*, 66> SlotNames = {
    "USB не подключен",
    "S/PDIF-1 не подключен",
    "S/PDIF-2 не подключен",
    "S/PDIF-3 не подключен",
    "S/PDIF-4 не подключен",
    "S/PDIF-5 не подключен",
    "S/PDIF-6 не подключен",
    "AUX I2S не подключен",
    "USB",
    "S/PDIF-1",
    "S/PDIF-2",
    "S/PDIF-3",
    "S/PDIF-4",
    "S/PDIF-5",
    "S/PDIF-6",
    "AUX I2S",
    "0 бит   - 44.1 кГц",
    "16 бит - 44.1 кГц",
    "24 бит - 44.1 кГц",
    "32 бит - 44.1 кГц",
    "0 бит   - 48.0 кГц",
    "16 бит - 48.0 кГц",
    "24 бит - 48.0 кГц",
    "32 бит - 48.0 кГц",
    "0 бит   - 88.2 кГц",
    "16 бит - 88.2 кГц",
    "24 бит - 88.2 кГц",
    "32 бит - 88.2 кГц",
    "0 бит   - 96.0 кГц",
    "16 бит - 96.0 кГц",
    "24 бит - 96.0 кГц",
    "32 бит - 96.0 кГц",
    "0 бит   - 176.4 кГц",
    "16 бит - 176.4 кГц",
    "24 бит - 176.4 кГц",
    "32 бит - 176.4 кГц",
    "0 бит   - 192.0 кГц",
    "16 бит - 192.0 кГц",
    "24 бит - 192.0 кГц",
    "32 бит - 192.0 кГц",
    "0 бит   - 352.8 кГц",
    "16 бит - 352.8 кГц",
    "24 бит - 352.8 кГц",
    "32 бит - 352.8 кГц",
    "0 бит   - 384.0 кГц",
    "16 бит - 384.0 кГц",
    "24 бит - 384.0 кГц",
    "32 бит - 384.0 кГц",
    "DSD64 в сетке 44.1 кГц",
    "DSD64 в сетке 48.0 кГц",
    "DSD128 в сетке 44.1 кГц",
    "DSD128 в сетке 48.0 кГц",
    "DSD256 в сетке 44.1 кГц",
    "DSD256 в сетке 48.0 кГц",
    "DSD512 в сетке 44.1 кГц",
    "DSD512 в сетке 48.0 кГц",
    "DoP64 в сетке 44.1 кГц",
    "DoP64 в сетке 48.0 кГц",
    "44.1 кГц без битности",
    "48.0 кГц без битности",
    "88.2 кГц без битности",
    "96.0 кГц без битности",
    "176.4 кГц без битности",
    "192.0 кГц без битности",
    "352.8 кГц без битности",
    "384.0 кГц без битности",
};

} // namespace trvk::texts
