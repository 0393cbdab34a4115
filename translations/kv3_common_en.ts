<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>kv3::AboutMenu</name>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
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
</context>
<context>
    <name>kv3::PortSetupDialog</name>
    <message>
        <source>Настройка COM порта</source>
        <translation>COM port setup</translation>
    </message>
    <message>
        <source>Найти плату</source>
        <translation>Find board</translation>
    </message>
    <message>
        <source>нет ответа</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>не открывается: %1</source>
        <translation>cannot open: %1</translation>
    </message>
</context>
</TS>
