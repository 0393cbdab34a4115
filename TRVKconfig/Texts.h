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
inline constexpr const char* ExportSlotItem = "Экспорт слота в PNG…";
inline constexpr const char* ExportAllItem = "Экспорт всех слотов в PNG…";
inline constexpr const char* ExitItem = "Выход";

inline constexpr const char* EditMenu = "Правка";
inline constexpr const char* UndoItem = "Отменить";
inline constexpr const char* RedoItem = "Повторить";
inline constexpr const char* ShiftLeftItem = "Сдвиг влево";
inline constexpr const char* ShiftRightItem = "Сдвиг вправо";
inline constexpr const char* ShiftUpItem = "Сдвиг вверх";
inline constexpr const char* ShiftDownItem = "Сдвиг вниз";
inline constexpr const char* InvertItem = "Инвертировать";
inline constexpr const char* MirrorLeftRightItem = "Отразить по горизонтали";
inline constexpr const char* MirrorTopBottomItem = "Отразить по вертикали";
inline constexpr const char* TextItem = "Текст…";

inline constexpr const char* OpenFilter = "Файл изображения (.pct)|*.pct";
inline constexpr const char* SaveFilter = "файл изображений (*.pct)|*.pct";
inline constexpr const char* ImportFilter = "Одиночное изображение (.bmp)|*.bmp";
// Added to the import filter, with the patterns of every format the platform reads.
inline constexpr const char* AnyPictureFilter = "Любое изображение (PNG, GIF, JPEG, BMP …)";
inline constexpr const char* PngFilter = "Изображение PNG (*.png)|*.png";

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
inline constexpr const char* PictureImportFailed = "не удаётся прочитать файл как изображение!";
inline constexpr const char* ExportDone = "Изображение записано.";
// Followed on a new line by the reason.
inline constexpr const char* ExportFailed = "не удаётся записать файл PNG!";

// Closing the window or opening another file with unsaved changes.
inline constexpr const char* SaveChangesQuestion = "Сохранить изменения?";
inline constexpr std::array<const char*, 3> SaveChangesAnswers = {"Да", "Нет", "Отмена"};
// After the file name in the title when there are unsaved changes.
inline constexpr const char* ModifiedMark = "*";
inline constexpr const char* TitleSeparator = " — ";

// The text dialog.
inline constexpr const char* TextDialogTitle = "Текст";
inline constexpr const char* TextLabel = "Текст:";
inline constexpr const char* FontLabel = "Шрифт:";
inline constexpr const char* PixelFontItem = "Встроенный пиксельный шрифт";
inline constexpr const char* AlignLeft = "По левому краю";
inline constexpr const char* AlignCentre = "По центру";
inline constexpr const char* AlignRight = "По правому краю";
inline constexpr const char* TextReplace = "Заменить изображение";
inline constexpr const char* TextAdd = "Добавить к изображению";
// %1: the text's width in columns.
inline constexpr const char* TextClipped =
    "Текст не помещается: его ширина %1 при ширине матрицы 44. Показана только часть.";
inline constexpr const char* OkButton = "ОК";
inline constexpr const char* CancelButton = "Отмена";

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
