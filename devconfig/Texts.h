#pragma once

#include <QCoreApplication>
#include <QString>

// The texts of the configurator's window, in its own catalogue (context "devconfig"); those of
// the board library are in BoardTexts.h, in the library's catalogue.
namespace devconfig::texts {

inline constexpr const char* kCaption =
    QT_TRANSLATE_NOOP("devconfig", "Конфигуратор Kestrivane V3");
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
// The copies of the record kept before firmware uploads ("Восстановить конфигурацию…").
inline constexpr const char* kRestoreList =
    QT_TRANSLATE_NOOP("devconfig", "Резервные копии конфигурации, сделанные перед прошивкой:");
// One copy: %1 the date, %2 the time, %3 the board's version then, %4 its port.
inline constexpr const char* kRestoreEntry = QT_TRANSLATE_NOOP("devconfig", "%1   %2   %3   %4");
// A copy or a file with bytes no control can show. %1: the fields, "key=byte".
inline constexpr const char* kRawRestore = QT_TRANSLATE_NOOP(
    "devconfig", "В файле есть значения, которых окно не может показать. Они будут записаны в "
                 "плату как есть: %1");

// Before new firmware: the file, its size and the board's version now. %1: the file's name,
// %2: its size, %3: the version.
inline constexpr const char* kConfirmFirmware =
    QT_TRANSLATE_NOOP("devconfig", "Записать прошивку %1 (%2) в плату %3?");
// A file's size: in bytes below 1000, otherwise in kilobytes of 1000 bytes.
inline constexpr const char* kBytes = QT_TRANSLATE_NOOP("devconfig", "%1 байт");
inline constexpr const char* kKilobytes = QT_TRANSLATE_NOOP("devconfig", "%1 КБ");
inline constexpr const char* kCopyBeforeFirmware = QT_TRANSLATE_NOOP(
    "devconfig", "Перед этим копия конфигурации платы будет сохранена на компьютере.");
inline constexpr const char* kNoCopyBeforeFirmware = QT_TRANSLATE_NOOP(
    "devconfig", "Копии конфигурации не будет: действительная конфигурация платы не прочитана.");

// After new firmware: the status line. %1: the version now, %2: before.
inline constexpr const char* kAfterFirmwareLine =
    QT_TRANSLATE_NOOP("devconfig", "Новая прошивка: %1 (была %2)");
inline constexpr const char* kLineRecordKept =
    QT_TRANSLATE_NOOP("devconfig", "конфигурация платы осталась прежней");
inline constexpr const char* kLineRecordRestored =
    QT_TRANSLATE_NOOP("devconfig", "прежняя конфигурация записана обратно из копии");
inline constexpr const char* kLineRecordNotRestored =
    QT_TRANSLATE_NOOP("devconfig", "конфигурация платы не совпадает с копией");
inline constexpr const char* kLineRecordChanged = QT_TRANSLATE_NOOP(
    "devconfig", "конфигурация изменена, прежняя — в «Файл › Восстановить конфигурацию…»");
inline constexpr const char* kLineRecordErased = QT_TRANSLATE_NOOP(
    "devconfig", "конфигурация стёрта, прежняя — в «Файл › Восстановить конфигурацию…»");
// After new firmware: the question. %1: the fields, one a line (kv3::texts::kChangeLine).
inline constexpr const char* kFirmwareChangedFields =
    QT_TRANSLATE_NOOP("devconfig", "Новая прошивка изменила конфигурацию платы:\n%1");
inline constexpr const char* kFirmwareErasedRecord =
    QT_TRANSLATE_NOOP("devconfig", "После новой прошивки в плате нет действительной конфигурации.");
inline constexpr const char* kWriteCopyBack =
    QT_TRANSLATE_NOOP("devconfig", "Записать сохранённую копию обратно в плату?");

// The files open for the uploads, at the right of the status line. %1: the file's name.
inline constexpr const char* kLoadedFirmware = QT_TRANSLATE_NOOP("devconfig", "Прошивка: %1");
inline constexpr const char* kLoadedPictures = QT_TRANSLATE_NOOP("devconfig", "Изображения: %1");

inline constexpr const char* kNoReturn = QT_TRANSLATE_NOOP(
    "devconfig", "Kestrivane V3 не ответил после новой прошивки. Проверьте кабель и подключите "
                 "плату снова: «COM порт › настроить..».");
// New firmware went up but the board's version did not rise. %1: the version now, %2: before.
inline constexpr const char* kVersionNotNewer = QT_TRANSLATE_NOOP(
    "devconfig", "После прошивки плата сообщает версию %1, до прошивки была %2: новая прошивка, "
                 "возможно, не принята. Проверьте файл и обновите прошивку снова.");
// %1: the file.
inline constexpr const char* kCopyKeptAt =
    QT_TRANSLATE_NOOP("devconfig", "Копия конфигурации платы сохранена в файле %1");
// %1: the keys of the fields.
inline constexpr const char* kCopyNotRestored = QT_TRANSLATE_NOOP(
    "devconfig", "Плата хранит не ту конфигурацию, что записана (%1). Копия осталась в файле %2");
inline constexpr const char* kNoBackups =
    QT_TRANSLATE_NOOP("devconfig", "Резервных копий конфигурации нет.");

// Changes in the window since the last read or write of the record (the status line).
inline constexpr const char* kUnwritten =
    QT_TRANSLATE_NOOP("devconfig", "Изменения не записаны в плату");
// The board holds no valid configuration: the window shows values that are not on it (the
// status line, and the question on closing).
inline constexpr const char* kNoValidRecord = QT_TRANSLATE_NOOP(
    "devconfig", "В плате нет действительной конфигурации: значения в окне в неё не записаны");
inline constexpr const char* kWriteNoValidRecord = QT_TRANSLATE_NOOP(
    "devconfig", "В плате нет действительной конфигурации: значения в окне в неё не записаны. "
                 "Записать их в плату?");
// Before new firmware, while changes wait (after the question for the file); then its buttons
// (and "Отмена"). "Записать" also answers the question for the file alone.
inline constexpr const char* kEditsBeforeFirmware = QT_TRANSLATE_NOOP(
    "devconfig", "Изменения в окне ещё не записаны в плату. Что с ними сделать перед новой "
                 "прошивкой?\n«Записать» запишет их в плату до прошивки. «Оставить» покажет их "
                 "после прошивки снова, поверх конфигурации платы, как не записанные. "
                 "«Отбросить» покажет конфигурацию, которая сейчас в плате. «Отмена» ничего "
                 "не отправит в плату.");
inline constexpr const char* kEditsWrite = QT_TRANSLATE_NOOP("devconfig", "Записать");
inline constexpr const char* kEditsKeep = QT_TRANSLATE_NOOP("devconfig", "Оставить");
inline constexpr const char* kEditsDrop = QT_TRANSLATE_NOOP("devconfig", "Отбросить");
// The board's record has come while changes made in the window wait.
inline constexpr const char* kKeepEdits = QT_TRANSLATE_NOOP(
    "devconfig", "Изменения в окне ещё не записаны в плату. Записать их в плату?\n«Нет» покажет "
                 "конфигурацию, прочитанную из платы, а изменения будут отброшены.");
inline constexpr const char* kWriteChanges =
    QT_TRANSLATE_NOOP("devconfig", "Записать изменения в плату?");

inline constexpr const char* kReconnected =
    QT_TRANSLATE_NOOP("devconfig", "Kestrivane V3 снова подключен: конфигурация прочитана заново ");
// The port that was lost is back with a board that is not the one that left: another version or
// another record. %1: the port, %2: what differs.
inline constexpr const char* kOtherBoard = QT_TRANSLATE_NOOP(
    "devconfig", "На порту %1 теперь другая плата Kestrivane V3, или плату изменили: %2.\nОкно "
                 "показывает конфигурацию этой платы.");
inline constexpr const char* kOtherBoardEdits = QT_TRANSLATE_NOOP(
    "devconfig", "На порту %1 теперь другая плата Kestrivane V3, или плату изменили: %2.\n"
                 "Изменения в окне ещё не записаны. Записать их в эту плату?\n«Нет» покажет "
                 "конфигурацию этой платы, а изменения будут отброшены.");
// What differs. %1, %2: the version before and now; %1: the fields.
inline constexpr const char* kVersionDiffers =
    QT_TRANSLATE_NOOP("devconfig", "версия была %1, теперь %2");
inline constexpr const char* kRecordDiffers =
    QT_TRANSLATE_NOOP("devconfig", "в конфигурации другие значения: %1");
// %1: the first fields, %2: how many differ in all.
inline constexpr const char* kMoreFields = QT_TRANSLATE_NOOP("devconfig", "%1… (всего полей: %2)");
inline constexpr const char* kRecordWasInvalid = QT_TRANSLATE_NOOP(
    "devconfig", "прежде в плате не было действительной конфигурации, теперь она есть");
inline constexpr const char* kRecordNowInvalid =
    QT_TRANSLATE_NOOP("devconfig", "теперь в плате нет действительной конфигурации");
// The log and the status line.
inline constexpr const char* kOtherBoardRead = QT_TRANSLATE_NOOP(
    "devconfig", "На порту другая плата Kestrivane V3: конфигурация прочитана ");

// The tooltips of the window's parts that are not fields (a field's own is in its row of the
// field table): the jumper pictures, the mux table, the three buttons, the version, the lamp and
// the progress bar.
inline constexpr const char* kHelpJumpers = QT_TRANSLATE_NOOP(
    "devconfig", "Как стоят перемычки мастерклока на плате для выбранной частоты: "
                 "установлена перемычка с номером её семейства (256/768, 384 или 512), две "
                 "другие — нет.");
inline constexpr const char* kHelpMuxTable = QT_TRANSLATE_NOOP(
    "devconfig", "Уровни сигналов mux0 и mux1 для каждой группы частот дискретизации: "
                 "отмечено — лог. 1, не отмечено — лог. 0.");
inline constexpr const char* kHelpWrite =
    QT_TRANSLATE_NOOP("devconfig", "Записывает в плату конфигурацию, которую показывает окно. До "
                                   "этого изменения в окне плату не меняют.");
inline constexpr const char* kHelpSendPictures =
    QT_TRANSLATE_NOOP("devconfig", "Отправляет в плату изображения светодиодной матрицы из "
                                   "файла, открытого командой «Файл › Открыть файл "
                                   "изображений...».");
inline constexpr const char* kHelpSendFirmware =
    QT_TRANSLATE_NOOP("devconfig", "Отправляет в плату прошивку из файла, открытого командой "
                                   "«Файл › Открыть файл прошивки...». Перед этим копия "
                                   "конфигурации платы сохраняется на компьютере.");
inline constexpr const char* kHelpVersion =
    QT_TRANSLATE_NOOP("devconfig", "Версия прошивки подключённой платы.");
inline constexpr const char* kHelpLamp =
    QT_TRANSLATE_NOOP("devconfig", "Горит, пока порт платы открыт.");
inline constexpr const char* kHelpProgress =
    QT_TRANSLATE_NOOP("devconfig", "Ход передачи в плату или из неё.");

// A text marked for the catalogue "devconfig", in the language of the moment.
inline QString text(const char* source) {
    return QCoreApplication::translate("devconfig", source);
}

} // namespace devconfig::texts
