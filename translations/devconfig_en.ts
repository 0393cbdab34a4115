<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>ConfigWindow</name>
    <message>
        <source>Конфигуратор Kestrivane V3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Мастерклоки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MCLKI invert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выход на ЦАП</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I2S OUT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FORMAT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BCK_DSD OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выходы конфигурации ЦАПа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RESET/NORM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MUTE/PLAY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCM/DSD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CONNECT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>x44/x48</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mux0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mux1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>44.1/48.0/DSD64</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>88.2/96.0/DSD128</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>176.4/192.0/DSD256</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>352.8/384.0/DSD512</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отмеченные = лог.1, неотмеченные =лог.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Селектор</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I2S AUX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MCLKO invert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB POWER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Индикация</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обновить конфиг</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обновить изображения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обновить прошивку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM порт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Открыть файл прошивки...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Открыть файл изображений...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить конфигурацию…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузить конфигурацию…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выход</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>настроить..</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
