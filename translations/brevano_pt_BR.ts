<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>PopOverCSAT</name>
    <message>
        <source>Leave your comment here...</source>
        <translation>Deixe seu comentário aqui...</translation>
    </message>
    <message>
        <source>Don't show again</source>
        <translation>Não mostrar novamente</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Please type your comment in the field.</source>
        <translation>Por favor, escreva seu comentário no campo.</translation>
    </message>
</context>
<context>
    <name>NpsCloseView</name>
    <message>
        <source>Close Brevano</source>
        <translation>Fechar Brevano</translation>
    </message>
    <message>
        <source>%1/%2 characters</source>
        <translation>%1/%2 caracteres</translation>
    </message>
    <message>
        <source>Too long - Max %1 characters</source>
        <translation>Muito longo - Máx. %1 caracteres</translation>
    </message>
</context>
</TS>
