<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>kv3_common</name>
    <message>
        <source>не обычный файл (папка, FIFO, сокет или устройство)</source>
        <translation>not a regular file (a folder, FIFO, socket or device)</translation>
    </message>
    <message>
        <source>нет имени файла</source>
        <translation>no file name</translation>
    </message>
    <message>
        <source>неизвестный язык «%1» (известны: %2)</source>
        <translation>unknown language &quot;%1&quot; (known: %2)</translation>
    </message>
    <message>
        <source>Порт занят: его держит открытым другая программа.</source>
        <translation>The port is busy: another program holds it open.</translation>
    </message>
    <message>
        <source>Такого порта нет: проверьте имя порта и подключение кабеля.</source>
        <translation>No such port: check the port&apos;s name and that the cable is plugged in.</translation>
    </message>
    <message>
        <source>Связь с COM-портом %1 потеряна: устройство отключено или перестало работать (%2)</source>
        <translation>Connection to com port %1 lost: the device was unplugged or stopped working (%2)</translation>
    </message>
    <message>
        <source>его больше нельзя прочитать</source>
        <translation>it can no longer be read</translation>
    </message>
    <message>
        <source>COM-порт не открыт</source>
        <translation>The com port is not open</translation>
    </message>
    <message>
        <source>Запись в COM-порт %1 не удалась: плата не принимает посылаемые ей данные (не отправлено %2 из %3 байт; %4).
Проверьте, что плата включена и работает, затем настройте порт заново.</source>
        <translation>Write to com port %1 failed: the board is not taking the data sent to it (%2 of %3 bytes not sent; %4).
Check that the board is switched on and running, then set up the port again.</translation>
    </message>
    <message>
        <source>остаток не принят за %1 мс</source>
        <translation>the rest was not taken within %1 ms</translation>
    </message>
    <message>
        <source>буфер передачи порта полон: системная ошибка %1 (%2)</source>
        <translation>the port&apos;s send buffer is full: system error %1 (%2)</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Порт занят другой программой.</source>
        <translation>The port is held by another program.</translation>
    </message>
    <message>
        <source>Порт занят программой %1, pid %2.</source>
        <translation>The port is held by the program %1, pid %2.</translation>
    </message>
    <message>
        <source>Файл %1 уже существует. Заменить его?</source>
        <translation>The file %1 already exists. Replace it?</translation>
    </message>
    <message>
        <source>Показать эту справку и выйти.</source>
        <translation>Show this help and exit.</translation>
    </message>
    <message>
        <source>Показать версию и выйти.</source>
        <translation>Show the version and exit.</translation>
    </message>
    <message>
        <source>Язык текстов: ru или en.</source>
        <translation>Language of the texts: ru or en.</translation>
    </message>
    <message>
        <source>нет ответа</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>сигналом SIGINT, SIGTERM, SIGHUP</source>
        <translation>SIGINT, SIGTERM, SIGHUP</translation>
    </message>
    <message>
        <source>клавишами Ctrl-C или Ctrl-Break, выходом из системы, закрытием консоли</source>
        <translation>Ctrl-C or Ctrl-Break, logging off, closing the console</translation>
    </message>
    <message>
        <source>не открывается: %1</source>
        <translation>cannot open: %1</translation>
    </message>
    <message>
        <source>Руководство не найдено: %1</source>
        <translation>The manual was not found: %1</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Руководство</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>%1
%2, версия %3</source>
        <translation>%1
%2, version %3</translation>
    </message>
    <message>
        <source>Настройка COM порта</source>
        <translation>COM port setup</translation>
    </message>
    <message>
        <source>Найти плату</source>
        <translation>Find board</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Лицензия: GNU GPL версии 3 или более поздней (GPL-3.0-or-later), без каких-либо гарантий.</source>
        <translation>Licence: GNU GPL version 3 or later (GPL-3.0-or-later), without any warranty.</translation>
    </message>
    <message>
        <source>COM-порт %1 не открывается.</source>
        <translation>Com port %1 does not open.</translation>
    </message>
    <message>
        <source>Нет доступа к %2: устройство принадлежит группе &quot;%1&quot;, в которую ваш пользователь не входит. Добавьте себя в неё командой
sudo usermod -aG %1 $USER
затем выйдите из системы и войдите снова.</source>
        <translation>No access to %2: the device belongs to the group &quot;%1&quot;, which your user is not in. Add yourself to it with
sudo usermod -aG %1 $USER
then log out and log in again.</translation>
    </message>
    <message>
        <source>Связь с COM-портом %1 потеряна (%2).</source>
        <translation>Connection to com port %1 lost (%2).</translation>
    </message>
    <message>
        <source>Запись в COM-порт %1 не удалась (%2).</source>
        <translation>Write to com port %1 failed (%2).</translation>
    </message>
    <message>
        <source>Чтение из COM-порта %1 не удалось (%2).</source>
        <translation>Read from com port %1 failed (%2).</translation>
    </message>
    <message>
        <source>Не удаётся применить настройки линии к COM-порту %1 (%2).</source>
        <translation>Unable to apply the line settings to com port %1 (%2).</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Скорость, бод</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>Биты данных</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>Стоповые биты</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>Чётность</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>Управление потоком</source>
        <translation>Flow control</translation>
    </message>
    <message>
        <source>1,5</source>
        <translation>1.5</translation>
    </message>
    <message>
        <source>Чётная</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>Нечётная</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>Всегда 1 (Mark)</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Всегда 0 (Space)</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Аппаратное (RTS/CTS)</source>
        <translation>Hardware (RTS/CTS)</translation>
    </message>
    <message>
        <source>Программное (XON/XOFF)</source>
        <translation>Software (XON/XOFF)</translation>
    </message>
    <message>
        <source>Без чётности</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Без управления</source>
        <translation>None</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>исчерпана дисковая квота пользователя</source>
        <translation>the user&apos;s disk quota is used up</translation>
    </message>
    <message>
        <source>нет прав доступа</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>файловая система доступна только для чтения</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>нет такого файла или папки</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>это папка</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>файл уже существует</source>
        <translation>the file exists already</translation>
    </message>
    <message>
        <source>слишком длинное имя файла</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>открыто слишком много файлов</source>
        <translation>too many files are open</translation>
    </message>
    <message>
        <source>ошибка системы</source>
        <translation>system error</translation>
    </message>
    <message>
        <source>Ищу плату…</source>
        <translation>Looking for the board…</translation>
    </message>
    <message>
        <source>На %1 отвечает плата: %2. Порт выбран.</source>
        <translation>A board answers on %1: %2. The port is selected.</translation>
    </message>
    <message>
        <source>Плата не найдена ни на одном порту.</source>
        <translation>No board was found on any port.</translation>
    </message>
    <message>
        <source>Портов нет: подключите плату и нажмите «Найти плату» снова.</source>
        <translation>No ports: connect the board and press “Find board” again.</translation>
    </message>
    <message>
        <source>Ответы: %1.</source>
        <translation>Answers: %1.</translation>
    </message>
</context>
</TS>
