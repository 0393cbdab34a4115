#pragma once

#include <QCoreApplication>
#include <QString>

#include <string>

// kv3ctl's texts, in the users' language, kept in one place. The results of the board's
// transfers use the configurator's own texts (devconfig's Texts.h); keys, JSON and option names
// stay ASCII, since scripts read them.
namespace kv3ctl::texts {

inline constexpr const char* kDescription = QT_TRANSLATE_NOOP(
    "kv3ctl", "kv3ctl — Kestrivane V3 из командной строки: версия, чтение и запись конфигурации, "
              "прошивка и изображения, на одной или нескольких платах сразу.");
inline constexpr const char* kExitCodes = QT_TRANSLATE_NOOP(
    "kv3ctl", "Коды завершения:\n"
              "  0  успешно\n"
              "  1  плата или порт отказали (порт не открывается, "
              "порт занят другой программой, плата перестала отвечать, устройство пропало, "
              "записанная конфигурация не прочиталась обратно, на плате нет действительной "
              "конфигурации для read и write --set, результат не удалось вывести)\n"
              "  2  ошибка в командной строке или во входном файле "
              "(на плату не отправлено ни байта)\n"
              "  3  плата не ответила на порту\n"
              "  4  после прошивки плата сообщила ту же, более старую или нечитаемую версию\n"
              "  130, 143, 129  прервано %1 (плата отпущена командой 01 09)\n"
              "С --port auto команда опознания уходит на все порты: код 3 — "
              "не ответила ни одна плата, код 2 — ответили несколько (им "
              "отправлены только опознание и 01 09).");

// The top-level help: where the options go.
inline constexpr const char* kCommandHelp = QT_TRANSLATE_NOOP(
    "kv3ctl", "Параметры --port, --json, --baud, --quiet и остальные ставятся после команды; "
              "каждая команда показывает свои: kv3ctl КОМАНДА --help (например, kv3ctl write "
              "--help).");

// Help of the subcommands and options.
inline constexpr const char* kHelpPorts =
    QT_TRANSLATE_NOOP("kv3ctl", "список последовательных портов (и запущенных симуляторов платы)");
inline constexpr const char* kHelpProbe = QT_TRANSLATE_NOOP(
    "kv3ctl", "опросить каждый порт (параллельно) и отметить ответившие платы с их версией");
inline constexpr const char* kHelpIdentify =
    QT_TRANSLATE_NOOP("kv3ctl", "показать версию прошивки платы");
inline constexpr const char* kHelpRead =
    QT_TRANSLATE_NOOP("kv3ctl", "прочитать конфигурацию платы в файл конфигурации");
inline constexpr const char* kHelpOutput =
    QT_TRANSLATE_NOOP("kv3ctl", "записать файл конфигурации сюда (без -o: на stdout)");
inline constexpr const char* kHelpWrite = QT_TRANSLATE_NOOP(
    "kv3ctl",
    "записать файл конфигурации на плату, или прочитать конфигурацию, изменить поля (--set) и "
    "записать обратно");
inline constexpr const char* kHelpWriteFile =
    QT_TRANSLATE_NOOP("kv3ctl", "файл конфигурации (JSON)");
inline constexpr const char* kHelpSet =
    QT_TRANSLATE_NOOP("kv3ctl", "изменить поле: КЛЮЧ=ЗНАЧЕНИЕ (можно несколько раз)");
inline constexpr const char* kHelpDryRun = QT_TRANSLATE_NOOP(
    "kv3ctl", "прочитать конфигурацию платы и показать изменения, ничего не записывая");
inline constexpr const char* kHelpNoVerify =
    QT_TRANSLATE_NOOP("kv3ctl", "не читать конфигурацию обратно после записи для проверки");
inline constexpr const char* kHelpFlash =
    QT_TRANSLATE_NOOP("kv3ctl", "сохранить копию конфигурации платы, загрузить прошивку (.kv3), "
                                "затем показать новую версию");
inline constexpr const char* kHelpKeepConfig = QT_TRANSLATE_NOOP(
    "kv3ctl", "сохранить конфигурацию платы: после прошивки прочитать её и, если прошивка её "
              "изменила или стёрла, записать резервную копию обратно и проверить");
inline constexpr const char* kHelpBackups = QT_TRANSLATE_NOOP(
    "kv3ctl", "список резервных копий конфигурации, сделанных перед прошивкой, новые первыми "
              "(дата, время, порт, версия платы, состояние, файл). Хранятся 20 последних и, "
              "сверх них, каждая копия, которую плата не получила обратно (прошивка стёрла или "
              "изменила конфигурацию, прервана, плата не ответила), пока её не запишут на плату "
              "или не удалят (--prune)");
inline constexpr const char* kHelpPrune = QT_TRANSLATE_NOOP(
    "kv3ctl", "удалить всё, кроме 20 последних копий и копий незавершённых прошивок: в том "
              "числе хранимые копии, которые плата не получила обратно");
// The state column of the list: a copy kept beyond the 20 last, and one a running flash uses.
inline constexpr const char* kBackupHeld = QT_TRANSLATE_NOOP("kv3ctl", "хранится");
inline constexpr const char* kBackupInUse = QT_TRANSLATE_NOOP("kv3ctl", "в работе");
// %1 copies removed, %2 left.
inline constexpr const char* kPruned =
    QT_TRANSLATE_NOOP("kv3ctl", "удалено копий: %1, осталось: %2");
inline constexpr const char* kHelpFlashFile = QT_TRANSLATE_NOOP("kv3ctl", "файл прошивки .kv3");
inline constexpr const char* kHelpPictures =
    QT_TRANSLATE_NOOP("kv3ctl", "загрузить файл с изображениями (.pct) для светодиодной матрицы");
inline constexpr const char* kHelpPicturesFile =
    QT_TRANSLATE_NOOP("kv3ctl", "файл с изображениями .pct");
inline constexpr const char* kHelpPort = QT_TRANSLATE_NOOP(
    "kv3ctl", "порт платы; auto — опросить все порты, ответить должна ровно одна плата");
inline constexpr const char* kHelpPortMany = QT_TRANSLATE_NOOP(
    "kv3ctl", "порт платы; несколько --port — все платы сразу; auto — опросить все порты, ответить "
              "должна ровно одна плата");
inline constexpr const char* kHelpBaud =
    QT_TRANSLATE_NOOP("kv3ctl", "скорость порта, бод (по умолчанию 115200)");
inline constexpr const char* kHelpJson =
    QT_TRANSLATE_NOOP("kv3ctl", "результаты в JSON: один объект на результат, на stdout");
inline constexpr const char* kHelpQuiet =
    QT_TRANSLATE_NOOP("kv3ctl", "без строки хода передачи и без пояснений на stderr");
inline constexpr const char* kHelpHelp = QT_TRANSLATE_NOOP("kv3ctl", "показать эту справку");
inline constexpr const char* kHelpLang = QT_TRANSLATE_NOOP(
    "kv3ctl", "язык сообщений (без него: KV3_LANG, затем язык, выбранный в окнах, иначе русский)");
inline constexpr const char* kHelpVersion = QT_TRANSLATE_NOOP("kv3ctl", "показать версию kv3ctl");
inline constexpr const char* kKeysHeader = QT_TRANSLATE_NOOP(
    "kv3ctl",
    "Ключи файла конфигурации и их допустимые значения (значение — то, что показывает окно "
    "конфигуратора, по-русски или по-английски, без учёта регистра; null — ничего не выбрано):");
inline constexpr const char* kSetExample = QT_TRANSLATE_NOOP(
    "kv3ctl", "Пример: kv3ctl write --port %1 --set master_clock=384Fs --set "
              "\"i2s_output=DUAL MONO\"");

// CLI11's labels in the help.
inline constexpr const char* kLabelUsage = QT_TRANSLATE_NOOP("kv3ctl", "Использование");
inline constexpr const char* kLabelOptions = QT_TRANSLATE_NOOP("kv3ctl", "ПАРАМЕТРЫ");
inline constexpr const char* kLabelSubcommand = QT_TRANSLATE_NOOP("kv3ctl", "КОМАНДА");
inline constexpr const char* kLabelPositionals = QT_TRANSLATE_NOOP("kv3ctl", "Аргументы");
inline constexpr const char* kLabelRequired = QT_TRANSLATE_NOOP("kv3ctl", "(обязательно)");
inline constexpr const char* kGroupOptions = QT_TRANSLATE_NOOP("kv3ctl", "Параметры");
inline constexpr const char* kGroupCommands = QT_TRANSLATE_NOOP("kv3ctl", "Команды");
inline constexpr const char* kTypePort = QT_TRANSLATE_NOOP("kv3ctl", "ПОРТ");
inline constexpr const char* kTypeFile = QT_TRANSLATE_NOOP("kv3ctl", "ФАЙЛ");
inline constexpr const char* kTypeBaud = QT_TRANSLATE_NOOP("kv3ctl", "БОД");
inline constexpr const char* kTypeSet = QT_TRANSLATE_NOOP("kv3ctl", "КЛЮЧ=ЗНАЧЕНИЕ");

// Usage errors (exit code 2). %1: CLI11's own words.
inline constexpr const char* kUsageError =
    QT_TRANSLATE_NOOP("kv3ctl", "ошибка в командной строке: %1\nСправка: kv3ctl --help");
// The command line's own errors: %1 the arguments, the option or the value concerned.
inline constexpr const char* kNotExpected = QT_TRANSLATE_NOOP("kv3ctl", "лишние аргументы: %1");
inline constexpr const char* kCommandRequired = QT_TRANSLATE_NOOP(
    "kv3ctl", "не указана команда: ports, identify, read, write, flash, pictures или backups");
inline constexpr const char* kRequired = QT_TRANSLATE_NOOP("kv3ctl", "не указан %1");
inline constexpr const char* kValueMissing = QT_TRANSLATE_NOOP("kv3ctl", "%1: не указано значение");
inline constexpr const char* kBadValueOf =
    QT_TRANSLATE_NOOP("kv3ctl", "%1: недопустимое значение %2");
inline constexpr const char* kNoPort =
    QT_TRANSLATE_NOOP("kv3ctl", "не указан порт: --port ПОРТ (или --port auto)");
inline constexpr const char* kOnePortOnly =
    QT_TRANSLATE_NOOP("kv3ctl", "команда %1 работает с одним портом");
inline constexpr const char* kAutoAlone =
    QT_TRANSLATE_NOOP("kv3ctl", "--port auto нельзя сочетать с другими портами");
inline constexpr const char* kBadBaud =
    QT_TRANSLATE_NOOP("kv3ctl", "--baud: ожидается положительное число, получено «%1»");
inline constexpr const char* kFileAndSet =
    QT_TRANSLATE_NOOP("kv3ctl", "укажите либо ФАЙЛ, либо --set, но не оба сразу");
inline constexpr const char* kNeitherFileNorSet =
    QT_TRANSLATE_NOOP("kv3ctl", "укажите ФАЙЛ конфигурации или хотя бы один --set");
inline constexpr const char* kSetSyntax =
    QT_TRANSLATE_NOOP("kv3ctl", "--set «%1»: ожидается КЛЮЧ=ЗНАЧЕНИЕ");
// %1: the word taken for a command.
inline constexpr const char* kUnknownCommand =
    QT_TRANSLATE_NOOP("kv3ctl", "неизвестная команда «%1»");
// %1: the port named twice.
inline constexpr const char* kPortTwice = QT_TRANSLATE_NOOP("kv3ctl", "порт %1 указан дважды");

// Input files (exit code 2). %1: the file as given.
inline constexpr const char* kNoSuchFile = QT_TRANSLATE_NOOP("kv3ctl", "%1: нет такого файла");
// %2: the folder.
inline constexpr const char* kNoOutputFolder =
    QT_TRANSLATE_NOOP("kv3ctl", "%1: папки %2 нет, или в неё нельзя писать");
inline constexpr const char* kNotRegularFile =
    QT_TRANSLATE_NOOP("kv3ctl", "%1: это не обычный файл");
inline constexpr const char* kCannotRead =
    QT_TRANSLATE_NOOP("kv3ctl", "%1: не удаётся прочитать файл (%2)");
inline constexpr const char* kEmptyFile = QT_TRANSLATE_NOOP("kv3ctl", "%1: файл пуст");
inline constexpr const char* kWrongExtension = QT_TRANSLATE_NOOP("kv3ctl", "%1: ожидается файл %2");
inline constexpr const char* kFirmwareTooLarge =
    QT_TRANSLATE_NOOP("kv3ctl", "%1: %2 байт — больше %3 байт, чем не бывает у "
                                "прошивки Kestrivane V3");
inline constexpr const char* kPicturesWrongSize = QT_TRANSLATE_NOOP(
    "kv3ctl", "%1: %2 байт; файл с изображениями — это ровно %3 байт (66 изображений и два байта "
              "настроек)");
inline constexpr const char* kWriteFailed =
    QT_TRANSLATE_NOOP("kv3ctl", "%1: не удаётся записать файл (%2)");

// A result or message that could not be written out. %1: stdout or stderr, %2: the system's
// words.
inline constexpr const char* kOutputFailed =
    QT_TRANSLATE_NOOP("kv3ctl", "не удаётся вывести результат в %1: %2");

// %1: the fields, "key=byte".
inline constexpr const char* kRawBytes = QT_TRANSLATE_NOOP(
    "kv3ctl", "предупреждение: байты записи вне допустимых значений сохранены как есть, числом: "
              "%1");

// Board results. %1: the port.
inline constexpr const char* kPortPrefix = QT_TRANSLATE_NOOP("kv3ctl", "%1: %2");
inline constexpr const char* kNoBoard =
    QT_TRANSLATE_NOOP("kv3ctl", "Kestrivane V3 не ответил на этом порту");
// %1: the first byte of the record.
inline constexpr const char* kInvalidRecord = QT_TRANSLATE_NOOP(
    "kv3ctl",
    "на плате нет действительной конфигурации (первый байт 0x%1). Запишите файл конфигурации "
    "целиком: kv3ctl write --port ПОРТ ФАЙЛ");
inline constexpr const char* kNoNewVersion =
    QT_TRANSLATE_NOOP("kv3ctl", "после прошивки плата не ответила на запрос версии");
// After a record write: the record read back is not the one written. %1: the fields.
inline constexpr const char* kVerifyFailed =
    QT_TRANSLATE_NOOP("kv3ctl", "проверка записи не прошла: плата хранит не то, что записано: %1");
// %1 the key, %2 the value written, %3 the value read back.
inline constexpr const char* kVerifyField =
    QT_TRANSLATE_NOOP("kv3ctl", "%1 (записано %2, прочитано %3)");
// A write to a board that held no valid record: there is no "before" to tell. %1: the port.
inline constexpr const char* kNoValidBefore = QT_TRANSLATE_NOOP(
    "kv3ctl", "%1: на плате не было действительной конфигурации: записывается вся конфигурация "
              "из файла");
inline constexpr const char* kNoChanges =
    QT_TRANSLATE_NOOP("kv3ctl", "изменений нет: на плате уже эта конфигурация");
// A write whose record the board holds already: no write command went out.
inline constexpr const char* kNothingWritten =
    QT_TRANSLATE_NOOP("kv3ctl", "на плату ничего не записано: она уже хранит эту конфигурацию");
inline constexpr const char* kDryRunDone =
    QT_TRANSLATE_NOOP("kv3ctl", "Пробный запуск: на плату ничего не записано");
// A signal stopped the work; the board was let go.
inline constexpr const char* kInterrupted = QT_TRANSLATE_NOOP("kv3ctl", "прервано");
// After kInterrupted, when a firmware upload was cut. %1: the port.
inline constexpr const char* kFirmwareCut = QT_TRANSLATE_NOOP(
    "kv3ctl", "прошивка загружена не полностью: плата может хранить неполную прошивку; прошейте "
              "её снова (kv3ctl flash --port %1 ФАЙЛ.kv3), прежде чем ею пользоваться");
inline constexpr const char* kNewVersion = QT_TRANSLATE_NOOP("kv3ctl", "версия %1");
inline constexpr const char* kRecordSaved =
    QT_TRANSLATE_NOOP("kv3ctl", "Конфигурация прочитана и записана в файл %1");
inline constexpr const char* kSucceeded = QT_TRANSLATE_NOOP("kv3ctl", "успешно");
// %1: the exit code, %2: the cause.
inline constexpr const char* kFailedWith = QT_TRANSLATE_NOOP("kv3ctl", "не выполнено (код %1): %2");
// %1 succeeded of %2.
inline constexpr const char* kSummary = QT_TRANSLATE_NOOP("kv3ctl", "итог: успешно %1 из %2");

// The backup of the record around a firmware upload (flash). %1: the file.
inline constexpr const char* kStepBackedUp =
    QT_TRANSLATE_NOOP("kv3ctl", "конфигурация сохранена: %1");
inline constexpr const char* kStepNoBackup = QT_TRANSLATE_NOOP(
    "kv3ctl", "на плате нет действительной конфигурации: резервная копия не сделана, "
              "восстанавливать нечего");
// %1: the new version.
inline constexpr const char* kStepFlashed =
    QT_TRANSLATE_NOOP("kv3ctl", "прошивка загружена, %1; читаю конфигурацию");
inline constexpr const char* kStepKept =
    QT_TRANSLATE_NOOP("kv3ctl", "конфигурация после прошивки та же, что до неё");
inline constexpr const char* kStepWiped = QT_TRANSLATE_NOOP(
    "kv3ctl", "после прошивки на плате нет действительной конфигурации: записываю резервную копию");
// %1: the keys of the fields.
inline constexpr const char* kStepChanged =
    QT_TRANSLATE_NOOP("kv3ctl", "прошивка изменила конфигурацию (%1): записываю резервную копию");
inline constexpr const char* kStepVerifying =
    QT_TRANSLATE_NOOP("kv3ctl", "резервная копия записана; читаю для проверки");
inline constexpr const char* kStepRestored =
    QT_TRANSLATE_NOOP("kv3ctl", "проверено: на плате прежняя конфигурация и новая прошивка");
// %1: the keys of the fields that differ, %2: the copy.
inline constexpr const char* kNotRestored = QT_TRANSLATE_NOOP(
    "kv3ctl", "проверка не прошла: плата хранит не то, что записано (%1); резервная копия "
              "осталась в файле %2");
// After new firmware the board told a version that is not newer. %1 its version now ("версия
// V1.0", "неизвестная версия (байт 0)"), %2 the one before, %3 the port.
inline constexpr const char* kVersionSame = QT_TRANSLATE_NOOP(
    "kv3ctl", "после прошивки плата сообщает ту же версию, что до неё (%1; до прошивки: %2): "
              "новая прошивка, возможно, не принята; проверьте файл и прошейте снова (kv3ctl "
              "flash --port %3 ФАЙЛ.kv3)");
inline constexpr const char* kVersionLower = QT_TRANSLATE_NOOP(
    "kv3ctl", "после прошивки плата сообщает более старую версию (%1; до прошивки: %2); "
              "проверьте, тот ли файл прошивки загружен, и прошейте снова (kv3ctl flash --port %3 "
              "ФАЙЛ.kv3)");
inline constexpr const char* kVersionUnreadable = QT_TRANSLATE_NOOP(
    "kv3ctl", "после прошивки плата сообщает не версию, а %1 (до прошивки: %2): плата, "
              "возможно, хранит неполную или чужую прошивку; прошейте её снова (kv3ctl flash "
              "--port %3 ФАЙЛ.kv3)");
inline constexpr const char* kNoBackups =
    QT_TRANSLATE_NOOP("kv3ctl", "резервных копий конфигурации нет (папка %1)");
// New firmware changed the record and flash was not asked to keep it. %1: "key: old → new", …
inline constexpr const char* kFlashChangedRecord = QT_TRANSLATE_NOOP(
    "kv3ctl", "предупреждение: новая прошивка изменила конфигурацию платы: %1.");
inline constexpr const char* kFlashErasedRecord = QT_TRANSLATE_NOOP(
    "kv3ctl", "предупреждение: после новой прошивки на плате нет действительной конфигурации.");
// %1: the copy, %2: the port.
inline constexpr const char* kRestoreWith = QT_TRANSLATE_NOOP(
    "kv3ctl", "Копия прежней конфигурации: %1; вернуть её: kv3ctl write --port %2 %1");

// Progress line: %1 bytes of %2.
inline constexpr const char* kBytesOf = QT_TRANSLATE_NOOP("kv3ctl", "%1 из %2 байт");
inline constexpr const char* kTimeLeft = QT_TRANSLATE_NOOP("kv3ctl", "осталось %1");
inline constexpr const char* kConnecting = QT_TRANSLATE_NOOP("kv3ctl", "связь…");
inline constexpr const char* kDone = QT_TRANSLATE_NOOP("kv3ctl", "готово за %1 с");
inline constexpr const char* kStopped = QT_TRANSLATE_NOOP("kv3ctl", "остановлено");
// A board's work ended well with no transfer (a dry run).
inline constexpr const char* kNothingSent = QT_TRANSLATE_NOOP("kv3ctl", "ничего не отправлено");

// --port auto and ports --probe.
inline constexpr const char* kAutoNone =
    QT_TRANSLATE_NOOP("kv3ctl", "ни одна плата не ответила (опрошено портов: %1)");
inline constexpr const char* kAutoSeveral =
    QT_TRANSLATE_NOOP("kv3ctl", "ответили несколько плат: %1. Укажите нужную: --port ПОРТ");
inline constexpr const char* kNoPorts = QT_TRANSLATE_NOOP("kv3ctl", "последовательных портов нет");
inline constexpr const char* kProbeBoard = QT_TRANSLATE_NOOP("kv3ctl", "плата %1");

// A text of this file in the language of the moment.
inline QString text(const char* source) {
    return QCoreApplication::translate("kv3ctl", source);
}

// The same, in the UTF-8 that CLI11 takes.
inline std::string utf8(const char* source) {
    return text(source).toStdString();
}

} // namespace kv3ctl::texts
