<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>kv3ctl</name>
    <message>
        <source>kv3ctl — Kestrivane V3 из командной строки: версия, чтение и запись конфигурации, прошивка и изображения, на одной или нескольких платах сразу.</source>
        <translation>kv3ctl — the Kestrivane V3 from the command line: version, reading and writing the configuration, firmware and pictures, on one board or several at once.</translation>
    </message>
    <message>
        <source>список последовательных портов (и запущенных симуляторов платы)</source>
        <translation>list the serial ports (and the running board simulators)</translation>
    </message>
    <message>
        <source>опросить каждый порт (параллельно) и отметить ответившие платы с их версией</source>
        <translation>ask every port (at once) and mark the boards that answered, with their version</translation>
    </message>
    <message>
        <source>показать версию прошивки платы</source>
        <translation>show the board&apos;s firmware version</translation>
    </message>
    <message>
        <source>прочитать конфигурацию платы в файл конфигурации</source>
        <translation>read the board&apos;s configuration into a configuration file</translation>
    </message>
    <message>
        <source>записать файл конфигурации сюда (без -o: на stdout)</source>
        <translation>write the configuration file here (without -o: to stdout)</translation>
    </message>
    <message>
        <source>записать файл конфигурации на плату, или прочитать конфигурацию, изменить поля (--set) и записать обратно</source>
        <translation>write a configuration file to the board, or read the configuration, change fields (--set) and write it back</translation>
    </message>
    <message>
        <source>файл конфигурации (JSON)</source>
        <translation>configuration file (JSON)</translation>
    </message>
    <message>
        <source>изменить поле: КЛЮЧ=ЗНАЧЕНИЕ (можно несколько раз)</source>
        <translation>change a field: KEY=VALUE (may be repeated)</translation>
    </message>
    <message>
        <source>файл прошивки .kv3</source>
        <translation>firmware file .kv3</translation>
    </message>
    <message>
        <source>загрузить файл с изображениями (.pct) для светодиодной матрицы</source>
        <translation>upload a picture file (.pct) for the LED matrix</translation>
    </message>
    <message>
        <source>файл с изображениями .pct</source>
        <translation>picture file .pct</translation>
    </message>
    <message>
        <source>порт платы; auto — опросить все порты, ответить должна ровно одна плата</source>
        <translation>the board&apos;s port; auto: ask every port, exactly one board must answer</translation>
    </message>
    <message>
        <source>порт платы; несколько --port — все платы сразу; auto — опросить все порты, ответить должна ровно одна плата</source>
        <translation>the board&apos;s port; several --port: all boards at once; auto: ask every port, exactly one board must answer</translation>
    </message>
    <message>
        <source>скорость порта, бод (по умолчанию 115200)</source>
        <translation>port speed, baud (default 115200)</translation>
    </message>
    <message>
        <source>результаты в JSON: один объект на результат, на stdout</source>
        <translation>results in JSON: one object per result, on stdout</translation>
    </message>
    <message>
        <source>без строки хода передачи и без пояснений на stderr</source>
        <translation>no progress line and no explanations on stderr</translation>
    </message>
    <message>
        <source>показать эту справку</source>
        <translation>show this help</translation>
    </message>
    <message>
        <source>язык сообщений (без него: KV3_LANG, затем язык, выбранный в окнах, иначе русский)</source>
        <translation>language of the messages (without it: KV3_LANG, then the language chosen in the windows, else Russian)</translation>
    </message>
    <message>
        <source>показать версию kv3ctl</source>
        <translation>show kv3ctl&apos;s version</translation>
    </message>
    <message>
        <source>Ключи файла конфигурации и их допустимые значения (значение — то, что показывает окно конфигуратора, по-русски или по-английски, без учёта регистра; null — ничего не выбрано):</source>
        <translation>Keys of the configuration file and their allowed values (a value is the option&apos;s text as the configurator shows it, in Russian or in English, regardless of case; null: nothing chosen):</translation>
    </message>
    <message>
        <source>Пример: kv3ctl write --port %1 --set master_clock=384Fs --set &quot;i2s_output=DUAL MONO&quot;</source>
        <translation>Example: kv3ctl write --port %1 --set master_clock=384Fs --set &quot;i2s_output=DUAL MONO&quot;</translation>
    </message>
    <message>
        <source>Использование</source>
        <translation>Usage</translation>
    </message>
    <message>
        <source>ПАРАМЕТРЫ</source>
        <translation>OPTIONS</translation>
    </message>
    <message>
        <source>КОМАНДА</source>
        <translation>COMMAND</translation>
    </message>
    <message>
        <source>Аргументы</source>
        <translation>Arguments</translation>
    </message>
    <message>
        <source>(обязательно)</source>
        <translation>(required)</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Команды</source>
        <translation>Commands</translation>
    </message>
    <message>
        <source>ПОРТ</source>
        <translation>PORT</translation>
    </message>
    <message>
        <source>ФАЙЛ</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>БОД</source>
        <translation>BAUD</translation>
    </message>
    <message>
        <source>КЛЮЧ=ЗНАЧЕНИЕ</source>
        <translation>KEY=VALUE</translation>
    </message>
    <message>
        <source>ошибка в командной строке: %1
Справка: kv3ctl --help</source>
        <translation>error in the command line: %1
Help: kv3ctl --help</translation>
    </message>
    <message>
        <source>не указан порт: --port ПОРТ (или --port auto)</source>
        <translation>no port given: --port PORT (or --port auto)</translation>
    </message>
    <message>
        <source>команда %1 работает с одним портом</source>
        <translation>the command %1 works on one port</translation>
    </message>
    <message>
        <source>--port auto нельзя сочетать с другими портами</source>
        <translation>--port auto cannot be combined with other ports</translation>
    </message>
    <message>
        <source>--baud: ожидается положительное число, получено «%1»</source>
        <translation>--baud: a positive number expected, got &quot;%1&quot;</translation>
    </message>
    <message>
        <source>укажите либо ФАЙЛ, либо --set, но не оба сразу</source>
        <translation>give either FILE or --set, not both</translation>
    </message>
    <message>
        <source>укажите ФАЙЛ конфигурации или хотя бы один --set</source>
        <translation>give a configuration FILE or at least one --set</translation>
    </message>
    <message>
        <source>--set «%1»: ожидается КЛЮЧ=ЗНАЧЕНИЕ</source>
        <translation>--set &quot;%1&quot;: KEY=VALUE expected</translation>
    </message>
    <message>
        <source>порт %1 указан дважды</source>
        <translation>the port %1 is given twice</translation>
    </message>
    <message>
        <source>%1: нет такого файла</source>
        <translation>%1: no such file</translation>
    </message>
    <message>
        <source>%1: папки %2 нет, или в неё нельзя писать</source>
        <translation>%1: the folder %2 does not exist or cannot be written</translation>
    </message>
    <message>
        <source>%1: это не обычный файл</source>
        <translation>%1: not a regular file</translation>
    </message>
    <message>
        <source>%1: не удаётся прочитать файл (%2)</source>
        <translation>%1: cannot read the file (%2)</translation>
    </message>
    <message>
        <source>%1: файл пуст</source>
        <translation>%1: the file is empty</translation>
    </message>
    <message>
        <source>%1: ожидается файл %2</source>
        <translation>%1: a %2 file expected</translation>
    </message>
    <message>
        <source>%1: %2 байт — больше %3 байт, чем не бывает у прошивки Kestrivane V3</source>
        <translation>%1: %2 bytes, more than the %3 bytes any Kestrivane V3 firmware has</translation>
    </message>
    <message>
        <source>%1: %2 байт; файл с изображениями — это ровно %3 байт (66 изображений и два байта настроек)</source>
        <translation>%1: %2 bytes; a picture file is exactly %3 bytes (66 images and two option bytes)</translation>
    </message>
    <message>
        <source>%1: не удаётся записать файл (%2)</source>
        <translation>%1: cannot write the file (%2)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Kestrivane V3 не ответил на этом порту</source>
        <translation>no Kestrivane V3 answered on this port</translation>
    </message>
    <message>
        <source>на плате нет действительной конфигурации (первый байт 0x%1). Запишите файл конфигурации целиком: kv3ctl write --port ПОРТ ФАЙЛ</source>
        <translation>the board holds no valid configuration (first byte 0x%1). Write a whole configuration file: kv3ctl write --port PORT FILE</translation>
    </message>
    <message>
        <source>после прошивки плата не ответила на запрос версии</source>
        <translation>after the firmware upload the board did not answer the version request</translation>
    </message>
    <message>
        <source>версия %1</source>
        <translation>version %1</translation>
    </message>
    <message>
        <source>Конфигурация прочитана и записана в файл %1</source>
        <translation>Configuration read and written to the file %1</translation>
    </message>
    <message>
        <source>успешно</source>
        <translation>succeeded</translation>
    </message>
    <message>
        <source>не выполнено (код %1): %2</source>
        <translation>failed (code %1): %2</translation>
    </message>
    <message>
        <source>итог: успешно %1 из %2</source>
        <translation>in all: %1 of %2 succeeded</translation>
    </message>
    <message>
        <source>%1 из %2 байт</source>
        <translation>%1 of %2 bytes</translation>
    </message>
    <message>
        <source>осталось %1</source>
        <translation>%1 left</translation>
    </message>
    <message>
        <source>связь…</source>
        <translation>connecting…</translation>
    </message>
    <message>
        <source>готово за %1 с</source>
        <translation>done in %1 s</translation>
    </message>
    <message>
        <source>остановлено</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>ни одна плата не ответила (опрошено портов: %1)</source>
        <translation>no board answered (ports asked: %1)</translation>
    </message>
    <message>
        <source>ответили несколько плат: %1. Укажите нужную: --port ПОРТ</source>
        <translation>several boards answered: %1. Name the one: --port PORT</translation>
    </message>
    <message>
        <source>последовательных портов нет</source>
        <translation>there are no serial ports</translation>
    </message>
    <message>
        <source>плата %1</source>
        <translation>board %1</translation>
    </message>
    <message>
        <source>лишние аргументы: %1</source>
        <translation>arguments not expected: %1</translation>
    </message>
    <message>
        <source>не указан %1</source>
        <translation>%1 not given</translation>
    </message>
    <message>
        <source>%1: не указано значение</source>
        <translation>%1: no value given</translation>
    </message>
    <message>
        <source>%1: недопустимое значение %2</source>
        <translation>%1: value %2 not allowed</translation>
    </message>
    <message>
        <source>предупреждение: байты записи вне допустимых значений сохранены как есть, числом: %1</source>
        <translation>warning: record bytes outside the allowed values were kept as they are, as numbers: %1</translation>
    </message>
    <message>
        <source>сохранить конфигурацию платы: после прошивки прочитать её и, если прошивка её изменила или стёрла, записать резервную копию обратно и проверить</source>
        <translation>keep the board&apos;s configuration: read it after the upload and, if the firmware changed or erased it, write the backup back and verify it</translation>
    </message>
    <message>
        <source>не указана команда: ports, identify, read, write, flash, pictures или backups</source>
        <translation>no command given: ports, identify, read, write, flash, pictures or backups</translation>
    </message>
    <message>
        <source>конфигурация сохранена: %1</source>
        <translation>configuration backed up: %1</translation>
    </message>
    <message>
        <source>на плате нет действительной конфигурации: резервная копия не сделана, восстанавливать нечего</source>
        <translation>the board holds no valid configuration: no backup made, nothing to restore</translation>
    </message>
    <message>
        <source>конфигурация после прошивки та же, что до неё</source>
        <translation>the configuration is the same as before the upload</translation>
    </message>
    <message>
        <source>после прошивки на плате нет действительной конфигурации: записываю резервную копию</source>
        <translation>after the upload the board holds no valid configuration: writing the backup</translation>
    </message>
    <message>
        <source>прошивка изменила конфигурацию (%1): записываю резервную копию</source>
        <translation>the firmware changed the configuration (%1): writing the backup</translation>
    </message>
    <message>
        <source>резервная копия записана; читаю для проверки</source>
        <translation>backup written; reading it back to verify</translation>
    </message>
    <message>
        <source>проверено: на плате прежняя конфигурация и новая прошивка</source>
        <translation>verified: the board has its old configuration and the new firmware</translation>
    </message>
    <message>
        <source>резервных копий конфигурации нет (папка %1)</source>
        <translation>there are no configuration backups (folder %1)</translation>
    </message>
    <message>
        <source>прочитать конфигурацию платы и показать изменения, ничего не записывая</source>
        <translation>read the board&apos;s configuration and show the changes, writing nothing</translation>
    </message>
    <message>
        <source>не читать конфигурацию обратно после записи для проверки</source>
        <translation>do not read the configuration back after writing to check it</translation>
    </message>
    <message>
        <source>неизвестная команда «%1»</source>
        <translation>unknown command &quot;%1&quot;</translation>
    </message>
    <message>
        <source>проверка записи не прошла: плата хранит не то, что записано: %1</source>
        <translation>the write did not check out: the board holds something other than was written: %1</translation>
    </message>
    <message>
        <source>%1 (записано %2, прочитано %3)</source>
        <translation>%1 (written %2, read back %3)</translation>
    </message>
    <message>
        <source>изменений нет: на плате уже эта конфигурация</source>
        <translation>no changes: the board already holds this configuration</translation>
    </message>
    <message>
        <source>Пробный запуск: на плату ничего не записано</source>
        <translation>Dry run: nothing was written to the board</translation>
    </message>
    <message>
        <source>прервано</source>
        <translation>interrupted</translation>
    </message>
    <message>
        <source>сохранить копию конфигурации платы, загрузить прошивку (.kv3), затем показать новую версию</source>
        <translation>keep a copy of the board&apos;s configuration, upload the firmware (.kv3), then show the new version</translation>
    </message>
    <message>
        <source>ничего не отправлено</source>
        <translation>nothing sent</translation>
    </message>
    <message>
        <source>предупреждение: новая прошивка изменила конфигурацию платы: %1.</source>
        <translation>warning: the new firmware changed the board&apos;s configuration: %1.</translation>
    </message>
    <message>
        <source>предупреждение: после новой прошивки на плате нет действительной конфигурации.</source>
        <translation>warning: after the new firmware the board holds no valid configuration.</translation>
    </message>
    <message>
        <source>Копия прежней конфигурации: %1; вернуть её: kv3ctl write --port %2 %1</source>
        <translation>Copy of the previous configuration: %1; to write it back: kv3ctl write --port %2 %1</translation>
    </message>
    <message>
        <source>Параметры --port, --json, --baud, --quiet и остальные ставятся после команды; каждая команда показывает свои: kv3ctl КОМАНДА --help (например, kv3ctl write --help).</source>
        <translation>The options --port, --json, --baud, --quiet and the others go after the command; each command shows its own: kv3ctl COMMAND --help (for example, kv3ctl write --help).</translation>
    </message>
    <message>
        <source>не удаётся вывести результат в %1: %2</source>
        <translation>cannot write the result to %1: %2</translation>
    </message>
    <message>
        <source>на плату ничего не записано: она уже хранит эту конфигурацию</source>
        <translation>nothing written to the board: it already holds this configuration</translation>
    </message>
    <message>
        <source>прошивка загружена не полностью: плата может хранить неполную прошивку; прошейте её снова (kv3ctl flash --port %1 ФАЙЛ.kv3), прежде чем ею пользоваться</source>
        <translation>the firmware was not uploaded completely: the board may hold incomplete firmware; flash it again (kv3ctl flash --port %1 FILE.kv3) before using it</translation>
    </message>
    <message>
        <source>Коды завершения:
  0  успешно
  1  плата или порт отказали (порт не открывается, порт занят другой программой, плата перестала отвечать, устройство пропало, записанная конфигурация не прочиталась обратно, на плате нет действительной конфигурации для read и write --set, результат не удалось вывести)
  2  ошибка в командной строке или во входном файле (на плату не отправлено ни байта)
  3  плата не ответила на порту
  4  после прошивки плата сообщила ту же, более старую или нечитаемую версию
  130, 143, 129  прервано %1 (плата отпущена командой 01 09)
С --port auto команда опознания уходит на все порты: код 3 — не ответила ни одна плата, код 2 — ответили несколько (им отправлены только опознание и 01 09).</source>
        <translation>Exit codes:
  0  success
  1  the board or the port failed (the port does not open, the port is held by another program, the board stopped answering, the device went away, the configuration written did not read back, the board holds no valid configuration for read and write --set, the result could not be written out)
  2  error in the command line or in an input file (not a byte was sent to the board)
  3  no board answered on the port
  4  after the firmware the board told the same, an older or an unreadable version
  130, 143, 129  stopped by %1 (the board was let go with 01 09)
With --port auto the identify command goes to every port: code 3 means no board answered, code 2 that several did (they were sent only identify and 01 09).</translation>
    </message>
    <message>
        <source>список резервных копий конфигурации, сделанных перед прошивкой, новые первыми (дата, время, порт, версия платы, состояние, файл). Хранятся 20 последних и, сверх них, каждая копия, которую плата не получила обратно (прошивка стёрла или изменила конфигурацию, прервана, плата не ответила), пока её не запишут на плату или не удалят (--prune)</source>
        <translation>list the configuration backups made before firmware uploads, newest first (date, time, port, board version, state, file). The 20 last are kept and, beyond them, every copy the board did not get back (the firmware erased or changed the configuration, the flash was stopped, the board did not answer) until it is written to the board or removed (--prune)</translation>
    </message>
    <message>
        <source>удалить всё, кроме 20 последних копий и копий незавершённых прошивок: в том числе хранимые копии, которые плата не получила обратно</source>
        <translation>remove all but the 20 last copies and those of flashes still running, held copies the board never got back included</translation>
    </message>
    <message>
        <source>хранится</source>
        <translation>held</translation>
    </message>
    <message>
        <source>в работе</source>
        <translation>in use</translation>
    </message>
    <message>
        <source>удалено копий: %1, осталось: %2</source>
        <translation>copies removed: %1, left: %2</translation>
    </message>
    <message>
        <source>%1: на плате не было действительной конфигурации: записывается вся конфигурация из файла</source>
        <translation>%1: the board held no valid configuration: the whole configuration of the file is written</translation>
    </message>
    <message>
        <source>прошивка загружена, %1; читаю конфигурацию</source>
        <translation>firmware uploaded, %1; reading the configuration</translation>
    </message>
    <message>
        <source>проверка не прошла: плата хранит не то, что записано (%1); резервная копия осталась в файле %2</source>
        <translation>the check failed: the board holds something other than was written (%1); the backup is still in the file %2</translation>
    </message>
    <message>
        <source>после прошивки плата сообщает ту же версию, что до неё (%1; до прошивки: %2): новая прошивка, возможно, не принята; проверьте файл и прошейте снова (kv3ctl flash --port %3 ФАЙЛ.kv3)</source>
        <translation>after the firmware the board tells the same version as before it (%1; before: %2): the new firmware may not have been taken; check the file and flash again (kv3ctl flash --port %3 FILE.kv3)</translation>
    </message>
    <message>
        <source>после прошивки плата сообщает более старую версию (%1; до прошивки: %2); проверьте, тот ли файл прошивки загружен, и прошейте снова (kv3ctl flash --port %3 ФАЙЛ.kv3)</source>
        <translation>after the firmware the board tells an older version (%1; before: %2); check that the right firmware file was uploaded, and flash again (kv3ctl flash --port %3 FILE.kv3)</translation>
    </message>
    <message>
        <source>после прошивки плата сообщает не версию, а %1 (до прошивки: %2): плата, возможно, хранит неполную или чужую прошивку; прошейте её снова (kv3ctl flash --port %3 ФАЙЛ.kv3)</source>
        <translation>after the firmware the board tells no version but %1 (before: %2): the board may hold incomplete or foreign firmware; flash it again (kv3ctl flash --port %3 FILE.kv3)</translation>
    </message>
</context>
</TS>
