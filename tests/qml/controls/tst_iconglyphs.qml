import QtQuick
import QtTest
import brevano
import "../stubs"

// Every icon a control draws is a glyph of the face its text falls on: a text that leaves the
// weight at normal must not draw a box where the chevron, cross or check should be.
TestCase {
    id: testCase
    name: "IconGlyphs"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    MainStub { id: mainStub }

    readonly property var rows: [{ label: "Frankfurt", id: "fra" }, { label: "Paris", id: "par" }]

    Component {
        id: comboBox
        ComboBoxComponent { width: 200; model: testCase.rows; textRole: "label"; valueRole: "id" }
    }
    Component {
        id: sectionCheckBox
        CheckBoxComponent { sectionType: true; checked: true; text: "All" }
    }
    Component {
        id: dialPicker
        ComboBoxDDI { width: 200 }
    }
    Component {
        id: amazonHolder
        Item {
            property alias box: amazonServersCombobox
            width: 300
            height: 44
            ComboBoxAmazonServer {
                id: amazonServersCombobox
                width: 260
                height: 44
            }
        }
    }
    Component {
        id: dialog
        ModalComponent {
            headerText: "Not recommended if you play on a laptop"
            bodyText: "Body"
            buttonLeftText: "Cancel"
            buttonRightText: "Apply"
            buttonRightIcon: "\uf00c"
            isCloseButtonVisible: true
        }
    }
    Component {
        id: interfacesPopup
        NetworkInterfacesPopup {
            interfacesData: [{ name: "Ethernet", priority: 1, device: "Intel", isp: "FiberCo", ipv4: "192.0.2.4",
                               publicIPv4: "203.0.113.9", ipv6: "", macAddress: "aa" }]
        }
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
    }

    function test_noControlDrawsAMissingGlyph_data() {
        return [
            { tag: "combo box, closed", component: comboBox },
            { tag: "combo box, open", component: comboBox, open: "popup" },
            { tag: "section check box", component: sectionCheckBox },
            { tag: "dialling code picker, open", component: dialPicker, open: "popup" },
            { tag: "monitored server box", component: amazonHolder },
            { tag: "dialog with cross and right icon", component: dialog, open: "self" },
            { tag: "network interfaces popup", component: interfacesPopup, open: "self" },
        ]
    }
    function test_noControlDrawsAMissingGlyph(data) {
        const control = createTemporaryObject(data.component, testCase)
        verify(control !== null)
        let root = control
        if (data.open === "popup") {
            control.popup.open()
            tryCompare(control.popup, "opened", true)
        } else if (data.open === "self") {
            control.open()
            tryCompare(control, "opened", true)
        }
        compare(screenSearch.missingGlyphs(root), [])
    }

    // The check itself: a private-use code point no shipped face has is reported.
    Component {
        id: unknownGlyph
        Text { objectName: "unknownGlyph"; text: "\ue0f0"; font.family: IconFonts.fontAwesome }
    }
    function test_theCheckSeesAMissingGlyph() {
        const text = createTemporaryObject(unknownGlyph, testCase)
        compare(screenSearch.missingGlyphs(text), ["unknownGlyph U+e0f0"])
    }
}
