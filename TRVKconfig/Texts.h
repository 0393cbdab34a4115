#pragma once

// Every text the picture editor shows, in one place, in Russian. Sources are UTF-8. Each is
// shown through the catalogue under the context "trvk", so that the user may read it in English;
// the marks without words (copy marker, title marks) are shown as they are.

#include <QCoreApplication>
#include <QString>

#include <array>

namespace trvk::texts {

inline constexpr const char* Caption = QT_TRANSLATE_NOOP(
    "trvk", "Конфигуратор изображений статической светодиодной матрицы TRVK для Kestrivane V3");
// The one file the command line takes, in the help of --help.
inline constexpr const char* FileArgument =
    QT_TRANSLATE_NOOP("trvk", "Файл изображений (.pct), который открыть.");

inline constexpr const char* OpenItem = QT_TRANSLATE_NOOP("trvk", "Открыть файл с изображениями");
inline constexpr const char* SaveItem = QT_TRANSLATE_NOOP("trvk", "Сохранить файл изображений");
inline constexpr const char* ImportItem =
    QT_TRANSLATE_NOOP("trvk", "Импортировать одиночное изображение");
inline constexpr const char* ExportSlotItem = QT_TRANSLATE_NOOP("trvk", "Экспорт слота в PNG…");
inline constexpr const char* ExportAllItem =
    QT_TRANSLATE_NOOP("trvk", "Экспорт всех слотов в PNG…");
inline constexpr const char* OpenSampleItem = QT_TRANSLATE_NOOP("trvk", "Открыть образец");
// A new set: every image unlit, both options on their first items, no file yet.
inline constexpr const char* NewItem = QT_TRANSLATE_NOOP("trvk", "Создать");
inline constexpr const char* SendItem = QT_TRANSLATE_NOOP("trvk", "Отправить на плату…");

inline constexpr const char* EditMenu = QT_TRANSLATE_NOOP("trvk", "Правка");
inline constexpr const char* UndoItem = QT_TRANSLATE_NOOP("trvk", "Отменить");
inline constexpr const char* RedoItem = QT_TRANSLATE_NOOP("trvk", "Повторить");
inline constexpr const char* ShiftLeftItem = QT_TRANSLATE_NOOP("trvk", "Сдвиг влево");
inline constexpr const char* ShiftRightItem = QT_TRANSLATE_NOOP("trvk", "Сдвиг вправо");
inline constexpr const char* ShiftUpItem = QT_TRANSLATE_NOOP("trvk", "Сдвиг вверх");
inline constexpr const char* ShiftDownItem = QT_TRANSLATE_NOOP("trvk", "Сдвиг вниз");
inline constexpr const char* InvertItem = QT_TRANSLATE_NOOP("trvk", "Инвертировать");
inline constexpr const char* MirrorLeftRightItem =
    QT_TRANSLATE_NOOP("trvk", "Отразить по горизонтали");
inline constexpr const char* MirrorTopBottomItem =
    QT_TRANSLATE_NOOP("trvk", "Отразить по вертикали");
inline constexpr const char* TextItem = QT_TRANSLATE_NOOP("trvk", "Текст…");
inline constexpr const char* FillItem = QT_TRANSLATE_NOOP("trvk", "Заполнить все состояния…");

inline constexpr const char* ViewMenu = QT_TRANSLATE_NOOP("trvk", "Вид");
inline constexpr const char* BoardViewItem = QT_TRANSLATE_NOOP("trvk", "Как покажет плата…");
// Shows or hides the column of each state's picture beside the slot list.
inline constexpr const char* SlotPicturesItem =
    QT_TRANSLATE_NOOP("trvk", "Миниатюры состояний");

// The names a screen reader gives the matrix panel and each of its LEDs, the latter by column
// and row counted from 1.
inline constexpr const char* PanelName = QT_TRANSLATE_NOOP("trvk", "Светодиодная матрица");
inline constexpr const char* LedName = QT_TRANSLATE_NOOP("trvk", "столбец %1, строка %2");

inline constexpr const char* OpenFilter =
    QT_TRANSLATE_NOOP("trvk", "Файл изображения (.pct)|*.pct");
inline constexpr const char* SaveFilter =
    QT_TRANSLATE_NOOP("trvk", "файл изображений (*.pct)|*.pct");
inline constexpr const char* ImportFilter =
    QT_TRANSLATE_NOOP("trvk", "Одиночное изображение (.bmp)|*.bmp");
// Added to the import filter, with the patterns of every format the platform reads.
inline constexpr const char* AnyPictureFilter =
    QT_TRANSLATE_NOOP("trvk", "Любое изображение (PNG, GIF, JPEG, BMP …)");
inline constexpr const char* PngFilter = QT_TRANSLATE_NOOP("trvk", "Изображение PNG (*.png)|*.png");

inline constexpr const char* ClearButton = QT_TRANSLATE_NOOP("trvk", "Очистить");
inline constexpr const char* CopyButton = QT_TRANSLATE_NOOP("trvk", "Копировать");
inline constexpr const char* PasteButton = QT_TRANSLATE_NOOP("trvk", "Вставить");
inline constexpr const char* ShowButton = QT_TRANSLATE_NOOP("trvk", "отобразить на экране ");
inline constexpr const char* RecordButton = QT_TRANSLATE_NOOP("trvk", "записать с экрана");
inline constexpr const char* ToggleButton = QT_TRANSLATE_NOOP("trvk", "нажатие на лед");

// What each control of the window does, shown as it is pointed at.
inline constexpr const char* PanelTip = QT_TRANSLATE_NOOP(
    "trvk", "Изображение выбранного состояния. Щелчок включает или гасит светодиод; с нажатой "
            "кнопкой мыши закрашиваются все светодиоды на пути. Стрелки и пробел — с клавиатуры.");
inline constexpr const char* SlotListTip = QT_TRANSLATE_NOOP(
    "trvk", "Состояния платы: у каждого своё изображение. Выберите, какое править.");
inline constexpr const char* SlotPicturesTip = QT_TRANSLATE_NOOP(
    "trvk", "Изображение каждого состояния; щелчок выбирает его.");
inline constexpr const char* ClearTip =
    QT_TRANSLATE_NOOP("trvk", "Погасить все светодиоды выбранного состояния.");
inline constexpr const char* CopyMarkTip = QT_TRANSLATE_NOOP(
    "trvk", "«M»: изображение скопировано и ждёт кнопки «Вставить»; пусто — ничего не скопировано.");
inline constexpr const char* CopyTip = QT_TRANSLATE_NOOP(
    "trvk", "Запомнить выбранное состояние, чтобы вставить его изображение в другое (Ctrl+C).");
inline constexpr const char* PasteTip = QT_TRANSLATE_NOOP(
    "trvk", "Вставить в выбранное состояние изображение запомненного (Ctrl+V).");
inline constexpr const char* DisplayOptionTip = QT_TRANSLATE_NOOP(
    "trvk", "Что плата показывает для потока: битность с частотой или только частоту.");
inline constexpr const char* ZeroStreamOptionTip = QT_TRANSLATE_NOOP(
    "trvk", "Что плата показывает при нулевом потоке: битность или выбранный вход.");
inline constexpr const char* PreviewTip =
    QT_TRANSLATE_NOOP("trvk", "Левый верхний угол последнего импортированного изображения.");
inline constexpr const char* CancelSendTip =
    QT_TRANSLATE_NOOP("trvk", "Прервать отправку изображений на плату.");

// The copy marker: a copy waits for Paste, or none does.
inline constexpr const char* CopyPending = "M";
inline constexpr const char* NoCopyPending = " ";

inline constexpr std::array<const char*, 2> DisplayOptionItems = {
    QT_TRANSLATE_NOOP("trvk", "Отображать битность. Например:  16-44,1"),
    QT_TRANSLATE_NOOP("trvk", "Отображать только частоту. Например:  44,1кГц"),
};
inline constexpr std::array<const char*, 2> ZeroStreamOptionItems = {
    QT_TRANSLATE_NOOP("trvk", "При нулевом потоке отображать битность. Например: 0-44,1"),
    QT_TRANSLATE_NOOP("trvk", "При нулевом потоке отображать выбранный вход. Например: USB"),
};

inline constexpr const char* ReadFailed =
    QT_TRANSLATE_NOOP("trvk", "не удаётся открыть файл изображений!");
inline constexpr const char* ReadDone = QT_TRANSLATE_NOOP("trvk", "Файл изображений прочитан.");
inline constexpr const char* WriteOpenFailed =
    QT_TRANSLATE_NOOP("trvk", "не удаётся открыть файл для записи!");
// A file that opened but could not be written in full; the old file is kept.
inline constexpr const char* WriteFailed =
    QT_TRANSLATE_NOOP("trvk", "не удаётся записать файл изображений!");
inline constexpr const char* WriteDone = QT_TRANSLATE_NOOP("trvk", "Файл изображений записан.");
inline constexpr const char* ImportDone =
    QT_TRANSLATE_NOOP("trvk", "Изображение импортировано в текущий режим.");
// On a line after ImportDone, for a picture that lit no LED: taken as it is, or fitted.
inline constexpr const char* ImportNothingLit = QT_TRANSLATE_NOOP(
    "trvk", "Ни один светодиод не зажёгся: в левом верхнем углу изображения (44 × 8) нет чисто "
            "чёрных точек.");
inline constexpr const char* ImportFitNothingLit = QT_TRANSLATE_NOOP(
    "trvk", "Ни один светодиод не зажёгся: попробуйте другой порог яркости.");
// The choice offered for a picture larger than the matrix (%1 × %2 its size in pixels).
inline constexpr const char* ImportDialogTitle = QT_TRANSLATE_NOOP("trvk", "Импорт изображения");
inline constexpr const char* ImportTooLarge =
    QT_TRANSLATE_NOOP("trvk", "Изображение %1 × %2 больше матрицы 44 × 8.");
inline constexpr const char* ImportExactChoice =
    QT_TRANSLATE_NOOP("trvk", "точная копия левого верхнего угла");
inline constexpr const char* ImportFitChoice = QT_TRANSLATE_NOOP("trvk", "вписать в матрицу");
inline constexpr const char* ImportThresholdLabel =
    QT_TRANSLATE_NOOP("trvk", "Порог яркости (горят точки темнее):");
inline constexpr const char* ImportInvert = QT_TRANSLATE_NOOP("trvk", "инвертировать");
// Followed on a new line by the reader's own reason.
inline constexpr const char* ImportFailed =
    QT_TRANSLATE_NOOP("trvk", "не удаётся прочитать файл как изображение BMP!");
inline constexpr const char* PictureImportFailed =
    QT_TRANSLATE_NOOP("trvk", "не удаётся прочитать файл как изображение!");
inline constexpr const char* ExportDone = QT_TRANSLATE_NOOP("trvk", "Изображение записано.");
// Followed on a new line by the reason.
inline constexpr const char* ExportFailed =
    QT_TRANSLATE_NOOP("trvk", "не удаётся записать файл PNG!");

// Sending the pictures to the board. %1: the port.
inline constexpr const char* Sending =
    QT_TRANSLATE_NOOP("trvk", "Отправка изображений на плату (%1); правка недоступна до её конца.");
// Why an editing command is disabled while the pictures are sent.
inline constexpr const char* EditingLocked =
    QT_TRANSLATE_NOOP("trvk", "Недоступно, пока изображения отправляются на плату.");
// %1: the display the board's record names.


// Closing the window or opening another file with unsaved changes.
inline constexpr const char* SaveChangesQuestion =
    QT_TRANSLATE_NOOP("trvk", "Сохранить изменения?");
// After the file name in the title when there are unsaved changes.
inline constexpr const char* ModifiedMark = "*";
inline constexpr const char* TitleSeparator = " — ";

// The text dialog.
inline constexpr const char* TextDialogTitle = QT_TRANSLATE_NOOP("trvk", "Текст");
inline constexpr const char* TextLabel = QT_TRANSLATE_NOOP("trvk", "Текст:");
inline constexpr const char* FontLabel = QT_TRANSLATE_NOOP("trvk", "Шрифт:");
inline constexpr const char* PixelFontItem =
    QT_TRANSLATE_NOOP("trvk", "Встроенный пиксельный шрифт");
inline constexpr const char* AlignLeft = QT_TRANSLATE_NOOP("trvk", "По левому краю");
inline constexpr const char* AlignCentre = QT_TRANSLATE_NOOP("trvk", "По центру");
inline constexpr const char* AlignRight = QT_TRANSLATE_NOOP("trvk", "По правому краю");
inline constexpr const char* TextReplace = QT_TRANSLATE_NOOP("trvk", "Заменить изображение");
inline constexpr const char* TextAdd = QT_TRANSLATE_NOOP("trvk", "Добавить к изображению");
// %1: the text's width in columns.
inline constexpr const char* TextClipped = QT_TRANSLATE_NOOP(
    "trvk", "Текст не помещается: его ширина %1 при ширине матрицы 44. Показана только часть.");
inline constexpr const char* OkButton = QT_TRANSLATE_NOOP("trvk", "ОК");

// The fill dialog. %1: states filled, %2: all states; then how many were cut.
inline constexpr const char* FillDialogTitle = QT_TRANSLATE_NOOP("trvk", "Заполнить все состояния");
inline constexpr const char* FillLayoutLabel = QT_TRANSLATE_NOOP("trvk", "Расположение:");
inline constexpr const char* FillWhichLabel = QT_TRANSLATE_NOOP("trvk", "Состояния:");
inline constexpr const char* FillAllStates = QT_TRANSLATE_NOOP("trvk", "Все");
inline constexpr const char* FillEmptyStates = QT_TRANSLATE_NOOP("trvk", "Только пустые");
inline constexpr const char* FillCount =
    QT_TRANSLATE_NOOP("trvk", "Будут заполнены состояния: %1 из %2.");
inline constexpr const char* FillClipped =
    QT_TRANSLATE_NOOP("trvk", "Не помещаются в ширину матрицы, показаны частично: %1.");

// The board's view: a stream on an input, and the state the board shows for it.
inline constexpr const char* BoardViewTitle = QT_TRANSLATE_NOOP("trvk", "Как покажет плата");
inline constexpr const char* InputLabel = QT_TRANSLATE_NOOP("trvk", "Вход:");
inline constexpr const char* StreamLabel = QT_TRANSLATE_NOOP("trvk", "Поток:");
inline constexpr const char* OptionsLabel = QT_TRANSLATE_NOOP("trvk", "Настройки:");
// %1: the state's name in the slot list.
inline constexpr const char* ShownState = QT_TRANSLATE_NOOP("trvk", "Плата покажет: «%1»");
inline constexpr const char* PlayButton = QT_TRANSLATE_NOOP("trvk", "Показать все потоки");
inline constexpr const char* StopButton = QT_TRANSLATE_NOOP("trvk", "Остановить");
inline constexpr const char* CloseButton = QT_TRANSLATE_NOOP("trvk", "Закрыть");

// One entry per slot, in slot order. The 0-bit rows have three blanks before the dash.
inline constexpr std::array<const char*, 66> SlotNames = {
    QT_TRANSLATE_NOOP("trvk", "USB не подключен"),
    QT_TRANSLATE_NOOP("trvk", "S/PDIF-1 не подключен"),
    QT_TRANSLATE_NOOP("trvk", "S/PDIF-2 не подключен"),
    QT_TRANSLATE_NOOP("trvk", "S/PDIF-3 не подключен"),
    QT_TRANSLATE_NOOP("trvk", "S/PDIF-4 не подключен"),
    QT_TRANSLATE_NOOP("trvk", "S/PDIF-5 не подключен"),
    QT_TRANSLATE_NOOP("trvk", "S/PDIF-6 не подключен"),
    QT_TRANSLATE_NOOP("trvk", "AUX I2S не подключен"),
    QT_TRANSLATE_NOOP("trvk", "USB"),
    QT_TRANSLATE_NOOP("trvk", "S/PDIF-1"),
    QT_TRANSLATE_NOOP("trvk", "S/PDIF-2"),
    QT_TRANSLATE_NOOP("trvk", "S/PDIF-3"),
    QT_TRANSLATE_NOOP("trvk", "S/PDIF-4"),
    QT_TRANSLATE_NOOP("trvk", "S/PDIF-5"),
    QT_TRANSLATE_NOOP("trvk", "S/PDIF-6"),
    QT_TRANSLATE_NOOP("trvk", "AUX I2S"),
    QT_TRANSLATE_NOOP("trvk", "0 бит   - 44.1 кГц"),
    QT_TRANSLATE_NOOP("trvk", "16 бит - 44.1 кГц"),
    QT_TRANSLATE_NOOP("trvk", "24 бит - 44.1 кГц"),
    QT_TRANSLATE_NOOP("trvk", "32 бит - 44.1 кГц"),
    QT_TRANSLATE_NOOP("trvk", "0 бит   - 48.0 кГц"),
    QT_TRANSLATE_NOOP("trvk", "16 бит - 48.0 кГц"),
    QT_TRANSLATE_NOOP("trvk", "24 бит - 48.0 кГц"),
    QT_TRANSLATE_NOOP("trvk", "32 бит - 48.0 кГц"),
    QT_TRANSLATE_NOOP("trvk", "0 бит   - 88.2 кГц"),
    QT_TRANSLATE_NOOP("trvk", "16 бит - 88.2 кГц"),
    QT_TRANSLATE_NOOP("trvk", "24 бит - 88.2 кГц"),
    QT_TRANSLATE_NOOP("trvk", "32 бит - 88.2 кГц"),
    QT_TRANSLATE_NOOP("trvk", "0 бит   - 96.0 кГц"),
    QT_TRANSLATE_NOOP("trvk", "16 бит - 96.0 кГц"),
    QT_TRANSLATE_NOOP("trvk", "24 бит - 96.0 кГц"),
    QT_TRANSLATE_NOOP("trvk", "32 бит - 96.0 кГц"),
    QT_TRANSLATE_NOOP("trvk", "0 бит   - 176.4 кГц"),
    QT_TRANSLATE_NOOP("trvk", "16 бит - 176.4 кГц"),
    QT_TRANSLATE_NOOP("trvk", "24 бит - 176.4 кГц"),
    QT_TRANSLATE_NOOP("trvk", "32 бит - 176.4 кГц"),
    QT_TRANSLATE_NOOP("trvk", "0 бит   - 192.0 кГц"),
    QT_TRANSLATE_NOOP("trvk", "16 бит - 192.0 кГц"),
    QT_TRANSLATE_NOOP("trvk", "24 бит - 192.0 кГц"),
    QT_TRANSLATE_NOOP("trvk", "32 бит - 192.0 кГц"),
    QT_TRANSLATE_NOOP("trvk", "0 бит   - 352.8 кГц"),
    QT_TRANSLATE_NOOP("trvk", "16 бит - 352.8 кГц"),
    QT_TRANSLATE_NOOP("trvk", "24 бит - 352.8 кГц"),
    QT_TRANSLATE_NOOP("trvk", "32 бит - 352.8 кГц"),
    QT_TRANSLATE_NOOP("trvk", "0 бит   - 384.0 кГц"),
    QT_TRANSLATE_NOOP("trvk", "16 бит - 384.0 кГц"),
    QT_TRANSLATE_NOOP("trvk", "24 бит - 384.0 кГц"),
    QT_TRANSLATE_NOOP("trvk", "32 бит - 384.0 кГц"),
    QT_TRANSLATE_NOOP("trvk", "DSD64 в сетке 44.1 кГц"),
    QT_TRANSLATE_NOOP("trvk", "DSD64 в сетке 48.0 кГц"),
    QT_TRANSLATE_NOOP("trvk", "DSD128 в сетке 44.1 кГц"),
    QT_TRANSLATE_NOOP("trvk", "DSD128 в сетке 48.0 кГц"),
    QT_TRANSLATE_NOOP("trvk", "DSD256 в сетке 44.1 кГц"),
    QT_TRANSLATE_NOOP("trvk", "DSD256 в сетке 48.0 кГц"),
    QT_TRANSLATE_NOOP("trvk", "DSD512 в сетке 44.1 кГц"),
    QT_TRANSLATE_NOOP("trvk", "DSD512 в сетке 48.0 кГц"),
    QT_TRANSLATE_NOOP("trvk", "DoP64 в сетке 44.1 кГц"),
    QT_TRANSLATE_NOOP("trvk", "DoP64 в сетке 48.0 кГц"),
    QT_TRANSLATE_NOOP("trvk", "44.1 кГц без битности"),
    QT_TRANSLATE_NOOP("trvk", "48.0 кГц без битности"),
    QT_TRANSLATE_NOOP("trvk", "88.2 кГц без битности"),
    QT_TRANSLATE_NOOP("trvk", "96.0 кГц без битности"),
    QT_TRANSLATE_NOOP("trvk", "176.4 кГц без битности"),
    QT_TRANSLATE_NOOP("trvk", "192.0 кГц без битности"),
    QT_TRANSLATE_NOOP("trvk", "352.8 кГц без битности"),
    QT_TRANSLATE_NOOP("trvk", "384.0 кГц без битности"),
};

// A text of this file in the language shown now.
// A bitmap the import cannot read: the file is cut short, or the image reader's own words
// (%1, as it gives them).
inline constexpr const char* BitmapCutShort =
    QT_TRANSLATE_NOOP("trvk", "Файл кончается раньше последней строки пикселей.");
inline constexpr const char* BitmapUnreadable =
    QT_TRANSLATE_NOOP("trvk", "Изображение не удаётся прочитать (%1).");

inline QString text(const char* source) {
    return QCoreApplication::translate("trvk", source);
}

} // namespace trvk::texts
