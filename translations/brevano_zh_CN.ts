<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AboutBrevano</name>
    <message>
        <source>Apps added in the Last Month</source>
        <translation>近一个月新增应用</translation>
    </message>
    <message>
        <source>Total apps Supported</source>
        <translation>支持的应用总数</translation>
    </message>
    <message>
        <source>Total Connections This Week</source>
        <translation>本周连接总数</translation>
    </message>
    <message>
        <source>Number of Servers</source>
        <translation>服务器数量</translation>
    </message>
    <message>
        <source>About Brevano</source>
        <translation>关于 Brevano</translation>
    </message>
</context>
<context>
    <name>ActivityPerformanceContent</name>
    <message>
        <source>Web browsing</source>
        <translation>网页浏览</translation>
    </message>
    <message>
        <source>Audio calls</source>
        <translation>语音通话</translation>
    </message>
    <message>
        <source>4k video streaming</source>
        <translation>4K 视频播放</translation>
    </message>
    <message>
        <source>Video conferencing</source>
        <translation>视频会议</translation>
    </message>
    <message>
        <source>Low latency gaming</source>
        <translation>低延迟游戏</translation>
    </message>
    <message>
        <source>Download: &gt; 2 Mb/s | Upload: &gt; 100 Kb/s | Latency: &amp;lt; 500 ms</source>
        <translation>下载：&gt; 2 Mb/s | 上传：&gt; 100 Kb/s | 延迟：&amp;lt; 500 ms</translation>
    </message>
    <message>
        <source>Download: &gt; 100 Kb/s | Upload: &gt; 100 Kb/s | Latency (95th percentile): &amp;lt; 400 ms</source>
        <translation>下载：&gt; 100 Kb/s | 上传：&gt; 100 Kb/s | 延迟（第 95 百分位）：&amp;lt; 400 ms</translation>
    </message>
    <message>
        <source>4K video streaming</source>
        <translation>4K 视频播放</translation>
    </message>
    <message>
        <source>Download: &gt; 25 Mb/s | Latency (95th percentile): &amp;lt; 400 ms</source>
        <translation>下载：&gt; 25 Mb/s | 延迟（第 95 百分位）：&amp;lt; 400 ms</translation>
    </message>
    <message>
        <source>Download: &gt; 10 Mb/s | Upload: &gt; 5 Mb/s | Latency (95th percentile): &amp;lt; 400 ms</source>
        <translation>下载：&gt; 10 Mb/s | 上传：&gt; 5 Mb/s | 延迟（第 95 百分位）：&amp;lt; 400 ms</translation>
    </message>
    <message>
        <source>Download: &gt; 10 Mb/s | Upload: &gt; 3 Mb/s | Latency (95th percentile): &amp;lt; 40 ms</source>
        <translation>下载：&gt; 10 Mb/s | 上传：&gt; 3 Mb/s | 延迟（第 95 百分位）：&amp;lt; 40 ms</translation>
    </message>
    <message>
        <source>Metrics:</source>
        <translation>指标：</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>性能</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>活动</translation>
    </message>
    <message>
        <source>Shows how your connection performs across various activities even during heavy network usage.</source>
        <translation>显示你的连接在各类活动中的表现，即使在网络负载较高时。</translation>
    </message>
    <message>
        <source>Under ideal conditions</source>
        <translation>理想条件下</translation>
    </message>
    <message>
        <source>Under load conditions</source>
        <translation>负载条件下</translation>
    </message>
</context>
<context>
    <name>AddAppDrawer</name>
    <message>
        <source>Allow list updated!</source>
        <translation>白名单已更新！</translation>
    </message>
    <message>
        <source>%1 %2 added in allow list.</source>
        <translation>已将 %1 %2 添加到白名单。</translation>
    </message>
    <message>
        <source>App</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Apps</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Add app</source>
        <translation>添加应用</translation>
    </message>
    <message>
        <source>Keep your essential apps untouched</source>
        <translation>让重要应用不受影响</translation>
    </message>
    <message>
        <source>Running process</source>
        <translation>正在运行的进程</translation>
    </message>
    <message>
        <source>Browse file</source>
        <translation>浏览文件</translation>
    </message>
    <message>
        <source>Choose from active processes</source>
        <translation>从活动进程中选择</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Select an .exe file or drag &amp; drop it here</source>
        <translation>选择 .exe 文件或拖放到此处</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Add to allow list</source>
        <translation>添加到白名单</translation>
    </message>
    <message>
        <source>Allow list not updated</source>
        <translation>白名单未更新</translation>
    </message>
    <message>
        <source>No app could be added to the allow list.</source>
        <translation>没有应用能添加到白名单。</translation>
    </message>
    <message>
        <source>Allow list unchanged</source>
        <translation>白名单未更改</translation>
    </message>
    <message>
        <source>The allow list already holds every app you picked.</source>
        <translation>白名单中已包含你选择的所有应用。</translation>
    </message>
</context>
<context>
    <name>AdvancedConfigurationPopUp</name>
    <message>
        <source>Use local routes first</source>
        <translation>优先使用本地路由</translation>
    </message>
    <message>
        <source>Brevano will give preference to routes from your location</source>
        <translation>Brevano 将优先使用你所在位置的路由</translation>
    </message>
    <message>
        <source>Prefer IPv6 routes</source>
        <translation>优先使用 IPv6 路由</translation>
    </message>
    <message>
        <source>Brevano will give preference to IPv6 routes</source>
        <translation>Brevano 将优先使用 IPv6 路由</translation>
    </message>
    <message>
        <source>Download from Brevano CDN</source>
        <translation>从 Brevano CDN 下载</translation>
    </message>
    <message>
        <source>Use specific game server</source>
        <translation>使用指定游戏服务器</translation>
    </message>
    <message>
        <source>Trivane® routes for UDP connections</source>
        <translation>用于 UDP 连接的 Trivane® 路由</translation>
    </message>
    <message>
        <source>TCP routes</source>
        <translation>TCP 路由</translation>
    </message>
    <message>
        <source>UDP routes</source>
        <translation>UDP 路由</translation>
    </message>
    <message>
        <source>Trivane® routes for TCP connections</source>
        <translation>用于 TCP 连接的 Trivane® 路由</translation>
    </message>
</context>
<context>
    <name>AdvancedOptionsCard</name>
    <message>
        <source>Advanced options</source>
        <translation>高级选项</translation>
    </message>
    <message>
        <source>Hardware data monitoring</source>
        <translation>硬件数据监控</translation>
    </message>
    <message>
        <source>Show the PC performance on the home page
(CPU, GPU, RAM).</source>
        <translation>在主页显示电脑性能
（CPU、GPU、RAM）。</translation>
    </message>
    <message>
        <source>Shortcut to restart all connections</source>
        <translation>重启所有连接的快捷键</translation>
    </message>
    <message>
        <source>When you press the shortcut, the connection
will quickly restart.</source>
        <translation>按下快捷键后，连接将
快速重启。</translation>
    </message>
    <message>
        <source>Select a key</source>
        <translation>选择按键</translation>
    </message>
    <message>
        <source>Redirection method</source>
        <translation>重定向方式</translation>
    </message>
    <message>
        <source>Defines how Brevano redirects and optimizes your
network data.

Automatic: Brevano chooses the most suitable method.

WFP: Current method compatible with all features.

NDIS: Legacy method compatible with systems that do not
support WFP. However, it does not support Multi Internet
and Traffic Priority features.</source>
        <translation>决定 Brevano 如何重定向和优化你的
网络数据。

自动：Brevano 选择最合适的方式。

WFP：当前方式，兼容所有功能。

NDIS：旧版方式，适用于不支持 WFP 的
系统。但不支持 Multi Internet
和流量优先级功能。</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>NDIS (legacy)</source>
        <translation>NDIS（旧版）</translation>
    </message>
    <message>
        <source>WFP</source>
        <translation>WFP</translation>
    </message>
    <message>
        <source>Windows network settings</source>
        <translation>Windows 网络设置</translation>
    </message>
    <message>
        <source>Resets your system&apos;s network settings
to default.</source>
        <translation>将系统网络设置
恢复为默认。</translation>
    </message>
    <message>
        <source>Reset network settings</source>
        <translation>重置网络设置</translation>
    </message>
    <message>
        <source>Shortcut not accepted</source>
        <translation>快捷键不可用</translation>
    </message>
    <message>
        <source>Hold Ctrl or Alt with a letter, a digit or a function key.</source>
        <translation>按住 Ctrl 或 Alt，再加一个字母、数字或功能键。</translation>
    </message>
    <message>
        <source>Shortcut not changed</source>
        <translation>快捷键未更改</translation>
    </message>
    <message>
        <source>The shortcut could not be saved, so it stays as it was. Please try again.</source>
        <translation>无法保存快捷键，因此保持不变。请重试。</translation>
    </message>
    <message>
        <source>Redirection method not changed</source>
        <translation>重定向方式未更改</translation>
    </message>
    <message>
        <source>The method could not be saved. Please try again.</source>
        <translation>无法保存方式。请重试。</translation>
    </message>
</context>
<context>
    <name>AllowListRow</name>
    <message>
        <source>Allow list updated!</source>
        <translation>白名单已更新！</translation>
    </message>
    <message>
        <source>%1 was removed.</source>
        <translation>已移除 %1。</translation>
    </message>
    <message>
        <source>Allow list not updated</source>
        <translation>白名单未更新</translation>
    </message>
    <message>
        <source>%1 could not be removed.</source>
        <translation>无法移除 %1。</translation>
    </message>
</context>
<context>
    <name>AmazonServersListModel</name>
    <message>
        <source>US East 1</source>
        <translation>美国东部 1</translation>
    </message>
    <message>
        <source>NA</source>
        <translation>北美</translation>
    </message>
    <message>
        <source>N. Virginia / us-east-1</source>
        <translation>北弗吉尼亚 / us-east-1</translation>
    </message>
    <message>
        <source>US East 2</source>
        <translation>美国东部 2</translation>
    </message>
    <message>
        <source>Ohio / us-east-2</source>
        <translation>俄亥俄 / us-east-2</translation>
    </message>
    <message>
        <source>US West 1</source>
        <translation>美国西部 1</translation>
    </message>
    <message>
        <source>N. California / us-west-1</source>
        <translation>北加利福尼亚 / us-west-1</translation>
    </message>
    <message>
        <source>US West 2</source>
        <translation>美国西部 2</translation>
    </message>
    <message>
        <source>Oregon / us-west-2</source>
        <translation>俄勒冈 / us-west-2</translation>
    </message>
    <message>
        <source>Canada</source>
        <translation>加拿大</translation>
    </message>
    <message>
        <source>Central / ca-central-1</source>
        <translation>中部 / ca-central-1</translation>
    </message>
    <message>
        <source>Canada West</source>
        <translation>加拿大西部</translation>
    </message>
    <message>
        <source>Calgary / ca-west-1</source>
        <translation>卡尔加里 / ca-west-1</translation>
    </message>
    <message>
        <source>Mexico</source>
        <translation>墨西哥</translation>
    </message>
    <message>
        <source>Central / mx-central-1</source>
        <translation>中部 / mx-central-1</translation>
    </message>
    <message>
        <source>GovCloud East</source>
        <translation>GovCloud 东部</translation>
    </message>
    <message>
        <source>US-East / us-gov-east-1</source>
        <translation>美国东部 / us-gov-east-1</translation>
    </message>
    <message>
        <source>GovCloud West</source>
        <translation>GovCloud 西部</translation>
    </message>
    <message>
        <source>US-West / us-gov-west-1</source>
        <translation>美国西部 / us-gov-west-1</translation>
    </message>
    <message>
        <source>Europe Central 1</source>
        <translation>欧洲中部 1</translation>
    </message>
    <message>
        <source>EU</source>
        <translation>欧洲</translation>
    </message>
    <message>
        <source>Frankfurt / eu-central-1</source>
        <translation>法兰克福 / eu-central-1</translation>
    </message>
    <message>
        <source>Europe Central 2</source>
        <translation>欧洲中部 2</translation>
    </message>
    <message>
        <source>Zurich / eu-central-2</source>
        <translation>苏黎世 / eu-central-2</translation>
    </message>
    <message>
        <source>Europe North</source>
        <translation>欧洲北部</translation>
    </message>
    <message>
        <source>Stockholm / eu-north-1</source>
        <translation>斯德哥尔摩 / eu-north-1</translation>
    </message>
    <message>
        <source>Europe South 1</source>
        <translation>欧洲南部 1</translation>
    </message>
    <message>
        <source>Milan / eu-south-1</source>
        <translation>米兰 / eu-south-1</translation>
    </message>
    <message>
        <source>Europe South 2</source>
        <translation>欧洲南部 2</translation>
    </message>
    <message>
        <source>Spain / eu-south-2</source>
        <translation>西班牙 / eu-south-2</translation>
    </message>
    <message>
        <source>Europe West 1</source>
        <translation>欧洲西部 1</translation>
    </message>
    <message>
        <source>Ireland / eu-west-1</source>
        <translation>爱尔兰 / eu-west-1</translation>
    </message>
    <message>
        <source>Europe West 2</source>
        <translation>欧洲西部 2</translation>
    </message>
    <message>
        <source>London / eu-west-2</source>
        <translation>伦敦 / eu-west-2</translation>
    </message>
    <message>
        <source>Europe West 3</source>
        <translation>欧洲西部 3</translation>
    </message>
    <message>
        <source>Paris / eu-west-3</source>
        <translation>巴黎 / eu-west-3</translation>
    </message>
    <message>
        <source>South America</source>
        <translation>南美</translation>
    </message>
    <message>
        <source>SA</source>
        <translation>南美</translation>
    </message>
    <message>
        <source>Africa</source>
        <translation>非洲</translation>
    </message>
    <message>
        <source>AF</source>
        <translation>非洲</translation>
    </message>
    <message>
        <source>Cape Town / af-south-1</source>
        <translation>开普敦 / af-south-1</translation>
    </message>
    <message>
        <source>Israel</source>
        <translation>以色列</translation>
    </message>
    <message>
        <source>AS</source>
        <translation>亚洲</translation>
    </message>
    <message>
        <source>Tel Aviv / il-central-1</source>
        <translation>特拉维夫 / il-central-1</translation>
    </message>
    <message>
        <source>Middle East Central</source>
        <translation>中东中部</translation>
    </message>
    <message>
        <source>UAE / me-central-1</source>
        <translation>阿联酋 / me-central-1</translation>
    </message>
    <message>
        <source>Middle East South</source>
        <translation>中东南部</translation>
    </message>
    <message>
        <source>Bahrain / me-south-1</source>
        <translation>巴林 / me-south-1</translation>
    </message>
    <message>
        <source>Asia Pacific E 1</source>
        <translation>亚太东部 1</translation>
    </message>
    <message>
        <source>Hong Kong / ap-east-1</source>
        <translation>香港 / ap-east-1</translation>
    </message>
    <message>
        <source>Asia Pacific E 2</source>
        <translation>亚太东部 2</translation>
    </message>
    <message>
        <source>Taipei / ap-east-2</source>
        <translation>台北 / ap-east-2</translation>
    </message>
    <message>
        <source>Asia Pacific NE 1</source>
        <translation>亚太东北 1</translation>
    </message>
    <message>
        <source>Tokyo / ap-northeast-1</source>
        <translation>东京 / ap-northeast-1</translation>
    </message>
    <message>
        <source>Asia Pacific NE 2</source>
        <translation>亚太东北 2</translation>
    </message>
    <message>
        <source>Seoul / ap-northeast-2</source>
        <translation>首尔 / ap-northeast-2</translation>
    </message>
    <message>
        <source>Asia Pacific NE 3</source>
        <translation>亚太东北 3</translation>
    </message>
    <message>
        <source>Osaka / ap-northeast-3</source>
        <translation>大阪 / ap-northeast-3</translation>
    </message>
    <message>
        <source>Asia Pacific S 1</source>
        <translation>亚太南部 1</translation>
    </message>
    <message>
        <source>Mumbai / ap-south-1</source>
        <translation>孟买 / ap-south-1</translation>
    </message>
    <message>
        <source>Asia Pacific S 2</source>
        <translation>亚太南部 2</translation>
    </message>
    <message>
        <source>Hyderabad / ap-south-2</source>
        <translation>海得拉巴 / ap-south-2</translation>
    </message>
    <message>
        <source>Asia Pacific SE 1</source>
        <translation>亚太东南 1</translation>
    </message>
    <message>
        <source>Singapore / ap-southeast-1</source>
        <translation>新加坡 / ap-southeast-1</translation>
    </message>
    <message>
        <source>Asia Pacific SE 2</source>
        <translation>亚太东南 2</translation>
    </message>
    <message>
        <source>Sydney / ap-southeast-2</source>
        <translation>悉尼 / ap-southeast-2</translation>
    </message>
    <message>
        <source>Asia Pacific SE 3</source>
        <translation>亚太东南 3</translation>
    </message>
    <message>
        <source>Jakarta / ap-southeast-3</source>
        <translation>雅加达 / ap-southeast-3</translation>
    </message>
    <message>
        <source>Asia Pacific SE 4</source>
        <translation>亚太东南 4</translation>
    </message>
    <message>
        <source>Melbourne / ap-southeast-4</source>
        <translation>墨尔本 / ap-southeast-4</translation>
    </message>
    <message>
        <source>Asia Pacific SE 5</source>
        <translation>亚太东南 5</translation>
    </message>
    <message>
        <source>Malaysia / ap-southeast-5</source>
        <translation>马来西亚 / ap-southeast-5</translation>
    </message>
    <message>
        <source>Asia Pacific SE 6</source>
        <translation>亚太东南 6</translation>
    </message>
    <message>
        <source>New Zealand / ap-southeast-6</source>
        <translation>新西兰 / ap-southeast-6</translation>
    </message>
    <message>
        <source>Asia Pacific SE 7</source>
        <translation>亚太东南 7</translation>
    </message>
    <message>
        <source>Thailand / ap-southeast-7</source>
        <translation>泰国 / ap-southeast-7</translation>
    </message>
</context>
<context>
    <name>AnimationFallingIcons</name>
    <message>
        <source>Launch any application and enjoy</source>
        <translation>启动任意应用，尽情畅玩</translation>
    </message>
    <message>
        <source>When you start any of your optimized apps, you’ll see their data here</source>
        <translation>启动任意已优化的应用后，其数据将显示在这里</translation>
    </message>
</context>
<context>
    <name>AppUpdater</name>
    <message>
        <source>Update failed</source>
        <translation>更新失败</translation>
    </message>
</context>
<context>
    <name>AppsRegistry</name>
    <message>
        <source>Cannot construct application #%1 (%2)</source>
        <translation>无法构建应用 #%1（%2）</translation>
    </message>
    <message>
        <source>Apps registry error</source>
        <translation>应用注册表错误</translation>
    </message>
</context>
<context>
    <name>BVHealthStatus</name>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Stable</source>
        <translation>稳定</translation>
    </message>
    <message>
        <source>Unstable</source>
        <translation>不稳定</translation>
    </message>
    <message>
        <source>Critical</source>
        <translation>严重</translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation>极佳</translation>
    </message>
</context>
<context>
    <name>BVPrimaryButton</name>
    <message>
        <source>Processing</source>
        <translation>处理中</translation>
    </message>
</context>
<context>
    <name>BVRamCleanerListener</name>
    <message>
        <source>Automatic cleanup just ran!</source>
        <translation>自动清理已运行！</translation>
    </message>
    <message>
        <source>%1 MB of RAM is now free.</source>
        <translation>已释放 %1 MB 内存。</translation>
    </message>
    <message>
        <source>Automatic cleanup completed!</source>
        <translation>自动清理完成！</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>出错了！</translation>
    </message>
    <message>
        <source>Automatic cleanup couldn’t be completed.</source>
        <translation>自动清理未能完成。</translation>
    </message>
    <message>
        <source>Run now</source>
        <translation>立即运行</translation>
    </message>
</context>
<context>
    <name>BVTextArea</name>
    <message>
        <source>characters</source>
        <translation>字符</translation>
    </message>
</context>
<context>
    <name>BandwidthDrawerFailure</name>
    <message>
        <source>Test failed</source>
        <translation>测试失败</translation>
    </message>
    <message>
        <source>It could be a network issue or a temporary error.</source>
        <translation>可能是网络问题或临时错误。</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
</context>
<context>
    <name>BandwidthDrawerFooter</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Ok, start test</source>
        <translation>好，开始测试</translation>
    </message>
    <message>
        <source>View results</source>
        <translation>查看结果</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>These limits could not be applied. Check the figures and try again.</source>
        <translation>无法应用这些限制。请检查数值后重试。</translation>
    </message>
</context>
<context>
    <name>BandwidthDrawerInterfaceList</name>
    <message>
        <source>During the test, your internet may experience temporary instability.</source>
        <translation>测试期间，你的网络可能会暂时不稳定。</translation>
    </message>
    <message>
        <source>For more accurate results, pause downloads and avoid using other devices on the network.</source>
        <translation>为获得更准确的结果，请暂停下载，并避免网络中的其他设备使用网络。</translation>
    </message>
    <message>
        <source>Choose the connection to test</source>
        <translation>选择要测试的连接</translation>
    </message>
</context>
<context>
    <name>BandwidthDrawerIntroPage</name>
    <message>
        <source>During the test, your internet may experience temporary instability.</source>
        <translation>测试期间，你的网络可能会暂时不稳定。</translation>
    </message>
    <message>
        <source>For more accurate results, pause downloads and avoid using other devices on the network.</source>
        <translation>为获得更准确的结果，请暂停下载，并避免网络中的其他设备使用网络。</translation>
    </message>
    <message>
        <source>This test helps us define the best bandwidth to optimize your connection.</source>
        <translation>此测试帮助我们确定最佳带宽，以优化你的连接。</translation>
    </message>
    <message>
        <source>Get ready to test your connection</source>
        <translation>准备测试你的连接</translation>
    </message>
</context>
<context>
    <name>BandwidthDrawerManualEntry</name>
    <message>
        <source>Do you want to set it manually?</source>
        <translation>要手动设置吗？</translation>
    </message>
    <message>
        <source>Inaccurate data?</source>
        <translation>数据不准确？</translation>
    </message>
    <message>
        <source>The test failed. You can manually set your download and upload to continue.</source>
        <translation>测试失败。你可以手动设置下载和上传带宽以继续。</translation>
    </message>
    <message>
        <source>You can manually set the download and upload bandwidth for your connection.</source>
        <translation>你可以手动设置连接的下载和上传带宽。</translation>
    </message>
    <message>
        <source>Do not enter values higher than your real bandwidth. This may negatively affect prioritization.</source>
        <translation>请勿输入高于实际带宽的数值，否则可能影响优先级调整效果。</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>Apply takes the figures you typed; an empty field keeps the measured one.</source>
        <translation>“应用”将使用您输入的数值；留空的一栏保留测得的数值。</translation>
    </message>
    <message>
        <source>Apply takes the measured figures; type a figure to use it instead.</source>
        <translation>“应用”将使用测得的数值；输入数值即可改用该数值。</translation>
    </message>
</context>
<context>
    <name>BandwidthDrawerResultsPage</name>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>Test completed</source>
        <translation>测试完成</translation>
    </message>
    <message>
        <source>Testing your connection...</source>
        <translation>正在测试你的连接...</translation>
    </message>
    <message>
        <source>This is the detected bandwidth for your connection.</source>
        <translation>这是检测到的连接带宽。</translation>
    </message>
    <message>
        <source>Please wait while we measure the maximum bandwidth of your connection.</source>
        <translation>正在测量你的连接最大带宽，请稍候。</translation>
    </message>
    <message>
        <source>Primary network</source>
        <translation>主网络</translation>
    </message>
</context>
<context>
    <name>BannerCarousel</name>
    <message>
        <source>For you</source>
        <translation>为你推荐</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>Set up your first game</source>
        <translation>设置你的第一款游戏</translation>
    </message>
    <message>
        <source>A short tutorial shows how to pick a game and apply its routes.</source>
        <translation>简短的教程会告诉你如何选择游戏并应用其路由。</translation>
    </message>
    <message>
        <source>Fortnite tournament</source>
        <translation>Fortnite 锦标赛</translation>
    </message>
    <message>
        <source>Sign up for free and play for prizes.</source>
        <translation>免费报名，赢取奖品。</translation>
    </message>
    <message>
        <source>Invite friends, earn rewards</source>
        <translation>邀请好友，赢取奖励</translation>
    </message>
    <message>
        <source>Every friend who joins with your link earns you rewards.</source>
        <translation>每位通过你的链接加入的好友都会为你带来奖励。</translation>
    </message>
</context>
<context>
    <name>BrevanoApp</name>
    <message>
        <source>Closing Brevano</source>
        <translation>正在关闭 Brevano</translation>
    </message>
    <message>
        <source>Your session expired, please sign in</source>
        <translation>会话已过期，请登录</translation>
    </message>
    <message>
        <source>Password expired</source>
        <translation>密码已过期</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>连接错误</translation>
    </message>
    <message>
        <source>The connection to the Brevano service stopped after repeated errors. Please sign in again.</source>
        <translation>与 Brevano 服务的连接多次出错后已中断。请重新登录。</translation>
    </message>
    <message>
        <source>Running: %1 (%2)</source>
        <translation>运行中：%1（%2）</translation>
    </message>
    <message>
        <source>Connected rejected</source>
        <translation>连接被拒绝</translation>
    </message>
    <message>
        <source>Windows Update Settings</source>
        <translation>Windows 更新设置</translation>
    </message>
    <message>
        <source>Delivery Optimization for Windows Updates using Peer-to-Peer mechanism may break a game connection. This mechanism will be disabled. Only Microsoft&apos;s servers will be used instead.</source>
        <translation>Windows 更新的传递优化使用点对点机制，可能会中断游戏连接。此机制将被禁用，改为仅使用 Microsoft 的服务器。</translation>
    </message>
    <message>
        <source>Turn off Brevano optimization</source>
        <translation>关闭 Brevano 优化</translation>
    </message>
    <message>
        <source>All active connections will be stopped. You won’t be able to optimize any applications until the toggle is turned back on.</source>
        <translation>所有活动连接都将停止。在重新打开开关之前，你将无法优化任何应用。</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>要继续吗？</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Yes, turn off?</source>
        <translation>是，关闭</translation>
    </message>
    <message>
        <source>Restart needed</source>
        <translation>需要重启</translation>
    </message>
    <message>
        <source>Please restart the system to use the NDIS driver</source>
        <translation>请重启系统以使用 NDIS 驱动程序</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>重启</translation>
    </message>
    <message>
        <source>Proxy error</source>
        <translation>代理错误</translation>
    </message>
    <message>
        <source>No packet redirection methods available</source>
        <translation>没有可用的数据包重定向方式</translation>
    </message>
    <message>
        <source>The local proxy is not part of this build</source>
        <translation>此版本不包含本地代理</translation>
    </message>
    <message>
        <source>Starting Proxy</source>
        <translation>正在启动代理</translation>
    </message>
    <message>
        <source>The local proxy cannot start: %1</source>
        <translation>本地代理无法启动：%1</translation>
    </message>
    <message>
        <source>Stopping Proxy</source>
        <translation>正在停止代理</translation>
    </message>
    <message>
        <source>Changing Packet Redirection</source>
        <translation>正在更改数据包重定向方式</translation>
    </message>
    <message>
        <source>to %1</source>
        <translation>为 %1</translation>
    </message>
    <message>
        <source>Brevano driver is not installed or failed to load. Please reboot your machine and reinstall Brevano, if the error persists, contact our support.</source>
        <translation>Brevano 驱动程序未安装或加载失败。请重启电脑并重新安装 Brevano，如果错误仍然存在，请联系我们的客服。</translation>
    </message>
    <message>
        <source>Proxy is inactive</source>
        <translation>代理未激活</translation>
    </message>
    <message>
        <source>Seems that a Firewall is blocking Brevano driver. The packet redirection method will be changed in an attempt to solve the problem.</source>
        <translation>防火墙似乎正在阻止 Brevano 驱动程序。将更改数据包重定向方式，尝试解决此问题。</translation>
    </message>
    <message>
        <source>Firewall blocked Brevano.</source>
        <translation>防火墙已阻止 Brevano。</translation>
    </message>
    <message>
        <source>Please disable Firewall or add Brevano to exceptions. If error persist contact our support.</source>
        <translation>请禁用防火墙或将 Brevano 添加到例外。如果错误仍然存在，请联系我们的客服。</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>代理</translation>
    </message>
    <message>
        <source>A bad driver version was detected. Please reinstall Brevano, and if the problem persists, contact our support.</source>
        <translation>检测到驱动程序版本有误。请重新安装 Brevano，如果问题仍然存在，请联系我们的客服。</translation>
    </message>
    <message>
        <source>Signed out</source>
        <translation>已退出登录</translation>
    </message>
    <message>
        <source>Your saved sign-in could not be removed from this computer. Brevano will not use it, and removes it the next time it starts.</source>
        <translation>无法从这台电脑上删除已保存的登录信息。Brevano 不会使用它，并会在下次启动时将其删除。</translation>
    </message>
    <message>
        <source>Your saved sign-in could not be removed from this computer, so Brevano may sign you in with it the next time it starts. Sign out again to retry.</source>
        <translation>无法从这台电脑上删除已保存的登录信息，因此 Brevano 下次启动时可能会用它为你登录。请再次退出登录以重试。</translation>
    </message>
</context>
<context>
    <name>BrevanoToolTip</name>
    <message>
        <source>New</source>
        <translation>新</translation>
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
        <translation>推荐</translation>
    </message>
    <message>
        <source>Setting not changed</source>
        <translation>设置未更改</translation>
    </message>
    <message>
        <source>“%1” could not be saved, so it stays as it was. Please try again.</source>
        <translation>无法保存“%1”，因此保持不变。请重试。</translation>
    </message>
</context>
<context>
    <name>Brevano_Page</name>
    <message>
        <source>New</source>
        <translation>新</translation>
    </message>
</context>
<context>
    <name>BufferbloatCardContent</name>
    <message>
        <source>Metrics:</source>
        <translation>指标：</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>性能</translation>
    </message>
    <message>
        <source>Bufferbloat</source>
        <translation>缓冲膨胀</translation>
    </message>
    <message>
        <source>Shows how your connection handles heavy traffic. Lower latency increases indicate better stability.</source>
        <translation>显示你的连接如何应对大流量。延迟增幅越小，稳定性越好。</translation>
    </message>
    <message>
        <source>A+</source>
        <translation>A+</translation>
    </message>
    <message>
        <source>Latency increase &amp;lt; 5 ms</source>
        <translation>延迟增加 &amp;lt; 5 ms</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Latency increase &amp;lt; 30 ms</source>
        <translation>延迟增加 &amp;lt; 30 ms</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Latency increase &amp;lt; 60 ms</source>
        <translation>延迟增加 &amp;lt; 60 ms</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Latency increase &amp;lt; 200 ms</source>
        <translation>延迟增加 &amp;lt; 200 ms</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Latency increase &amp;lt; 400 ms</source>
        <translation>延迟增加 &amp;lt; 400 ms</translation>
    </message>
    <message>
        <source>F</source>
        <translation>F</translation>
    </message>
    <message>
        <source>Latency increase &gt;= 400 ms</source>
        <translation>延迟增加 &gt;= 400 ms</translation>
    </message>
</context>
<context>
    <name>CardServerSelection</name>
    <message>
        <source>Recommended</source>
        <translation>推荐</translation>
    </message>
    <message>
        <source>This Game does not have %1 server selection.</source>
        <translation>此游戏不支持%1服务器选择。</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>不可用</translation>
    </message>
</context>
<context>
    <name>CardsConnectionDelegate</name>
    <message>
        <source>Automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Community Server</source>
        <translation>社区服务器</translation>
    </message>
    <message>
        <source>Choose another server</source>
        <translation>选择其他服务器</translation>
    </message>
    <message>
        <source>Direct connection</source>
        <translation>直连</translation>
    </message>
</context>
<context>
    <name>ComboboxRoutes</name>
    <message>
        <source>TCP Protocol</source>
        <translation>TCP 协议</translation>
    </message>
    <message>
        <source>UDP Protocol</source>
        <translation>UDP 协议</translation>
    </message>
    <message>
        <source>The connection-oriented protocol provides reliable communication with many features.</source>
        <translation>面向连接的协议，通信可靠，功能丰富。</translation>
    </message>
    <message>
        <source>Connectionless real-time transport protocol offers faster communication process but poor reliability.</source>
        <translation>无连接的实时传输协议，通信更快但可靠性较差。</translation>
    </message>
</context>
<context>
    <name>CommunityServerCard</name>
    <message>
        <source>Official website</source>
        <translation>官方网站</translation>
    </message>
    <message>
        <source>Optimize server</source>
        <translation>优化服务器</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>配置</translation>
    </message>
    <message>
        <source>Favorite not removed</source>
        <translation>收藏未取消</translation>
    </message>
    <message>
        <source>Favorite not saved</source>
        <translation>收藏未保存</translation>
    </message>
    <message>
        <source>Your favorites could not be saved, so they stay as they were. Please try again.</source>
        <translation>无法保存你的收藏，因此收藏保持不变。请重试。</translation>
    </message>
</context>
<context>
    <name>CommunityServers</name>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Adventure</source>
        <translation>冒险</translation>
    </message>
    <message>
        <source>Arcade</source>
        <translation>街机</translation>
    </message>
    <message>
        <source>ARPG</source>
        <translation>ARPG</translation>
    </message>
    <message>
        <source>Battle Royale</source>
        <translation>大逃杀</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>卡牌</translation>
    </message>
    <message>
        <source>Co-Op</source>
        <translation>合作</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Fight</source>
        <translation>格斗</translation>
    </message>
    <message>
        <source>Hack and Slash</source>
        <translation>砍杀</translation>
    </message>
    <message>
        <source>Horror</source>
        <translation>恐怖</translation>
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
        <translation>竞速</translation>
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
        <translation>沙盒</translation>
    </message>
    <message>
        <source>Shooter</source>
        <translation>射击</translation>
    </message>
    <message>
        <source>Simulation</source>
        <translation>模拟</translation>
    </message>
    <message>
        <source>Soulslike</source>
        <translation>类魂</translation>
    </message>
    <message>
        <source>Sport</source>
        <translation>体育</translation>
    </message>
    <message>
        <source>Strategy</source>
        <translation>策略</translation>
    </message>
    <message>
        <source>Survivor</source>
        <translation>生存</translation>
    </message>
    <message>
        <source>Tower Defense</source>
        <translation>塔防</translation>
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
        <translation>回合制</translation>
    </message>
    <message>
        <source>VR</source>
        <translation>VR</translation>
    </message>
    <message>
        <source>Community Servers</source>
        <translation>社区服务器</translation>
    </message>
    <message>
        <source>Want your server here?</source>
        <translation>想让你的服务器出现在这里？</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>无结果</translation>
    </message>
    <message>
        <source>Nothing matched your search or filters.</source>
        <translation>没有与你的搜索或筛选条件匹配的内容。</translation>
    </message>
    <message>
        <source>Explore other options. &lt;a href=&quot;#&quot;&gt;View all games&lt;/a&gt;</source>
        <translation>看看其他选项。&lt;a href=&quot;#&quot;&gt;查看所有游戏&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>CommunityServersFilterBar</name>
    <message>
        <source>Newest</source>
        <translation>最新</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>最近</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>收藏</translation>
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
        <translation>探索并畅玩</translation>
    </message>
    <message>
        <source>Play on the best community servers with free Brevano optimization, ensuring better network performance for private games</source>
        <translation>在最佳社区服务器上畅玩，享受免费的 Brevano 优化，让私服游戏的网络表现更好</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>筛选</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
</context>
<context>
    <name>ConnectionBar</name>
    <message>
        <source>Connections</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Go to Connections</source>
        <translation>前往连接</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Setting not saved</source>
        <translation>设置未保存</translation>
    </message>
    <message>
        <source>The change could not be saved, so the game keeps its earlier setting. Please try again.</source>
        <translation>无法保存此更改，因此游戏保留之前的设置。请重试。</translation>
    </message>
</context>
<context>
    <name>ConnectionDetails</name>
    <message>
        <source>%1 connection details</source>
        <translation>%1 连接详情</translation>
    </message>
    <message>
        <source>General status</source>
        <translation>总体状态</translation>
    </message>
    <message>
        <source>Ping</source>
        <translation>延迟</translation>
    </message>
    <message>
        <source>Data connection</source>
        <translation>数据连接</translation>
    </message>
    <message>
        <source>Ping chart</source>
        <translation>延迟图表</translation>
    </message>
    <message>
        <source>Route details</source>
        <translation>路由详情</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
</context>
<context>
    <name>ConnectionDetailsRows</name>
    <message>
        <source>Brevano server</source>
        <translation>Brevano 服务器</translation>
    </message>
    <message>
        <source>Game server</source>
        <translation>游戏服务器</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>时长</translation>
    </message>
    <message>
        <source>Protocol / Port</source>
        <translation>协议 / 端口</translation>
    </message>
    <message>
        <source>Last ping</source>
        <translation>最近延迟</translation>
    </message>
    <message>
        <source>Average ping</source>
        <translation>平均延迟</translation>
    </message>
    <message>
        <source>Bytes sent</source>
        <translation>已发送字节</translation>
    </message>
    <message>
        <source>Bytes received</source>
        <translation>已接收字节</translation>
    </message>
    <message>
        <source>Jitter</source>
        <translation>抖动</translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation>丢包</translation>
    </message>
    <message>
        <source>Highest ping</source>
        <translation>最高延迟</translation>
    </message>
    <message>
        <source>Lowest ping</source>
        <translation>最低延迟</translation>
    </message>
    <message>
        <source>%1 (ended)</source>
        <translation>%1（已结束）</translation>
    </message>
</context>
<context>
    <name>ConnectionPage</name>
    <message>
        <source>Connections</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>教程</translation>
    </message>
    <message>
        <source>ALL SET,</source>
        <translation>一切就绪，</translation>
    </message>
    <message>
        <source>ENJOY!</source>
        <translation>尽情畅玩！</translation>
    </message>
    <message>
        <source>You configured your first application!</source>
        <translation>你已配置好第一个应用！</translation>
    </message>
    <message>
        <source>Now, all you need is to open the game and enjoy the full experience of Brevano.</source>
        <translation>现在，只需打开游戏，即可全面体验 Brevano。</translation>
    </message>
    <message>
        <source>Add another game</source>
        <translation>添加其他游戏</translation>
    </message>
    <message>
        <source>Enjoy now</source>
        <translation>立即畅玩</translation>
    </message>
    <message>
        <source>Routes applied successfully!</source>
        <translation>路由应用成功！</translation>
    </message>
    <message>
        <source>Start the game and enjoy a stable connection.</source>
        <translation>启动游戏，享受稳定连接。</translation>
    </message>
</context>
<context>
    <name>ConnectionsClosed</name>
    <message>
        <source>Application</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>协议</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>已发送</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>已接收</translation>
    </message>
    <message>
        <source>Ping</source>
        <translation>延迟</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>详情</translation>
    </message>
    <message>
        <source>Multi internet enabled</source>
        <translation>Multi Internet 已启用</translation>
    </message>
    <message>
        <source>Multi internet inactive</source>
        <translation>Multi Internet 未激活</translation>
    </message>
    <message>
        <source>We are using more than one connection simultaneously to optimize your applications, preventing interruptions in your sessions.</source>
        <translation>我们正同时使用多个连接来优化你的应用，防止游戏过程中断。</translation>
    </message>
    <message>
        <source>Needs attention. Only one interface with active service; Multi Internet is currently inactive. You need 2+ interfaces.</source>
        <translation>需要注意。仅有一个网络接口的服务处于活动状态；Multi Internet 当前未激活。你需要 2 个或以上接口。</translation>
    </message>
    <message>
        <source>Connection details</source>
        <translation>连接详情</translation>
    </message>
    <message>
        <source>Brevano server</source>
        <translation>Brevano 服务器</translation>
    </message>
    <message>
        <source>Game server</source>
        <translation>游戏服务器</translation>
    </message>
</context>
<context>
    <name>ConnectionsEmptyState</name>
    <message>
        <source>No apps configured</source>
        <translation>未配置应用</translation>
    </message>
    <message>
        <source>Add an app to configure an optimized route, improving stability and ping.</source>
        <translation>添加应用以配置优化路由，提升稳定性并降低延迟。</translation>
    </message>
    <message>
        <source>Need help? Run &lt;a href=&quot;#&quot;&gt; Quick Setup &lt;/a&gt;</source>
        <translation>需要帮助？运行&lt;a href=&quot;#&quot;&gt;快速设置&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>ConnectionsModel</name>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
</context>
<context>
    <name>ConnectionsWaitingConnection</name>
    <message>
        <source>Brevano service unreachable</source>
        <translation>无法连接 Brevano 服务</translation>
    </message>
    <message>
        <source>Your games go on directly, and are optimized again once the service answers.</source>
        <translation>你的游戏将直连运行，服务恢复响应后会重新加速。</translation>
    </message>
    <message>
        <source>Direct connection</source>
        <translation>直连</translation>
    </message>
    <message>
        <source>No Brevano route carries your game at the moment: it goes on directly, and is optimized again once a route does.</source>
        <translation>目前没有 Brevano 路由承载你的游戏：它将直连运行，有路由承载后会重新加速。</translation>
    </message>
</context>
<context>
    <name>ContinentSelection</name>
    <message>
        <source>Where do you want to check the ping?</source>
        <translation>你想在哪里检测延迟？</translation>
    </message>
    <message>
        <source>Select which game and server to analyze. Uncheck any you don&apos;t need, or keep all selected to check all available servers.</source>
        <translation>选择要分析的游戏和服务器。取消勾选不需要的项目，或保持全选以检测所有可用服务器。</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>%1 available server regions</source>
        <translation>%1 个可用服务器地区</translation>
    </message>
    <message>
        <source>Change game</source>
        <translation>更换游戏</translation>
    </message>
    <message>
        <source>Server region</source>
        <translation>服务器地区</translation>
    </message>
    <message>
        <source>Server locations</source>
        <translation>服务器位置</translation>
    </message>
    <message>
        <source>Ping measurement unavailable</source>
        <translation>无法测量延迟</translation>
    </message>
    <message>
        <source>It could be a server issue or a temporary error. Please try again later.</source>
        <translation>可能是服务器问题或临时错误。请稍后再试。</translation>
    </message>
    <message>
        <source>1 available server region</source>
        <translation>1 个可用的服务器地区</translation>
    </message>
</context>
<context>
    <name>CustomComboboxPingChart</name>
    <message>
        <source>1 min</source>
        <translation>1 分钟</translation>
    </message>
    <message>
        <source>5 min</source>
        <translation>5 分钟</translation>
    </message>
    <message>
        <source>15 min</source>
        <translation>15 分钟</translation>
    </message>
    <message>
        <source>30 min</source>
        <translation>30 分钟</translation>
    </message>
</context>
<context>
    <name>CustomLegend</name>
    <message>
        <source>Actual ping</source>
        <translation>实际延迟</translation>
    </message>
</context>
<context>
    <name>DNSOptimizerTab</name>
    <message>
        <source>Good</source>
        <translation>良好</translation>
    </message>
    <message>
        <source>Fair</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Poor</source>
        <translation>较差</translation>
    </message>
    <message>
        <source>Unresponsive</source>
        <translation>无响应</translation>
    </message>
    <message>
        <source>Not measured</source>
        <translation>未测量</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>This DNS entry refers to the local/Windows DNS and may be cached, so its response time cannot be reliably measured.</source>
        <translation>此 DNS 条目指向本地/Windows DNS，可能存在缓存，因此无法可靠地测量其响应时间。</translation>
    </message>
    <message>
        <source>Default Windows DNS applied!</source>
        <translation>已应用 Windows 默认 DNS！</translation>
    </message>
    <message>
        <source>Your DNS settings have been reset to the Windows default.</source>
        <translation>你的 DNS 设置已重置为 Windows 默认值。</translation>
    </message>
    <message>
        <source>Refreshing DNS list...</source>
        <translation>正在刷新 DNS 列表...</translation>
    </message>
    <message>
        <source>Testing all DNS servers and updating their ranks.</source>
        <translation>正在测试所有 DNS 服务器并更新排名。</translation>
    </message>
    <message>
        <source>Fastest DNS applied!</source>
        <translation>已应用最快的 DNS！</translation>
    </message>
    <message>
        <source>Your connection is now using the fastest DNS server available.</source>
        <translation>你的连接现在使用的是最快的可用 DNS 服务器。</translation>
    </message>
    <message>
        <source>DNS applied!</source>
        <translation>DNS 已应用！</translation>
    </message>
    <message>
        <source>Your connection is now using the selected DNS server.</source>
        <translation>你的连接现在使用的是所选 DNS 服务器。</translation>
    </message>
    <message>
        <source>Fastest DNS already applied!</source>
        <translation>已在使用最快的 DNS！</translation>
    </message>
    <message>
        <source>Your connection is already using the fastest DNS server available.</source>
        <translation>你的连接已在使用最快的可用 DNS 服务器。</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>出错了！</translation>
    </message>
    <message>
        <source>Unable to apply the DNS server. Please try again or contact support.</source>
        <translation>无法应用该 DNS 服务器。请重试或联系客服。</translation>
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
        <translation>&gt; 200 ms 或无响应</translation>
    </message>
    <message>
        <source>Unable to complete the DNS test.</source>
        <translation>无法完成 DNS 测试。</translation>
    </message>
    <message>
        <source>Something interrupted the automatic analysis.</source>
        <translation>自动分析被中断。</translation>
    </message>
    <message>
        <source>&lt;a href=&apos;#&apos;&gt;Try again&lt;/a&gt; or come back later.</source>
        <translation>&lt;a href=&apos;#&apos;&gt;重试&lt;/a&gt;或稍后再来。</translation>
    </message>
    <message>
        <source>Choose fastest</source>
        <translation>选择最快</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>DNS Optimizer needs a network connection with a default gateway</source>
        <translation>DNS 优化需要带有默认网关的网络连接</translation>
    </message>
    <message>
        <source>Connect to a network through a router or gateway to enable it.</source>
        <translation>请通过路由器或网关连接到网络以启用它。</translation>
    </message>
</context>
<context>
    <name>DiagnosticInterface</name>
    <message>
        <source>Gateway: %1</source>
        <translation>网关：%1</translation>
    </message>
    <message>
        <source>Cannot find gateway: %1</source>
        <translation>找不到网关：%1</translation>
    </message>
</context>
<context>
    <name>DiagnosticServer</name>
    <message>
        <source>Monitoring started</source>
        <translation>监控已开始</translation>
    </message>
    <message>
        <source>Monitoring stopped</source>
        <translation>监控已停止</translation>
    </message>
    <message>
        <source>Spike detected (%1 ms)</source>
        <translation>检测到峰值（%1 ms）</translation>
    </message>
</context>
<context>
    <name>DiagnosticTest</name>
    <message>
        <source>DNS resolution timed out</source>
        <translation>DNS 解析超时</translation>
    </message>
    <message>
        <source>Host %1 lookup failed: %2</source>
        <translation>主机 %1 查询失败：%2</translation>
    </message>
    <message>
        <source>Host %1 lookup failed: no address found</source>
        <translation>主机 %1 查询失败：未找到地址</translation>
    </message>
    <message>
        <source>%1 has no address the chosen interface can reach (%2)</source>
        <translation>%1 没有所选网络接口可以访问的地址 (%2)</translation>
    </message>
</context>
<context>
    <name>Diagnostics</name>
    <message>
        <source>Network Analyzer</source>
        <translation>网络分析器</translation>
    </message>
    <message>
        <source>Real-time monitoring</source>
        <translation>实时监控</translation>
    </message>
    <message>
        <source>Scanner</source>
        <translation>扫描器</translation>
    </message>
    <message>
        <source>Ping for games</source>
        <translation>游戏延迟</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>工具</translation>
    </message>
</context>
<context>
    <name>Diagram</name>
    <message>
        <source>Destination</source>
        <translation>目标</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
</context>
<context>
    <name>DiagramPage</name>
    <message>
        <source>Measuring the routes again...</source>
        <translation>正在重新测量路由...</translation>
    </message>
    <message>
        <source>Diagram updated successfully.</source>
        <translation>图表更新成功。</translation>
    </message>
    <message>
        <source>Diagram updated failed. Try again</source>
        <translation>图表更新失败。请重试</translation>
    </message>
    <message>
        <source>Game route diagram</source>
        <translation>游戏路由图</translation>
    </message>
    <message>
        <source>Refresh diagram</source>
        <translation>刷新图表</translation>
    </message>
    <message>
        <source>Multi internet inactive</source>
        <translation>Multi Internet 未激活</translation>
    </message>
    <message>
        <source>Multi internet enabled</source>
        <translation>Multi Internet 已启用</translation>
    </message>
    <message>
        <source>Needs attention. Only one interface with active service; Multi Internet is currently inactive. You need 2+ interfaces.</source>
        <translation>需要注意。仅有一个网络接口的服务处于活动状态；Multi Internet 当前未激活。你需要 2 个或以上接口。</translation>
    </message>
    <message>
        <source>We are using more than one connection simultaneously to optimize your applications, preventing interruptions in your sessions.</source>
        <translation>我们正同时使用多个连接来优化你的应用，防止游戏过程中断。</translation>
    </message>
    <message>
        <source>Estimated ping (%1)</source>
        <translation>预估延迟（%1）</translation>
    </message>
    <message>
        <source>Estimated ping</source>
        <translation>预估延迟</translation>
    </message>
</context>
<context>
    <name>DnsCurrentTag</name>
    <message>
        <source>Current</source>
        <translation>当前</translation>
    </message>
</context>
<context>
    <name>DnsFastestTag</name>
    <message>
        <source>Fastest</source>
        <translation>最快</translation>
    </message>
</context>
<context>
    <name>DnsHeaderBar</name>
    <message>
        <source>Rank DNS servers</source>
        <translation>DNS 服务器排名</translation>
    </message>
    <message>
        <source>DNS response time</source>
        <translation>DNS 响应时间</translation>
    </message>
    <message>
        <source>An efficient DNS speeds up address resolution, leading to faster and more stable connections.</source>
        <translation>高效的 DNS 可加快地址解析，让连接更快、更稳定。</translation>
    </message>
    <message>
        <source>Updated at %1</source>
        <translation>更新于 %1</translation>
    </message>
    <message>
        <source>Run test again</source>
        <translation>重新测试</translation>
    </message>
    <message>
        <source>Update DNS analyses</source>
        <translation>更新 DNS 分析</translation>
    </message>
    <message>
        <source>Reset Windows default</source>
        <translation>恢复 Windows 默认</translation>
    </message>
</context>
<context>
    <name>DnsResponseRow</name>
    <message>
        <source>Avg. response</source>
        <translation>平均响应</translation>
    </message>
</context>
<context>
    <name>DnsTest</name>
    <message>
        <source>Cannot determine the system DNS servers</source>
        <translation>无法确定系统 DNS 服务器</translation>
    </message>
    <message>
        <source>Local Network</source>
        <translation>本地网络</translation>
    </message>
    <message>
        <source>Local DNS server</source>
        <translation>本地 DNS 服务器</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>DNS resolution is not working, check your DNS configuration</source>
        <translation>DNS 解析无法正常工作，请检查你的 DNS 配置</translation>
    </message>
</context>
<context>
    <name>DnsTestingPanel</name>
    <message>
        <source>Testing DNS servers</source>
        <translation>正在测试 DNS 服务器</translation>
    </message>
    <message>
        <source>This will only take a few seconds...</source>
        <translation>只需几秒钟...</translation>
    </message>
</context>
<context>
    <name>DynamicCarousel</name>
    <message>
        <source>Play</source>
        <translation>开玩</translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <source>An error occured while loading</source>
        <translation>加载时出错</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>重试</translation>
    </message>
</context>
<context>
    <name>Exceptions</name>
    <message>
        <source>Add exception</source>
        <translation>添加例外</translation>
    </message>
    <message>
        <source>Choose apps to bypass speed limits</source>
        <translation>选择不受限速影响的应用</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Add App.exe</source>
        <translation>添加 App.exe</translation>
    </message>
    <message>
        <source>No exceptions added</source>
        <translation>未添加例外</translation>
    </message>
    <message>
        <source>Add apps to bypass speed restricionts. Data will appear.</source>
        <translation>在此添加的应用不受速度限制。</translation>
    </message>
    <message>
        <source>Unrestricted downloads? &lt;a href=&quot;#&quot;&gt; Add App &lt;/a&gt;</source>
        <translation>需要不限速下载？&lt;a href=&quot;#&quot;&gt;添加应用&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>本地</translation>
    </message>
    <message>
        <source>Clear Exceptions</source>
        <translation>清除例外</translation>
    </message>
    <message>
        <source>Are you sure you want to clear all exceptions?</source>
        <translation>确定要清除所有例外吗？</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>出错了！</translation>
    </message>
    <message>
        <source>The program could not be added to the exceptions. It may be listed already.</source>
        <translation>无法将该程序添加到例外。它可能已在列表中。</translation>
    </message>
    <message>
        <source>The exception could not be removed. Try again or contact support.</source>
        <translation>无法移除该例外。请重试或联系客服。</translation>
    </message>
    <message>
        <source>The exceptions could not be cleared. Try again or contact support.</source>
        <translation>无法清除例外。请重试或联系客服。</translation>
    </message>
</context>
<context>
    <name>ExportResultButton</name>
    <message>
        <source>Export result</source>
        <translation>导出结果</translation>
    </message>
</context>
<context>
    <name>FTUE</name>
    <message>
        <source>the app</source>
        <translation>该应用</translation>
    </message>
    <message>
        <source>Exit tutorial</source>
        <translation>退出教程</translation>
    </message>
    <message>
        <source>If you exit now, your progress won’t be saved.</source>
        <translation>如果现在退出，你的进度将不会保存。</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>要退出教程吗？</translation>
    </message>
    <message>
        <source>Continue tutorial</source>
        <translation>继续教程</translation>
    </message>
    <message>
        <source>Restart tutorial</source>
        <translation>重新开始教程</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Yes, exit tutorial</source>
        <translation>是，退出教程</translation>
    </message>
</context>
<context>
    <name>FTUEStartModal</name>
    <message>
        <source>Learn how to set up a game.</source>
        <translation>了解如何设置游戏。</translation>
    </message>
    <message>
        <source>This is a route configuration simulation. After completing the tutorial, follow the instructions to set up your game.</source>
        <translation>这是路由配置模拟。完成教程后，请按照说明设置你的游戏。</translation>
    </message>
    <message>
        <source>Skip tutorial</source>
        <translation>跳过教程</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
</context>
<context>
    <name>FTUESteps</name>
    <message>
        <source>Choose the game or app to optimize</source>
        <translation>选择要优化的游戏或应用</translation>
    </message>
    <message>
        <source>Use the search to quickly find the application you want to optimize.</source>
        <translation>使用搜索快速找到要优化的应用。</translation>
    </message>
    <message>
        <source>Select a region or server for %1</source>
        <translation>为 %1 选择地区或服务器</translation>
    </message>
    <message>
        <source>Click here to open the selection of servers.</source>
        <translation>点击此处打开服务器选择。</translation>
    </message>
    <message>
        <source>You will have the opportunity to choose between Automatic, Manual or Community if available.</source>
        <translation>你可以选择自动、手动，或在可用时选择社区。</translation>
    </message>
    <message>
        <source>Route type selection</source>
        <translation>路由类型选择</translation>
    </message>
    <message>
        <source>Automatic:</source>
        <translation>自动：</translation>
    </message>
    <message>
        <source> dynamically selects the best route for your connection.</source>
        <translation> 动态为你的连接选择最佳路由。</translation>
    </message>
    <message>
        <source>Manual:</source>
        <translation>手动：</translation>
    </message>
    <message>
        <source> lets you choose the server yourself.</source>
        <translation> 让你自行选择服务器。</translation>
    </message>
    <message>
        <source>Community:</source>
        <translation>社区：</translation>
    </message>
    <message>
        <source> lets you connect through a community server.</source>
        <translation> 让你通过社区服务器连接。</translation>
    </message>
    <message>
        <source>Available route types depend on the selected app.</source>
        <translation>可用的路由类型取决于所选应用。</translation>
    </message>
    <message>
        <source>If an option is unavailable or not displayed, it means that route type isn&apos;t supported for this app.</source>
        <translation>如果某个选项不可用或未显示，说明此应用不支持该路由类型。</translation>
    </message>
    <message>
        <source>Choose how to connect</source>
        <translation>选择连接方式</translation>
    </message>
    <message>
        <source> Choose &quot;All regions&quot; when available for the best results, or select your preferred region.</source>
        <translation> 如果可用，选择“所有地区”以获得最佳效果，或选择你偏好的地区。</translation>
    </message>
    <message>
        <source> First choose your region, then select the Brevano server you prefer.</source>
        <translation> 先选择地区，再选择你偏好的 Brevano 服务器。</translation>
    </message>
    <message>
        <source> Choose a community server from one of our partners to optimize and play.</source>
        <translation> 从我们合作伙伴的社区服务器中选择一个，进行优化并开玩。</translation>
    </message>
    <message>
        <source>For best results, choose the destination server for your game (and not necessarily the one closest to your home) with the lowest latency available.</source>
        <translation>为获得最佳效果，请选择游戏的目标服务器（不一定是离你家最近的），并选择延迟最低的。</translation>
    </message>
    <message>
        <source>Advanced options</source>
        <translation>高级选项</translation>
    </message>
    <message>
        <source>Redirect login:</source>
        <translation>重定向登录：</translation>
    </message>
    <message>
        <source> When you turn this on, Brevano sends your login through our servers. Note: Not every game has this option available.</source>
        <translation> 开启后，Brevano 会通过我们的服务器发送你的登录请求。注意：并非所有游戏都提供此选项。</translation>
    </message>
    <message>
        <source>Re-optimize:</source>
        <translation>重新优化：</translation>
    </message>
    <message>
        <source> This refreshes your game routes, but you might lose connection for a moment.</source>
        <translation> 刷新你的游戏路由，但可能会短暂断开连接。</translation>
    </message>
    <message>
        <source>Advanced settings:</source>
        <translation>高级设置：</translation>
    </message>
    <message>
        <source> Here you can tweak more options for your connection, like prioritizing local routes.</source>
        <translation> 在这里可以调整更多连接选项，例如优先使用本地路由。</translation>
    </message>
    <message>
        <source>Use these features only if you’re familiar with network settings or if you’re having trouble connecting to the game lobby.</source>
        <translation>仅在你熟悉网络设置，或无法连接到游戏大厅时使用这些功能。</translation>
    </message>
    <message>
        <source>Ready to optimize</source>
        <translation>准备优化</translation>
    </message>
    <message>
        <source>Now click &quot;Apply routes&quot; to optimize your connection.</source>
        <translation>现在点击“应用路由”来优化你的连接。</translation>
    </message>
</context>
<context>
    <name>FileDownloader</name>
    <message>
        <source>Network access is not available</source>
        <translation>网络不可用</translation>
    </message>
    <message>
        <source>Network error %1: %2</source>
        <translation>网络错误 %1：%2</translation>
    </message>
</context>
<context>
    <name>FpsBoostController</name>
    <message>
        <source>Cannot switch state</source>
        <translation>无法切换状态</translation>
    </message>
    <message>
        <source>Failed to optimize Power Plan</source>
        <translation>电源计划优化失败</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>Could not restart computer</source>
        <translation>无法重启电脑</translation>
    </message>
    <message>
        <source>Energy Efficient Ethernet (EEE) reduce power consumption during periods of low data activity, but leads to performance impact. But to disable EEE now, network adapters must be restarted and Internet-connections must be interrupted.</source>
        <translation>节能以太网（EEE）会在数据活动较少时降低功耗，但会影响性能。若要立即禁用 EEE，必须重启网络适配器，网络连接也会中断。</translation>
    </message>
    <message>
        <source>Disable EEE and restart network adapters now?</source>
        <translation>立即禁用 EEE 并重启网络适配器？</translation>
    </message>
    <message>
        <source>Failed to switch Energy Efficient Ethernet state</source>
        <translation>切换节能以太网状态失败</translation>
    </message>
    <message>
        <source>Failed to switch state of Core Parking</source>
        <translation>切换核心停车状态失败</translation>
    </message>
    <message>
        <source>Failed to switch state of NTFS Last Access Update</source>
        <translation>切换 NTFS 上次访问时间更新状态失败</translation>
    </message>
    <message>
        <source>Failed to switch state of Windows Performance Counters</source>
        <translation>切换 Windows 性能计数器状态失败</translation>
    </message>
    <message>
        <source>Failed to switch SuperFetch state</source>
        <translation>切换 SuperFetch 状态失败</translation>
    </message>
    <message>
        <source>Failed to switch Windows Search state</source>
        <translation>切换 Windows 搜索状态失败</translation>
    </message>
</context>
<context>
    <name>GamePage</name>
    <message>
        <source>Choose a region or server</source>
        <translation>选择地区或服务器</translation>
    </message>
    <message>
        <source>Activate in-game overlay</source>
        <translation>启用游戏内叠加层</translation>
    </message>
    <message>
        <source>To enable this feature, we will need to change some settings for you.</source>
        <translation>要启用此功能，我们需要为你更改一些设置。</translation>
    </message>
    <message>
        <source>This can include:&lt;br&gt; • Turning on &quot;Hardware data monitoring&quot; in &lt;i&gt;General Settings&lt;/i&gt;; and/or&lt;br&gt; • Turn off the &quot;Turn off Windows Performance Counters&quot; setting in &lt;i&gt;System Tweaks&lt;/i&gt;.&lt;br&gt;&lt;br&gt; Otherwise the overlay won&apos;t work.</source>
        <translation>可能包括：&lt;br&gt; • 在&lt;i&gt;常规设置&lt;/i&gt;中开启“硬件数据监控”；和/或&lt;br&gt; • 在&lt;i&gt;系统调整&lt;/i&gt;中关闭“关闭 Windows 性能计数器”设置。&lt;br&gt;&lt;br&gt; 否则叠加层将无法工作。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Restart PC to apply changes</source>
        <translation>重启电脑以应用更改</translation>
    </message>
    <message>
        <source>Apply changes</source>
        <translation>应用更改</translation>
    </message>
    <message>
        <source>Reset app settings</source>
        <translation>重置应用设置</translation>
    </message>
    <message>
        <source>This will reset the route settings for this application, clearing any applied routes and advanced configurations.</source>
        <translation>这将重置此应用的路由设置，清除所有已应用的路由和高级配置。</translation>
    </message>
    <message>
        <source>Do you want to continue? </source>
        <translation>要继续吗？ </translation>
    </message>
    <message>
        <source>Yes, reset</source>
        <translation>是，重置</translation>
    </message>
    <message>
        <source>Successfully optimized routes.</source>
        <translation>路由优化成功。</translation>
    </message>
    <message>
        <source>Overlay enabled!</source>
        <translation>叠加层已启用！</translation>
    </message>
    <message>
        <source>Open the game and view the data.</source>
        <translation>打开游戏即可查看数据。</translation>
    </message>
    <message>
        <source>Settings reset sucessfully.</source>
        <translation>设置重置成功。</translation>
    </message>
    <message>
        <source>Routes not disabled</source>
        <translation>路由未停用</translation>
    </message>
    <message>
        <source>The settings were reset, but the routes could not be disabled. Please try again.</source>
        <translation>设置已重置，但无法停用路由。请重试。</translation>
    </message>
    <message>
        <source>Setting not saved</source>
        <translation>设置未保存</translation>
    </message>
    <message>
        <source>The change could not be saved, so the game keeps its earlier setting. Please try again.</source>
        <translation>无法保存此更改，因此游戏保留之前的设置。请重试。</translation>
    </message>
    <message>
        <source>Settings not reset</source>
        <translation>设置未重置</translation>
    </message>
    <message>
        <source>The settings could not be saved, so they stay as they were. Please try again.</source>
        <translation>无法保存设置，因此设置保持不变。请重试。</translation>
    </message>
    <message>
        <source>Routes could not be optimized.</source>
        <translation>无法优化路由。</translation>
    </message>
    <message>
        <source>No server of the service answered the measurement. Check your connection and try again later.</source>
        <translation>服务的服务器均未响应测量。请检查您的网络连接，稍后再试。</translation>
    </message>
    <message>
        <source>Overlay not turned on</source>
        <translation>叠加层未开启</translation>
    </message>
    <message>
        <source>Hardware data monitoring could not be saved, so the overlay stays off. Please try again.</source>
        <translation>无法保存硬件数据监控设置，因此叠加层仍保持关闭。请重试。</translation>
    </message>
</context>
<context>
    <name>GamePageController</name>
    <message>
        <source>IPv6 route</source>
        <translation>IPv6 路由</translation>
    </message>
    <message>
        <source>IPv4 route</source>
        <translation>IPv4 路由</translation>
    </message>
    <message>
        <source>Fastest server</source>
        <translation>最快的服务器</translation>
    </message>
    <message>
        <source>Picked on connect</source>
        <translation>连接时选定</translation>
    </message>
</context>
<context>
    <name>GamePageDiagramArea</name>
    <message>
        <source>Server unavailable</source>
        <translation>服务器不可用</translation>
    </message>
    <message>
        <source>Looks like this selected server is taking a break.</source>
        <translation>所选服务器似乎暂时休息了。</translation>
    </message>
    <message>
        <source>Pick another one to keep gaming smooth.? &lt;a href=&quot;#&quot;&gt; Change server &lt;/a&gt;</source>
        <translation>换一个，让游戏保持流畅。&lt;a href=&quot;#&quot;&gt;更换服务器&lt;/a&gt;</translation>
    </message>
    <message>
        <source>No game route yet</source>
        <translation>暂无游戏路由</translation>
    </message>
    <message>
        <source>Select route to improve gameplay. Diagram will appear.</source>
        <translation>选择路由以提升游戏体验。图表将显示在这里。</translation>
    </message>
    <message>
        <source>Need guidance? &lt;a href=&quot;#&quot;&gt; Tutorial &lt;/a&gt;</source>
        <translation>需要指导？&lt;a href=&quot;#&quot;&gt;教程&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Brevano service unreachable</source>
        <translation>无法连接 Brevano 服务</translation>
    </message>
    <message>
        <source>Your game goes on over its direct connection until the service answers again.</source>
        <translation>在服务恢复响应之前，你的游戏将通过直连继续运行。</translation>
    </message>
    <message>
        <source>Direct connection</source>
        <translation>直连</translation>
    </message>
    <message>
        <source>No Brevano route carries your game at the moment: it goes on directly, and is optimized again once a route does.</source>
        <translation>目前没有 Brevano 路由承载你的游戏：它将直连运行，有路由承载后会重新加速。</translation>
    </message>
</context>
<context>
    <name>GamePageHeaderButtons</name>
    <message>
        <source>Routes could not be applied.</source>
        <translation>无法应用路由。</translation>
    </message>
    <message>
        <source>Choose a region or server again and retry.</source>
        <translation>请重新选择地区或服务器后重试。</translation>
    </message>
    <message>
        <source>Routes applied successfully!</source>
        <translation>路由应用成功！</translation>
    </message>
    <message>
        <source>Start the game and enjoy a stable connection.</source>
        <translation>启动游戏，享受稳定连接。</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>重置设置</translation>
    </message>
    <message>
        <source>Apply routes</source>
        <translation>应用路由</translation>
    </message>
    <message>
        <source>Choose a region or server first.</source>
        <translation>请先选择地区或服务器。</translation>
    </message>
    <message>
        <source>Your choice could not be saved, so the game keeps its earlier routes. Please try again.</source>
        <translation>无法保存你的选择，因此游戏保留之前的路由。请重试。</translation>
    </message>
    <message>
        <source>The Brevano service cannot be reached, so your game goes on over its direct connection. Try again once the service answers.</source>
        <translation>无法连接 Brevano 服务，你的游戏将通过直连继续运行。请在服务恢复响应后重试。</translation>
    </message>
    <message>
        <source>No server of this choice can be reached at the moment. Choose another region or server, or try again later.</source>
        <translation>当前所选范围内的服务器均无法连接。请选择其他地区或服务器，或稍后重试。</translation>
    </message>
    <message>
        <source>The Brevano service cannot be reached, so no route can be applied now. Try again once the service answers.</source>
        <translation>无法连接 Brevano 服务，目前无法应用任何路由。请在服务恢复响应后重试。</translation>
    </message>
</context>
<context>
    <name>GamePageHeaderLine</name>
    <message>
        <source>Routes disabled successfully.</source>
        <translation>路由已成功禁用。</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>服务器</translation>
    </message>
    <message>
        <source>Choose the continent or region closest to the game server for best performance.</source>
        <translation>选择离游戏服务器最近的大洲或地区，以获得最佳性能。</translation>
    </message>
    <message>
        <source>Show connection and hardware performance data</source>
        <translation>显示连接和硬件性能数据</translation>
    </message>
    <message>
        <source>Activate the Game overlay to display real-time ping and hardware performance stats directly on your screen while gaming. Keep track of your connection speed and system usage without leaving the game.</source>
        <translation>启用游戏叠加层，在游戏时直接在屏幕上显示实时延迟和硬件性能数据。无需离开游戏即可掌握连接速度和系统占用情况。</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>已暂停</translation>
    </message>
    <message>
        <source>Disables the optimization setting. May cause disconnection.</source>
        <translation>禁用优化设置。可能导致断开连接。</translation>
    </message>
    <message>
        <source>Server unavailable</source>
        <translation>服务器不可用</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>出错了！</translation>
    </message>
    <message>
        <source>The routes could not be disabled. Please try again.</source>
        <translation>无法停用路由。请重试。</translation>
    </message>
    <message>
        <source>Direct connection</source>
        <translation>直连</translation>
    </message>
</context>
<context>
    <name>GamePageNetworkInterfacesModel</name>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
</context>
<context>
    <name>GamePageOptimizationRow</name>
    <message>
        <source>Redirect login</source>
        <translation>重定向登录</translation>
    </message>
    <message>
        <source>Re-optimize</source>
        <translation>重新优化</translation>
    </message>
    <message>
        <source>Advanced settings</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <source>Feel free to check out these options later. Click next to proceed.</source>
        <translation>这些选项可以稍后再查看。点击“下一步”继续。</translation>
    </message>
    <message>
        <source>Re-optimize all routes</source>
        <translation>重新优化所有路由</translation>
    </message>
    <message>
        <source>Do you really want to optimize all routes again? This action may take a few seconds.</source>
        <translation>确定要重新优化所有路由吗？此操作可能需要几秒钟。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Yes, re-optimize</source>
        <translation>是，重新优化</translation>
    </message>
    <message>
        <source>The Brevano service cannot be reached, so your routes cannot be measured now. Try again once the service answers.</source>
        <translation>无法连接 Brevano 服务，目前无法测量你的路由。请在服务恢复响应后重试。</translation>
    </message>
    <message>
        <source>No server of this choice can be reached at the moment, so there is no route to measure.</source>
        <translation>当前所选范围内的服务器均无法连接，没有可测量的路由。</translation>
    </message>
    <message>
        <source>Choose a region or server first.</source>
        <translation>请先选择地区或服务器。</translation>
    </message>
</context>
<context>
    <name>GamePageRouteSelection</name>
    <message>
        <source>Community</source>
        <translation>社区</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Choose another server</source>
        <translation>选择其他服务器</translation>
    </message>
    <message>
        <source>Not applied</source>
        <translation>未应用</translation>
    </message>
    <message>
        <source>Not applied yet. Until you apply it, the game keeps its applied mode: %1.</source>
        <translation>尚未应用。在您应用之前，游戏保持已应用的模式：%1。</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Community Server</source>
        <translation>社区服务器</translation>
    </message>
    <message>
        <source>Brevano service unreachable</source>
        <translation>无法连接 Brevano 服务</translation>
    </message>
</context>
<context>
    <name>GamesLibrary</name>
    <message>
        <source>Library</source>
        <translation>游戏库</translation>
    </message>
    <message>
        <source>Request game</source>
        <translation>申请添加游戏</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>无结果</translation>
    </message>
    <message>
        <source>We could not find &quot;%1&quot;.</source>
        <translation>找不到“%1”。</translation>
    </message>
    <message>
        <source>Did not find what you wanted? &lt;a href=&quot;#&quot;&gt; Request Game &lt;/a&gt;</source>
        <translation>没找到想要的？&lt;a href=&quot;#&quot;&gt;申请添加游戏&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>GamesLibraryTile</name>
    <message>
        <source>Disable %1</source>
        <translation>禁用 %1</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>配置</translation>
    </message>
</context>
<context>
    <name>GamesRepeaterComponent</name>
    <message>
        <source>Library</source>
        <translation>游戏库</translation>
    </message>
    <message>
        <source>%1 results</source>
        <translation>%1 个结果</translation>
    </message>
    <message>
        <source>Search for a game</source>
        <translation>搜索游戏</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>无结果</translation>
    </message>
    <message>
        <source>We could not find &quot;%1&quot;. The game may not be available for ping measurement right now.</source>
        <translation>找不到“%1”。该游戏目前可能无法进行延迟测量。</translation>
    </message>
    <message>
        <source>Ping measurement unavailable</source>
        <translation>无法测量延迟</translation>
    </message>
    <message>
        <source>It could be a server issue or a temporary error. Please try again later.</source>
        <translation>可能是服务器问题或临时错误。请稍后再试。</translation>
    </message>
    <message>
        <source>All programs</source>
        <translation>所有程序</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>游戏</translation>
    </message>
    <message>
        <source>Browser</source>
        <translation>浏览器</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>语音</translation>
    </message>
    <message>
        <source>Launcher</source>
        <translation>启动器</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>直播</translation>
    </message>
    <message>
        <source>Emulator</source>
        <translation>模拟器</translation>
    </message>
</context>
<context>
    <name>GamesView</name>
    <message>
        <source>Status: %1</source>
        <translation>状态：%1</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>代理</translation>
    </message>
    <message>
        <source>Live connections: %1</source>
        <translation>实时连接：%1</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>退出登录</translation>
    </message>
    <message>
        <source>Search games</source>
        <translation>搜索游戏</translation>
    </message>
    <message>
        <source>No games yet</source>
        <translation>暂无游戏</translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>General Settings</source>
        <translation>常规设置</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Settings reset!</source>
        <translation>设置已重置！</translation>
    </message>
    <message>
        <source>All settings have been reset to default.</source>
        <translation>所有设置已恢复为默认值。</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>需要重启</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>重启</translation>
    </message>
    <message>
        <source>After restarting, the NDIS driver will be activated.</source>
        <translation>重启后，NDIS 驱动程序将被激活。</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>出错了！</translation>
    </message>
    <message>
        <source>Unable to install the NDIS driver. Please try again or contact support.</source>
        <translation>无法安装 NDIS 驱动程序。请重试或联系客服。</translation>
    </message>
    <message>
        <source>Restarting Proxy</source>
        <translation>正在重启代理</translation>
    </message>
    <message>
        <source>The NDIS is currently not installed</source>
        <translation>NDIS 当前未安装</translation>
    </message>
    <message>
        <source>The NDIS is a legacy driver and doesn’t support some features.
We recommend the use of WFP, our modern driver.
Only install the NDIS if you’re having issues with WFP.</source>
        <translation>NDIS 是旧版驱动程序，不支持部分功能。
我们建议使用我们的新版驱动程序 WFP。
仅在 WFP 出现问题时安装 NDIS。</translation>
    </message>
    <message>
        <source>Do you want to continue with the NDIS installation?</source>
        <translation>要继续安装 NDIS 吗？</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Installing NDIS</source>
        <translation>正在安装 NDIS</translation>
    </message>
    <message>
        <source>Install NDIS</source>
        <translation>安装 NDIS</translation>
    </message>
    <message>
        <source>Installation successful!</source>
        <translation>安装成功！</translation>
    </message>
    <message>
        <source>You need to restart your PC to use the NDIS driver.</source>
        <translation>你需要重启电脑才能使用 NDIS 驱动程序。</translation>
    </message>
    <message>
        <source>Reset all settings to default</source>
        <translation>将所有设置恢复为默认</translation>
    </message>
    <message>
        <source>Are you sure you want to reset all settings to default?</source>
        <translation>确定要将所有设置恢复为默认吗？</translation>
    </message>
    <message>
        <source>Yes, reset</source>
        <translation>是，重置</translation>
    </message>
    <message>
        <source>Reset in progress...</source>
        <translation>正在重置...</translation>
    </message>
    <message>
        <source>We&apos;ll notify you once your reset Windows network settings is completed.</source>
        <translation>Windows 网络设置重置完成后，我们会通知你。</translation>
    </message>
    <message>
        <source>Reset Windows network settings</source>
        <translation>重置 Windows 网络设置</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>要继续吗？</translation>
    </message>
    <message>
        <source>Restart your PC to apply the changes</source>
        <translation>重启电脑以应用更改</translation>
    </message>
    <message>
        <source>After restarting, the reset of your Windows network settings will be fully applied.</source>
        <translation>重启后，Windows 网络设置的重置将完全生效。</translation>
    </message>
    <message>
        <source>Unable to reset Windows network settings. Please try again or contact support.</source>
        <translation>无法重置 Windows 网络设置。请重试或联系客服。</translation>
    </message>
    <message>
        <source>Apply shortcut to restart all connections</source>
        <translation>应用重启所有连接的快捷键</translation>
    </message>
    <message>
        <source>Are you sure you want to create a shortcut to quickly restart all Brevano connections?</source>
        <translation>确定要创建快捷键来快速重启所有 Brevano 连接吗？</translation>
    </message>
    <message>
        <source>Yes, apply</source>
        <translation>是，应用</translation>
    </message>
    <message>
        <source>Shortcut applied!</source>
        <translation>快捷键已应用！</translation>
    </message>
    <message>
        <source>A shortcut has been created to restart all Brevano connections.</source>
        <translation>已创建重启所有 Brevano 连接的快捷键。</translation>
    </message>
    <message>
        <source>Application behavior</source>
        <translation>应用行为</translation>
    </message>
    <message>
        <source>Launch on Windows startup</source>
        <translation>开机时启动</translation>
    </message>
    <message>
        <source>Brevano starts automatically when you boot up
your PC.</source>
        <translation>电脑开机时自动启动
Brevano。</translation>
    </message>
    <message>
        <source>Minimize to tray on close</source>
        <translation>关闭时最小化到托盘</translation>
    </message>
    <message>
        <source>Closing the window keeps Brevano running
in the background.</source>
        <translation>关闭窗口后 Brevano 将继续
在后台运行。</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>通知</translation>
    </message>
    <message>
        <source>Receive an alert when a connection starts</source>
        <translation>连接开始时接收提醒</translation>
    </message>
    <message>
        <source>Get notified when an Brevano connection starts.</source>
        <translation>Brevano 连接开始时通知我。</translation>
    </message>
    <message>
        <source>Receive server unavailable alerts</source>
        <translation>接收服务器不可用提醒</translation>
    </message>
    <message>
        <source>Get notified if your server goes down.</source>
        <translation>服务器宕机时通知我。</translation>
    </message>
    <message>
        <source>Some settings could not be reset. Try again or contact support.</source>
        <translation>部分设置无法重置。请重试或联系客服。</translation>
    </message>
    <message>
        <source>Your internet connection will be temporarily restarted to apply these changes. The route accuracy, the route protocols and the redirection method also go back to their defaults.</source>
        <translation>将暂时重启你的网络连接以应用这些更改。路由精度、路由协议和重定向方式也会恢复为默认值。</translation>
    </message>
    <message>
        <source>Shortcut not applied</source>
        <translation>快捷键未应用</translation>
    </message>
    <message>
        <source>The system refused this combination; the previous shortcut stays.</source>
        <translation>系统拒绝了此组合键；之前的快捷键保持不变。</translation>
    </message>
    <message>
        <source>The shortcut could not be saved, so nothing changed. Please try again.</source>
        <translation>无法保存快捷键，因此没有任何更改。请重试。</translation>
    </message>
    <message>
        <source>The system refused this combination; the shortcut stays off.</source>
        <translation>系统拒绝了此组合键；快捷键保持关闭。</translation>
    </message>
    <message>
        <source>The system refused this combination, and the earlier shortcut could not be saved back: Brevano tries this one again at the next start.</source>
        <translation>系统拒绝了此组合键，且无法恢复保存之前的快捷键：Brevano 下次启动时会再次尝试此组合键。</translation>
    </message>
</context>
<context>
    <name>GeneralSettingsController</name>
    <message>
        <source>Restart needed</source>
        <translation>需要重启</translation>
    </message>
    <message>
        <source>Please restart the system to use the NDIS driver</source>
        <translation>请重启系统以使用 NDIS 驱动程序</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>重启</translation>
    </message>
    <message>
        <source>Cannot change packet redirection method</source>
        <translation>无法更改数据包重定向方式</translation>
    </message>
    <message>
        <source>Beta - WFP driver is not available</source>
        <translation>Beta - WFP 驱动程序不可用</translation>
    </message>
    <message>
        <source>Legacy - NDIS driver is not available</source>
        <translation>旧版 - NDIS 驱动程序不可用</translation>
    </message>
</context>
<context>
    <name>HardwareInfoCard</name>
    <message>
        <source>Use</source>
        <translation>占用</translation>
    </message>
    <message>
        <source>No graphics adapter read</source>
        <translation>未读取到显卡</translation>
    </message>
    <message>
        <source>No processor read</source>
        <translation>未读取到处理器</translation>
    </message>
</context>
<context>
    <name>HealthMonitoringPanel</name>
    <message>
        <source>Latency</source>
        <translation>延迟</translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation>丢包</translation>
    </message>
    <message>
        <source>Jitter</source>
        <translation>抖动</translation>
    </message>
    <message>
        <source>Spikes</source>
        <translation>峰值</translation>
    </message>
    <message>
        <source>Connection health</source>
        <translation>连接健康度</translation>
    </message>
    <message>
        <source>Connection health status</source>
        <translation>连接健康状态</translation>
    </message>
    <message>
        <source>1. Stable – metrics are steady and within expected ranges.
2. Unstable – occasional spikes/variations; may affect gameplay.
3. Critical – very high latency/packet loss or frequent drops; severe impact.
4. Unknown – not enough data or internet service is down.
</source>
        <translation>1. 稳定 – 各项指标平稳，处于正常范围内。
2. 不稳定 – 偶有峰值/波动；可能影响游戏。
3. 严重 – 延迟/丢包极高或频繁掉线；影响严重。
4. 未知 – 数据不足或网络服务中断。
</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Help Center</source>
        <translation>帮助中心</translation>
    </message>
    <message>
        <source>Need help? Get support through the channels below.</source>
        <translation>需要帮助？通过以下渠道获取支持。</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>常见问题</translation>
    </message>
    <message>
        <source>Chat</source>
        <translation>聊天</translation>
    </message>
    <message>
        <source>Talk to support</source>
        <translation>联系客服</translation>
    </message>
    <message>
        <source>Discord</source>
        <translation>Discord</translation>
    </message>
    <message>
        <source>Join the community</source>
        <translation>加入社区</translation>
    </message>
    <message>
        <source>Disconnected?</source>
        <translation>断开连接了？</translation>
    </message>
    <message>
        <source>Scan with another device to get help.</source>
        <translation>用其他设备扫码获取帮助。</translation>
    </message>
    <message>
        <source>Common questions</source>
        <translation>常见问题</translation>
    </message>
</context>
<context>
    <name>HelpCenter</name>
    <message>
        <source>Help Center</source>
        <translation>帮助中心</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>常见问题</translation>
    </message>
    <message>
        <source>Find answers to common questions and learn how to get the most out of Brevano.</source>
        <translation>查找常见问题的解答，了解如何充分利用 Brevano。</translation>
    </message>
    <message>
        <source>Chat</source>
        <translation>聊天</translation>
    </message>
    <message>
        <source>Get the assistance you need from our dedicated support team.</source>
        <translation>我们的专属客服团队为你提供所需帮助。</translation>
    </message>
    <message>
        <source>Discord</source>
        <translation>Discord</translation>
    </message>
    <message>
        <source>Join our Discord server for real-time support and assistance from our gaming community.</source>
        <translation>加入我们的 Discord 服务器，获取游戏社区的实时支持和帮助。</translation>
    </message>
    <message>
        <source>Go to</source>
        <translation>前往</translation>
    </message>
</context>
<context>
    <name>HomePage</name>
    <message>
        <source>Hardware Information</source>
        <translation>硬件信息</translation>
    </message>
    <message>
        <source>Go to General Settings</source>
        <translation>前往常规设置</translation>
    </message>
    <message>
        <source>Latest added apps</source>
        <translation>最新添加的应用</translation>
    </message>
</context>
<context>
    <name>ISPModal</name>
    <message>
        <source>Your internet provider partners with Brevano</source>
        <translation>你的网络服务商是 Brevano 的合作伙伴</translation>
    </message>
    <message>
        <source>Claim</source>
        <translation>领取</translation>
    </message>
    <message>
        <source>Your account is now linked to this plan of your provider. There is nothing to set up: Claim closes this message.</source>
        <translation>您的账户现已关联此运营商套餐。无需任何设置：点击“领取”即可关闭此消息。</translation>
    </message>
</context>
<context>
    <name>IconCache</name>
    <message>
        <source>The icon cannot be recorded</source>
        <translation>无法记录图标</translation>
    </message>
</context>
<context>
    <name>InitialStatePanel</name>
    <message>
        <source>Multi Internet is not supported in NDIS mode</source>
        <translation>NDIS 模式下不支持 Multi Internet</translation>
    </message>
    <message>
        <source>Identifying connections</source>
        <translation>正在识别连接</translation>
    </message>
    <message>
        <source>Click to turn on Multi Internet</source>
        <translation>点击开启 Multi Internet</translation>
    </message>
    <message>
        <source>This will only take a few seconds... </source>
        <translation>只需几秒钟... </translation>
    </message>
    <message>
        <source>Use simultaneous connections. Ideal for users with more than one provider.</source>
        <translation>同时使用多个连接。适合拥有多个网络服务商的用户。</translation>
    </message>
    <message>
        <source>Switch to WFP mode in &lt;a href=&quot;settings&quot;&gt;Packets redirection method&lt;/a&gt; in General Settings to use  Multi Internet.</source>
        <translation>在常规设置的&lt;a href=&quot;settings&quot;&gt;数据包重定向方式&lt;/a&gt;中切换到 WFP 模式，即可使用 Multi Internet。</translation>
    </message>
</context>
<context>
    <name>InterfaceCard</name>
    <message>
        <source>Unavailable</source>
        <translation>不可用</translation>
    </message>
    <message>
        <source>Provider:</source>
        <translation>服务商：</translation>
    </message>
    <message>
        <source>Interface IPv4:</source>
        <translation>接口 IPv4：</translation>
    </message>
    <message>
        <source>Public IPv4:</source>
        <translation>公网 IPv4：</translation>
    </message>
    <message>
        <source>Public IPv6:</source>
        <translation>公网 IPv6：</translation>
    </message>
</context>
<context>
    <name>InterfacesPopup</name>
    <message>
        <source>Network priority set!</source>
        <translation>网络优先级已设置！</translation>
    </message>
    <message>
        <source>Failed to set network priority!</source>
        <translation>网络优先级设置失败！</translation>
    </message>
    <message>
        <source>Please check your configuration and try again.</source>
        <translation>请检查你的配置后重试。</translation>
    </message>
    <message>
        <source>Set network priority order</source>
        <translation>设置网络优先级顺序</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>保存更改</translation>
    </message>
    <message>
        <source>Select a priority for each network.</source>
        <translation>为每个网络选择优先级。</translation>
    </message>
    <message>
        <source>Your connections have been prioritized as selected.</source>
        <translation>已按所选顺序设置连接优先级。</translation>
    </message>
    <message>
        <source>No connections to order</source>
        <translation>没有可排序的连接</translation>
    </message>
    <message>
        <source>Multi Internet is off</source>
        <translation>Multi Internet 已关闭</translation>
    </message>
    <message>
        <source>Connect another network, then refresh the networks to set their order.</source>
        <translation>请连接另一个网络，然后刷新网络以设置它们的顺序。</translation>
    </message>
    <message>
        <source>Turn on Multi Internet to set the order of your connections.</source>
        <translation>开启 Multi Internet 以设置您的连接顺序。</translation>
    </message>
    <message>
        <source>Turn on Multi Internet</source>
        <translation>开启 Multi Internet</translation>
    </message>
    <message>
        <source>Network priority set for now</source>
        <translation>网络优先级暂时已设置</translation>
    </message>
    <message>
        <source>Your connections have been prioritized as selected, but the priority could not be kept for after a restart of the computer.</source>
        <translation>已按你的选择设置连接优先级，但电脑重启后无法保留此优先级。</translation>
    </message>
</context>
<context>
    <name>LastSessionData</name>
    <message>
        <source>Last session data</source>
        <translation>上次会话数据</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>时长</translation>
    </message>
    <message>
        <source>Average ping</source>
        <translation>平均延迟</translation>
    </message>
    <message>
        <source>Average Jitter</source>
        <translation>平均抖动</translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation>丢包</translation>
    </message>
    <message>
        <source>No connections yet</source>
        <translation>暂无连接</translation>
    </message>
    <message>
        <source>View data from your last session here and rate its quality.</source>
        <translation>在这里查看上次会话的数据并为其质量评分。</translation>
    </message>
    <message>
        <source>Ready to optimize? &lt;a href=&quot;#&quot;&gt; Add connection &lt;/a&gt;</source>
        <translation>准备好优化了吗？&lt;a href=&quot;#&quot;&gt;添加连接&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Lowest ping</source>
        <translation>最低延迟</translation>
    </message>
    <message>
        <source>Session in progress</source>
        <translation>会话进行中</translation>
    </message>
    <message>
        <source>Its figures show here once the session ends.</source>
        <translation>会话结束后，数据将显示在这里。</translation>
    </message>
    <message>
        <source>Direct connection</source>
        <translation>直连</translation>
    </message>
    <message>
        <source>Your game goes on over its direct connection until a Brevano route carries it again.</source>
        <translation>你的游戏将通过直连运行，直到 Brevano 路由重新承载它。</translation>
    </message>
</context>
<context>
    <name>LatencyCardContent</name>
    <message>
        <source>Performance</source>
        <translation>性能</translation>
    </message>
    <message>
        <source>Latency</source>
        <translation>延迟</translation>
    </message>
    <message>
        <source>Shows how long it takes for data to travel between your device and the server. The lower the latency, the faster your connection responds.</source>
        <translation>显示数据在你的设备与服务器之间传输所需的时间。延迟越低，连接响应越快。</translation>
    </message>
    <message>
        <source>No load</source>
        <translation>无负载</translation>
    </message>
    <message>
        <source>Under load (Download)</source>
        <translation>负载下（下载）</translation>
    </message>
    <message>
        <source>Under load (Upload)</source>
        <translation>负载下（上传）</translation>
    </message>
</context>
<context>
    <name>LatencyChartCaption</name>
    <message>
        <source>Avg.</source>
        <translation>平均</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>最低</translation>
    </message>
    <message>
        <source>Max.</source>
        <translation>最高</translation>
    </message>
    <message>
        <source>Latency (ms)</source>
        <translation>延迟（ms）</translation>
    </message>
    <message>
        <source>Uptime</source>
        <translation>在线时间</translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation>丢包</translation>
    </message>
</context>
<context>
    <name>LoadingRect</name>
    <message>
        <source>Looking for updates... </source>
        <translation>正在检查更新... </translation>
    </message>
</context>
<context>
    <name>LoadingSSOModal</name>
    <message>
        <source>Connecting your %1 account...</source>
        <translation>正在连接你的 %1 账号...</translation>
    </message>
    <message>
        <source>Please continue on your browser to login.</source>
        <translation>请在浏览器中继续登录。</translation>
    </message>
    <message>
        <source>Didn’t open?</source>
        <translation>没有打开？</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>LoadingScreen</name>
    <message>
        <source>North America</source>
        <translation>北美</translation>
    </message>
    <message>
        <source>South America</source>
        <translation>南美</translation>
    </message>
    <message>
        <source>Europe</source>
        <translation>欧洲</translation>
    </message>
    <message>
        <source>Asia</source>
        <translation>亚洲</translation>
    </message>
    <message>
        <source>Africa</source>
        <translation>非洲</translation>
    </message>
    <message>
        <source>Oceania</source>
        <translation>大洋洲</translation>
    </message>
    <message>
        <source>Analyzing routes</source>
        <translation>正在分析路由</translation>
    </message>
</context>
<context>
    <name>LocationHelper</name>
    <message>
        <source>All Regions</source>
        <translation>所有地区</translation>
    </message>
    <message>
        <source>North America</source>
        <translation>北美</translation>
    </message>
    <message>
        <source>South America</source>
        <translation>南美</translation>
    </message>
    <message>
        <source>Europe</source>
        <translation>欧洲</translation>
    </message>
    <message>
        <source>Asia</source>
        <translation>亚洲</translation>
    </message>
    <message>
        <source>Africa</source>
        <translation>非洲</translation>
    </message>
    <message>
        <source>Oceania</source>
        <translation>大洋洲</translation>
    </message>
    <message>
        <source>Antarctica</source>
        <translation>南极洲</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
</context>
<context>
    <name>Login</name>
    <message>
        <source>Language changed</source>
        <translation>语言已更改</translation>
    </message>
    <message>
        <source>AN AI-POWERED</source>
        <translation>AI 驱动的</translation>
    </message>
    <message>
        <source>GAME OPTIMIZATION</source>
        <translation>游戏优化</translation>
    </message>
    <message>
        <source>PLATFORM</source>
        <translation>平台</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>出错了！</translation>
    </message>
    <message>
        <source>The language could not be changed. Try again or contact support.</source>
        <translation>无法更改语言。请重试或联系客服。</translation>
    </message>
</context>
<context>
    <name>LoginController</name>
    <message>
        <source>Loading apps</source>
        <translation>正在加载应用</translation>
    </message>
    <message>
        <source>Loading configuration</source>
        <translation>正在加载配置</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Could not restart login flow</source>
        <translation>无法重新开始登录流程</translation>
    </message>
    <message>
        <source>Failed to resend the code. Please try again.</source>
        <translation>验证码重新发送失败。请重试。</translation>
    </message>
    <message>
        <source>A new code has been sent to your email.</source>
        <translation>新的验证码已发送到你的邮箱。</translation>
    </message>
    <message>
        <source>Please wait before requesting another code.</source>
        <translation>请稍候再重新获取验证码。</translation>
    </message>
    <message>
        <source>Recaptcha verification failed.</source>
        <translation>Recaptcha 验证失败。</translation>
    </message>
    <message>
        <source>Login failed after Recaptcha.</source>
        <translation>Recaptcha 验证后登录失败。</translation>
    </message>
    <message>
        <source>Unable to get hardware information.</source>
        <translation>无法获取硬件信息。</translation>
    </message>
    <message>
        <source>Logging in</source>
        <translation>正在登录</translation>
    </message>
    <message>
        <source>The client runtime is stopping</source>
        <translation>客户端运行时正在停止</translation>
    </message>
    <message>
        <source>Sign-in not saved</source>
        <translation>登录信息未保存</translation>
    </message>
    <message>
        <source>Your sign-in could not be saved on this computer, so you may need to sign in again next time.</source>
        <translation>无法在这台电脑上保存你的登录信息，因此下次你可能需要重新登录。</translation>
    </message>
</context>
<context>
    <name>LoginFormRect</name>
    <message>
        <source>Email cannot be empty</source>
        <translation>邮箱不能为空</translation>
    </message>
    <message>
        <source>Please enter a valid Email</source>
        <translation>请输入有效的邮箱</translation>
    </message>
    <message>
        <source>Enter email</source>
        <translation>输入邮箱</translation>
    </message>
    <message>
        <source>Password cannot be empty</source>
        <translation>密码不能为空</translation>
    </message>
    <message>
        <source>Enter password</source>
        <translation>输入密码</translation>
    </message>
    <message>
        <source>Keep me logged in</source>
        <translation>保持登录</translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation>忘记密码？</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Or continue with</source>
        <translation>或通过以下方式继续</translation>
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
        <translation>还没有账号？</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>注册</translation>
    </message>
    <message>
        <source>&lt;font color=&apos;#4083FF&apos;&gt;&lt;style&gt;&lt;b&gt;Your %1 login requires confirmation!&lt;/b&gt;</source>
        <translation>&lt;font color=&apos;#4083FF&apos;&gt;&lt;style&gt;&lt;b&gt;你的 %1 登录需要确认！&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Go to Brevano portal</source>
        <translation>前往 Brevano 门户</translation>
    </message>
    <message>
        <source>Login failed.</source>
        <translation>登录失败。</translation>
    </message>
    <message>
        <source>Email or password does not match.</source>
        <translation>邮箱或密码不正确。</translation>
    </message>
    <message>
        <source>Email not approved.</source>
        <translation>邮箱未通过审核。</translation>
    </message>
    <message>
        <source>Please log in on %1 to activate your account.</source>
        <translation>请在 %1 上登录以激活你的账号。</translation>
    </message>
    <message>
        <source>Email confirmation required.</source>
        <translation>需要确认邮箱。</translation>
    </message>
    <message>
        <source>Please confirm your email.</source>
        <translation>请确认你的邮箱。</translation>
    </message>
    <message>
        <source>Access Not Allowed.</source>
        <translation>不允许访问。</translation>
    </message>
    <message>
        <source>You cannot participate in this closed beta test.</source>
        <translation>你无法参加此封闭测试。</translation>
    </message>
    <message>
        <source>Authentication server changed.</source>
        <translation>认证服务器已变更。</translation>
    </message>
    <message>
        <source>Please re-enter email and password.</source>
        <translation>请重新输入邮箱和密码。</translation>
    </message>
    <message>
        <source>Security check required.</source>
        <translation>需要进行安全验证。</translation>
    </message>
    <message>
        <source>Please complete the security check to continue.</source>
        <translation>请完成安全验证以继续。</translation>
    </message>
    <message>
        <source>Your account requires a challenge to be solved,</source>
        <translation>你的账号需要完成一项验证，</translation>
    </message>
    <message>
        <source>click here</source>
        <translation>点击此处</translation>
    </message>
    <message>
        <source>Security check failed.</source>
        <translation>安全验证失败。</translation>
    </message>
    <message>
        <source>Recaptcha token is invalid. Please</source>
        <translation>Recaptcha 令牌无效。请</translation>
    </message>
    <message>
        <source>try again</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Recaptcha token is expired. Please</source>
        <translation>Recaptcha 令牌已过期。请</translation>
    </message>
    <message>
        <source>Your password has expired.</source>
        <translation>你的密码已过期。</translation>
    </message>
    <message>
        <source>For better account protection, we ask that you </source>
        <translation>为了更好地保护你的账号，请 </translation>
    </message>
    <message>
        <source>reset it now</source>
        <translation>立即重置</translation>
    </message>
    <message>
        <source>Warning.</source>
        <translation>警告。</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>发生意外错误。</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>出错了！</translation>
    </message>
    <message>
        <source>Please try again later. If the issue persists, contact our Support Center </source>
        <translation>请稍后再试。如果问题仍然存在，请点击此处联系我们的支持中心 </translation>
    </message>
    <message>
        <source>here</source>
        <translation>此处</translation>
    </message>
    <message>
        <source>This email is already linked with Discord.</source>
        <translation>此邮箱已与 Discord 关联。</translation>
    </message>
    <message>
        <source>Please sign in with your Discord account to continue.</source>
        <translation>请使用你的 Discord 账号登录以继续。</translation>
    </message>
    <message>
        <source>This email is already linked with Google.</source>
        <translation>此邮箱已与 Google 关联。</translation>
    </message>
    <message>
        <source>Please sign in with your Google account to continue.</source>
        <translation>请使用你的 Google 账号登录以继续。</translation>
    </message>
    <message>
        <source>This email is already linked with Apple.</source>
        <translation>此邮箱已与 Apple 关联。</translation>
    </message>
    <message>
        <source>Please sign in with your e-mail and password to continue.</source>
        <translation>请使用你的邮箱和密码登录以继续。</translation>
    </message>
    <message>
        <source>There was a problem with this login method.</source>
        <translation>此登录方式出现问题。</translation>
    </message>
    <message>
        <source>Please try again using your e-mail and password.</source>
        <translation>请使用你的邮箱和密码重试。</translation>
    </message>
</context>
<context>
    <name>LogsFilterPopup</name>
    <message>
        <source>Filter by</source>
        <translation>筛选条件</translation>
    </message>
    <message>
        <source>And/or</source>
        <translation>和/或</translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation>丢包</translation>
    </message>
    <message>
        <source>Ping successful</source>
        <translation>Ping 成功</translation>
    </message>
    <message>
        <source>Date/time</source>
        <translation>日期/时间</translation>
    </message>
    <message>
        <source>From</source>
        <translation>从</translation>
    </message>
    <message>
        <source>To</source>
        <translation>到</translation>
    </message>
    <message>
        <source>&quot;To&quot; must be after &quot;from&quot;.</source>
        <translation>“到”必须晚于“从”。</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
</context>
<context>
    <name>LogsPopup</name>
    <message>
        <source>Registered Logs</source>
        <translation>已记录的日志</translation>
    </message>
    <message>
        <source>Session data</source>
        <translation>会话数据</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>服务器</translation>
    </message>
    <message>
        <source>Network interface</source>
        <translation>网络接口</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>协议</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP 地址</translation>
    </message>
    <message>
        <source>Highest ping</source>
        <translation>最高延迟</translation>
    </message>
    <message>
        <source>Lowest ping</source>
        <translation>最低延迟</translation>
    </message>
    <message>
        <source>Average ping</source>
        <translation>平均延迟</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>事件</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>筛选</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>不可用</translation>
    </message>
</context>
<context>
    <name>MTRTool</name>
    <message>
        <source>Ready? &lt;a href=&apos;start&apos;&gt;Start test&lt;/a&gt;</source>
        <translation>准备好了？&lt;a href=&apos;start&apos;&gt;开始测试&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Ready? Start test</source>
        <translation>准备好了？开始测试</translation>
    </message>
    <message>
        <source>No response from host</source>
        <translation>主机无响应</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>中</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <source>Unresponsive</source>
        <translation>无响应</translation>
    </message>
    <message>
        <source>Save MTR results</source>
        <translation>保存 MTR 结果</translation>
    </message>
    <message>
        <source>File saved successfully.</source>
        <translation>文件保存成功。</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>MTR statistics</source>
        <translation>MTR 统计</translation>
    </message>
    <message>
        <source>Breaks down your connection path step by step, helping you see where ping spikes, packet loss, or instability may be affecting your game.</source>
        <translation>逐跳分析你的连接路径，帮你找出延迟峰值、丢包或不稳定可能在哪里影响你的游戏。</translation>
    </message>
    <message>
        <source>Provider:</source>
        <translation>服务商：</translation>
    </message>
    <message>
        <source>Copy results</source>
        <translation>复制结果</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>主机</translation>
    </message>
    <message>
        <source>Latency</source>
        <translation>延迟</translation>
    </message>
    <message>
        <source>Loss (%)</source>
        <translation>丢包（%）</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>已发送</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>已接收</translation>
    </message>
    <message>
        <source>Best (ms)</source>
        <translation>最佳（ms）</translation>
    </message>
    <message>
        <source>Average (ms)</source>
        <translation>平均（ms）</translation>
    </message>
    <message>
        <source>Worst (ms)</source>
        <translation>最差（ms）</translation>
    </message>
    <message>
        <source>Last (ms)</source>
        <translation>最近（ms）</translation>
    </message>
    <message>
        <source>File not saved</source>
        <translation>文件未保存</translation>
    </message>
    <message>
        <source>The results could not be written there. Choose another folder and try again.</source>
        <translation>无法将结果写入该位置。请选择其他文件夹后重试。</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Restart your computer to apply the changes.</source>
        <translation>重启电脑以应用更改。</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>重启</translation>
    </message>
    <message>
        <source>Some system tweaks require a restart to take effect.</source>
        <translation>部分系统调整需要重启才能生效。</translation>
    </message>
    <message>
        <source>Multi Internet needs attention — inactive status.</source>
        <translation>Multi Internet 需要注意 — 未激活。</translation>
    </message>
    <message>
        <source>The %1 interface disconnected; only %2 active interface remains. </source>
        <translation>%1 接口已断开；仅剩 %2 个活动接口。 </translation>
    </message>
    <message>
        <source>Open Multi Internet to check.</source>
        <translation>打开 Multi Internet 查看。</translation>
    </message>
    <message>
        <source>The %1 interface disconnected; only %2 active interface remains. Open Multi Internet to check.</source>
        <translation>%1 接口已断开；仅剩 %2 个活动接口。打开 Multi Internet 查看。</translation>
    </message>
    <message>
        <source>Authenticating your access</source>
        <translation>正在验证你的访问权限</translation>
    </message>
    <message>
        <source>Please wait or proceed without auto-login.</source>
        <translation>请稍候，或不使用自动登录继续。</translation>
    </message>
    <message>
        <source>Open Multi Internet</source>
        <translation>打开 Multi Internet</translation>
    </message>
    <message>
        <source>Feedback sent!</source>
        <translation>反馈已发送！</translation>
    </message>
    <message>
        <source>Thank you for your feedback.</source>
        <translation>感谢你的反馈。</translation>
    </message>
    <message>
        <source>Feedback not sent</source>
        <translation>反馈未发送</translation>
    </message>
    <message>
        <source>Your feedback could not be sent. Please try again.</source>
        <translation>无法发送您的反馈。请重试。</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
</context>
<context>
    <name>ModalComponentSetRoutesConfirmation</name>
    <message>
        <source>Unsaved Changes</source>
        <translation>未保存的更改</translation>
    </message>
    <message>
        <source>Settings were not saved. Do you really want to leave?</source>
        <translation>设置尚未保存。确定要离开吗？</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Yes, I want to leave</source>
        <translation>是，我要离开</translation>
    </message>
</context>
<context>
    <name>ModalDialogHost</name>
    <message>
        <source>Your connection to %1 has been paused — select another server</source>
        <translation>你与 %1 的连接已暂停 — 请选择其他服务器</translation>
    </message>
    <message>
        <source>The server &apos;%1&apos; is currently unavailable. Change the server to keep your connection optimized.</source>
        <translation>服务器“%1”当前不可用。请更换服务器，以保持连接优化。</translation>
    </message>
    <message>
        <source>Traffic Shaper disabled</source>
        <translation>流量调节已禁用</translation>
    </message>
    <message>
        <source>We detected that the “Dr.Web” software is installed on your system.</source>
        <translation>我们检测到你的系统中安装了“Dr.Web”软件。</translation>
    </message>
    <message>
        <source>It causes conflicts with Traffic Shaper, so this feature has been automatically disabled to avoid connection issues. Please uninstall “Dr.Web” to continue using Traffic Shaper.</source>
        <translation>该软件与流量调节冲突，为避免连接问题，此功能已自动禁用。请卸载“Dr.Web”以继续使用流量调节。</translation>
    </message>
    <message>
        <source>Got it</source>
        <translation>知道了</translation>
    </message>
    <message>
        <source>Conflict with WinDivert detected!</source>
        <translation>检测到与 WinDivert 冲突！</translation>
    </message>
    <message>
        <source>You are currently using a software that uses &quot;WinDivert&quot; driver. This can potentially disrupt all your connections.</source>
        <translation>你正在使用一款基于“WinDivert”驱动程序的软件。这可能会干扰你的所有连接。</translation>
    </message>
    <message>
        <source>Please disable other softwares like &quot;GoodbyeDPI&quot; to continue using Brevano in WFP mode. You can also switch to the Legacy NDIS mode, but some Brevano features will not be available.</source>
        <translation>请禁用“GoodbyeDPI”等其他软件，以便在 WFP 模式下继续使用 Brevano。你也可以切换到旧版 NDIS 模式，但部分 Brevano 功能将不可用。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Switch to NDIS</source>
        <translation>切换到 NDIS</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Connection rules have been updated</source>
        <translation>连接规则已更新</translation>
    </message>
    <message>
        <source>We have updated our network regions for Asia and Oceania.</source>
        <translation>我们更新了亚洲和大洋洲的网络地区。</translation>
    </message>
    <message>
        <source>With the introduction of Oceania existing rules might need to be updated. You currently have connection rules using Asia, do you wish to change it?</source>
        <translation>新增大洋洲后，现有规则可能需要更新。你当前有使用亚洲的连接规则，要更改吗？</translation>
    </message>
    <message>
        <source>Change to Oceania</source>
        <translation>更改为大洋洲</translation>
    </message>
    <message>
        <source>Keep Asia</source>
        <translation>保留亚洲</translation>
    </message>
    <message>
        <source>Your session has expired</source>
        <translation>你的会话已过期</translation>
    </message>
    <message>
        <source>Please log in again</source>
        <translation>请重新登录</translation>
    </message>
    <message>
        <source>Ok, close</source>
        <translation>好，关闭</translation>
    </message>
    <message>
        <source>Turn off optimization for [%1]</source>
        <translation>关闭 %1 的优化</translation>
    </message>
    <message>
        <source>This connection will be stopped. To optimize it again, you’ll need to turn the toggle back on.</source>
        <translation>此连接将被停止。要重新优化，你需要重新打开开关。</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>要继续吗？</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Yes, turn off</source>
        <translation>是，关闭</translation>
    </message>
    <message>
        <source>Your password has expired</source>
        <translation>你的密码已过期</translation>
    </message>
    <message>
        <source>For security reasons we need you to reset your password.</source>
        <translation>出于安全考虑，你需要重置密码。</translation>
    </message>
    <message>
        <source>You will now be disconnected, your connections will be interrupted.</source>
        <translation>你将被断开，你的连接会中断。</translation>
    </message>
    <message>
        <source>Login again with your new password to continue using.</source>
        <translation>请使用新密码重新登录以继续使用。</translation>
    </message>
    <message>
        <source>Reset password</source>
        <translation>重置密码</translation>
    </message>
    <message>
        <source>%1 now runs on its direct connection</source>
        <translation>%1 现在通过直连运行</translation>
    </message>
    <message>
        <source>The Brevano service cannot be reached. Your game is optimized again as soon as it answers.</source>
        <translation>无法连接 Brevano 服务。服务恢复响应后，你的游戏会立即重新加速。</translation>
    </message>
</context>
<context>
    <name>ModalGeneralOnboarding</name>
    <message>
        <source>Language changed</source>
        <translation>语言已更改</translation>
    </message>
    <message>
        <source>YOUR </source>
        <translation>你的</translation>
    </message>
    <message>
        <source>GAMEPLAY</source>
        <translation>游戏</translation>
    </message>
    <message>
        <source> EXPERIENCE</source>
        <translation>体验</translation>
    </message>
    <message>
        <source>OPTIMIZED</source>
        <translation>全面优化</translation>
    </message>
    <message>
        <source>Our &lt;b&gt;AI-optimized technology&lt;/b&gt; ensures a stable connection.</source>
        <translation>我们的&lt;b&gt;AI 优化技术&lt;/b&gt;确保连接稳定。</translation>
    </message>
    <message>
        <source>IT&apos;S TIME TO TAKE YOUR
CONNECTION TO THE</source>
        <translation>是时候让你的
连接</translation>
    </message>
    <message>
        <source>NEXT LEVEL!</source>
        <translation>更上一层楼！</translation>
    </message>
    <message>
        <source>There are &lt;b&gt;more than 2000 titles&lt;/b&gt; for you &lt;br&gt;to play online with &lt;b&gt;quality&lt;/b&gt; and&lt;br&gt;connection &lt;b&gt;speed&lt;/b&gt;.</source>
        <translation>&lt;b&gt;超过 2000 款游戏&lt;/b&gt;供你&lt;br&gt;在线畅玩，&lt;b&gt;品质&lt;/b&gt;与&lt;br&gt;连接&lt;b&gt;速度&lt;/b&gt;兼得。</translation>
    </message>
    <message>
        <source>WHY DID YOU PICK US TO LEVEL UP&lt;br&gt; YOUR GAMING &lt;b&gt;EXPERIENCE?&lt;/b&gt;</source>
        <translation>你为什么选择我们来提升&lt;br&gt;你的游戏&lt;b&gt;体验？&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Low FPS, laggy gameplay</source>
        <translation>FPS 低，游戏卡顿</translation>
    </message>
    <message>
        <source>Can&apos;t optimize server routes</source>
        <translation>无法优化服务器路由</translation>
    </message>
    <message>
        <source>System slowing down performance</source>
        <translation>系统拖慢性能</translation>
    </message>
    <message>
        <source>High ping, slow response</source>
        <translation>延迟高，响应慢</translation>
    </message>
    <message>
        <source>Hard to pick lowest latency server</source>
        <translation>难以选出延迟最低的服务器</translation>
    </message>
    <message>
        <source>Unstable connection or fluctuations</source>
        <translation>连接不稳定或波动</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Create account</source>
        <translation>创建账号</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>出错了！</translation>
    </message>
    <message>
        <source>The language could not be changed. Try again or contact support.</source>
        <translation>无法更改语言。请重试或联系客服。</translation>
    </message>
</context>
<context>
    <name>ModalGuidedTour</name>
    <message>
        <source>Welcome to Brevano</source>
        <translation>欢迎使用 Brevano</translation>
    </message>
    <message>
        <source>QUICK</source>
        <translation>快速</translation>
    </message>
    <message>
        <source>SETUP</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Get the lowest ping and zero packet loss in under 60 seconds.
Pick your game and we handle the rest.</source>
        <translation>60 秒内获得最低延迟和零丢包。
选择你的游戏，其余交给我们。</translation>
    </message>
    <message>
        <source>Explore on my own</source>
        <translation>自己探索</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
</context>
<context>
    <name>ModalProxyDisabled</name>
    <message>
        <source>The proxy could not be started.</source>
        <translation>无法启动代理。</translation>
    </message>
    <message>
        <source>Routes could not be applied.</source>
        <translation>无法应用路由。</translation>
    </message>
    <message>
        <source>Routes applied successfully!</source>
        <translation>路由应用成功！</translation>
    </message>
    <message>
        <source>Start the game and enjoy a stable connection.</source>
        <translation>启动游戏，享受稳定连接。</translation>
    </message>
    <message>
        <source>Your route settings were not applied.</source>
        <translation>你的路由设置未应用。</translation>
    </message>
    <message>
        <source>Apply Routes</source>
        <translation>应用路由</translation>
    </message>
    <message>
        <source>The Brevano proxy is currently disabled</source>
        <translation>Brevano 代理当前已禁用</translation>
    </message>
    <message>
        <source>To optimize this connection, the Brevano proxy must be enabled.</source>
        <translation>要优化此连接，必须启用 Brevano 代理。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Enable and Apply Routes</source>
        <translation>启用并应用路由</translation>
    </message>
</context>
<context>
    <name>ModalRegionRemovedComponent</name>
    <message>
        <source>Server unavailable at the moment</source>
        <translation>服务器暂时不可用</translation>
    </message>
    <message>
        <source>Select a different one to keep your connection running.</source>
        <translation>请选择其他服务器，以保持连接运行。</translation>
    </message>
    <message>
        <source>Do it later</source>
        <translation>稍后再说</translation>
    </message>
    <message>
        <source>Change server</source>
        <translation>更换服务器</translation>
    </message>
    <message>
        <source>Brevano service unreachable</source>
        <translation>无法连接 Brevano 服务</translation>
    </message>
    <message>
        <source>The Brevano service cannot be reached at the moment. Your game goes on over its direct connection, and Brevano optimizes it again as soon as the service answers.</source>
        <translation>暂时无法连接 Brevano 服务。你的游戏将通过直连继续运行，服务恢复响应后 Brevano 会立即重新为其加速。</translation>
    </message>
    <message>
        <source>Direct connection</source>
        <translation>直连</translation>
    </message>
    <message>
        <source>Got it</source>
        <translation>知道了</translation>
    </message>
</context>
<context>
    <name>ModalSupportCenter</name>
    <message>
        <source>You can copy error message below and contact our support team</source>
        <translation>你可以复制以下错误信息并联系我们的客服团队</translation>
    </message>
    <message>
        <source>Error message:</source>
        <translation>错误信息：</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Our support channels</source>
        <translation>我们的支持渠道</translation>
    </message>
    <message>
        <source>Discord : %1</source>
        <translation>Discord：%1</translation>
    </message>
    <message>
        <source>Site : %1</source>
        <translation>网站：%1</translation>
    </message>
    <message>
        <source>Email : %1</source>
        <translation>邮箱：%1</translation>
    </message>
    <message>
        <source>Ok, close</source>
        <translation>好，关闭</translation>
    </message>
</context>
<context>
    <name>ModalWhatsTheDifference</name>
    <message>
        <source>What&apos;s the difference?</source>
        <translation>有什么区别？</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Community</source>
        <translation>社区</translation>
    </message>
</context>
<context>
    <name>Mtr</name>
    <message>
        <source>No route to the test server</source>
        <translation>没有到测试服务器的路由</translation>
    </message>
</context>
<context>
    <name>MtrEmptyState</name>
    <message>
        <source>No MTR test run yet</source>
        <translation>尚未运行 MTR 测试</translation>
    </message>
    <message>
        <source>This feature shows the path your packets are sent through the network.</source>
        <translation>此功能显示你的数据包在网络中经过的路径。</translation>
    </message>
    <message>
        <source>Running MTR test</source>
        <translation>正在运行 MTR 测试</translation>
    </message>
    <message>
        <source>Analyzing network hops...</source>
        <translation>正在分析网络跃点...</translation>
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
        <translation>网络优先级已更改</translation>
    </message>
    <message>
        <source>Your internet will briefly disconnect for the changes to take effect.</source>
        <translation>你的网络将短暂断开，以使更改生效。</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>要继续吗？</translation>
    </message>
    <message>
        <source>I’ll do it later</source>
        <translation>稍后再说</translation>
    </message>
    <message>
        <source>Yes, restart connections</source>
        <translation>是，重启连接</translation>
    </message>
    <message>
        <source>Networks refreshed</source>
        <translation>网络已刷新</translation>
    </message>
    <message>
        <source>All available networks for Multi Internet have been listed.</source>
        <translation>已列出 Multi Internet 的所有可用网络。</translation>
    </message>
    <message>
        <source>This feature is blocked on your system</source>
        <translation>此功能在你的系统上被阻止</translation>
    </message>
    <message>
        <source>Brevano couldn&apos;t access the system resources needed to run it.</source>
        <translation>Brevano 无法访问运行此功能所需的系统资源。</translation>
    </message>
    <message>
        <source>Want to know what might be causing this? &lt;a href=&apos;#&apos;&gt;See possible solutions&lt;/a&gt;</source>
        <translation>想知道可能的原因？&lt;a href=&apos;#&apos;&gt;查看可能的解决方案&lt;/a&gt;</translation>
    </message>
    <message>
        <source>The new priorities are already set: if you choose not to restart now, they take effect as your connections reconnect.</source>
        <translation>新的优先级已设置：如果现在不重启，将在连接重新建立时生效。</translation>
    </message>
    <message>
        <source>Multi Internet off for now</source>
        <translation>Multi Internet 暂时已关闭</translation>
    </message>
    <message>
        <source>The setting could not be saved, so Multi Internet will be on again the next time Brevano starts.</source>
        <translation>无法保存此设置，因此下次 Brevano 启动时 Multi Internet 会再次开启。</translation>
    </message>
    <message>
        <source>Network choice not saved</source>
        <translation>网络选择未保存</translation>
    </message>
    <message>
        <source>The choice could not be saved, so Multi Internet keeps the networks it had. Please try again.</source>
        <translation>无法保存此选择，因此 Multi Internet 保留原来的网络。请重试。</translation>
    </message>
    <message>
        <source>Multi Internet not turned on</source>
        <translation>Multi Internet 未开启</translation>
    </message>
    <message>
        <source>The switch could not be saved, so Multi Internet stays off. Please try again.</source>
        <translation>无法保存开关状态，因此 Multi Internet 仍保持关闭。请重试。</translation>
    </message>
</context>
<context>
    <name>MultiInternetErrorModal</name>
    <message>
        <source>Why is this feature unavailable?</source>
        <translation>为什么此功能不可用？</translation>
    </message>
    <message>
        <source>Something on your system is preventing Brevano from running it.</source>
        <translation>你的系统中有某些因素阻止了 Brevano 运行此功能。</translation>
    </message>
    <message>
        <source>Possible causes:</source>
        <translation>可能原因：</translation>
    </message>
    <message>
        <source>Missing administrator privilege during installation</source>
        <translation>安装时缺少管理员权限</translation>
    </message>
    <message>
        <source>Bad driver installation, needs reinstall</source>
        <translation>驱动程序安装有误，需要重新安装</translation>
    </message>
    <message>
        <source>Recent Windows update</source>
        <translation>近期的 Windows 更新</translation>
    </message>
    <message>
        <source>Driver not supported</source>
        <translation>驱动程序不受支持</translation>
    </message>
    <message>
        <source>What you can try:</source>
        <translation>你可以尝试：</translation>
    </message>
    <message>
        <source>Run Brevano as administrator and try again</source>
        <translation>以管理员身份运行 Brevano 后重试</translation>
    </message>
    <message>
        <source>Restart your PC and try again</source>
        <translation>重启电脑后重试</translation>
    </message>
    <message>
        <source>Uninstall and do a clean Brevano installation</source>
        <translation>卸载后全新安装 Brevano</translation>
    </message>
    <message>
        <source>If the error persists, please</source>
        <translation>如果错误仍然存在，请</translation>
    </message>
    <message>
        <source>contact our support</source>
        <translation>联系我们的客服</translation>
    </message>
</context>
<context>
    <name>MultiInternetHeader</name>
    <message>
        <source>Use more than one connection simultaneously to optimize your applications, preventing interruptions in your sessions.</source>
        <translation>同时使用多个连接来优化你的应用，防止游戏过程中断。</translation>
    </message>
    <message>
        <source>Refresh networks</source>
        <translation>刷新网络</translation>
    </message>
    <message>
        <source>See if any new networks are available.</source>
        <translation>查看是否有新的可用网络。</translation>
    </message>
    <message>
        <source>Advanced settings</source>
        <translation>高级设置</translation>
    </message>
</context>
<context>
    <name>MultiInternetInterfaces</name>
    <message>
        <source>Warning:</source>
        <translation>警告：</translation>
    </message>
    <message>
        <source>Multi Internet is currently inactive, </source>
        <translation>Multi Internet 当前未激活，</translation>
    </message>
    <message>
        <source>you need to have at least two network interfaces selected and with an active service.</source>
        <translation>你需要选择至少两个服务正常的网络接口。</translation>
    </message>
</context>
<context>
    <name>Navbar</name>
    <message>
        <source>Brevano ON</source>
        <translation>Brevano 开</translation>
    </message>
    <message>
        <source>Brevano OFF</source>
        <translation>Brevano 关</translation>
    </message>
    <message>
        <source>No internet connection detected.</source>
        <translation>未检测到网络连接。</translation>
    </message>
    <message>
        <source>Check your connection or contact your internet provider. If your internet is working, please reach out to our support team.</source>
        <translation>请检查你的连接或联系你的网络服务商。如果网络正常，请联系我们的客服团队。</translation>
    </message>
    <message>
        <source>Direct connection</source>
        <translation>直连</translation>
    </message>
</context>
<context>
    <name>NavbarSearch</name>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>无结果</translation>
    </message>
    <message>
        <source>We could not find &quot;%1&quot;.</source>
        <translation>找不到“%1”。</translation>
    </message>
    <message>
        <source>Didn&apos;t find what you were looking for?</source>
        <translation>没找到你要找的内容？</translation>
    </message>
    <message>
        <source>Request application</source>
        <translation>申请添加应用</translation>
    </message>
</context>
<context>
    <name>NetworkInterfaceCard</name>
    <message>
        <source>Provider:</source>
        <translation>服务商：</translation>
    </message>
    <message>
        <source>Interface IPv4:</source>
        <translation>接口 IPv4：</translation>
    </message>
    <message>
        <source>Public IPv4:</source>
        <translation>公网 IPv4：</translation>
    </message>
    <message>
        <source>Public IPv6:</source>
        <translation>公网 IPv6：</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Start test</source>
        <translation>开始测试</translation>
    </message>
</context>
<context>
    <name>NetworkInterfacesPopup</name>
    <message>
        <source>Not available</source>
        <translation>不可用</translation>
    </message>
    <message>
        <source>Primary network</source>
        <translation>主网络</translation>
    </message>
    <message>
        <source>Secondary network</source>
        <translation>次网络</translation>
    </message>
    <message>
        <source>Tertiary network</source>
        <translation>第三网络</translation>
    </message>
    <message>
        <source>Priority %1</source>
        <translation>优先级 %1</translation>
    </message>
    <message>
        <source>Network interface</source>
        <translation>网络接口</translation>
    </message>
    <message>
        <source>Select a network interface</source>
        <translation>选择网络接口</translation>
    </message>
    <message>
        <source>Unnamed interface</source>
        <translation>未命名接口</translation>
    </message>
    <message>
        <source>Provider:</source>
        <translation>服务商：</translation>
    </message>
    <message>
        <source>Interface IP:</source>
        <translation>接口 IP：</translation>
    </message>
    <message>
        <source>Public IP:</source>
        <translation>公网 IP：</translation>
    </message>
    <message>
        <source>IPV6 IP:</source>
        <translation>IPv6 IP：</translation>
    </message>
</context>
<context>
    <name>NetworkMapController</name>
    <message>
        <source>(Routes:</source>
        <translation>（路由：</translation>
    </message>
    <message>
        <source>Could not discover network by using %1 because your ISP limits number of request.</source>
        <translation>无法使用 %1 探测网络，因为你的网络服务商限制了请求次数。</translation>
    </message>
    <message>
        <source>Change the method to %1 and try again?</source>
        <translation>要将方式更改为 %1 并重试吗？</translation>
    </message>
</context>
<context>
    <name>News</name>
    <message>
        <source>View all posts</source>
        <translation>查看所有文章</translation>
    </message>
    <message>
        <source>Check it out!</source>
        <translation>去看看！</translation>
    </message>
    <message>
        <source>Stay in the loop</source>
        <translation>掌握最新动态</translation>
    </message>
</context>
<context>
    <name>NotificationsComponent</name>
    <message>
        <source>Loading...</source>
        <translation>加载中...</translation>
    </message>
    <message>
        <source>There is a new message for you</source>
        <translation>你有一条新消息</translation>
    </message>
    <message>
        <source>%1 new %2</source>
        <translation>%1 条新%2</translation>
    </message>
    <message>
        <source>messages</source>
        <translation>消息</translation>
    </message>
    <message>
        <source>message</source>
        <translation>消息</translation>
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
        <translation>太长 - 最多 %1 个字符</translation>
    </message>
</context>
<context>
    <name>OfflineAnimation</name>
    <message>
        <source>Oops! You&apos;re offline</source>
        <translation>哎呀！你已离线</translation>
    </message>
    <message>
        <source>We’ll reconnect automatically as soon as your internet is back.</source>
        <translation>网络恢复后，我们会自动重新连接。</translation>
    </message>
</context>
<context>
    <name>OptimizationOptionsCard</name>
    <message>
        <source>Optimization options</source>
        <translation>优化选项</translation>
    </message>
    <message>
        <source>Real-time optimization</source>
        <translation>实时优化</translation>
    </message>
    <message>
        <source>Monitors your network in real time and automatically
switches routes when a better path is detected.</source>
        <translation>实时监控你的网络，检测到更好的路径时
自动切换路由。</translation>
    </message>
    <message>
        <source>Smart optimization</source>
        <translation>智能优化</translation>
    </message>
    <message>
        <source>Ignores routes with low performance potential, focusing
only on those that can truly improve your connection.
This makes optimization faster and more efficient.</source>
        <translation>忽略性能潜力低的路由，只关注
真正能改善你连接的路由。
让优化更快、更高效。</translation>
    </message>
    <message>
        <source>Use dual routes</source>
        <translation>使用双路由</translation>
    </message>
    <message>
        <source>Your connection gains an extra bridge along the way,
allowing you to reach your destination faster and reduce
ping, but this additional hop may increase the chance
of packet loss.</source>
        <translation>你的连接会在途中多经过一台 Brevano 服务器，
让你更快到达目标并降低
延迟，但多出的这一跳可能会增加
丢包几率。</translation>
    </message>
    <message>
        <source>Use dual routes enabled!</source>
        <translation>双路由已启用！</translation>
    </message>
    <message>
        <source>Configuration successfully enabled.</source>
        <translation>配置已成功启用。</translation>
    </message>
    <message>
        <source>Use dual routes disabled!</source>
        <translation>双路由已禁用！</translation>
    </message>
    <message>
        <source>Configuration successfully disabled.</source>
        <translation>配置已成功禁用。</translation>
    </message>
    <message>
        <source>Optimization accuracy level</source>
        <translation>优化精度等级</translation>
    </message>
    <message>
        <source>Higher precision optimization checks more paths
to lock in the best route but can take a bit longer.</source>
        <translation>更高精度的优化会检查更多路径
以锁定最佳路由，但可能稍慢。</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>中</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Optimization accuracy level set as %1</source>
        <translation>优化精度等级已设为%1</translation>
    </message>
    <message>
        <source>Configuration successfully changed.</source>
        <translation>配置已成功更改。</translation>
    </message>
    <message>
        <source>Route analysis protocol</source>
        <translation>路由分析协议</translation>
    </message>
    <message>
        <source>Network protocol</source>
        <translation>网络协议</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自动</translation>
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
        <translation>路由分析的 IP 版本</translation>
    </message>
    <message>
        <source>IP version</source>
        <translation>IP 版本</translation>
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
        <translation>精度等级未更改</translation>
    </message>
    <message>
        <source>The level could not be saved. Please try again.</source>
        <translation>无法保存等级。请重试。</translation>
    </message>
    <message>
        <source>Protocol not changed</source>
        <translation>协议未更改</translation>
    </message>
    <message>
        <source>The protocol could not be saved. Please try again.</source>
        <translation>无法保存协议。请重试。</translation>
    </message>
    <message>
        <source>IP version not changed</source>
        <translation>IP 版本未更改</translation>
    </message>
    <message>
        <source>The IP version could not be saved. Please try again.</source>
        <translation>无法保存 IP 版本。请重试。</translation>
    </message>
</context>
<context>
    <name>OptimizeButtonComponent</name>
    <message>
        <source>Ready to optimize?</source>
        <translation>准备好优化了吗？</translation>
    </message>
    <message>
        <source>Add a game or app and ensure the best connection route.</source>
        <translation>添加游戏或应用，确保最佳连接路由。</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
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
        <translation>电脑加速</translation>
    </message>
    <message>
        <source>System tweaks</source>
        <translation>系统调整</translation>
    </message>
    <message>
        <source>RAM cleaner</source>
        <translation>内存清理</translation>
    </message>
    <message>
        <source>DNS Optimizer</source>
        <translation>DNS 优化</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新</translation>
    </message>
</context>
<context>
    <name>PerformanceBoostButtonsRow</name>
    <message>
        <source>System performance enhancements</source>
        <translation>系统性能增强</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>High performance</source>
        <translation>高性能</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
</context>
<context>
    <name>PingChart</name>
    <message>
        <source>Actual ping</source>
        <translation>实际延迟</translation>
    </message>
    <message>
        <source>Average ping</source>
        <translation>平均延迟</translation>
    </message>
</context>
<context>
    <name>PingChartSummary</name>
    <message>
        <source>Avg.</source>
        <translation>平均</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>最低</translation>
    </message>
    <message>
        <source>Max.</source>
        <translation>最高</translation>
    </message>
    <message>
        <source>Latency (ms)</source>
        <translation>延迟（ms）</translation>
    </message>
    <message>
        <source>Uptime</source>
        <translation>在线时间</translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation>丢包</translation>
    </message>
</context>
<context>
    <name>PingConsoleCard</name>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
</context>
<context>
    <name>PingDetailsRttChart</name>
    <message>
        <source>Actual ping</source>
        <translation>实际延迟</translation>
    </message>
    <message>
        <source>Latency (ms)</source>
        <translation>延迟（ms）</translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation>丢包</translation>
    </message>
    <message>
        <source>Multi internet inactive</source>
        <translation>Multi Internet 未激活</translation>
    </message>
    <message>
        <source>Multi internet enabled</source>
        <translation>Multi Internet 已启用</translation>
    </message>
    <message>
        <source>Needs attention. Only one interface with active service; Multi Internet is currently inactive. You need 2+ interfaces.</source>
        <translation>需要注意。仅有一个网络接口的服务处于活动状态；Multi Internet 当前未激活。你需要 2 个或以上接口。</translation>
    </message>
    <message>
        <source>We are using more than one connection simultaneously to optimize your applications, preventing interruptions in your sessions.</source>
        <translation>我们正同时使用多个连接来优化你的应用，防止游戏过程中断。</translation>
    </message>
    <message>
        <source>Waiting for the first ping samples</source>
        <translation>正在等待首批延迟数据</translation>
    </message>
</context>
<context>
    <name>PingGameModal</name>
    <message>
        <source>Region ping test failed</source>
        <translation>地区延迟测试失败</translation>
    </message>
    <message>
        <source>Region ping test completed</source>
        <translation>地区延迟测试完成</translation>
    </message>
    <message>
        <source>Searching ping for selected game regions</source>
        <translation>正在检测所选游戏地区的延迟</translation>
    </message>
    <message>
        <source>It could be a network issue or a temporary error.</source>
        <translation>可能是网络问题或临时错误。</translation>
    </message>
    <message>
        <source>View region ping results.</source>
        <translation>查看地区延迟结果。</translation>
    </message>
    <message>
        <source>This will only take a few seconds...</source>
        <translation>只需几秒钟...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>View results</source>
        <translation>查看结果</translation>
    </message>
    <message>
        <source>Retry ping test</source>
        <translation>重新进行延迟测试</translation>
    </message>
</context>
<context>
    <name>PingMonitoring</name>
    <message>
        <source>Run ping test for a game</source>
        <translation>为游戏运行延迟测试</translation>
    </message>
    <message>
        <source>Choose a game to ping</source>
        <translation>选择要测延迟的游戏</translation>
    </message>
    <message>
        <source>Last average ping result</source>
        <translation>上次平均延迟结果</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>服务器</translation>
    </message>
    <message>
        <source>No ping checked yet</source>
        <translation>尚未检测延迟</translation>
    </message>
    <message>
        <source>Verify the game&apos;s latency without Brevano. Data will appear here.</source>
        <translation>在不使用 Brevano 的情况下检测游戏延迟。数据将显示在这里。</translation>
    </message>
    <message>
        <source>Want to test performance? &lt;a href=&quot;#&quot;&gt;Choose a game to ping&lt;/a&gt;</source>
        <translation>想测试性能？&lt;a href=&quot;#&quot;&gt;选择要测延迟的游戏&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Ping over %1</source>
        <translation>经 %1 的延迟</translation>
    </message>
</context>
<context>
    <name>PingResultsSortPopup</name>
    <message>
        <source>Best servers</source>
        <translation>最佳服务器</translation>
    </message>
    <message>
        <source>Worst servers</source>
        <translation>最差服务器</translation>
    </message>
    <message>
        <source>Server region (A-Z)</source>
        <translation>服务器地区（A-Z）</translation>
    </message>
    <message>
        <source>Server region (Z-A)</source>
        <translation>服务器地区（Z-A）</translation>
    </message>
</context>
<context>
    <name>PingServerGroup</name>
    <message>
        <source>Server unresponsive</source>
        <translation>服务器无响应</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>连接失败</translation>
    </message>
</context>
<context>
    <name>PingTcpingTool</name>
    <message>
        <source>Loss</source>
        <translation>丢包</translation>
    </message>
    <message>
        <source>Result copied to clipboard.</source>
        <translation>结果已复制到剪贴板。</translation>
    </message>
</context>
<context>
    <name>PopOverCSAT</name>
    <message>
        <source>Leave your comment here...</source>
        <translation>在这里留下你的意见...</translation>
    </message>
    <message>
        <source>Don&apos;t show again</source>
        <translation>不再显示</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>提交</translation>
    </message>
    <message>
        <source>Please type your comment in the field.</source>
        <translation>请在输入框中填写你的意见。</translation>
    </message>
</context>
<context>
    <name>PreferencesCard</name>
    <message>
        <source>Something went wrong!</source>
        <translation>出错了！</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>偏好设置</translation>
    </message>
    <message>
        <source>Language changed</source>
        <translation>语言已更改</translation>
    </message>
    <message>
        <source>Max. (1440 x 810)</source>
        <translation>最大（1440 x 810）</translation>
    </message>
    <message>
        <source>Window Size changed</source>
        <translation>窗口大小已更改</translation>
    </message>
    <message>
        <source>The language could not be changed. Try again or contact support.</source>
        <translation>无法更改语言。请重试或联系客服。</translation>
    </message>
    <message>
        <source>Window size not changed</source>
        <translation>窗口大小未更改</translation>
    </message>
    <message>
        <source>The size could not be saved. Please try again.</source>
        <translation>无法保存大小。请重试。</translation>
    </message>
    <message>
        <source>Min. (1080 x 607)</source>
        <translation>最小（1080 x 607）</translation>
    </message>
</context>
<context>
    <name>Profile</name>
    <message>
        <source>Profile</source>
        <translation>个人资料</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>退出登录</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>退出登录</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>My data</source>
        <translation>我的数据</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>邮箱</translation>
    </message>
    <message>
        <source>Internet Provider</source>
        <translation>网络服务商</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>国家/地区</translation>
    </message>
    <message>
        <source>My affiliate link</source>
        <translation>我的推广链接</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>激活</translation>
    </message>
    <message>
        <source>Link copied to clipboard</source>
        <translation>链接已复制到剪贴板</translation>
    </message>
    <message>
        <source>Are you sure you want to log out? Your saved sign-in is removed from this computer, so you will need to sign in again.</source>
        <translation>确定要退出登录吗？此电脑上保存的登录信息将被删除，你需要重新登录。</translation>
    </message>
    <message>
        <source>More details</source>
        <translation>更多详情</translation>
    </message>
</context>
<context>
    <name>PwdChangeRect</name>
    <message>
        <source>Reset your password</source>
        <translation>重置密码</translation>
    </message>
    <message>
        <source>The password you received is temporary. We ask that you reset it now.</source>
        <translation>你收到的是临时密码。请立即重置。</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>新密码</translation>
    </message>
    <message>
        <source>Confirm new password</source>
        <translation>确认新密码</translation>
    </message>
    <message>
        <source>Your password must include:</source>
        <translation>你的密码必须包含：</translation>
    </message>
    <message>
        <source>At least 8 characters</source>
        <translation>至少 8 个字符</translation>
    </message>
    <message>
        <source>At least a number</source>
        <translation>至少一个数字</translation>
    </message>
    <message>
        <source>At least a symbol</source>
        <translation>至少一个符号</translation>
    </message>
    <message>
        <source>At least a lowercase letter</source>
        <translation>至少一个小写字母</translation>
    </message>
    <message>
        <source>At least an uppercase letter</source>
        <translation>至少一个大写字母</translation>
    </message>
    <message>
        <source>&lt;b&gt;Oops, something went wrong!&lt;/b&gt; Please try again, and if the issue persists, contact support.</source>
        <translation>&lt;b&gt;哎呀，出错了！&lt;/b&gt;请重试，如果问题仍然存在，请联系客服。</translation>
    </message>
    <message>
        <source>Looking for updates... </source>
        <translation>正在检查更新... </translation>
    </message>
    <message>
        <source>Confirm and log in</source>
        <translation>确认并登录</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Failed to rebind to hot key {%1, %2}, GLE=%3</source>
        <translation>无法重新绑定热键 {%1, %2}，GLE=%3</translation>
    </message>
    <message>
        <source>HotKey error</source>
        <translation>热键错误</translation>
    </message>
    <message>
        <source>All regions</source>
        <translation>所有地区</translation>
    </message>
    <message>
        <source>Africa</source>
        <translation>非洲</translation>
    </message>
    <message>
        <source>Asia</source>
        <translation>亚洲</translation>
    </message>
    <message>
        <source>North America</source>
        <translation>北美</translation>
    </message>
    <message>
        <source>South America</source>
        <translation>南美</translation>
    </message>
    <message>
        <source>Europe</source>
        <translation>欧洲</translation>
    </message>
    <message>
        <source>Oceania</source>
        <translation>大洋洲</translation>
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
        <translation>已使用</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>可用</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>总计</translation>
    </message>
</context>
<context>
    <name>RamCleanerErrorModal</name>
    <message>
        <source>Why is this feature unavailable?</source>
        <translation>为什么此功能不可用？</translation>
    </message>
    <message>
        <source>Something on your system is preventing Brevano from running it.</source>
        <translation>你的系统中有某些因素阻止了 Brevano 运行此功能。</translation>
    </message>
    <message>
        <source>Possible causes:</source>
        <translation>可能原因：</translation>
    </message>
    <message>
        <source>Missing administrator privilegies</source>
        <translation>缺少管理员权限</translation>
    </message>
    <message>
        <source>Recent Windows update</source>
        <translation>近期的 Windows 更新</translation>
    </message>
    <message>
        <source>Antivirus, firewall, or other security software blocking access</source>
        <translation>杀毒软件、防火墙或其他安全软件阻止了访问</translation>
    </message>
    <message>
        <source>What you can try:</source>
        <translation>你可以尝试：</translation>
    </message>
    <message>
        <source>Run Brevano as administrator</source>
        <translation>以管理员身份运行 Brevano</translation>
    </message>
    <message>
        <source>Restart your PC</source>
        <translation>重启电脑</translation>
    </message>
    <message>
        <source>Check your antivirus and firewall settings</source>
        <translation>检查杀毒软件和防火墙设置</translation>
    </message>
</context>
<context>
    <name>RamCleanerTab</name>
    <message>
        <source>Automatic cleanup turned on!</source>
        <translation>自动清理已开启！</translation>
    </message>
    <message>
        <source>Your device will now be cleaned automatically.</source>
        <translation>你的设备现在将自动清理。</translation>
    </message>
    <message>
        <source>Automatic cleanup turned off!</source>
        <translation>自动清理已关闭！</translation>
    </message>
    <message>
        <source>Automatic cleanups will no longer run.</source>
        <translation>将不再运行自动清理。</translation>
    </message>
    <message>
        <source>Routine updated!</source>
        <translation>例行任务已更新！</translation>
    </message>
    <message>
        <source>The automatic cleanup settings have been updated.</source>
        <translation>自动清理设置已更新。</translation>
    </message>
    <message>
        <source>This feature is blocked on your system</source>
        <translation>此功能在你的系统上被阻止</translation>
    </message>
    <message>
        <source>Brevano couldn&apos;t access the system resources needed to run it.</source>
        <translation>Brevano 无法访问运行此功能所需的系统资源。</translation>
    </message>
    <message>
        <source>Want to know what might be causing this? &lt;a href=&apos;#&apos;&gt;See possible solutions&lt;/a&gt;</source>
        <translation>想知道可能的原因？&lt;a href=&apos;#&apos;&gt;查看可能的解决方案&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Routine</source>
        <translation>例行任务</translation>
    </message>
    <message>
        <source>Automate cleanups</source>
        <translation>自动清理</translation>
    </message>
    <message>
        <source>Automatically runs RAM cleanup based on the selected trigger and frequency.</source>
        <translation>根据所选触发条件和频率自动运行内存清理。</translation>
    </message>
    <message>
        <source>Run when:</source>
        <translation>运行时机：</translation>
    </message>
    <message>
        <source>a game connection starts</source>
        <translation>游戏连接开始时</translation>
    </message>
    <message>
        <source>status changes to &quot;Needs cleaning&quot;</source>
        <translation>状态变为“需要清理”时</translation>
    </message>
    <message>
        <source>Once per hour</source>
        <translation>每小时一次</translation>
    </message>
    <message>
        <source>Once every 6 hours</source>
        <translation>每 6 小时一次</translation>
    </message>
    <message>
        <source>Once every 12 hours</source>
        <translation>每 12 小时一次</translation>
    </message>
    <message>
        <source>Once every 24 hours</source>
        <translation>每 24 小时一次</translation>
    </message>
    <message>
        <source>The cleanup process is quick, but &lt;b&gt;your system may briefly slow down&lt;/b&gt; while it runs.</source>
        <translation>清理过程很快，但运行期间&lt;b&gt;系统可能会短暂变慢&lt;/b&gt;。</translation>
    </message>
    <message>
        <source>Allow list</source>
        <translation>白名单</translation>
    </message>
    <message>
        <source>Don&apos;t clean these apps</source>
        <translation>不清理这些应用</translation>
    </message>
    <message>
        <source>Add App</source>
        <translation>添加应用</translation>
    </message>
    <message>
        <source>No exceptions added</source>
        <translation>未添加例外</translation>
    </message>
    <message>
        <source>Keep your essential apps untouched</source>
        <translation>让重要应用不受影响</translation>
    </message>
    <message>
        <source>Prefer not to clean a specific app? &lt;a href=&apos;#&apos;&gt;Add app&lt;/a&gt;</source>
        <translation>不想清理某个应用？&lt;a href=&apos;#&apos;&gt;添加应用&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>本地</translation>
    </message>
    <message>
        <source>Routine not saved</source>
        <translation>计划未保存</translation>
    </message>
    <message>
        <source>The automatic cleanup settings could not be saved. Please try again.</source>
        <translation>无法保存自动清理设置。请重试。</translation>
    </message>
</context>
<context>
    <name>RamStatusCard</name>
    <message>
        <source>RAM cleaner</source>
        <translation>内存清理</translation>
    </message>
    <message>
        <source>Boost system performance by clearing unnecessary memory.&lt;br&gt;Useful after extended use or when multiple apps are running.</source>
        <translation>清除不必要的内存占用，提升系统性能。&lt;br&gt;适合长时间使用后或同时运行多个应用时使用。</translation>
    </message>
    <message>
        <source>Needs cleaning</source>
        <translation>需要清理</translation>
    </message>
    <message>
        <source>Last cleanup on %1</source>
        <translation>上次清理于 %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Clean</source>
        <translation>清理</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>已用</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>可用</translation>
    </message>
    <message>
        <source>%1 GB total</source>
        <translation>共 %1 GB</translation>
    </message>
</context>
<context>
    <name>RealTimeLatencyChart</name>
    <message>
        <source>Latency chart</source>
        <translation>延迟图表</translation>
    </message>
</context>
<context>
    <name>RealTimeMonitoringTab</name>
    <message>
        <source>Internet</source>
        <translation>互联网</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>网关</translation>
    </message>
    <message>
        <source>Amazon AWS</source>
        <translation>Amazon AWS</translation>
    </message>
    <message>
        <source>Monitor your internet service</source>
        <translation>监控你的网络服务</translation>
    </message>
    <message>
        <source>IP address </source>
        <translation>IP 地址 </translation>
    </message>
    <message>
        <source>View logs</source>
        <translation>查看日志</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1 分钟</translation>
    </message>
    <message>
        <source>5 min</source>
        <translation>5 分钟</translation>
    </message>
    <message>
        <source>15 min</source>
        <translation>15 分钟</translation>
    </message>
    <message>
        <source>30 min</source>
        <translation>30 分钟</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>不可用</translation>
    </message>
</context>
<context>
    <name>RealTimeOffStatePanel</name>
    <message>
        <source>Click to turn on Real-time Monitoring</source>
        <translation>点击开启实时监控</translation>
    </message>
    <message>
        <source>See your connection quality live and detect issues instantly.</source>
        <translation>实时查看连接质量，即时发现问题。</translation>
    </message>
</context>
<context>
    <name>RecaptchaFlow</name>
    <message>
        <source>Unable to start local server</source>
        <translation>无法启动本地服务器</translation>
    </message>
</context>
<context>
    <name>RecaptchaModalWebView</name>
    <message>
        <source>The security check is open in your web browser.</source>
        <translation>安全验证已在你的浏览器中打开。</translation>
    </message>
    <message>
        <source>Complete it there; the sign-in continues by itself.</source>
        <translation>请在浏览器中完成验证，登录将自动继续。</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>加载中...</translation>
    </message>
    <message>
        <source>Please wait a moment.</source>
        <translation>请稍候。</translation>
    </message>
    <message>
        <source>The page could not be loaded.</source>
        <translation>无法加载页面。</translation>
    </message>
    <message>
        <source>Please check your internet connection and try again.</source>
        <translation>请检查你的网络连接后重试。</translation>
    </message>
</context>
<context>
    <name>RegionSelection</name>
    <message>
        <source>Automatic server selection</source>
        <translation>自动选择服务器</translation>
    </message>
    <message>
        <source>Brevano dynamically selects the most efficient routes for your connection, optimizing it based on the game region, either globally or continentally.</source>
        <translation>Brevano 会根据游戏地区（全球或按大洲）为你的连接动态选择最高效的路由并进行优化。</translation>
    </message>
    <message>
        <source>For reduced latency and improved stability without needing to know the game server location.</source>
        <translation>无需了解游戏服务器位置，即可降低延迟、提升稳定性。</translation>
    </message>
    <message>
        <source>Manual server selection</source>
        <translation>手动选择服务器</translation>
    </message>
    <message>
        <source>You select the Brevano server closest to the game server to optimize your connection and potentially reduce latency.</source>
        <translation>你选择离游戏服务器最近的 Brevano 服务器，以优化连接并有望降低延迟。</translation>
    </message>
    <message>
        <source>For reduced latency and improved stability, or to force a specific region by selecting a nearby server.</source>
        <translation>用于降低延迟、提升稳定性，或通过选择附近的服务器强制使用特定地区。</translation>
    </message>
    <message>
        <source>Community server selection</source>
        <translation>选择社区服务器</translation>
    </message>
    <message>
        <source>Brevano dynamically selects the most efficient routes for your connection, optimizing it based on the Community server region.</source>
        <translation>Brevano 会根据社区服务器所在地区为你的连接动态选择最高效的路由并进行优化。</translation>
    </message>
    <message>
        <source>For reduced latency and improved stability when connecting to a Community server.</source>
        <translation>连接社区服务器时降低延迟、提升稳定性。</translation>
    </message>
    <message>
        <source>Select a route for %1</source>
        <translation>为 %1 选择路由</translation>
    </message>
    <message>
        <source>Choose the region you&apos;re going to play, and we will find our closest server.</source>
        <translation>选择你要游玩的地区，我们会找到离你最近的服务器。</translation>
    </message>
    <message>
        <source>Select one of our servers close to the server you&apos;re going to play.</source>
        <translation>选择一台离你要游玩的服务器较近的我们的服务器。</translation>
    </message>
    <message>
        <source>Select one of those listed community servers that you want to connect.</source>
        <translation>从列出的社区服务器中选择你要连接的服务器。</translation>
    </message>
    <message>
        <source>Find out more </source>
        <translation>了解更多 </translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>常见问题</translation>
    </message>
    <message>
        <source>When to use it?</source>
        <translation>何时使用？</translation>
    </message>
    <message>
        <source>What&apos;s the difference?</source>
        <translation>有什么区别？</translation>
    </message>
</context>
<context>
    <name>RegionSelectionFaq</name>
    <message>
        <source>What&apos;s the difference?</source>
        <translation>有什么区别？</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Community</source>
        <translation>社区</translation>
    </message>
</context>
<context>
    <name>RegionSelectionPanels</name>
    <message>
        <source>&lt;b&gt;Attention.&lt;/b&gt; To guarantee stability and reduce latency when manually selecting, you must choose the Brevano server closest to the game server, otherwise the service may lose efficiency.</source>
        <translation>&lt;b&gt;注意。&lt;/b&gt;手动选择时，为保证稳定性并降低延迟，你必须选择离游戏服务器最近的 Brevano 服务器，否则服务效果可能会下降。</translation>
    </message>
</context>
<context>
    <name>RequestGamePopup</name>
    <message>
        <source>Request a new game/app</source>
        <translation>申请添加新游戏/应用</translation>
    </message>
    <message>
        <source>Official</source>
        <translation>官方</translation>
    </message>
    <message>
        <source>Private server</source>
        <translation>私服</translation>
    </message>
    <message>
        <source>Insert info</source>
        <translation>填写信息</translation>
    </message>
    <message>
        <source>Official name *</source>
        <translation>官方名称 *</translation>
    </message>
    <message>
        <source>Please enter a valid official name</source>
        <translation>请输入有效的官方名称</translation>
    </message>
    <message>
        <source>Private server name *</source>
        <translation>私服名称 *</translation>
    </message>
    <message>
        <source>Please enter a valid server name</source>
        <translation>请输入有效的服务器名称</translation>
    </message>
    <message>
        <source>Private server website *</source>
        <translation>私服网站 *</translation>
    </message>
    <message>
        <source>Official website *</source>
        <translation>官方网站 *</translation>
    </message>
    <message>
        <source>Please enter the complete URL, including http:// or https://</source>
        <translation>请输入完整的 URL，包括 http:// 或 https://</translation>
    </message>
    <message>
        <source>Regional block</source>
        <translation>地区限制</translation>
    </message>
    <message>
        <source> Can’t access the game because of your location? That’s a regional block.&lt;br&gt;Check this if access is restricted by region.&lt;br&gt;You can add more info below (e.g. Japan only)</source>
        <translation> 因为你所在的位置而无法访问游戏？这就是地区限制。&lt;br&gt;如果访问受地区限制，请勾选此项。&lt;br&gt;你可以在下方补充更多信息（例如：仅限日本）</translation>
    </message>
    <message>
        <source>Enter additional info (Optional)</source>
        <translation>输入补充信息（可选）</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Processing request</source>
        <translation>正在处理申请</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>申请</translation>
    </message>
    <message>
        <source>Pick a running process to continue.</source>
        <translation>请选择一个正在运行的进程以继续。</translation>
    </message>
    <message>
        <source>Fill in all required fields to continue</source>
        <translation>请填写所有必填项以继续</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>出错了！</translation>
    </message>
    <message>
        <source>Unable to send the request. Please try again or contact support.</source>
        <translation>无法发送请求。请重试或联系客服。</translation>
    </message>
</context>
<context>
    <name>RequestGameProcessSection</name>
    <message>
        <source>Pick a running process (.exe)</source>
        <translation>选择正在运行的进程（.exe）</translation>
    </message>
    <message>
        <source>Help us identify the game/app</source>
        <translation>帮助我们识别游戏/应用</translation>
    </message>
    <message>
        <source>Keep the game/app open so that it appears in the selection list.</source>
        <translation>请保持游戏/应用处于打开状态，使其出现在选择列表中。</translation>
    </message>
    <message>
        <source>I don&apos;t have it installed on my device</source>
        <translation>我的设备上没有安装</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>The names of the programs you tick and their connections are sent with the request.</source>
        <translation>你勾选的程序名称及其连接会随请求一起发送。</translation>
    </message>
</context>
<context>
    <name>ResultsHeaderContent</name>
    <message>
        <source>Last result</source>
        <translation>最近结果</translation>
    </message>
    <message>
        <source>Result from history</source>
        <translation>历史结果</translation>
    </message>
    <message>
        <source>Internet Interface</source>
        <translation>网络接口</translation>
    </message>
    <message>
        <source>Internet Provider</source>
        <translation>网络服务商</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP 地址</translation>
    </message>
    <message>
        <source>User location</source>
        <translation>用户位置</translation>
    </message>
    <message>
        <source>Show the last result</source>
        <translation>查看最近结果</translation>
    </message>
</context>
<context>
    <name>ResultsPage</name>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>The speed at which you receive data from the internet, like when downloading files or streaming videos. The higher the speed, the faster you can access online content.</source>
        <translation>你从互联网接收数据的速度，例如下载文件或观看在线视频时。速度越高，访问在线内容就越快。</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>The speed at which you send data to the internet, such as uploading files or streaming live videos. A higher upload speed means faster uploads.</source>
        <translation>你向互联网发送数据的速度，例如上传文件或进行视频直播时。上传速度越高，上传就越快。</translation>
    </message>
</context>
<context>
    <name>RouteComponent</name>
    <message>
        <source>In use</source>
        <translation>使用中</translation>
    </message>
</context>
<context>
    <name>RouteDetails</name>
    <message>
        <source>Brevano server</source>
        <translation>Brevano 服务器</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>时长</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>已发送</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>已接收</translation>
    </message>
    <message>
        <source>Jitter</source>
        <translation>抖动</translation>
    </message>
    <message>
        <source>Average ping</source>
        <translation>平均延迟</translation>
    </message>
    <message>
        <source>Last ping</source>
        <translation>最近延迟</translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation>丢包</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> （%1）</translation>
    </message>
    <message>
        <source>Network interface</source>
        <translation>网络接口</translation>
    </message>
    <message>
        <source>Lowest ping</source>
        <translation>最低延迟</translation>
    </message>
    <message>
        <source>Highest ping</source>
        <translation>最高延迟</translation>
    </message>
</context>
<context>
    <name>RoutesDetailsModel</name>
    <message>
        <source>Lost</source>
        <translation>已丢失</translation>
    </message>
    <message>
        <source>Established</source>
        <translation>已建立</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
</context>
<context>
    <name>RttChart</name>
    <message>
        <source>Loss</source>
        <translation>丢包</translation>
    </message>
</context>
<context>
    <name>ScannerExportPicture</name>
    <message>
        <source>Connection diagnostic</source>
        <translation>连接诊断</translation>
    </message>
    <message>
        <source>Network analyzer</source>
        <translation>网络分析器</translation>
    </message>
    <message>
        <source>Last result</source>
        <translation>最近结果</translation>
    </message>
    <message>
        <source>Result from history</source>
        <translation>历史结果</translation>
    </message>
    <message>
        <source>Internet Interface</source>
        <translation>网络接口</translation>
    </message>
    <message>
        <source>Internet Provider</source>
        <translation>网络服务商</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP 地址</translation>
    </message>
    <message>
        <source>User location</source>
        <translation>用户位置</translation>
    </message>
</context>
<context>
    <name>ScannerFinishModal</name>
    <message>
        <source>Share on social media.</source>
        <translation>分享到社交媒体。</translation>
    </message>
    <message>
        <source>SHOW IT OFF!</source>
        <translation>秀出来！</translation>
    </message>
    <message>
        <source>Great stats?</source>
        <translation>数据很棒？</translation>
    </message>
    <message>
        <source>Flex it!</source>
        <translation>炫一下！</translation>
    </message>
    <message>
        <source>Connection issues?</source>
        <translation>连接有问题？</translation>
    </message>
    <message>
        <source>Let your friends know!</source>
        <translation>告诉你的朋友！</translation>
    </message>
    <message>
        <source>Unstable gameplay?</source>
        <translation>游戏不稳定？</translation>
    </message>
    <message>
        <source>Optimize with Brevano!</source>
        <translation>用 Brevano 优化！</translation>
    </message>
    <message>
        <source>Export result</source>
        <translation>导出结果</translation>
    </message>
</context>
<context>
    <name>ScannerHistoryPopup</name>
    <message>
        <source>History</source>
        <translation>历史记录</translation>
    </message>
    <message>
        <source>Past scanner results</source>
        <translation>过往扫描结果</translation>
    </message>
    <message>
        <source>Grade %1</source>
        <translation>等级 %1</translation>
    </message>
</context>
<context>
    <name>ScannerRunningModal</name>
    <message>
        <source>This scan has no steps to run.</source>
        <translation>此扫描没有可运行的步骤。</translation>
    </message>
    <message>
        <source>Another test is still running. Please try again once it has ended.</source>
        <translation>另一项测试仍在运行。请在其结束后重试。</translation>
    </message>
    <message>
        <source>Finding the best test server…</source>
        <translation>正在寻找最佳测试服务器…</translation>
    </message>
    <message>
        <source>Measuring latency without load…</source>
        <translation>正在测量无负载延迟…</translation>
    </message>
    <message>
        <source>Measuring download speed…</source>
        <translation>正在测量下载速度…</translation>
    </message>
    <message>
        <source>Measuring upload speed…</source>
        <translation>正在测量上传速度…</translation>
    </message>
    <message>
        <source>Preparing the scan…</source>
        <translation>正在准备扫描…</translation>
    </message>
    <message>
        <source>Scanning your connection</source>
        <translation>正在扫描你的连接</translation>
    </message>
    <message>
        <source>Scan completed</source>
        <translation>扫描完成</translation>
    </message>
    <message>
        <source>Scan failed</source>
        <translation>扫描失败</translation>
    </message>
    <message>
        <source>Your results are ready.</source>
        <translation>你的结果已准备就绪。</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>View results</source>
        <translation>查看结果</translation>
    </message>
    <message>
        <source>The speed test ended without a result.</source>
        <translation>测速结束，但未得出结果。</translation>
    </message>
</context>
<context>
    <name>ScannerTab</name>
    <message>
        <source>Export failed</source>
        <translation>导出失败</translation>
    </message>
    <message>
        <source>Choose a file on this computer to save the result to.</source>
        <translation>选择此电脑上的文件来保存结果。</translation>
    </message>
    <message>
        <source>Export completed!</source>
        <translation>导出完成！</translation>
    </message>
    <message>
        <source>The scanner result could not be saved to %1.</source>
        <translation>无法将扫描结果保存到 %1。</translation>
    </message>
    <message>
        <source>The scanner result could not be drawn.</source>
        <translation>无法绘制扫描结果。</translation>
    </message>
    <message>
        <source>Connection diagnostic</source>
        <translation>连接诊断</translation>
    </message>
    <message>
        <source>Scan your network to identify potential issues and analyze performance.</source>
        <translation>扫描你的网络，找出潜在问题并分析性能。</translation>
    </message>
    <message>
        <source>Export Result</source>
        <translation>导出结果</translation>
    </message>
    <message>
        <source>View history</source>
        <translation>查看历史记录</translation>
    </message>
    <message>
        <source>Run scanner</source>
        <translation>运行扫描</translation>
    </message>
    <message>
        <source>No scanner run yet</source>
        <translation>尚未运行扫描</translation>
    </message>
    <message>
        <source>Run scanner to analyze your connection without Brevano. Data will appear.</source>
        <translation>运行扫描，在不使用 Brevano 的情况下分析你的连接。数据将显示在这里。</translation>
    </message>
    <message>
        <source>Ready to start? &lt;a href=&quot;#&quot;&gt;Run scanner&lt;/a&gt;</source>
        <translation>准备开始了吗？&lt;a href=&quot;#&quot;&gt;运行扫描&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Connection scan</source>
        <translation>连接扫描</translation>
    </message>
    <message>
        <source>A speed test is required to diagnose your network.</source>
        <translation>需要进行测速才能诊断你的网络。</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>已保存到 %1</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>打开文件夹</translation>
    </message>
</context>
<context>
    <name>Scripts</name>
    <message>
        <source>Game</source>
        <translation>游戏</translation>
    </message>
    <message>
        <source>Browser</source>
        <translation>浏览器</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>语音</translation>
    </message>
    <message>
        <source>Launcher</source>
        <translation>启动器</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>直播</translation>
    </message>
    <message>
        <source>Emulator</source>
        <translation>模拟器</translation>
    </message>
</context>
<context>
    <name>ServersDropdown</name>
    <message>
        <source>REGIONS</source>
        <translation>地区</translation>
    </message>
    <message>
        <source>SERVERS</source>
        <translation>服务器</translation>
    </message>
    <message>
        <source>We could not find &quot;%1&quot;.</source>
        <translation>找不到“%1”。</translation>
    </message>
    <message>
        <source>Update ping</source>
        <translation>更新延迟</translation>
    </message>
    <message>
        <source>(Recommended)</source>
        <translation>（推荐）</translation>
    </message>
    <message>
        <source>Search for a server</source>
        <translation>搜索服务器</translation>
    </message>
    <message>
        <source>Search for a region</source>
        <translation>搜索地区</translation>
    </message>
    <message>
        <source>RESULTS</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>无结果</translation>
    </message>
    <message>
        <source>Not what you hoped for? &lt;a href=&quot;#&quot;&gt; Help Center &lt;/a&gt;</source>
        <translation>不是你想要的？&lt;a href=&quot;#&quot;&gt;帮助中心&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>SettingsPopup</name>
    <message>
        <source>Clear all</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Auto detect</source>
        <translation>自动检测</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Please enter a valid interval in milliseconds.</source>
        <translation>请输入有效的间隔（毫秒）。</translation>
    </message>
    <message>
        <source>Interval should be at least %1ms</source>
        <translation>间隔至少应为 %1ms</translation>
    </message>
    <message>
        <source>Interval should be lower than %1ms</source>
        <translation>间隔应小于 %1ms</translation>
    </message>
    <message>
        <source>Please enter a valid ping size in bytes.</source>
        <translation>请输入有效的 Ping 包大小（字节）。</translation>
    </message>
    <message>
        <source>Ping size should be at least %1 B</source>
        <translation>Ping 包大小至少应为 %1 B</translation>
    </message>
    <message>
        <source>Ping size should be lower than %1 B</source>
        <translation>Ping 包大小应小于 %1 B</translation>
    </message>
    <message>
        <source>Please enter a port number.</source>
        <translation>请输入端口号。</translation>
    </message>
    <message>
        <source>Port must be a number between %1 and %2.</source>
        <translation>端口必须是 %1 到 %2 之间的数字。</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>间隔</translation>
    </message>
    <message>
        <source>Ping size</source>
        <translation>Ping 包大小</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Custom port</source>
        <translation>自定义端口</translation>
    </message>
    <message>
        <source>Port number</source>
        <translation>端口号</translation>
    </message>
</context>
<context>
    <name>SettingsRealTimePopup</name>
    <message>
        <source>Settings updated!</source>
        <translation>设置已更新！</translation>
    </message>
    <message>
        <source>Changes to protocol or hosts have been applied.</source>
        <translation>协议或主机的更改已应用。</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>出错了！</translation>
    </message>
    <message>
        <source>We couldn&apos;t apply your changes. Try again or contact support.</source>
        <translation>无法应用你的更改。请重试或联系客服。</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Configure protocol and hosts for measurements</source>
        <translation>配置测量使用的协议和主机</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>协议</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>主机</translation>
    </message>
    <message>
        <source>Host %1</source>
        <translation>主机 %1</translation>
    </message>
</context>
<context>
    <name>ShellEvents</name>
    <message>
        <source>No internet connection detected.</source>
        <translation>未检测到网络连接。</translation>
    </message>
    <message>
        <source>Help center</source>
        <translation>帮助中心</translation>
    </message>
    <message>
        <source>Check your connection or contact your internet provider. If your internet is working, please reach out to our support team.</source>
        <translation>请检查你的连接或联系你的网络服务商。如果网络正常，请联系我们的客服团队。</translation>
    </message>
    <message>
        <source>Could not discover network by using all available methods</source>
        <translation>使用所有可用方式均无法探测网络</translation>
    </message>
    <message>
        <source>Get in touch</source>
        <translation>联系我们</translation>
    </message>
    <message>
        <source>Brevano may work improperly. Please contact the support.</source>
        <translation>Brevano 可能无法正常工作。请联系客服。</translation>
    </message>
    <message>
        <source>Game requested!</source>
        <translation>游戏申请已提交！</translation>
    </message>
    <message>
        <source>We&apos;ll take a look at your request soon.</source>
        <translation>我们会尽快查看你的申请。</translation>
    </message>
    <message>
        <source>Request limit reached</source>
        <translation>已达申请上限</translation>
    </message>
    <message>
        <source>You&apos;ve hit the limit. Try again in 24 hours.</source>
        <translation>你已达到上限。请在 24 小时后重试。</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>出错了！</translation>
    </message>
    <message>
        <source>Unable to send the request. Please try again or contact support.</source>
        <translation>无法发送请求。请重试或联系客服。</translation>
    </message>
</context>
<context>
    <name>ShellGuidedTour</name>
    <message>
        <source>Connect to the internet to start the guided tour.</source>
        <translation>连接网络后即可开始引导教程。</translation>
    </message>
    <message>
        <source>Welcome to Brevano</source>
        <translation>欢迎使用 Brevano</translation>
    </message>
    <message>
        <source>Get the lowest ping and zero packet loss in under 60 seconds.
Pick your game and we handle the rest.</source>
        <translation>60 秒内获得最低延迟和零丢包。
选择你的游戏，其余交给我们。</translation>
    </message>
    <message>
        <source>Explore on my own</source>
        <translation>自己探索</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
</context>
<context>
    <name>ShellShortcuts</name>
    <message>
        <source>Language changed to </source>
        <translation>语言已切换为 </translation>
    </message>
</context>
<context>
    <name>ShellSignIn</name>
    <message>
        <source>Route analysis did not finish</source>
        <translation>路由分析未完成</translation>
    </message>
    <message>
        <source>Routes will be analyzed again when you optimize a game.</source>
        <translation>优化游戏时将重新分析路由。</translation>
    </message>
    <message>
        <source>messages</source>
        <translation>消息</translation>
    </message>
    <message>
        <source>message</source>
        <translation>消息</translation>
    </message>
    <message>
        <source>There is a new message for you</source>
        <translation>你有一条新消息</translation>
    </message>
    <message>
        <source>%1 new %2</source>
        <translation>%1 条新%2</translation>
    </message>
</context>
<context>
    <name>ShellTray</name>
    <message>
        <source>Restore Window</source>
        <translation>还原窗口</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>SideMenu</name>
    <message>
        <source>Programs</source>
        <translation>程序</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>游戏</translation>
    </message>
    <message>
        <source>Browser</source>
        <translation>浏览器</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>语音</translation>
    </message>
    <message>
        <source>Launcher</source>
        <translation>启动器</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>直播</translation>
    </message>
    <message>
        <source>Emulator</source>
        <translation>模拟器</translation>
    </message>
</context>
<context>
    <name>Sidebar</name>
    <message>
        <source>Home</source>
        <translation>主页</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>游戏库</translation>
    </message>
    <message>
        <source>Community servers</source>
        <translation>社区服务器</translation>
    </message>
    <message>
        <source>Network Analyzer</source>
        <translation>网络分析器</translation>
    </message>
    <message>
        <source>PC Boost</source>
        <translation>电脑加速</translation>
    </message>
    <message>
        <source>Multi internet</source>
        <translation>Multi Internet</translation>
    </message>
    <message>
        <source>Traffic Shaper</source>
        <translation>流量调节</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>常规设置</translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation>帮助中心</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>个人资料</translation>
    </message>
</context>
<context>
    <name>SpeedCardContent</name>
    <message>
        <source>Data Used:</source>
        <translation>已用流量：</translation>
    </message>
    <message>
        <source>Average Ping:</source>
        <translation>平均延迟：</translation>
    </message>
    <message>
        <source>Jitter:</source>
        <translation>抖动：</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>性能</translation>
    </message>
</context>
<context>
    <name>Speedtest</name>
    <message>
        <source>Invalid speedtest configuration</source>
        <translation>测速配置无效</translation>
    </message>
    <message>
        <source>Could not retrieve the speedtest configuration</source>
        <translation>无法获取测速配置</translation>
    </message>
    <message>
        <source>No test servers could be retrieved</source>
        <translation>无法获取测试服务器</translation>
    </message>
    <message>
        <source>Test servers did not respond</source>
        <translation>测试服务器无响应</translation>
    </message>
    <message>
        <source>Could not resolve the test server address</source>
        <translation>无法解析测试服务器地址</translation>
    </message>
    <message>
        <source>No data transferred during the download test</source>
        <translation>下载测试期间未传输任何数据</translation>
    </message>
    <message>
        <source>The download pre-test failed</source>
        <translation>下载预测试失败</translation>
    </message>
    <message>
        <source>No data transferred during the upload test</source>
        <translation>上传测试期间未传输任何数据</translation>
    </message>
    <message>
        <source>The upload pre-test failed</source>
        <translation>上传预测试失败</translation>
    </message>
</context>
<context>
    <name>SsoFlow</name>
    <message>
        <source>Sign-in with %1 is not available</source>
        <translation>无法使用 %1 登录</translation>
    </message>
    <message>
        <source>Unable to start local server</source>
        <translation>无法启动本地服务器</translation>
    </message>
    <message>
        <source>Authentication successful. You may close this page and go back to the Brevano app</source>
        <translation>验证成功。你可以关闭此页面并返回 Brevano 应用</translation>
    </message>
</context>
<context>
    <name>StatusTag</name>
    <message>
        <source>Optimized</source>
        <translation>已优化</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>可用</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>不可用</translation>
    </message>
</context>
<context>
    <name>SystemTweakCard</name>
    <message>
        <source>You will need to restart your computer</source>
        <translation>你需要重启电脑</translation>
    </message>
    <message>
        <source>Feature unavailable</source>
        <translation>功能不可用</translation>
    </message>
    <message>
        <source>Beta</source>
        <translation>Beta</translation>
    </message>
    <message>
        <source>Not recommended if...</source>
        <translation>不建议开启，如果...</translation>
    </message>
</context>
<context>
    <name>SystemTweaksTab</name>
    <message>
        <source>Reduce input lag</source>
        <translation>降低输入延迟</translation>
    </message>
    <message>
        <source>Reduces the steps that delay the image from appearing on screen, improving the overall sense of smoothness and control.</source>
        <translation>减少延迟画面显示的环节，提升整体流畅度和操控感。</translation>
    </message>
    <message>
        <source>If you notice any negative impact, we recommend turning it off. This feature is in Beta and may behave differently depending on your setup.</source>
        <translation>如果你在使用电池供电的笔记本电脑上玩游戏：此功能设置的更精细的系统计时器会消耗更多电量。如果发现任何负面影响，建议关闭此功能。此功能处于 Beta 阶段，表现可能因你的配置而异。</translation>
    </message>
    <message>
        <source>Reduce keyboard input time</source>
        <translation>缩短键盘输入时间</translation>
    </message>
    <message>
        <source>Decreases the key repeat interval through operating system settings.</source>
        <translation>通过操作系统设置缩短按键重复间隔。</translation>
    </message>
    <message>
        <source>If you notice any negative impact, like the game acting as if you were pressing the same key twice, we recommend turning it off.</source>
        <translation>如果发现任何负面影响，例如游戏表现得像你按了两次同一个键，建议关闭此功能。</translation>
    </message>
    <message>
        <source>Turn off Windows performance counters</source>
        <translation>关闭 Windows 性能计数器</translation>
    </message>
    <message>
        <source>Disable Windows monitoring to free up CPU resources and improve game performance.</source>
        <translation>禁用 Windows 监控，释放 CPU 资源并提升游戏性能。</translation>
    </message>
    <message>
        <source>If you like seeing detailed system performance statistics while gaming or frequently adjusting your PC&apos;s performance, you might prefer to keep monitoring enabled.</source>
        <translation>如果你喜欢在游戏时查看详细的系统性能统计，或经常调整电脑性能，建议保持监控开启。</translation>
    </message>
    <message>
        <source>Maximum performance for games</source>
        <translation>游戏最高性能</translation>
    </message>
    <message>
        <source>Prioritizes processing for the game, minimizing the impact of other programs.</source>
        <translation>优先处理游戏，尽量减少其他程序的影响。</translation>
    </message>
    <message>
        <source>If you already have a beast of a machine that runs everything on ultra, you might not even notice a difference. But who said you want to save energy, right?</source>
        <translation>如果你的电脑已经是能全程特效拉满的猛兽，可能感觉不到差别。不过，谁说你想省电呢？</translation>
    </message>
    <message>
        <source>Minimum priority for background processes</source>
        <translation>后台进程最低优先级</translation>
    </message>
    <message>
        <source>Lowers the priority of background services and frees up more resources for the game.</source>
        <translation>降低后台服务的优先级，为游戏释放更多资源。</translation>
    </message>
    <message>
        <source>If you often use heavy programs alongside the game (such as recording or streaming), enabling minimum priority may impact the performance of those other tasks.</source>
        <translation>如果你经常在游戏时同时运行大型程序（如录制或直播），启用最低优先级可能会影响这些任务的性能。</translation>
    </message>
    <message>
        <source>Turn off Network power-saving</source>
        <translation>关闭网络节能</translation>
    </message>
    <message>
        <source>Disables Network power-saving features to improve connection stability.</source>
        <translation>禁用网络节能功能，提升连接稳定性。</translation>
    </message>
    <message>
        <source>If you&apos;re just browsing the web or watching streams, saving a bit of energy might be a good idea. But if your mission is to win, energy-saving mode could get in the way.</source>
        <translation>如果你只是浏览网页或看直播，省点电也不错。但如果你的目标是赢，节能模式可能会拖后腿。</translation>
    </message>
    <message>
        <source>Turn off Game Bar background recordings</source>
        <translation>关闭 Game Bar 后台录制</translation>
    </message>
    <message>
        <source>Disables automatic recordings and captures to free up resources and improve FPS.</source>
        <translation>禁用自动录制和截图，释放资源并提升 FPS。</translation>
    </message>
    <message>
        <source>If you enjoy automatically capturing your best plays and don&apos;t want to miss any epic clips, you might prefer to keep this feature enabled.</source>
        <translation>如果你喜欢自动捕捉精彩操作，不想错过任何高光片段，建议保持此功能开启。</translation>
    </message>
    <message>
        <source>Keep all cores active</source>
        <translation>保持所有核心活跃</translation>
    </message>
    <message>
        <source>Keeps all CPU cores active to ensure maximum performance.</source>
        <translation>保持所有 CPU 核心活跃，确保最高性能。</translation>
    </message>
    <message>
        <source>If your goal is to save energy and you&apos;re playing something less demanding, you might not need all cores active all the time.</source>
        <translation>如果你的目标是省电，且玩的游戏要求不高，可能不需要所有核心一直保持活跃。</translation>
    </message>
    <message>
        <source>Turn off NTFS Last Access Time stamp</source>
        <translation>关闭 NTFS 上次访问时间戳</translation>
    </message>
    <message>
        <source>Disables recent files logging to improve disk performance.</source>
        <translation>禁用最近文件记录，提升磁盘性能。</translation>
    </message>
    <message>
        <source>If you use your PC for work with many files and need the access history for organization or backup, it&apos;s better to keep this enabled.</source>
        <translation>如果你用电脑处理大量文件，并需要访问历史来整理或备份，最好保持开启。</translation>
    </message>
    <message>
        <source>Turn off SuperFetch</source>
        <translation>关闭 SuperFetch</translation>
    </message>
    <message>
        <source>Disable SuperFetch to free up more RAM for the game.</source>
        <translation>禁用 SuperFetch，为游戏释放更多内存。</translation>
    </message>
    <message>
        <source>If you frequently switch quickly between multiple programs and games, disabling this feature may cause them to load more slowly when not in use.</source>
        <translation>如果你经常在多个程序和游戏之间快速切换，禁用此功能可能会导致它们在未使用后加载变慢。</translation>
    </message>
    <message>
        <source>Turn off Windows file indexing</source>
        <translation>关闭 Windows 文件索引</translation>
    </message>
    <message>
        <source>Disable Windows file indexing, freeing up the disk for other activities.</source>
        <translation>禁用 Windows 文件索引，把磁盘留给其他任务。</translation>
    </message>
    <message>
        <source>If you frequently use quick search to find files on your PC and rely on it for work or productivity, you might prefer to keep indexing enabled.</source>
        <translation>如果你经常用快速搜索查找电脑上的文件，并依赖它工作或提高效率，建议保持索引开启。</translation>
    </message>
    <message>
        <source>Ultimate performance mode</source>
        <translation>卓越性能模式</translation>
    </message>
    <message>
        <source>Enable Ultimate performance power plan.</source>
        <translation>启用“卓越性能”电源计划。</translation>
    </message>
    <message>
        <source>If you&apos;re using a laptop unplugged or need to reduce energy consumption, this feature may significantly increase power usage, affecting battery life.</source>
        <translation>如果你在未接电源的情况下使用笔记本电脑，或需要降低能耗，此功能可能会大幅增加耗电，影响电池续航。</translation>
    </message>
    <message>
        <source>Enable &quot;Turn off Network power-saving&quot;?</source>
        <translation>启用“关闭网络节能”？</translation>
    </message>
    <message>
        <source>Disable &quot;Turn off Network power-saving&quot;?</source>
        <translation>禁用“关闭网络节能”？</translation>
    </message>
    <message>
        <source>Yes, enable</source>
        <translation>是，启用</translation>
    </message>
    <message>
        <source>Yes, disable</source>
        <translation>是，禁用</translation>
    </message>
    <message>
        <source>Changing this setting will restart all network connections.</source>
        <translation>更改此设置将重启所有网络连接。</translation>
    </message>
    <message>
        <source>This may cause instability or even disconnect you from active matches. Do you want to continue?</source>
        <translation>这可能导致不稳定，甚至让你从正在进行的对局中掉线。要继续吗？</translation>
    </message>
    <message>
        <source>Overlay conflict</source>
        <translation>叠加层冲突</translation>
    </message>
    <message>
        <source>Continue anyway</source>
        <translation>仍然继续</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>要继续吗？</translation>
    </message>
    <message>
        <source>Attention — Before you enable High Performance</source>
        <translation>注意 — 启用高性能前须知</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Yes, enable High Performance</source>
        <translation>是，启用高性能</translation>
    </message>
    <message>
        <source>The &quot;in-game overlay&quot; is currently active. Enabling this feature turns off the counters it reads, so it may show no CPU readings.</source>
        <translation>“游戏内叠加层”正在运行。启用此功能会关闭它读取的计数器，因此可能不显示 CPU 读数。</translation>
    </message>
    <message>
        <source>This mode applies multiple system tweaks. It will restart your network and require a PC restart to finish applying all changes.</source>
        <translation>此模式会应用多项系统调整。它将重启网络，并需要重启电脑才能完成所有更改。</translation>
    </message>
</context>
<context>
    <name>ToggleSwitch</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>ToolsInterfaceBar</name>
    <message>
        <source>Provider:</source>
        <translation>服务商：</translation>
    </message>
</context>
<context>
    <name>ToolsTab</name>
    <message>
        <source>Choose your test</source>
        <translation>选择测试</translation>
    </message>
    <message>
        <source>Server IP or domain</source>
        <translation>服务器 IP 或域名</translation>
    </message>
    <message>
        <source>Please enter a valid host.</source>
        <translation>请输入有效的主机。</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>主机</translation>
    </message>
    <message>
        <source>Ping count</source>
        <translation>Ping 次数</translation>
    </message>
    <message>
        <source>Use 0 (continuous) or at least 4</source>
        <translation>使用 0（持续）或至少 4</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Ping status</source>
        <translation>Ping 状态</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>No Ping test run yet</source>
        <translation>尚未运行 Ping 测试</translation>
    </message>
    <message>
        <source>This tool verifies host reachability by sending packets and measures latency, packet loss, and jitter.</source>
        <translation>此工具通过发送数据包验证主机是否可达，并测量延迟、丢包和抖动。</translation>
    </message>
    <message>
        <source>Ready to start? &lt;a href=&apos;start&apos;&gt;Start test&lt;/a&gt;</source>
        <translation>准备开始了吗？&lt;a href=&apos;start&apos;&gt;开始测试&lt;/a&gt;</translation>
    </message>
    <message>
        <source>TCPing status</source>
        <translation>TCPing 状态</translation>
    </message>
    <message>
        <source>No TCPing test run yet</source>
        <translation>尚未运行 TCPing 测试</translation>
    </message>
    <message>
        <source>This tool checks the availability of an address by verifying if a specific TCP port is open and accessible.</source>
        <translation>此工具通过验证特定 TCP 端口是否开放且可访问，来检查地址的可用性。</translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation>设置未保存</translation>
    </message>
    <message>
        <source>Settings not reset</source>
        <translation>设置未重置</translation>
    </message>
</context>
<context>
    <name>ToolsTabState</name>
    <message>
        <source>Primary network</source>
        <translation>主网络</translation>
    </message>
    <message>
        <source>Secondary network</source>
        <translation>次网络</translation>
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
        <translation>测试完成！</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>出错了！</translation>
    </message>
    <message>
        <source>The host is incorrect. Please check and try again.</source>
        <translation>主机不正确。请检查后重试。</translation>
    </message>
    <message>
        <source>Please try again.</source>
        <translation>请重试。</translation>
    </message>
    <message>
        <source>Probing port %1 on %2…</source>
        <translation>正在探测 %2 的端口 %1…</translation>
    </message>
    <message>
        <source>Pinging %1…</source>
        <translation>正在 ping %1…</translation>
    </message>
    <message>
        <source> (continuous)</source>
        <translation>（持续）</translation>
    </message>
    <message>
        <source>Press Stop to end the test.</source>
        <translation>按“停止”结束测试。</translation>
    </message>
    <message>
        <source>TCPing stopped</source>
        <translation>TCPing 已停止</translation>
    </message>
    <message>
        <source>Ping stopped</source>
        <translation>Ping 已停止</translation>
    </message>
    <message>
        <source>Test was stopped before receiving any reply.</source>
        <translation>测试在收到任何回复前已停止。</translation>
    </message>
    <message>
        <source>Port %1 is unreachable!</source>
        <translation>端口 %1 无法访问！</translation>
    </message>
    <message>
        <source>Host %1 is unreachable!</source>
        <translation>主机 %1 无法访问！</translation>
    </message>
    <message>
        <source>All sent packets were lost!</source>
        <translation>所有已发送的数据包均丢失！</translation>
    </message>
    <message>
        <source>Port %1 is open!</source>
        <translation>端口 %1 已开放！</translation>
    </message>
    <message>
        <source>Host %1 is reachable</source>
        <translation>主机 %1 可访问</translation>
    </message>
    <message>
        <source>All sent packets were received and there was no loss.</source>
        <translation>所有已发送的数据包均已收到，没有丢包。</translation>
    </message>
    <message>
        <source>The port is open, but there was some packet loss during the test.</source>
        <translation>端口已开放，但测试期间出现了一些丢包。</translation>
    </message>
    <message>
        <source>The host is reachable, but there was some packet loss during the test.</source>
        <translation>主机可访问，但测试期间出现了一些丢包。</translation>
    </message>
    <message>
        <source>Pinging %1:
</source>
        <translation>正在 Ping %1：
</translation>
    </message>
    <message>
        <source>Pinging %1 with %2 bytes of data:
</source>
        <translation>正在 Ping %1，具有 %2 字节的数据：
</translation>
    </message>
    <message>
        <source>Request timed out.
</source>
        <translation>请求超时。
</translation>
    </message>
    <message>
        <source>Reply from %1:%2 time=%3ms
</source>
        <translation>来自 %1:%2 的回复：时间=%3ms
</translation>
    </message>
    <message>
        <source>Reply from %1 bytes=%2 time=%3ms TTL=%4
</source>
        <translation>来自 %1 的回复：字节=%2 时间=%3ms TTL=%4
</translation>
    </message>
    <message>
        <source>
Ping statistics for %1:
</source>
        <translation>
%1 的 Ping 统计信息：
</translation>
    </message>
    <message>
        <source>    Packets: Sent = %1, Received = %2, Lost = %3 (%4% loss),
</source>
        <translation>    数据包：已发送 = %1，已接收 = %2，丢失 = %3（%4% 丢失），
</translation>
    </message>
    <message>
        <source>Approximate round trip times in milliseconds:
</source>
        <translation>往返行程的估计时间（以毫秒为单位）：
</translation>
    </message>
    <message>
        <source>    Minimum = %1ms, Maximum = %2ms, Average = %3ms</source>
        <translation>    最短 = %1ms，最长 = %2ms，平均 = %3ms</translation>
    </message>
    <message>
        <source>Packets sent / received</source>
        <translation>已发送 / 已接收数据包</translation>
    </message>
    <message>
        <source>Packets lost</source>
        <translation>丢失的数据包</translation>
    </message>
    <message>
        <source>Failure</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Average ping</source>
        <translation>平均延迟</translation>
    </message>
    <message>
        <source>Lowest ping</source>
        <translation>最低延迟</translation>
    </message>
    <message>
        <source>Highest ping</source>
        <translation>最高延迟</translation>
    </message>
    <message>
        <source>Host not reachable here</source>
        <translation>无法从此处访问主机</translation>
    </message>
    <message>
        <source>Pick another network interface or host.</source>
        <translation>请选择其他网络接口或主机。</translation>
    </message>
    <message>
        <source>Some settings could not be saved, so they keep their earlier values. Please try again.</source>
        <translation>部分设置无法保存，因此保留原来的值。请重试。</translation>
    </message>
</context>
<context>
    <name>TrafficShaper</name>
    <message>
        <source>Traffic shaper</source>
        <translation>流量调节</translation>
    </message>
    <message>
        <source>Limits speed for connections outside Brevano</source>
        <translation>限制 Brevano 以外连接的速度</translation>
    </message>
    <message>
        <source>Smart Mode</source>
        <translation>智能模式</translation>
    </message>
    <message>
        <source>Smart mode enabled!</source>
        <translation>智能模式已启用！</translation>
    </message>
    <message>
        <source>Traffic will now dynamically adjust based on your bandwidth conditions.</source>
        <translation>流量现在将根据你的带宽状况动态调整。</translation>
    </message>
    <message>
        <source>Smart mode disabled!</source>
        <translation>智能模式已禁用！</translation>
    </message>
    <message>
        <source>Traffic will no longer dynamically adjust based on your bandwidth conditions.</source>
        <translation>流量将不再根据你的带宽状况动态调整。</translation>
    </message>
    <message>
        <source>Dynamically limits traffic based on your bandwidth usage, activating only when the proxy is slow.</source>
        <translation>根据你的带宽使用情况动态限制流量，仅在代理速度变慢时启动。</translation>
    </message>
    <message>
        <source>Reset priorities</source>
        <translation>重置优先级</translation>
    </message>
    <message>
        <source>Bandwidth measurement</source>
        <translation>带宽测量</translation>
    </message>
    <message>
        <source>A speed test is required to apply traffic prioritization to your network.</source>
        <translation>需要进行测速，才能对你的网络应用流量优先级。</translation>
    </message>
    <message>
        <source>Ok, start test</source>
        <translation>好，开始测试</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Reset priorities to default</source>
        <translation>将优先级恢复为默认</translation>
    </message>
    <message>
        <source>This will reset the priorities of all applications to the default (secondary priority). Your settings in &apos;my priorities&apos; will be removed.</source>
        <translation>这会将所有应用的优先级恢复为默认（次要优先级）。你在“我的优先级”中的设置将被移除。</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>要继续吗？</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Yes, reset</source>
        <translation>是，重置</translation>
    </message>
    <message>
        <source>Priorities reset to default!</source>
        <translation>优先级已恢复为默认！</translation>
    </message>
    <message>
        <source>Your preferences have been removed.</source>
        <translation>你的偏好设置已移除。</translation>
    </message>
    <message>
        <source>Priorities were not reset</source>
        <translation>优先级未重置</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>出错了！</translation>
    </message>
    <message>
        <source>Smart mode could not be changed. Try again or contact support.</source>
        <translation>无法更改智能模式。请重试或联系客服。</translation>
    </message>
    <message>
        <source>Your preferences stay as they were. Try again or contact support.</source>
        <translation>你的偏好设置保持不变。请重试或联系客服。</translation>
    </message>
    <message>
        <source>Traffic shaper off for now</source>
        <translation>流量调节暂时已关闭</translation>
    </message>
    <message>
        <source>The setting could not be saved, so the traffic shaper will be on again the next time Brevano starts.</source>
        <translation>无法保存此设置，因此下次 Brevano 启动时流量调节会再次开启。</translation>
    </message>
    <message>
        <source>Priorities partly reset</source>
        <translation>优先级已部分重置</translation>
    </message>
    <message>
        <source>Your preferences have been removed, but some applications keep their limits until Brevano restarts.</source>
        <translation>你的偏好已删除，但部分应用在 Brevano 重启前仍保留其限制。</translation>
    </message>
</context>
<context>
    <name>TrafficShaperCards</name>
    <message>
        <source>Bandwidth monitor</source>
        <translation>带宽监控</translation>
    </message>
    <message>
        <source>Based on speed test on %1</source>
        <translation>基于 %1 的测速结果</translation>
    </message>
    <message>
        <source>Manually set on %1</source>
        <translation>于 %1 手动设置</translation>
    </message>
    <message>
        <source>Run speed test</source>
        <translation>运行测速</translation>
    </message>
    <message>
        <source>Connection health</source>
        <translation>连接健康度</translation>
    </message>
    <message>
        <source>Connection health status</source>
        <translation>连接健康状态</translation>
    </message>
    <message>
        <source>1. Stable – Good connection with minor variations
2. Unstable – Noticeable fluctuations, may affect gameplay
</source>
        <translation>1. 稳定 – 连接良好，波动轻微
2. 不稳定 – 波动明显，可能影响游戏
</translation>
    </message>
</context>
<context>
    <name>TrafficShaperExceptionsPage</name>
    <message>
        <source>Traffic shaper exceptions</source>
        <translation>流量调节例外</translation>
    </message>
</context>
<context>
    <name>TrafficShaperInitialState</name>
    <message>
        <source>Traffic Shaper is not compatible with the “Dr.Web” software.</source>
        <translation>流量调节与“Dr.Web”软件不兼容。</translation>
    </message>
    <message>
        <source>To use this feature, you need to uninstall Dr.Web from your computer.&lt;br&gt; After removing it, restart your PC to use the Traffic Shaper.</source>
        <translation>要使用此功能，你需要从电脑上卸载 Dr.Web。&lt;br&gt;卸载后，请重启电脑以使用流量调节。</translation>
    </message>
    <message>
        <source>Traffic Shaper is not supported in NDIS mode</source>
        <translation>NDIS 模式下不支持流量调节</translation>
    </message>
    <message>
        <source>Switch to WFP mode in &lt;a href=&quot;settings&quot;&gt;Packets redirection method&lt;/a&gt; in General Settings to use Traffic Shaper.</source>
        <translation>在常规设置的&lt;a href=&quot;settings&quot;&gt;数据包重定向方式&lt;/a&gt;中切换到 WFP 模式，即可使用流量调节。</translation>
    </message>
    <message>
        <source>Click to turn on Traffic Shaper</source>
        <translation>点击开启流量调节</translation>
    </message>
    <message>
        <source>Reduce congestion and improve stability.</source>
        <translation>减少拥塞，提升稳定性。</translation>
    </message>
    <message>
        <source>Traffic Shaper not turned on</source>
        <translation>流量调节未开启</translation>
    </message>
    <message>
        <source>The switch could not be saved, so the Traffic Shaper stays off. Please try again.</source>
        <translation>无法保存开关状态，因此流量调节仍保持关闭。请重试。</translation>
    </message>
</context>
<context>
    <name>TrafficShaperLimitSlider</name>
    <message>
        <source>Limited to %1 Mbps</source>
        <translation>限速 %1 Mbps</translation>
    </message>
</context>
<context>
    <name>TrafficShaperModel</name>
    <message>
        <source>Windows Process</source>
        <translation>Windows 进程</translation>
    </message>
</context>
<context>
    <name>TrafficShaperOptimizedNote</name>
    <message>
        <source>Apps optimized by Brevano will appear here</source>
        <translation>Brevano 优化的应用将显示在这里</translation>
    </message>
</context>
<context>
    <name>TrafficShaperPageState</name>
    <message>
        <source>Priority changed!</source>
        <translation>优先级已更改！</translation>
    </message>
    <message>
        <source>Your preferences have been saved.</source>
        <translation>你的偏好设置已保存。</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>出错了！</translation>
    </message>
    <message>
        <source>The priority could not be changed. Try again or contact support.</source>
        <translation>无法更改优先级。请重试或联系客服。</translation>
    </message>
</context>
<context>
    <name>TrafficShaperPrioritySelector</name>
    <message>
        <source>Primary</source>
        <translation>主要</translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation>次要</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>已阻止</translation>
    </message>
</context>
<context>
    <name>TrafficShaperProcessCard</name>
    <message>
        <source>Running processes</source>
        <translation>正在运行的进程</translation>
    </message>
    <message>
        <source>My priorities (%1 blocked %2)</source>
        <translation>我的优先级（%1 个已阻止%2）</translation>
    </message>
    <message>
        <source>My priorities</source>
        <translation>我的优先级</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>No apps with changed priorities yet</source>
        <translation>暂无更改过优先级的应用</translation>
    </message>
    <message>
        <source>When you change an app’s priority, the setting remains until the app is removed or set back to default.</source>
        <translation>更改应用的优先级后，该设置将一直保留，直到移除该应用或恢复为默认。</translation>
    </message>
    <message>
        <source>No results found</source>
        <translation>未找到结果</translation>
    </message>
    <message>
        <source>We couldn’t find any process matching your search.</source>
        <translation>找不到与你的搜索匹配的进程。</translation>
    </message>
    <message>
        <source>Try adjusting your search or check if the process is currently running.</source>
        <translation>请调整搜索内容，或检查该进程当前是否正在运行。</translation>
    </message>
    <message>
        <source>Exceptions</source>
        <translation>例外</translation>
    </message>
</context>
<context>
    <name>TrafficShaperProcessList</name>
    <message>
        <source>Other apps</source>
        <translation>其他应用</translation>
    </message>
</context>
<context>
    <name>TrafficShaperProcessRow</name>
    <message>
        <source>Optimized</source>
        <translation>已优化</translation>
    </message>
    <message>
        <source>Inactive</source>
        <translation>未激活</translation>
    </message>
    <message>
        <source>Windows processes grouped in this row</source>
        <translation>此行汇总的 Windows 系统进程</translation>
    </message>
</context>
<context>
    <name>TrafficShaperSortPopup</name>
    <message>
        <source>Priority (Default)</source>
        <translation>优先级（默认）</translation>
    </message>
    <message>
        <source>Application (A-Z)</source>
        <translation>应用（A-Z）</translation>
    </message>
    <message>
        <source>Application (Z-A)</source>
        <translation>应用（Z-A）</translation>
    </message>
    <message>
        <source>Download (High - Low)</source>
        <translation>下载（从高到低）</translation>
    </message>
    <message>
        <source>Download (Low - High)</source>
        <translation>下载（从低到高）</translation>
    </message>
    <message>
        <source>Upload (High - Low)</source>
        <translation>上传（从高到低）</translation>
    </message>
    <message>
        <source>Upload (Low - High)</source>
        <translation>上传（从低到高）</translation>
    </message>
</context>
<context>
    <name>TurnOffButton</name>
    <message>
        <source>Turn off</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>TwoFactorAuthRect</name>
    <message>
        <source>A code has been sent.</source>
        <translation>验证码已发送。</translation>
    </message>
    <message>
        <source>The verification code entered is incorrect. Please try again.</source>
        <translation>输入的验证码不正确。请重试。</translation>
    </message>
    <message>
        <source>The verification code is invalid or has expired. Please try again.</source>
        <translation>验证码无效或已过期。请重试。</translation>
    </message>
    <message>
        <source>Something went wrong. Please try again.</source>
        <translation>出错了。请重试。</translation>
    </message>
    <message>
        <source>A new code has been sent.</source>
        <translation>新的验证码已发送。</translation>
    </message>
    <message>
        <source>Please wait before requesting another code.</source>
        <translation>请稍候再重新获取验证码。</translation>
    </message>
    <message>
        <source>Failed to resend the code. Please try again.</source>
        <translation>验证码重新发送失败。请重试。</translation>
    </message>
    <message>
        <source>Something went wrong. Please try again. (Error: 2FA-RESEND-CHL-EXP)</source>
        <translation>出错了。请重试。（错误：2FA-RESEND-CHL-EXP）</translation>
    </message>
    <message>
        <source>Something went wrong. Please try again. (Error: 2FA-RESEND-UNK)</source>
        <translation>出错了。请重试。（错误：2FA-RESEND-UNK）</translation>
    </message>
    <message>
        <source>Verify it&apos;s you</source>
        <translation>验证你的身份</translation>
    </message>
    <message>
        <source>Please enter the 6-digit code sent to your email (%1)</source>
        <translation>请输入发送到你邮箱（%1）的 6 位验证码</translation>
    </message>
    <message>
        <source>Resend code (%1s)</source>
        <translation>重新发送验证码（%1 秒）</translation>
    </message>
    <message>
        <source>Resend code</source>
        <translation>重新发送验证码</translation>
    </message>
    <message>
        <source>Verifying code...</source>
        <translation>正在验证...</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>提交</translation>
    </message>
    <message>
        <source>Please wait while a new code is sent.</source>
        <translation>正在发送新的验证码，请稍候。</translation>
    </message>
    <message>
        <source>Please fill out all fields.</source>
        <translation>请填写所有字段。</translation>
    </message>
    <message>
        <source>Don&apos;t have access to this email? &lt;font color=&apos;#EBECED&apos;&gt;&lt;a href=&apos;support&apos; style=&apos;text-decoration: underline; color: #EBECED;&apos;&gt; Talk with our Support&lt;/a&gt;&lt;/font&gt;</source>
        <translation>无法访问此邮箱？&lt;font color=&apos;#EBECED&apos;&gt;&lt;a href=&apos;support&apos; style=&apos;text-decoration: underline; color: #EBECED;&apos;&gt;联系我们的客服&lt;/a&gt;&lt;/font&gt;</translation>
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
        <translation>除非带宽有限，否则不建议只使用一条路由。&lt;b&gt;你的游戏体验可能会受影响&lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>WinpkFilterThread</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Verify proxy rule file</source>
        <translation>验证代理规则文件</translation>
    </message>
</context>
</TS>
