<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Exceptions</name>
    <message>
        <source>Add apps to bypass speed restricionts. Data will appear.</source>
        <translation>Add apps to bypass speed restrictions. Data will appear.</translation>
    </message>
</context>
<context>
    <name>GamePage</name>
    <message>
        <source>Pick another one to keep gaming smooth.? &lt;a href=&quot;#&quot;&gt; Change server &lt;/a&gt;</source>
        <translation>Pick another one to keep gaming smooth. &lt;a href=&quot;#&quot;&gt; Change server &lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>PerformanceBoost</name>
    <message>
        <source>PC boost</source>
        <translation>PC Boost</translation>
    </message>
    <message>
        <source>System tweaks</source>
        <translation>System Tweaks</translation>
    </message>
    <message>
        <source>RAM cleaner</source>
        <translation>RAM Cleaner</translation>
    </message>
</context>
<context>
    <name>RamCleanerErrorModal</name>
    <message>
        <source>Missing administrator privilegies</source>
        <translation>Missing administrator privileges</translation>
    </message>
</context>
</TS>
