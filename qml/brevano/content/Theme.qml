pragma Singleton
import QtQuick
import Brevano.DesignTokens as Tokens

// The product's colours, fonts and font sizes, each named by the role a screen gives it. A value
// the design tokens hold is read from them (the token table stays the one source of it); the
// others are the screens' own values. A colour one screen alone uses stays in that screen.
QtObject {
    id: theme

    // The tokens' colour and type scale trees, typed so that each name is checked.
    readonly property Tokens.DarkThemeSysColor _colors: Tokens.DarkThemeSysColor {}
    readonly property Tokens.DarkThemeSysTypescale _type: Tokens.DarkThemeSysTypescale {}

    // Text and icons.
    readonly property color textPrimary: _colors.aonSurface
    readonly property color textSecondary: _colors.aonSurfaceVariant
    readonly property color textMuted: _colors.aonSurfaceVariantLow
    readonly property color textBright: "#FFFFFF"
    readonly property color textSoft: "#E0E1E2"
    readonly property color textTertiary: "#C6C8CB"
    readonly property color textHint: "#8B9099"
    readonly property color textInactive: "#6B7280"
    readonly property color textFieldLabel: "#9AA3AF"
    readonly property color textLoading: "#F5F5F6"

    // Surfaces, from the window's background up.
    readonly property color background: _colors.background
    readonly property color surfacePanel: _colors.surfaceContainer
    readonly property color surfaceCard: _colors.surfaceContainerHigh
    readonly property color surfaceHover: "#242933"
    readonly property color surfaceHighlight: "#212630"
    readonly property color surfaceSunken: "#232529"
    readonly property color surfaceSunkenHover: "#151A21"
    readonly property color surfaceBadge: "#243C3E"
    readonly property color transparent: _colors.transparent

    // Lines.
    readonly property color border: _colors.outlineVariant
    readonly property color borderStrong: "#2A2F3A"
    readonly property color borderMuted: "#39424E"
    readonly property color borderDim: "#262B37"

    // Accents and states.
    readonly property color brand: _colors.primary
    readonly property color accent: _colors.primaryHighlight
    readonly property color success: _colors.aonSuccess
    readonly property color error: _colors.aonError
    readonly property color warning: _colors.aonWarning
    readonly property color info: _colors.aonInfo
    readonly property color selection: "#38F3B3"
    readonly property color checkFill: "#4EEFB5"
    readonly property color routeWarning: "#946B18"
    readonly property color usageHigh: "#FF800B"
    readonly property color successTint: Qt.rgba(success.r, success.g, success.b, 0x1A / 255)
    readonly property color errorTint: Qt.rgba(error.r, error.g, error.b, 0x1A / 255)

    // The rating and health ramps' two steps beyond the state colours.
    readonly property color ratingGood: "#8DDD2B"
    readonly property color ratingExcellent: "#22EBDF"

    // Scrims.
    readonly property color scrim: _colors.scrim
    readonly property color scrimModal: Qt.rgba(scrim.r, scrim.g, scrim.b, 0x99 / 255)

    // The raised power buttons: their rim and their two-tone face, at rest and under the pointer.
    readonly property color powerButtonRim: "#3B3B3B"
    readonly property color powerButtonTop: "#2D2D2D"
    readonly property color powerButtonTopHover: "#393939"
    readonly property color powerButtonBottom: "#242424"
    readonly property color powerButtonBottomHover: "#292929"

    // Toasts.
    readonly property color toastErrorSurface: "#621010"
    readonly property color toastLinkHover: "#808D82"

    // The traffic shaper's download and upload gradients.
    readonly property color downloadGradientStart: "#261D38"
    readonly property color downloadGradientEnd: "#5B2085"
    readonly property color uploadGradientStart: "#2F1D31"
    readonly property color uploadGradientEnd: "#80205E"

    // Charts: the lost-packet series, the real-time chart's second internet host (apart from the
    // first host's purple and the markers' green and orange) and the tokens' series colours.
    readonly property color chartLoss: "#8B5CF6"
    readonly property color chartSecondHost: "#40C4FF"
    readonly property color chartSeries3: _colors.chartSeries3
    readonly property color chartSeries4: _colors.chartSeries4
    readonly property color chartSeries5: _colors.chartSeries5
    readonly property color chartSeries6: _colors.chartSeries6
    readonly property color chartSeries7: _colors.chartSeries7
    readonly property color chartSeries8: _colors.chartSeries8
    readonly property color chartSeries9: _colors.chartSeries9
    readonly property color chartSeries10: _colors.chartSeries10
    readonly property color chartSeries11: _colors.chartSeries11
    readonly property color chartSeries12: _colors.chartSeries12
    readonly property color chartSeries13: _colors.chartSeries13
    readonly property color chartSeries14: _colors.chartSeries14
    readonly property color chartSeries15: _colors.chartSeries15
    readonly property color chartSeries16: _colors.chartSeries16

    // Font families: the text face, the wide display face (in place of the tokens' commercial
    // one) and the fixed-width face of the diagnostics' raw output.
    // The text and display faces have no Arabic: a right-to-left language (Arabic) is drawn in
    // the shipped Arabic face, as the application's default font is (BundledFonts). The text face
    // lacks Vietnamese's tone-marked letters, so Vietnamese texts take a face that has them (the
    // display face has them itself). The faces follow the language, which changes after the
    // application's direction: text sizes that change while the window mirrors itself leave
    // nested layouts laid out in the old direction.
    readonly property bool _arabicFace: Qt.uiLanguage !== ""
                                        && Qt.locale(Qt.uiLanguage).textDirection === Qt.RightToLeft
    readonly property bool _vietnameseFace: Qt.uiLanguage === "vi_VN"
    readonly property string fontBody: _arabicFace ? "Noto Sans Arabic"
                                                   : _vietnameseFace ? "Noto Sans" : _type.bodyMediumFontFamily
    readonly property string fontDisplay: _arabicFace ? "Noto Sans Arabic" : "Exo 2"
    readonly property string fontMono: "Courier New"

    // Font pixel sizes, before a screen's scale factor.
    readonly property real fontSizeMicro: _type.labelSmallFontSize
    readonly property real fontSizeCaption: _type.bodySmallFontSize
    readonly property real fontSizeBody: _type.bodyMediumFontSize
    readonly property real fontSizeBodyLarge: _type.bodyLargeFontSize
    readonly property real fontSizeSubtitle: 18
    readonly property real fontSizeTitle: 20
    readonly property real fontSizeHeadline: _type.headlineSmallFontSize
    readonly property real fontSizeDisplay: _type.headlineLargeFontSize
}
