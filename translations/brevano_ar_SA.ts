<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_SA">
<context>
    <name>PopOverCSAT</name>
    <message>
        <source>Leave your comment here...</source>
        <translation>‎اترك تعليقك هنا...</translation>
    </message>
    <message>
        <source>Don't show again</source>
        <translation>‎لا تعرض مرة أخرى</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>‎إرسال</translation>
    </message>
    <message>
        <source>Please type your comment in the field.</source>
        <translation>‎يرجى كتابة تعليقك في الحقل.</translation>
    </message>
</context>
<context>
    <name>NpsCloseView</name>
    <message>
        <source>Close Brevano</source>
        <translation>‎إغلاق Brevano</translation>
    </message>
    <message>
        <source>%1/%2 characters</source>
        <translation>‎%1/%2 حرفًا</translation>
    </message>
    <message>
        <source>Too long - Max %1 characters</source>
        <translation>‎طويل جدًا - الحد الأقصى %1 حرفًا</translation>
    </message>
</context>
</TS>
