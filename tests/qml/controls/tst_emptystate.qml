import QtQuick
import QtTest
import brevano
import "../stubs"

// The empty-state panel in the uses the screens make of it: what shows for each, the scaled sizes,
// the link colours and the one signal every link emits.
TestCase {
    id: testCase
    name: "EmptyStateComponent"
    when: windowShown
    visible: true
    width: 600
    height: 400

    MainStub { id: mainStub }

    Component {
        id: panel
        EmptyStateComponent {
            noResultText: "No results"
            textNotFound: "Nothing matched your search or filters."
        }
    }
    SignalSpy { id: linkSpy; signalName: "linkActivatedAction" }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        linkSpy.clear()
    }

    function make(props) {
        const item = createTemporaryObject(panel, testCase, Object.assign({ width: 500 }, props))
        linkSpy.target = item
        return item
    }
    function part(item, name) { return findChild(item, name) }
    // Clicks the first link found in the text; false when it holds none.
    function clickLink(text) {
        for (let y = 1; y < text.height; y += 3) {
            for (let x = 1; x < text.width; x += 2) {
                if (text.linkAt(x, y) !== "") {
                    mouseClick(text, x, y)
                    return true
                }
            }
        }
        return false
    }

    // A row per kind of use: glyph or picture, custom font or not, with or without a link.
    function test_tabulatedUses_data() {
        const server = "qrc:/qt/qml/brevano/content/assets/images/serverUnavailableIcon.png"
        return [
            { tag: "community servers, no match", iconSource: "\uf002", title: "No results", text: "Nothing matched your search or filters.", aux: "Explore other options. <a href=\"#\">View all games</a>", link: true },
            { tag: "ping for games, unavailable", iconSource: "\ue36a", title: "Ping measurement unavailable", text: "It could be a server issue or a temporary error. Please try again later.", aux: "", link: false },
            { tag: "games library, search", iconSource: "\uf002", title: "No results", text: "We could not find \"%1\".".arg("Arena"), aux: "Did not find what you wanted? <a href=\"#\"> Request Game </a>", link: true },
            { tag: "game page, server unavailable", imageSource: server, title: "Server unavailable", text: "Looks like this selected server is taking a break.", aux: "Pick another one to keep gaming smooth. <a href=\"#\"> Change server </a>", link: true },
            { tag: "multi-internet, blocked", iconSource: "\uf05e", title: "This feature is blocked on your system", text: "Brevano couldn't access the system resources needed to run it.", aux: "Want to know what might be causing this? <a href='#'>See possible solutions</a>", link: true },
            { tag: "DNS test failed", iconSource: "\uf057", isCustomFont: false, title: "Unable to complete the DNS test.", text: "Something interrupted the automatic analysis.", aux: "<a href='#'>Try again</a> or come back later.", link: true },
            { tag: "traffic shaper, no priority", iconSource: "\ue00e", isCustomFont: true, title: "No apps with changed priorities yet", text: "When you change an app’s priority, the setting remains until the app is removed or set back to default.", aux: "", link: false },
            { tag: "traffic shaper, no process", iconSource: "\uf002", isCustomFont: false, title: "No results found", text: "We couldn’t find any process matching your search.", aux: "Try adjusting your search or check if the process is currently running.", link: false },
        ]
    }
    function test_tabulatedUses(data) {
        const item = make({ noResultText: data.title, textNotFound: data.text, auxTextNotFound: data.aux,
                            iconSource: data.iconSource || "", imageSource: data.imageSource || "",
                            isCustomFont: data.isCustomFont === true })
        compare(part(item, "emptyStateBadge").visible, data.iconSource !== undefined)
        compare(part(item, "emptyStateImage").visible, data.imageSource !== undefined)
        compare(part(item, "emptyStateTitle").text, data.title)
        compare(part(item, "emptyStateLinkLine").text, data.aux)
        if (data.iconSource !== undefined) {
            const glyph = part(item, "emptyStateGlyph")
            compare(glyph.text, IconGlyphs.glyph(data.iconSource))
            compare(glyph.font.family, data.isCustomFont ? IconFonts.fontAwesomeCustomBrevano : IconFonts.fontAwesome)
        }
        if (data.imageSource !== undefined) {
            compare(part(item, "emptyStateImage").width, 40)
            compare(part(item, "emptyStateImage").height, 40)
        }
        // Only a real link emits.
        compare(clickLink(part(item, "emptyStateLinkLine")), data.link)
        compare(linkSpy.count, data.link ? 1 : 0)
    }

    function test_aDescriptionLinkEmitsTheSameSignalWhateverItsTarget() {
        const item = make({ textNotFound: "Read <a href=\"https://example.invalid/\">why</a>" })
        verify(clickLink(part(item, "emptyStateDescription")))
        compare(linkSpy.count, 1)
        compare(linkSpy.signalArguments[0].length, 0)
    }

    function test_withoutBadgeOrPictureTheTitleSitsTenPixelsDown() {
        const item = make({})
        compare(part(item, "emptyStateTitle").y, 10)
        // An empty link line still takes 9 + 26 + 3.
        const line = part(item, "emptyStateLinkLine")
        compare(item.height - (line.y - 9), 38)
    }

    function test_badgeAndPictureTogether() {
        const item = make({ iconSource: "\uf0ac", imageSource: "qrc:/qt/qml/brevano/content/assets/images/serverUnavailableIcon.png" })
        const badge = part(item, "emptyStateBadge")
        const image = part(item, "emptyStateImage")
        compare(badge.y, 15)
        compare(image.y, badge.y + 40 + 15)
        compare(badge.width, 40)
    }

    function test_scaledSizes_data() {
        return [
            { tag: "full", scale: 1, margin: 15, glyph: 13, title: 16, text: 14, link: 12 },
            { tag: "compact", scale: 0.75, margin: 11.25, glyph: 9.75, title: 14, text: 12, link: 11 },
        ]
    }
    function test_scaledSizes(data) {
        ShellWindow.resizeAspectRatio = data.scale
        const item = make({ iconSource: "\uf002" })
        compare(part(item, "emptyStateBadge").y, data.margin)
        verify(Math.abs(part(item, "emptyStateGlyph").font.pixelSize - data.glyph) < 1)
        compare(part(item, "emptyStateTitle").font.pixelSize, data.title)
        compare(part(item, "emptyStateDescription").font.pixelSize, data.text)
        compare(part(item, "emptyStateLinkLine").font.pixelSize, data.link)
    }

    function test_aLongDescriptionWrapsAndALongTitleDoesNot() {
        const longText = "Add an app to configure an optimized route, improving stability and ping. ".repeat(4)
        const item = make({ width: 300, noResultText: longText, textNotFound: longText })
        tryVerify(() => part(item, "emptyStateDescription").lineCount > 1)
        compare(part(item, "emptyStateTitle").lineCount, 1)
    }

    // The description is centred 5 pixels left of the panel's middle (its 10-pixel right margin),
    // on one line as when it wraps, whatever the panel's width.
    function test_theDescriptionIsCentred_data() {
        const longText = "Connect to a network through a router or gateway to enable it. ".repeat(3)
        return [
            { tag: "one line, wide panel", width: 900, text: "Connect to a network through a router or gateway to enable it." },
            { tag: "one line, narrow panel", width: 520, text: "Connect to a network through a router or gateway to enable it." },
            { tag: "wrapped", width: 300, text: longText },
        ]
    }
    function test_theDescriptionIsCentred(data) {
        const item = make({ width: data.width, textNotFound: data.text })
        const description = part(item, "emptyStateDescription")
        tryVerify(() => description.width > 0)
        verify(description.width <= data.width - 10)
        const middle = description.x + description.width / 2
        verify(Math.abs(middle - (data.width - 10) / 2) <= 0.5,
               "the description's middle is at " + middle + " in a panel " + data.width + " wide")
        const title = part(item, "emptyStateTitle")
        verify(Math.abs(title.x + title.width / 2 - data.width / 2) <= 0.5)
    }

    function test_linkColourFollowsTheHoveredLink() {
        const item = make({ auxTextNotFound: "<a href='#'>one</a> and <a href='#'>two</a>" })
        const line = part(item, "emptyStateLinkLine")
        compare(String(line.linkColor), "#ffffff")
        mouseMove(line, 2, line.height / 2)
        tryVerify(() => line.hoveredLink !== "")
        compare(String(line.linkColor), "#ec4046")
        compare(part(item, "linkLineCursor").cursorShape, Qt.PointingHandCursor)
        mouseMove(testCase, 1, 1)
        tryVerify(() => line.hoveredLink === "")
        compare(part(item, "linkLineCursor").cursorShape, Qt.ArrowCursor)
    }
}
