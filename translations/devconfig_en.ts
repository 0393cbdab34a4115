<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>ConfigWindow</name>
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
        <source>Конфигуратор Kestrivane V3</source>
        <translation>Kestrivane V3 configurator</translation>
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
        <source>Kestrivane V3 снова подключен: конфигурация прочитана заново </source>
        <translation>Kestrivane V3 is back: configuration read again </translation>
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
        <source>Резервные копии конфигурации, сделанные перед прошивкой:</source>
        <translation>Configuration backups made before firmware uploads:</translation>
    </message>
    <message>
        <source>Резервных копий конфигурации нет.</source>
        <translation>There are no configuration backups.</translation>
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
        <source>Kestrivane V3 не ответил после новой прошивки. Проверьте кабель и подключите плату снова: «COM порт › настроить..».</source>
        <translation>Kestrivane V3 did not answer after the new firmware. Check the cable and connect the board again: “COM port › set up..”.</translation>
    </message>
    <message>
        <source>После прошивки плата сообщает версию %1, до прошивки была %2: новая прошивка, возможно, не принята. Проверьте файл и обновите прошивку снова.</source>
        <translation>After the upload the board reports version %1; before it, it was %2: the new firmware may not have been taken. Check the file and update the firmware again.</translation>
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
        <source>Изменения в окне ещё не записаны в плату. Записать их в плату?
«Нет» покажет конфигурацию, прочитанную из платы, а изменения будут отброшены.</source>
        <translation>The changes in the window have not been written to the board yet. Write them to the board?
“No” shows the configuration read from the board and drops the changes.</translation>
    </message>
    <message>
        <source>Как стоят перемычки мастерклока на плате для выбранной частоты: установлена перемычка с номером её семейства (256/768, 384 или 512), две другие — нет.</source>
        <translation>How the master clock jumpers on the board are set for the chosen frequency: the jumper marked with its family (256/768, 384 or 512) is set, the other two are not.</translation>
    </message>
    <message>
        <source>Уровни сигналов mux0 и mux1 для каждой группы частот дискретизации: отмечено — лог. 1, не отмечено — лог. 0.</source>
        <translation>The levels of mux0 and mux1 for each group of sample rates: ticked is logic 1, unticked logic 0.</translation>
    </message>
    <message>
        <source>Записывает в плату конфигурацию, которую показывает окно. До этого изменения в окне плату не меняют.</source>
        <translation>Writes the configuration the window shows to the board. Until then, changes in the window do not change the board.</translation>
    </message>
    <message>
        <source>Отправляет в плату изображения светодиодной матрицы из файла, открытого командой «Файл › Открыть файл изображений...».</source>
        <translation>Sends the LED matrix pictures of the file opened with “File › Open picture file...” to the board.</translation>
    </message>
    <message>
        <source>Отправляет в плату прошивку из файла, открытого командой «Файл › Открыть файл прошивки...». Перед этим копия конфигурации платы сохраняется на компьютере.</source>
        <translation>Sends the firmware of the file opened with “File › Open firmware file...” to the board. A copy of the board’s configuration is kept on the computer first.</translation>
    </message>
    <message>
        <source>Версия прошивки подключённой платы.</source>
        <translation>The firmware version of the connected board.</translation>
    </message>
    <message>
        <source>Горит, пока порт платы открыт.</source>
        <translation>Lit while the board’s port is open.</translation>
    </message>
    <message>
        <source>Ход передачи в плату или из неё.</source>
        <translation>The progress of a transfer to or from the board.</translation>
    </message>
    <message>
        <source>В плате нет действительной конфигурации: значения в окне в неё не записаны</source>
        <translation>The board holds no valid configuration: the values in the window are not on it</translation>
    </message>
    <message>
        <source>В плате нет действительной конфигурации: значения в окне в неё не записаны. Записать их в плату?</source>
        <translation>The board holds no valid configuration: the values in the window are not on it. Write them to the board?</translation>
    </message>
    <message>
        <source>Записать</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>Оставить</source>
        <translation>Keep</translation>
    </message>
    <message>
        <source>Отбросить</source>
        <translation>Drop</translation>
    </message>
    <message>
        <source>На порту %1 теперь другая плата Kestrivane V3, или плату изменили: %2.
Окно показывает конфигурацию этой платы.</source>
        <translation>Port %1 now has another Kestrivane V3 board, or the board was changed: %2.
The window shows this board’s configuration.</translation>
    </message>
    <message>
        <source>На порту %1 теперь другая плата Kestrivane V3, или плату изменили: %2.
Изменения в окне ещё не записаны. Записать их в эту плату?
«Нет» покажет конфигурацию этой платы, а изменения будут отброшены.</source>
        <translation>Port %1 now has another Kestrivane V3 board, or the board was changed: %2.
The changes in the window have not been written yet. Write them to this board?
“No” shows this board’s configuration and drops the changes.</translation>
    </message>
    <message>
        <source>версия была %1, теперь %2</source>
        <translation>the version was %1, now %2</translation>
    </message>
    <message>
        <source>в конфигурации другие значения: %1</source>
        <translation>the configuration has other values: %1</translation>
    </message>
    <message>
        <source>На порту другая плата Kestrivane V3: конфигурация прочитана </source>
        <translation>Another Kestrivane V3 board on the port: configuration read </translation>
    </message>
    <message>
        <source>%1… (всего полей: %2)</source>
        <translation>%1… (%2 fields in all)</translation>
    </message>
    <message>
        <source>прежде в плате не было действительной конфигурации, теперь она есть</source>
        <translation>before, the board held no valid configuration; now it does</translation>
    </message>
    <message>
        <source>теперь в плате нет действительной конфигурации</source>
        <translation>now the board holds no valid configuration</translation>
    </message>
    <message>
        <source>Записать прошивку %1 (%2) в плату %3?</source>
        <translation>Write the firmware %1 (%2) to the %3 board?</translation>
    </message>
    <message>
        <source>%1 байт</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>%1 КБ</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>Перед этим копия конфигурации платы будет сохранена на компьютере.</source>
        <translation>A copy of the board&apos;s configuration is kept on the computer first.</translation>
    </message>
    <message>
        <source>Копии конфигурации не будет: действительная конфигурация платы не прочитана.</source>
        <translation>No copy of the configuration is kept: no valid configuration of the board has been read.</translation>
    </message>
    <message>
        <source>конфигурация платы осталась прежней</source>
        <translation>the board&apos;s configuration is unchanged</translation>
    </message>
    <message>
        <source>прежняя конфигурация записана обратно из копии</source>
        <translation>the former configuration was written back from the copy</translation>
    </message>
    <message>
        <source>конфигурация платы не совпадает с копией</source>
        <translation>the board&apos;s configuration differs from the copy</translation>
    </message>
    <message>
        <source>Новая прошивка изменила конфигурацию платы:
%1</source>
        <translation>The new firmware changed the board&apos;s configuration:
%1</translation>
    </message>
    <message>
        <source>После новой прошивки в плате нет действительной конфигурации.</source>
        <translation>After the new firmware the board holds no valid configuration.</translation>
    </message>
    <message>
        <source>Записать сохранённую копию обратно в плату?</source>
        <translation>Write the saved copy back to the board?</translation>
    </message>
    <message>
        <source>Прошивка: %1</source>
        <translation>Firmware: %1</translation>
    </message>
    <message>
        <source>Изображения: %1</source>
        <translation>Pictures: %1</translation>
    </message>
    <message>
        <source>Изменения в окне ещё не записаны в плату. Что с ними сделать перед новой прошивкой?
«Записать» запишет их в плату до прошивки. «Оставить» покажет их после прошивки снова, поверх конфигурации платы, как не записанные. «Отбросить» покажет конфигурацию, которая сейчас в плате. «Отмена» ничего не отправит в плату.</source>
        <translation>The changes in the window have not been written to the board yet. What should happen to them before the new firmware?
“Write” writes them to the board before the firmware. “Keep” shows them again after the firmware, on top of the board’s configuration, as not written. “Drop” shows the configuration the board holds now. “Cancel” sends nothing to the board.</translation>
    </message>
    <message>
        <source>Новая прошивка: %1 (была %2)</source>
        <translation>New firmware: %1 (was %2)</translation>
    </message>
    <message>
        <source>конфигурация изменена, прежняя — в «Файл › Восстановить конфигурацию…»</source>
        <translation>the configuration was changed; the former one is in “File › Restore configuration…”</translation>
    </message>
    <message>
        <source>конфигурация стёрта, прежняя — в «Файл › Восстановить конфигурацию…»</source>
        <translation>the configuration was erased; the former one is in “File › Restore configuration…”</translation>
    </message>
</context>
</TS>
