<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi_VN">
<context>
    <name>PopOverCSAT</name>
    <message>
        <source>Leave your comment here...</source>
        <translation>Để lại bình luận của bạn tại đây...</translation>
    </message>
    <message>
        <source>Don't show again</source>
        <translation>Không hiển thị lại</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Gửi</translation>
    </message>
    <message>
        <source>Please type your comment in the field.</source>
        <translation>Vui lòng nhập bình luận của bạn vào trường.</translation>
    </message>
</context>
<context>
    <name>NpsCloseView</name>
    <message>
        <source>Close Brevano</source>
        <translation>Đóng Brevano</translation>
    </message>
    <message>
        <source>%1/%2 characters</source>
        <translation>%1/%2 ký tự</translation>
    </message>
    <message>
        <source>Too long - Max %1 characters</source>
        <translation>Quá dài - Tối đa %1 ký tự</translation>
    </message>
</context>
</TS>
