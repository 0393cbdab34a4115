#pragma once

// kv3ctl's texts, in the users' language, kept in one place. The results of the board's
// transfers use the configurator's own texts (devconfig's Texts.h); keys, JSON and option names
// stay ASCII, since scripts read them.
namespace kv3ctl::texts {

inline constexpr const char* kDescription =
    "kv3ctl — Kestrivane V3 из командной строки: версия, чтение и запись конфигурации, "
    "прошивка и изображения, на одной или нескольких платах сразу.";
inline constexpr const char* kExitCodes = "Коды завершения:\n"
                                          "  0  успешно\n"
                                          "  1  плата или порт отказали (порт не открывается, "
                                          "плата перестала отвечать, устройство пропало)\n"
                                          "  2  ошибка в командной строке или во входном файле "
                                          "(на плату не отправлено ни байта)\n"
                                          "  3  плата не ответила на порту";

// Help of the subcommands and options.
inline constexpr const char* kHelpPorts =
    "список последовательных портов (и запущенных симуляторов платы)";
inline constexpr const char* kHelpProbe =
    "опросить каждый порт (параллельно) и отметить ответившие платы с их версией";
inline constexpr const char* kHelpIdentify = "показать версию прошивки платы";
inline constexpr const char* kHelpRead = "прочитать конфигурацию платы в файл конфигурации";
inline constexpr const char* kHelpOutput = "записать файл конфигурации сюда (без -o: на stdout)";
inline constexpr const char* kHelpWrite =
    "записать файл конфигурации на плату, или прочитать конфигурацию, изменить поля (--set) и "
    "записать обратно";
inline constexpr const char* kHelpWriteFile = "файл конфигурации (JSON)";
inline constexpr const char* kHelpSet = "изменить поле: КЛЮЧ=ЗНАЧЕНИЕ (можно несколько раз)";
inline constexpr const char* kHelpFlash = "загрузить прошивку (.kv3), затем показать новую версию";
inline constexpr const char* kHelpFlashFile = "файл прошивки .kv3";
inline constexpr const char* kHelpPictures =
    "загрузить файл с изображениями (.pct) для светодиодной матрицы";
inline constexpr const char* kHelpPicturesFile = "файл с изображениями .pct";
inline constexpr const char* kHelpPort =
    "порт платы; auto — опросить все порты, ответить должна ровно одна плата";
inline constexpr const char* kHelpPortMany =
    "порт платы; несколько --port — все платы сразу; auto — опросить все порты, ответить "
    "должна ровно одна плата";
inline constexpr const char* kHelpBaud = "скорость порта, бод (по умолчанию 115200)";
inline constexpr const char* kHelpJson = "результаты в JSON: один объект на результат, на stdout";
inline constexpr const char* kHelpQuiet = "без строки хода передачи и без пояснений на stderr";
inline constexpr const char* kHelpHelp = "показать эту справку";
inline constexpr const char* kHelpVersion = "показать версию kv3ctl";
inline constexpr const char* kKeysHeader =
    "Ключи файла конфигурации и их допустимые значения (значение — то, что показывает окно "
    "конфигуратора; null — ничего не выбрано):";
inline constexpr const char* kSetExample =
    "Пример: kv3ctl write --port /dev/ttyUSB0 --set master_clock=384Fs --set "
    "\"i2s_output=DUAL MONO\"";

// CLI11's labels in the help.
inline constexpr const char* kLabelUsage = "Использование";
inline constexpr const char* kLabelOptions = "ПАРАМЕТРЫ";
inline constexpr const char* kLabelSubcommand = "КОМАНДА";
inline constexpr const char* kLabelPositionals = "Аргументы";
inline constexpr const char* kLabelRequired = "(обязательно)";
inline constexpr const char* kGroupOptions = "Параметры";
inline constexpr const char* kGroupCommands = "Команды";
inline constexpr const char* kTypePort = "ПОРТ";
inline constexpr const char* kTypeFile = "ФАЙЛ";
inline constexpr const char* kTypeBaud = "БОД";
inline constexpr const char* kTypeSet = "КЛЮЧ=ЗНАЧЕНИЕ";

// Usage errors (exit code 2). %1: CLI11's own words.
inline constexpr const char* kUsageError = "ошибка в командной строке: %1\nСправка: kv3ctl --help";
inline constexpr const char* kNoPort = "не указан порт: --port ПОРТ (или --port auto)";
inline constexpr const char* kOnePortOnly = "команда %1 работает с одним портом";
inline constexpr const char* kAutoAlone = "--port auto нельзя сочетать с другими портами";
inline constexpr const char* kBadBaud = "--baud: ожидается положительное число, получено «%1»";
inline constexpr const char* kFileAndSet = "укажите либо ФАЙЛ, либо --set, но не оба сразу";
inline constexpr const char* kNeitherFileNorSet =
    "укажите ФАЙЛ конфигурации или хотя бы один --set";
inline constexpr const char* kSetSyntax = "--set «%1»: ожидается КЛЮЧ=ЗНАЧЕНИЕ";
// %1: the port named twice.
inline constexpr const char* kPortTwice = "порт %1 указан дважды";

// Input files (exit code 2). %1: the file as given.
inline constexpr const char* kNoSuchFile = "%1: нет такого файла";
// %2: the folder.
inline constexpr const char* kNoOutputFolder = "%1: папки %2 нет, или в неё нельзя писать";
inline constexpr const char* kNotRegularFile = "%1: это не обычный файл";
inline constexpr const char* kCannotRead = "%1: не удаётся прочитать файл (%2)";
inline constexpr const char* kEmptyFile = "%1: файл пуст";
inline constexpr const char* kWrongExtension = "%1: ожидается файл %2";
inline constexpr const char* kFirmwareTooLarge = "%1: %2 байт — больше %3 байт, чем не бывает у "
                                                 "прошивки Kestrivane V3";
inline constexpr const char* kPicturesWrongSize =
    "%1: %2 байт; файл с изображениями — это ровно %3 байт (66 изображений и два байта "
    "настроек)";
inline constexpr const char* kConfigTooLarge = "%1: %2 байт — слишком велик для файла конфигурации";
inline constexpr const char* kWriteFailed = "%1: не удаётся записать файл (%2)";

// Board results. %1: the port.
inline constexpr const char* kPortPrefix = "%1: %2";
inline constexpr const char* kNoBoard = "Kestrivane V3 не ответил на этом порту";
// %1: the first byte of the record.
inline constexpr const char* kInvalidRecord =
    "на плате нет действительной конфигурации (первый байт 0x%1). Запишите файл конфигурации "
    "целиком: kv3ctl write --port ПОРТ ФАЙЛ";
inline constexpr const char* kNoNewVersion = "после прошивки плата не ответила на запрос версии";
// %1: the byte.
inline constexpr const char* kUnknownVersion = "неизвестная версия (байт %1)";
inline constexpr const char* kNewVersion = "версия %1";
inline constexpr const char* kRecordSaved = "Конфигурация прочитана и записана в файл %1";
inline constexpr const char* kSucceeded = "успешно";
// %1: the exit code, %2: the cause.
inline constexpr const char* kFailedWith = "не выполнено (код %1): %2";
// %1 succeeded of %2.
inline constexpr const char* kSummary = "итог: успешно %1 из %2";

// Progress line: %1 bytes of %2.
inline constexpr const char* kBytesOf = "%1 из %2 байт";
inline constexpr const char* kBytesPerSecond = "%1 КБ/с";
inline constexpr const char* kTimeLeft = "осталось %1";
inline constexpr const char* kConnecting = "связь…";
inline constexpr const char* kDone = "готово за %1 с";
inline constexpr const char* kStopped = "остановлено";

// --port auto and ports --probe.
inline constexpr const char* kAutoNone = "ни одна плата не ответила (опрошено портов: %1)";
inline constexpr const char* kAutoSeveral =
    "ответили несколько плат: %1. Укажите нужную: --port ПОРТ";
inline constexpr const char* kNoPorts = "последовательных портов нет";
inline constexpr const char* kProbeBoard = "плата %1";
inline constexpr const char* kProbeSilent = "нет ответа";
inline constexpr const char* kProbeFailed = "не открывается: %1";

} // namespace kv3ctl::texts
