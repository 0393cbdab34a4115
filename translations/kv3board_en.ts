<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>kv3board</name>
    <message>
        <source>Kestrivane V3 не подключен к этому порту!</source>
        <translation>Kestrivane V3 is not connected to this port!</translation>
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
        <source>Изображения не отправлены: индикатор платы — «%1», а не светодиодная матрица.</source>
        <translation>The pictures were not sent: the board&apos;s display is “%1”, not the LED matrix.</translation>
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
        <source>Kestrivane V3 завершил приём конфигурации досрочно: плата приняла %1 из %2 байт. Конфигурация не записана полностью.</source>
        <translation>Kestrivane V3 ended the configuration write early: the board took %1 of %2 bytes. The configuration was not written in full.</translation>
    </message>
    <message>
        <source>Чтение конфигурации сбилось после %1 байт: плата или линия прислали лишние байты. Конфигурация не прочитана.</source>
        <translation>The configuration read lost step after %1 bytes: the board or the line sent bytes out of turn. The configuration was not read.</translation>
    </message>
    <message>
        <source>Kestrivane V3 завершил приём досрочно: принято %1 из %2 байт. Файл не записан полностью.</source>
        <translation>Kestrivane V3 ended the transfer early: %1 of %2 bytes taken. The file was not written in full.</translation>
    </message>
    <message>
        <source>Конфигурация не записана: первый байт записи (%1) плата сочла бы недействительным.</source>
        <translation>The configuration was not written: the board would take the record&apos;s first byte (%1) as invalid.</translation>
    </message>
    <message>
        <source>Не удаётся прочитать файл конфигурации %1: %2</source>
        <translation>Cannot read the configuration file %1: %2</translation>
    </message>
    <message>
        <source>файл больше %1 байт</source>
        <translation>the file is larger than %1 bytes</translation>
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
        <source>%1: неизвестный ключ %2</source>
        <translation>%1: unknown key %2</translation>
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
        <source>%1: в файле нет ключей %2; им даны заводские значения</source>
        <translation>%1: the file lacks the keys %2; they take their factory values</translation>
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
        <source>Не удаётся создать папку резервных копий конфигурации %1</source>
        <translation>Cannot create the configuration backup folder %1</translation>
    </message>
    <message>
        <source>Не удаётся записать резервную копию конфигурации %1: %2</source>
        <translation>Cannot write the configuration backup %1: %2</translation>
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
        <source>ошибка порта</source>
        <translation>port error</translation>
    </message>
    <message>
        <source>неизвестная версия (байт %1)</source>
        <translation>unknown version (byte %1)</translation>
    </message>
    <message>
        <source>индикация</source>
        <translation>display</translation>
    </message>
    <message>
        <source>Какой индикатор стоит на плате: аналоговый Dorvik V2/V3 или статическая светодиодная матрица. Изображения отправляются только в плату с матрицей.</source>
        <translation>The indicator fitted to the board: the Dorvik V2/V3 compatible analog one or the static LED matrix. Pictures are sent only to a board with the matrix.</translation>
    </message>
    <message>
        <source>мастерклок</source>
        <translation>master clock</translation>
    </message>
    <message>
        <source>Частота мастерклока платы как кратное частоты дискретизации. Картинка под списком показывает, как для неё стоят перемычки на плате.</source>
        <translation>The board’s master clock frequency as a multiple of the sample rate. The picture below the list shows how the board’s jumpers are set for it.</translation>
    </message>
    <message>
        <source>I2S OUT</source>
        <translation>I2S OUT</translation>
    </message>
    <message>
        <source>Как ведётся выход I2S на ЦАП: STEREO, DUAL MONO или NOS DAC. В режиме NOS DAC FORMAT задаёт длину слова и действуют настройки NOS DAC.</source>
        <translation>How the I2S output to the DAC is driven: STEREO, DUAL MONO or NOS DAC. In the NOS DAC mode FORMAT sets the word length and the NOS DAC options apply.</translation>
    </message>
    <message>
        <source>FORMAT (при &quot;NOS DAC&quot; — длина слова)</source>
        <translation>FORMAT (word length with &quot;NOS DAC&quot;)</translation>
    </message>
    <message>
        <source>Формат данных на выходе I2S к ЦАПу; в режиме NOS DAC — длина слова.</source>
        <translation>The data format of the I2S output to the DAC; in the NOS DAC mode, the word length.</translation>
    </message>
    <message>
        <source>NOS DAC: BCLK</source>
        <translation>NOS DAC: BCLK</translation>
    </message>
    <message>
        <source>Режим NOS DAC: битовый такт BCLK останавливается (stop BCLK) или продолжает идти (continue BCLK).</source>
        <translation>NOS DAC mode: the bit clock BCLK stops (stop BCLK) or keeps running (continue BCLK).</translation>
    </message>
    <message>
        <source>NOS DAC: скорость BCLK</source>
        <translation>NOS DAC: BCLK speed</translation>
    </message>
    <message>
        <source>Режим NOS DAC: битовый такт BCLK на полной скорости (full speed) или на половинной (half speed).</source>
        <translation>NOS DAC mode: the bit clock BCLK at full speed or at half speed.</translation>
    </message>
    <message>
        <source>NOS DAC: кодирование</source>
        <translation>NOS DAC: data coding</translation>
    </message>
    <message>
        <source>Режим NOS DAC: кодирование отсчётов для ЦАПа — дополнительный код (2`s complement) или смещённый двоичный (offset binary).</source>
        <translation>NOS DAC mode: how the samples for the DAC are coded, two’s complement (2`s complement) or offset binary.</translation>
    </message>
    <message>
        <source>PCM/DSD</source>
        <translation>PCM/DSD</translation>
    </message>
    <message>
        <source>Выдаёт ли плата на ЦАП только PCM (PCM ONLY) или PCM и DSD (PCM&amp;DSD). В режиме NOS DAC — только PCM.</source>
        <translation>Whether the board gives the DAC PCM only (PCM ONLY) or PCM and DSD (PCM&amp;DSD). The NOS DAC mode is PCM only.</translation>
    </message>
    <message>
        <source>RESET/NORM: вывод</source>
        <translation>RESET/NORM: pin</translation>
    </message>
    <message>
        <source>Вывод платы, на который выдаётся сигнал RESET/NORM для ЦАПа (not used — сигнал не выдаётся). Выбор вывода, занятого другим сигналом, меняет их местами.</source>
        <translation>The board pin that carries the RESET/NORM signal to the DAC (not used: no pin carries it). Choosing a pin another signal holds swaps the two.</translation>
    </message>
    <message>
        <source>RESET/NORM: уровни</source>
        <translation>RESET/NORM: levels</translation>
    </message>
    <message>
        <source>Логические уровни сигнала RESET/NORM: 0/1 — RESET = 0, NORM = 1; 1/0 — наоборот.</source>
        <translation>The logic levels of the RESET/NORM signal: 0/1 is RESET = 0, NORM = 1; 1/0 the reverse.</translation>
    </message>
    <message>
        <source>MUTE/PLAY: вывод</source>
        <translation>MUTE/PLAY: pin</translation>
    </message>
    <message>
        <source>Вывод платы, на который выдаётся сигнал MUTE/PLAY для ЦАПа (not used — сигнал не выдаётся). Выбор вывода, занятого другим сигналом, меняет их местами.</source>
        <translation>The board pin that carries the MUTE/PLAY signal to the DAC (not used: no pin carries it). Choosing a pin another signal holds swaps the two.</translation>
    </message>
    <message>
        <source>MUTE/PLAY: уровни</source>
        <translation>MUTE/PLAY: levels</translation>
    </message>
    <message>
        <source>Логические уровни сигнала MUTE/PLAY: 0/1 — MUTE = 0, PLAY = 1; 1/0 — наоборот.</source>
        <translation>The logic levels of the MUTE/PLAY signal: 0/1 is MUTE = 0, PLAY = 1; 1/0 the reverse.</translation>
    </message>
    <message>
        <source>PCM/DSD: вывод</source>
        <translation>PCM/DSD: pin</translation>
    </message>
    <message>
        <source>Вывод платы, на который выдаётся сигнал PCM/DSD для ЦАПа (not used — сигнал не выдаётся). Выбор вывода, занятого другим сигналом, меняет их местами.</source>
        <translation>The board pin that carries the PCM/DSD signal to the DAC (not used: no pin carries it). Choosing a pin another signal holds swaps the two.</translation>
    </message>
    <message>
        <source>PCM/DSD: уровни</source>
        <translation>PCM/DSD: levels</translation>
    </message>
    <message>
        <source>Логические уровни сигнала PCM/DSD: 0/1 — PCM = 0, DSD = 1; 1/0 — наоборот.</source>
        <translation>The logic levels of the PCM/DSD signal: 0/1 is PCM = 0, DSD = 1; 1/0 the reverse.</translation>
    </message>
    <message>
        <source>CONNECT: вывод</source>
        <translation>CONNECT: pin</translation>
    </message>
    <message>
        <source>Вывод платы, на который выдаётся сигнал CONNECT для ЦАПа (not used — сигнал не выдаётся). Выбор вывода, занятого другим сигналом, меняет их местами.</source>
        <translation>The board pin that carries the CONNECT signal to the DAC (not used: no pin carries it). Choosing a pin another signal holds swaps the two.</translation>
    </message>
    <message>
        <source>CONNECT: уровни</source>
        <translation>CONNECT: levels</translation>
    </message>
    <message>
        <source>Логические уровни сигнала CONNECT в двух его состояниях: 0/1 или обратные, 1/0.</source>
        <translation>The logic levels of the CONNECT signal in its two states: 0/1, or the reverse, 1/0.</translation>
    </message>
    <message>
        <source>x44/x48: вывод</source>
        <translation>x44/x48: pin</translation>
    </message>
    <message>
        <source>Вывод платы, на который выдаётся сигнал x44/x48 для ЦАПа (not used — сигнал не выдаётся). Выбор вывода, занятого другим сигналом, меняет их местами.</source>
        <translation>The board pin that carries the x44/x48 signal to the DAC (not used: no pin carries it). Choosing a pin another signal holds swaps the two.</translation>
    </message>
    <message>
        <source>x44/x48: уровни</source>
        <translation>x44/x48: levels</translation>
    </message>
    <message>
        <source>Логические уровни сигнала x44/x48: 0/1 — x44 = 0, x48 = 1; 1/0 — наоборот.</source>
        <translation>The logic levels of the x44/x48 signal: 0/1 is x44 = 0, x48 = 1; 1/0 the reverse.</translation>
    </message>
    <message>
        <source>mux0: вывод</source>
        <translation>mux0: pin</translation>
    </message>
    <message>
        <source>Вывод платы, на который выдаётся сигнал mux0 (not used — сигнал не выдаётся). Его уровень при каждой частоте задаёт таблица ниже.</source>
        <translation>The board pin that carries the mux0 signal (not used: no pin carries it). The table below sets its level at each rate.</translation>
    </message>
    <message>
        <source>mux1: вывод</source>
        <translation>mux1: pin</translation>
    </message>
    <message>
        <source>Вывод платы, на который выдаётся сигнал mux1 (not used — сигнал не выдаётся). Его уровень при каждой частоте задаёт таблица ниже.</source>
        <translation>The board pin that carries the mux1 signal (not used: no pin carries it). The table below sets its level at each rate.</translation>
    </message>
    <message>
        <source>mux0 при 44.1/48.0/DSD64</source>
        <translation>mux0 at 44.1/48.0/DSD64</translation>
    </message>
    <message>
        <source>Уровень сигнала mux0 при 44,1 и 48 кГц и DSD64: отмечено — лог. 1, не отмечено — лог. 0.</source>
        <translation>The level of mux0 at 44.1 and 48 kHz and DSD64: ticked is logic 1, unticked logic 0.</translation>
    </message>
    <message>
        <source>mux0 при 88.2/96.0/DSD128</source>
        <translation>mux0 at 88.2/96.0/DSD128</translation>
    </message>
    <message>
        <source>Уровень сигнала mux0 при 88,2 и 96 кГц и DSD128: отмечено — лог. 1, не отмечено — лог. 0.</source>
        <translation>The level of mux0 at 88.2 and 96 kHz and DSD128: ticked is logic 1, unticked logic 0.</translation>
    </message>
    <message>
        <source>mux0 при 176.4/192.0/DSD256</source>
        <translation>mux0 at 176.4/192.0/DSD256</translation>
    </message>
    <message>
        <source>Уровень сигнала mux0 при 176,4 и 192 кГц и DSD256: отмечено — лог. 1, не отмечено — лог. 0.</source>
        <translation>The level of mux0 at 176.4 and 192 kHz and DSD256: ticked is logic 1, unticked logic 0.</translation>
    </message>
    <message>
        <source>mux0 при 352.8/384.0/DSD512</source>
        <translation>mux0 at 352.8/384.0/DSD512</translation>
    </message>
    <message>
        <source>Уровень сигнала mux0 при 352,8 и 384 кГц и DSD512: отмечено — лог. 1, не отмечено — лог. 0.</source>
        <translation>The level of mux0 at 352.8 and 384 kHz and DSD512: ticked is logic 1, unticked logic 0.</translation>
    </message>
    <message>
        <source>mux1 при 44.1/48.0/DSD64</source>
        <translation>mux1 at 44.1/48.0/DSD64</translation>
    </message>
    <message>
        <source>Уровень сигнала mux1 при 44,1 и 48 кГц и DSD64: отмечено — лог. 1, не отмечено — лог. 0.</source>
        <translation>The level of mux1 at 44.1 and 48 kHz and DSD64: ticked is logic 1, unticked logic 0.</translation>
    </message>
    <message>
        <source>mux1 при 88.2/96.0/DSD128</source>
        <translation>mux1 at 88.2/96.0/DSD128</translation>
    </message>
    <message>
        <source>Уровень сигнала mux1 при 88,2 и 96 кГц и DSD128: отмечено — лог. 1, не отмечено — лог. 0.</source>
        <translation>The level of mux1 at 88.2 and 96 kHz and DSD128: ticked is logic 1, unticked logic 0.</translation>
    </message>
    <message>
        <source>mux1 при 176.4/192.0/DSD256</source>
        <translation>mux1 at 176.4/192.0/DSD256</translation>
    </message>
    <message>
        <source>Уровень сигнала mux1 при 176,4 и 192 кГц и DSD256: отмечено — лог. 1, не отмечено — лог. 0.</source>
        <translation>The level of mux1 at 176.4 and 192 kHz and DSD256: ticked is logic 1, unticked logic 0.</translation>
    </message>
    <message>
        <source>mux1 при 352.8/384.0/DSD512</source>
        <translation>mux1 at 352.8/384.0/DSD512</translation>
    </message>
    <message>
        <source>Уровень сигнала mux1 при 352,8 и 384 кГц и DSD512: отмечено — лог. 1, не отмечено — лог. 0.</source>
        <translation>The level of mux1 at 352.8 and 384 kHz and DSD512: ticked is logic 1, unticked logic 0.</translation>
    </message>
    <message>
        <source>USB POWER</source>
        <translation>USB POWER</translation>
    </message>
    <message>
        <source>Режим питания USB (USB POWER): on / off или always on — включено всегда.</source>
        <translation>The USB power mode (USB POWER): on / off, or always on.</translation>
    </message>
    <message>
        <source>I2S AUX: роль</source>
        <translation>I2S AUX: role</translation>
    </message>
    <message>
        <source>Роль входа I2S AUX в тактировании: ведомый (Slave) или ведущий (Master).</source>
        <translation>The clock role of the I2S AUX input: Slave or Master.</translation>
    </message>
    <message>
        <source>селектор, позиция 1</source>
        <translation>selector, position 1</translation>
    </message>
    <message>
        <source>Вход на позиции 1 селектора входов платы. Выбор входа, стоящего на другой позиции, меняет их местами.</source>
        <translation>The input at position 1 of the board’s input selector. Choosing an input another position holds swaps the two.</translation>
    </message>
    <message>
        <source>селектор, позиция 2</source>
        <translation>selector, position 2</translation>
    </message>
    <message>
        <source>Вход на позиции 2 селектора входов платы. Выбор входа, стоящего на другой позиции, меняет их местами.</source>
        <translation>The input at position 2 of the board’s input selector. Choosing an input another position holds swaps the two.</translation>
    </message>
    <message>
        <source>селектор, позиция 3</source>
        <translation>selector, position 3</translation>
    </message>
    <message>
        <source>Вход на позиции 3 селектора входов платы. Выбор входа, стоящего на другой позиции, меняет их местами.</source>
        <translation>The input at position 3 of the board’s input selector. Choosing an input another position holds swaps the two.</translation>
    </message>
    <message>
        <source>селектор, позиция 4</source>
        <translation>selector, position 4</translation>
    </message>
    <message>
        <source>Вход на позиции 4 селектора входов платы. Выбор входа, стоящего на другой позиции, меняет их местами.</source>
        <translation>The input at position 4 of the board’s input selector. Choosing an input another position holds swaps the two.</translation>
    </message>
    <message>
        <source>селектор, позиция 5</source>
        <translation>selector, position 5</translation>
    </message>
    <message>
        <source>Вход на позиции 5 селектора входов платы. Выбор входа, стоящего на другой позиции, меняет их местами.</source>
        <translation>The input at position 5 of the board’s input selector. Choosing an input another position holds swaps the two.</translation>
    </message>
    <message>
        <source>селектор, позиция 6</source>
        <translation>selector, position 6</translation>
    </message>
    <message>
        <source>Вход на позиции 6 селектора входов платы. Выбор входа, стоящего на другой позиции, меняет их местами.</source>
        <translation>The input at position 6 of the board’s input selector. Choosing an input another position holds swaps the two.</translation>
    </message>
    <message>
        <source>селектор, позиция 7</source>
        <translation>selector, position 7</translation>
    </message>
    <message>
        <source>Вход на позиции 7 селектора входов платы. Выбор входа, стоящего на другой позиции, меняет их местами.</source>
        <translation>The input at position 7 of the board’s input selector. Choosing an input another position holds swaps the two.</translation>
    </message>
    <message>
        <source>селектор, позиция 8</source>
        <translation>selector, position 8</translation>
    </message>
    <message>
        <source>Вход на позиции 8 селектора входов платы. Выбор входа, стоящего на другой позиции, меняет их местами.</source>
        <translation>The input at position 8 of the board’s input selector. Choosing an input another position holds swaps the two.</translation>
    </message>
    <message>
        <source>BCK_DSD OFF</source>
        <translation>BCK_DSD OFF</translation>
    </message>
    <message>
        <source>Отмечено — битовый такт BCK_DSD при DSD выключен; не отмечено — включён.</source>
        <translation>Ticked: the bit clock BCK_DSD is off during DSD; unticked: it is on.</translation>
    </message>
    <message>
        <source>MCLKO invert</source>
        <translation>MCLKO invert</translation>
    </message>
    <message>
        <source>Отмечено — выход мастерклока MCLKO инвертирован.</source>
        <translation>Ticked: the master clock output MCLKO is inverted.</translation>
    </message>
    <message>
        <source>MCLKI invert</source>
        <translation>MCLKI invert</translation>
    </message>
    <message>
        <source>Отмечено — вход мастерклока MCLKI инвертирован.</source>
        <translation>Ticked: the master clock input MCLKI is inverted.</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>папку резервных копий 10 секунд держит другая программа</source>
        <translation>another program has held the backups&apos; folder for 10 seconds</translation>
    </message>
    <message>
        <source>папку резервных копий не удаётся заблокировать</source>
        <translation>the backups&apos; folder cannot be locked</translation>
    </message>
    <message>
        <source>%1: %2 → %3</source>
        <translation>%1: %2 → %3</translation>
    </message>
    <message>
        <source>%1: ключ %2: поддерживаются версии до %3 включительно</source>
        <translation>%1: key %2: versions up to %3 are supported</translation>
    </message>
    <message>
        <source>%1: в файле нет ключей %2, а в файле версии %3 должны быть все ключи</source>
        <translation>%1: the file lacks the keys %2, and a file of version %3 must have every key</translation>
    </message>
</context>
</TS>
