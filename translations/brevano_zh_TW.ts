<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>PopOverCSAT</name>
    <message>
        <source>Leave your comment here...</source>
        <translation>請在此留下您的評論...</translation>
    </message>
    <message>
        <source>Don't show again</source>
        <translation>不再顯示</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>提交</translation>
    </message>
    <message>
        <source>Please type your comment in the field.</source>
        <translation>請在欄位中輸入您的評論。</translation>
    </message>
</context>
<context>
    <name>NpsCloseView</name>
    <message>
        <source>Close Brevano</source>
        <translation>關閉 Brevano</translation>
    </message>
    <message>
        <source>%1/%2 characters</source>
        <translation>%1/%2 個字元</translation>
    </message>
    <message>
        <source>Too long - Max %1 characters</source>
        <translation>過長 - 最多 %1 個字元</translation>
    </message>
</context>
</TS>
