<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>trvk</name>
    <message>
        <source>Конфигуратор изображений статической светодиодной матрицы TRVK для Kestrivane V3</source>
        <translation>TRVK static LED matrix picture configurator for Kestrivane V3</translation>
    </message>
    <message>
        <source>Открыть файл с изображениями</source>
        <translation>Open picture file</translation>
    </message>
    <message>
        <source>Сохранить файл изображений</source>
        <translation>Save picture file</translation>
    </message>
    <message>
        <source>Импортировать одиночное изображение</source>
        <translation>Import single picture</translation>
    </message>
    <message>
        <source>Экспорт слота в PNG…</source>
        <translation>Export slot to PNG…</translation>
    </message>
    <message>
        <source>Экспорт всех слотов в PNG…</source>
        <translation>Export all slots to PNG…</translation>
    </message>
    <message>
        <source>Правка</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Сдвиг влево</source>
        <translation>Shift left</translation>
    </message>
    <message>
        <source>Сдвиг вправо</source>
        <translation>Shift right</translation>
    </message>
    <message>
        <source>Сдвиг вверх</source>
        <translation>Shift up</translation>
    </message>
    <message>
        <source>Сдвиг вниз</source>
        <translation>Shift down</translation>
    </message>
    <message>
        <source>Инвертировать</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>Отразить по горизонтали</source>
        <translation>Flip horizontally</translation>
    </message>
    <message>
        <source>Отразить по вертикали</source>
        <translation>Flip vertically</translation>
    </message>
    <message>
        <source>Текст…</source>
        <translation>Text…</translation>
    </message>
    <message>
        <source>Файл изображения (.pct)|*.pct</source>
        <translation>Picture file (.pct)|*.pct</translation>
    </message>
    <message>
        <source>файл изображений (*.pct)|*.pct</source>
        <translation>Picture file (*.pct)|*.pct</translation>
    </message>
    <message>
        <source>Одиночное изображение (.bmp)|*.bmp</source>
        <translation>Single picture (.bmp)|*.bmp</translation>
    </message>
    <message>
        <source>Любое изображение (PNG, GIF, JPEG, BMP …)</source>
        <translation>Any picture (PNG, GIF, JPEG, BMP …)</translation>
    </message>
    <message>
        <source>Изображение PNG (*.png)|*.png</source>
        <translation>PNG picture (*.png)|*.png</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>отобразить на экране </source>
        <translation>show on screen </translation>
    </message>
    <message>
        <source>записать с экрана</source>
        <translation>record from screen</translation>
    </message>
    <message>
        <source>нажатие на лед</source>
        <translation>press on LED</translation>
    </message>
    <message>
        <source>Отображать битность. Например:  16-44,1</source>
        <translation>Show bit depth. For example:  16-44.1</translation>
    </message>
    <message>
        <source>Отображать только частоту. Например:  44,1кГц</source>
        <translation>Show the rate only. For example:  44.1kHz</translation>
    </message>
    <message>
        <source>При нулевом потоке отображать битность. Например: 0-44,1</source>
        <translation>With no stream, show bit depth. For example: 0-44.1</translation>
    </message>
    <message>
        <source>При нулевом потоке отображать выбранный вход. Например: USB</source>
        <translation>With no stream, show the selected input. For example: USB</translation>
    </message>
    <message>
        <source>не удаётся открыть файл изображений!</source>
        <translation>cannot open the picture file!</translation>
    </message>
    <message>
        <source>Файл изображений прочитан.</source>
        <translation>Picture file read.</translation>
    </message>
    <message>
        <source>не удаётся открыть файл для записи!</source>
        <translation>cannot open the file for writing!</translation>
    </message>
    <message>
        <source>не удаётся записать файл изображений!</source>
        <translation>cannot write the picture file!</translation>
    </message>
    <message>
        <source>Файл изображений записан.</source>
        <translation>Picture file written.</translation>
    </message>
    <message>
        <source>Изображение импортировано в текущий режим.</source>
        <translation>Picture imported into the current mode.</translation>
    </message>
    <message>
        <source>не удаётся прочитать файл как изображение BMP!</source>
        <translation>cannot read the file as a BMP picture!</translation>
    </message>
    <message>
        <source>не удаётся прочитать файл как изображение!</source>
        <translation>cannot read the file as a picture!</translation>
    </message>
    <message>
        <source>Изображение записано.</source>
        <translation>Picture written.</translation>
    </message>
    <message>
        <source>не удаётся записать файл PNG!</source>
        <translation>cannot write the PNG file!</translation>
    </message>
    <message>
        <source>Сохранить изменения?</source>
        <translation>Save changes?</translation>
    </message>
    <message>
        <source>Текст</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Текст:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Шрифт:</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>Встроенный пиксельный шрифт</source>
        <translation>Built-in pixel font</translation>
    </message>
    <message>
        <source>По левому краю</source>
        <translation>Align left</translation>
    </message>
    <message>
        <source>По центру</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>По правому краю</source>
        <translation>Align right</translation>
    </message>
    <message>
        <source>Заменить изображение</source>
        <translation>Replace the picture</translation>
    </message>
    <message>
        <source>Добавить к изображению</source>
        <translation>Add to the picture</translation>
    </message>
    <message>
        <source>Текст не помещается: его ширина %1 при ширине матрицы 44. Показана только часть.</source>
        <translation>The text does not fit: it is %1 columns wide, the matrix 44. Only a part is shown.</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>USB не подключен</source>
        <translation>USB not connected</translation>
    </message>
    <message>
        <source>S/PDIF-1 не подключен</source>
        <translation>S/PDIF-1 not connected</translation>
    </message>
    <message>
        <source>S/PDIF-2 не подключен</source>
        <translation>S/PDIF-2 not connected</translation>
    </message>
    <message>
        <source>S/PDIF-3 не подключен</source>
        <translation>S/PDIF-3 not connected</translation>
    </message>
    <message>
        <source>S/PDIF-4 не подключен</source>
        <translation>S/PDIF-4 not connected</translation>
    </message>
    <message>
        <source>S/PDIF-5 не подключен</source>
        <translation>S/PDIF-5 not connected</translation>
    </message>
    <message>
        <source>S/PDIF-6 не подключен</source>
        <translation>S/PDIF-6 not connected</translation>
    </message>
    <message>
        <source>AUX I2S не подключен</source>
        <translation>AUX I2S not connected</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>S/PDIF-1</source>
        <translation>S/PDIF-1</translation>
    </message>
    <message>
        <source>S/PDIF-2</source>
        <translation>S/PDIF-2</translation>
    </message>
    <message>
        <source>S/PDIF-3</source>
        <translation>S/PDIF-3</translation>
    </message>
    <message>
        <source>S/PDIF-4</source>
        <translation>S/PDIF-4</translation>
    </message>
    <message>
        <source>S/PDIF-5</source>
        <translation>S/PDIF-5</translation>
    </message>
    <message>
        <source>S/PDIF-6</source>
        <translation>S/PDIF-6</translation>
    </message>
    <message>
        <source>AUX I2S</source>
        <translation>AUX I2S</translation>
    </message>
    <message>
        <source>0 бит   - 44.1 кГц</source>
        <translation>0 bit   - 44.1 kHz</translation>
    </message>
    <message>
        <source>16 бит - 44.1 кГц</source>
        <translation>16 bit - 44.1 kHz</translation>
    </message>
    <message>
        <source>24 бит - 44.1 кГц</source>
        <translation>24 bit - 44.1 kHz</translation>
    </message>
    <message>
        <source>32 бит - 44.1 кГц</source>
        <translation>32 bit - 44.1 kHz</translation>
    </message>
    <message>
        <source>0 бит   - 48.0 кГц</source>
        <translation>0 bit   - 48.0 kHz</translation>
    </message>
    <message>
        <source>16 бит - 48.0 кГц</source>
        <translation>16 bit - 48.0 kHz</translation>
    </message>
    <message>
        <source>24 бит - 48.0 кГц</source>
        <translation>24 bit - 48.0 kHz</translation>
    </message>
    <message>
        <source>32 бит - 48.0 кГц</source>
        <translation>32 bit - 48.0 kHz</translation>
    </message>
    <message>
        <source>0 бит   - 88.2 кГц</source>
        <translation>0 bit   - 88.2 kHz</translation>
    </message>
    <message>
        <source>16 бит - 88.2 кГц</source>
        <translation>16 bit - 88.2 kHz</translation>
    </message>
    <message>
        <source>24 бит - 88.2 кГц</source>
        <translation>24 bit - 88.2 kHz</translation>
    </message>
    <message>
        <source>32 бит - 88.2 кГц</source>
        <translation>32 bit - 88.2 kHz</translation>
    </message>
    <message>
        <source>0 бит   - 96.0 кГц</source>
        <translation>0 bit   - 96.0 kHz</translation>
    </message>
    <message>
        <source>16 бит - 96.0 кГц</source>
        <translation>16 bit - 96.0 kHz</translation>
    </message>
    <message>
        <source>24 бит - 96.0 кГц</source>
        <translation>24 bit - 96.0 kHz</translation>
    </message>
    <message>
        <source>32 бит - 96.0 кГц</source>
        <translation>32 bit - 96.0 kHz</translation>
    </message>
    <message>
        <source>0 бит   - 176.4 кГц</source>
        <translation>0 bit   - 176.4 kHz</translation>
    </message>
    <message>
        <source>16 бит - 176.4 кГц</source>
        <translation>16 bit - 176.4 kHz</translation>
    </message>
    <message>
        <source>24 бит - 176.4 кГц</source>
        <translation>24 bit - 176.4 kHz</translation>
    </message>
    <message>
        <source>32 бит - 176.4 кГц</source>
        <translation>32 bit - 176.4 kHz</translation>
    </message>
    <message>
        <source>0 бит   - 192.0 кГц</source>
        <translation>0 bit   - 192.0 kHz</translation>
    </message>
    <message>
        <source>16 бит - 192.0 кГц</source>
        <translation>16 bit - 192.0 kHz</translation>
    </message>
    <message>
        <source>24 бит - 192.0 кГц</source>
        <translation>24 bit - 192.0 kHz</translation>
    </message>
    <message>
        <source>32 бит - 192.0 кГц</source>
        <translation>32 bit - 192.0 kHz</translation>
    </message>
    <message>
        <source>0 бит   - 352.8 кГц</source>
        <translation>0 bit   - 352.8 kHz</translation>
    </message>
    <message>
        <source>16 бит - 352.8 кГц</source>
        <translation>16 bit - 352.8 kHz</translation>
    </message>
    <message>
        <source>24 бит - 352.8 кГц</source>
        <translation>24 bit - 352.8 kHz</translation>
    </message>
    <message>
        <source>32 бит - 352.8 кГц</source>
        <translation>32 bit - 352.8 kHz</translation>
    </message>
    <message>
        <source>0 бит   - 384.0 кГц</source>
        <translation>0 bit   - 384.0 kHz</translation>
    </message>
    <message>
        <source>16 бит - 384.0 кГц</source>
        <translation>16 bit - 384.0 kHz</translation>
    </message>
    <message>
        <source>24 бит - 384.0 кГц</source>
        <translation>24 bit - 384.0 kHz</translation>
    </message>
    <message>
        <source>32 бит - 384.0 кГц</source>
        <translation>32 bit - 384.0 kHz</translation>
    </message>
    <message>
        <source>DSD64 в сетке 44.1 кГц</source>
        <translation>DSD64 in 44.1 kHz grid</translation>
    </message>
    <message>
        <source>DSD64 в сетке 48.0 кГц</source>
        <translation>DSD64 in 48.0 kHz grid</translation>
    </message>
    <message>
        <source>DSD128 в сетке 44.1 кГц</source>
        <translation>DSD128 in 44.1 kHz grid</translation>
    </message>
    <message>
        <source>DSD128 в сетке 48.0 кГц</source>
        <translation>DSD128 in 48.0 kHz grid</translation>
    </message>
    <message>
        <source>DSD256 в сетке 44.1 кГц</source>
        <translation>DSD256 in 44.1 kHz grid</translation>
    </message>
    <message>
        <source>DSD256 в сетке 48.0 кГц</source>
        <translation>DSD256 in 48.0 kHz grid</translation>
    </message>
    <message>
        <source>DSD512 в сетке 44.1 кГц</source>
        <translation>DSD512 in 44.1 kHz grid</translation>
    </message>
    <message>
        <source>DSD512 в сетке 48.0 кГц</source>
        <translation>DSD512 in 48.0 kHz grid</translation>
    </message>
    <message>
        <source>DoP64 в сетке 44.1 кГц</source>
        <translation>DoP64 in 44.1 kHz grid</translation>
    </message>
    <message>
        <source>DoP64 в сетке 48.0 кГц</source>
        <translation>DoP64 in 48.0 kHz grid</translation>
    </message>
    <message>
        <source>44.1 кГц без битности</source>
        <translation>44.1 kHz, no bit depth</translation>
    </message>
    <message>
        <source>48.0 кГц без битности</source>
        <translation>48.0 kHz, no bit depth</translation>
    </message>
    <message>
        <source>88.2 кГц без битности</source>
        <translation>88.2 kHz, no bit depth</translation>
    </message>
    <message>
        <source>96.0 кГц без битности</source>
        <translation>96.0 kHz, no bit depth</translation>
    </message>
    <message>
        <source>176.4 кГц без битности</source>
        <translation>176.4 kHz, no bit depth</translation>
    </message>
    <message>
        <source>192.0 кГц без битности</source>
        <translation>192.0 kHz, no bit depth</translation>
    </message>
    <message>
        <source>352.8 кГц без битности</source>
        <translation>352.8 kHz, no bit depth</translation>
    </message>
    <message>
        <source>384.0 кГц без битности</source>
        <translation>384.0 kHz, no bit depth</translation>
    </message>
    <message>
        <source>Светодиодная матрица</source>
        <translation>LED matrix</translation>
    </message>
    <message>
        <source>столбец %1, строка %2</source>
        <translation>column %1, row %2</translation>
    </message>
    <message>
        <source>Отправить на плату…</source>
        <translation>Send to board…</translation>
    </message>
    <message>
        <source>Отправка изображений на плату (%1); правка недоступна до её конца.</source>
        <translation>Sending the pictures to the board (%1); editing is unavailable until it ends.</translation>
    </message>
    <message>
        <source>Недоступно, пока изображения отправляются на плату.</source>
        <translation>Unavailable while the pictures are being sent to the board.</translation>
    </message>
    <message>
        <source>Открыть образец</source>
        <translation>Open the sample set</translation>
    </message>
    <message>
        <source>Заполнить все состояния…</source>
        <translation>Fill every state…</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Как покажет плата…</source>
        <translation>As the board shows it…</translation>
    </message>
    <message>
        <source>Заполнить все состояния</source>
        <translation>Fill every state</translation>
    </message>
    <message>
        <source>Расположение:</source>
        <translation>Layout:</translation>
    </message>
    <message>
        <source>Состояния:</source>
        <translation>States:</translation>
    </message>
    <message>
        <source>Все</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Только пустые</source>
        <translation>Only empty ones</translation>
    </message>
    <message>
        <source>Будут заполнены состояния: %1 из %2.</source>
        <translation>States to fill: %1 of %2.</translation>
    </message>
    <message>
        <source>Не помещаются в ширину матрицы, показаны частично: %1.</source>
        <translation>Wider than the matrix, shown in part: %1.</translation>
    </message>
    <message>
        <source>Как покажет плата</source>
        <translation>As the board shows it</translation>
    </message>
    <message>
        <source>Вход:</source>
        <translation>Input:</translation>
    </message>
    <message>
        <source>Поток:</source>
        <translation>Stream:</translation>
    </message>
    <message>
        <source>Настройки:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Плата покажет: «%1»</source>
        <translation>The board shows: “%1”</translation>
    </message>
    <message>
        <source>Показать все потоки</source>
        <translation>Play every stream</translation>
    </message>
    <message>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Импорт изображения</source>
        <translation>Import a Picture</translation>
    </message>
    <message>
        <source>Изображение %1 × %2 больше матрицы 44 × 8.</source>
        <translation>The picture is %1 × %2, larger than the 44 × 8 matrix.</translation>
    </message>
    <message>
        <source>точная копия левого верхнего угла</source>
        <translation>exact copy of the top-left corner</translation>
    </message>
    <message>
        <source>вписать в матрицу</source>
        <translation>fit to the matrix</translation>
    </message>
    <message>
        <source>Порог яркости (горят точки темнее):</source>
        <translation>Brightness threshold (darker pixels light):</translation>
    </message>
    <message>
        <source>инвертировать</source>
        <translation>invert</translation>
    </message>
    <message>
        <source>Файл изображений (.pct), который открыть.</source>
        <translation>Picture file (.pct) to open.</translation>
    </message>
    <message>
        <source>Ни один светодиод не зажёгся: в левом верхнем углу изображения (44 × 8) нет чисто чёрных точек.</source>
        <translation>No LED lights: the picture&apos;s top-left 44 × 8 has no pure black pixels.</translation>
    </message>
    <message>
        <source>Ни один светодиод не зажёгся: попробуйте другой порог яркости.</source>
        <translation>No LED lights: try another brightness threshold.</translation>
    </message>
    <message>
        <source>Миниатюры состояний</source>
        <translation>State Thumbnails</translation>
    </message>
    <message>
        <source>Создать</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Изображение выбранного состояния. Щелчок включает или гасит светодиод; с нажатой кнопкой мыши закрашиваются все светодиоды на пути. Стрелки и пробел — с клавиатуры.</source>
        <translation>The selected state's picture. A click turns an LED on or off; with the mouse button held, every LED on the way is painted. Arrows and Space from the keyboard.</translation>
    </message>
    <message>
        <source>Состояния платы: у каждого своё изображение. Выберите, какое править.</source>
        <translation>The board's states, each with its own picture. Choose the one to edit.</translation>
    </message>
    <message>
        <source>Изображение каждого состояния; щелчок выбирает его.</source>
        <translation>Each state's picture; a click selects it.</translation>
    </message>
    <message>
        <source>Погасить все светодиоды выбранного состояния.</source>
        <translation>Turn off every LED of the selected state.</translation>
    </message>
    <message>
        <source>«M»: изображение скопировано и ждёт кнопки «Вставить»; пусто — ничего не скопировано.</source>
        <translation>“M”: a picture is copied and waits for “Paste”; empty: nothing is copied.</translation>
    </message>
    <message>
        <source>Запомнить выбранное состояние, чтобы вставить его изображение в другое (Ctrl+C).</source>
        <translation>Remember the selected state, to paste its picture into another (Ctrl+C).</translation>
    </message>
    <message>
        <source>Вставить в выбранное состояние изображение запомненного (Ctrl+V).</source>
        <translation>Paste the remembered state's picture into the selected one (Ctrl+V).</translation>
    </message>
    <message>
        <source>Что плата показывает для потока: битность с частотой или только частоту.</source>
        <translation>What the board shows for a stream: the bit depth with the rate, or the rate only.</translation>
    </message>
    <message>
        <source>Что плата показывает при нулевом потоке: битность или выбранный вход.</source>
        <translation>What the board shows for a zero stream: the bit depth, or the selected input.</translation>
    </message>
    <message>
        <source>Левый верхний угол последнего импортированного изображения.</source>
        <translation>The top-left corner of the picture imported last.</translation>
    </message>
    <message>
        <source>Прервать отправку изображений на плату.</source>
        <translation>Stop sending the pictures to the board.</translation>
    </message>
    <message>
        <source>Файл кончается раньше последней строки пикселей.</source>
        <translation>The file ends before the last row of pixels.</translation>
    </message>
    <message>
        <source>Изображение не удаётся прочитать (%1).</source>
        <translation>The picture cannot be read (%1).</translation>
    </message>
</context>
</TS>
