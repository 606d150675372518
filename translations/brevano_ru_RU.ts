<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PopOverCSAT</name>
    <message>
        <source>Leave your comment here...</source>
        <translation>Оставьте ваш комментарий здесь...</translation>
    </message>
    <message>
        <source>Don't show again</source>
        <translation>Не показывать снова</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Отправить</translation>
    </message>
    <message>
        <source>Please type your comment in the field.</source>
        <translation>Пожалуйста, введите комментарий в поле.</translation>
    </message>
</context>
</TS>
