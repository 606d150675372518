pragma Singleton
import QtQuick
// The folder, not the module, which would load this singleton again while it is being made.
import "generated"

// The one entry point for readers of tokens. The trees are plain objects on purpose: a reader
// names tokens and never depends on which theme object is current.
QtObject {
    readonly property QtObject _impl: QtObject {
        readonly property DarkTheme dark: DarkTheme {}
    }
    // qmllint disable type
    readonly property ThemeBase currentTheme: _impl.dark
    // qmllint enable type
    readonly property QtObject comp: currentTheme.comp
    readonly property QtObject sys: currentTheme.sys
}
