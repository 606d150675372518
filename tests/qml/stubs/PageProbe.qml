import QtQuick

// Looks into a screen for the screen tests: items by object name through children, non-visual
// members and popups' contents (which findChild does not reach), and the titles of the notices a
// snackbar layer shows under one name.
QtObject {
    function find(obj, name) {
        return findIn(obj, name, new Set())
    }

    // Each object once: an item is in its parent's `data` and `children` alike.
    function findIn(obj, name, seen) {
        if (!obj || typeof obj !== "object" || seen.has(obj))
            return null
        seen.add(obj)
        if (obj.objectName === name)
            return obj
        for (const list of [obj.data, obj.contentData, obj.children]) {
            if (!list)
                continue
            for (let i = 0; i < list.length; ++i) {
                const found = findIn(list[i], name, seen)
                if (found)
                    return found
            }
        }
        for (const single of [obj.contentItem, obj.background, obj.headerButtons]) {
            const found = findIn(single, name, seen)
            if (found)
                return found
        }
        return null
    }

    // The titles of the open notices named `name`, oldest first.
    function snackbarTitles(layer, name) {
        const titles = []
        const manager = find(layer, "snackbarManager")
        const children = manager ? manager.children : []
        for (let i = 0; i < children.length; ++i) {
            const style = children[i]
            if (style.objectName === "snackbarStyle" && !style.closing && style.entry && style.entry.name === name)
                titles.push(find(style, "snackbarTitle").text)
        }
        return titles
    }
}
