<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PopOverCSAT</name>
    <message>
        <source>Leave your comment here...</source>
        <translation>请在此处留下您的评论...</translation>
    </message>
    <message>
        <source>Don't show again</source>
        <translation>不再显示</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>提交</translation>
    </message>
    <message>
        <source>Please type your comment in the field.</source>
        <translation>请在字段中输入您的评论。</translation>
    </message>
</context>
<context>
    <name>NpsCloseView</name>
    <message>
        <source>Close Brevano</source>
        <translation>关闭 Brevano</translation>
    </message>
    <message>
        <source>%1/%2 characters</source>
        <translation>%1/%2 个字符</translation>
    </message>
    <message>
        <source>Too long - Max %1 characters</source>
        <translation>过长 - 最多 %1 个字符</translation>
    </message>
</context>
</TS>
