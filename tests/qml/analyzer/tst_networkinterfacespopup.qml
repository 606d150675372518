import QtQuick
import QtTest
import brevano
import "../stubs"

// The network interfaces side panel: the cards' texts and their fallbacks, the priority labels,
// a click reporting the record without closing, and closing only through its close button.
TestCase {
    id: testCase
    name: "NetworkInterfacesPopup"
    when: windowShown
    visible: true
    width: 1100
    height: 800

    MainStub { id: mainStub }

    Item { id: host; y: 100; width: 1000; height: 700 }

    Component {
        id: popupComponent
        NetworkInterfacesPopup {}
    }

    readonly property var records: [
        { name: "Ethernet", priority: 1, device: "Intel I219", isp: "FiberCo", ipv4: "192.168.1.4",
          publicIPv4: "203.0.113.9", ipv6: "fe80::1", macAddress: "aa" },
        { name: "", priority: 0, device: "", isp: "", ipv4: "", publicIPv4: "", ipv6: "",
          publicIPv6: "2001:db8::7", macAddress: "" },
        { name: "Wi-Fi", device: "Realtek", ipv6: "", publicIPv6: "" },
    ]

    property var popup: null

    function init() {
        mainStub.reset()
    }

    function open() {
        popup = createTemporaryObject(popupComponent, host, { interfacesData: records })
        popup.open()
        tryVerify(() => popup.opened)
        return popup
    }

    function card(index) {
        let found = null
        tryVerify(() => (found = findChild(popup.contentItem, "interfaceCard" + index)) !== null)
        return found
    }

    function text(index, name) {
        return findChild(card(index), name).text
    }

    function test_priorityLabels_data() {
        return [
            { tag: "one", priority: 1, label: "Primary network" },
            { tag: "two", priority: 2, label: "Secondary network" },
            { tag: "three", priority: 3, label: "Tertiary network" },
            { tag: "four", priority: 4, label: "Priority 4" },
            { tag: "digit text", priority: "2", label: "Priority 2" },
            { tag: "zero", priority: 0, label: "Network interface" },
            { tag: "null", priority: null, label: "Network interface" },
            { tag: "missing", priority: undefined, label: "Network interface" },
        ]
    }

    function test_priorityLabels(data) {
        popup = createTemporaryObject(popupComponent, host)
        compare(popup.priorityLabel(data.priority), data.label)
    }

    function test_ipv6Text_data() {
        return [
            { tag: "local first", iface: { ipv6: "fe80::1", publicIPv6: "2001:db8::1" }, text: "fe80::1" },
            { tag: "public when no local", iface: { ipv6: "", publicIPv6: "2001:db8::1" }, text: "2001:db8::1" },
            { tag: "neither", iface: { ipv6: "" }, text: "Not available" },
            { tag: "no record", iface: null, text: "Not available" },
        ]
    }

    function test_ipv6Text(data) {
        popup = createTemporaryObject(popupComponent, host)
        compare(popup.ipv6Text(data.iface), data.text)
    }

    // The panel is flush right, lifted by the navigation bar, as tall as the window; the cards show
    // each row's value or its fallback.
    function test_cards() {
        open()
        compare(popup.width, 609)
        compare(popup.height, mainStub.height)
        compare(popup.x, host.width - 609)
        compare(popup.y, 100 - 64)
        compare(card(0).width, findChild(popup.contentItem, "interfacesList").width - 48)

        compare(text(0, "interfaceName"), "Ethernet")
        compare(text(0, "priorityText"), "Primary network")
        compare(text(0, "interfaceDevice"), "Intel I219")
        compare(text(0, "interfaceProvider"), "FiberCo")
        compare(text(0, "interfaceIp"), "192.168.1.4")
        compare(text(0, "interfacePublicIp"), "203.0.113.9")
        compare(text(0, "interfaceIpv6"), "fe80::1")

        compare(text(1, "interfaceName"), "Unnamed interface")
        verify(findChild(card(1), "priorityBadge").visible)
        compare(text(1, "priorityText"), "Network interface")
        for (const name of ["interfaceDevice", "interfaceProvider", "interfaceIp", "interfacePublicIp"])
            compare(text(1, name), "-")
        compare(text(1, "interfaceIpv6"), "2001:db8::7")

        verify(!findChild(card(2), "priorityBadge").visible)
        compare(text(2, "interfaceIpv6"), "Not available")
    }

    function test_clickReportsTheRecordAndStaysOpen() {
        open()
        const spy = createTemporaryObject(spyComponent, testCase, { target: popup })
        mouseClick(card(1))
        mouseClick(card(1))
        compare(spy.count, 2)
        compare(spy.signalArguments[0][0].publicIPv6, "2001:db8::7")
        verify(popup.opened)
    }

    function test_closesOnlyThroughItsButton() {
        open()
        keyClick(Qt.Key_Escape)
        mouseClick(host, 10, 10)
        verify(popup.opened)
        mouseClick(findChild(popup.contentItem, "interfacesPopupClose"))
        tryVerify(() => !popup.visible)
    }

    Component {
        id: spyComponent
        SignalSpy { signalName: "interfaceSelected" }
    }
}
