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
</TS>
