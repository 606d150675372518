<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi_VN">
<context>
    <name>AboutBrevano</name>
    <message>
        <source>Apps added in the Last Month</source>
        <translation>Ứng dụng mới thêm trong tháng qua</translation>
    </message>
    <message>
        <source>Total apps Supported</source>
        <translation>Tổng số ứng dụng hỗ trợ</translation>
    </message>
    <message>
        <source>Total Connections This Week</source>
        <translation>Tổng kết nối tuần này</translation>
    </message>
    <message>
        <source>Number of Servers</source>
        <translation>Số lượng máy chủ</translation>
    </message>
    <message>
        <source>About Brevano</source>
        <translation>Giới thiệu Brevano</translation>
    </message>
</context>
<context>
    <name>ActivityPerformanceContent</name>
    <message>
        <source>Web browsing</source>
        <translation>Duyệt web</translation>
    </message>
    <message>
        <source>Audio calls</source>
        <translation>Gọi thoại</translation>
    </message>
    <message>
        <source>4k video streaming</source>
        <translation>Xem video 4k</translation>
    </message>
    <message>
        <source>Video conferencing</source>
        <translation>Họp video</translation>
    </message>
    <message>
        <source>Low latency gaming</source>
        <translation>Trò chơi độ trễ thấp</translation>
    </message>
    <message>
        <source>Download: &gt; 2 Mb/s | Upload: &gt; 100 Kb/s | Latency: &amp;lt; 500 ms</source>
        <translation>Tải xuống: &gt; 2 Mb/s | Tải lên: &gt; 100 Kb/s | Độ trễ: &amp;lt; 500 ms</translation>
    </message>
    <message>
        <source>Download: &gt; 100 Kb/s | Upload: &gt; 100 Kb/s | Latency (95th percentile): &amp;lt; 400 ms</source>
        <translation>Tải xuống: &gt; 100 Kb/s | Tải lên: &gt; 100 Kb/s | Độ trễ (phân vị 95): &amp;lt; 400 ms</translation>
    </message>
    <message>
        <source>4K video streaming</source>
        <translation>Xem video 4K</translation>
    </message>
    <message>
        <source>Download: &gt; 25 Mb/s | Latency (95th percentile): &amp;lt; 400 ms</source>
        <translation>Tải xuống: &gt; 25 Mb/s | Độ trễ (phân vị 95): &amp;lt; 400 ms</translation>
    </message>
    <message>
        <source>Download: &gt; 10 Mb/s | Upload: &gt; 5 Mb/s | Latency (95th percentile): &amp;lt; 400 ms</source>
        <translation>Tải xuống: &gt; 10 Mb/s | Tải lên: &gt; 5 Mb/s | Độ trễ (phân vị 95): &amp;lt; 400 ms</translation>
    </message>
    <message>
        <source>Download: &gt; 10 Mb/s | Upload: &gt; 3 Mb/s | Latency (95th percentile): &amp;lt; 40 ms</source>
        <translation>Tải xuống: &gt; 10 Mb/s | Tải lên: &gt; 3 Mb/s | Độ trễ (phân vị 95): &amp;lt; 40 ms</translation>
    </message>
    <message>
        <source>Metrics:</source>
        <translation>Chỉ số:</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Hiệu năng</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>Hoạt động</translation>
    </message>
    <message>
        <source>Shows how your connection performs across various activities even during heavy network usage.</source>
        <translation>Cho thấy kết nối hoạt động thế nào trong các hoạt động khác nhau, kể cả khi mạng tải nặng.</translation>
    </message>
    <message>
        <source>Under ideal conditions</source>
        <translation>Trong điều kiện lý tưởng</translation>
    </message>
    <message>
        <source>Under load conditions</source>
        <translation>Khi có tải</translation>
    </message>
</context>
<context>
    <name>AddAppDrawer</name>
    <message>
        <source>Allow list updated!</source>
        <translation>Đã cập nhật danh sách cho phép!</translation>
    </message>
    <message>
        <source>%1 %2 added in allow list.</source>
        <translation>Đã thêm %1 %2 vào danh sách cho phép.</translation>
    </message>
    <message>
        <source>App</source>
        <translation>Ứng dụng</translation>
    </message>
    <message>
        <source>Apps</source>
        <translation>Ứng dụng</translation>
    </message>
    <message>
        <source>Add app</source>
        <translation>Thêm ứng dụng</translation>
    </message>
    <message>
        <source>Keep your essential apps untouched</source>
        <translation>Giữ nguyên các ứng dụng thiết yếu của bạn</translation>
    </message>
    <message>
        <source>Running process</source>
        <translation>Tiến trình đang chạy</translation>
    </message>
    <message>
        <source>Browse file</source>
        <translation>Chọn tệp</translation>
    </message>
    <message>
        <source>Choose from active processes</source>
        <translation>Chọn từ tiến trình đang chạy</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Tìm kiếm</translation>
    </message>
    <message>
        <source>Select an .exe file or drag &amp; drop it here</source>
        <translation>Chọn tệp .exe hoặc kéo thả vào đây</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>Add to allow list</source>
        <translation>Thêm vào danh sách cho phép</translation>
    </message>
    <message>
        <source>Allow list not updated</source>
        <translation>Chưa cập nhật danh sách cho phép</translation>
    </message>
    <message>
        <source>No app could be added to the allow list.</source>
        <translation>Không thể thêm ứng dụng nào vào danh sách cho phép.</translation>
    </message>
    <message>
        <source>Allow list unchanged</source>
        <translation>Danh sách cho phép không thay đổi</translation>
    </message>
    <message>
        <source>The allow list already holds every app you picked.</source>
        <translation>Danh sách cho phép đã có tất cả ứng dụng bạn chọn.</translation>
    </message>
</context>
<context>
    <name>AdvancedConfigurationPopUp</name>
    <message>
        <source>Use local routes first</source>
        <translation>Ưu tiên tuyến địa phương</translation>
    </message>
    <message>
        <source>Brevano will give preference to routes from your location</source>
        <translation>Brevano sẽ ưu tiên các tuyến từ vị trí của bạn</translation>
    </message>
    <message>
        <source>Prefer IPv6 routes</source>
        <translation>Ưu tiên tuyến IPv6</translation>
    </message>
    <message>
        <source>Brevano will give preference to IPv6 routes</source>
        <translation>Brevano sẽ ưu tiên các tuyến IPv6</translation>
    </message>
    <message>
        <source>Download from Brevano CDN</source>
        <translation>Tải xuống từ CDN của Brevano</translation>
    </message>
    <message>
        <source>Use specific game server</source>
        <translation>Dùng máy chủ trò chơi cụ thể</translation>
    </message>
    <message>
        <source>Trivane® routes for UDP connections</source>
        <translation>Tuyến Trivane® cho kết nối UDP</translation>
    </message>
    <message>
        <source>TCP routes</source>
        <translation>Tuyến TCP</translation>
    </message>
    <message>
        <source>UDP routes</source>
        <translation>Tuyến UDP</translation>
    </message>
    <message>
        <source>Trivane® routes for TCP connections</source>
        <translation>Tuyến Trivane® cho kết nối TCP</translation>
    </message>
</context>
<context>
    <name>AdvancedOptionsCard</name>
    <message>
        <source>Advanced options</source>
        <translation>Tùy chọn nâng cao</translation>
    </message>
    <message>
        <source>Hardware data monitoring</source>
        <translation>Giám sát dữ liệu phần cứng</translation>
    </message>
    <message>
        <source>Show the PC performance on the home page
(CPU, GPU, RAM).</source>
        <translation>Hiển thị hiệu năng PC trên trang chủ
(CPU, GPU, RAM).</translation>
    </message>
    <message>
        <source>Shortcut to restart all connections</source>
        <translation>Phím tắt khởi động lại mọi kết nối</translation>
    </message>
    <message>
        <source>When you press the shortcut, the connection
will quickly restart.</source>
        <translation>Khi bạn nhấn phím tắt, kết nối
sẽ được khởi động lại nhanh.</translation>
    </message>
    <message>
        <source>Select a key</source>
        <translation>Chọn một phím</translation>
    </message>
    <message>
        <source>Redirection method</source>
        <translation>Phương thức chuyển hướng</translation>
    </message>
    <message>
        <source>Defines how Brevano redirects and optimizes your
network data.

Automatic: Brevano chooses the most suitable method.

WFP: Current method compatible with all features.

NDIS: Legacy method compatible with systems that do not
support WFP. However, it does not support Multi Internet
and Traffic Priority features.</source>
        <translation>Xác định cách Brevano chuyển hướng và tối ưu dữ liệu
mạng của bạn.

Tự động: Brevano chọn phương thức phù hợp nhất.

WFP: Phương thức hiện tại, tương thích mọi tính năng.

NDIS: Phương thức cũ cho các hệ thống không
hỗ trợ WFP. Tuy nhiên, không hỗ trợ Multi Internet
và tính năng Ưu tiên lưu lượng.</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Tự động</translation>
    </message>
    <message>
        <source>NDIS (legacy)</source>
        <translation>NDIS (cũ)</translation>
    </message>
    <message>
        <source>WFP</source>
        <translation>WFP</translation>
    </message>
    <message>
        <source>Windows network settings</source>
        <translation>Cài đặt mạng Windows</translation>
    </message>
    <message>
        <source>Resets your system&apos;s network settings
to default.</source>
        <translation>Đặt lại cài đặt mạng của hệ thống
về mặc định.</translation>
    </message>
    <message>
        <source>Reset network settings</source>
        <translation>Đặt lại cài đặt mạng</translation>
    </message>
    <message>
        <source>Shortcut not accepted</source>
        <translation>Phím tắt không hợp lệ</translation>
    </message>
    <message>
        <source>Hold Ctrl or Alt with a letter, a digit or a function key.</source>
        <translation>Giữ Ctrl hoặc Alt cùng một chữ cái, chữ số hoặc phím chức năng.</translation>
    </message>
    <message>
        <source>Shortcut not changed</source>
        <translation>Chưa đổi phím tắt</translation>
    </message>
    <message>
        <source>The shortcut could not be saved, so it stays as it was. Please try again.</source>
        <translation>Không thể lưu phím tắt nên phím tắt vẫn giữ nguyên. Vui lòng thử lại.</translation>
    </message>
    <message>
        <source>Redirection method not changed</source>
        <translation>Chưa đổi phương thức chuyển hướng</translation>
    </message>
    <message>
        <source>The method could not be saved. Please try again.</source>
        <translation>Không thể lưu phương thức. Vui lòng thử lại.</translation>
    </message>
</context>
<context>
    <name>AllowListRow</name>
    <message>
        <source>Allow list updated!</source>
        <translation>Đã cập nhật danh sách cho phép!</translation>
    </message>
    <message>
        <source>%1 was removed.</source>
        <translation>Đã xóa %1.</translation>
    </message>
    <message>
        <source>Allow list not updated</source>
        <translation>Chưa cập nhật danh sách cho phép</translation>
    </message>
    <message>
        <source>%1 could not be removed.</source>
        <translation>Không thể xóa %1.</translation>
    </message>
</context>
<context>
    <name>AmazonServersListModel</name>
    <message>
        <source>US East 1</source>
        <translation>Đông Hoa Kỳ 1</translation>
    </message>
    <message>
        <source>NA</source>
        <translation>NA</translation>
    </message>
    <message>
        <source>N. Virginia / us-east-1</source>
        <translation>Bắc Virginia / us-east-1</translation>
    </message>
    <message>
        <source>US East 2</source>
        <translation>Đông Hoa Kỳ 2</translation>
    </message>
    <message>
        <source>Ohio / us-east-2</source>
        <translation>Ohio / us-east-2</translation>
    </message>
    <message>
        <source>US West 1</source>
        <translation>Tây Hoa Kỳ 1</translation>
    </message>
    <message>
        <source>N. California / us-west-1</source>
        <translation>Bắc California / us-west-1</translation>
    </message>
    <message>
        <source>US West 2</source>
        <translation>Tây Hoa Kỳ 2</translation>
    </message>
    <message>
        <source>Oregon / us-west-2</source>
        <translation>Oregon / us-west-2</translation>
    </message>
    <message>
        <source>Canada</source>
        <translation>Canada</translation>
    </message>
    <message>
        <source>Central / ca-central-1</source>
        <translation>Miền Trung / ca-central-1</translation>
    </message>
    <message>
        <source>Canada West</source>
        <translation>Tây Canada</translation>
    </message>
    <message>
        <source>Calgary / ca-west-1</source>
        <translation>Calgary / ca-west-1</translation>
    </message>
    <message>
        <source>Mexico</source>
        <translation>Mexico</translation>
    </message>
    <message>
        <source>Central / mx-central-1</source>
        <translation>Miền Trung / mx-central-1</translation>
    </message>
    <message>
        <source>GovCloud East</source>
        <translation>GovCloud Đông</translation>
    </message>
    <message>
        <source>US-East / us-gov-east-1</source>
        <translation>Đông Hoa Kỳ / us-gov-east-1</translation>
    </message>
    <message>
        <source>GovCloud West</source>
        <translation>GovCloud Tây</translation>
    </message>
    <message>
        <source>US-West / us-gov-west-1</source>
        <translation>Tây Hoa Kỳ / us-gov-west-1</translation>
    </message>
    <message>
        <source>Europe Central 1</source>
        <translation>Trung Âu 1</translation>
    </message>
    <message>
        <source>EU</source>
        <translation>EU</translation>
    </message>
    <message>
        <source>Frankfurt / eu-central-1</source>
        <translation>Frankfurt / eu-central-1</translation>
    </message>
    <message>
        <source>Europe Central 2</source>
        <translation>Trung Âu 2</translation>
    </message>
    <message>
        <source>Zurich / eu-central-2</source>
        <translation>Zurich / eu-central-2</translation>
    </message>
    <message>
        <source>Europe North</source>
        <translation>Bắc Âu</translation>
    </message>
    <message>
        <source>Stockholm / eu-north-1</source>
        <translation>Stockholm / eu-north-1</translation>
    </message>
    <message>
        <source>Europe South 1</source>
        <translation>Nam Âu 1</translation>
    </message>
    <message>
        <source>Milan / eu-south-1</source>
        <translation>Milan / eu-south-1</translation>
    </message>
    <message>
        <source>Europe South 2</source>
        <translation>Nam Âu 2</translation>
    </message>
    <message>
        <source>Spain / eu-south-2</source>
        <translation>Tây Ban Nha / eu-south-2</translation>
    </message>
    <message>
        <source>Europe West 1</source>
        <translation>Tây Âu 1</translation>
    </message>
    <message>
        <source>Ireland / eu-west-1</source>
        <translation>Ireland / eu-west-1</translation>
    </message>
    <message>
        <source>Europe West 2</source>
        <translation>Tây Âu 2</translation>
    </message>
    <message>
        <source>London / eu-west-2</source>
        <translation>London / eu-west-2</translation>
    </message>
    <message>
        <source>Europe West 3</source>
        <translation>Tây Âu 3</translation>
    </message>
    <message>
        <source>Paris / eu-west-3</source>
        <translation>Paris / eu-west-3</translation>
    </message>
    <message>
        <source>South America</source>
        <translation>Nam Mỹ</translation>
    </message>
    <message>
        <source>SA</source>
        <translation>SA</translation>
    </message>
    <message>
        <source>Africa</source>
        <translation>Châu Phi</translation>
    </message>
    <message>
        <source>AF</source>
        <translation>AF</translation>
    </message>
    <message>
        <source>Cape Town / af-south-1</source>
        <translation>Cape Town / af-south-1</translation>
    </message>
    <message>
        <source>Israel</source>
        <translation>Israel</translation>
    </message>
    <message>
        <source>AS</source>
        <translation>AS</translation>
    </message>
    <message>
        <source>Tel Aviv / il-central-1</source>
        <translation>Tel Aviv / il-central-1</translation>
    </message>
    <message>
        <source>Middle East Central</source>
        <translation>Trung tâm Trung Đông</translation>
    </message>
    <message>
        <source>UAE / me-central-1</source>
        <translation>UAE / me-central-1</translation>
    </message>
    <message>
        <source>Middle East South</source>
        <translation>Nam Trung Đông</translation>
    </message>
    <message>
        <source>Bahrain / me-south-1</source>
        <translation>Bahrain / me-south-1</translation>
    </message>
    <message>
        <source>Asia Pacific E 1</source>
        <translation>Châu Á-TBD Đông 1</translation>
    </message>
    <message>
        <source>Hong Kong / ap-east-1</source>
        <translation>Hồng Kông / ap-east-1</translation>
    </message>
    <message>
        <source>Asia Pacific E 2</source>
        <translation>Châu Á-TBD Đông 2</translation>
    </message>
    <message>
        <source>Taipei / ap-east-2</source>
        <translation>Đài Bắc / ap-east-2</translation>
    </message>
    <message>
        <source>Asia Pacific NE 1</source>
        <translation>Châu Á-TBD Đông Bắc 1</translation>
    </message>
    <message>
        <source>Tokyo / ap-northeast-1</source>
        <translation>Tokyo / ap-northeast-1</translation>
    </message>
    <message>
        <source>Asia Pacific NE 2</source>
        <translation>Châu Á-TBD Đông Bắc 2</translation>
    </message>
    <message>
        <source>Seoul / ap-northeast-2</source>
        <translation>Seoul / ap-northeast-2</translation>
    </message>
    <message>
        <source>Asia Pacific NE 3</source>
        <translation>Châu Á-TBD Đông Bắc 3</translation>
    </message>
    <message>
        <source>Osaka / ap-northeast-3</source>
        <translation>Osaka / ap-northeast-3</translation>
    </message>
    <message>
        <source>Asia Pacific S 1</source>
        <translation>Châu Á-TBD Nam 1</translation>
    </message>
    <message>
        <source>Mumbai / ap-south-1</source>
        <translation>Mumbai / ap-south-1</translation>
    </message>
    <message>
        <source>Asia Pacific S 2</source>
        <translation>Châu Á-TBD Nam 2</translation>
    </message>
    <message>
        <source>Hyderabad / ap-south-2</source>
        <translation>Hyderabad / ap-south-2</translation>
    </message>
    <message>
        <source>Asia Pacific SE 1</source>
        <translation>Châu Á-TBD Đông Nam 1</translation>
    </message>
    <message>
        <source>Singapore / ap-southeast-1</source>
        <translation>Singapore / ap-southeast-1</translation>
    </message>
    <message>
        <source>Asia Pacific SE 2</source>
        <translation>Châu Á-TBD Đông Nam 2</translation>
    </message>
    <message>
        <source>Sydney / ap-southeast-2</source>
        <translation>Sydney / ap-southeast-2</translation>
    </message>
    <message>
        <source>Asia Pacific SE 3</source>
        <translation>Châu Á-TBD Đông Nam 3</translation>
    </message>
    <message>
        <source>Jakarta / ap-southeast-3</source>
        <translation>Jakarta / ap-southeast-3</translation>
    </message>
    <message>
        <source>Asia Pacific SE 4</source>
        <translation>Châu Á-TBD Đông Nam 4</translation>
    </message>
    <message>
        <source>Melbourne / ap-southeast-4</source>
        <translation>Melbourne / ap-southeast-4</translation>
    </message>
    <message>
        <source>Asia Pacific SE 5</source>
        <translation>Châu Á-TBD Đông Nam 5</translation>
    </message>
    <message>
        <source>Malaysia / ap-southeast-5</source>
        <translation>Malaysia / ap-southeast-5</translation>
    </message>
    <message>
        <source>Asia Pacific SE 6</source>
        <translation>Châu Á-TBD Đông Nam 6</translation>
    </message>
    <message>
        <source>New Zealand / ap-southeast-6</source>
        <translation>New Zealand / ap-southeast-6</translation>
    </message>
    <message>
        <source>Asia Pacific SE 7</source>
        <translation>Châu Á-TBD Đông Nam 7</translation>
    </message>
    <message>
        <source>Thailand / ap-southeast-7</source>
        <translation>Thái Lan / ap-southeast-7</translation>
    </message>
</context>
<context>
    <name>AnimationFallingIcons</name>
    <message>
        <source>Launch any application and enjoy</source>
        <translation>Mở ứng dụng bất kỳ và tận hưởng</translation>
    </message>
    <message>
        <source>When you start any of your optimized apps, you’ll see their data here</source>
        <translation>Khi bạn mở ứng dụng đã tối ưu, dữ liệu của chúng sẽ hiện ở đây</translation>
    </message>
</context>
<context>
    <name>AppUpdater</name>
    <message>
        <source>Update failed</source>
        <translation>Cập nhật thất bại</translation>
    </message>
</context>
<context>
    <name>AppsRegistry</name>
    <message>
        <source>Cannot construct application #%1 (%2)</source>
        <translation>Không thể tạo ứng dụng #%1 (%2)</translation>
    </message>
    <message>
        <source>Apps registry error</source>
        <translation>Lỗi danh mục ứng dụng</translation>
    </message>
</context>
<context>
    <name>BVHealthStatus</name>
    <message>
        <source>Unknown</source>
        <translation>Không rõ</translation>
    </message>
    <message>
        <source>Stable</source>
        <translation>Ổn định</translation>
    </message>
    <message>
        <source>Unstable</source>
        <translation>Không ổn định</translation>
    </message>
    <message>
        <source>Critical</source>
        <translation>Nghiêm trọng</translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation>Xuất sắc</translation>
    </message>
</context>
<context>
    <name>BVPrimaryButton</name>
    <message>
        <source>Processing</source>
        <translation>Đang xử lý</translation>
    </message>
</context>
<context>
    <name>BVRamCleanerListener</name>
    <message>
        <source>Automatic cleanup just ran!</source>
        <translation>Vừa tự động dọn dẹp!</translation>
    </message>
    <message>
        <source>%1 MB of RAM is now free.</source>
        <translation>Đã giải phóng %1 MB RAM.</translation>
    </message>
    <message>
        <source>Automatic cleanup completed!</source>
        <translation>Đã tự động dọn dẹp xong!</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Đã xảy ra lỗi!</translation>
    </message>
    <message>
        <source>Automatic cleanup couldn’t be completed.</source>
        <translation>Không thể hoàn tất tự động dọn dẹp.</translation>
    </message>
    <message>
        <source>Run now</source>
        <translation>Chạy ngay</translation>
    </message>
</context>
<context>
    <name>BVTextArea</name>
    <message>
        <source>characters</source>
        <translation>ký tự</translation>
    </message>
</context>
<context>
    <name>BandwidthDrawerFailure</name>
    <message>
        <source>Test failed</source>
        <translation>Kiểm tra thất bại</translation>
    </message>
    <message>
        <source>It could be a network issue or a temporary error.</source>
        <translation>Có thể do sự cố mạng hoặc lỗi tạm thời.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Thử lại</translation>
    </message>
</context>
<context>
    <name>BandwidthDrawerFooter</name>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>Ok, start test</source>
        <translation>OK, bắt đầu kiểm tra</translation>
    </message>
    <message>
        <source>View results</source>
        <translation>Xem kết quả</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Áp dụng</translation>
    </message>
    <message>
        <source>These limits could not be applied. Check the figures and try again.</source>
        <translation>Không thể áp dụng các giới hạn này. Hãy kiểm tra số liệu và thử lại.</translation>
    </message>
</context>
<context>
    <name>BandwidthDrawerInterfaceList</name>
    <message>
        <source>During the test, your internet may experience temporary instability.</source>
        <translation>Trong khi kiểm tra, mạng của bạn có thể tạm thời không ổn định.</translation>
    </message>
    <message>
        <source>For more accurate results, pause downloads and avoid using other devices on the network.</source>
        <translation>Để có kết quả chính xác hơn, hãy tạm dừng tải xuống và tránh dùng thiết bị khác trong mạng.</translation>
    </message>
    <message>
        <source>Choose the connection to test</source>
        <translation>Chọn kết nối cần kiểm tra</translation>
    </message>
</context>
<context>
    <name>BandwidthDrawerIntroPage</name>
    <message>
        <source>During the test, your internet may experience temporary instability.</source>
        <translation>Trong khi kiểm tra, mạng của bạn có thể tạm thời không ổn định.</translation>
    </message>
    <message>
        <source>For more accurate results, pause downloads and avoid using other devices on the network.</source>
        <translation>Để có kết quả chính xác hơn, hãy tạm dừng tải xuống và tránh dùng thiết bị khác trong mạng.</translation>
    </message>
    <message>
        <source>This test helps us define the best bandwidth to optimize your connection.</source>
        <translation>Bài kiểm tra này giúp xác định băng thông tốt nhất để tối ưu kết nối của bạn.</translation>
    </message>
    <message>
        <source>Get ready to test your connection</source>
        <translation>Sẵn sàng kiểm tra kết nối</translation>
    </message>
</context>
<context>
    <name>BandwidthDrawerManualEntry</name>
    <message>
        <source>Do you want to set it manually?</source>
        <translation>Bạn muốn tự thiết lập?</translation>
    </message>
    <message>
        <source>Inaccurate data?</source>
        <translation>Dữ liệu không chính xác?</translation>
    </message>
    <message>
        <source>The test failed. You can manually set your download and upload to continue.</source>
        <translation>Kiểm tra thất bại. Bạn có thể tự đặt tốc độ tải xuống và tải lên để tiếp tục.</translation>
    </message>
    <message>
        <source>You can manually set the download and upload bandwidth for your connection.</source>
        <translation>Bạn có thể tự đặt băng thông tải xuống và tải lên cho kết nối của mình.</translation>
    </message>
    <message>
        <source>Do not enter values higher than your real bandwidth. This may negatively affect prioritization.</source>
        <translation>Đừng nhập giá trị cao hơn băng thông thực tế. Điều này có thể ảnh hưởng xấu đến việc ưu tiên.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Tải xuống</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Tải lên</translation>
    </message>
    <message>
        <source>Apply takes the figures you typed; an empty field keeps the measured one.</source>
        <translation>Áp dụng sẽ dùng các số bạn đã nhập; ô để trống giữ số đo được.</translation>
    </message>
    <message>
        <source>Apply takes the measured figures; type a figure to use it instead.</source>
        <translation>Áp dụng sẽ dùng các số đo được; hãy nhập một số để dùng số đó thay thế.</translation>
    </message>
</context>
<context>
    <name>BandwidthDrawerResultsPage</name>
    <message>
        <source>Download</source>
        <translation>Tải xuống</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Tải lên</translation>
    </message>
    <message>
        <source>Test completed</source>
        <translation>Đã kiểm tra xong</translation>
    </message>
    <message>
        <source>Testing your connection...</source>
        <translation>Đang kiểm tra kết nối...</translation>
    </message>
    <message>
        <source>This is the detected bandwidth for your connection.</source>
        <translation>Đây là băng thông phát hiện được cho kết nối của bạn.</translation>
    </message>
    <message>
        <source>Please wait while we measure the maximum bandwidth of your connection.</source>
        <translation>Vui lòng đợi trong khi chúng tôi đo băng thông tối đa của kết nối.</translation>
    </message>
    <message>
        <source>Primary network</source>
        <translation>Mạng chính</translation>
    </message>
</context>
<context>
    <name>BannerCarousel</name>
    <message>
        <source>For you</source>
        <translation>Dành cho bạn</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>Set up your first game</source>
        <translation>Thiết lập trò chơi đầu tiên của bạn</translation>
    </message>
    <message>
        <source>A short tutorial shows how to pick a game and apply its routes.</source>
        <translation>Một hướng dẫn ngắn chỉ cách chọn trò chơi và áp dụng các tuyến của nó.</translation>
    </message>
    <message>
        <source>Fortnite tournament</source>
        <translation>Giải đấu Fortnite</translation>
    </message>
    <message>
        <source>Sign up for free and play for prizes.</source>
        <translation>Đăng ký miễn phí và chơi để nhận giải thưởng.</translation>
    </message>
    <message>
        <source>Invite friends, earn rewards</source>
        <translation>Mời bạn bè, nhận phần thưởng</translation>
    </message>
    <message>
        <source>Every friend who joins with your link earns you rewards.</source>
        <translation>Mỗi người bạn tham gia qua liên kết của bạn sẽ mang lại phần thưởng cho bạn.</translation>
    </message>
</context>
<context>
    <name>BrevanoApp</name>
    <message>
        <source>Closing Brevano</source>
        <translation>Đang đóng Brevano</translation>
    </message>
    <message>
        <source>Your session expired, please sign in</source>
        <translation>Phiên đã hết hạn, vui lòng đăng nhập</translation>
    </message>
    <message>
        <source>Password expired</source>
        <translation>Mật khẩu đã hết hạn</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>Lỗi kết nối</translation>
    </message>
    <message>
        <source>The connection to the Brevano service stopped after repeated errors. Please sign in again.</source>
        <translation>Kết nối tới dịch vụ Brevano đã dừng sau nhiều lần lỗi. Vui lòng đăng nhập lại.</translation>
    </message>
    <message>
        <source>Running: %1 (%2)</source>
        <translation>Đang chạy: %1 (%2)</translation>
    </message>
    <message>
        <source>Connected rejected</source>
        <translation>Kết nối bị từ chối</translation>
    </message>
    <message>
        <source>Windows Update Settings</source>
        <translation>Cài đặt Windows Update</translation>
    </message>
    <message>
        <source>Delivery Optimization for Windows Updates using Peer-to-Peer mechanism may break a game connection. This mechanism will be disabled. Only Microsoft&apos;s servers will be used instead.</source>
        <translation>Tính năng Delivery Optimization của Windows Update dùng cơ chế ngang hàng (P2P) có thể làm gián đoạn kết nối trò chơi. Cơ chế này sẽ bị tắt, chỉ dùng máy chủ của Microsoft.</translation>
    </message>
    <message>
        <source>Turn off Brevano optimization</source>
        <translation>Tắt tối ưu Brevano</translation>
    </message>
    <message>
        <source>All active connections will be stopped. You won’t be able to optimize any applications until the toggle is turned back on.</source>
        <translation>Mọi kết nối đang hoạt động sẽ bị dừng. Bạn sẽ không thể tối ưu ứng dụng nào cho đến khi bật lại.</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Bạn có muốn tiếp tục?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>Yes, turn off?</source>
        <translation>Có, tắt</translation>
    </message>
    <message>
        <source>Restart needed</source>
        <translation>Cần khởi động lại</translation>
    </message>
    <message>
        <source>Please restart the system to use the NDIS driver</source>
        <translation>Vui lòng khởi động lại hệ thống để dùng driver NDIS</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Khởi động lại</translation>
    </message>
    <message>
        <source>Proxy error</source>
        <translation>Lỗi proxy</translation>
    </message>
    <message>
        <source>No packet redirection methods available</source>
        <translation>Không có phương thức chuyển hướng gói nào khả dụng</translation>
    </message>
    <message>
        <source>The local proxy is not part of this build</source>
        <translation>Bản dựng này không có proxy cục bộ</translation>
    </message>
    <message>
        <source>Starting Proxy</source>
        <translation>Đang khởi động proxy</translation>
    </message>
    <message>
        <source>The local proxy cannot start: %1</source>
        <translation>Không thể khởi động proxy cục bộ: %1</translation>
    </message>
    <message>
        <source>Stopping Proxy</source>
        <translation>Đang dừng proxy</translation>
    </message>
    <message>
        <source>Changing Packet Redirection</source>
        <translation>Đang đổi phương thức chuyển hướng gói</translation>
    </message>
    <message>
        <source>to %1</source>
        <translation>sang %1</translation>
    </message>
    <message>
        <source>Brevano driver is not installed or failed to load. Please reboot your machine and reinstall Brevano, if the error persists, contact our support.</source>
        <translation>Driver Brevano chưa được cài đặt hoặc không tải được. Vui lòng khởi động lại máy và cài lại Brevano. Nếu vẫn lỗi, hãy liên hệ hỗ trợ.</translation>
    </message>
    <message>
        <source>Proxy is inactive</source>
        <translation>Proxy không hoạt động</translation>
    </message>
    <message>
        <source>Seems that a Firewall is blocking Brevano driver. The packet redirection method will be changed in an attempt to solve the problem.</source>
        <translation>Có vẻ tường lửa đang chặn driver Brevano. Phương thức chuyển hướng gói sẽ được thay đổi để thử khắc phục.</translation>
    </message>
    <message>
        <source>Firewall blocked Brevano.</source>
        <translation>Tường lửa đã chặn Brevano.</translation>
    </message>
    <message>
        <source>Please disable Firewall or add Brevano to exceptions. If error persist contact our support.</source>
        <translation>Vui lòng tắt tường lửa hoặc thêm Brevano vào ngoại lệ. Nếu vẫn lỗi, hãy liên hệ hỗ trợ.</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>A bad driver version was detected. Please reinstall Brevano, and if the problem persists, contact our support.</source>
        <translation>Phát hiện phiên bản driver lỗi. Vui lòng cài lại Brevano. Nếu vẫn lỗi, hãy liên hệ hỗ trợ.</translation>
    </message>
    <message>
        <source>Signed out</source>
        <translation>Đã đăng xuất</translation>
    </message>
    <message>
        <source>Your saved sign-in could not be removed from this computer. Brevano will not use it, and removes it the next time it starts.</source>
        <translation>Không thể xóa thông tin đăng nhập đã lưu khỏi máy tính này. Brevano sẽ không dùng nó và sẽ xóa nó vào lần khởi động tiếp theo.</translation>
    </message>
    <message>
        <source>Your saved sign-in could not be removed from this computer, so Brevano may sign you in with it the next time it starts. Sign out again to retry.</source>
        <translation>Không thể xóa thông tin đăng nhập đã lưu khỏi máy tính này, nên Brevano có thể dùng nó để đăng nhập cho bạn vào lần khởi động tiếp theo. Hãy đăng xuất lại để thử lại.</translation>
    </message>
</context>
<context>
    <name>BrevanoToolTip</name>
    <message>
        <source>New</source>
        <translation>Mới</translation>
    </message>
</context>
<context>
    <name>Brevano_ConfigLine</name>
    <message>
        <source>Beta</source>
        <translation>Beta</translation>
    </message>
    <message>
        <source>Recommended</source>
        <translation>Đề xuất</translation>
    </message>
    <message>
        <source>Setting not changed</source>
        <translation>Chưa đổi cài đặt</translation>
    </message>
    <message>
        <source>“%1” could not be saved, so it stays as it was. Please try again.</source>
        <translation>Không thể lưu “%1” nên cài đặt vẫn giữ nguyên. Vui lòng thử lại.</translation>
    </message>
</context>
<context>
    <name>Brevano_Page</name>
    <message>
        <source>New</source>
        <translation>Mới</translation>
    </message>
</context>
<context>
    <name>BufferbloatCardContent</name>
    <message>
        <source>Metrics:</source>
        <translation>Chỉ số:</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Hiệu năng</translation>
    </message>
    <message>
        <source>Bufferbloat</source>
        <translation>Bufferbloat</translation>
    </message>
    <message>
        <source>Shows how your connection handles heavy traffic. Lower latency increases indicate better stability.</source>
        <translation>Cho thấy kết nối xử lý lưu lượng lớn thế nào. Độ trễ tăng càng ít thì càng ổn định.</translation>
    </message>
    <message>
        <source>A+</source>
        <translation>A+</translation>
    </message>
    <message>
        <source>Latency increase &amp;lt; 5 ms</source>
        <translation>Độ trễ tăng &amp;lt; 5 ms</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Latency increase &amp;lt; 30 ms</source>
        <translation>Độ trễ tăng &amp;lt; 30 ms</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Latency increase &amp;lt; 60 ms</source>
        <translation>Độ trễ tăng &amp;lt; 60 ms</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Latency increase &amp;lt; 200 ms</source>
        <translation>Độ trễ tăng &amp;lt; 200 ms</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Latency increase &amp;lt; 400 ms</source>
        <translation>Độ trễ tăng &amp;lt; 400 ms</translation>
    </message>
    <message>
        <source>F</source>
        <translation>F</translation>
    </message>
    <message>
        <source>Latency increase &gt;= 400 ms</source>
        <translation>Độ trễ tăng &gt;= 400 ms</translation>
    </message>
</context>
<context>
    <name>CardServerSelection</name>
    <message>
        <source>Recommended</source>
        <translation>Đề xuất</translation>
    </message>
    <message>
        <source>This Game does not have %1 server selection.</source>
        <translation>Trò chơi này không hỗ trợ chọn máy chủ %1.</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>Không khả dụng</translation>
    </message>
</context>
<context>
    <name>CardsConnectionDelegate</name>
    <message>
        <source>Automatic</source>
        <translation>Tự động</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Thủ công</translation>
    </message>
    <message>
        <source>Community Server</source>
        <translation>Máy chủ cộng đồng</translation>
    </message>
    <message>
        <source>Choose another server</source>
        <translation>Chọn máy chủ khác</translation>
    </message>
    <message>
        <source>Direct connection</source>
        <translation>Kết nối trực tiếp</translation>
    </message>
</context>
<context>
    <name>ComboboxRoutes</name>
    <message>
        <source>TCP Protocol</source>
        <translation>Giao thức TCP</translation>
    </message>
    <message>
        <source>UDP Protocol</source>
        <translation>Giao thức UDP</translation>
    </message>
    <message>
        <source>The connection-oriented protocol provides reliable communication with many features.</source>
        <translation>Giao thức hướng kết nối, truyền tin cậy với nhiều tính năng.</translation>
    </message>
    <message>
        <source>Connectionless real-time transport protocol offers faster communication process but poor reliability.</source>
        <translation>Giao thức truyền thời gian thực không kết nối, nhanh hơn nhưng kém tin cậy.</translation>
    </message>
</context>
<context>
    <name>CommunityServerCard</name>
    <message>
        <source>Official website</source>
        <translation>Trang web chính thức</translation>
    </message>
    <message>
        <source>Optimize server</source>
        <translation>Tối ưu máy chủ</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Thiết lập</translation>
    </message>
    <message>
        <source>Favorite not removed</source>
        <translation>Chưa bỏ mục yêu thích</translation>
    </message>
    <message>
        <source>Favorite not saved</source>
        <translation>Chưa lưu mục yêu thích</translation>
    </message>
    <message>
        <source>Your favorites could not be saved, so they stay as they were. Please try again.</source>
        <translation>Không thể lưu danh sách yêu thích nên danh sách vẫn như cũ. Vui lòng thử lại.</translation>
    </message>
</context>
<context>
    <name>CommunityServers</name>
    <message>
        <source>All</source>
        <translation>Tất cả</translation>
    </message>
    <message>
        <source>Adventure</source>
        <translation>Phiêu lưu</translation>
    </message>
    <message>
        <source>Arcade</source>
        <translation>Arcade</translation>
    </message>
    <message>
        <source>ARPG</source>
        <translation>ARPG</translation>
    </message>
    <message>
        <source>Battle Royale</source>
        <translation>Battle Royale</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Thẻ bài</translation>
    </message>
    <message>
        <source>Co-Op</source>
        <translation>Co-op</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Fight</source>
        <translation>Đối kháng</translation>
    </message>
    <message>
        <source>Hack and Slash</source>
        <translation>Hack and Slash</translation>
    </message>
    <message>
        <source>Horror</source>
        <translation>Kinh dị</translation>
    </message>
    <message>
        <source>MMORPG</source>
        <translation>MMORPG</translation>
    </message>
    <message>
        <source>Moba</source>
        <translation>MOBA</translation>
    </message>
    <message>
        <source>Racing</source>
        <translation>Đua xe</translation>
    </message>
    <message>
        <source>RPG</source>
        <translation>RPG</translation>
    </message>
    <message>
        <source>RTS</source>
        <translation>RTS</translation>
    </message>
    <message>
        <source>Sandbox</source>
        <translation>Sandbox</translation>
    </message>
    <message>
        <source>Shooter</source>
        <translation>Bắn súng</translation>
    </message>
    <message>
        <source>Simulation</source>
        <translation>Mô phỏng</translation>
    </message>
    <message>
        <source>Soulslike</source>
        <translation>Soulslike</translation>
    </message>
    <message>
        <source>Sport</source>
        <translation>Thể thao</translation>
    </message>
    <message>
        <source>Strategy</source>
        <translation>Chiến thuật</translation>
    </message>
    <message>
        <source>Survivor</source>
        <translation>Sinh tồn</translation>
    </message>
    <message>
        <source>Tower Defense</source>
        <translation>Thủ thành</translation>
    </message>
    <message>
        <source>TCG</source>
        <translation>TCG</translation>
    </message>
    <message>
        <source>TPS</source>
        <translation>TPS</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Theo lượt</translation>
    </message>
    <message>
        <source>VR</source>
        <translation>VR</translation>
    </message>
    <message>
        <source>Community Servers</source>
        <translation>Máy chủ cộng đồng</translation>
    </message>
    <message>
        <source>Want your server here?</source>
        <translation>Muốn máy chủ của bạn có ở đây?</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>Không có kết quả</translation>
    </message>
    <message>
        <source>Nothing matched your search or filters.</source>
        <translation>Không có kết quả khớp với tìm kiếm hoặc bộ lọc.</translation>
    </message>
    <message>
        <source>Explore other options. &lt;a href=&quot;#&quot;&gt;View all games&lt;/a&gt;</source>
        <translation>Khám phá lựa chọn khác. &lt;a href=&quot;#&quot;&gt;Xem mọi trò chơi&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>CommunityServersFilterBar</name>
    <message>
        <source>Newest</source>
        <translation>Mới nhất</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Gần đây</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Yêu thích</translation>
    </message>
    <message>
        <source>A-Z</source>
        <translation>A-Z</translation>
    </message>
    <message>
        <source>Z-A</source>
        <translation>Z-A</translation>
    </message>
    <message>
        <source>Explore and play</source>
        <translation>Khám phá và chơi</translation>
    </message>
    <message>
        <source>Play on the best community servers with free Brevano optimization, ensuring better network performance for private games</source>
        <translation>Chơi trên các máy chủ cộng đồng tốt nhất với tối ưu Brevano miễn phí, cho hiệu năng mạng tốt hơn khi chơi riêng</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Tìm kiếm</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Lọc</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Xóa</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Xong</translation>
    </message>
</context>
<context>
    <name>ConnectionBar</name>
    <message>
        <source>Connections</source>
        <translation>Kết nối</translation>
    </message>
    <message>
        <source>Go to Connections</source>
        <translation>Đến Kết nối</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Thêm</translation>
    </message>
    <message>
        <source>Setting not saved</source>
        <translation>Chưa lưu cài đặt</translation>
    </message>
    <message>
        <source>The change could not be saved, so the game keeps its earlier setting. Please try again.</source>
        <translation>Không thể lưu thay đổi nên trò chơi giữ cài đặt trước đó. Vui lòng thử lại.</translation>
    </message>
</context>
<context>
    <name>ConnectionDetails</name>
    <message>
        <source>%1 connection details</source>
        <translation>Chi tiết kết nối %1</translation>
    </message>
    <message>
        <source>General status</source>
        <translation>Trạng thái chung</translation>
    </message>
    <message>
        <source>Ping</source>
        <translation>Ping</translation>
    </message>
    <message>
        <source>Data connection</source>
        <translation>Dữ liệu kết nối</translation>
    </message>
    <message>
        <source>Ping chart</source>
        <translation>Biểu đồ ping</translation>
    </message>
    <message>
        <source>Route details</source>
        <translation>Chi tiết tuyến</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Không rõ</translation>
    </message>
</context>
<context>
    <name>ConnectionDetailsRows</name>
    <message>
        <source>Brevano server</source>
        <translation>Máy chủ Brevano</translation>
    </message>
    <message>
        <source>Game server</source>
        <translation>Máy chủ trò chơi</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Thời lượng</translation>
    </message>
    <message>
        <source>Protocol / Port</source>
        <translation>Giao thức / Cổng</translation>
    </message>
    <message>
        <source>Last ping</source>
        <translation>Ping gần nhất</translation>
    </message>
    <message>
        <source>Average ping</source>
        <translation>Ping trung bình</translation>
    </message>
    <message>
        <source>Bytes sent</source>
        <translation>Byte đã gửi</translation>
    </message>
    <message>
        <source>Bytes received</source>
        <translation>Byte đã nhận</translation>
    </message>
    <message>
        <source>Jitter</source>
        <translation>Jitter</translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation>Mất gói</translation>
    </message>
    <message>
        <source>Highest ping</source>
        <translation>Ping cao nhất</translation>
    </message>
    <message>
        <source>Lowest ping</source>
        <translation>Ping thấp nhất</translation>
    </message>
    <message>
        <source>%1 (ended)</source>
        <translation>%1 (đã kết thúc)</translation>
    </message>
</context>
<context>
    <name>ConnectionPage</name>
    <message>
        <source>Connections</source>
        <translation>Kết nối</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>Hướng dẫn</translation>
    </message>
    <message>
        <source>ALL SET,</source>
        <translation>ĐÃ XONG,</translation>
    </message>
    <message>
        <source>ENJOY!</source>
        <translation>CHƠI THÔI!</translation>
    </message>
    <message>
        <source>You configured your first application!</source>
        <translation>Bạn đã thiết lập ứng dụng đầu tiên!</translation>
    </message>
    <message>
        <source>Now, all you need is to open the game and enjoy the full experience of Brevano.</source>
        <translation>Giờ chỉ cần mở trò chơi và tận hưởng trọn vẹn Brevano.</translation>
    </message>
    <message>
        <source>Add another game</source>
        <translation>Thêm trò chơi khác</translation>
    </message>
    <message>
        <source>Enjoy now</source>
        <translation>Chơi ngay</translation>
    </message>
    <message>
        <source>Routes applied successfully!</source>
        <translation>Đã áp dụng tuyến thành công!</translation>
    </message>
    <message>
        <source>Start the game and enjoy a stable connection.</source>
        <translation>Hãy mở trò chơi và tận hưởng kết nối ổn định.</translation>
    </message>
</context>
<context>
    <name>ConnectionsClosed</name>
    <message>
        <source>Application</source>
        <translation>Ứng dụng</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Giao thức</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Đã gửi</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>Đã nhận</translation>
    </message>
    <message>
        <source>Ping</source>
        <translation>Ping</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Chi tiết</translation>
    </message>
    <message>
        <source>Multi internet enabled</source>
        <translation>Đã bật Multi internet</translation>
    </message>
    <message>
        <source>Multi internet inactive</source>
        <translation>Multi internet không hoạt động</translation>
    </message>
    <message>
        <source>We are using more than one connection simultaneously to optimize your applications, preventing interruptions in your sessions.</source>
        <translation>Chúng tôi đang dùng đồng thời nhiều kết nối để tối ưu ứng dụng, tránh gián đoạn phiên chơi của bạn.</translation>
    </message>
    <message>
        <source>Needs attention. Only one interface with active service; Multi Internet is currently inactive. You need 2+ interfaces.</source>
        <translation>Cần chú ý. Chỉ một giao diện mạng có dịch vụ; Multi Internet hiện không hoạt động. Bạn cần từ 2 giao diện trở lên.</translation>
    </message>
    <message>
        <source>Connection details</source>
        <translation>Chi tiết kết nối</translation>
    </message>
    <message>
        <source>Brevano server</source>
        <translation>Máy chủ Brevano</translation>
    </message>
    <message>
        <source>Game server</source>
        <translation>Máy chủ trò chơi</translation>
    </message>
</context>
<context>
    <name>ConnectionsEmptyState</name>
    <message>
        <source>No apps configured</source>
        <translation>Chưa thiết lập ứng dụng nào</translation>
    </message>
    <message>
        <source>Add an app to configure an optimized route, improving stability and ping.</source>
        <translation>Thêm ứng dụng để thiết lập tuyến tối ưu, cải thiện độ ổn định và ping.</translation>
    </message>
    <message>
        <source>Need help? Run &lt;a href=&quot;#&quot;&gt; Quick Setup &lt;/a&gt;</source>
        <translation>Cần trợ giúp? Chạy &lt;a href=&quot;#&quot;&gt;Thiết lập nhanh&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>ConnectionsModel</name>
    <message>
        <source>Unknown</source>
        <translation>Không rõ</translation>
    </message>
</context>
<context>
    <name>ConnectionsWaitingConnection</name>
    <message>
        <source>Brevano service unreachable</source>
        <translation>Không kết nối được dịch vụ Brevano</translation>
    </message>
    <message>
        <source>Your games go on directly, and are optimized again once the service answers.</source>
        <translation>Trò chơi của bạn vẫn chạy trực tiếp và sẽ được tăng tốc lại khi dịch vụ phản hồi.</translation>
    </message>
    <message>
        <source>Direct connection</source>
        <translation>Kết nối trực tiếp</translation>
    </message>
    <message>
        <source>No Brevano route carries your game at the moment: it goes on directly, and is optimized again once a route does.</source>
        <translation>Hiện không có tuyến Brevano nào mang trò chơi của bạn: trò chơi vẫn chạy trực tiếp và sẽ được tăng tốc lại khi có tuyến mang nó.</translation>
    </message>
</context>
<context>
    <name>ContinentSelection</name>
    <message>
        <source>Where do you want to check the ping?</source>
        <translation>Bạn muốn kiểm tra ping ở đâu?</translation>
    </message>
    <message>
        <source>Select which game and server to analyze. Uncheck any you don&apos;t need, or keep all selected to check all available servers.</source>
        <translation>Chọn trò chơi và máy chủ cần phân tích. Bỏ chọn những mục không cần, hoặc giữ tất cả để kiểm tra mọi máy chủ khả dụng.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Tiếp tục</translation>
    </message>
    <message>
        <source>%1 available server regions</source>
        <translation>%1 khu vực máy chủ khả dụng</translation>
    </message>
    <message>
        <source>Change game</source>
        <translation>Đổi trò chơi</translation>
    </message>
    <message>
        <source>Server region</source>
        <translation>Khu vực máy chủ</translation>
    </message>
    <message>
        <source>Server locations</source>
        <translation>Vị trí máy chủ</translation>
    </message>
    <message>
        <source>Ping measurement unavailable</source>
        <translation>Không đo được ping</translation>
    </message>
    <message>
        <source>It could be a server issue or a temporary error. Please try again later.</source>
        <translation>Có thể do sự cố máy chủ hoặc lỗi tạm thời. Vui lòng thử lại sau.</translation>
    </message>
    <message>
        <source>1 available server region</source>
        <translation>1 khu vực máy chủ khả dụng</translation>
    </message>
</context>
<context>
    <name>CustomComboboxPingChart</name>
    <message>
        <source>1 min</source>
        <translation>1 phút</translation>
    </message>
    <message>
        <source>5 min</source>
        <translation>5 phút</translation>
    </message>
    <message>
        <source>15 min</source>
        <translation>15 phút</translation>
    </message>
    <message>
        <source>30 min</source>
        <translation>30 phút</translation>
    </message>
</context>
<context>
    <name>CustomLegend</name>
    <message>
        <source>Actual ping</source>
        <translation>Ping thực tế</translation>
    </message>
</context>
<context>
    <name>DNSOptimizerTab</name>
    <message>
        <source>Good</source>
        <translation>Tốt</translation>
    </message>
    <message>
        <source>Fair</source>
        <translation>Khá</translation>
    </message>
    <message>
        <source>Poor</source>
        <translation>Kém</translation>
    </message>
    <message>
        <source>Unresponsive</source>
        <translation>Không phản hồi</translation>
    </message>
    <message>
        <source>Not measured</source>
        <translation>Chưa đo</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>This DNS entry refers to the local/Windows DNS and may be cached, so its response time cannot be reliably measured.</source>
        <translation>Mục DNS này là DNS cục bộ/Windows và có thể đã được lưu đệm, nên không thể đo chính xác thời gian phản hồi.</translation>
    </message>
    <message>
        <source>Default Windows DNS applied!</source>
        <translation>Đã áp dụng DNS mặc định của Windows!</translation>
    </message>
    <message>
        <source>Your DNS settings have been reset to the Windows default.</source>
        <translation>Cài đặt DNS đã được đặt lại về mặc định của Windows.</translation>
    </message>
    <message>
        <source>Refreshing DNS list...</source>
        <translation>Đang làm mới danh sách DNS...</translation>
    </message>
    <message>
        <source>Testing all DNS servers and updating their ranks.</source>
        <translation>Đang kiểm tra mọi máy chủ DNS và cập nhật xếp hạng.</translation>
    </message>
    <message>
        <source>Fastest DNS applied!</source>
        <translation>Đã áp dụng DNS nhanh nhất!</translation>
    </message>
    <message>
        <source>Your connection is now using the fastest DNS server available.</source>
        <translation>Kết nối của bạn đang dùng máy chủ DNS nhanh nhất hiện có.</translation>
    </message>
    <message>
        <source>DNS applied!</source>
        <translation>Đã áp dụng DNS!</translation>
    </message>
    <message>
        <source>Your connection is now using the selected DNS server.</source>
        <translation>Kết nối của bạn đang dùng máy chủ DNS đã chọn.</translation>
    </message>
    <message>
        <source>Fastest DNS already applied!</source>
        <translation>Đã dùng DNS nhanh nhất rồi!</translation>
    </message>
    <message>
        <source>Your connection is already using the fastest DNS server available.</source>
        <translation>Kết nối của bạn đã dùng máy chủ DNS nhanh nhất hiện có.</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Đã xảy ra lỗi!</translation>
    </message>
    <message>
        <source>Unable to apply the DNS server. Please try again or contact support.</source>
        <translation>Không thể áp dụng máy chủ DNS. Vui lòng thử lại hoặc liên hệ hỗ trợ.</translation>
    </message>
    <message>
        <source>≤ 50 ms</source>
        <translation>≤ 50 ms</translation>
    </message>
    <message>
        <source>51–100 ms</source>
        <translation>51–100 ms</translation>
    </message>
    <message>
        <source>101–200 ms</source>
        <translation>101–200 ms</translation>
    </message>
    <message>
        <source>&gt; 200 ms or no reply</source>
        <translation>&gt; 200 ms hoặc không phản hồi</translation>
    </message>
    <message>
        <source>Unable to complete the DNS test.</source>
        <translation>Không thể hoàn tất kiểm tra DNS.</translation>
    </message>
    <message>
        <source>Something interrupted the automatic analysis.</source>
        <translation>Quá trình phân tích tự động đã bị gián đoạn.</translation>
    </message>
    <message>
        <source>&lt;a href=&apos;#&apos;&gt;Try again&lt;/a&gt; or come back later.</source>
        <translation>&lt;a href=&apos;#&apos;&gt;Thử lại&lt;/a&gt; hoặc quay lại sau.</translation>
    </message>
    <message>
        <source>Choose fastest</source>
        <translation>Chọn nhanh nhất</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Chọn</translation>
    </message>
    <message>
        <source>DNS Optimizer needs a network connection with a default gateway</source>
        <translation>Tối ưu DNS cần một kết nối mạng có gateway mặc định</translation>
    </message>
    <message>
        <source>Connect to a network through a router or gateway to enable it.</source>
        <translation>Hãy kết nối với một mạng qua bộ định tuyến hoặc gateway để bật tính năng này.</translation>
    </message>
</context>
<context>
    <name>DiagnosticInterface</name>
    <message>
        <source>Gateway: %1</source>
        <translation>Gateway: %1</translation>
    </message>
    <message>
        <source>Cannot find gateway: %1</source>
        <translation>Không tìm thấy gateway: %1</translation>
    </message>
</context>
<context>
    <name>DiagnosticServer</name>
    <message>
        <source>Monitoring started</source>
        <translation>Đã bắt đầu giám sát</translation>
    </message>
    <message>
        <source>Monitoring stopped</source>
        <translation>Đã dừng giám sát</translation>
    </message>
    <message>
        <source>Spike detected (%1 ms)</source>
        <translation>Phát hiện đột biến (%1 ms)</translation>
    </message>
</context>
<context>
    <name>DiagnosticTest</name>
    <message>
        <source>DNS resolution timed out</source>
        <translation>Phân giải DNS quá thời gian</translation>
    </message>
    <message>
        <source>Host %1 lookup failed: %2</source>
        <translation>Tra cứu host %1 thất bại: %2</translation>
    </message>
    <message>
        <source>Host %1 lookup failed: no address found</source>
        <translation>Tra cứu máy chủ %1 thất bại: không tìm thấy địa chỉ nào</translation>
    </message>
    <message>
        <source>%1 has no address the chosen interface can reach (%2)</source>
        <translation>%1 không có địa chỉ nào mà giao diện đã chọn có thể kết nối (%2)</translation>
    </message>
</context>
<context>
    <name>Diagnostics</name>
    <message>
        <source>Network Analyzer</source>
        <translation>Trình phân tích mạng</translation>
    </message>
    <message>
        <source>Real-time monitoring</source>
        <translation>Giám sát thời gian thực</translation>
    </message>
    <message>
        <source>Scanner</source>
        <translation>Quét mạng</translation>
    </message>
    <message>
        <source>Ping for games</source>
        <translation>Ping trò chơi</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Công cụ</translation>
    </message>
</context>
<context>
    <name>Diagram</name>
    <message>
        <source>Destination</source>
        <translation>Đích</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Tự động</translation>
    </message>
</context>
<context>
    <name>DiagramPage</name>
    <message>
        <source>Measuring the routes again...</source>
        <translation>Đang đo lại các tuyến...</translation>
    </message>
    <message>
        <source>Diagram updated successfully.</source>
        <translation>Đã cập nhật sơ đồ.</translation>
    </message>
    <message>
        <source>Diagram updated failed. Try again</source>
        <translation>Cập nhật sơ đồ thất bại. Hãy thử lại</translation>
    </message>
    <message>
        <source>Game route diagram</source>
        <translation>Sơ đồ tuyến trò chơi</translation>
    </message>
    <message>
        <source>Refresh diagram</source>
        <translation>Làm mới sơ đồ</translation>
    </message>
    <message>
        <source>Multi internet inactive</source>
        <translation>Multi internet không hoạt động</translation>
    </message>
    <message>
        <source>Multi internet enabled</source>
        <translation>Đã bật Multi internet</translation>
    </message>
    <message>
        <source>Needs attention. Only one interface with active service; Multi Internet is currently inactive. You need 2+ interfaces.</source>
        <translation>Cần chú ý. Chỉ một giao diện mạng có dịch vụ; Multi Internet hiện không hoạt động. Bạn cần từ 2 giao diện trở lên.</translation>
    </message>
    <message>
        <source>We are using more than one connection simultaneously to optimize your applications, preventing interruptions in your sessions.</source>
        <translation>Chúng tôi đang dùng đồng thời nhiều kết nối để tối ưu ứng dụng, tránh gián đoạn phiên chơi của bạn.</translation>
    </message>
    <message>
        <source>Estimated ping (%1)</source>
        <translation>Ping ước tính (%1)</translation>
    </message>
    <message>
        <source>Estimated ping</source>
        <translation>Ping ước tính</translation>
    </message>
</context>
<context>
    <name>DnsCurrentTag</name>
    <message>
        <source>Current</source>
        <translation>Hiện tại</translation>
    </message>
</context>
<context>
    <name>DnsFastestTag</name>
    <message>
        <source>Fastest</source>
        <translation>Nhanh nhất</translation>
    </message>
</context>
<context>
    <name>DnsHeaderBar</name>
    <message>
        <source>Rank DNS servers</source>
        <translation>Xếp hạng máy chủ DNS</translation>
    </message>
    <message>
        <source>DNS response time</source>
        <translation>Thời gian phản hồi DNS</translation>
    </message>
    <message>
        <source>An efficient DNS speeds up address resolution, leading to faster and more stable connections.</source>
        <translation>DNS hiệu quả giúp phân giải địa chỉ nhanh hơn, cho kết nối nhanh và ổn định hơn.</translation>
    </message>
    <message>
        <source>Updated at %1</source>
        <translation>Cập nhật lúc %1</translation>
    </message>
    <message>
        <source>Run test again</source>
        <translation>Kiểm tra lại</translation>
    </message>
    <message>
        <source>Update DNS analyses</source>
        <translation>Cập nhật phân tích DNS</translation>
    </message>
    <message>
        <source>Reset Windows default</source>
        <translation>Đặt lại mặc định Windows</translation>
    </message>
</context>
<context>
    <name>DnsResponseRow</name>
    <message>
        <source>Avg. response</source>
        <translation>Phản hồi TB</translation>
    </message>
</context>
<context>
    <name>DnsTest</name>
    <message>
        <source>Cannot determine the system DNS servers</source>
        <translation>Không xác định được máy chủ DNS của hệ thống</translation>
    </message>
    <message>
        <source>Local Network</source>
        <translation>Mạng cục bộ</translation>
    </message>
    <message>
        <source>Local DNS server</source>
        <translation>Máy chủ DNS cục bộ</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Không rõ</translation>
    </message>
    <message>
        <source>DNS resolution is not working, check your DNS configuration</source>
        <translation>Phân giải DNS không hoạt động, hãy kiểm tra cấu hình DNS</translation>
    </message>
</context>
<context>
    <name>DnsTestingPanel</name>
    <message>
        <source>Testing DNS servers</source>
        <translation>Đang kiểm tra máy chủ DNS</translation>
    </message>
    <message>
        <source>This will only take a few seconds...</source>
        <translation>Chỉ mất vài giây...</translation>
    </message>
</context>
<context>
    <name>DynamicCarousel</name>
    <message>
        <source>Play</source>
        <translation>Chơi</translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <source>An error occured while loading</source>
        <translation>Đã xảy ra lỗi khi tải</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Thử lại</translation>
    </message>
</context>
<context>
    <name>Exceptions</name>
    <message>
        <source>Add exception</source>
        <translation>Thêm ngoại lệ</translation>
    </message>
    <message>
        <source>Choose apps to bypass speed limits</source>
        <translation>Chọn ứng dụng được bỏ qua giới hạn tốc độ</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Xóa</translation>
    </message>
    <message>
        <source>Add App.exe</source>
        <translation>Thêm App.exe</translation>
    </message>
    <message>
        <source>No exceptions added</source>
        <translation>Chưa có ngoại lệ nào</translation>
    </message>
    <message>
        <source>Add apps to bypass speed restricionts. Data will appear.</source>
        <translation>Các ứng dụng bạn thêm vào đây sẽ bỏ qua giới hạn tốc độ.</translation>
    </message>
    <message>
        <source>Unrestricted downloads? &lt;a href=&quot;#&quot;&gt; Add App &lt;/a&gt;</source>
        <translation>Tải xuống không giới hạn? &lt;a href=&quot;#&quot;&gt;Thêm ứng dụng&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Ứng dụng</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Loại</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Vị trí</translation>
    </message>
    <message>
        <source>Clear Exceptions</source>
        <translation>Xóa ngoại lệ</translation>
    </message>
    <message>
        <source>Are you sure you want to clear all exceptions?</source>
        <translation>Bạn có chắc muốn xóa mọi ngoại lệ?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Xác nhận</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Đã xảy ra lỗi!</translation>
    </message>
    <message>
        <source>The program could not be added to the exceptions. It may be listed already.</source>
        <translation>Không thể thêm chương trình vào danh sách ngoại lệ. Có thể chương trình đã có trong danh sách.</translation>
    </message>
    <message>
        <source>The exception could not be removed. Try again or contact support.</source>
        <translation>Không thể xóa ngoại lệ. Hãy thử lại hoặc liên hệ bộ phận hỗ trợ.</translation>
    </message>
    <message>
        <source>The exceptions could not be cleared. Try again or contact support.</source>
        <translation>Không thể xóa các ngoại lệ. Hãy thử lại hoặc liên hệ bộ phận hỗ trợ.</translation>
    </message>
</context>
<context>
    <name>ExportResultButton</name>
    <message>
        <source>Export result</source>
        <translation>Xuất kết quả</translation>
    </message>
</context>
<context>
    <name>FTUE</name>
    <message>
        <source>the app</source>
        <translation>ứng dụng</translation>
    </message>
    <message>
        <source>Exit tutorial</source>
        <translation>Thoát hướng dẫn</translation>
    </message>
    <message>
        <source>If you exit now, your progress won’t be saved.</source>
        <translation>Nếu thoát bây giờ, tiến trình của bạn sẽ không được lưu.</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Bạn có muốn thoát hướng dẫn không?</translation>
    </message>
    <message>
        <source>Continue tutorial</source>
        <translation>Tiếp tục hướng dẫn</translation>
    </message>
    <message>
        <source>Restart tutorial</source>
        <translation>Làm lại hướng dẫn</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Quay lại</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Tiếp</translation>
    </message>
    <message>
        <source>Yes, exit tutorial</source>
        <translation>Có, thoát hướng dẫn</translation>
    </message>
</context>
<context>
    <name>FTUEStartModal</name>
    <message>
        <source>Learn how to set up a game.</source>
        <translation>Tìm hiểu cách thiết lập trò chơi.</translation>
    </message>
    <message>
        <source>This is a route configuration simulation. After completing the tutorial, follow the instructions to set up your game.</source>
        <translation>Đây là mô phỏng thiết lập tuyến. Sau khi xong hướng dẫn, hãy làm theo chỉ dẫn để thiết lập trò chơi của bạn.</translation>
    </message>
    <message>
        <source>Skip tutorial</source>
        <translation>Bỏ qua hướng dẫn</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Bắt đầu</translation>
    </message>
</context>
<context>
    <name>FTUESteps</name>
    <message>
        <source>Choose the game or app to optimize</source>
        <translation>Chọn trò chơi hoặc ứng dụng cần tối ưu</translation>
    </message>
    <message>
        <source>Use the search to quickly find the application you want to optimize.</source>
        <translation>Dùng ô tìm kiếm để nhanh chóng tìm ứng dụng bạn muốn tối ưu.</translation>
    </message>
    <message>
        <source>Select a region or server for %1</source>
        <translation>Chọn khu vực hoặc máy chủ cho %1</translation>
    </message>
    <message>
        <source>Click here to open the selection of servers.</source>
        <translation>Nhấn vào đây để mở danh sách máy chủ.</translation>
    </message>
    <message>
        <source>You will have the opportunity to choose between Automatic, Manual or Community if available.</source>
        <translation>Bạn có thể chọn Tự động, Thủ công hoặc Cộng đồng nếu có.</translation>
    </message>
    <message>
        <source>Route type selection</source>
        <translation>Chọn loại tuyến</translation>
    </message>
    <message>
        <source>Automatic:</source>
        <translation>Tự động:</translation>
    </message>
    <message>
        <source> dynamically selects the best route for your connection.</source>
        <translation> tự động chọn tuyến tốt nhất cho kết nối của bạn.</translation>
    </message>
    <message>
        <source>Manual:</source>
        <translation>Thủ công:</translation>
    </message>
    <message>
        <source> lets you choose the server yourself.</source>
        <translation> cho phép bạn tự chọn máy chủ.</translation>
    </message>
    <message>
        <source>Community:</source>
        <translation>Cộng đồng:</translation>
    </message>
    <message>
        <source> lets you connect through a community server.</source>
        <translation> cho phép bạn kết nối qua máy chủ cộng đồng.</translation>
    </message>
    <message>
        <source>Available route types depend on the selected app.</source>
        <translation>Các loại tuyến khả dụng tùy thuộc vào ứng dụng đã chọn.</translation>
    </message>
    <message>
        <source>If an option is unavailable or not displayed, it means that route type isn&apos;t supported for this app.</source>
        <translation>Nếu một tùy chọn không khả dụng hoặc không hiển thị, nghĩa là ứng dụng này không hỗ trợ loại tuyến đó.</translation>
    </message>
    <message>
        <source>Choose how to connect</source>
        <translation>Chọn cách kết nối</translation>
    </message>
    <message>
        <source> Choose &quot;All regions&quot; when available for the best results, or select your preferred region.</source>
        <translation> Chọn &quot;Mọi khu vực&quot; nếu có để đạt kết quả tốt nhất, hoặc chọn khu vực bạn muốn.</translation>
    </message>
    <message>
        <source> First choose your region, then select the Brevano server you prefer.</source>
        <translation> Chọn khu vực trước, sau đó chọn máy chủ Brevano bạn muốn.</translation>
    </message>
    <message>
        <source> Choose a community server from one of our partners to optimize and play.</source>
        <translation> Chọn máy chủ cộng đồng của đối tác để tối ưu và chơi.</translation>
    </message>
    <message>
        <source>For best results, choose the destination server for your game (and not necessarily the one closest to your home) with the lowest latency available.</source>
        <translation>Để đạt kết quả tốt nhất, hãy chọn máy chủ đích của trò chơi (không nhất thiết là máy chủ gần nhà bạn nhất) có độ trễ thấp nhất.</translation>
    </message>
    <message>
        <source>Advanced options</source>
        <translation>Tùy chọn nâng cao</translation>
    </message>
    <message>
        <source>Redirect login:</source>
        <translation>Chuyển hướng đăng nhập:</translation>
    </message>
    <message>
        <source> When you turn this on, Brevano sends your login through our servers. Note: Not every game has this option available.</source>
        <translation> Khi bật, Brevano sẽ gửi lượt đăng nhập của bạn qua máy chủ của chúng tôi. Lưu ý: không phải trò chơi nào cũng có tùy chọn này.</translation>
    </message>
    <message>
        <source>Re-optimize:</source>
        <translation>Tối ưu lại:</translation>
    </message>
    <message>
        <source> This refreshes your game routes, but you might lose connection for a moment.</source>
        <translation> Làm mới tuyến của trò chơi, nhưng bạn có thể mất kết nối trong giây lát.</translation>
    </message>
    <message>
        <source>Advanced settings:</source>
        <translation>Cài đặt nâng cao:</translation>
    </message>
    <message>
        <source> Here you can tweak more options for your connection, like prioritizing local routes.</source>
        <translation> Tại đây bạn có thể tinh chỉnh thêm cho kết nối, như ưu tiên tuyến địa phương.</translation>
    </message>
    <message>
        <source>Use these features only if you’re familiar with network settings or if you’re having trouble connecting to the game lobby.</source>
        <translation>Chỉ dùng các tính năng này nếu bạn hiểu về cài đặt mạng hoặc gặp sự cố khi vào sảnh trò chơi.</translation>
    </message>
    <message>
        <source>Ready to optimize</source>
        <translation>Sẵn sàng tối ưu</translation>
    </message>
    <message>
        <source>Now click &quot;Apply routes&quot; to optimize your connection.</source>
        <translation>Giờ hãy nhấn &quot;Áp dụng tuyến&quot; để tối ưu kết nối.</translation>
    </message>
</context>
<context>
    <name>FileDownloader</name>
    <message>
        <source>Network access is not available</source>
        <translation>Không có truy cập mạng</translation>
    </message>
    <message>
        <source>Network error %1: %2</source>
        <translation>Lỗi mạng %1: %2</translation>
    </message>
</context>
<context>
    <name>FpsBoostController</name>
    <message>
        <source>Cannot switch state</source>
        <translation>Không thể chuyển trạng thái</translation>
    </message>
    <message>
        <source>Failed to optimize Power Plan</source>
        <translation>Không thể tối ưu Power Plan</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Thất bại</translation>
    </message>
    <message>
        <source>Could not restart computer</source>
        <translation>Không thể khởi động lại máy tính</translation>
    </message>
    <message>
        <source>Energy Efficient Ethernet (EEE) reduce power consumption during periods of low data activity, but leads to performance impact. But to disable EEE now, network adapters must be restarted and Internet-connections must be interrupted.</source>
        <translation>Energy Efficient Ethernet (EEE) giảm điện năng khi ít truyền dữ liệu nhưng làm giảm hiệu năng. Để tắt EEE ngay, cần khởi động lại card mạng và kết nối Internet sẽ bị gián đoạn.</translation>
    </message>
    <message>
        <source>Disable EEE and restart network adapters now?</source>
        <translation>Tắt EEE và khởi động lại card mạng ngay?</translation>
    </message>
    <message>
        <source>Failed to switch Energy Efficient Ethernet state</source>
        <translation>Không thể chuyển trạng thái Energy Efficient Ethernet</translation>
    </message>
    <message>
        <source>Failed to switch state of Core Parking</source>
        <translation>Không thể chuyển trạng thái Core Parking</translation>
    </message>
    <message>
        <source>Failed to switch state of NTFS Last Access Update</source>
        <translation>Không thể chuyển trạng thái NTFS Last Access Update</translation>
    </message>
    <message>
        <source>Failed to switch state of Windows Performance Counters</source>
        <translation>Không thể chuyển trạng thái Windows Performance Counters</translation>
    </message>
    <message>
        <source>Failed to switch SuperFetch state</source>
        <translation>Không thể chuyển trạng thái SuperFetch</translation>
    </message>
    <message>
        <source>Failed to switch Windows Search state</source>
        <translation>Không thể chuyển trạng thái Windows Search</translation>
    </message>
</context>
<context>
    <name>GamePage</name>
    <message>
        <source>Choose a region or server</source>
        <translation>Chọn khu vực hoặc máy chủ</translation>
    </message>
    <message>
        <source>Activate in-game overlay</source>
        <translation>Bật lớp phủ trong trò chơi</translation>
    </message>
    <message>
        <source>To enable this feature, we will need to change some settings for you.</source>
        <translation>Để bật tính năng này, chúng tôi cần thay đổi một số cài đặt cho bạn.</translation>
    </message>
    <message>
        <source>This can include:&lt;br&gt; • Turning on &quot;Hardware data monitoring&quot; in &lt;i&gt;General Settings&lt;/i&gt;; and/or&lt;br&gt; • Turn off the &quot;Turn off Windows Performance Counters&quot; setting in &lt;i&gt;System Tweaks&lt;/i&gt;.&lt;br&gt;&lt;br&gt; Otherwise the overlay won&apos;t work.</source>
        <translation>Có thể bao gồm:&lt;br&gt; • Bật &quot;Giám sát dữ liệu phần cứng&quot; trong &lt;i&gt;Cài đặt chung&lt;/i&gt;; và/hoặc&lt;br&gt; • Tắt cài đặt &quot;Tắt Windows performance counters&quot; trong &lt;i&gt;Tinh chỉnh hệ thống&lt;/i&gt;.&lt;br&gt;&lt;br&gt; Nếu không, lớp phủ sẽ không hoạt động.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>Restart PC to apply changes</source>
        <translation>Khởi động lại PC để áp dụng</translation>
    </message>
    <message>
        <source>Apply changes</source>
        <translation>Áp dụng thay đổi</translation>
    </message>
    <message>
        <source>Reset app settings</source>
        <translation>Đặt lại cài đặt ứng dụng</translation>
    </message>
    <message>
        <source>This will reset the route settings for this application, clearing any applied routes and advanced configurations.</source>
        <translation>Thao tác này sẽ đặt lại cài đặt tuyến của ứng dụng, xóa mọi tuyến đã áp dụng và cấu hình nâng cao.</translation>
    </message>
    <message>
        <source>Do you want to continue? </source>
        <translation>Bạn có muốn tiếp tục? </translation>
    </message>
    <message>
        <source>Yes, reset</source>
        <translation>Có, đặt lại</translation>
    </message>
    <message>
        <source>Successfully optimized routes.</source>
        <translation>Đã tối ưu tuyến thành công.</translation>
    </message>
    <message>
        <source>Overlay enabled!</source>
        <translation>Đã bật lớp phủ!</translation>
    </message>
    <message>
        <source>Open the game and view the data.</source>
        <translation>Mở trò chơi để xem dữ liệu.</translation>
    </message>
    <message>
        <source>Settings reset sucessfully.</source>
        <translation>Đã đặt lại cài đặt.</translation>
    </message>
    <message>
        <source>Routes not disabled</source>
        <translation>Chưa tắt được các tuyến</translation>
    </message>
    <message>
        <source>The settings were reset, but the routes could not be disabled. Please try again.</source>
        <translation>Đã đặt lại cài đặt nhưng không thể tắt các tuyến. Vui lòng thử lại.</translation>
    </message>
    <message>
        <source>Setting not saved</source>
        <translation>Chưa lưu cài đặt</translation>
    </message>
    <message>
        <source>The change could not be saved, so the game keeps its earlier setting. Please try again.</source>
        <translation>Không thể lưu thay đổi nên trò chơi giữ cài đặt trước đó. Vui lòng thử lại.</translation>
    </message>
    <message>
        <source>Settings not reset</source>
        <translation>Chưa đặt lại cài đặt</translation>
    </message>
    <message>
        <source>The settings could not be saved, so they stay as they were. Please try again.</source>
        <translation>Không thể lưu cài đặt nên chúng vẫn giữ nguyên. Vui lòng thử lại.</translation>
    </message>
    <message>
        <source>Routes could not be optimized.</source>
        <translation>Không thể tối ưu tuyến.</translation>
    </message>
    <message>
        <source>No server of the service answered the measurement. Check your connection and try again later.</source>
        <translation>Không máy chủ nào của dịch vụ phản hồi phép đo. Hãy kiểm tra kết nối và thử lại sau.</translation>
    </message>
    <message>
        <source>Overlay not turned on</source>
        <translation>Chưa bật lớp phủ</translation>
    </message>
    <message>
        <source>Hardware data monitoring could not be saved, so the overlay stays off. Please try again.</source>
        <translation>Không thể lưu chế độ giám sát dữ liệu phần cứng nên lớp phủ vẫn tắt. Vui lòng thử lại.</translation>
    </message>
</context>
<context>
    <name>GamePageController</name>
    <message>
        <source>IPv6 route</source>
        <translation>Tuyến IPv6</translation>
    </message>
    <message>
        <source>IPv4 route</source>
        <translation>Tuyến IPv4</translation>
    </message>
    <message>
        <source>Fastest server</source>
        <translation>Máy chủ nhanh nhất</translation>
    </message>
    <message>
        <source>Picked on connect</source>
        <translation>Chọn khi kết nối</translation>
    </message>
</context>
<context>
    <name>GamePageDiagramArea</name>
    <message>
        <source>Server unavailable</source>
        <translation>Máy chủ không khả dụng</translation>
    </message>
    <message>
        <source>Looks like this selected server is taking a break.</source>
        <translation>Có vẻ máy chủ đã chọn đang tạm nghỉ.</translation>
    </message>
    <message>
        <source>Pick another one to keep gaming smooth.? &lt;a href=&quot;#&quot;&gt; Change server &lt;/a&gt;</source>
        <translation>Chọn máy chủ khác để chơi mượt mà nhé. &lt;a href=&quot;#&quot;&gt;Đổi máy chủ&lt;/a&gt;</translation>
    </message>
    <message>
        <source>No game route yet</source>
        <translation>Chưa có tuyến trò chơi</translation>
    </message>
    <message>
        <source>Select route to improve gameplay. Diagram will appear.</source>
        <translation>Chọn tuyến để cải thiện trải nghiệm chơi. Sơ đồ sẽ hiện ở đây.</translation>
    </message>
    <message>
        <source>Need guidance? &lt;a href=&quot;#&quot;&gt; Tutorial &lt;/a&gt;</source>
        <translation>Cần chỉ dẫn? &lt;a href=&quot;#&quot;&gt;Hướng dẫn&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Brevano service unreachable</source>
        <translation>Không kết nối được dịch vụ Brevano</translation>
    </message>
    <message>
        <source>Your game goes on over its direct connection until the service answers again.</source>
        <translation>Trò chơi của bạn vẫn chạy qua kết nối trực tiếp cho đến khi dịch vụ phản hồi trở lại.</translation>
    </message>
    <message>
        <source>Direct connection</source>
        <translation>Kết nối trực tiếp</translation>
    </message>
    <message>
        <source>No Brevano route carries your game at the moment: it goes on directly, and is optimized again once a route does.</source>
        <translation>Hiện không có tuyến Brevano nào mang trò chơi của bạn: trò chơi vẫn chạy trực tiếp và sẽ được tăng tốc lại khi có tuyến mang nó.</translation>
    </message>
</context>
<context>
    <name>GamePageHeaderButtons</name>
    <message>
        <source>Routes could not be applied.</source>
        <translation>Không thể áp dụng tuyến.</translation>
    </message>
    <message>
        <source>Choose a region or server again and retry.</source>
        <translation>Hãy chọn lại khu vực hoặc máy chủ rồi thử lại.</translation>
    </message>
    <message>
        <source>Routes applied successfully!</source>
        <translation>Đã áp dụng tuyến thành công!</translation>
    </message>
    <message>
        <source>Start the game and enjoy a stable connection.</source>
        <translation>Hãy mở trò chơi và tận hưởng kết nối ổn định.</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>Đặt lại cài đặt</translation>
    </message>
    <message>
        <source>Apply routes</source>
        <translation>Áp dụng tuyến</translation>
    </message>
    <message>
        <source>Choose a region or server first.</source>
        <translation>Hãy chọn khu vực hoặc máy chủ trước.</translation>
    </message>
    <message>
        <source>Your choice could not be saved, so the game keeps its earlier routes. Please try again.</source>
        <translation>Không thể lưu lựa chọn của bạn nên trò chơi giữ các tuyến trước đó. Vui lòng thử lại.</translation>
    </message>
    <message>
        <source>The Brevano service cannot be reached, so your game goes on over its direct connection. Try again once the service answers.</source>
        <translation>Không thể kết nối dịch vụ Brevano nên trò chơi của bạn vẫn chạy qua kết nối trực tiếp. Hãy thử lại khi dịch vụ phản hồi.</translation>
    </message>
    <message>
        <source>No server of this choice can be reached at the moment. Choose another region or server, or try again later.</source>
        <translation>Hiện không máy chủ nào trong lựa chọn này kết nối được. Hãy chọn khu vực hoặc máy chủ khác, hoặc thử lại sau.</translation>
    </message>
    <message>
        <source>The Brevano service cannot be reached, so no route can be applied now. Try again once the service answers.</source>
        <translation>Không thể kết nối dịch vụ Brevano nên hiện chưa thể áp dụng tuyến nào. Hãy thử lại khi dịch vụ phản hồi.</translation>
    </message>
</context>
<context>
    <name>GamePageHeaderLine</name>
    <message>
        <source>Routes disabled successfully.</source>
        <translation>Đã tắt tuyến thành công.</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Máy chủ</translation>
    </message>
    <message>
        <source>Choose the continent or region closest to the game server for best performance.</source>
        <translation>Chọn châu lục hoặc khu vực gần máy chủ trò chơi nhất để có hiệu năng tốt nhất.</translation>
    </message>
    <message>
        <source>Show connection and hardware performance data</source>
        <translation>Hiện dữ liệu kết nối và hiệu năng phần cứng</translation>
    </message>
    <message>
        <source>Activate the Game overlay to display real-time ping and hardware performance stats directly on your screen while gaming. Keep track of your connection speed and system usage without leaving the game.</source>
        <translation>Bật lớp phủ trò chơi để hiển thị ping và thông số phần cứng theo thời gian thực ngay trên màn hình khi chơi. Theo dõi tốc độ kết nối và mức dùng hệ thống mà không cần thoát trò chơi.</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Tạm dừng</translation>
    </message>
    <message>
        <source>Disables the optimization setting. May cause disconnection.</source>
        <translation>Tắt cài đặt tối ưu. Có thể gây mất kết nối.</translation>
    </message>
    <message>
        <source>Server unavailable</source>
        <translation>Máy chủ không khả dụng</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Đã xảy ra lỗi!</translation>
    </message>
    <message>
        <source>The routes could not be disabled. Please try again.</source>
        <translation>Không thể tắt các tuyến. Vui lòng thử lại.</translation>
    </message>
    <message>
        <source>Direct connection</source>
        <translation>Kết nối trực tiếp</translation>
    </message>
</context>
<context>
    <name>GamePageNetworkInterfacesModel</name>
    <message>
        <source>All</source>
        <translation>Tất cả</translation>
    </message>
</context>
<context>
    <name>GamePageOptimizationRow</name>
    <message>
        <source>Redirect login</source>
        <translation>Chuyển hướng đăng nhập</translation>
    </message>
    <message>
        <source>Re-optimize</source>
        <translation>Tối ưu lại</translation>
    </message>
    <message>
        <source>Advanced settings</source>
        <translation>Cài đặt nâng cao</translation>
    </message>
    <message>
        <source>Feel free to check out these options later. Click next to proceed.</source>
        <translation>Bạn có thể xem các tùy chọn này sau. Nhấn Tiếp để tiếp tục.</translation>
    </message>
    <message>
        <source>Re-optimize all routes</source>
        <translation>Tối ưu lại mọi tuyến</translation>
    </message>
    <message>
        <source>Do you really want to optimize all routes again? This action may take a few seconds.</source>
        <translation>Bạn có chắc muốn tối ưu lại mọi tuyến? Việc này có thể mất vài giây.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>Yes, re-optimize</source>
        <translation>Có, tối ưu lại</translation>
    </message>
    <message>
        <source>The Brevano service cannot be reached, so your routes cannot be measured now. Try again once the service answers.</source>
        <translation>Không thể kết nối dịch vụ Brevano nên hiện chưa thể đo các tuyến của bạn. Hãy thử lại khi dịch vụ phản hồi.</translation>
    </message>
    <message>
        <source>No server of this choice can be reached at the moment, so there is no route to measure.</source>
        <translation>Hiện không máy chủ nào trong lựa chọn này kết nối được nên không có tuyến nào để đo.</translation>
    </message>
    <message>
        <source>Choose a region or server first.</source>
        <translation>Hãy chọn khu vực hoặc máy chủ trước.</translation>
    </message>
</context>
<context>
    <name>GamePageRouteSelection</name>
    <message>
        <source>Community</source>
        <translation>Cộng đồng</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Tự động</translation>
    </message>
    <message>
        <source>Choose another server</source>
        <translation>Chọn máy chủ khác</translation>
    </message>
    <message>
        <source>Not applied</source>
        <translation>Chưa áp dụng</translation>
    </message>
    <message>
        <source>Not applied yet. Until you apply it, the game keeps its applied mode: %1.</source>
        <translation>Chưa được áp dụng. Cho đến khi bạn áp dụng, trò chơi giữ chế độ đã áp dụng: %1.</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Thủ công</translation>
    </message>
    <message>
        <source>Community Server</source>
        <translation>Máy chủ cộng đồng</translation>
    </message>
    <message>
        <source>Brevano service unreachable</source>
        <translation>Không kết nối được dịch vụ Brevano</translation>
    </message>
</context>
<context>
    <name>GamesLibrary</name>
    <message>
        <source>Library</source>
        <translation>Thư viện</translation>
    </message>
    <message>
        <source>Request game</source>
        <translation>Yêu cầu trò chơi</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Tìm kiếm</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>Không có kết quả</translation>
    </message>
    <message>
        <source>We could not find &quot;%1&quot;.</source>
        <translation>Không tìm thấy &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Did not find what you wanted? &lt;a href=&quot;#&quot;&gt; Request Game &lt;/a&gt;</source>
        <translation>Không thấy thứ bạn cần? &lt;a href=&quot;#&quot;&gt;Yêu cầu trò chơi&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>GamesLibraryTile</name>
    <message>
        <source>Disable %1</source>
        <translation>Tắt %1</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Thiết lập</translation>
    </message>
</context>
<context>
    <name>GamesRepeaterComponent</name>
    <message>
        <source>Library</source>
        <translation>Thư viện</translation>
    </message>
    <message>
        <source>%1 results</source>
        <translation>%1 kết quả</translation>
    </message>
    <message>
        <source>Search for a game</source>
        <translation>Tìm trò chơi</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>Không có kết quả</translation>
    </message>
    <message>
        <source>We could not find &quot;%1&quot;. The game may not be available for ping measurement right now.</source>
        <translation>Không tìm thấy &quot;%1&quot;. Trò chơi này có thể chưa hỗ trợ đo ping lúc này.</translation>
    </message>
    <message>
        <source>Ping measurement unavailable</source>
        <translation>Không đo được ping</translation>
    </message>
    <message>
        <source>It could be a server issue or a temporary error. Please try again later.</source>
        <translation>Có thể do sự cố máy chủ hoặc lỗi tạm thời. Vui lòng thử lại sau.</translation>
    </message>
    <message>
        <source>All programs</source>
        <translation>Mọi chương trình</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Trò chơi</translation>
    </message>
    <message>
        <source>Browser</source>
        <translation>Trình duyệt</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Thoại</translation>
    </message>
    <message>
        <source>Launcher</source>
        <translation>Trình khởi chạy</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>Phát trực tiếp</translation>
    </message>
    <message>
        <source>Emulator</source>
        <translation>Giả lập</translation>
    </message>
</context>
<context>
    <name>GamesView</name>
    <message>
        <source>Status: %1</source>
        <translation>Trạng thái: %1</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>Live connections: %1</source>
        <translation>Kết nối đang chạy: %1</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Đăng xuất</translation>
    </message>
    <message>
        <source>Search games</source>
        <translation>Tìm trò chơi</translation>
    </message>
    <message>
        <source>No games yet</source>
        <translation>Chưa có trò chơi</translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>General Settings</source>
        <translation>Cài đặt chung</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>Khôi phục mặc định</translation>
    </message>
    <message>
        <source>Settings reset!</source>
        <translation>Đã đặt lại cài đặt!</translation>
    </message>
    <message>
        <source>All settings have been reset to default.</source>
        <translation>Mọi cài đặt đã được đặt lại về mặc định.</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>Cần khởi động lại</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Khởi động lại</translation>
    </message>
    <message>
        <source>After restarting, the NDIS driver will be activated.</source>
        <translation>Sau khi khởi động lại, driver NDIS sẽ được kích hoạt.</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Đã xảy ra lỗi!</translation>
    </message>
    <message>
        <source>Unable to install the NDIS driver. Please try again or contact support.</source>
        <translation>Không thể cài driver NDIS. Vui lòng thử lại hoặc liên hệ hỗ trợ.</translation>
    </message>
    <message>
        <source>Restarting Proxy</source>
        <translation>Đang khởi động lại proxy</translation>
    </message>
    <message>
        <source>The NDIS is currently not installed</source>
        <translation>NDIS hiện chưa được cài đặt</translation>
    </message>
    <message>
        <source>The NDIS is a legacy driver and doesn’t support some features.
We recommend the use of WFP, our modern driver.
Only install the NDIS if you’re having issues with WFP.</source>
        <translation>NDIS là driver cũ và không hỗ trợ một số tính năng.
Chúng tôi khuyên dùng WFP, driver hiện đại của chúng tôi.
Chỉ cài NDIS nếu bạn gặp sự cố với WFP.</translation>
    </message>
    <message>
        <source>Do you want to continue with the NDIS installation?</source>
        <translation>Bạn có muốn tiếp tục cài NDIS?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>Installing NDIS</source>
        <translation>Đang cài NDIS</translation>
    </message>
    <message>
        <source>Install NDIS</source>
        <translation>Cài NDIS</translation>
    </message>
    <message>
        <source>Installation successful!</source>
        <translation>Cài đặt thành công!</translation>
    </message>
    <message>
        <source>You need to restart your PC to use the NDIS driver.</source>
        <translation>Bạn cần khởi động lại PC để dùng driver NDIS.</translation>
    </message>
    <message>
        <source>Reset all settings to default</source>
        <translation>Đặt lại mọi cài đặt về mặc định</translation>
    </message>
    <message>
        <source>Are you sure you want to reset all settings to default?</source>
        <translation>Bạn có chắc muốn đặt lại mọi cài đặt về mặc định?</translation>
    </message>
    <message>
        <source>Yes, reset</source>
        <translation>Có, đặt lại</translation>
    </message>
    <message>
        <source>Reset in progress...</source>
        <translation>Đang đặt lại...</translation>
    </message>
    <message>
        <source>We&apos;ll notify you once your reset Windows network settings is completed.</source>
        <translation>Chúng tôi sẽ thông báo khi việc đặt lại cài đặt mạng Windows hoàn tất.</translation>
    </message>
    <message>
        <source>Reset Windows network settings</source>
        <translation>Đặt lại cài đặt mạng Windows</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Bạn có muốn tiếp tục?</translation>
    </message>
    <message>
        <source>Restart your PC to apply the changes</source>
        <translation>Khởi động lại PC để áp dụng thay đổi</translation>
    </message>
    <message>
        <source>After restarting, the reset of your Windows network settings will be fully applied.</source>
        <translation>Sau khi khởi động lại, cài đặt mạng Windows sẽ được đặt lại hoàn toàn.</translation>
    </message>
    <message>
        <source>Unable to reset Windows network settings. Please try again or contact support.</source>
        <translation>Không thể đặt lại cài đặt mạng Windows. Vui lòng thử lại hoặc liên hệ hỗ trợ.</translation>
    </message>
    <message>
        <source>Apply shortcut to restart all connections</source>
        <translation>Áp dụng phím tắt khởi động lại mọi kết nối</translation>
    </message>
    <message>
        <source>Are you sure you want to create a shortcut to quickly restart all Brevano connections?</source>
        <translation>Bạn có chắc muốn tạo phím tắt để nhanh chóng khởi động lại mọi kết nối Brevano?</translation>
    </message>
    <message>
        <source>Yes, apply</source>
        <translation>Có, áp dụng</translation>
    </message>
    <message>
        <source>Shortcut applied!</source>
        <translation>Đã áp dụng phím tắt!</translation>
    </message>
    <message>
        <source>A shortcut has been created to restart all Brevano connections.</source>
        <translation>Đã tạo phím tắt để khởi động lại mọi kết nối Brevano.</translation>
    </message>
    <message>
        <source>Application behavior</source>
        <translation>Hành vi ứng dụng</translation>
    </message>
    <message>
        <source>Launch on Windows startup</source>
        <translation>Chạy khi khởi động Windows</translation>
    </message>
    <message>
        <source>Brevano starts automatically when you boot up
your PC.</source>
        <translation>Brevano tự khởi chạy khi bạn bật
PC.</translation>
    </message>
    <message>
        <source>Minimize to tray on close</source>
        <translation>Thu nhỏ xuống khay khi đóng</translation>
    </message>
    <message>
        <source>Closing the window keeps Brevano running
in the background.</source>
        <translation>Đóng cửa sổ vẫn giữ Brevano chạy
ở chế độ nền.</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Thông báo</translation>
    </message>
    <message>
        <source>Receive an alert when a connection starts</source>
        <translation>Nhận thông báo khi kết nối bắt đầu</translation>
    </message>
    <message>
        <source>Get notified when an Brevano connection starts.</source>
        <translation>Nhận thông báo khi một kết nối Brevano bắt đầu.</translation>
    </message>
    <message>
        <source>Receive server unavailable alerts</source>
        <translation>Nhận cảnh báo máy chủ không khả dụng</translation>
    </message>
    <message>
        <source>Get notified if your server goes down.</source>
        <translation>Nhận thông báo nếu máy chủ của bạn ngừng hoạt động.</translation>
    </message>
    <message>
        <source>Some settings could not be reset. Try again or contact support.</source>
        <translation>Không thể đặt lại một số cài đặt. Hãy thử lại hoặc liên hệ bộ phận hỗ trợ.</translation>
    </message>
    <message>
        <source>Your internet connection will be temporarily restarted to apply these changes. The route accuracy, the route protocols and the redirection method also go back to their defaults.</source>
        <translation>Kết nối internet của bạn sẽ tạm thời khởi động lại để áp dụng các thay đổi này. Độ chính xác tuyến, giao thức tuyến và phương thức chuyển hướng cũng trở về mặc định.</translation>
    </message>
    <message>
        <source>Shortcut not applied</source>
        <translation>Chưa áp dụng phím tắt</translation>
    </message>
    <message>
        <source>The system refused this combination; the previous shortcut stays.</source>
        <translation>Hệ thống đã từ chối tổ hợp phím này; phím tắt trước đó vẫn được giữ.</translation>
    </message>
    <message>
        <source>The shortcut could not be saved, so nothing changed. Please try again.</source>
        <translation>Không thể lưu phím tắt nên không có gì thay đổi. Vui lòng thử lại.</translation>
    </message>
    <message>
        <source>The system refused this combination; the shortcut stays off.</source>
        <translation>Hệ thống đã từ chối tổ hợp phím này; phím tắt vẫn tắt.</translation>
    </message>
    <message>
        <source>The system refused this combination, and the earlier shortcut could not be saved back: Brevano tries this one again at the next start.</source>
        <translation>Hệ thống đã từ chối tổ hợp phím này và không thể lưu lại phím tắt trước đó: Brevano sẽ thử lại tổ hợp này vào lần khởi động tiếp theo.</translation>
    </message>
</context>
<context>
    <name>GeneralSettingsController</name>
    <message>
        <source>Restart needed</source>
        <translation>Cần khởi động lại</translation>
    </message>
    <message>
        <source>Please restart the system to use the NDIS driver</source>
        <translation>Vui lòng khởi động lại hệ thống để dùng driver NDIS</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Khởi động lại</translation>
    </message>
    <message>
        <source>Cannot change packet redirection method</source>
        <translation>Không thể đổi phương thức chuyển hướng gói</translation>
    </message>
    <message>
        <source>Beta - WFP driver is not available</source>
        <translation>Beta - Driver WFP không khả dụng</translation>
    </message>
    <message>
        <source>Legacy - NDIS driver is not available</source>
        <translation>Cũ - Driver NDIS không khả dụng</translation>
    </message>
</context>
<context>
    <name>HardwareInfoCard</name>
    <message>
        <source>Use</source>
        <translation>Sử dụng</translation>
    </message>
    <message>
        <source>No graphics adapter read</source>
        <translation>Không đọc được bộ điều hợp đồ họa</translation>
    </message>
    <message>
        <source>No processor read</source>
        <translation>Không đọc được bộ xử lý</translation>
    </message>
</context>
<context>
    <name>HealthMonitoringPanel</name>
    <message>
        <source>Latency</source>
        <translation>Độ trễ</translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation>Mất gói</translation>
    </message>
    <message>
        <source>Jitter</source>
        <translation>Jitter</translation>
    </message>
    <message>
        <source>Spikes</source>
        <translation>Đột biến</translation>
    </message>
    <message>
        <source>Connection health</source>
        <translation>Sức khỏe kết nối</translation>
    </message>
    <message>
        <source>Connection health status</source>
        <translation>Trạng thái sức khỏe kết nối</translation>
    </message>
    <message>
        <source>1. Stable – metrics are steady and within expected ranges.
2. Unstable – occasional spikes/variations; may affect gameplay.
3. Critical – very high latency/packet loss or frequent drops; severe impact.
4. Unknown – not enough data or internet service is down.
</source>
        <translation>1. Ổn định – các chỉ số ổn định và trong ngưỡng dự kiến.
2. Không ổn định – thỉnh thoảng có đột biến/dao động; có thể ảnh hưởng khi chơi.
3. Nghiêm trọng – độ trễ/mất gói rất cao hoặc thường xuyên rớt mạng; ảnh hưởng nặng.
4. Không rõ – không đủ dữ liệu hoặc mất dịch vụ Internet.
</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Help Center</source>
        <translation>Trung tâm trợ giúp</translation>
    </message>
    <message>
        <source>Need help? Get support through the channels below.</source>
        <translation>Cần trợ giúp? Nhận hỗ trợ qua các kênh dưới đây.</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>Chat</source>
        <translation>Chat</translation>
    </message>
    <message>
        <source>Talk to support</source>
        <translation>Trò chuyện với hỗ trợ</translation>
    </message>
    <message>
        <source>Discord</source>
        <translation>Discord</translation>
    </message>
    <message>
        <source>Join the community</source>
        <translation>Tham gia cộng đồng</translation>
    </message>
    <message>
        <source>Disconnected?</source>
        <translation>Bị ngắt kết nối?</translation>
    </message>
    <message>
        <source>Scan with another device to get help.</source>
        <translation>Quét bằng thiết bị khác để được trợ giúp.</translation>
    </message>
    <message>
        <source>Common questions</source>
        <translation>Câu hỏi thường gặp</translation>
    </message>
</context>
<context>
    <name>HelpCenter</name>
    <message>
        <source>Help Center</source>
        <translation>Trung tâm trợ giúp</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>Find answers to common questions and learn how to get the most out of Brevano.</source>
        <translation>Tìm câu trả lời cho các câu hỏi thường gặp và tận dụng tối đa Brevano.</translation>
    </message>
    <message>
        <source>Chat</source>
        <translation>Chat</translation>
    </message>
    <message>
        <source>Get the assistance you need from our dedicated support team.</source>
        <translation>Nhận hỗ trợ bạn cần từ đội ngũ hỗ trợ tận tâm của chúng tôi.</translation>
    </message>
    <message>
        <source>Discord</source>
        <translation>Discord</translation>
    </message>
    <message>
        <source>Join our Discord server for real-time support and assistance from our gaming community.</source>
        <translation>Tham gia máy chủ Discord của chúng tôi để được hỗ trợ trực tiếp từ cộng đồng game thủ.</translation>
    </message>
    <message>
        <source>Go to</source>
        <translation>Đi đến</translation>
    </message>
</context>
<context>
    <name>HomePage</name>
    <message>
        <source>Hardware Information</source>
        <translation>Thông tin phần cứng</translation>
    </message>
    <message>
        <source>Go to General Settings</source>
        <translation>Đến Cài đặt chung</translation>
    </message>
    <message>
        <source>Latest added apps</source>
        <translation>Ứng dụng mới thêm gần đây</translation>
    </message>
</context>
<context>
    <name>ISPModal</name>
    <message>
        <source>Your internet provider partners with Brevano</source>
        <translation>Nhà mạng của bạn là đối tác của Brevano</translation>
    </message>
    <message>
        <source>Claim</source>
        <translation>Nhận</translation>
    </message>
    <message>
        <source>Your account is now linked to this plan of your provider. There is nothing to set up: Claim closes this message.</source>
        <translation>Tài khoản của bạn nay đã được liên kết với gói này của nhà cung cấp. Không cần thiết lập gì: Nhận sẽ đóng thông báo này.</translation>
    </message>
</context>
<context>
    <name>IconCache</name>
    <message>
        <source>The icon cannot be recorded</source>
        <translation>Không thể lưu biểu tượng</translation>
    </message>
</context>
<context>
    <name>InitialStatePanel</name>
    <message>
        <source>Multi Internet is not supported in NDIS mode</source>
        <translation>Multi Internet không hỗ trợ ở chế độ NDIS</translation>
    </message>
    <message>
        <source>Identifying connections</source>
        <translation>Đang nhận diện kết nối</translation>
    </message>
    <message>
        <source>Click to turn on Multi Internet</source>
        <translation>Nhấn để bật Multi Internet</translation>
    </message>
    <message>
        <source>This will only take a few seconds... </source>
        <translation>Chỉ mất vài giây... </translation>
    </message>
    <message>
        <source>Use simultaneous connections. Ideal for users with more than one provider.</source>
        <translation>Dùng đồng thời nhiều kết nối. Lý tưởng cho người dùng có nhiều nhà mạng.</translation>
    </message>
    <message>
        <source>Switch to WFP mode in &lt;a href=&quot;settings&quot;&gt;Packets redirection method&lt;/a&gt; in General Settings to use  Multi Internet.</source>
        <translation>Chuyển sang chế độ WFP trong &lt;a href=&quot;settings&quot;&gt;Phương thức chuyển hướng gói&lt;/a&gt; ở Cài đặt chung để dùng  Multi Internet.</translation>
    </message>
</context>
<context>
    <name>InterfaceCard</name>
    <message>
        <source>Unavailable</source>
        <translation>Không khả dụng</translation>
    </message>
    <message>
        <source>Provider:</source>
        <translation>Nhà mạng:</translation>
    </message>
    <message>
        <source>Interface IPv4:</source>
        <translation>IPv4 giao diện:</translation>
    </message>
    <message>
        <source>Public IPv4:</source>
        <translation>IPv4 công khai:</translation>
    </message>
    <message>
        <source>Public IPv6:</source>
        <translation>IPv6 công khai:</translation>
    </message>
</context>
<context>
    <name>InterfacesPopup</name>
    <message>
        <source>Network priority set!</source>
        <translation>Đã đặt mức ưu tiên mạng!</translation>
    </message>
    <message>
        <source>Failed to set network priority!</source>
        <translation>Không thể đặt mức ưu tiên mạng!</translation>
    </message>
    <message>
        <source>Please check your configuration and try again.</source>
        <translation>Vui lòng kiểm tra cấu hình và thử lại.</translation>
    </message>
    <message>
        <source>Set network priority order</source>
        <translation>Đặt thứ tự ưu tiên mạng</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Lưu thay đổi</translation>
    </message>
    <message>
        <source>Select a priority for each network.</source>
        <translation>Chọn mức ưu tiên cho từng mạng.</translation>
    </message>
    <message>
        <source>Your connections have been prioritized as selected.</source>
        <translation>Các kết nối của bạn đã được ưu tiên theo lựa chọn.</translation>
    </message>
    <message>
        <source>No connections to order</source>
        <translation>Không có kết nối nào để sắp xếp</translation>
    </message>
    <message>
        <source>Multi Internet is off</source>
        <translation>Multi Internet đang tắt</translation>
    </message>
    <message>
        <source>Connect another network, then refresh the networks to set their order.</source>
        <translation>Hãy kết nối thêm một mạng, rồi làm mới danh sách mạng để đặt thứ tự.</translation>
    </message>
    <message>
        <source>Turn on Multi Internet to set the order of your connections.</source>
        <translation>Hãy bật Multi Internet để đặt thứ tự các kết nối của bạn.</translation>
    </message>
    <message>
        <source>Turn on Multi Internet</source>
        <translation>Bật Multi Internet</translation>
    </message>
    <message>
        <source>Network priority set for now</source>
        <translation>Đã đặt ưu tiên mạng tạm thời</translation>
    </message>
    <message>
        <source>Your connections have been prioritized as selected, but the priority could not be kept for after a restart of the computer.</source>
        <translation>Các kết nối của bạn đã được ưu tiên như đã chọn, nhưng không thể giữ mức ưu tiên sau khi khởi động lại máy tính.</translation>
    </message>
</context>
<context>
    <name>LastSessionData</name>
    <message>
        <source>Last session data</source>
        <translation>Dữ liệu phiên gần nhất</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Thời lượng</translation>
    </message>
    <message>
        <source>Average ping</source>
        <translation>Ping trung bình</translation>
    </message>
    <message>
        <source>Average Jitter</source>
        <translation>Jitter trung bình</translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation>Mất gói</translation>
    </message>
    <message>
        <source>No connections yet</source>
        <translation>Chưa có kết nối nào</translation>
    </message>
    <message>
        <source>View data from your last session here and rate its quality.</source>
        <translation>Xem dữ liệu phiên gần nhất tại đây và đánh giá chất lượng.</translation>
    </message>
    <message>
        <source>Ready to optimize? &lt;a href=&quot;#&quot;&gt; Add connection &lt;/a&gt;</source>
        <translation>Sẵn sàng tối ưu? &lt;a href=&quot;#&quot;&gt;Thêm kết nối&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Lowest ping</source>
        <translation>Ping thấp nhất</translation>
    </message>
    <message>
        <source>Session in progress</source>
        <translation>Phiên đang diễn ra</translation>
    </message>
    <message>
        <source>Its figures show here once the session ends.</source>
        <translation>Số liệu sẽ hiện ở đây khi phiên kết thúc.</translation>
    </message>
    <message>
        <source>Direct connection</source>
        <translation>Kết nối trực tiếp</translation>
    </message>
    <message>
        <source>Your game goes on over its direct connection until a Brevano route carries it again.</source>
        <translation>Trò chơi của bạn vẫn chạy qua kết nối trực tiếp cho đến khi một tuyến Brevano mang nó trở lại.</translation>
    </message>
</context>
<context>
    <name>LatencyCardContent</name>
    <message>
        <source>Performance</source>
        <translation>Hiệu năng</translation>
    </message>
    <message>
        <source>Latency</source>
        <translation>Độ trễ</translation>
    </message>
    <message>
        <source>Shows how long it takes for data to travel between your device and the server. The lower the latency, the faster your connection responds.</source>
        <translation>Cho thấy thời gian dữ liệu di chuyển giữa thiết bị và máy chủ. Độ trễ càng thấp, kết nối phản hồi càng nhanh.</translation>
    </message>
    <message>
        <source>No load</source>
        <translation>Không tải</translation>
    </message>
    <message>
        <source>Under load (Download)</source>
        <translation>Có tải (Tải xuống)</translation>
    </message>
    <message>
        <source>Under load (Upload)</source>
        <translation>Có tải (Tải lên)</translation>
    </message>
</context>
<context>
    <name>LatencyChartCaption</name>
    <message>
        <source>Avg.</source>
        <translation>TB</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>Tối thiểu</translation>
    </message>
    <message>
        <source>Max.</source>
        <translation>Tối đa</translation>
    </message>
    <message>
        <source>Latency (ms)</source>
        <translation>Độ trễ (ms)</translation>
    </message>
    <message>
        <source>Uptime</source>
        <translation>Thời gian hoạt động</translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation>Mất gói</translation>
    </message>
</context>
<context>
    <name>LoadingRect</name>
    <message>
        <source>Looking for updates... </source>
        <translation>Đang tìm bản cập nhật... </translation>
    </message>
</context>
<context>
    <name>LoadingSSOModal</name>
    <message>
        <source>Connecting your %1 account...</source>
        <translation>Đang kết nối tài khoản %1...</translation>
    </message>
    <message>
        <source>Please continue on your browser to login.</source>
        <translation>Vui lòng tiếp tục đăng nhập trên trình duyệt.</translation>
    </message>
    <message>
        <source>Didn’t open?</source>
        <translation>Không mở được?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
</context>
<context>
    <name>LoadingScreen</name>
    <message>
        <source>North America</source>
        <translation>Bắc Mỹ</translation>
    </message>
    <message>
        <source>South America</source>
        <translation>Nam Mỹ</translation>
    </message>
    <message>
        <source>Europe</source>
        <translation>Châu Âu</translation>
    </message>
    <message>
        <source>Asia</source>
        <translation>Châu Á</translation>
    </message>
    <message>
        <source>Africa</source>
        <translation>Châu Phi</translation>
    </message>
    <message>
        <source>Oceania</source>
        <translation>Châu Đại Dương</translation>
    </message>
    <message>
        <source>Analyzing routes</source>
        <translation>Đang phân tích tuyến</translation>
    </message>
</context>
<context>
    <name>LocationHelper</name>
    <message>
        <source>All Regions</source>
        <translation>Mọi khu vực</translation>
    </message>
    <message>
        <source>North America</source>
        <translation>Bắc Mỹ</translation>
    </message>
    <message>
        <source>South America</source>
        <translation>Nam Mỹ</translation>
    </message>
    <message>
        <source>Europe</source>
        <translation>Châu Âu</translation>
    </message>
    <message>
        <source>Asia</source>
        <translation>Châu Á</translation>
    </message>
    <message>
        <source>Africa</source>
        <translation>Châu Phi</translation>
    </message>
    <message>
        <source>Oceania</source>
        <translation>Châu Đại Dương</translation>
    </message>
    <message>
        <source>Antarctica</source>
        <translation>Châu Nam Cực</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Không rõ</translation>
    </message>
</context>
<context>
    <name>Login</name>
    <message>
        <source>Language changed</source>
        <translation>Đã đổi ngôn ngữ</translation>
    </message>
    <message>
        <source>AN AI-POWERED</source>
        <translation>NỀN TẢNG</translation>
    </message>
    <message>
        <source>GAME OPTIMIZATION</source>
        <translation>TỐI ƯU TRÒ CHƠI</translation>
    </message>
    <message>
        <source>PLATFORM</source>
        <translation>BẰNG AI</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Đã xảy ra lỗi!</translation>
    </message>
    <message>
        <source>The language could not be changed. Try again or contact support.</source>
        <translation>Không thể đổi ngôn ngữ. Hãy thử lại hoặc liên hệ bộ phận hỗ trợ.</translation>
    </message>
</context>
<context>
    <name>LoginController</name>
    <message>
        <source>Loading apps</source>
        <translation>Đang tải ứng dụng</translation>
    </message>
    <message>
        <source>Loading configuration</source>
        <translation>Đang tải cấu hình</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Lỗi</translation>
    </message>
    <message>
        <source>Could not restart login flow</source>
        <translation>Không thể khởi động lại quy trình đăng nhập</translation>
    </message>
    <message>
        <source>Failed to resend the code. Please try again.</source>
        <translation>Gửi lại mã thất bại. Vui lòng thử lại.</translation>
    </message>
    <message>
        <source>A new code has been sent to your email.</source>
        <translation>Mã mới đã được gửi tới email của bạn.</translation>
    </message>
    <message>
        <source>Please wait before requesting another code.</source>
        <translation>Vui lòng đợi trước khi yêu cầu mã khác.</translation>
    </message>
    <message>
        <source>Recaptcha verification failed.</source>
        <translation>Xác minh reCAPTCHA thất bại.</translation>
    </message>
    <message>
        <source>Login failed after Recaptcha.</source>
        <translation>Đăng nhập thất bại sau reCAPTCHA.</translation>
    </message>
    <message>
        <source>Unable to get hardware information.</source>
        <translation>Không thể lấy thông tin phần cứng.</translation>
    </message>
    <message>
        <source>Logging in</source>
        <translation>Đang đăng nhập</translation>
    </message>
    <message>
        <source>The client runtime is stopping</source>
        <translation>Client runtime đang dừng</translation>
    </message>
    <message>
        <source>Sign-in not saved</source>
        <translation>Chưa lưu thông tin đăng nhập</translation>
    </message>
    <message>
        <source>Your sign-in could not be saved on this computer, so you may need to sign in again next time.</source>
        <translation>Không thể lưu thông tin đăng nhập trên máy tính này, nên lần sau bạn có thể phải đăng nhập lại.</translation>
    </message>
</context>
<context>
    <name>LoginFormRect</name>
    <message>
        <source>Email cannot be empty</source>
        <translation>Email không được để trống</translation>
    </message>
    <message>
        <source>Please enter a valid Email</source>
        <translation>Vui lòng nhập email hợp lệ</translation>
    </message>
    <message>
        <source>Enter email</source>
        <translation>Nhập email</translation>
    </message>
    <message>
        <source>Password cannot be empty</source>
        <translation>Mật khẩu không được để trống</translation>
    </message>
    <message>
        <source>Enter password</source>
        <translation>Nhập mật khẩu</translation>
    </message>
    <message>
        <source>Keep me logged in</source>
        <translation>Duy trì đăng nhập</translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation>Quên mật khẩu?</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Đăng nhập</translation>
    </message>
    <message>
        <source>Or continue with</source>
        <translation>Hoặc tiếp tục với</translation>
    </message>
    <message>
        <source>Google</source>
        <translation>Google</translation>
    </message>
    <message>
        <source>Discord</source>
        <translation>Discord</translation>
    </message>
    <message>
        <source>Don&apos;t have an account?</source>
        <translation>Chưa có tài khoản?</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Đăng ký</translation>
    </message>
    <message>
        <source>&lt;font color=&apos;#4083FF&apos;&gt;&lt;style&gt;&lt;b&gt;Your %1 login requires confirmation!&lt;/b&gt;</source>
        <translation>&lt;font color=&apos;#4083FF&apos;&gt;&lt;style&gt;&lt;b&gt;Đăng nhập %1 của bạn cần xác nhận!&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Go to Brevano portal</source>
        <translation>Đến cổng Brevano</translation>
    </message>
    <message>
        <source>Login failed.</source>
        <translation>Đăng nhập thất bại.</translation>
    </message>
    <message>
        <source>Email or password does not match.</source>
        <translation>Email hoặc mật khẩu không khớp.</translation>
    </message>
    <message>
        <source>Email not approved.</source>
        <translation>Email chưa được duyệt.</translation>
    </message>
    <message>
        <source>Please log in on %1 to activate your account.</source>
        <translation>Vui lòng đăng nhập trên %1 để kích hoạt tài khoản.</translation>
    </message>
    <message>
        <source>Email confirmation required.</source>
        <translation>Cần xác nhận email.</translation>
    </message>
    <message>
        <source>Please confirm your email.</source>
        <translation>Vui lòng xác nhận email của bạn.</translation>
    </message>
    <message>
        <source>Access Not Allowed.</source>
        <translation>Không được phép truy cập.</translation>
    </message>
    <message>
        <source>You cannot participate in this closed beta test.</source>
        <translation>Bạn không thể tham gia bản thử nghiệm beta kín này.</translation>
    </message>
    <message>
        <source>Authentication server changed.</source>
        <translation>Máy chủ xác thực đã thay đổi.</translation>
    </message>
    <message>
        <source>Please re-enter email and password.</source>
        <translation>Vui lòng nhập lại email và mật khẩu.</translation>
    </message>
    <message>
        <source>Security check required.</source>
        <translation>Cần kiểm tra bảo mật.</translation>
    </message>
    <message>
        <source>Please complete the security check to continue.</source>
        <translation>Vui lòng hoàn tất kiểm tra bảo mật để tiếp tục.</translation>
    </message>
    <message>
        <source>Your account requires a challenge to be solved,</source>
        <translation>Tài khoản của bạn cần giải một thử thách,</translation>
    </message>
    <message>
        <source>click here</source>
        <translation>nhấn vào đây</translation>
    </message>
    <message>
        <source>Security check failed.</source>
        <translation>Kiểm tra bảo mật thất bại.</translation>
    </message>
    <message>
        <source>Recaptcha token is invalid. Please</source>
        <translation>Token reCAPTCHA không hợp lệ. Vui lòng</translation>
    </message>
    <message>
        <source>try again</source>
        <translation>thử lại</translation>
    </message>
    <message>
        <source>Recaptcha token is expired. Please</source>
        <translation>Token reCAPTCHA đã hết hạn. Vui lòng</translation>
    </message>
    <message>
        <source>Your password has expired.</source>
        <translation>Mật khẩu của bạn đã hết hạn.</translation>
    </message>
    <message>
        <source>For better account protection, we ask that you </source>
        <translation>Để bảo vệ tài khoản tốt hơn, chúng tôi đề nghị bạn </translation>
    </message>
    <message>
        <source>reset it now</source>
        <translation>đặt lại ngay</translation>
    </message>
    <message>
        <source>Warning.</source>
        <translation>Cảnh báo.</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Đã xảy ra lỗi không mong muốn.</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Đã xảy ra lỗi!</translation>
    </message>
    <message>
        <source>Please try again later. If the issue persists, contact our Support Center </source>
        <translation>Vui lòng thử lại sau. Nếu vẫn lỗi, hãy liên hệ Trung tâm hỗ trợ </translation>
    </message>
    <message>
        <source>here</source>
        <translation>tại đây</translation>
    </message>
    <message>
        <source>This email is already linked with Discord.</source>
        <translation>Email này đã liên kết với Discord.</translation>
    </message>
    <message>
        <source>Please sign in with your Discord account to continue.</source>
        <translation>Vui lòng đăng nhập bằng tài khoản Discord để tiếp tục.</translation>
    </message>
    <message>
        <source>This email is already linked with Google.</source>
        <translation>Email này đã liên kết với Google.</translation>
    </message>
    <message>
        <source>Please sign in with your Google account to continue.</source>
        <translation>Vui lòng đăng nhập bằng tài khoản Google để tiếp tục.</translation>
    </message>
    <message>
        <source>This email is already linked with Apple.</source>
        <translation>Email này đã liên kết với Apple.</translation>
    </message>
    <message>
        <source>Please sign in with your e-mail and password to continue.</source>
        <translation>Vui lòng đăng nhập bằng email và mật khẩu để tiếp tục.</translation>
    </message>
    <message>
        <source>There was a problem with this login method.</source>
        <translation>Đã có lỗi với phương thức đăng nhập này.</translation>
    </message>
    <message>
        <source>Please try again using your e-mail and password.</source>
        <translation>Vui lòng thử lại bằng email và mật khẩu.</translation>
    </message>
</context>
<context>
    <name>LogsFilterPopup</name>
    <message>
        <source>Filter by</source>
        <translation>Lọc theo</translation>
    </message>
    <message>
        <source>And/or</source>
        <translation>Và/hoặc</translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation>Mất gói</translation>
    </message>
    <message>
        <source>Ping successful</source>
        <translation>Ping thành công</translation>
    </message>
    <message>
        <source>Date/time</source>
        <translation>Ngày/giờ</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Từ</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Đến</translation>
    </message>
    <message>
        <source>&quot;To&quot; must be after &quot;from&quot;.</source>
        <translation>&quot;Đến&quot; phải sau &quot;Từ&quot;.</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>Xóa tất cả</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Xong</translation>
    </message>
</context>
<context>
    <name>LogsPopup</name>
    <message>
        <source>Registered Logs</source>
        <translation>Nhật ký đã ghi</translation>
    </message>
    <message>
        <source>Session data</source>
        <translation>Dữ liệu phiên</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Bắt đầu</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Máy chủ</translation>
    </message>
    <message>
        <source>Network interface</source>
        <translation>Giao diện mạng</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Giao thức</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>Địa chỉ IP</translation>
    </message>
    <message>
        <source>Highest ping</source>
        <translation>Ping cao nhất</translation>
    </message>
    <message>
        <source>Lowest ping</source>
        <translation>Ping thấp nhất</translation>
    </message>
    <message>
        <source>Average ping</source>
        <translation>Ping trung bình</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Sự kiện</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Lọc</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Không khả dụng</translation>
    </message>
</context>
<context>
    <name>MTRTool</name>
    <message>
        <source>Ready? &lt;a href=&apos;start&apos;&gt;Start test&lt;/a&gt;</source>
        <translation>Sẵn sàng? &lt;a href=&apos;start&apos;&gt;Bắt đầu kiểm tra&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Ready? Start test</source>
        <translation>Sẵn sàng? Bắt đầu kiểm tra</translation>
    </message>
    <message>
        <source>No response from host</source>
        <translation>Host không phản hồi</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Cao</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Trung bình</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Thấp</translation>
    </message>
    <message>
        <source>Unresponsive</source>
        <translation>Không phản hồi</translation>
    </message>
    <message>
        <source>Save MTR results</source>
        <translation>Lưu kết quả MTR</translation>
    </message>
    <message>
        <source>File saved successfully.</source>
        <translation>Đã lưu tệp.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Mở</translation>
    </message>
    <message>
        <source>MTR statistics</source>
        <translation>Thống kê MTR</translation>
    </message>
    <message>
        <source>Breaks down your connection path step by step, helping you see where ping spikes, packet loss, or instability may be affecting your game.</source>
        <translation>Phân tích từng bước đường đi kết nối, giúp bạn thấy nơi ping tăng đột biến, mất gói hoặc bất ổn có thể ảnh hưởng đến trò chơi.</translation>
    </message>
    <message>
        <source>Provider:</source>
        <translation>Nhà mạng:</translation>
    </message>
    <message>
        <source>Copy results</source>
        <translation>Sao chép kết quả</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Latency</source>
        <translation>Độ trễ</translation>
    </message>
    <message>
        <source>Loss (%)</source>
        <translation>Mất (%)</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Đã gửi</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>Đã nhận</translation>
    </message>
    <message>
        <source>Best (ms)</source>
        <translation>Tốt nhất (ms)</translation>
    </message>
    <message>
        <source>Average (ms)</source>
        <translation>Trung bình (ms)</translation>
    </message>
    <message>
        <source>Worst (ms)</source>
        <translation>Tệ nhất (ms)</translation>
    </message>
    <message>
        <source>Last (ms)</source>
        <translation>Gần nhất (ms)</translation>
    </message>
    <message>
        <source>File not saved</source>
        <translation>Chưa lưu được tệp</translation>
    </message>
    <message>
        <source>The results could not be written there. Choose another folder and try again.</source>
        <translation>Không thể ghi kết quả vào đó. Hãy chọn thư mục khác và thử lại.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Restart your computer to apply the changes.</source>
        <translation>Khởi động lại máy tính để áp dụng thay đổi.</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Khởi động lại</translation>
    </message>
    <message>
        <source>Some system tweaks require a restart to take effect.</source>
        <translation>Một số tinh chỉnh hệ thống cần khởi động lại để có hiệu lực.</translation>
    </message>
    <message>
        <source>Multi Internet needs attention — inactive status.</source>
        <translation>Multi Internet cần chú ý — đang không hoạt động.</translation>
    </message>
    <message>
        <source>The %1 interface disconnected; only %2 active interface remains. </source>
        <translation>Giao diện %1 đã ngắt kết nối; chỉ còn %2 giao diện hoạt động. </translation>
    </message>
    <message>
        <source>Open Multi Internet to check.</source>
        <translation>Mở Multi Internet để kiểm tra.</translation>
    </message>
    <message>
        <source>The %1 interface disconnected; only %2 active interface remains. Open Multi Internet to check.</source>
        <translation>Giao diện %1 đã ngắt kết nối; chỉ còn %2 giao diện hoạt động. Mở Multi Internet để kiểm tra.</translation>
    </message>
    <message>
        <source>Authenticating your access</source>
        <translation>Đang xác thực quyền truy cập</translation>
    </message>
    <message>
        <source>Please wait or proceed without auto-login.</source>
        <translation>Vui lòng đợi hoặc tiếp tục không tự động đăng nhập.</translation>
    </message>
    <message>
        <source>Open Multi Internet</source>
        <translation>Mở Multi Internet</translation>
    </message>
    <message>
        <source>Feedback sent!</source>
        <translation>Đã gửi phản hồi!</translation>
    </message>
    <message>
        <source>Thank you for your feedback.</source>
        <translation>Cảm ơn phản hồi của bạn.</translation>
    </message>
    <message>
        <source>Feedback not sent</source>
        <translation>Chưa gửi được phản hồi</translation>
    </message>
    <message>
        <source>Your feedback could not be sent. Please try again.</source>
        <translation>Không thể gửi phản hồi của bạn. Vui lòng thử lại.</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>Yes</source>
        <translation>Có</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Không</translation>
    </message>
</context>
<context>
    <name>ModalComponentSetRoutesConfirmation</name>
    <message>
        <source>Unsaved Changes</source>
        <translation>Thay đổi chưa lưu</translation>
    </message>
    <message>
        <source>Settings were not saved. Do you really want to leave?</source>
        <translation>Cài đặt chưa được lưu. Bạn có chắc muốn rời đi?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>Yes, I want to leave</source>
        <translation>Có, tôi muốn rời đi</translation>
    </message>
</context>
<context>
    <name>ModalDialogHost</name>
    <message>
        <source>Your connection to %1 has been paused — select another server</source>
        <translation>Kết nối tới %1 đã tạm dừng — hãy chọn máy chủ khác</translation>
    </message>
    <message>
        <source>The server &apos;%1&apos; is currently unavailable. Change the server to keep your connection optimized.</source>
        <translation>Máy chủ &apos;%1&apos; hiện không khả dụng. Hãy đổi máy chủ để giữ kết nối được tối ưu.</translation>
    </message>
    <message>
        <source>Traffic Shaper disabled</source>
        <translation>Đã tắt Điều phối lưu lượng</translation>
    </message>
    <message>
        <source>We detected that the “Dr.Web” software is installed on your system.</source>
        <translation>Chúng tôi phát hiện phần mềm “Dr.Web” trên hệ thống của bạn.</translation>
    </message>
    <message>
        <source>It causes conflicts with Traffic Shaper, so this feature has been automatically disabled to avoid connection issues. Please uninstall “Dr.Web” to continue using Traffic Shaper.</source>
        <translation>Phần mềm này xung đột với Điều phối lưu lượng nên tính năng đã tự động tắt để tránh sự cố kết nối. Vui lòng gỡ cài đặt “Dr.Web” để tiếp tục dùng Điều phối lưu lượng.</translation>
    </message>
    <message>
        <source>Got it</source>
        <translation>Đã hiểu</translation>
    </message>
    <message>
        <source>Conflict with WinDivert detected!</source>
        <translation>Phát hiện xung đột với WinDivert!</translation>
    </message>
    <message>
        <source>You are currently using a software that uses &quot;WinDivert&quot; driver. This can potentially disrupt all your connections.</source>
        <translation>Bạn đang dùng phần mềm sử dụng driver &quot;WinDivert&quot;. Điều này có thể làm gián đoạn mọi kết nối của bạn.</translation>
    </message>
    <message>
        <source>Please disable other softwares like &quot;GoodbyeDPI&quot; to continue using Brevano in WFP mode. You can also switch to the Legacy NDIS mode, but some Brevano features will not be available.</source>
        <translation>Vui lòng tắt các phần mềm như &quot;GoodbyeDPI&quot; để tiếp tục dùng Brevano ở chế độ WFP. Bạn cũng có thể chuyển sang chế độ NDIS cũ, nhưng một số tính năng của Brevano sẽ không khả dụng.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Đóng</translation>
    </message>
    <message>
        <source>Switch to NDIS</source>
        <translation>Chuyển sang NDIS</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Connection rules have been updated</source>
        <translation>Quy tắc kết nối đã được cập nhật</translation>
    </message>
    <message>
        <source>We have updated our network regions for Asia and Oceania.</source>
        <translation>Chúng tôi đã cập nhật khu vực mạng cho châu Á và châu Đại Dương.</translation>
    </message>
    <message>
        <source>With the introduction of Oceania existing rules might need to be updated. You currently have connection rules using Asia, do you wish to change it?</source>
        <translation>Với việc bổ sung châu Đại Dương, các quy tắc hiện có có thể cần cập nhật. Bạn đang có quy tắc kết nối dùng châu Á, bạn có muốn thay đổi không?</translation>
    </message>
    <message>
        <source>Change to Oceania</source>
        <translation>Đổi sang châu Đại Dương</translation>
    </message>
    <message>
        <source>Keep Asia</source>
        <translation>Giữ châu Á</translation>
    </message>
    <message>
        <source>Your session has expired</source>
        <translation>Phiên của bạn đã hết hạn</translation>
    </message>
    <message>
        <source>Please log in again</source>
        <translation>Vui lòng đăng nhập lại</translation>
    </message>
    <message>
        <source>Ok, close</source>
        <translation>OK, đóng</translation>
    </message>
    <message>
        <source>Turn off optimization for [%1]</source>
        <translation>Tắt tối ưu cho %1</translation>
    </message>
    <message>
        <source>This connection will be stopped. To optimize it again, you’ll need to turn the toggle back on.</source>
        <translation>Kết nối này sẽ bị dừng. Để tối ưu lại, bạn cần bật lại công tắc.</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Bạn có muốn tiếp tục?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>Yes, turn off</source>
        <translation>Có, tắt</translation>
    </message>
    <message>
        <source>Your password has expired</source>
        <translation>Mật khẩu của bạn đã hết hạn</translation>
    </message>
    <message>
        <source>For security reasons we need you to reset your password.</source>
        <translation>Vì lý do bảo mật, bạn cần đặt lại mật khẩu.</translation>
    </message>
    <message>
        <source>You will now be disconnected, your connections will be interrupted.</source>
        <translation>Bạn sẽ bị ngắt kết nối, các kết nối của bạn sẽ bị gián đoạn.</translation>
    </message>
    <message>
        <source>Login again with your new password to continue using.</source>
        <translation>Đăng nhập lại bằng mật khẩu mới để tiếp tục sử dụng.</translation>
    </message>
    <message>
        <source>Reset password</source>
        <translation>Đặt lại mật khẩu</translation>
    </message>
    <message>
        <source>%1 now runs on its direct connection</source>
        <translation>%1 hiện chạy qua kết nối trực tiếp</translation>
    </message>
    <message>
        <source>The Brevano service cannot be reached. Your game is optimized again as soon as it answers.</source>
        <translation>Không thể kết nối dịch vụ Brevano. Trò chơi của bạn sẽ được tăng tốc lại ngay khi dịch vụ phản hồi.</translation>
    </message>
</context>
<context>
    <name>ModalGeneralOnboarding</name>
    <message>
        <source>Language changed</source>
        <translation>Đã đổi ngôn ngữ</translation>
    </message>
    <message>
        <source>YOUR </source>
        <translation>TRẢI NGHIỆM </translation>
    </message>
    <message>
        <source>GAMEPLAY</source>
        <translation>CHƠI</translation>
    </message>
    <message>
        <source> EXPERIENCE</source>
        <translation> CỦA BẠN</translation>
    </message>
    <message>
        <source>OPTIMIZED</source>
        <translation>ĐÃ ĐƯỢC TỐI ƯU</translation>
    </message>
    <message>
        <source>Our &lt;b&gt;AI-optimized technology&lt;/b&gt; ensures a stable connection.</source>
        <translation>&lt;b&gt;Công nghệ tối ưu bằng AI&lt;/b&gt; của chúng tôi đảm bảo kết nối ổn định.</translation>
    </message>
    <message>
        <source>IT&apos;S TIME TO TAKE YOUR
CONNECTION TO THE</source>
        <translation>ĐÃ ĐẾN LÚC ĐƯA
KẾT NỐI CỦA BẠN LÊN</translation>
    </message>
    <message>
        <source>NEXT LEVEL!</source>
        <translation>TẦM CAO MỚI!</translation>
    </message>
    <message>
        <source>There are &lt;b&gt;more than 2000 titles&lt;/b&gt; for you &lt;br&gt;to play online with &lt;b&gt;quality&lt;/b&gt; and&lt;br&gt;connection &lt;b&gt;speed&lt;/b&gt;.</source>
        <translation>Có &lt;b&gt;hơn 2000 trò chơi&lt;/b&gt; để bạn &lt;br&gt;chơi online với &lt;b&gt;chất lượng&lt;/b&gt; và&lt;br&gt;&lt;b&gt;tốc độ&lt;/b&gt; kết nối.</translation>
    </message>
    <message>
        <source>WHY DID YOU PICK US TO LEVEL UP&lt;br&gt; YOUR GAMING &lt;b&gt;EXPERIENCE?&lt;/b&gt;</source>
        <translation>VÌ SAO BẠN CHỌN CHÚNG TÔI ĐỂ NÂNG TẦM&lt;br&gt; &lt;b&gt;TRẢI NGHIỆM&lt;/b&gt; CHƠI CỦA BẠN?</translation>
    </message>
    <message>
        <source>Low FPS, laggy gameplay</source>
        <translation>FPS thấp, chơi giật lag</translation>
    </message>
    <message>
        <source>Can&apos;t optimize server routes</source>
        <translation>Không tối ưu được tuyến máy chủ</translation>
    </message>
    <message>
        <source>System slowing down performance</source>
        <translation>Hệ thống làm giảm hiệu năng</translation>
    </message>
    <message>
        <source>High ping, slow response</source>
        <translation>Ping cao, phản hồi chậm</translation>
    </message>
    <message>
        <source>Hard to pick lowest latency server</source>
        <translation>Khó chọn máy chủ có độ trễ thấp nhất</translation>
    </message>
    <message>
        <source>Unstable connection or fluctuations</source>
        <translation>Kết nối không ổn định hoặc chập chờn</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Đăng nhập</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Tiếp</translation>
    </message>
    <message>
        <source>Create account</source>
        <translation>Tạo tài khoản</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Đã xảy ra lỗi!</translation>
    </message>
    <message>
        <source>The language could not be changed. Try again or contact support.</source>
        <translation>Không thể đổi ngôn ngữ. Hãy thử lại hoặc liên hệ bộ phận hỗ trợ.</translation>
    </message>
</context>
<context>
    <name>ModalGuidedTour</name>
    <message>
        <source>Welcome to Brevano</source>
        <translation>Chào mừng đến với Brevano</translation>
    </message>
    <message>
        <source>QUICK</source>
        <translation>THIẾT LẬP</translation>
    </message>
    <message>
        <source>SETUP</source>
        <translation>NHANH</translation>
    </message>
    <message>
        <source>Get the lowest ping and zero packet loss in under 60 seconds.
Pick your game and we handle the rest.</source>
        <translation>Ping thấp nhất và không mất gói trong chưa đầy 60 giây.
Chọn trò chơi, phần còn lại để chúng tôi lo.</translation>
    </message>
    <message>
        <source>Explore on my own</source>
        <translation>Tự khám phá</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Bắt đầu</translation>
    </message>
</context>
<context>
    <name>ModalProxyDisabled</name>
    <message>
        <source>The proxy could not be started.</source>
        <translation>Không thể khởi động proxy.</translation>
    </message>
    <message>
        <source>Routes could not be applied.</source>
        <translation>Không thể áp dụng tuyến.</translation>
    </message>
    <message>
        <source>Routes applied successfully!</source>
        <translation>Đã áp dụng tuyến thành công!</translation>
    </message>
    <message>
        <source>Start the game and enjoy a stable connection.</source>
        <translation>Hãy mở trò chơi và tận hưởng kết nối ổn định.</translation>
    </message>
    <message>
        <source>Your route settings were not applied.</source>
        <translation>Cài đặt tuyến của bạn chưa được áp dụng.</translation>
    </message>
    <message>
        <source>Apply Routes</source>
        <translation>Áp dụng tuyến</translation>
    </message>
    <message>
        <source>The Brevano proxy is currently disabled</source>
        <translation>Proxy Brevano hiện đang tắt</translation>
    </message>
    <message>
        <source>To optimize this connection, the Brevano proxy must be enabled.</source>
        <translation>Để tối ưu kết nối này, cần bật proxy Brevano.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>Enable and Apply Routes</source>
        <translation>Bật và áp dụng tuyến</translation>
    </message>
</context>
<context>
    <name>ModalRegionRemovedComponent</name>
    <message>
        <source>Server unavailable at the moment</source>
        <translation>Máy chủ tạm thời không khả dụng</translation>
    </message>
    <message>
        <source>Select a different one to keep your connection running.</source>
        <translation>Hãy chọn máy chủ khác để giữ kết nối hoạt động.</translation>
    </message>
    <message>
        <source>Do it later</source>
        <translation>Để sau</translation>
    </message>
    <message>
        <source>Change server</source>
        <translation>Đổi máy chủ</translation>
    </message>
    <message>
        <source>Brevano service unreachable</source>
        <translation>Không kết nối được dịch vụ Brevano</translation>
    </message>
    <message>
        <source>The Brevano service cannot be reached at the moment. Your game goes on over its direct connection, and Brevano optimizes it again as soon as the service answers.</source>
        <translation>Hiện không thể kết nối dịch vụ Brevano. Trò chơi của bạn vẫn chạy qua kết nối trực tiếp, và Brevano sẽ tăng tốc lại ngay khi dịch vụ phản hồi.</translation>
    </message>
    <message>
        <source>Direct connection</source>
        <translation>Kết nối trực tiếp</translation>
    </message>
    <message>
        <source>Got it</source>
        <translation>Đã hiểu</translation>
    </message>
</context>
<context>
    <name>ModalSupportCenter</name>
    <message>
        <source>You can copy error message below and contact our support team</source>
        <translation>Bạn có thể sao chép thông báo lỗi bên dưới và liên hệ đội ngũ hỗ trợ</translation>
    </message>
    <message>
        <source>Error message:</source>
        <translation>Thông báo lỗi:</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Sao chép</translation>
    </message>
    <message>
        <source>Our support channels</source>
        <translation>Kênh hỗ trợ của chúng tôi</translation>
    </message>
    <message>
        <source>Discord : %1</source>
        <translation>Discord: %1</translation>
    </message>
    <message>
        <source>Site : %1</source>
        <translation>Trang web: %1</translation>
    </message>
    <message>
        <source>Email : %1</source>
        <translation>Email: %1</translation>
    </message>
    <message>
        <source>Ok, close</source>
        <translation>OK, đóng</translation>
    </message>
</context>
<context>
    <name>ModalWhatsTheDifference</name>
    <message>
        <source>What&apos;s the difference?</source>
        <translation>Khác nhau thế nào?</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Tự động</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Thủ công</translation>
    </message>
    <message>
        <source>Community</source>
        <translation>Cộng đồng</translation>
    </message>
</context>
<context>
    <name>Mtr</name>
    <message>
        <source>No route to the test server</source>
        <translation>Không có tuyến tới máy chủ kiểm tra</translation>
    </message>
</context>
<context>
    <name>MtrEmptyState</name>
    <message>
        <source>No MTR test run yet</source>
        <translation>Chưa chạy kiểm tra MTR</translation>
    </message>
    <message>
        <source>This feature shows the path your packets are sent through the network.</source>
        <translation>Tính năng này hiển thị đường đi của gói tin qua mạng.</translation>
    </message>
    <message>
        <source>Running MTR test</source>
        <translation>Đang chạy kiểm tra MTR</translation>
    </message>
    <message>
        <source>Analyzing network hops...</source>
        <translation>Đang phân tích các hop mạng...</translation>
    </message>
</context>
<context>
    <name>MultiInternet</name>
    <message>
        <source>Multi Internet</source>
        <translation>Multi Internet</translation>
    </message>
    <message>
        <source>Network priorities changed</source>
        <translation>Đã đổi mức ưu tiên mạng</translation>
    </message>
    <message>
        <source>Your internet will briefly disconnect for the changes to take effect.</source>
        <translation>Internet sẽ ngắt kết nối giây lát để thay đổi có hiệu lực.</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Bạn có muốn tiếp tục?</translation>
    </message>
    <message>
        <source>I’ll do it later</source>
        <translation>Để sau</translation>
    </message>
    <message>
        <source>Yes, restart connections</source>
        <translation>Có, khởi động lại kết nối</translation>
    </message>
    <message>
        <source>Networks refreshed</source>
        <translation>Đã làm mới mạng</translation>
    </message>
    <message>
        <source>All available networks for Multi Internet have been listed.</source>
        <translation>Đã liệt kê mọi mạng khả dụng cho Multi Internet.</translation>
    </message>
    <message>
        <source>This feature is blocked on your system</source>
        <translation>Tính năng này bị chặn trên hệ thống của bạn</translation>
    </message>
    <message>
        <source>Brevano couldn&apos;t access the system resources needed to run it.</source>
        <translation>Brevano không thể truy cập tài nguyên hệ thống cần thiết để chạy tính năng này.</translation>
    </message>
    <message>
        <source>Want to know what might be causing this? &lt;a href=&apos;#&apos;&gt;See possible solutions&lt;/a&gt;</source>
        <translation>Muốn biết nguyên nhân? &lt;a href=&apos;#&apos;&gt;Xem các giải pháp&lt;/a&gt;</translation>
    </message>
    <message>
        <source>The new priorities are already set: if you choose not to restart now, they take effect as your connections reconnect.</source>
        <translation>Mức ưu tiên mới đã được đặt: nếu bạn không khởi động lại ngay, chúng sẽ có hiệu lực khi các kết nối kết nối lại.</translation>
    </message>
    <message>
        <source>Multi Internet off for now</source>
        <translation>Tạm thời đã tắt Multi Internet</translation>
    </message>
    <message>
        <source>The setting could not be saved, so Multi Internet will be on again the next time Brevano starts.</source>
        <translation>Không thể lưu cài đặt nên Multi Internet sẽ bật lại vào lần tiếp theo Brevano khởi động.</translation>
    </message>
    <message>
        <source>Network choice not saved</source>
        <translation>Chưa lưu lựa chọn mạng</translation>
    </message>
    <message>
        <source>The choice could not be saved, so Multi Internet keeps the networks it had. Please try again.</source>
        <translation>Không thể lưu lựa chọn nên Multi Internet giữ nguyên các mạng đang dùng. Vui lòng thử lại.</translation>
    </message>
    <message>
        <source>Multi Internet not turned on</source>
        <translation>Chưa bật Multi Internet</translation>
    </message>
    <message>
        <source>The switch could not be saved, so Multi Internet stays off. Please try again.</source>
        <translation>Không thể lưu thao tác bật nên Multi Internet vẫn tắt. Vui lòng thử lại.</translation>
    </message>
</context>
<context>
    <name>MultiInternetErrorModal</name>
    <message>
        <source>Why is this feature unavailable?</source>
        <translation>Vì sao tính năng này không khả dụng?</translation>
    </message>
    <message>
        <source>Something on your system is preventing Brevano from running it.</source>
        <translation>Có gì đó trên hệ thống đang ngăn Brevano chạy tính năng này.</translation>
    </message>
    <message>
        <source>Possible causes:</source>
        <translation>Nguyên nhân có thể:</translation>
    </message>
    <message>
        <source>Missing administrator privilege during installation</source>
        <translation>Thiếu quyền quản trị khi cài đặt</translation>
    </message>
    <message>
        <source>Bad driver installation, needs reinstall</source>
        <translation>Driver cài đặt lỗi, cần cài lại</translation>
    </message>
    <message>
        <source>Recent Windows update</source>
        <translation>Bản cập nhật Windows gần đây</translation>
    </message>
    <message>
        <source>Driver not supported</source>
        <translation>Driver không được hỗ trợ</translation>
    </message>
    <message>
        <source>What you can try:</source>
        <translation>Bạn có thể thử:</translation>
    </message>
    <message>
        <source>Run Brevano as administrator and try again</source>
        <translation>Chạy Brevano với quyền quản trị và thử lại</translation>
    </message>
    <message>
        <source>Restart your PC and try again</source>
        <translation>Khởi động lại PC và thử lại</translation>
    </message>
    <message>
        <source>Uninstall and do a clean Brevano installation</source>
        <translation>Gỡ cài đặt và cài mới hoàn toàn Brevano</translation>
    </message>
    <message>
        <source>If the error persists, please</source>
        <translation>Nếu vẫn lỗi, vui lòng</translation>
    </message>
    <message>
        <source>contact our support</source>
        <translation>liên hệ hỗ trợ</translation>
    </message>
</context>
<context>
    <name>MultiInternetHeader</name>
    <message>
        <source>Use more than one connection simultaneously to optimize your applications, preventing interruptions in your sessions.</source>
        <translation>Dùng đồng thời nhiều kết nối để tối ưu ứng dụng, tránh gián đoạn phiên chơi của bạn.</translation>
    </message>
    <message>
        <source>Refresh networks</source>
        <translation>Làm mới mạng</translation>
    </message>
    <message>
        <source>See if any new networks are available.</source>
        <translation>Kiểm tra xem có mạng mới khả dụng không.</translation>
    </message>
    <message>
        <source>Advanced settings</source>
        <translation>Cài đặt nâng cao</translation>
    </message>
</context>
<context>
    <name>MultiInternetInterfaces</name>
    <message>
        <source>Warning:</source>
        <translation>Cảnh báo:</translation>
    </message>
    <message>
        <source>Multi Internet is currently inactive, </source>
        <translation>Multi Internet hiện không hoạt động, </translation>
    </message>
    <message>
        <source>you need to have at least two network interfaces selected and with an active service.</source>
        <translation>bạn cần chọn ít nhất hai giao diện mạng có dịch vụ đang hoạt động.</translation>
    </message>
</context>
<context>
    <name>Navbar</name>
    <message>
        <source>Brevano ON</source>
        <translation>Brevano BẬT</translation>
    </message>
    <message>
        <source>Brevano OFF</source>
        <translation>Brevano TẮT</translation>
    </message>
    <message>
        <source>No internet connection detected.</source>
        <translation>Không phát hiện kết nối Internet.</translation>
    </message>
    <message>
        <source>Check your connection or contact your internet provider. If your internet is working, please reach out to our support team.</source>
        <translation>Hãy kiểm tra kết nối hoặc liên hệ nhà mạng. Nếu Internet vẫn hoạt động, vui lòng liên hệ đội ngũ hỗ trợ.</translation>
    </message>
    <message>
        <source>Direct connection</source>
        <translation>Kết nối trực tiếp</translation>
    </message>
</context>
<context>
    <name>NavbarSearch</name>
    <message>
        <source>Search</source>
        <translation>Tìm kiếm</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>Không có kết quả</translation>
    </message>
    <message>
        <source>We could not find &quot;%1&quot;.</source>
        <translation>Không tìm thấy &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Didn&apos;t find what you were looking for?</source>
        <translation>Không tìm thấy thứ bạn cần?</translation>
    </message>
    <message>
        <source>Request application</source>
        <translation>Yêu cầu ứng dụng</translation>
    </message>
</context>
<context>
    <name>NetworkInterfaceCard</name>
    <message>
        <source>Provider:</source>
        <translation>Nhà mạng:</translation>
    </message>
    <message>
        <source>Interface IPv4:</source>
        <translation>IPv4 giao diện:</translation>
    </message>
    <message>
        <source>Public IPv4:</source>
        <translation>IPv4 công khai:</translation>
    </message>
    <message>
        <source>Public IPv6:</source>
        <translation>IPv6 công khai:</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Chọn</translation>
    </message>
    <message>
        <source>Start test</source>
        <translation>Bắt đầu kiểm tra</translation>
    </message>
</context>
<context>
    <name>NetworkInterfacesPopup</name>
    <message>
        <source>Not available</source>
        <translation>Không khả dụng</translation>
    </message>
    <message>
        <source>Primary network</source>
        <translation>Mạng chính</translation>
    </message>
    <message>
        <source>Secondary network</source>
        <translation>Mạng phụ</translation>
    </message>
    <message>
        <source>Tertiary network</source>
        <translation>Mạng thứ ba</translation>
    </message>
    <message>
        <source>Priority %1</source>
        <translation>Ưu tiên %1</translation>
    </message>
    <message>
        <source>Network interface</source>
        <translation>Giao diện mạng</translation>
    </message>
    <message>
        <source>Select a network interface</source>
        <translation>Chọn giao diện mạng</translation>
    </message>
    <message>
        <source>Unnamed interface</source>
        <translation>Giao diện chưa đặt tên</translation>
    </message>
    <message>
        <source>Provider:</source>
        <translation>Nhà mạng:</translation>
    </message>
    <message>
        <source>Interface IP:</source>
        <translation>IP giao diện:</translation>
    </message>
    <message>
        <source>Public IP:</source>
        <translation>IP công khai:</translation>
    </message>
    <message>
        <source>IPV6 IP:</source>
        <translation>IP IPv6:</translation>
    </message>
</context>
<context>
    <name>NetworkMapController</name>
    <message>
        <source>(Routes:</source>
        <translation>(Tuyến:</translation>
    </message>
    <message>
        <source>Could not discover network by using %1 because your ISP limits number of request.</source>
        <translation>Không thể dò mạng bằng %1 vì nhà mạng giới hạn số lượng yêu cầu.</translation>
    </message>
    <message>
        <source>Change the method to %1 and try again?</source>
        <translation>Đổi phương thức sang %1 và thử lại?</translation>
    </message>
</context>
<context>
    <name>News</name>
    <message>
        <source>View all posts</source>
        <translation>Xem mọi bài viết</translation>
    </message>
    <message>
        <source>Check it out!</source>
        <translation>Xem ngay!</translation>
    </message>
    <message>
        <source>Stay in the loop</source>
        <translation>Luôn cập nhật</translation>
    </message>
</context>
<context>
    <name>NotificationsComponent</name>
    <message>
        <source>Loading...</source>
        <translation>Đang tải...</translation>
    </message>
    <message>
        <source>There is a new message for you</source>
        <translation>Bạn có tin nhắn mới</translation>
    </message>
    <message>
        <source>%1 new %2</source>
        <translation>%1 %2 mới</translation>
    </message>
    <message>
        <source>messages</source>
        <translation>tin nhắn</translation>
    </message>
    <message>
        <source>message</source>
        <translation>tin nhắn</translation>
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
<context>
    <name>OfflineAnimation</name>
    <message>
        <source>Oops! You&apos;re offline</source>
        <translation>Ôi! Bạn đang ngoại tuyến</translation>
    </message>
    <message>
        <source>We’ll reconnect automatically as soon as your internet is back.</source>
        <translation>Chúng tôi sẽ tự động kết nối lại ngay khi có Internet.</translation>
    </message>
</context>
<context>
    <name>OptimizationOptionsCard</name>
    <message>
        <source>Optimization options</source>
        <translation>Tùy chọn tối ưu</translation>
    </message>
    <message>
        <source>Real-time optimization</source>
        <translation>Tối ưu thời gian thực</translation>
    </message>
    <message>
        <source>Monitors your network in real time and automatically
switches routes when a better path is detected.</source>
        <translation>Giám sát mạng theo thời gian thực và tự động
đổi tuyến khi phát hiện đường đi tốt hơn.</translation>
    </message>
    <message>
        <source>Smart optimization</source>
        <translation>Tối ưu thông minh</translation>
    </message>
    <message>
        <source>Ignores routes with low performance potential, focusing
only on those that can truly improve your connection.
This makes optimization faster and more efficient.</source>
        <translation>Bỏ qua các tuyến ít tiềm năng, chỉ tập trung
vào những tuyến thực sự cải thiện kết nối.
Giúp tối ưu nhanh và hiệu quả hơn.</translation>
    </message>
    <message>
        <source>Use dual routes</source>
        <translation>Dùng tuyến kép</translation>
    </message>
    <message>
        <source>Your connection gains an extra bridge along the way,
allowing you to reach your destination faster and reduce
ping, but this additional hop may increase the chance
of packet loss.</source>
        <translation>Kết nối có thêm một máy chủ Brevano trên đường đi,
giúp đến đích nhanh hơn và giảm
ping, nhưng chặng thêm này có thể tăng nguy cơ
mất gói.</translation>
    </message>
    <message>
        <source>Use dual routes enabled!</source>
        <translation>Đã bật tuyến kép!</translation>
    </message>
    <message>
        <source>Configuration successfully enabled.</source>
        <translation>Đã bật cấu hình.</translation>
    </message>
    <message>
        <source>Use dual routes disabled!</source>
        <translation>Đã tắt tuyến kép!</translation>
    </message>
    <message>
        <source>Configuration successfully disabled.</source>
        <translation>Đã tắt cấu hình.</translation>
    </message>
    <message>
        <source>Optimization accuracy level</source>
        <translation>Mức độ chính xác tối ưu</translation>
    </message>
    <message>
        <source>Higher precision optimization checks more paths
to lock in the best route but can take a bit longer.</source>
        <translation>Độ chính xác cao hơn sẽ kiểm tra nhiều đường đi hơn
để chốt tuyến tốt nhất nhưng có thể lâu hơn.</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Thấp</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Trung bình</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Cao</translation>
    </message>
    <message>
        <source>Optimization accuracy level set as %1</source>
        <translation>Đã đặt mức chính xác tối ưu: %1</translation>
    </message>
    <message>
        <source>Configuration successfully changed.</source>
        <translation>Đã thay đổi cấu hình.</translation>
    </message>
    <message>
        <source>Route analysis protocol</source>
        <translation>Giao thức phân tích tuyến</translation>
    </message>
    <message>
        <source>Network protocol</source>
        <translation>Giao thức mạng</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Tự động</translation>
    </message>
    <message>
        <source>ICMP</source>
        <translation>ICMP</translation>
    </message>
    <message>
        <source>TCP</source>
        <translation>TCP</translation>
    </message>
    <message>
        <source>UDP</source>
        <translation>UDP</translation>
    </message>
    <message>
        <source>UDP/TCP</source>
        <translation>UDP/TCP</translation>
    </message>
    <message>
        <source>IP version for route analysis</source>
        <translation>Phiên bản IP để phân tích tuyến</translation>
    </message>
    <message>
        <source>IP version</source>
        <translation>Phiên bản IP</translation>
    </message>
    <message>
        <source>IPv4</source>
        <translation>IPv4</translation>
    </message>
    <message>
        <source>IPv4/IPv6</source>
        <translation>IPv4/IPv6</translation>
    </message>
    <message>
        <source>Accuracy level not changed</source>
        <translation>Mức độ chính xác chưa được thay đổi</translation>
    </message>
    <message>
        <source>The level could not be saved. Please try again.</source>
        <translation>Không thể lưu mức độ. Vui lòng thử lại.</translation>
    </message>
    <message>
        <source>Protocol not changed</source>
        <translation>Chưa đổi giao thức</translation>
    </message>
    <message>
        <source>The protocol could not be saved. Please try again.</source>
        <translation>Không thể lưu giao thức. Vui lòng thử lại.</translation>
    </message>
    <message>
        <source>IP version not changed</source>
        <translation>Chưa đổi phiên bản IP</translation>
    </message>
    <message>
        <source>The IP version could not be saved. Please try again.</source>
        <translation>Không thể lưu phiên bản IP. Vui lòng thử lại.</translation>
    </message>
</context>
<context>
    <name>OptimizeButtonComponent</name>
    <message>
        <source>Ready to optimize?</source>
        <translation>Sẵn sàng tối ưu?</translation>
    </message>
    <message>
        <source>Add a game or app and ensure the best connection route.</source>
        <translation>Thêm trò chơi hoặc ứng dụng để có tuyến kết nối tốt nhất.</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Thêm</translation>
    </message>
</context>
<context>
    <name>OverlayHud</name>
    <message>
        <source>%1 FPS</source>
        <translation>%1 FPS</translation>
    </message>
    <message>
        <source>—— FPS</source>
        <translation>—— FPS</translation>
    </message>
    <message>
        <source>GPU %1%</source>
        <translation>GPU %1%</translation>
    </message>
    <message>
        <source>CPU %1%</source>
        <translation>CPU %1%</translation>
    </message>
</context>
<context>
    <name>PerformanceBoost</name>
    <message>
        <source>PC boost</source>
        <translation>Tăng tốc PC</translation>
    </message>
    <message>
        <source>System tweaks</source>
        <translation>Tinh chỉnh hệ thống</translation>
    </message>
    <message>
        <source>RAM cleaner</source>
        <translation>Dọn RAM</translation>
    </message>
    <message>
        <source>DNS Optimizer</source>
        <translation>Tối ưu DNS</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Mới</translation>
    </message>
</context>
<context>
    <name>PerformanceBoostButtonsRow</name>
    <message>
        <source>System performance enhancements</source>
        <translation>Tăng cường hiệu năng hệ thống</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Mặc định</translation>
    </message>
    <message>
        <source>High performance</source>
        <translation>Hiệu năng cao</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Tùy chỉnh</translation>
    </message>
</context>
<context>
    <name>PingChart</name>
    <message>
        <source>Actual ping</source>
        <translation>Ping thực tế</translation>
    </message>
    <message>
        <source>Average ping</source>
        <translation>Ping trung bình</translation>
    </message>
</context>
<context>
    <name>PingChartSummary</name>
    <message>
        <source>Avg.</source>
        <translation>TB</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>Tối thiểu</translation>
    </message>
    <message>
        <source>Max.</source>
        <translation>Tối đa</translation>
    </message>
    <message>
        <source>Latency (ms)</source>
        <translation>Độ trễ (ms)</translation>
    </message>
    <message>
        <source>Uptime</source>
        <translation>Thời gian hoạt động</translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation>Mất gói</translation>
    </message>
</context>
<context>
    <name>PingConsoleCard</name>
    <message>
        <source>Copy</source>
        <translation>Sao chép</translation>
    </message>
</context>
<context>
    <name>PingDetailsRttChart</name>
    <message>
        <source>Actual ping</source>
        <translation>Ping thực tế</translation>
    </message>
    <message>
        <source>Latency (ms)</source>
        <translation>Độ trễ (ms)</translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation>Mất gói</translation>
    </message>
    <message>
        <source>Multi internet inactive</source>
        <translation>Multi internet không hoạt động</translation>
    </message>
    <message>
        <source>Multi internet enabled</source>
        <translation>Đã bật Multi internet</translation>
    </message>
    <message>
        <source>Needs attention. Only one interface with active service; Multi Internet is currently inactive. You need 2+ interfaces.</source>
        <translation>Cần chú ý. Chỉ một giao diện mạng có dịch vụ; Multi Internet hiện không hoạt động. Bạn cần từ 2 giao diện trở lên.</translation>
    </message>
    <message>
        <source>We are using more than one connection simultaneously to optimize your applications, preventing interruptions in your sessions.</source>
        <translation>Chúng tôi đang dùng đồng thời nhiều kết nối để tối ưu ứng dụng, tránh gián đoạn phiên chơi của bạn.</translation>
    </message>
    <message>
        <source>Waiting for the first ping samples</source>
        <translation>Đang chờ các mẫu ping đầu tiên</translation>
    </message>
</context>
<context>
    <name>PingGameModal</name>
    <message>
        <source>Region ping test failed</source>
        <translation>Kiểm tra ping khu vực thất bại</translation>
    </message>
    <message>
        <source>Region ping test completed</source>
        <translation>Đã kiểm tra xong ping khu vực</translation>
    </message>
    <message>
        <source>Searching ping for selected game regions</source>
        <translation>Đang đo ping các khu vực của trò chơi đã chọn</translation>
    </message>
    <message>
        <source>It could be a network issue or a temporary error.</source>
        <translation>Có thể do sự cố mạng hoặc lỗi tạm thời.</translation>
    </message>
    <message>
        <source>View region ping results.</source>
        <translation>Xem kết quả ping khu vực.</translation>
    </message>
    <message>
        <source>This will only take a few seconds...</source>
        <translation>Chỉ mất vài giây...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Đóng</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>View results</source>
        <translation>Xem kết quả</translation>
    </message>
    <message>
        <source>Retry ping test</source>
        <translation>Kiểm tra ping lại</translation>
    </message>
</context>
<context>
    <name>PingMonitoring</name>
    <message>
        <source>Run ping test for a game</source>
        <translation>Kiểm tra ping cho trò chơi</translation>
    </message>
    <message>
        <source>Choose a game to ping</source>
        <translation>Chọn trò chơi để ping</translation>
    </message>
    <message>
        <source>Last average ping result</source>
        <translation>Kết quả ping trung bình gần nhất</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Tìm kiếm</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Máy chủ</translation>
    </message>
    <message>
        <source>No ping checked yet</source>
        <translation>Chưa kiểm tra ping</translation>
    </message>
    <message>
        <source>Verify the game&apos;s latency without Brevano. Data will appear here.</source>
        <translation>Kiểm tra độ trễ của trò chơi khi không dùng Brevano. Dữ liệu sẽ hiện ở đây.</translation>
    </message>
    <message>
        <source>Want to test performance? &lt;a href=&quot;#&quot;&gt;Choose a game to ping&lt;/a&gt;</source>
        <translation>Muốn kiểm tra hiệu năng? &lt;a href=&quot;#&quot;&gt;Chọn trò chơi để ping&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Ping over %1</source>
        <translation>Ping qua %1</translation>
    </message>
</context>
<context>
    <name>PingResultsSortPopup</name>
    <message>
        <source>Best servers</source>
        <translation>Máy chủ tốt nhất</translation>
    </message>
    <message>
        <source>Worst servers</source>
        <translation>Máy chủ tệ nhất</translation>
    </message>
    <message>
        <source>Server region (A-Z)</source>
        <translation>Khu vực máy chủ (A-Z)</translation>
    </message>
    <message>
        <source>Server region (Z-A)</source>
        <translation>Khu vực máy chủ (Z-A)</translation>
    </message>
</context>
<context>
    <name>PingServerGroup</name>
    <message>
        <source>Server unresponsive</source>
        <translation>Máy chủ không phản hồi</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Kết nối thất bại</translation>
    </message>
</context>
<context>
    <name>PingTcpingTool</name>
    <message>
        <source>Loss</source>
        <translation>Mất</translation>
    </message>
    <message>
        <source>Result copied to clipboard.</source>
        <translation>Đã sao chép kết quả.</translation>
    </message>
</context>
<context>
    <name>PopOverCSAT</name>
    <message>
        <source>Leave your comment here...</source>
        <translation>Để lại nhận xét tại đây...</translation>
    </message>
    <message>
        <source>Don&apos;t show again</source>
        <translation>Không hiện lại</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Gửi</translation>
    </message>
    <message>
        <source>Please type your comment in the field.</source>
        <translation>Vui lòng nhập nhận xét vào ô.</translation>
    </message>
</context>
<context>
    <name>PreferencesCard</name>
    <message>
        <source>Something went wrong!</source>
        <translation>Đã xảy ra lỗi!</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Tùy chọn</translation>
    </message>
    <message>
        <source>Language changed</source>
        <translation>Đã đổi ngôn ngữ</translation>
    </message>
    <message>
        <source>Max. (1440 x 810)</source>
        <translation>Tối đa (1440 x 810)</translation>
    </message>
    <message>
        <source>Window Size changed</source>
        <translation>Đã đổi kích thước cửa sổ</translation>
    </message>
    <message>
        <source>The language could not be changed. Try again or contact support.</source>
        <translation>Không thể đổi ngôn ngữ. Hãy thử lại hoặc liên hệ bộ phận hỗ trợ.</translation>
    </message>
    <message>
        <source>Window size not changed</source>
        <translation>Chưa đổi kích thước cửa sổ</translation>
    </message>
    <message>
        <source>The size could not be saved. Please try again.</source>
        <translation>Không thể lưu kích thước. Vui lòng thử lại.</translation>
    </message>
    <message>
        <source>Min. (1080 x 607)</source>
        <translation>Tối thiểu (1080 x 607)</translation>
    </message>
</context>
<context>
    <name>Profile</name>
    <message>
        <source>Profile</source>
        <translation>Hồ sơ</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Đăng xuất</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>Đăng xuất</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Xác nhận</translation>
    </message>
    <message>
        <source>My data</source>
        <translation>Dữ liệu của tôi</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>Internet Provider</source>
        <translation>Nhà mạng</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Quốc gia</translation>
    </message>
    <message>
        <source>My affiliate link</source>
        <translation>Liên kết giới thiệu của tôi</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Kích hoạt</translation>
    </message>
    <message>
        <source>Link copied to clipboard</source>
        <translation>Đã sao chép liên kết</translation>
    </message>
    <message>
        <source>Are you sure you want to log out? Your saved sign-in is removed from this computer, so you will need to sign in again.</source>
        <translation>Bạn có chắc muốn đăng xuất? Thông tin đăng nhập đã lưu sẽ bị xóa khỏi máy tính này, nên bạn sẽ cần đăng nhập lại.</translation>
    </message>
    <message>
        <source>More details</source>
        <translation>Thêm chi tiết</translation>
    </message>
</context>
<context>
    <name>PwdChangeRect</name>
    <message>
        <source>Reset your password</source>
        <translation>Đặt lại mật khẩu</translation>
    </message>
    <message>
        <source>The password you received is temporary. We ask that you reset it now.</source>
        <translation>Mật khẩu bạn nhận được là tạm thời. Vui lòng đặt lại ngay.</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Mật khẩu mới</translation>
    </message>
    <message>
        <source>Confirm new password</source>
        <translation>Xác nhận mật khẩu mới</translation>
    </message>
    <message>
        <source>Your password must include:</source>
        <translation>Mật khẩu phải có:</translation>
    </message>
    <message>
        <source>At least 8 characters</source>
        <translation>Ít nhất 8 ký tự</translation>
    </message>
    <message>
        <source>At least a number</source>
        <translation>Ít nhất một chữ số</translation>
    </message>
    <message>
        <source>At least a symbol</source>
        <translation>Ít nhất một ký hiệu</translation>
    </message>
    <message>
        <source>At least a lowercase letter</source>
        <translation>Ít nhất một chữ thường</translation>
    </message>
    <message>
        <source>At least an uppercase letter</source>
        <translation>Ít nhất một chữ hoa</translation>
    </message>
    <message>
        <source>&lt;b&gt;Oops, something went wrong!&lt;/b&gt; Please try again, and if the issue persists, contact support.</source>
        <translation>&lt;b&gt;Ôi, đã xảy ra lỗi!&lt;/b&gt; Vui lòng thử lại. Nếu vẫn lỗi, hãy liên hệ hỗ trợ.</translation>
    </message>
    <message>
        <source>Looking for updates... </source>
        <translation>Đang tìm bản cập nhật... </translation>
    </message>
    <message>
        <source>Confirm and log in</source>
        <translation>Xác nhận và đăng nhập</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Failed to rebind to hot key {%1, %2}, GLE=%3</source>
        <translation>Không thể gán lại phím nóng {%1, %2}, GLE=%3</translation>
    </message>
    <message>
        <source>HotKey error</source>
        <translation>Lỗi phím nóng</translation>
    </message>
    <message>
        <source>All regions</source>
        <translation>Mọi khu vực</translation>
    </message>
    <message>
        <source>Africa</source>
        <translation>Châu Phi</translation>
    </message>
    <message>
        <source>Asia</source>
        <translation>Châu Á</translation>
    </message>
    <message>
        <source>North America</source>
        <translation>Bắc Mỹ</translation>
    </message>
    <message>
        <source>South America</source>
        <translation>Nam Mỹ</translation>
    </message>
    <message>
        <source>Europe</source>
        <translation>Châu Âu</translation>
    </message>
    <message>
        <source>Oceania</source>
        <translation>Châu Đại Dương</translation>
    </message>
</context>
<context>
    <name>RAMInfoCard</name>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>In use</source>
        <translation>Đang dùng</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Khả dụng</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Tổng</translation>
    </message>
</context>
<context>
    <name>RamCleanerErrorModal</name>
    <message>
        <source>Why is this feature unavailable?</source>
        <translation>Vì sao tính năng này không khả dụng?</translation>
    </message>
    <message>
        <source>Something on your system is preventing Brevano from running it.</source>
        <translation>Có gì đó trên hệ thống đang ngăn Brevano chạy tính năng này.</translation>
    </message>
    <message>
        <source>Possible causes:</source>
        <translation>Nguyên nhân có thể:</translation>
    </message>
    <message>
        <source>Missing administrator privilegies</source>
        <translation>Thiếu quyền quản trị</translation>
    </message>
    <message>
        <source>Recent Windows update</source>
        <translation>Bản cập nhật Windows gần đây</translation>
    </message>
    <message>
        <source>Antivirus, firewall, or other security software blocking access</source>
        <translation>Phần mềm diệt virus, tường lửa hoặc bảo mật khác chặn truy cập</translation>
    </message>
    <message>
        <source>What you can try:</source>
        <translation>Bạn có thể thử:</translation>
    </message>
    <message>
        <source>Run Brevano as administrator</source>
        <translation>Chạy Brevano với quyền quản trị</translation>
    </message>
    <message>
        <source>Restart your PC</source>
        <translation>Khởi động lại PC</translation>
    </message>
    <message>
        <source>Check your antivirus and firewall settings</source>
        <translation>Kiểm tra cài đặt diệt virus và tường lửa</translation>
    </message>
</context>
<context>
    <name>RamCleanerTab</name>
    <message>
        <source>Automatic cleanup turned on!</source>
        <translation>Đã bật tự động dọn dẹp!</translation>
    </message>
    <message>
        <source>Your device will now be cleaned automatically.</source>
        <translation>Thiết bị của bạn giờ sẽ được dọn dẹp tự động.</translation>
    </message>
    <message>
        <source>Automatic cleanup turned off!</source>
        <translation>Đã tắt tự động dọn dẹp!</translation>
    </message>
    <message>
        <source>Automatic cleanups will no longer run.</source>
        <translation>Sẽ không còn tự động dọn dẹp nữa.</translation>
    </message>
    <message>
        <source>Routine updated!</source>
        <translation>Đã cập nhật lịch dọn!</translation>
    </message>
    <message>
        <source>The automatic cleanup settings have been updated.</source>
        <translation>Cài đặt tự động dọn dẹp đã được cập nhật.</translation>
    </message>
    <message>
        <source>This feature is blocked on your system</source>
        <translation>Tính năng này bị chặn trên hệ thống của bạn</translation>
    </message>
    <message>
        <source>Brevano couldn&apos;t access the system resources needed to run it.</source>
        <translation>Brevano không thể truy cập tài nguyên hệ thống cần thiết để chạy tính năng này.</translation>
    </message>
    <message>
        <source>Want to know what might be causing this? &lt;a href=&apos;#&apos;&gt;See possible solutions&lt;/a&gt;</source>
        <translation>Muốn biết nguyên nhân? &lt;a href=&apos;#&apos;&gt;Xem các giải pháp&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Routine</source>
        <translation>Lịch dọn</translation>
    </message>
    <message>
        <source>Automate cleanups</source>
        <translation>Tự động dọn dẹp</translation>
    </message>
    <message>
        <source>Automatically runs RAM cleanup based on the selected trigger and frequency.</source>
        <translation>Tự động dọn RAM theo điều kiện kích hoạt và tần suất đã chọn.</translation>
    </message>
    <message>
        <source>Run when:</source>
        <translation>Chạy khi:</translation>
    </message>
    <message>
        <source>a game connection starts</source>
        <translation>kết nối trò chơi bắt đầu</translation>
    </message>
    <message>
        <source>status changes to &quot;Needs cleaning&quot;</source>
        <translation>trạng thái chuyển sang &quot;Cần dọn dẹp&quot;</translation>
    </message>
    <message>
        <source>Once per hour</source>
        <translation>Mỗi giờ một lần</translation>
    </message>
    <message>
        <source>Once every 6 hours</source>
        <translation>6 giờ một lần</translation>
    </message>
    <message>
        <source>Once every 12 hours</source>
        <translation>12 giờ một lần</translation>
    </message>
    <message>
        <source>Once every 24 hours</source>
        <translation>24 giờ một lần</translation>
    </message>
    <message>
        <source>The cleanup process is quick, but &lt;b&gt;your system may briefly slow down&lt;/b&gt; while it runs.</source>
        <translation>Quá trình dọn dẹp diễn ra nhanh, nhưng &lt;b&gt;hệ thống có thể chậm đi đôi chút&lt;/b&gt; trong lúc chạy.</translation>
    </message>
    <message>
        <source>Allow list</source>
        <translation>Danh sách cho phép</translation>
    </message>
    <message>
        <source>Don&apos;t clean these apps</source>
        <translation>Không dọn các ứng dụng này</translation>
    </message>
    <message>
        <source>Add App</source>
        <translation>Thêm ứng dụng</translation>
    </message>
    <message>
        <source>No exceptions added</source>
        <translation>Chưa có ngoại lệ nào</translation>
    </message>
    <message>
        <source>Keep your essential apps untouched</source>
        <translation>Giữ nguyên các ứng dụng thiết yếu của bạn</translation>
    </message>
    <message>
        <source>Prefer not to clean a specific app? &lt;a href=&apos;#&apos;&gt;Add app&lt;/a&gt;</source>
        <translation>Không muốn dọn một ứng dụng cụ thể? &lt;a href=&apos;#&apos;&gt;Thêm ứng dụng&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Ứng dụng</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Vị trí</translation>
    </message>
    <message>
        <source>Routine not saved</source>
        <translation>Chưa lưu lịch dọn dẹp</translation>
    </message>
    <message>
        <source>The automatic cleanup settings could not be saved. Please try again.</source>
        <translation>Không thể lưu cài đặt dọn dẹp tự động. Vui lòng thử lại.</translation>
    </message>
</context>
<context>
    <name>RamStatusCard</name>
    <message>
        <source>RAM cleaner</source>
        <translation>Dọn RAM</translation>
    </message>
    <message>
        <source>Boost system performance by clearing unnecessary memory.&lt;br&gt;Useful after extended use or when multiple apps are running.</source>
        <translation>Tăng tốc hệ thống bằng cách giải phóng bộ nhớ không cần thiết.&lt;br&gt;Hữu ích sau thời gian dài sử dụng hoặc khi chạy nhiều ứng dụng.</translation>
    </message>
    <message>
        <source>Needs cleaning</source>
        <translation>Cần dọn dẹp</translation>
    </message>
    <message>
        <source>Last cleanup on %1</source>
        <translation>Lần dọn gần nhất: %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>Clean</source>
        <translation>Dọn dẹp</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>Đã dùng</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Trống</translation>
    </message>
    <message>
        <source>%1 GB total</source>
        <translation>Tổng %1 GB</translation>
    </message>
</context>
<context>
    <name>RealTimeLatencyChart</name>
    <message>
        <source>Latency chart</source>
        <translation>Biểu đồ độ trễ</translation>
    </message>
</context>
<context>
    <name>RealTimeMonitoringTab</name>
    <message>
        <source>Internet</source>
        <translation>Internet</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <source>Amazon AWS</source>
        <translation>Amazon AWS</translation>
    </message>
    <message>
        <source>Monitor your internet service</source>
        <translation>Giám sát dịch vụ Internet của bạn</translation>
    </message>
    <message>
        <source>IP address </source>
        <translation>Địa chỉ IP </translation>
    </message>
    <message>
        <source>View logs</source>
        <translation>Xem nhật ký</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1 phút</translation>
    </message>
    <message>
        <source>5 min</source>
        <translation>5 phút</translation>
    </message>
    <message>
        <source>15 min</source>
        <translation>15 phút</translation>
    </message>
    <message>
        <source>30 min</source>
        <translation>30 phút</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Không khả dụng</translation>
    </message>
</context>
<context>
    <name>RealTimeOffStatePanel</name>
    <message>
        <source>Click to turn on Real-time Monitoring</source>
        <translation>Nhấn để bật Giám sát thời gian thực</translation>
    </message>
    <message>
        <source>See your connection quality live and detect issues instantly.</source>
        <translation>Xem chất lượng kết nối trực tiếp và phát hiện sự cố tức thì.</translation>
    </message>
</context>
<context>
    <name>RecaptchaFlow</name>
    <message>
        <source>Unable to start local server</source>
        <translation>Không thể khởi động máy chủ cục bộ</translation>
    </message>
</context>
<context>
    <name>RecaptchaModalWebView</name>
    <message>
        <source>The security check is open in your web browser.</source>
        <translation>Kiểm tra bảo mật đang mở trên trình duyệt web của bạn.</translation>
    </message>
    <message>
        <source>Complete it there; the sign-in continues by itself.</source>
        <translation>Hãy hoàn tất ở đó; quá trình đăng nhập sẽ tự tiếp tục.</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Đang tải...</translation>
    </message>
    <message>
        <source>Please wait a moment.</source>
        <translation>Vui lòng đợi giây lát.</translation>
    </message>
    <message>
        <source>The page could not be loaded.</source>
        <translation>Không thể tải trang.</translation>
    </message>
    <message>
        <source>Please check your internet connection and try again.</source>
        <translation>Vui lòng kiểm tra kết nối Internet và thử lại.</translation>
    </message>
</context>
<context>
    <name>RegionSelection</name>
    <message>
        <source>Automatic server selection</source>
        <translation>Chọn máy chủ tự động</translation>
    </message>
    <message>
        <source>Brevano dynamically selects the most efficient routes for your connection, optimizing it based on the game region, either globally or continentally.</source>
        <translation>Brevano tự động chọn các tuyến hiệu quả nhất cho kết nối của bạn, tối ưu theo khu vực của trò chơi, toàn cầu hoặc theo châu lục.</translation>
    </message>
    <message>
        <source>For reduced latency and improved stability without needing to know the game server location.</source>
        <translation>Giảm độ trễ và tăng độ ổn định mà không cần biết vị trí máy chủ trò chơi.</translation>
    </message>
    <message>
        <source>Manual server selection</source>
        <translation>Chọn máy chủ thủ công</translation>
    </message>
    <message>
        <source>You select the Brevano server closest to the game server to optimize your connection and potentially reduce latency.</source>
        <translation>Bạn chọn máy chủ Brevano gần máy chủ trò chơi nhất để tối ưu kết nối và có thể giảm độ trễ.</translation>
    </message>
    <message>
        <source>For reduced latency and improved stability, or to force a specific region by selecting a nearby server.</source>
        <translation>Giảm độ trễ và tăng độ ổn định, hoặc ép dùng một khu vực cụ thể bằng cách chọn máy chủ gần đó.</translation>
    </message>
    <message>
        <source>Community server selection</source>
        <translation>Chọn máy chủ cộng đồng</translation>
    </message>
    <message>
        <source>Brevano dynamically selects the most efficient routes for your connection, optimizing it based on the Community server region.</source>
        <translation>Brevano tự động chọn các tuyến hiệu quả nhất cho kết nối của bạn, tối ưu theo khu vực của máy chủ cộng đồng.</translation>
    </message>
    <message>
        <source>For reduced latency and improved stability when connecting to a Community server.</source>
        <translation>Giảm độ trễ và tăng độ ổn định khi kết nối tới máy chủ cộng đồng.</translation>
    </message>
    <message>
        <source>Select a route for %1</source>
        <translation>Chọn tuyến cho %1</translation>
    </message>
    <message>
        <source>Choose the region you&apos;re going to play, and we will find our closest server.</source>
        <translation>Chọn khu vực bạn sẽ chơi, chúng tôi sẽ tìm máy chủ gần nhất.</translation>
    </message>
    <message>
        <source>Select one of our servers close to the server you&apos;re going to play.</source>
        <translation>Chọn một máy chủ của chúng tôi gần máy chủ bạn sẽ chơi.</translation>
    </message>
    <message>
        <source>Select one of those listed community servers that you want to connect.</source>
        <translation>Chọn một máy chủ cộng đồng trong danh sách mà bạn muốn kết nối.</translation>
    </message>
    <message>
        <source>Find out more </source>
        <translation>Tìm hiểu thêm </translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>When to use it?</source>
        <translation>Khi nào nên dùng?</translation>
    </message>
    <message>
        <source>What&apos;s the difference?</source>
        <translation>Khác nhau thế nào?</translation>
    </message>
</context>
<context>
    <name>RegionSelectionFaq</name>
    <message>
        <source>What&apos;s the difference?</source>
        <translation>Khác nhau thế nào?</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Tự động</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Thủ công</translation>
    </message>
    <message>
        <source>Community</source>
        <translation>Cộng đồng</translation>
    </message>
</context>
<context>
    <name>RegionSelectionPanels</name>
    <message>
        <source>&lt;b&gt;Attention.&lt;/b&gt; To guarantee stability and reduce latency when manually selecting, you must choose the Brevano server closest to the game server, otherwise the service may lose efficiency.</source>
        <translation>&lt;b&gt;Lưu ý.&lt;/b&gt; Để đảm bảo ổn định và giảm độ trễ khi chọn thủ công, bạn phải chọn máy chủ Brevano gần máy chủ trò chơi nhất, nếu không dịch vụ có thể kém hiệu quả.</translation>
    </message>
</context>
<context>
    <name>RequestGamePopup</name>
    <message>
        <source>Request a new game/app</source>
        <translation>Yêu cầu trò chơi/ứng dụng mới</translation>
    </message>
    <message>
        <source>Official</source>
        <translation>Chính thức</translation>
    </message>
    <message>
        <source>Private server</source>
        <translation>Máy chủ riêng</translation>
    </message>
    <message>
        <source>Insert info</source>
        <translation>Nhập thông tin</translation>
    </message>
    <message>
        <source>Official name *</source>
        <translation>Tên chính thức *</translation>
    </message>
    <message>
        <source>Please enter a valid official name</source>
        <translation>Vui lòng nhập tên chính thức hợp lệ</translation>
    </message>
    <message>
        <source>Private server name *</source>
        <translation>Tên máy chủ riêng *</translation>
    </message>
    <message>
        <source>Please enter a valid server name</source>
        <translation>Vui lòng nhập tên máy chủ hợp lệ</translation>
    </message>
    <message>
        <source>Private server website *</source>
        <translation>Trang web máy chủ riêng *</translation>
    </message>
    <message>
        <source>Official website *</source>
        <translation>Trang web chính thức *</translation>
    </message>
    <message>
        <source>Please enter the complete URL, including http:// or https://</source>
        <translation>Vui lòng nhập URL đầy đủ, gồm cả http:// hoặc https://</translation>
    </message>
    <message>
        <source>Regional block</source>
        <translation>Chặn theo khu vực</translation>
    </message>
    <message>
        <source> Can’t access the game because of your location? That’s a regional block.&lt;br&gt;Check this if access is restricted by region.&lt;br&gt;You can add more info below (e.g. Japan only)</source>
        <translation> Không thể truy cập trò chơi do vị trí của bạn? Đó là chặn theo khu vực.&lt;br&gt;Đánh dấu mục này nếu truy cập bị giới hạn theo khu vực.&lt;br&gt;Bạn có thể thêm thông tin bên dưới (vd: chỉ Nhật Bản)</translation>
    </message>
    <message>
        <source>Enter additional info (Optional)</source>
        <translation>Nhập thông tin bổ sung (tùy chọn)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>Processing request</source>
        <translation>Đang xử lý yêu cầu</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>Gửi yêu cầu</translation>
    </message>
    <message>
        <source>Pick a running process to continue.</source>
        <translation>Chọn một tiến trình đang chạy để tiếp tục.</translation>
    </message>
    <message>
        <source>Fill in all required fields to continue</source>
        <translation>Điền đủ các trường bắt buộc để tiếp tục</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Đã xảy ra lỗi!</translation>
    </message>
    <message>
        <source>Unable to send the request. Please try again or contact support.</source>
        <translation>Không thể gửi yêu cầu. Hãy thử lại hoặc liên hệ bộ phận hỗ trợ.</translation>
    </message>
</context>
<context>
    <name>RequestGameProcessSection</name>
    <message>
        <source>Pick a running process (.exe)</source>
        <translation>Chọn tiến trình đang chạy (.exe)</translation>
    </message>
    <message>
        <source>Help us identify the game/app</source>
        <translation>Giúp chúng tôi nhận diện trò chơi/ứng dụng</translation>
    </message>
    <message>
        <source>Keep the game/app open so that it appears in the selection list.</source>
        <translation>Hãy mở trò chơi/ứng dụng để nó hiện trong danh sách chọn.</translation>
    </message>
    <message>
        <source>I don&apos;t have it installed on my device</source>
        <translation>Tôi chưa cài trên thiết bị</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Tìm kiếm</translation>
    </message>
    <message>
        <source>The names of the programs you tick and their connections are sent with the request.</source>
        <translation>Tên các chương trình bạn chọn và kết nối của chúng sẽ được gửi kèm yêu cầu.</translation>
    </message>
</context>
<context>
    <name>ResultsHeaderContent</name>
    <message>
        <source>Last result</source>
        <translation>Kết quả gần nhất</translation>
    </message>
    <message>
        <source>Result from history</source>
        <translation>Kết quả từ lịch sử</translation>
    </message>
    <message>
        <source>Internet Interface</source>
        <translation>Giao diện mạng</translation>
    </message>
    <message>
        <source>Internet Provider</source>
        <translation>Nhà mạng</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>Địa chỉ IP</translation>
    </message>
    <message>
        <source>User location</source>
        <translation>Vị trí người dùng</translation>
    </message>
    <message>
        <source>Show the last result</source>
        <translation>Xem kết quả gần nhất</translation>
    </message>
</context>
<context>
    <name>ResultsPage</name>
    <message>
        <source>Download</source>
        <translation>Tải xuống</translation>
    </message>
    <message>
        <source>The speed at which you receive data from the internet, like when downloading files or streaming videos. The higher the speed, the faster you can access online content.</source>
        <translation>Tốc độ nhận dữ liệu từ Internet, như khi tải tệp hoặc xem video trực tuyến. Tốc độ càng cao, bạn truy cập nội dung trực tuyến càng nhanh.</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Tải lên</translation>
    </message>
    <message>
        <source>The speed at which you send data to the internet, such as uploading files or streaming live videos. A higher upload speed means faster uploads.</source>
        <translation>Tốc độ gửi dữ liệu lên Internet, như khi tải tệp lên hoặc phát video trực tiếp. Tốc độ tải lên cao hơn nghĩa là tải lên nhanh hơn.</translation>
    </message>
</context>
<context>
    <name>RouteComponent</name>
    <message>
        <source>In use</source>
        <translation>Đang dùng</translation>
    </message>
</context>
<context>
    <name>RouteDetails</name>
    <message>
        <source>Brevano server</source>
        <translation>Máy chủ Brevano</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Thời lượng</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Đã gửi</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>Đã nhận</translation>
    </message>
    <message>
        <source>Jitter</source>
        <translation>Jitter</translation>
    </message>
    <message>
        <source>Average ping</source>
        <translation>Ping trung bình</translation>
    </message>
    <message>
        <source>Last ping</source>
        <translation>Ping gần nhất</translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation>Mất gói</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>Network interface</source>
        <translation>Giao diện mạng</translation>
    </message>
    <message>
        <source>Lowest ping</source>
        <translation>Ping thấp nhất</translation>
    </message>
    <message>
        <source>Highest ping</source>
        <translation>Ping cao nhất</translation>
    </message>
</context>
<context>
    <name>RoutesDetailsModel</name>
    <message>
        <source>Lost</source>
        <translation>Mất</translation>
    </message>
    <message>
        <source>Established</source>
        <translation>Đã thiết lập</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tất cả</translation>
    </message>
</context>
<context>
    <name>RttChart</name>
    <message>
        <source>Loss</source>
        <translation>Mất</translation>
    </message>
</context>
<context>
    <name>ScannerExportPicture</name>
    <message>
        <source>Connection diagnostic</source>
        <translation>Chẩn đoán kết nối</translation>
    </message>
    <message>
        <source>Network analyzer</source>
        <translation>Trình phân tích mạng</translation>
    </message>
    <message>
        <source>Last result</source>
        <translation>Kết quả gần nhất</translation>
    </message>
    <message>
        <source>Result from history</source>
        <translation>Kết quả từ lịch sử</translation>
    </message>
    <message>
        <source>Internet Interface</source>
        <translation>Giao diện mạng</translation>
    </message>
    <message>
        <source>Internet Provider</source>
        <translation>Nhà mạng</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>Địa chỉ IP</translation>
    </message>
    <message>
        <source>User location</source>
        <translation>Vị trí người dùng</translation>
    </message>
</context>
<context>
    <name>ScannerFinishModal</name>
    <message>
        <source>Share on social media.</source>
        <translation>Chia sẻ lên mạng xã hội.</translation>
    </message>
    <message>
        <source>SHOW IT OFF!</source>
        <translation>KHOE NGAY!</translation>
    </message>
    <message>
        <source>Great stats?</source>
        <translation>Chỉ số đẹp?</translation>
    </message>
    <message>
        <source>Flex it!</source>
        <translation>Khoe ngay!</translation>
    </message>
    <message>
        <source>Connection issues?</source>
        <translation>Kết nối có vấn đề?</translation>
    </message>
    <message>
        <source>Let your friends know!</source>
        <translation>Cho bạn bè biết!</translation>
    </message>
    <message>
        <source>Unstable gameplay?</source>
        <translation>Chơi không ổn định?</translation>
    </message>
    <message>
        <source>Optimize with Brevano!</source>
        <translation>Tối ưu với Brevano!</translation>
    </message>
    <message>
        <source>Export result</source>
        <translation>Xuất kết quả</translation>
    </message>
</context>
<context>
    <name>ScannerHistoryPopup</name>
    <message>
        <source>History</source>
        <translation>Lịch sử</translation>
    </message>
    <message>
        <source>Past scanner results</source>
        <translation>Kết quả quét trước đây</translation>
    </message>
    <message>
        <source>Grade %1</source>
        <translation>Hạng %1</translation>
    </message>
</context>
<context>
    <name>ScannerRunningModal</name>
    <message>
        <source>This scan has no steps to run.</source>
        <translation>Lượt quét này không có bước nào để chạy.</translation>
    </message>
    <message>
        <source>Another test is still running. Please try again once it has ended.</source>
        <translation>Một bài kiểm tra khác vẫn đang chạy. Vui lòng thử lại khi nó kết thúc.</translation>
    </message>
    <message>
        <source>Finding the best test server…</source>
        <translation>Đang tìm máy chủ kiểm tra tốt nhất…</translation>
    </message>
    <message>
        <source>Measuring latency without load…</source>
        <translation>Đang đo độ trễ khi không tải…</translation>
    </message>
    <message>
        <source>Measuring download speed…</source>
        <translation>Đang đo tốc độ tải xuống…</translation>
    </message>
    <message>
        <source>Measuring upload speed…</source>
        <translation>Đang đo tốc độ tải lên…</translation>
    </message>
    <message>
        <source>Preparing the scan…</source>
        <translation>Đang chuẩn bị quét…</translation>
    </message>
    <message>
        <source>Scanning your connection</source>
        <translation>Đang quét kết nối</translation>
    </message>
    <message>
        <source>Scan completed</source>
        <translation>Đã quét xong</translation>
    </message>
    <message>
        <source>Scan failed</source>
        <translation>Quét thất bại</translation>
    </message>
    <message>
        <source>Your results are ready.</source>
        <translation>Kết quả đã sẵn sàng.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Tải xuống</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Tải lên</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Đóng</translation>
    </message>
    <message>
        <source>View results</source>
        <translation>Xem kết quả</translation>
    </message>
    <message>
        <source>The speed test ended without a result.</source>
        <translation>Kiểm tra tốc độ kết thúc mà không có kết quả.</translation>
    </message>
</context>
<context>
    <name>ScannerTab</name>
    <message>
        <source>Export failed</source>
        <translation>Xuất thất bại</translation>
    </message>
    <message>
        <source>Choose a file on this computer to save the result to.</source>
        <translation>Chọn một tệp trên máy tính này để lưu kết quả.</translation>
    </message>
    <message>
        <source>Export completed!</source>
        <translation>Đã xuất xong!</translation>
    </message>
    <message>
        <source>The scanner result could not be saved to %1.</source>
        <translation>Không thể lưu kết quả quét vào %1.</translation>
    </message>
    <message>
        <source>The scanner result could not be drawn.</source>
        <translation>Không thể vẽ kết quả quét.</translation>
    </message>
    <message>
        <source>Connection diagnostic</source>
        <translation>Chẩn đoán kết nối</translation>
    </message>
    <message>
        <source>Scan your network to identify potential issues and analyze performance.</source>
        <translation>Quét mạng để phát hiện sự cố tiềm ẩn và phân tích hiệu năng.</translation>
    </message>
    <message>
        <source>Export Result</source>
        <translation>Xuất kết quả</translation>
    </message>
    <message>
        <source>View history</source>
        <translation>Xem lịch sử</translation>
    </message>
    <message>
        <source>Run scanner</source>
        <translation>Chạy quét</translation>
    </message>
    <message>
        <source>No scanner run yet</source>
        <translation>Chưa chạy quét</translation>
    </message>
    <message>
        <source>Run scanner to analyze your connection without Brevano. Data will appear.</source>
        <translation>Chạy quét để phân tích kết nối khi không dùng Brevano. Dữ liệu sẽ hiện ở đây.</translation>
    </message>
    <message>
        <source>Ready to start? &lt;a href=&quot;#&quot;&gt;Run scanner&lt;/a&gt;</source>
        <translation>Sẵn sàng? &lt;a href=&quot;#&quot;&gt;Chạy quét&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Connection scan</source>
        <translation>Quét kết nối</translation>
    </message>
    <message>
        <source>A speed test is required to diagnose your network.</source>
        <translation>Cần kiểm tra tốc độ để chẩn đoán mạng của bạn.</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Đã lưu vào %1</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Mở thư mục</translation>
    </message>
</context>
<context>
    <name>Scripts</name>
    <message>
        <source>Game</source>
        <translation>Trò chơi</translation>
    </message>
    <message>
        <source>Browser</source>
        <translation>Trình duyệt</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Thoại</translation>
    </message>
    <message>
        <source>Launcher</source>
        <translation>Trình khởi chạy</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>Phát trực tiếp</translation>
    </message>
    <message>
        <source>Emulator</source>
        <translation>Giả lập</translation>
    </message>
</context>
<context>
    <name>ServersDropdown</name>
    <message>
        <source>REGIONS</source>
        <translation>KHU VỰC</translation>
    </message>
    <message>
        <source>SERVERS</source>
        <translation>MÁY CHỦ</translation>
    </message>
    <message>
        <source>We could not find &quot;%1&quot;.</source>
        <translation>Không tìm thấy &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Update ping</source>
        <translation>Cập nhật ping</translation>
    </message>
    <message>
        <source>(Recommended)</source>
        <translation>(Đề xuất)</translation>
    </message>
    <message>
        <source>Search for a server</source>
        <translation>Tìm máy chủ</translation>
    </message>
    <message>
        <source>Search for a region</source>
        <translation>Tìm khu vực</translation>
    </message>
    <message>
        <source>RESULTS</source>
        <translation>KẾT QUẢ</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>Không có kết quả</translation>
    </message>
    <message>
        <source>Not what you hoped for? &lt;a href=&quot;#&quot;&gt; Help Center &lt;/a&gt;</source>
        <translation>Không như mong đợi? &lt;a href=&quot;#&quot;&gt;Trung tâm trợ giúp&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>SettingsPopup</name>
    <message>
        <source>Clear all</source>
        <translation>Xóa tất cả</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Xong</translation>
    </message>
    <message>
        <source>Auto detect</source>
        <translation>Tự phát hiện</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Tùy chỉnh</translation>
    </message>
    <message>
        <source>Please enter a valid interval in milliseconds.</source>
        <translation>Vui lòng nhập khoảng thời gian hợp lệ (mili giây).</translation>
    </message>
    <message>
        <source>Interval should be at least %1ms</source>
        <translation>Khoảng thời gian tối thiểu là %1ms</translation>
    </message>
    <message>
        <source>Interval should be lower than %1ms</source>
        <translation>Khoảng thời gian phải nhỏ hơn %1ms</translation>
    </message>
    <message>
        <source>Please enter a valid ping size in bytes.</source>
        <translation>Vui lòng nhập kích thước ping hợp lệ (byte).</translation>
    </message>
    <message>
        <source>Ping size should be at least %1 B</source>
        <translation>Kích thước ping tối thiểu là %1 B</translation>
    </message>
    <message>
        <source>Ping size should be lower than %1 B</source>
        <translation>Kích thước ping phải nhỏ hơn %1 B</translation>
    </message>
    <message>
        <source>Please enter a port number.</source>
        <translation>Vui lòng nhập số cổng.</translation>
    </message>
    <message>
        <source>Port must be a number between %1 and %2.</source>
        <translation>Cổng phải là số từ %1 đến %2.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Cài đặt</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Khoảng thời gian</translation>
    </message>
    <message>
        <source>Ping size</source>
        <translation>Kích thước ping</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Cổng</translation>
    </message>
    <message>
        <source>Custom port</source>
        <translation>Cổng tùy chỉnh</translation>
    </message>
    <message>
        <source>Port number</source>
        <translation>Số cổng</translation>
    </message>
</context>
<context>
    <name>SettingsRealTimePopup</name>
    <message>
        <source>Settings updated!</source>
        <translation>Đã cập nhật cài đặt!</translation>
    </message>
    <message>
        <source>Changes to protocol or hosts have been applied.</source>
        <translation>Đã áp dụng thay đổi giao thức hoặc host.</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Đã xảy ra lỗi!</translation>
    </message>
    <message>
        <source>We couldn&apos;t apply your changes. Try again or contact support.</source>
        <translation>Không thể áp dụng thay đổi. Hãy thử lại hoặc liên hệ hỗ trợ.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Cài đặt</translation>
    </message>
    <message>
        <source>Configure protocol and hosts for measurements</source>
        <translation>Cấu hình giao thức và host để đo</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Giao thức</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Host %1</source>
        <translation>Host %1</translation>
    </message>
</context>
<context>
    <name>ShellEvents</name>
    <message>
        <source>No internet connection detected.</source>
        <translation>Không phát hiện kết nối Internet.</translation>
    </message>
    <message>
        <source>Help center</source>
        <translation>Trung tâm trợ giúp</translation>
    </message>
    <message>
        <source>Check your connection or contact your internet provider. If your internet is working, please reach out to our support team.</source>
        <translation>Hãy kiểm tra kết nối hoặc liên hệ nhà mạng. Nếu Internet vẫn hoạt động, vui lòng liên hệ đội ngũ hỗ trợ.</translation>
    </message>
    <message>
        <source>Could not discover network by using all available methods</source>
        <translation>Không thể dò mạng bằng mọi phương thức khả dụng</translation>
    </message>
    <message>
        <source>Get in touch</source>
        <translation>Liên hệ</translation>
    </message>
    <message>
        <source>Brevano may work improperly. Please contact the support.</source>
        <translation>Brevano có thể hoạt động không đúng. Vui lòng liên hệ hỗ trợ.</translation>
    </message>
    <message>
        <source>Game requested!</source>
        <translation>Đã gửi yêu cầu trò chơi!</translation>
    </message>
    <message>
        <source>We&apos;ll take a look at your request soon.</source>
        <translation>Chúng tôi sẽ sớm xem xét yêu cầu của bạn.</translation>
    </message>
    <message>
        <source>Request limit reached</source>
        <translation>Đã đạt giới hạn yêu cầu</translation>
    </message>
    <message>
        <source>You&apos;ve hit the limit. Try again in 24 hours.</source>
        <translation>Bạn đã đạt giới hạn. Hãy thử lại sau 24 giờ.</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Đã xảy ra lỗi!</translation>
    </message>
    <message>
        <source>Unable to send the request. Please try again or contact support.</source>
        <translation>Không thể gửi yêu cầu. Hãy thử lại hoặc liên hệ bộ phận hỗ trợ.</translation>
    </message>
</context>
<context>
    <name>ShellGuidedTour</name>
    <message>
        <source>Connect to the internet to start the guided tour.</source>
        <translation>Kết nối Internet để bắt đầu hướng dẫn nhanh.</translation>
    </message>
    <message>
        <source>Welcome to Brevano</source>
        <translation>Chào mừng đến với Brevano</translation>
    </message>
    <message>
        <source>Get the lowest ping and zero packet loss in under 60 seconds.
Pick your game and we handle the rest.</source>
        <translation>Ping thấp nhất và không mất gói trong chưa đầy 60 giây.
Chọn trò chơi, phần còn lại để chúng tôi lo.</translation>
    </message>
    <message>
        <source>Explore on my own</source>
        <translation>Tự khám phá</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Bắt đầu</translation>
    </message>
</context>
<context>
    <name>ShellShortcuts</name>
    <message>
        <source>Language changed to </source>
        <translation>Đã đổi ngôn ngữ sang </translation>
    </message>
</context>
<context>
    <name>ShellSignIn</name>
    <message>
        <source>Route analysis did not finish</source>
        <translation>Phân tích tuyến chưa hoàn tất</translation>
    </message>
    <message>
        <source>Routes will be analyzed again when you optimize a game.</source>
        <translation>Các tuyến sẽ được phân tích lại khi bạn tối ưu một trò chơi.</translation>
    </message>
    <message>
        <source>messages</source>
        <translation>tin nhắn</translation>
    </message>
    <message>
        <source>message</source>
        <translation>tin nhắn</translation>
    </message>
    <message>
        <source>There is a new message for you</source>
        <translation>Bạn có tin nhắn mới</translation>
    </message>
    <message>
        <source>%1 new %2</source>
        <translation>%1 %2 mới</translation>
    </message>
</context>
<context>
    <name>ShellTray</name>
    <message>
        <source>Restore Window</source>
        <translation>Khôi phục cửa sổ</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Thoát</translation>
    </message>
</context>
<context>
    <name>SideMenu</name>
    <message>
        <source>Programs</source>
        <translation>Chương trình</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tất cả</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Trò chơi</translation>
    </message>
    <message>
        <source>Browser</source>
        <translation>Trình duyệt</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Thoại</translation>
    </message>
    <message>
        <source>Launcher</source>
        <translation>Trình khởi chạy</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>Phát trực tiếp</translation>
    </message>
    <message>
        <source>Emulator</source>
        <translation>Giả lập</translation>
    </message>
</context>
<context>
    <name>Sidebar</name>
    <message>
        <source>Home</source>
        <translation>Trang chủ</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Kết nối</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Thư viện</translation>
    </message>
    <message>
        <source>Community servers</source>
        <translation>Máy chủ cộng đồng</translation>
    </message>
    <message>
        <source>Network Analyzer</source>
        <translation>Trình phân tích mạng</translation>
    </message>
    <message>
        <source>PC Boost</source>
        <translation>Tăng tốc PC</translation>
    </message>
    <message>
        <source>Multi internet</source>
        <translation>Multi internet</translation>
    </message>
    <message>
        <source>Traffic Shaper</source>
        <translation>Điều phối lưu lượng</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Cài đặt chung</translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation>Trung tâm trợ giúp</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Hồ sơ</translation>
    </message>
</context>
<context>
    <name>SpeedCardContent</name>
    <message>
        <source>Data Used:</source>
        <translation>Dữ liệu đã dùng:</translation>
    </message>
    <message>
        <source>Average Ping:</source>
        <translation>Ping trung bình:</translation>
    </message>
    <message>
        <source>Jitter:</source>
        <translation>Jitter:</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Hiệu năng</translation>
    </message>
</context>
<context>
    <name>Speedtest</name>
    <message>
        <source>Invalid speedtest configuration</source>
        <translation>Cấu hình kiểm tra tốc độ không hợp lệ</translation>
    </message>
    <message>
        <source>Could not retrieve the speedtest configuration</source>
        <translation>Không thể lấy cấu hình kiểm tra tốc độ</translation>
    </message>
    <message>
        <source>No test servers could be retrieved</source>
        <translation>Không lấy được máy chủ kiểm tra nào</translation>
    </message>
    <message>
        <source>Test servers did not respond</source>
        <translation>Máy chủ kiểm tra không phản hồi</translation>
    </message>
    <message>
        <source>Could not resolve the test server address</source>
        <translation>Không thể phân giải địa chỉ máy chủ kiểm tra</translation>
    </message>
    <message>
        <source>No data transferred during the download test</source>
        <translation>Không có dữ liệu truyền trong lúc kiểm tra tải xuống</translation>
    </message>
    <message>
        <source>The download pre-test failed</source>
        <translation>Kiểm tra sơ bộ tải xuống thất bại</translation>
    </message>
    <message>
        <source>No data transferred during the upload test</source>
        <translation>Không có dữ liệu truyền trong lúc kiểm tra tải lên</translation>
    </message>
    <message>
        <source>The upload pre-test failed</source>
        <translation>Kiểm tra sơ bộ tải lên thất bại</translation>
    </message>
</context>
<context>
    <name>SsoFlow</name>
    <message>
        <source>Sign-in with %1 is not available</source>
        <translation>Không hỗ trợ đăng nhập bằng %1</translation>
    </message>
    <message>
        <source>Unable to start local server</source>
        <translation>Không thể khởi động máy chủ cục bộ</translation>
    </message>
    <message>
        <source>Authentication successful. You may close this page and go back to the Brevano app</source>
        <translation>Xác thực thành công. Bạn có thể đóng trang này và quay lại ứng dụng Brevano</translation>
    </message>
</context>
<context>
    <name>StatusTag</name>
    <message>
        <source>Optimized</source>
        <translation>Đã tối ưu</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Khả dụng</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Không khả dụng</translation>
    </message>
</context>
<context>
    <name>SystemTweakCard</name>
    <message>
        <source>You will need to restart your computer</source>
        <translation>Bạn sẽ cần khởi động lại máy tính</translation>
    </message>
    <message>
        <source>Feature unavailable</source>
        <translation>Tính năng không khả dụng</translation>
    </message>
    <message>
        <source>Beta</source>
        <translation>Beta</translation>
    </message>
    <message>
        <source>Not recommended if...</source>
        <translation>Không nên dùng nếu...</translation>
    </message>
</context>
<context>
    <name>SystemTweaksTab</name>
    <message>
        <source>Reduce input lag</source>
        <translation>Giảm độ trễ đầu vào</translation>
    </message>
    <message>
        <source>Reduces the steps that delay the image from appearing on screen, improving the overall sense of smoothness and control.</source>
        <translation>Giảm các bước làm chậm hình ảnh hiển thị trên màn hình, giúp thao tác mượt và dễ kiểm soát hơn.</translation>
    </message>
    <message>
        <source>If you notice any negative impact, we recommend turning it off. This feature is in Beta and may behave differently depending on your setup.</source>
        <translation>Nếu bạn chơi trên laptop chạy bằng pin: bộ hẹn giờ hệ thống chính xác hơn mà tính năng này đặt sẽ tốn điện hơn. Nếu thấy ảnh hưởng xấu, bạn nên tắt tính năng này. Tính năng đang ở bản Beta và có thể hoạt động khác nhau tùy cấu hình máy.</translation>
    </message>
    <message>
        <source>Reduce keyboard input time</source>
        <translation>Giảm thời gian phản hồi bàn phím</translation>
    </message>
    <message>
        <source>Decreases the key repeat interval through operating system settings.</source>
        <translation>Giảm khoảng lặp phím thông qua cài đặt hệ điều hành.</translation>
    </message>
    <message>
        <source>If you notice any negative impact, like the game acting as if you were pressing the same key twice, we recommend turning it off.</source>
        <translation>Nếu thấy ảnh hưởng xấu, như trò chơi nhận như bạn nhấn cùng một phím hai lần, bạn nên tắt tính năng này.</translation>
    </message>
    <message>
        <source>Turn off Windows performance counters</source>
        <translation>Tắt Windows performance counters</translation>
    </message>
    <message>
        <source>Disable Windows monitoring to free up CPU resources and improve game performance.</source>
        <translation>Tắt giám sát của Windows để giải phóng CPU và cải thiện hiệu năng trò chơi.</translation>
    </message>
    <message>
        <source>If you like seeing detailed system performance statistics while gaming or frequently adjusting your PC&apos;s performance, you might prefer to keep monitoring enabled.</source>
        <translation>Nếu bạn thích xem thống kê hiệu năng chi tiết khi chơi hoặc hay tinh chỉnh hiệu năng PC, bạn nên giữ giám sát bật.</translation>
    </message>
    <message>
        <source>Maximum performance for games</source>
        <translation>Hiệu năng tối đa cho trò chơi</translation>
    </message>
    <message>
        <source>Prioritizes processing for the game, minimizing the impact of other programs.</source>
        <translation>Ưu tiên xử lý cho trò chơi, giảm thiểu ảnh hưởng từ chương trình khác.</translation>
    </message>
    <message>
        <source>If you already have a beast of a machine that runs everything on ultra, you might not even notice a difference. But who said you want to save energy, right?</source>
        <translation>Nếu máy bạn đã là &quot;quái vật&quot; chạy mọi thứ ở mức ultra, có thể bạn sẽ không thấy khác biệt. Nhưng ai bảo bạn muốn tiết kiệm điện chứ?</translation>
    </message>
    <message>
        <source>Minimum priority for background processes</source>
        <translation>Ưu tiên thấp nhất cho tiến trình nền</translation>
    </message>
    <message>
        <source>Lowers the priority of background services and frees up more resources for the game.</source>
        <translation>Hạ mức ưu tiên của dịch vụ nền để dành thêm tài nguyên cho trò chơi.</translation>
    </message>
    <message>
        <source>If you often use heavy programs alongside the game (such as recording or streaming), enabling minimum priority may impact the performance of those other tasks.</source>
        <translation>Nếu bạn thường dùng chương trình nặng song song với trò chơi (như ghi hình hoặc phát trực tiếp), ưu tiên thấp nhất có thể ảnh hưởng hiệu năng các tác vụ đó.</translation>
    </message>
    <message>
        <source>Turn off Network power-saving</source>
        <translation>Tắt tiết kiệm điện cho mạng</translation>
    </message>
    <message>
        <source>Disables Network power-saving features to improve connection stability.</source>
        <translation>Tắt các tính năng tiết kiệm điện của mạng để kết nối ổn định hơn.</translation>
    </message>
    <message>
        <source>If you&apos;re just browsing the web or watching streams, saving a bit of energy might be a good idea. But if your mission is to win, energy-saving mode could get in the way.</source>
        <translation>Nếu bạn chỉ lướt web hay xem phát trực tiếp, tiết kiệm chút điện có thể là ý hay. Nhưng nếu nhiệm vụ của bạn là chiến thắng, chế độ tiết kiệm điện có thể cản đường.</translation>
    </message>
    <message>
        <source>Turn off Game Bar background recordings</source>
        <translation>Tắt ghi hình nền của Game Bar</translation>
    </message>
    <message>
        <source>Disables automatic recordings and captures to free up resources and improve FPS.</source>
        <translation>Tắt ghi hình và chụp tự động để giải phóng tài nguyên và tăng FPS.</translation>
    </message>
    <message>
        <source>If you enjoy automatically capturing your best plays and don&apos;t want to miss any epic clips, you might prefer to keep this feature enabled.</source>
        <translation>Nếu bạn thích tự động ghi lại những pha hay nhất và không muốn bỏ lỡ clip đỉnh nào, bạn nên giữ tính năng này bật.</translation>
    </message>
    <message>
        <source>Keep all cores active</source>
        <translation>Giữ mọi nhân hoạt động</translation>
    </message>
    <message>
        <source>Keeps all CPU cores active to ensure maximum performance.</source>
        <translation>Giữ mọi nhân CPU hoạt động để đảm bảo hiệu năng tối đa.</translation>
    </message>
    <message>
        <source>If your goal is to save energy and you&apos;re playing something less demanding, you might not need all cores active all the time.</source>
        <translation>Nếu bạn muốn tiết kiệm điện và đang chơi trò chơi nhẹ, có thể không cần mọi nhân hoạt động liên tục.</translation>
    </message>
    <message>
        <source>Turn off NTFS Last Access Time stamp</source>
        <translation>Tắt NTFS Last Access Time stamp</translation>
    </message>
    <message>
        <source>Disables recent files logging to improve disk performance.</source>
        <translation>Tắt ghi nhận tệp truy cập gần đây để cải thiện hiệu năng ổ đĩa.</translation>
    </message>
    <message>
        <source>If you use your PC for work with many files and need the access history for organization or backup, it&apos;s better to keep this enabled.</source>
        <translation>Nếu bạn dùng PC làm việc với nhiều tệp và cần lịch sử truy cập để sắp xếp hoặc sao lưu, tốt hơn hãy giữ bật.</translation>
    </message>
    <message>
        <source>Turn off SuperFetch</source>
        <translation>Tắt SuperFetch</translation>
    </message>
    <message>
        <source>Disable SuperFetch to free up more RAM for the game.</source>
        <translation>Tắt SuperFetch để dành thêm RAM cho trò chơi.</translation>
    </message>
    <message>
        <source>If you frequently switch quickly between multiple programs and games, disabling this feature may cause them to load more slowly when not in use.</source>
        <translation>Nếu bạn thường chuyển nhanh giữa nhiều chương trình và trò chơi, tắt tính năng này có thể khiến chúng tải chậm hơn khi không dùng.</translation>
    </message>
    <message>
        <source>Turn off Windows file indexing</source>
        <translation>Tắt lập chỉ mục tệp Windows</translation>
    </message>
    <message>
        <source>Disable Windows file indexing, freeing up the disk for other activities.</source>
        <translation>Tắt lập chỉ mục tệp của Windows, giải phóng ổ đĩa cho tác vụ khác.</translation>
    </message>
    <message>
        <source>If you frequently use quick search to find files on your PC and rely on it for work or productivity, you might prefer to keep indexing enabled.</source>
        <translation>Nếu bạn thường dùng tìm kiếm nhanh để tìm tệp trên PC và cần nó cho công việc, bạn nên giữ lập chỉ mục bật.</translation>
    </message>
    <message>
        <source>Ultimate performance mode</source>
        <translation>Chế độ Ultimate performance</translation>
    </message>
    <message>
        <source>Enable Ultimate performance power plan.</source>
        <translation>Bật gói nguồn Ultimate performance.</translation>
    </message>
    <message>
        <source>If you&apos;re using a laptop unplugged or need to reduce energy consumption, this feature may significantly increase power usage, affecting battery life.</source>
        <translation>Nếu bạn dùng laptop không cắm sạc hoặc cần giảm tiêu thụ điện, tính năng này có thể tăng đáng kể điện năng, ảnh hưởng thời lượng pin.</translation>
    </message>
    <message>
        <source>Enable &quot;Turn off Network power-saving&quot;?</source>
        <translation>Bật &quot;Tắt tiết kiệm điện cho mạng&quot;?</translation>
    </message>
    <message>
        <source>Disable &quot;Turn off Network power-saving&quot;?</source>
        <translation>Tắt &quot;Tắt tiết kiệm điện cho mạng&quot;?</translation>
    </message>
    <message>
        <source>Yes, enable</source>
        <translation>Có, bật</translation>
    </message>
    <message>
        <source>Yes, disable</source>
        <translation>Có, tắt</translation>
    </message>
    <message>
        <source>Changing this setting will restart all network connections.</source>
        <translation>Thay đổi cài đặt này sẽ khởi động lại mọi kết nối mạng.</translation>
    </message>
    <message>
        <source>This may cause instability or even disconnect you from active matches. Do you want to continue?</source>
        <translation>Việc này có thể gây mất ổn định hoặc thậm chí ngắt kết nối khỏi trận đang chơi. Bạn có muốn tiếp tục?</translation>
    </message>
    <message>
        <source>Overlay conflict</source>
        <translation>Xung đột lớp phủ</translation>
    </message>
    <message>
        <source>Continue anyway</source>
        <translation>Vẫn tiếp tục</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Bạn có muốn tiếp tục?</translation>
    </message>
    <message>
        <source>Attention — Before you enable High Performance</source>
        <translation>Lưu ý — Trước khi bật Hiệu năng cao</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>Yes, enable High Performance</source>
        <translation>Có, bật Hiệu năng cao</translation>
    </message>
    <message>
        <source>The &quot;in-game overlay&quot; is currently active. Enabling this feature turns off the counters it reads, so it may show no CPU readings.</source>
        <translation>&quot;Lớp phủ trong trò chơi&quot; đang bật. Bật tính năng này sẽ tắt các bộ đếm mà lớp phủ đọc, nên có thể không hiển thị số liệu CPU.</translation>
    </message>
    <message>
        <source>This mode applies multiple system tweaks. It will restart your network and require a PC restart to finish applying all changes.</source>
        <translation>Chế độ này áp dụng nhiều tinh chỉnh hệ thống. Mạng sẽ được khởi động lại và cần khởi động lại PC để hoàn tất mọi thay đổi.</translation>
    </message>
</context>
<context>
    <name>ToggleSwitch</name>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
</context>
<context>
    <name>ToolsInterfaceBar</name>
    <message>
        <source>Provider:</source>
        <translation>Nhà mạng:</translation>
    </message>
</context>
<context>
    <name>ToolsTab</name>
    <message>
        <source>Choose your test</source>
        <translation>Chọn bài kiểm tra</translation>
    </message>
    <message>
        <source>Server IP or domain</source>
        <translation>IP hoặc tên miền máy chủ</translation>
    </message>
    <message>
        <source>Please enter a valid host.</source>
        <translation>Vui lòng nhập host hợp lệ.</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Ping count</source>
        <translation>Số lần ping</translation>
    </message>
    <message>
        <source>Use 0 (continuous) or at least 4</source>
        <translation>Dùng 0 (liên tục) hoặc ít nhất 4</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Dừng</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Bắt đầu</translation>
    </message>
    <message>
        <source>Ping status</source>
        <translation>Trạng thái ping</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Kết quả</translation>
    </message>
    <message>
        <source>No Ping test run yet</source>
        <translation>Chưa chạy kiểm tra ping</translation>
    </message>
    <message>
        <source>This tool verifies host reachability by sending packets and measures latency, packet loss, and jitter.</source>
        <translation>Công cụ này kiểm tra khả năng kết nối tới host bằng cách gửi gói tin và đo độ trễ, mất gói và jitter.</translation>
    </message>
    <message>
        <source>Ready to start? &lt;a href=&apos;start&apos;&gt;Start test&lt;/a&gt;</source>
        <translation>Sẵn sàng? &lt;a href=&apos;start&apos;&gt;Bắt đầu kiểm tra&lt;/a&gt;</translation>
    </message>
    <message>
        <source>TCPing status</source>
        <translation>Trạng thái TCPing</translation>
    </message>
    <message>
        <source>No TCPing test run yet</source>
        <translation>Chưa chạy kiểm tra TCPing</translation>
    </message>
    <message>
        <source>This tool checks the availability of an address by verifying if a specific TCP port is open and accessible.</source>
        <translation>Công cụ này kiểm tra một địa chỉ bằng cách xác minh cổng TCP cụ thể có mở và truy cập được không.</translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation>Chưa lưu cài đặt</translation>
    </message>
    <message>
        <source>Settings not reset</source>
        <translation>Chưa đặt lại cài đặt</translation>
    </message>
</context>
<context>
    <name>ToolsTabState</name>
    <message>
        <source>Primary network</source>
        <translation>Mạng chính</translation>
    </message>
    <message>
        <source>Secondary network</source>
        <translation>Mạng phụ</translation>
    </message>
    <message>
        <source>MTR</source>
        <translation>MTR</translation>
    </message>
    <message>
        <source>Ping</source>
        <translation>Ping</translation>
    </message>
    <message>
        <source>TCPing</source>
        <translation>TCPing</translation>
    </message>
    <message>
        <source>Test completed!</source>
        <translation>Đã kiểm tra xong!</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Đã xảy ra lỗi!</translation>
    </message>
    <message>
        <source>The host is incorrect. Please check and try again.</source>
        <translation>Host không đúng. Vui lòng kiểm tra và thử lại.</translation>
    </message>
    <message>
        <source>Please try again.</source>
        <translation>Vui lòng thử lại.</translation>
    </message>
    <message>
        <source>Probing port %1 on %2…</source>
        <translation>Đang thăm dò cổng %1 trên %2…</translation>
    </message>
    <message>
        <source>Pinging %1…</source>
        <translation>Đang ping %1…</translation>
    </message>
    <message>
        <source> (continuous)</source>
        <translation> (liên tục)</translation>
    </message>
    <message>
        <source>Press Stop to end the test.</source>
        <translation>Nhấn Dừng để kết thúc kiểm tra.</translation>
    </message>
    <message>
        <source>TCPing stopped</source>
        <translation>Đã dừng TCPing</translation>
    </message>
    <message>
        <source>Ping stopped</source>
        <translation>Đã dừng ping</translation>
    </message>
    <message>
        <source>Test was stopped before receiving any reply.</source>
        <translation>Đã dừng kiểm tra trước khi nhận được phản hồi.</translation>
    </message>
    <message>
        <source>Port %1 is unreachable!</source>
        <translation>Cổng %1 không truy cập được!</translation>
    </message>
    <message>
        <source>Host %1 is unreachable!</source>
        <translation>Host %1 không truy cập được!</translation>
    </message>
    <message>
        <source>All sent packets were lost!</source>
        <translation>Mọi gói đã gửi đều bị mất!</translation>
    </message>
    <message>
        <source>Port %1 is open!</source>
        <translation>Cổng %1 đang mở!</translation>
    </message>
    <message>
        <source>Host %1 is reachable</source>
        <translation>Host %1 truy cập được</translation>
    </message>
    <message>
        <source>All sent packets were received and there was no loss.</source>
        <translation>Mọi gói đã gửi đều được nhận, không bị mất.</translation>
    </message>
    <message>
        <source>The port is open, but there was some packet loss during the test.</source>
        <translation>Cổng đang mở, nhưng có mất gói trong lúc kiểm tra.</translation>
    </message>
    <message>
        <source>The host is reachable, but there was some packet loss during the test.</source>
        <translation>Host truy cập được, nhưng có mất gói trong lúc kiểm tra.</translation>
    </message>
    <message>
        <source>Pinging %1:
</source>
        <translation>Đang ping %1:
</translation>
    </message>
    <message>
        <source>Pinging %1 with %2 bytes of data:
</source>
        <translation>Đang ping %1 với %2 byte dữ liệu:
</translation>
    </message>
    <message>
        <source>Request timed out.
</source>
        <translation>Hết thời gian chờ.
</translation>
    </message>
    <message>
        <source>Reply from %1:%2 time=%3ms
</source>
        <translation>Phản hồi từ %1:%2 thời gian=%3ms
</translation>
    </message>
    <message>
        <source>Reply from %1 bytes=%2 time=%3ms TTL=%4
</source>
        <translation>Phản hồi từ %1 byte=%2 thời gian=%3ms TTL=%4
</translation>
    </message>
    <message>
        <source>
Ping statistics for %1:
</source>
        <translation>
Thống kê ping cho %1:
</translation>
    </message>
    <message>
        <source>    Packets: Sent = %1, Received = %2, Lost = %3 (%4% loss),
</source>
        <translation>    Gói: Đã gửi = %1, Đã nhận = %2, Mất = %3 (mất %4%),
</translation>
    </message>
    <message>
        <source>Approximate round trip times in milliseconds:
</source>
        <translation>Thời gian khứ hồi ước tính (mili giây):
</translation>
    </message>
    <message>
        <source>    Minimum = %1ms, Maximum = %2ms, Average = %3ms</source>
        <translation>    Tối thiểu = %1ms, Tối đa = %2ms, Trung bình = %3ms</translation>
    </message>
    <message>
        <source>Packets sent / received</source>
        <translation>Gói đã gửi / nhận</translation>
    </message>
    <message>
        <source>Packets lost</source>
        <translation>Gói bị mất</translation>
    </message>
    <message>
        <source>Failure</source>
        <translation>Thất bại</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Average ping</source>
        <translation>Ping trung bình</translation>
    </message>
    <message>
        <source>Lowest ping</source>
        <translation>Ping thấp nhất</translation>
    </message>
    <message>
        <source>Highest ping</source>
        <translation>Ping cao nhất</translation>
    </message>
    <message>
        <source>Host not reachable here</source>
        <translation>Không thể kết nối máy chủ từ đây</translation>
    </message>
    <message>
        <source>Pick another network interface or host.</source>
        <translation>Hãy chọn giao diện mạng hoặc máy chủ khác.</translation>
    </message>
    <message>
        <source>Some settings could not be saved, so they keep their earlier values. Please try again.</source>
        <translation>Không thể lưu một số cài đặt nên chúng giữ giá trị trước đó. Vui lòng thử lại.</translation>
    </message>
</context>
<context>
    <name>TrafficShaper</name>
    <message>
        <source>Traffic shaper</source>
        <translation>Điều phối lưu lượng</translation>
    </message>
    <message>
        <source>Limits speed for connections outside Brevano</source>
        <translation>Giới hạn tốc độ cho kết nối ngoài Brevano</translation>
    </message>
    <message>
        <source>Smart Mode</source>
        <translation>Chế độ thông minh</translation>
    </message>
    <message>
        <source>Smart mode enabled!</source>
        <translation>Đã bật chế độ thông minh!</translation>
    </message>
    <message>
        <source>Traffic will now dynamically adjust based on your bandwidth conditions.</source>
        <translation>Lưu lượng giờ sẽ tự điều chỉnh theo tình trạng băng thông của bạn.</translation>
    </message>
    <message>
        <source>Smart mode disabled!</source>
        <translation>Đã tắt chế độ thông minh!</translation>
    </message>
    <message>
        <source>Traffic will no longer dynamically adjust based on your bandwidth conditions.</source>
        <translation>Lưu lượng sẽ không còn tự điều chỉnh theo tình trạng băng thông của bạn.</translation>
    </message>
    <message>
        <source>Dynamically limits traffic based on your bandwidth usage, activating only when the proxy is slow.</source>
        <translation>Tự giới hạn lưu lượng theo mức dùng băng thông, chỉ kích hoạt khi proxy chậm.</translation>
    </message>
    <message>
        <source>Reset priorities</source>
        <translation>Đặt lại ưu tiên</translation>
    </message>
    <message>
        <source>Bandwidth measurement</source>
        <translation>Đo băng thông</translation>
    </message>
    <message>
        <source>A speed test is required to apply traffic prioritization to your network.</source>
        <translation>Cần kiểm tra tốc độ để áp dụng ưu tiên lưu lượng cho mạng của bạn.</translation>
    </message>
    <message>
        <source>Ok, start test</source>
        <translation>OK, bắt đầu kiểm tra</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Áp dụng</translation>
    </message>
    <message>
        <source>Reset priorities to default</source>
        <translation>Đặt lại ưu tiên về mặc định</translation>
    </message>
    <message>
        <source>This will reset the priorities of all applications to the default (secondary priority). Your settings in &apos;my priorities&apos; will be removed.</source>
        <translation>Thao tác này sẽ đặt lại ưu tiên của mọi ứng dụng về mặc định (ưu tiên phụ). Cài đặt trong &apos;Ưu tiên của tôi&apos; sẽ bị xóa.</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Bạn có muốn tiếp tục?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>Yes, reset</source>
        <translation>Có, đặt lại</translation>
    </message>
    <message>
        <source>Priorities reset to default!</source>
        <translation>Đã đặt lại ưu tiên về mặc định!</translation>
    </message>
    <message>
        <source>Your preferences have been removed.</source>
        <translation>Đã xóa tùy chọn của bạn.</translation>
    </message>
    <message>
        <source>Priorities were not reset</source>
        <translation>Chưa đặt lại được mức ưu tiên</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Đã xảy ra lỗi!</translation>
    </message>
    <message>
        <source>Smart mode could not be changed. Try again or contact support.</source>
        <translation>Không thể đổi chế độ thông minh. Hãy thử lại hoặc liên hệ bộ phận hỗ trợ.</translation>
    </message>
    <message>
        <source>Your preferences stay as they were. Try again or contact support.</source>
        <translation>Tùy chọn của bạn vẫn được giữ nguyên. Hãy thử lại hoặc liên hệ bộ phận hỗ trợ.</translation>
    </message>
    <message>
        <source>Traffic shaper off for now</source>
        <translation>Tạm thời đã tắt điều phối lưu lượng</translation>
    </message>
    <message>
        <source>The setting could not be saved, so the traffic shaper will be on again the next time Brevano starts.</source>
        <translation>Không thể lưu cài đặt nên điều phối lưu lượng sẽ bật lại vào lần tiếp theo Brevano khởi động.</translation>
    </message>
    <message>
        <source>Priorities partly reset</source>
        <translation>Đã đặt lại một phần ưu tiên</translation>
    </message>
    <message>
        <source>Your preferences have been removed, but some applications keep their limits until Brevano restarts.</source>
        <translation>Tùy chọn của bạn đã bị xóa, nhưng một số ứng dụng vẫn giữ giới hạn cho đến khi Brevano khởi động lại.</translation>
    </message>
</context>
<context>
    <name>TrafficShaperCards</name>
    <message>
        <source>Bandwidth monitor</source>
        <translation>Theo dõi băng thông</translation>
    </message>
    <message>
        <source>Based on speed test on %1</source>
        <translation>Theo kiểm tra tốc độ ngày %1</translation>
    </message>
    <message>
        <source>Manually set on %1</source>
        <translation>Đặt thủ công ngày %1</translation>
    </message>
    <message>
        <source>Run speed test</source>
        <translation>Kiểm tra tốc độ</translation>
    </message>
    <message>
        <source>Connection health</source>
        <translation>Sức khỏe kết nối</translation>
    </message>
    <message>
        <source>Connection health status</source>
        <translation>Trạng thái sức khỏe kết nối</translation>
    </message>
    <message>
        <source>1. Stable – Good connection with minor variations
2. Unstable – Noticeable fluctuations, may affect gameplay
</source>
        <translation>1. Ổn định – Kết nối tốt, dao động nhỏ
2. Không ổn định – Dao động rõ rệt, có thể ảnh hưởng khi chơi
</translation>
    </message>
</context>
<context>
    <name>TrafficShaperExceptionsPage</name>
    <message>
        <source>Traffic shaper exceptions</source>
        <translation>Ngoại lệ điều phối lưu lượng</translation>
    </message>
</context>
<context>
    <name>TrafficShaperInitialState</name>
    <message>
        <source>Traffic Shaper is not compatible with the “Dr.Web” software.</source>
        <translation>Điều phối lưu lượng không tương thích với phần mềm “Dr.Web”.</translation>
    </message>
    <message>
        <source>To use this feature, you need to uninstall Dr.Web from your computer.&lt;br&gt; After removing it, restart your PC to use the Traffic Shaper.</source>
        <translation>Để dùng tính năng này, bạn cần gỡ cài đặt Dr.Web khỏi máy tính.&lt;br&gt; Sau khi gỡ, hãy khởi động lại PC để dùng Điều phối lưu lượng.</translation>
    </message>
    <message>
        <source>Traffic Shaper is not supported in NDIS mode</source>
        <translation>Điều phối lưu lượng không hỗ trợ ở chế độ NDIS</translation>
    </message>
    <message>
        <source>Switch to WFP mode in &lt;a href=&quot;settings&quot;&gt;Packets redirection method&lt;/a&gt; in General Settings to use Traffic Shaper.</source>
        <translation>Chuyển sang chế độ WFP trong &lt;a href=&quot;settings&quot;&gt;Phương thức chuyển hướng gói&lt;/a&gt; ở Cài đặt chung để dùng Điều phối lưu lượng.</translation>
    </message>
    <message>
        <source>Click to turn on Traffic Shaper</source>
        <translation>Nhấn để bật Điều phối lưu lượng</translation>
    </message>
    <message>
        <source>Reduce congestion and improve stability.</source>
        <translation>Giảm nghẽn mạng và tăng độ ổn định.</translation>
    </message>
    <message>
        <source>Traffic Shaper not turned on</source>
        <translation>Chưa bật Điều phối lưu lượng</translation>
    </message>
    <message>
        <source>The switch could not be saved, so the Traffic Shaper stays off. Please try again.</source>
        <translation>Không thể lưu thao tác bật nên Điều phối lưu lượng vẫn tắt. Vui lòng thử lại.</translation>
    </message>
</context>
<context>
    <name>TrafficShaperLimitSlider</name>
    <message>
        <source>Limited to %1 Mbps</source>
        <translation>Giới hạn %1 Mbps</translation>
    </message>
</context>
<context>
    <name>TrafficShaperModel</name>
    <message>
        <source>Windows Process</source>
        <translation>Tiến trình Windows</translation>
    </message>
</context>
<context>
    <name>TrafficShaperOptimizedNote</name>
    <message>
        <source>Apps optimized by Brevano will appear here</source>
        <translation>Ứng dụng được Brevano tối ưu sẽ hiện ở đây</translation>
    </message>
</context>
<context>
    <name>TrafficShaperPageState</name>
    <message>
        <source>Priority changed!</source>
        <translation>Đã đổi mức ưu tiên!</translation>
    </message>
    <message>
        <source>Your preferences have been saved.</source>
        <translation>Đã lưu tùy chọn của bạn.</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Đã xảy ra lỗi!</translation>
    </message>
    <message>
        <source>The priority could not be changed. Try again or contact support.</source>
        <translation>Không thể đổi mức ưu tiên. Hãy thử lại hoặc liên hệ bộ phận hỗ trợ.</translation>
    </message>
</context>
<context>
    <name>TrafficShaperPrioritySelector</name>
    <message>
        <source>Primary</source>
        <translation>Chính</translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation>Phụ</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Tùy chỉnh</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Đã chặn</translation>
    </message>
</context>
<context>
    <name>TrafficShaperProcessCard</name>
    <message>
        <source>Running processes</source>
        <translation>Tiến trình đang chạy</translation>
    </message>
    <message>
        <source>My priorities (%1 blocked %2)</source>
        <translation>Ưu tiên của tôi (%1 %2 bị chặn)</translation>
    </message>
    <message>
        <source>My priorities</source>
        <translation>Ưu tiên của tôi</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Tìm kiếm</translation>
    </message>
    <message>
        <source>No apps with changed priorities yet</source>
        <translation>Chưa có ứng dụng nào đổi mức ưu tiên</translation>
    </message>
    <message>
        <source>When you change an app’s priority, the setting remains until the app is removed or set back to default.</source>
        <translation>Khi bạn đổi mức ưu tiên của ứng dụng, cài đặt được giữ đến khi ứng dụng bị xóa hoặc đặt lại mặc định.</translation>
    </message>
    <message>
        <source>No results found</source>
        <translation>Không tìm thấy kết quả</translation>
    </message>
    <message>
        <source>We couldn’t find any process matching your search.</source>
        <translation>Không tìm thấy tiến trình nào khớp với tìm kiếm.</translation>
    </message>
    <message>
        <source>Try adjusting your search or check if the process is currently running.</source>
        <translation>Hãy thử đổi từ khóa hoặc kiểm tra tiến trình có đang chạy không.</translation>
    </message>
    <message>
        <source>Exceptions</source>
        <translation>Ngoại lệ</translation>
    </message>
</context>
<context>
    <name>TrafficShaperProcessList</name>
    <message>
        <source>Other apps</source>
        <translation>Ứng dụng khác</translation>
    </message>
</context>
<context>
    <name>TrafficShaperProcessRow</name>
    <message>
        <source>Optimized</source>
        <translation>Đã tối ưu</translation>
    </message>
    <message>
        <source>Inactive</source>
        <translation>Không hoạt động</translation>
    </message>
    <message>
        <source>Windows processes grouped in this row</source>
        <translation>Các tiến trình hệ thống Windows được gộp trong hàng này</translation>
    </message>
</context>
<context>
    <name>TrafficShaperSortPopup</name>
    <message>
        <source>Priority (Default)</source>
        <translation>Ưu tiên (Mặc định)</translation>
    </message>
    <message>
        <source>Application (A-Z)</source>
        <translation>Ứng dụng (A-Z)</translation>
    </message>
    <message>
        <source>Application (Z-A)</source>
        <translation>Ứng dụng (Z-A)</translation>
    </message>
    <message>
        <source>Download (High - Low)</source>
        <translation>Tải xuống (Cao - Thấp)</translation>
    </message>
    <message>
        <source>Download (Low - High)</source>
        <translation>Tải xuống (Thấp - Cao)</translation>
    </message>
    <message>
        <source>Upload (High - Low)</source>
        <translation>Tải lên (Cao - Thấp)</translation>
    </message>
    <message>
        <source>Upload (Low - High)</source>
        <translation>Tải lên (Thấp - Cao)</translation>
    </message>
</context>
<context>
    <name>TurnOffButton</name>
    <message>
        <source>Turn off</source>
        <translation>Tắt</translation>
    </message>
</context>
<context>
    <name>TwoFactorAuthRect</name>
    <message>
        <source>A code has been sent.</source>
        <translation>Đã gửi mã.</translation>
    </message>
    <message>
        <source>The verification code entered is incorrect. Please try again.</source>
        <translation>Mã xác minh không đúng. Vui lòng thử lại.</translation>
    </message>
    <message>
        <source>The verification code is invalid or has expired. Please try again.</source>
        <translation>Mã xác minh không hợp lệ hoặc đã hết hạn. Vui lòng thử lại.</translation>
    </message>
    <message>
        <source>Something went wrong. Please try again.</source>
        <translation>Đã xảy ra lỗi. Vui lòng thử lại.</translation>
    </message>
    <message>
        <source>A new code has been sent.</source>
        <translation>Đã gửi mã mới.</translation>
    </message>
    <message>
        <source>Please wait before requesting another code.</source>
        <translation>Vui lòng đợi trước khi yêu cầu mã khác.</translation>
    </message>
    <message>
        <source>Failed to resend the code. Please try again.</source>
        <translation>Gửi lại mã thất bại. Vui lòng thử lại.</translation>
    </message>
    <message>
        <source>Something went wrong. Please try again. (Error: 2FA-RESEND-CHL-EXP)</source>
        <translation>Đã xảy ra lỗi. Vui lòng thử lại. (Lỗi: 2FA-RESEND-CHL-EXP)</translation>
    </message>
    <message>
        <source>Something went wrong. Please try again. (Error: 2FA-RESEND-UNK)</source>
        <translation>Đã xảy ra lỗi. Vui lòng thử lại. (Lỗi: 2FA-RESEND-UNK)</translation>
    </message>
    <message>
        <source>Verify it&apos;s you</source>
        <translation>Xác minh danh tính</translation>
    </message>
    <message>
        <source>Please enter the 6-digit code sent to your email (%1)</source>
        <translation>Vui lòng nhập mã 6 chữ số đã gửi tới email của bạn (%1)</translation>
    </message>
    <message>
        <source>Resend code (%1s)</source>
        <translation>Gửi lại mã (%1s)</translation>
    </message>
    <message>
        <source>Resend code</source>
        <translation>Gửi lại mã</translation>
    </message>
    <message>
        <source>Verifying code...</source>
        <translation>Đang xác minh mã...</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Gửi</translation>
    </message>
    <message>
        <source>Please wait while a new code is sent.</source>
        <translation>Vui lòng đợi trong khi mã mới được gửi.</translation>
    </message>
    <message>
        <source>Please fill out all fields.</source>
        <translation>Vui lòng điền đủ các trường.</translation>
    </message>
    <message>
        <source>Don&apos;t have access to this email? &lt;font color=&apos;#EBECED&apos;&gt;&lt;a href=&apos;support&apos; style=&apos;text-decoration: underline; color: #EBECED;&apos;&gt; Talk with our Support&lt;/a&gt;&lt;/font&gt;</source>
        <translation>Không truy cập được email này? &lt;font color=&apos;#EBECED&apos;&gt;&lt;a href=&apos;support&apos; style=&apos;text-decoration: underline; color: #EBECED;&apos;&gt; Liên hệ hỗ trợ&lt;/a&gt;&lt;/font&gt;</translation>
    </message>
</context>
<context>
    <name>Units</name>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>&lt;1 ms</source>
        <translation>&lt;1 ms</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>KB</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>TB</translation>
    </message>
    <message>
        <source>PB</source>
        <translation>PB</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/s</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 Mbps</source>
        <translation>%1 Mbps</translation>
    </message>
    <message>
        <source>%1 Gbps</source>
        <translation>%1 Gbps</translation>
    </message>
    <message>
        <source>Mbps</source>
        <translation>Mbps</translation>
    </message>
    <message>
        <source>%1 MHz</source>
        <translation>%1 MHz</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>WarningRoute</name>
    <message>
        <source>We don&apos;t recommend using only one route unless you have limited bandwidth. &lt;b&gt; Your game experience may suffer &lt;/b&gt;</source>
        <translation>Chúng tôi không khuyên chỉ dùng một tuyến trừ khi băng thông của bạn hạn chế. &lt;b&gt; Trải nghiệm chơi có thể bị ảnh hưởng &lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>WinpkFilterThread</name>
    <message>
        <source>Error</source>
        <translation>Lỗi</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Verify proxy rule file</source>
        <translation>Xác minh tệp quy tắc proxy</translation>
    </message>
</context>
</TS>
