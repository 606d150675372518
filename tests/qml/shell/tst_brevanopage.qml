import QtQuick
import QtTest
import brevano
import "../stubs"

// The page frame: the header switch, the header row's layout, the hero picture by scale, the
// scrolling body and the scroll reset.
TestCase {
    id: testCase
    name: "BrevanoPage"
    when: windowShown
    visible: true
    width: 1100
    height: 700

    MainStub { id: mainStub }

    Component {
        id: pageComponent
        Item {
            width: 1100
            height: 700
            property alias page: page
            Brevano_Page {
                id: page
                property int backClicks: 0
                onBackButtonClicked: backClicks += 1
                headerImage: "Connections.png"
                content: Rectangle { objectName: "body"; width: 400; height: 500; color: "#333" }
                Item { objectName: "outsideTheBody" }
            }
        }
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        AppIconsController.fakeReset()
    }

    function makePage(properties) {
        const holder = createTemporaryObject(pageComponent, testCase)
        verify(holder !== null)
        for (const key in properties)
            holder.page[key] = properties[key]
        return holder.page
    }

    function item(page, name) {
        const found = findChild(page, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function test_theTitleSwitchesTheHeader_data() {
        return [
            { tag: "no title", title: "", hero: false, reserved: 0, bodyY: 0, contentHeight: 500 },
            { tag: "no title, sub-page parts set", title: "", isSubpage: true, subpageGameIcon: "qrc:/qt/qml/brevano/content/assets/images/default-game-icon.png",
              newFeature: true, hero: false, reserved: 0, bodyY: 0, contentHeight: 500 },
            { tag: "title", title: "Connections", hero: true, reserved: 112, bodyY: 112, contentHeight: 612 },
        ]
    }

    function test_theTitleSwitchesTheHeader(data) {
        const page = makePage({ title: data.title, isSubpage: !!data.isSubpage,
                                subpageGameIcon: data.subpageGameIcon || "", newFeature: !!data.newFeature })
        compare(item(page, "heroLoader").active, data.hero)
        compare(item(page, "heroLoader").height, data.hero ? 195 : 0)
        compare(item(page, "headerLoader").active, data.hero)
        compare(page.reservedHeaderHeight, data.reserved)
        const body = item(page, "body")
        const flickable = page.flickable
        tryCompare(flickable, "contentHeight", data.contentHeight)
        compare(body.mapToItem(flickable.contentItem, 0, 0).y, data.bodyY)
        // The body's last row is the last scrollable row.
        compare(body.mapToItem(flickable.contentItem, 0, body.height).y, flickable.contentHeight)
        // Only `content` scrolls; what a page declares directly stays outside.
        verify(item(page, "outsideTheBody").parent === page)
        // Nothing of the header exists without a title, whatever else is set.
        compare(findChild(page, "backArrow") !== null, data.hero && !!data.isSubpage)
    }

    function test_theHeaderRowPlacesTheTitle_data() {
        // The arrow's own width comes on top of the offsets given.
        return [
            { tag: "title only", isSubpage: false, icon: "", titleX: 36, arrow: false },
            { tag: "sub-page", isSubpage: true, icon: "", titleX: 36 + 16, arrow: true },
            { tag: "sub-page with game icon", isSubpage: true, icon: "qrc:/qt/qml/brevano/content/assets/images/default-game-icon.png", titleX: 36 + 16 + 24 + 40 + 16, arrow: true },
            { tag: "game icon only", isSubpage: false, icon: "qrc:/qt/qml/brevano/content/assets/images/default-game-icon.png", titleX: 36 + 24 + 40 + 16, arrow: false },
        ]
    }

    function test_theHeaderRowPlacesTheTitle(data) {
        const page = makePage({ title: "Valorant", isSubpage: data.isSubpage, subpageGameIcon: data.icon })
        const title = item(page, "titleText")
        tryVerify(() => title.width > 0)
        const arrow = findChild(page, "backArrow")
        compare(arrow !== null, data.arrow)
        tryVerify(() => title.mapToItem(page, 0, 0).x === data.titleX + findChild(page, "backArrowLoader").width * data.arrow)
        compare(title.font.pixelSize, 24)
        if (data.icon !== "") {
            compare(AppIconsController.fakeCallCount("load"), 1)
            compare(AppIconsController.fakeArgs("load")[0], data.icon)
        }
        if (data.arrow) {
            mouseClick(arrow)
            compare(page.backClicks, 1)
        }
    }

    // Back points to where the page reads from: left, or right in a mirrored layout.
    function test_theBackArrowPointsBack() {
        const page = makePage({ title: "Valorant", isSubpage: true })
        const arrow = findChild(page, "backArrow")
        compare(arrow.text, "\uf060")
        page.parent.LayoutMirroring.childrenInherit = true
        page.parent.LayoutMirroring.enabled = true
        compare(arrow.text, "\uf061")
        tryVerify(() => arrow.mapToItem(page, 0, 0).x > item(page, "titleText").mapToItem(page, 0, 0).x)
    }

    function test_theHeroPictureFollowsTheScale_data() {
        return [
            { tag: "full", scale: 1, folder: "1440x810" },
            { tag: "reduced", scale: 0.75, folder: "1080x608" },
            { tag: "between", scale: 0.9, folder: "1080x608" },
        ]
    }

    function test_theHeroPictureFollowsTheScale(data) {
        ShellWindow.resizeAspectRatio = data.scale
        const page = makePage({ title: "Connections" })
        const hero = item(page, "heroImage")
        compare(String(hero.source), "qrc:/qt/qml/brevano/content/assets/images/pageHeros/" + data.folder + "/Connections.png")
        tryCompare(hero, "status", Image.Ready)
        compare(hero.sourceSize.height, 195)
    }

    function test_headerButtonsAndTheBadgeSitInTheRow() {
        const buttons = Qt.createQmlObject("import QtQuick; Rectangle { objectName: 'pageButton'; width: 80; height: 30 }", testCase)
        const page = makePage({ title: "Library", newFeature: true, headerButtons: buttons })
        verify(buttons.parent === item(page, "headerButtonsItem"))
        compare(item(page, "headerButtonsItem").height, 44)
        verify(item(page, "newFeatureLoader").item !== null)
        compare(item(page, "newFeatureLoader").item.children[0].text, "New")
        // The badge takes its room in the row: 16 px wider than its text, the buttons after it.
        const badge = item(page, "newFeatureLoader")
        compare(badge.width, badge.item.children[0].width + 16)
        verify(item(page, "headerButtonsItem").x >= badge.x + badge.width)
        buttons.destroy()
    }

    function test_switchingScrollingScrollsBackToTheTop() {
        const page = makePage({ title: "Settings" })
        const flickable = page.flickable
        const bar = item(page, "flickableScroll")
        compare(bar.policy, 2 /* AlwaysOn */)
        flickable.contentY = 80
        page.scrollEnabled = false
        compare(flickable.contentY, 0)
        verify(!flickable.interactive)
        compare(bar.policy, 1 /* AlwaysOff */)
        flickable.contentY = 40
        page.scrollEnabled = true
        compare(flickable.contentY, 0)
        verify(flickable.interactive)
    }

    function test_theBackgroundAndTheCorners() {
        const page = makePage({})
        compare(page.radius, 20)
        verify(Qt.colorEqual(page.color, "#0B0C0F"))
        page.isTransparent = true
        verify(Qt.colorEqual(page.color, "transparent"))
    }
}
