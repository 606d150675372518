import QtQuick
import QtQuick.Controls
import QtTest
import brevano
import "../stubs"

// The real-time server bar's button: the width it offers, badge and elision, and its fill and
// border by hover and selection.
TestCase {
    id: testCase
    name: "ButtonSelectServer"
    when: windowShown
    visible: true
    width: 600
    height: 200

    MainStub { id: mainStub }

    Component {
        id: buttonComponent
        ButtonSelectServer { height: 44 }
    }

    function init() {
        mainStub.reset()
    }
    function cleanup() {
        ShellWindow.resizeAspectRatio = 1.0
    }

    function make(props) {
        const button = createTemporaryObject(buttonComponent, testCase, props)
        verify(button)
        button.width = button.buttonWidth
        return button
    }

    function test_widthFitsNameAndBadge_data() {
        return [
            { tag: "name, scale 1", name: "Gateway", badge: false, scale: 1, extra: 36 },
            { tag: "name and badge, scale 1", name: "Gateway", badge: true, scale: 1, extra: 68 },
            { tag: "name, scale 0.75", name: "Gateway", badge: false, scale: 0.75, extra: 28 },
            { tag: "name and badge, scale 0.75", name: "Gateway", badge: true, scale: 0.75, extra: 58 },
            { tag: "empty name", name: "", badge: false, scale: 1, extra: 36 },
            { tag: "empty name, badge, scale 0.75", name: "", badge: true, scale: 0.75, extra: 58 }
        ]
    }
    function test_widthFitsNameAndBadge(data) {
        ShellWindow.resizeAspectRatio = data.scale
        const button = make({ serverName: data.name, badgeVisible: data.badge })
        const text = findChild(button, "serverButtonText")
        compare(text.font.pixelSize, Math.round(14 * data.scale))
        compare(button.buttonWidth, Math.ceil(text.implicitWidth + data.extra))
        if (data.name === "")
            compare(button.buttonWidth, Math.ceil(32 * data.scale + 4 + (data.badge ? 8 * data.scale + 24 : 0)))
    }

    function test_widthFollowsNameBadgeAndScale() {
        const button = make({ serverName: "Internet" })
        const text = findChild(button, "serverButtonText")
        const plain = button.buttonWidth
        button.badgeVisible = true
        compare(button.buttonWidth - plain, 32)
        button.badgeVisible = false
        button.serverName = "Amazon AWS Europe"
        compare(button.buttonWidth, Math.ceil(text.implicitWidth + 36))
        verify(button.buttonWidth > plain)
        ShellWindow.resizeAspectRatio = 0.75
        compare(button.buttonWidth, Math.ceil(text.implicitWidth + 28))
    }

    function test_badgeTakesNoRoomWhileHidden() {
        const button = make({ serverName: "Internet", badgeColor: "#EB8322" })
        const badge = findChild(button, "serverButtonBadge")
        const gap = findChild(button, "serverButtonBadgeGap")
        verify(!badge.visible)
        verify(!gap.visible)
        button.badgeVisible = true
        button.width = button.buttonWidth
        waitForRendering(button)
        verify(badge.visible)
        compare(badge.width, 18)
        compare(badge.height, 18)
        compare(badge.color, Qt.color("#EB8322"))
        compare(badge.icon, IconGlyphs.glyph("\uf06a"))
    }

    function test_narrowButtonElidesNameAndKeepsBadge() {
        const button = make({ serverName: "A rather long server name", badgeVisible: true })
        button.width = button.buttonWidth - 60
        waitForRendering(button)
        const text = findChild(button, "serverButtonText")
        tryVerify(() => text.truncated)
        compare(findChild(button, "serverButtonBadge").width, 18)
    }

    function test_fillAndBorderByHoverAndSelection() {
        const button = make({ serverName: "Internet" })
        const background = findChild(button, "serverButtonBackground")
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
        compare(background.color, Qt.color("#191D24"))
        compare(background.border.color, Qt.color("transparent"))
        mouseClick(button)
        verify(button.checked)
        compare(background.border.color, Qt.color("#22EBA3"))
        mouseMove(button, 5, 5)
        tryCompare(background, "color", Qt.color("#242933"))
        compare(background.border.color, Qt.color("#22EBA3"))
        compare(findChild(button, "serverButtonHover").cursorShape, Qt.PointingHandCursor)
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
        tryCompare(background, "color", Qt.color("#191D24"))
        compare(background.border.color, Qt.color("#22EBA3"))
    }
}
