<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>ConfigWindow</name>
    <message>
        <source>Конфигуратор Kestrivane V3</source>
        <translation>Kestrivane V3 configurator</translation>
    </message>
    <message>
        <source>Мастерклоки</source>
        <translation>Master clock</translation>
    </message>
    <message>
        <source>Выход на ЦАП</source>
        <translation>DAC output</translation>
    </message>
    <message>
        <source>Выходы конфигурации ЦАПа</source>
        <translation>DAC configuration outputs</translation>
    </message>
    <message>
        <source>Отмеченные = лог.1, неотмеченные =лог.0</source>
        <translation>Ticked = logic 1, unticked = logic 0</translation>
    </message>
    <message>
        <source>Селектор</source>
        <translation>Selector</translation>
    </message>
    <message>
        <source>Индикация</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Обновить конфиг</source>
        <translation>Update config</translation>
    </message>
    <message>
        <source>Обновить изображения</source>
        <translation>Update pictures</translation>
    </message>
    <message>
        <source>Обновить прошивку</source>
        <translation>Update firmware</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>COM порт</source>
        <translation>COM port</translation>
    </message>
    <message>
        <source>&amp;Открыть файл прошивки...</source>
        <translation>&amp;Open firmware file...</translation>
    </message>
    <message>
        <source>Открыть файл изображений...</source>
        <translation>Open picture file...</translation>
    </message>
    <message>
        <source>Сохранить конфигурацию…</source>
        <translation>Save configuration…</translation>
    </message>
    <message>
        <source>Загрузить конфигурацию…</source>
        <translation>Load configuration…</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>настроить..</source>
        <translation>set up..</translation>
    </message>
    <message>
        <source>Восстановить конфигурацию…</source>
        <translation>Restore configuration…</translation>
    </message>
    <message>
        <source>Отключиться</source>
        <translation>Disconnect</translation>
    </message>
</context>
<context>
    <name>devconfig</name>
    <message>
        <source>ошибка порта</source>
        <translation>port error</translation>
    </message>
    <message>
        <source>индикация</source>
        <translation>display</translation>
    </message>
    <message>
        <source>мастерклок</source>
        <translation>master clock</translation>
    </message>
    <message>
        <source>I2S OUT</source>
        <translation>I2S OUT</translation>
    </message>
    <message>
        <source>FORMAT (при &quot;NOS DAC&quot; — длина слова)</source>
        <translation>FORMAT (word length with &quot;NOS DAC&quot;)</translation>
    </message>
    <message>
        <source>NOS DAC: BCLK</source>
        <translation>NOS DAC: BCLK</translation>
    </message>
    <message>
        <source>NOS DAC: скорость BCLK</source>
        <translation>NOS DAC: BCLK speed</translation>
    </message>
    <message>
        <source>NOS DAC: кодирование</source>
        <translation>NOS DAC: data coding</translation>
    </message>
    <message>
        <source>PCM/DSD</source>
        <translation>PCM/DSD</translation>
    </message>
    <message>
        <source>RESET/NORM: вывод</source>
        <translation>RESET/NORM: pin</translation>
    </message>
    <message>
        <source>RESET/NORM: уровни</source>
        <translation>RESET/NORM: levels</translation>
    </message>
    <message>
        <source>MUTE/PLAY: вывод</source>
        <translation>MUTE/PLAY: pin</translation>
    </message>
    <message>
        <source>MUTE/PLAY: уровни</source>
        <translation>MUTE/PLAY: levels</translation>
    </message>
    <message>
        <source>PCM/DSD: вывод</source>
        <translation>PCM/DSD: pin</translation>
    </message>
    <message>
        <source>PCM/DSD: уровни</source>
        <translation>PCM/DSD: levels</translation>
    </message>
    <message>
        <source>CONNECT: вывод</source>
        <translation>CONNECT: pin</translation>
    </message>
    <message>
        <source>CONNECT: уровни</source>
        <translation>CONNECT: levels</translation>
    </message>
    <message>
        <source>x44/x48: вывод</source>
        <translation>x44/x48: pin</translation>
    </message>
    <message>
        <source>x44/x48: уровни</source>
        <translation>x44/x48: levels</translation>
    </message>
    <message>
        <source>mux0: вывод</source>
        <translation>mux0: pin</translation>
    </message>
    <message>
        <source>mux1: вывод</source>
        <translation>mux1: pin</translation>
    </message>
    <message>
        <source>mux0 при 44.1/48.0/DSD64</source>
        <translation>mux0 at 44.1/48.0/DSD64</translation>
    </message>
    <message>
        <source>mux0 при 88.2/96.0/DSD128</source>
        <translation>mux0 at 88.2/96.0/DSD128</translation>
    </message>
    <message>
        <source>mux0 при 176.4/192.0/DSD256</source>
        <translation>mux0 at 176.4/192.0/DSD256</translation>
    </message>
    <message>
        <source>mux0 при 352.8/384.0/DSD512</source>
        <translation>mux0 at 352.8/384.0/DSD512</translation>
    </message>
    <message>
        <source>mux1 при 44.1/48.0/DSD64</source>
        <translation>mux1 at 44.1/48.0/DSD64</translation>
    </message>
    <message>
        <source>mux1 при 88.2/96.0/DSD128</source>
        <translation>mux1 at 88.2/96.0/DSD128</translation>
    </message>
    <message>
        <source>mux1 при 176.4/192.0/DSD256</source>
        <translation>mux1 at 176.4/192.0/DSD256</translation>
    </message>
    <message>
        <source>mux1 при 352.8/384.0/DSD512</source>
        <translation>mux1 at 352.8/384.0/DSD512</translation>
    </message>
    <message>
        <source>USB POWER</source>
        <translation>USB POWER</translation>
    </message>
    <message>
        <source>I2S AUX: роль</source>
        <translation>I2S AUX: role</translation>
    </message>
    <message>
        <source>селектор, позиция 1</source>
        <translation>selector, position 1</translation>
    </message>
    <message>
        <source>селектор, позиция 2</source>
        <translation>selector, position 2</translation>
    </message>
    <message>
        <source>селектор, позиция 3</source>
        <translation>selector, position 3</translation>
    </message>
    <message>
        <source>селектор, позиция 4</source>
        <translation>selector, position 4</translation>
    </message>
    <message>
        <source>селектор, позиция 5</source>
        <translation>selector, position 5</translation>
    </message>
    <message>
        <source>селектор, позиция 6</source>
        <translation>selector, position 6</translation>
    </message>
    <message>
        <source>селектор, позиция 7</source>
        <translation>selector, position 7</translation>
    </message>
    <message>
        <source>селектор, позиция 8</source>
        <translation>selector, position 8</translation>
    </message>
    <message>
        <source>BCK_DSD OFF</source>
        <translation>BCK_DSD OFF</translation>
    </message>
    <message>
        <source>MCLKO invert</source>
        <translation>MCLKO invert</translation>
    </message>
    <message>
        <source>MCLKI invert</source>
        <translation>MCLKI invert</translation>
    </message>
    <message>
        <source>%1: это не JSON (%2, позиция %3)</source>
        <translation>%1: this is not JSON (%2, at position %3)</translation>
    </message>
    <message>
        <source>%1: ожидается объект JSON с полями конфигурации</source>
        <translation>%1: a JSON object with the configuration&apos;s fields is expected</translation>
    </message>
    <message>
        <source>%1: ключ %2: значение %3 недопустимо; допустимы: %4</source>
        <translation>%1: key %2: the value %3 is not allowed; allowed are: %4</translation>
    </message>
    <message>
        <source>%1: ключ %2 должен быть &quot;%3&quot;: это не файл конфигурации Kestrivane V3</source>
        <translation>%1: key %2 must be &quot;%3&quot;: this is not a Kestrivane V3 configuration file</translation>
    </message>
    <message>
        <source>%1: ключ %2: поддерживается только версия %3</source>
        <translation>%1: key %2: only version %3 is supported</translation>
    </message>
    <message>
        <source>%1: неизвестный ключ %2</source>
        <translation>%1: unknown key %2</translation>
    </message>
    <message>
        <source>%1: нет ключа %2 (%3)</source>
        <translation>%1: the key %2 is missing (%3)</translation>
    </message>
    <message>
        <source>  %1 — %2: %3
</source>
        <translation>  %1 — %2: %3
</translation>
    </message>
    <message>
        <source>      при i2s_output = &quot;NOS DAC&quot;: %1
</source>
        <translation>      with i2s_output = &quot;NOS DAC&quot;: %1
</translation>
    </message>
    <message>
        <source>Конфигуратор Kestrivane V3</source>
        <translation>Kestrivane V3 configurator</translation>
    </message>
    <message>
        <source>Kestrivane V3 не подключен к этому порту!</source>
        <translation>Kestrivane V3 is not connected to this port!</translation>
    </message>
    <message>
        <source>Прошивка|*.kv3</source>
        <translation>Firmware|*.kv3</translation>
    </message>
    <message>
        <source>Прошивка для Kestrivane V3|*.kv3</source>
        <translation>Firmware for Kestrivane V3|*.kv3</translation>
    </message>
    <message>
        <source>Файл с изображениями|*.pct</source>
        <translation>Picture file|*.pct</translation>
    </message>
    <message>
        <source>Конфигурация Kestrivane V3|*.json</source>
        <translation>Kestrivane V3 configuration|*.json</translation>
    </message>
    <message>
        <source>Не удаётся записать файл конфигурации %1: %2</source>
        <translation>Cannot write the configuration file %1: %2</translation>
    </message>
    <message>
        <source>Не удаётся прочитать файл конфигурации %1: %2</source>
        <translation>Cannot read the configuration file %1: %2</translation>
    </message>
    <message>
        <source>Аналог Dorvik V2/V3</source>
        <translation>Dorvik V2/V3 compatible</translation>
    </message>
    <message>
        <source>Статическая светодиодная матрица</source>
        <translation>Static LED matrix</translation>
    </message>
    <message>
        <source>символ не в тему</source>
        <translation>unexpected character</translation>
    </message>
    <message>
        <source>конфигурация полностью прочитана </source>
        <translation>configuration read in full </translation>
    </message>
    <message>
        <source>ФЛЕШ ЗАПИСАН!!! </source>
        <translation>FLASH WRITTEN!!! </translation>
    </message>
    <message>
        <source>DISPLAY ЗАПИСАН!!! </source>
        <translation>DISPLAY WRITTEN!!! </translation>
    </message>
    <message>
        <source>Kestrivane V3 снова подключен: конфигурация прочитана заново </source>
        <translation>Kestrivane V3 is back: configuration read again </translation>
    </message>
    <message>
        <source>Конфигурация успешно обновлена!</source>
        <translation>Configuration updated!</translation>
    </message>
    <message>
        <source>Прошивка успешно обновлена!</source>
        <translation>Firmware updated!</translation>
    </message>
    <message>
        <source>Изображения успешно обновлены!</source>
        <translation>Pictures updated!</translation>
    </message>
    <message>
        <source>Не удаётся открыть файл прошивки!</source>
        <translation>Cannot open the firmware file!</translation>
    </message>
    <message>
        <source>Не удаётся открыть файл с изображениями!</source>
        <translation>Cannot open the picture file!</translation>
    </message>
    <message>
        <source>Не удаётся открыть файл default.kv3!</source>
        <translation>Cannot open the file default.kv3!</translation>
    </message>
    <message>
        <source>Не удаётся открыть файл default.pct!</source>
        <translation>Cannot open the file default.pct!</translation>
    </message>
    <message>
        <source>Файл с изображениями слишком велик: больше 65535 байт!</source>
        <translation>The picture file is too large: more than 65535 bytes!</translation>
    </message>
    <message>
        <source>Файл прошивки слишком велик: больше %1 байт!</source>
        <translation>The firmware file is too large: more than %1 bytes!</translation>
    </message>
    <message>
        <source>Kestrivane V3 перестал отвечать во время передачи.</source>
        <translation>Kestrivane V3 stopped answering during the transfer.</translation>
    </message>
    <message>
        <source>Kestrivane V3 завершил приём досрочно: принято %1 из %2 байт. Файл не записан полностью.</source>
        <translation>Kestrivane V3 ended the transfer early: %1 of %2 bytes taken. The file was not written in full.</translation>
    </message>
    <message>
        <source>%1 КБ/с</source>
        <translation>%1 KB/s</translation>
    </message>
    <message>
        <source>%1 Б/с</source>
        <translation>%1 B/s</translation>
    </message>
    <message>
        <source>, осталось %1 с</source>
        <translation>, %1 s left</translation>
    </message>
    <message>
        <source>,</source>
        <comment>decimal mark</comment>
        <translation>.</translation>
    </message>
    <message>
        <source>файл больше %1 байт</source>
        <translation>the file is larger than %1 bytes</translation>
    </message>
    <message>
        <source>неизвестная версия (байт %1)</source>
        <translation>unknown version (byte %1)</translation>
    </message>
    <message>
        <source>Kestrivane V3 завершил приём конфигурации досрочно: плата приняла %1 из %2 байт. Конфигурация не записана полностью.</source>
        <translation>Kestrivane V3 ended the configuration write early: the board took %1 of %2 bytes. The configuration was not written in full.</translation>
    </message>
    <message>
        <source>Чтение конфигурации сбилось после %1 байт: плата или линия прислали лишние байты. Конфигурация не прочитана.</source>
        <translation>The configuration read lost step after %1 bytes: the board or the line sent bytes out of turn. The configuration was not read.</translation>
    </message>
    <message>
        <source>Изменения не записаны в плату</source>
        <translation>Changes not written to the board</translation>
    </message>
    <message>
        <source>Записать изменения в плату?</source>
        <translation>Write the changes to the board?</translation>
    </message>
    <message>
        <source>Конфигурация не записана: первый байт записи (%1) плата сочла бы недействительным.</source>
        <translation>The configuration was not written: the board would take the record&apos;s first byte (%1) as invalid.</translation>
    </message>
    <message>
        <source>Резервные копии конфигурации, сделанные перед прошивкой:</source>
        <translation>Configuration backups made before firmware uploads:</translation>
    </message>
    <message>
        <source>Резервных копий конфигурации нет.</source>
        <translation>There are no configuration backups.</translation>
    </message>
    <message>
        <source>Не удаётся создать папку резервных копий конфигурации %1</source>
        <translation>Cannot create the configuration backup folder %1</translation>
    </message>
    <message>
        <source>Не удаётся записать резервную копию конфигурации %1: %2</source>
        <translation>Cannot write the configuration backup %1: %2</translation>
    </message>
    <message>
        <source>%1   %2   %3   %4</source>
        <translation>%1   %2   %3   %4</translation>
    </message>
    <message>
        <source>В файле есть значения, которых окно не может показать. Они будут записаны в плату как есть: %1</source>
        <translation>The file holds values the window cannot show. They will be written to the board as they are: %1</translation>
    </message>
    <message>
        <source>Новая прошивка изменила конфигурацию платы. Записать сохранённую копию обратно в плату?</source>
        <translation>The new firmware changed the board&apos;s configuration. Write the saved copy back to the board?</translation>
    </message>
    <message>
        <source>Kestrivane V3 не ответил после новой прошивки. Проверьте кабель и подключите плату снова: «COM порт › настроить..».</source>
        <translation>Kestrivane V3 did not answer after the new firmware. Check the cable and connect the board again: “COM port › set up..”.</translation>
    </message>
    <message>
        <source>Копия конфигурации платы сохранена в файле %1</source>
        <translation>A copy of the board&apos;s configuration is kept in the file %1</translation>
    </message>
    <message>
        <source>Плата хранит не ту конфигурацию, что записана (%1). Копия осталась в файле %2</source>
        <translation>The board holds a configuration other than the one written (%1). The copy stays in the file %2</translation>
    </message>
    <message>
        <source>Изображения не отправлены: индикатор платы — «%1», а не светодиодная матрица.</source>
        <translation>The pictures were not sent: the board&apos;s display is “%1”, not the LED matrix.</translation>
    </message>
    <message>
        <source>; возможно, имелся в виду %1</source>
        <translation>; did you mean %1</translation>
    </message>
    <message>
        <source>(в значении невидимые или необычные знаки: %1)</source>
        <translation>(the value holds invisible or unusual characters: %1)</translation>
    </message>
    <message>
        <source>%1: эти значения не могут стоять вместе: правила конфигурации меняют %2</source>
        <translation>%1: these values cannot stand together: the configuration rules change %2</translation>
    </message>
    <message>
        <source>%1 на %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>%1: ключ %2 указан дважды</source>
        <translation>%1: key %2 given twice</translation>
    </message>
    <message>
        <source>* %1</source>
        <translation>* %1</translation>
    </message>
    <message>
        <source>Изменения в окне ещё не записаны в плату. Записать их в плату?
«Нет» покажет конфигурацию, прочитанную из платы, а изменения будут отброшены.</source>
        <translation>The changes in the window have not been written to the board yet. Write them to the board?
“No” shows the configuration read from the board and drops the changes.</translation>
    </message>
</context>
</TS>
