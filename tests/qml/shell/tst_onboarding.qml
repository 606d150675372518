import QtQuick
import QtTest
import brevano
import Brevano.LayeringSystem
import "../stubs"

// The first-run onboarding: moving through its pages, the survey it stores, how it closes (and
// what each way stores), the language chooser and the answer tiles.
TestCase {
    id: testCase
    name: "Onboarding"
    when: windowShown
    visible: true
    width: 1440
    height: 810

    MainStub { id: mainStub }

    SignalSpy {
        id: languageChanges
        target: AppController
        signalName: "applicationLanguageChanged"
    }
    BVSnackbarLayer {
        id: snackbarLayer
        anchors.fill: parent
        z: 10
    }

    // The window's host of the onboarding, which ends it when it asks.
    Loader {
        id: host
        anchors.fill: parent
        active: false
        sourceComponent: ModalGeneralOnboarding {
            onCloseRequested: host.active = false
        }
    }

    Component {
        id: tileComponent
        ButtonPickupSelection {
            width: 300
            height: 70
            buttonText: "High ping, slow response"
        }
    }

    property var onboarding: null

    function init() {
        mainStub.reset()
        ShellWindow.resizeAspectRatio = 1
        AppController.fakeReset()
        AppController.applicationLanguage = "en_US"
        host.active = true
        onboarding = host.item
        verify(onboarding !== null)
    }

    function cleanup() {
        host.active = false
        onboarding = null
        Snackbar.close("onboarding-language-changed")
        Snackbar.close("onboarding-language-error")
        const manager = findChild(snackbarLayer, "snackbarManager")
        tryVerify(() => manager.children.length === 0, stepBound)
    }

    // The snackbars on the layer, by title, once they are drawn.
    function snackbarTitles() {
        const manager = findChild(snackbarLayer, "snackbarManager")
        const titles = []
        for (let i = 0; i < manager.children.length; ++i) {
            const style = manager.children[i]
            if (style.objectName === "snackbarStyle" && !style.closing)
                titles.push(findChild(style, "snackbarTitle").text)
        }
        return titles
    }

    function item(name) {
        const found = findChild(onboarding, name)
        verify(found !== null, "no element " + name)
        return found
    }

    function page() {
        return item("onboardingStackLayout").currentIndex
    }

    function test_theButtonsFaceFollowsThePage_data() {
        return [
            { tag: "welcome", clicks: 0, text: "Next", glyph: "\uf061", create: false },
            { tag: "catalogue", clicks: 1, text: "Next", glyph: "\uf061", create: false },
            { tag: "survey", clicks: 2, text: "Login", glyph: "\uf090", create: true },
        ]
    }

    function test_theButtonsFaceFollowsThePage(data) {
        for (let i = 0; i < data.clicks; ++i)
            mouseClick(item("nextPageButton"))
        compare(page(), data.clicks)
        compare(item("nextPageButtonText").text, data.text)
        compare(item("nextPageButtonIcon").text, IconGlyphs.glyph(data.glyph))
        compare(item("createAccountButton").visible, data.create)
        for (let bar = 0; bar < 3; ++bar)
            compare(String(item("pageBar" + bar).background.color),
                    bar === data.clicks ? "#f52929" : "#ebeced")
        verify(host.active)
        compare(AppController.generalOnboardingSurvey, "")
    }

    function test_theBarsJumpAndTheAnswersKeepTheirMarks() {
        mouseClick(item("pageBar2"))
        compare(page(), 2)
        compare(item("nextPageButtonText").text, "Login")
        mouseClick(item("lowFPSButton"))
        mouseClick(item("highPingButton"))
        mouseClick(item("pageBar0"))
        compare(page(), 0)
        compare(item("nextPageButtonText").text, "Next")
        verify(!item("createAccountButton").visible)
        mouseClick(item("pageBar2"))
        verify(item("lowFPSButton").checked && item("highPingButton").checked)
        mouseClick(item("nextPageButton"))
        compare(AppController.generalOnboardingSurvey,
                '{"lowFPS":true,"optimizeServerRoutes":false,"slowPerformance":false,"highPing":true,"lowestLatency":false,"unstableConnection":false}')
    }

    function test_finishingStoresTheSurveyAndTheStateAndCloses() {
        mouseClick(item("nextPageButton"))
        mouseClick(item("nextPageButton"))
        mouseClick(item("nextPageButton"))
        compare(AppController.generalOnboardingSurvey,
                '{"lowFPS":false,"optimizeServerRoutes":false,"slowPerformance":false,"highPing":false,"lowestLatency":false,"unstableConnection":false}')
        compare(AppController.generalOnboardingState, AppController.SurveyDone)
        verify(!AppController.generalOnboardingCreateAccountClicked)
        compare(AppController.fakeCallCount("openUrl"), 0)
        verify(!host.active)
    }

    function test_creatingAnAccountStoresTheFlagOpensTheSiteAndClosesForThisRun() {
        mouseClick(item("pageBar2"))
        mouseClick(item("unstableConnectionButton"))
        mouseClick(item("createAccountButton"))
        compare(JSON.parse(AppController.generalOnboardingSurvey).unstableConnection, true)
        verify(AppController.generalOnboardingCreateAccountClicked)
        compare(AppController.generalOnboardingState, AppController.NotShown)
        const address = AppController.fakeArgs("openUrl")[0]
        verify(/^https:\/\/[^/]+\/register\?utm_source=[^&]+&utm_medium=Login&utm_campaign=onboarding_register&utm_content=alwayson$/
               .test(address), address)
        verify(!host.active)
    }

    // Every piece of the headlines shows in every language (each catalogue translates each
    // piece); only Russian's long last word takes a smaller size.
    function test_theTitlesFollowTheLanguage_data() {
        return [
            { tag: "English", language: "en_US", optimized: 120 },
            { tag: "Russian", language: "ru_RU", optimized: 70 },
            { tag: "Simplified Chinese", language: "zh_CN", optimized: 120 },
            { tag: "Traditional Chinese", language: "zh_TW", optimized: 120 },
            { tag: "Portuguese", language: "pt_BR", optimized: 120 },
        ]
    }

    function test_theTitlesFollowTheLanguage(data) {
        ShellWindow.resizeAspectRatio = 0.75
        AppController.applicationLanguage = data.language
        verify(item("titleYour").visible)
        verify(item("titleGameplay").visible)
        verify(item("titleExperience").visible)
        compare(item("titleOptimized").font.pixelSize, Math.round(data.optimized * 0.75))
        mouseClick(item("pageBar1"))
        verify(item("titleNextLevel").visible)
        compare(item("secondTitle").font.pixelSize, 27)
    }

    function test_theLanguageBoxWritesOnlyAChoiceOfAnotherLanguage() {
        const box = item("languageComboBox")
        compare(box.currentText, "English (EN-US)")
        compare(box.iconText, "\uf1ab")
        const changes = languageChanges
        changes.clear()
        box.activated(box.indexOfValue("en_US"))
        compare(changes.count, 0)
        box.activated(box.indexOfValue("es_ES"))
        compare(changes.count, 1)
        compare(AppController.applicationLanguage, "es_ES")
        tryVerify(() => snackbarTitles().join("|") === "Language changed", stepBound)
    }

    // A switch that does not happen says so, and the box shows the language in force again.
    // Picked from the open list with the pointer, as a person picks: the refusal is said, and the
    // box shows the language in force again.
    function test_aRefusedLanguageIsSaidAsARefusal() {
        const box = item("languageComboBox")
        AppController.fakeRefuseWrites("applicationLanguage")
        mouseClick(box)
        tryCompare(box.popup, "opened", true)
        let entry = null
        tryVerify(() => (entry = findChild(box.popup.contentItem, "comboEntry_" + box.indexOfValue("es_ES"))) !== null)
        waitForRendering(entry)
        mouseClick(entry)
        tryCompare(box.popup, "visible", false)
        compare(AppController.applicationLanguage, "en_US")
        tryVerify(() => snackbarTitles().join("|") === "Something went wrong!", stepBound)
        compare(box.displayText, "English (EN-US)")
    }


    function test_aTileTogglesAndTurnsRedUnderThePointerOrWhenChosen() {
        const tile = createTemporaryObject(tileComponent, testCase, { x: 100, y: 700 })
        const face = findChild(tile, "pickupText")
        const back = findChild(tile, "pickupBackground")
        mouseMove(testCase, 5, 5)
        compare(String(back.border.color), "#242933")
        compare(String(face.color), "#ebeced")
        mouseClick(tile)
        verify(tile.checked)
        mouseMove(testCase, 5, 5)
        tryCompare(tile, "hovered", false)
        // Chosen, not hovered: dark face, red border and text.
        compare(String(back.color), "#111317")
        compare(String(back.border.color), "#ec4046")
        compare(String(face.color), "#ec4046")
        mouseMove(tile, 10, 10)
        tryCompare(tile, "hovered", true)
        compare(back.color, Qt.rgba(236 / 255, 64 / 255, 70 / 255, 0.1))
        mouseClick(tile)
        verify(!tile.checked)
    }

    function test_aTileFollowsTheScale_data() {
        return [
            { tag: "large", scale: 1, radius: 8, pixels: 16 },
            { tag: "compact", scale: 0.75, radius: 6, pixels: 12 },
        ]
    }

    function test_aTileFollowsTheScale(data) {
        ShellWindow.resizeAspectRatio = data.scale
        const tile = createTemporaryObject(tileComponent, testCase)
        compare(findChild(tile, "pickupBackground").radius, data.radius)
        compare(findChild(tile, "pickupText").font.pixelSize, data.pixels)
        compare(findChild(tile, "pickupText").wrapMode, Text.WordWrap)
    }

    function test_theBandDragsTheWindowAndTheButtonsStayAbove() {
        compare(item("dragBand").height, 70)
        mouseDrag(item("dragBand"), 400, 30, 120, 40)
        verify(mainStub.callsTo("startSystemMove").length >= 1)
        mouseClick(findChild(item("actionButtons"), "closeIcon"))
        compare(mainStub.callsTo("close").length, 1)
    }
}
