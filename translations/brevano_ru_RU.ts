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
<context>
    <name>NpsCloseView</name>
    <message>
        <source>Close Brevano</source>
        <translation>Закрыть Brevano</translation>
    </message>
    <message>
        <source>%1/%2 characters</source>
        <translation>%1/%2 символов</translation>
    </message>
    <message>
        <source>Too long - Max %1 characters</source>
        <translation>Слишком длинно - максимум %1 символов</translation>
    </message>
</context>
</TS>
