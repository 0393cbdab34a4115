#pragma once

#include <QCoreApplication>
#include <QString>

#include <array>

// The texts of the platform layer (serial port, files), kept in one place: in Russian, the
// language of the sources, and marked for the catalogue "kv3_common". They are shown through
// text(), so they follow the language the user chose.
namespace kv3::commonTexts {

// The answers of a question box about changes not kept yet, in this order.
inline constexpr const char* kCancel = QT_TRANSLATE_NOOP("kv3_common", "Отмена");
inline constexpr std::array<const char*, 3> kYesNoCancel = {
    QT_TRANSLATE_NOOP("kv3_common", "Да"), QT_TRANSLATE_NOOP("kv3_common", "Нет"), kCancel};

// Files the user names or the program finds.
// A save onto a file that is there already. %1: the file.
inline constexpr const char* kReplaceFile =
    QT_TRANSLATE_NOOP("kv3_common", "Файл %1 уже существует. Заменить его?");
inline constexpr const char* kNotRegularFile =
    QT_TRANSLATE_NOOP("kv3_common", "не обычный файл (папка, FIFO, сокет или устройство)");
inline constexpr const char* kNoFileName = QT_TRANSLATE_NOOP("kv3_common", "нет имени файла");

// What the board search found on a port where no board answered. %1: why the port would
// not open.
inline constexpr const char* kProbeSilent = QT_TRANSLATE_NOOP("kv3_common", "нет ответа");
inline constexpr const char* kProbeUnopenable =
    QT_TRANSLATE_NOOP("kv3_common", "не открывается: %1");

// The line under "Найти плату": the search under way, then what it found (%1 the port chosen,
// %2 its board's version) and each port's answer (%1, "port — answer; …").
inline constexpr const char* kProbeRunning = QT_TRANSLATE_NOOP("kv3_common", "Ищу плату…");
inline constexpr const char* kProbeFound =
    QT_TRANSLATE_NOOP("kv3_common", "На %1 отвечает плата: %2. Порт выбран.");
inline constexpr const char* kProbeNotFound =
    QT_TRANSLATE_NOOP("kv3_common", "Плата не найдена ни на одном порту.");
inline constexpr const char* kProbeNoPorts =
    QT_TRANSLATE_NOOP("kv3_common", "Портов нет: подключите плату и нажмите «Найти плату» снова.");
inline constexpr const char* kProbeAnswers = QT_TRANSLATE_NOOP("kv3_common", "Ответы: %1.");

// "Справка › Руководство": the page that is not there. %1: the page.
inline constexpr const char* kNoManual =
    QT_TRANSLATE_NOOP("kv3_common", "Руководство не найдено: %1");

// The menu "Файл" of both windows and its last item.
inline constexpr const char* kFileMenu = QT_TRANSLATE_NOOP("kv3_common", "Файл");
inline constexpr const char* kExitItem = QT_TRANSLATE_NOOP("kv3_common", "Выход");

// The menu "Справка" of both windows, and its "О программе" box: %1 the program's description,
// %2 its name, %3 its version.
inline constexpr const char* kHelpMenu = QT_TRANSLATE_NOOP("kv3_common", "Справка");
inline constexpr const char* kManualItem = QT_TRANSLATE_NOOP("kv3_common", "Руководство");
inline constexpr const char* kAboutItem = QT_TRANSLATE_NOOP("kv3_common", "О программе");
inline constexpr const char* kAboutBox = QT_TRANSLATE_NOOP("kv3_common", "%1\n%2, версия %3");
// The licence, the box's last line.
inline constexpr const char* kLicence =
    QT_TRANSLATE_NOOP("kv3_common", "Лицензия: GNU GPL версии 3 или более поздней "
                                    "(GPL-3.0-or-later), без каких-либо гарантий.");

// The port setup dialog.
inline constexpr const char* kPortSetupTitle =
    QT_TRANSLATE_NOOP("kv3_common", "Настройка COM порта");
inline constexpr const char* kFindBoard = QT_TRANSLATE_NOOP("kv3_common", "Найти плату");
// Its rows, and the entries of its lists that are words.
inline constexpr const char* kPortRow = QT_TRANSLATE_NOOP("kv3_common", "Порт");
inline constexpr const char* kBaudRow = QT_TRANSLATE_NOOP("kv3_common", "Скорость, бод");
inline constexpr const char* kDataBitsRow = QT_TRANSLATE_NOOP("kv3_common", "Биты данных");
inline constexpr const char* kStopBitsRow = QT_TRANSLATE_NOOP("kv3_common", "Стоповые биты");
inline constexpr const char* kParityRow = QT_TRANSLATE_NOOP("kv3_common", "Чётность");
inline constexpr const char* kFlowRow = QT_TRANSLATE_NOOP("kv3_common", "Управление потоком");
inline constexpr const char* kOneAndHalfStop = QT_TRANSLATE_NOOP("kv3_common", "1,5");
inline constexpr const char* kParityNone = QT_TRANSLATE_NOOP("kv3_common", "Без чётности");
inline constexpr const char* kParityEven = QT_TRANSLATE_NOOP("kv3_common", "Чётная");
inline constexpr const char* kParityOdd = QT_TRANSLATE_NOOP("kv3_common", "Нечётная");
inline constexpr const char* kParityMark = QT_TRANSLATE_NOOP("kv3_common", "Всегда 1 (Mark)");
inline constexpr const char* kParitySpace = QT_TRANSLATE_NOOP("kv3_common", "Всегда 0 (Space)");
inline constexpr const char* kFlowNone = QT_TRANSLATE_NOOP("kv3_common", "Без управления");
inline constexpr const char* kFlowHardware =
    QT_TRANSLATE_NOOP("kv3_common", "Аппаратное (RTS/CTS)");
inline constexpr const char* kFlowSoftware =
    QT_TRANSLATE_NOOP("kv3_common", "Программное (XON/XOFF)");

// The options of a window program's command line.
inline constexpr const char* kHelpOption =
    QT_TRANSLATE_NOOP("kv3_common", "Показать эту справку и выйти.");
inline constexpr const char* kVersionOption =
    QT_TRANSLATE_NOOP("kv3_common", "Показать версию и выйти.");
inline constexpr const char* kLanguageOption =
    QT_TRANSLATE_NOOP("kv3_common", "Язык текстов: ru или en.");

// %1: the language asked for, %2: those known.
inline constexpr const char* kUnknownLanguage =
    QT_TRANSLATE_NOOP("kv3_common", "неизвестный язык «%1» (известны: %2)");

// The serial port. A failed open is one of these, or kCannotOpen where none fits, with the port
// component's message "Unable to open com port …: system error N (…)" in brackets after it.
// %1: the port.
inline constexpr const char* kCannotOpen =
    QT_TRANSLATE_NOOP("kv3_common", "COM-порт %1 не открывается.");
inline constexpr const char* kPortBusy =
    QT_TRANSLATE_NOOP("kv3_common", "Порт занят: его держит открытым другая программа.");
// Another program (or another window) holds the device locked, under whatever name it opened
// it. %1: the holder's program name, %2: its process number.
inline constexpr const char* kPortHeld =
    QT_TRANSLATE_NOOP("kv3_common", "Порт занят другой программой.");
inline constexpr const char* kPortHeldBy =
    QT_TRANSLATE_NOOP("kv3_common", "Порт занят программой %1, pid %2.");
// The device is there, but the user may not open it. %1: the device's group, %2: the device.
inline constexpr const char* kPortPermission = QT_TRANSLATE_NOOP(
    "kv3_common", "Нет доступа к %2: устройство принадлежит группе \"%1\", в которую ваш "
                  "пользователь не входит. Добавьте себя в неё командой\n"
                  "sudo usermod -aG %1 $USER\n"
                  "затем выйдите из системы и войдите снова.");
inline constexpr const char* kNoSuchPort =
    QT_TRANSLATE_NOOP("kv3_common", "Такого порта нет: проверьте имя порта и подключение кабеля.");
// %1: the port, %2: the system's words, bracketed after ours.
inline constexpr const char* kPortLost = QT_TRANSLATE_NOOP(
    "kv3_common",
    "Связь с COM-портом %1 потеряна: устройство отключено или перестало работать (%2)");
inline constexpr const char* kPortLostOther =
    QT_TRANSLATE_NOOP("kv3_common", "Связь с COM-портом %1 потеряна (%2).");
inline constexpr const char* kNoLongerReadable =
    QT_TRANSLATE_NOOP("kv3_common", "его больше нельзя прочитать");
inline constexpr const char* kWriteFailed =
    QT_TRANSLATE_NOOP("kv3_common", "Запись в COM-порт %1 не удалась (%2).");
inline constexpr const char* kReadFailed =
    QT_TRANSLATE_NOOP("kv3_common", "Чтение из COM-порта %1 не удалось (%2).");
inline constexpr const char* kLineSettingsFailed =
    QT_TRANSLATE_NOOP("kv3_common", "Не удаётся применить настройки линии к COM-порту %1 (%2).");
inline constexpr const char* kNotOpen = QT_TRANSLATE_NOOP("kv3_common", "COM-порт не открыт");
// %1: the port, %2 bytes not sent of %3, %4: why.
inline constexpr const char* kBoardNotTaking = QT_TRANSLATE_NOOP(
    "kv3_common",
    "Запись в COM-порт %1 не удалась: плата не принимает посылаемые ей данные (не отправлено %2 "
    "из %3 байт; %4).\nПроверьте, что плата включена и работает, затем настройте порт заново.");
inline constexpr const char* kRestNotTaken =
    QT_TRANSLATE_NOOP("kv3_common", "остаток не принят за %1 мс");
inline constexpr const char* kSendBufferFull =
    QT_TRANSLATE_NOOP("kv3_common", "буфер передачи порта полон: системная ошибка %1 (%2)");

// The system's reasons for a failed file operation (SystemErrors.h). %1 one of the sentences
// below, %2 the system's own words.
inline constexpr const char* kErrorWithWords = QT_TRANSLATE_NOOP("kv3_common", "%1 (%2)");
inline constexpr const char* kErrorNoSpace = QT_TRANSLATE_NOOP("kv3_common", "на диске нет места");
inline constexpr const char* kErrorQuota =
    QT_TRANSLATE_NOOP("kv3_common", "исчерпана дисковая квота пользователя");
inline constexpr const char* kErrorPermission = QT_TRANSLATE_NOOP("kv3_common", "нет прав доступа");
inline constexpr const char* kErrorReadOnly =
    QT_TRANSLATE_NOOP("kv3_common", "файловая система доступна только для чтения");
inline constexpr const char* kErrorNoSuchFile =
    QT_TRANSLATE_NOOP("kv3_common", "нет такого файла или папки");
inline constexpr const char* kErrorIsFolder = QT_TRANSLATE_NOOP("kv3_common", "это папка");
inline constexpr const char* kErrorExists = QT_TRANSLATE_NOOP("kv3_common", "файл уже существует");
inline constexpr const char* kErrorNameTooLong =
    QT_TRANSLATE_NOOP("kv3_common", "слишком длинное имя файла");
inline constexpr const char* kErrorIo = QT_TRANSLATE_NOOP("kv3_common", "ошибка ввода-вывода");
inline constexpr const char* kErrorTooLarge = QT_TRANSLATE_NOOP("kv3_common", "файл слишком велик");
inline constexpr const char* kErrorTooManyFiles =
    QT_TRANSLATE_NOOP("kv3_common", "открыто слишком много файлов");
inline constexpr const char* kErrorOther = QT_TRANSLATE_NOOP("kv3_common", "ошибка системы");

// What stops a command-line program, in the order of its exit codes 130, 143 and 129: the
// signals on Linux, the console's events on Windows.
inline constexpr const char* kStopRequestsPosix =
    QT_TRANSLATE_NOOP("kv3_common", "сигналом SIGINT, SIGTERM, SIGHUP");
inline constexpr const char* kStopRequestsWindows =
    QT_TRANSLATE_NOOP("kv3_common", "клавишами Ctrl-C или Ctrl-Break, выходом из системы, "
                                    "закрытием консоли");

// A text marked for the catalogue "kv3_common", in the language of the moment.
inline QString text(const char* source) {
    return QCoreApplication::translate("kv3_common", source);
}

} // namespace kv3::commonTexts
