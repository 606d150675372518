import QtQuick
import QtTest
import brevano
import "../stubs"

// The PC boost page over the fakes: the tab it opens on and the tab chosen by a press, the stack
// as high as the tab shown, the one-visit "New" badge, scrolling an item of the RAM cleaner tab
// into view, and the two overlays made afresh at each opening and discarded when they close.
TestCase {
    id: testCase
    name: "PerformanceBoostPage"
    when: windowShown
    visible: true
    width: 1300
    height: 800

    MainStub { id: mainStub }

    Component {
        id: pageComponent
        Item {
            width: testCase.width
            height: testCase.height
            property alias page: page
            property int tabIndex: 0
            PerformanceBoost { id: page; currentTabIndex: parent.tabIndex }
        }
    }

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        FpsBoostController.fakeReset()
        RamOptimizer.fakeReset()
        DnsOptimizer.fakeReset()
        ProcessPicker.fakeReset()
        TrackManager.fakeReset()
        AppController.fakeReset()
    }

    function makePage(tabIndex) {
        const holder = createTemporaryObject(pageComponent, testCase, { tabIndex: tabIndex || 0 })
        verify(holder !== null)
        waitForRendering(holder)
        return holder
    }
    function part(page, name) {
        const found = findChild(page, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function test_openingTab_data() {
        return [
            { tag: "from the sidebar", index: 0, shown: "systemTweaksTab" },
            { tag: "from the cleaner's notification", index: 1, shown: "ramCleanerTab" },
            { tag: "DNS", index: 2, shown: "dnsOptimizerTab" },
        ]
    }
    function test_openingTab(data) {
        const page = makePage(data.index).page
        compare(part(page, "tabBar").currentIndex, data.index)
        const stack = part(page, "tabStack")
        const shown = part(page, data.shown)
        verify(shown.visible)
        compare(stack.currentTabHeight, shown.implicitHeight)
        for (const other of ["systemTweaksTab", "ramCleanerTab", "dnsOptimizerTab"])
            if (other !== data.shown)
                verify(!part(page, other).visible, other)
    }

    // A press chooses the tab at once; the page no longer follows its opening tab.
    function test_pressChoosesTab() {
        const page = makePage(0).page
        const tab = part(page, "tabButton2")
        mousePress(tab, tab.width / 2, tab.height / 2)
        compare(part(page, "tabBar").currentIndex, 2)
        mouseRelease(tab, tab.width / 2, tab.height / 2)
        verify(part(page, "dnsOptimizerTab").visible)
        compare(DnsOptimizer.fakeCallCount("recheckAvailability"), 1)
        compare(DnsOptimizer.fakeCallCount("startTest"), 1)
        page.currentTabIndex = 1
        compare(part(page, "tabBar").currentIndex, 2)
    }

    function test_unknownTabHasNoHeight() {
        const page = makePage(5).page
        compare(part(page, "tabStack").currentTabHeight, 0)
    }

    function test_labelSizeFollowsScale_data() {
        return [{ tag: "large", scale: 1, size: 16 }, { tag: "small", scale: 0.75, size: 14 }]
    }
    function test_labelSizeFollowsScale(data) {
        ShellWindow.resizeAspectRatio = data.scale
        const page = makePage(0).page
        compare(part(part(page, "tabButton0"), "tabLabel").font.pixelSize, data.size)
    }

    // The badge stays for the whole first visit, and leaving the page clears the flag for good.
    function test_newBadgeOnlyOnFirstVisit() {
        FpsBoostController.fakeSet("newFeatureAvailable", true)
        let holder = makePage(0)
        verify(findChild(part(holder.page, "tabButton2"), "newFeatureText") !== null)
        compare(findChild(part(holder.page, "tabButton1"), "newFeatureText"), null)
        // The tab makes room for its badge.
        const dnsTab = part(holder.page, "tabButton2")
        const badge = findChild(dnsTab, "newFeatureText").parent
        verify(badge.width > 0)
        verify(dnsTab.width >= part(dnsTab, "tabLabel").implicitWidth + badge.width + 32, dnsTab.width)
        FpsBoostController.fakeSet("newFeatureAvailable", false)
        verify(findChild(part(holder.page, "tabButton2"), "newFeatureText") !== null, "a copy, not a binding")
        FpsBoostController.fakeSet("newFeatureAvailable", true)
        holder.destroy()
        tryVerify(() => FpsBoostController.newFeatureAvailable === false)
        holder = makePage(0)
        compare(findChild(part(holder.page, "tabButton2"), "newFeatureText"), null)
    }

    function test_scrollIntoView() {
        const page = makePage(1).page
        const view = page.flickable
        const probe = Qt.createQmlObject("import QtQuick; Item { width: 10 }", view.contentItem)
        view.contentHeight = 3000
        const rows = [
            // item top, item height, view position before, after
            { y: 100, h: 50, from: 0, to: 0 },
            { y: 1500, h: 100, from: 0, to: 1600 - view.height },
            { y: 200, h: 50, from: 900, to: 200 },
            { y: 100, h: view.height + 200, from: 150, to: 100 + view.height + 200 - view.height },
            { y: 2950, h: 200, from: 0, to: 3000 - view.height },
        ]
        for (const row of rows) {
            probe.y = row.y
            probe.height = row.h
            view.contentY = row.from
            page.scrollIntoView(probe)
            compare(view.contentY, row.to, JSON.stringify(row))
        }
        view.contentY = 40
        page.scrollIntoView(null)
        compare(view.contentY, 40)
        probe.destroy()
    }

    function test_errorDialogIsMadeAfresh() {
        RamOptimizer.fakeAnswer("isAvailable", false)
        const page = makePage(1).page
        const loader = part(page, "modalRamCleaner")
        compare(loader.item, null)
        loader.active = true
        const first = loader.item
        tryVerify(() => first.opened)
        verify(ShellWindow.overlay)
        first.close()
        tryVerify(() => !loader.active)
        verify(!ShellWindow.overlay)
        loader.active = true
        verify(loader.item !== first)
        tryVerify(() => loader.item.opened)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !loader.active)
        verify(!ShellWindow.overlay)
    }

    function test_drawerDimsAndIsDiscarded() {
        const page = makePage(1).page
        const loader = part(page, "addAppDrawerLoader")
        loader.active = true
        verify(ShellWindow.overlay)
        tryVerify(() => loader.item.opened)
        compare(ProcessPicker.fakeCallCount("startMonitor"), 1)
        loader.item.close()
        tryVerify(() => !loader.active)
        verify(!ShellWindow.overlay)
        compare(ProcessPicker.fakeCallCount("stopMonitor"), 1)
    }

    // Leaving the page with the error dialog or the drawer open never leaves the window dimmed.
    function test_overlaysEndedWithThePageGiveTheWindowBack_data() {
        return [
            { tag: "error dialog", loader: "modalRamCleaner", unavailable: true },
            { tag: "add-app drawer", loader: "addAppDrawerLoader", unavailable: false },
        ]
    }
    function test_overlaysEndedWithThePageGiveTheWindowBack(data) {
        if (data.unavailable)
            RamOptimizer.fakeAnswer("isAvailable", false)
        const holder = makePage(1)
        const loader = part(holder.page, data.loader)
        loader.active = true
        tryVerify(() => loader.item.opened)
        verify(ShellWindow.overlay)
        holder.destroy()
        tryVerify(() => !ShellWindow.overlay)
    }
}
