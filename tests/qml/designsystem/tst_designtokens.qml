import QtQuick
import QtTest
import Brevano.DesignTokens

// The dark theme read as its readers read it, through Theme: a table of tokens across the groups,
// with the values that look wrong but are meant, and the shape of the state sets and gradients.
// qmllint disable missing-property
TestCase {
    name: "DesignTokens"

    function read(path) {
        let value = path.startsWith("sys.") ? Theme.sys : Theme.comp
        for (const step of path.split(".").slice(1))
            value = value[step]
        return value
    }

    function test_theThemeIsTheDarkOneForTheWholeRun() {
        compare(Theme.currentTheme.name, "DarkTheme")
        verify(Theme.sys === Theme.currentTheme.sys)
        verify(Theme.comp === Theme.currentTheme.comp)
    }

    function test_tokens_data() {
        return [
            { tag: "sys.blur.backdrop", value: 40 },
            { tag: "sys.cornerRadius._2ExtraSmall", value: 2 },
            { tag: "sys.cornerRadius.full", value: 100 },
            { tag: "sys.elevation.level0", value: 4 },
            { tag: "sys.elevation.level3", value: 0 },
            { tag: "sys.elevation.level5", value: 0 },
            { tag: "sys.iconSize.md", value: 24 },
            { tag: "sys.iconSize._2xl", value: 40 },
            { tag: "sys.layout.compactMinWidth", value: 1200 },
            { tag: "sys.layout.mediumMinWidth", value: 600 },
            { tag: "sys.layout.expandedMinWidth", value: 840 },
            { tag: "sys.layout.extraLargeMinWidth", value: 1600 },
            { tag: "sys.motion.durationShort3", value: 150 },
            { tag: "sys.motion.durationLong1", value: 450 },
            { tag: "sys.motion.durationExtraLong4", value: 1000 },
            { tag: "sys.opacity.light", value: 12 },
            { tag: "sys.opacity.heavy", value: 50 },
            { tag: "sys.state.hover", value: 0.08 },
            { tag: "sys.state.disabledContent", value: 0.38 },
            { tag: "sys.shadow.dropDeepPositionY", value: 12 },
            { tag: "sys.spacing._3xs", value: 1 },
            { tag: "sys.spacing._3xl", value: 36 },
            { tag: "sys.strokeWeight.heavy", value: 4 },
            { tag: "sys.zIndex.hide", value: -1 },
            { tag: "sys.zIndex.adefault", value: 10 },
            { tag: "sys.zIndex.systemCritical", value: 900 },
            { tag: "sys.elementSize.compact_6xs", value: 4 },
            { tag: "sys.elementSize.compactNone", value: 0 },
            { tag: "sys.elementSize.compact_5xl", value: 104 },
            { tag: "sys.elementSize.compactLayoutColSm1", value: 148 },
            { tag: "sys.elementSize.regularLayoutCol2xl3", value: 815 },
            { tag: "sys.elementSize.expandedLayoutCol2xl6", value: 1654 },
            { tag: "sys.elementSize.grandLayoutColXl4", value: 834 },
            { tag: "sys.typescale.bodyMediumFontSize", value: 14 },
            { tag: "sys.typescale.bodyMediumFontWeightEmphasis", value: 500 },
            { tag: "sys.typescale.displayLargeTracking", value: -0.25 },
            { tag: "sys.typescale.displayLargeFontFamily", value: "Anek Latin" },
            { tag: "sys.typescale.labelSmallFontSize", value: 11 },
            { tag: "sys.typescale.badgeTracking", value: 0.4 },
            { tag: "comp.button.baseDefaultContainerHeight", value: 40 },
            { tag: "comp.button.baseSmallContainerGap", value: 0 },
            { tag: "comp.button.baseDefaultLabelFontFamily", value: "Ubuntu" },
            { tag: "comp.toggleSwitch.handleWidth", value: 16 },
            { tag: "comp.toggleSwitch.containerPaddingHorizontal", value: 2 },
            { tag: "comp.cardBlog.textLabelFontWeight", value: 20 },
            { tag: "comp.cardLatestAddedApps.textAppNameFontWeight", value: 20 },
            { tag: "comp.sidebar.versionLabelFontWeight", value: 16 },
            { tag: "comp.sidebar.containerHeight", value: 0 },
            { tag: "comp.sidebar.containerWidth", value: 0 },
            { tag: "comp.sidebar.navItemBaseContainerHeight", value: 0 },
            { tag: "comp.topbar.rightActionsDividerWidth", value: 0 },
            { tag: "comp.widgetContainer.skeletonContainerMotionDuration", value: 50 },
            { tag: "comp.buttonSegmentedNewValidar.containerGap", value: 4 },
            { tag: "comp.buttonSwitch.strechedSmallIconSize", value: 18 },
            { tag: "comp.cardApp.appAddIconIconSize", value: 24 },
            { tag: "comp.widgetBanner.contentTextTitleFontFamily", value: "Anek Latin" },
            { tag: "comp.cardApp.appDetectedContentColorOverlay", value: "[[sys.color.gradient-scrim-transparent-vertical-both]]" },
            { tag: "comp.cardApp.appOptimizedContentColorOverlay", value: "[[sys.color.gradient-scrim-transparent-vertical-both]]" },
            { tag: "comp.cardApp.appOptimizedContainerStrokeColor", value: "[[sys.color.gradient-active]]" },
        ]
    }
    function test_tokens(data) {
        const value = read(data.tag)
        compare(typeof value, typeof data.value)
        if (typeof data.value === "number")
            fuzzyCompare(value, data.value, 1e-9)
        else
            compare(value, data.value)
    }

    function test_colours_data() {
        return [
            { tag: "sys.color.transparent", value: "#00000000" },
            { tag: "sys.color.primary", value: "#F52929" },
            { tag: "sys.color.aonPrimary", value: "#EBECED" },
            { tag: "sys.color.aonBackground", value: "#EBECED" },
            { tag: "sys.color.error", value: "#261E18" },
            { tag: "sys.color.errorContainer", value: "#EB8322" },
            { tag: "sys.color.aonError", value: "#EB8322" },
            { tag: "sys.color.aonErrorContainer", value: "#261E18" },
            { tag: "sys.color.surfaceContainerTransparent30", value: "#4D111317" },
            { tag: "sys.color.scrimTransparent50", value: "#800E0E0E" },
            { tag: "sys.color.chartSeries16", value: "#9A745D" },
            { tag: "sys.shadow.dropDeepColor", value: "#4D111317" },
            { tag: "comp.button.filledPrimaryContainerColorDefault", value: "#F52929" },
            { tag: "comp.button.filledPrimaryContainerColor.hovered", value: "#EC4046" },
            { tag: "comp.button.outlinedContainerColorDefault", value: "#00000000" },
            { tag: "comp.button.outlinedStrokeColor", value: "#555C68" },
            { tag: "comp.buttonIcon.ghostIconColor.disabled", value: "#555C68" },
            { tag: "comp.buttonIcon.baseStrokeColor.disabled", value: "#313741" },
            { tag: "comp.toggleSwitch.containerColor.selected", value: "#122825" },
            { tag: "comp.toggleSwitch.handleColor.selected", value: "#22EBA3" },
            { tag: "comp.toggleSwitch.handleColor.disabled", value: "#555C68" },
            { tag: "comp.badge.baseContainerColorInfo", value: "#151E2E" },
            { tag: "comp.badge.baseContainerColor.error", value: "#EB8322" },
            { tag: "comp.buttonSwitch.baseContainerColorHover", value: "#3B4252" },
            { tag: "comp.sidebar.navItemSelectedOutline.selected", value: "#EBECED" },
            { tag: "comp.sidebar.navItemSelectedOutlineDefault", value: "#EC4046" },
            { tag: "comp.sidebar.logoColorColor2", value: "#EBECED" },
            { tag: "comp.cardBlog.iconColorColor", value: "#EBECED" },
            { tag: "comp.headerPageCustomize.textSubTitleColorColor", value: "#878D97" },
            { tag: "comp.sidebar.versionLabelColorColor", value: "#878D97" },
            { tag: "comp.snackbar.progressBarColor.error", value: "#261E18" },
            { tag: "comp.inlineMessage.containerColorWarning", value: "#272716" },
        ]
    }
    function test_colours(data) {
        const value = read(data.tag)
        verify(value !== undefined, "no token " + data.tag)
        verify(Qt.colorEqual(value, data.value), data.tag + " is " + value)
    }

    // The transparent token is exactly what the coloured SVG takes as no tint.
    function test_transparentIsTransparentBlack() {
        verify(Qt.colorEqual(Theme.sys.color.transparent, Qt.rgba(0, 0, 0, 0)))
    }

    function test_namesThatAreNotThere_data() {
        return [
            { tag: "sys.color.onPrimary" },
            { tag: "sys.color.onBackground" },
            { tag: "sys.zIndex.default" },
            { tag: "sys.motion.easingStandard" },
            { tag: "comp.button.filledPrimaryContainerColor.default" },
            { tag: "comp.button.filledPrimaryContainerColor.Default" },
            { tag: "comp.toggleSwitch.containerColorDefault" },
            { tag: "comp.toggleSwitch.containerColor.hovered" },
            { tag: "comp.buttonSegmented.containerColor.disabled" },
            { tag: "comp.badge.baseContainerColor.info" },
            { tag: "comp.buttonSwitch.stretchedSmallIconSize" },
        ]
    }
    function test_namesThatAreNotThere(data) {
        compare(read(data.tag), undefined)
    }

    // A state object holds its set's states and nothing else.
    function test_stateSetsHoldOnlyTheirStates_data() {
        return [
            { tag: "comp.toggleSwitch.containerColor", members: ["disabled", "selected", "unselected"] },
            { tag: "comp.buttonSegmented.containerColor", members: ["hovered", "pressed"] },
            { tag: "comp.badge.baseContainerColor", members: ["error"] },
            { tag: "comp.inlineMessage.iconColor", members: ["error"] },
            { tag: "comp.snackbar.iconColor", members: ["error"] },
            { tag: "comp.button.filledPrimaryContainerColor", members: ["disabled", "focused", "hovered", "pressed"] },
        ]
    }
    function test_stateSetsHoldOnlyTheirStates(data) {
        const set = read(data.tag)
        const members = []
        for (const key in set) {
            if (typeof set[key] !== "function" && key !== "objectName")
                members.push(key)
        }
        compare(members.sort(), data.members)
    }

    function test_gradients_data() {
        return [
            { tag: "desktopGradientCardAppActive", stops: [["#122825", 0], ["#191D24", 1]] },
            { tag: "desktopGradientSurfaceContainer", stops: [["#191D24", 0], ["#111317", 1]] },
            { tag: "desktopGradientScrimTransparentHorizontalBoth",
              stops: [["#111317", 0.20000000298023224], ["#111317", 0.5], ["#111317", 0.800000011920929]] },
            { tag: "desktopGradientScrimTransparentVerticalBoth",
              stops: [["#111317", 0.07211538404226303], ["#111317", 0.5], ["#111317", 1]] },
            { tag: "mobileDonwloadGradient", stops: [["#004060", 0], ["#552F8B", 1]] },
        ]
    }
    function test_gradients(data) {
        const gradient = Theme.sys.color[data.tag]
        verify(gradient, data.tag)
        for (let i = 0; i < 3; ++i) {
            if (i < data.stops.length) {
                verify(Qt.colorEqual(gradient["stop" + i + "Color"], data.stops[i][0]))
                compare(gradient["stop" + i + "Position"], data.stops[i][1])
            } else {
                compare(gradient["stop" + i + "Color"], undefined)
            }
        }
    }

    // The scrim gradients hold opaque colours only, as the theme gives them.
    function test_scrimGradientsAreOpaque() {
        for (const name of ["Diagonal", "HorizontalBoth", "VerticalBoth", "VerticalBottom", "VerticalTop"]) {
            const gradient = Theme.sys.color["desktopGradientScrimTransparent" + name]
            for (let i = 0; i < 3 && gradient["stop" + i + "Color"] !== undefined; ++i)
                compare(gradient["stop" + i + "Color"].a, 1, name + " stop " + i)
        }
    }

    function test_tokensAreReadOnly() {
        let refused = false
        try {
            Theme.sys.motion.durationShort3 = 1
        } catch (e) {
            refused = true
        }
        verify(refused)
        compare(Theme.sys.motion.durationShort3, 150)
    }
}
