import QtQuick

// Looks into a screen for the screen tests: items by object name through children, non-visual
// members and popups' contents (which findChild does not reach), and the titles of the notices a
// snackbar layer shows under one name.
QtObject {
    // The test program searches (see ScreenSearch): written here, the search cost tens of
    // microseconds an object, seconds a test file.
    function find(obj, name) {
        return screenSearch.findNamed(obj, name)
    }

    // The titles of the open notices named `name`, oldest first.
    function snackbarTitles(layer, name) {
        return openSnackbars(layer, name).map(style => find(style, "snackbarTitle").text)
    }
    // Their texts under the title.
    function snackbarTexts(layer, name) {
        return openSnackbars(layer, name).map(style => style.entry.supportText)
    }
    function openSnackbars(layer, name) {
        const open = []
        const manager = find(layer, "snackbarManager")
        const children = manager ? manager.children : []
        for (let i = 0; i < children.length; ++i) {
            const style = children[i]
            if (style.objectName === "snackbarStyle" && !style.closing && style.entry && style.entry.name === name)
                open.push(style)
        }
        return open
    }
}
