<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>PopOverCSAT</name>
    <message>
        <source>Leave your comment here...</source>
        <translation>Deja tu comentario aquí...</translation>
    </message>
    <message>
        <source>Don't show again</source>
        <translation>No mostrar de nuevo</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Please type your comment in the field.</source>
        <translation>Por favor escribe tu comentario en el campo.</translation>
    </message>
</context>
<context>
    <name>NpsCloseView</name>
    <message>
        <source>Close Brevano</source>
        <translation>Cerrar Brevano</translation>
    </message>
    <message>
        <source>%1/%2 characters</source>
        <translation>%1/%2 caracteres</translation>
    </message>
    <message>
        <source>Too long - Max %1 characters</source>
        <translation>Demasiado largo - Máx. %1 caracteres</translation>
    </message>
</context>
</TS>
