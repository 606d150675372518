import QtQuick
import Brevano.LayeringSystem

// The snackbar layer of the main window: one snackbar at a time. A new one replaces the visible
// one at once, showing the visible one again prolongs it, and closing slides it out. The window
// calls `closeTransient` when the user moves on to another page: a self-hiding snackbar speaks of
// the page it came on and goes with it. So does one that was up when a side drawer opens (a popup
// of the window's full height at its right edge): it would lie on the drawer's footer buttons.
// Active items are keyed by their entry's instance key rather than its registration id: every
// entry that could not register has the id 0, and those must not be taken for one another.
Item {
    id: root
    objectName: "snackbarLayer"

    LayerManager {
        id: manager
        objectName: "snackbarManager"
        anchors.fill: parent
        active: true
        layerName: Layers.snackbar

        onShowRequested: (entry, priority) => impl.showRequested(entry, priority)
        onCloseRequested: entry => impl.closeRequested(entry)
    }

    // The current snackbar goes when it hides by itself and was up before this turn (one shown just
    // before the move belongs to the page moved to); a snackbar that stays until closed stays.
    function closeTransient() {
        const record = impl.current
        if (!record || record.closing || !record.settled || !record.entry || record.entry.autoHideTimeout <= 0)
            return
        impl.doClose(record, {})
    }

    Component.onCompleted: impl.watchPopups()

    // The window's popups are items of the layer's parent (the overlay); each is watched once.
    Connections {
        objectName: "snackbarPopupWatch"
        target: root.parent
        function onChildrenChanged() { impl.watchPopups() }
    }

    Component {
        id: activeItemComponent
        QtObject {
            property var closeHandler: null
            property bool closing: false
            property bool settled: false
            property BVSnackbarEntry entry: null
            property string name: ""
            property int registeredId: 0
            property int key: 0
            property BVSnackbarStyleBase style: null
        }
    }

    QtObject {
        id: impl

        property var activeItems: ({})
        property var current: null
        property var watched: []
        property var drawerShown: []

        // Bound to this object, so that a popup outliving the layer calls nothing.
        function watchPopups() {
            if (!impl || !root || !root.parent)
                return
            const overlay = root.parent
            for (let i = 0; i < overlay.children.length; ++i) {
                const item = overlay.children[i]
                if (item === root || impl.watched.indexOf(item) >= 0)
                    continue
                impl.watched.push(item)
                impl.drawerShown.push(false)
                // A popup turns visible before it is put in its place (and a drawer then slides in):
                // its place is read again whenever it moves or changes size.
                item.visibleChanged.connect(impl, impl.popupsChanged)
                item.xChanged.connect(impl, impl.popupsChanged)
                item.widthChanged.connect(impl, impl.popupsChanged)
                item.heightChanged.connect(impl, impl.popupsChanged)
            }
            // A popup first seen already open counts as opened.
            impl.popupsChanged()
        }

        function isSideDrawer(item) {
            const overlay = root.parent
            return !!item && !!overlay && item.visible && item.x > 0 && item.height >= overlay.height - 1
                    && item.x + item.width >= overlay.width - 1
        }

        // A side drawer that has just come closes the passing snackbar.
        function popupsChanged() {
            // The overlay and its popups outlive the layer as the window goes: its names are gone then.
            if (!impl || !root)
                return
            let opened = false
            for (let i = 0; i < impl.watched.length; ++i) {
                const shown = impl.isSideDrawer(impl.watched[i])
                if (shown && !impl.drawerShown[i])
                    opened = true
                impl.drawerShown[i] = shown
            }
            if (opened)
                root.closeTransient()
        }

        function keys() { return JSON.stringify(Object.keys(impl.activeItems).map(Number)) }

        function add(record) {
            const items = impl.activeItems
            items[record.key] = record
            impl.activeItems = items
            impl.current = record
        }

        function remove(key) {
            const items = impl.activeItems
            delete items[key]
            impl.activeItems = items
            if (impl.current && impl.current.key === key)
                impl.current = null
        }

        function showRequested(entry, priority) {
            if (!entry) {
                console.error("[Snackbar] showRequested: invalid entry (null)")
                return
            }
            console.log("[Snackbar] showRequested:", entry.name, "| registeredId:", entry.registeredId,
                        "| timeout:", entry.autoHideTimeout, "| current:", impl.current ? impl.current.name : "none",
                        "| activeItems:", impl.keys())
            if (impl.current && impl.current.entry === entry) {
                console.log("[Snackbar] showRequested: prolonging", entry.name)
                impl.current.style.resetTimer()
                return
            }
            if (impl.current) {
                const previous = impl.current
                console.log("[Snackbar] showRequested: replacing", previous.name, "with", entry.name)
                impl.remove(previous.key)
                previous.style.closeRequested.disconnect(previous.closeHandler)
                previous.style.destroy()
                previous.destroy()
                if (previous.entry) {
                    manager.setEntryState(previous.entry, LayerEntry.Closed)
                    previous.entry.closed({})
                }
            }
            if (impl.activeItems[entry.instanceKey] !== undefined)
                console.warn("[Snackbar] showRequested:", entry.name,
                             "re-shown while old style is still exiting -- this is the race window")
            manager.setEntryState(entry, LayerEntry.Idle)

            const component = Qt.createComponent(entry.styleSource)
            if (component.status !== Component.Ready) {
                console.error("[Snackbar] showRequested: failed to load style", entry.styleSource, "--",
                              component.errorString())
                manager.setEntryState(entry, LayerEntry.Discarded)
                return
            }
            const style = component.createObject(manager, { entry: entry })
            if (!style) {
                console.error("[Snackbar] showRequested: createObject failed for", entry.styleSource)
                manager.setEntryState(entry, LayerEntry.Discarded)
                return
            }
            const record = activeItemComponent.createObject(root, {
                name: entry.name, registeredId: entry.registeredId, key: entry.instanceKey, entry: entry,
                style: style })
            record.closeHandler = response => impl.doClose(record, response)
            style.closeRequested.connect(record.closeHandler)
            impl.add(record)
            Qt.callLater(() => {
                if (record)
                    record.settled = true
            })
            console.log("[Snackbar] showRequested: style created and entered for", entry.name)
            manager.setEntryState(entry, LayerEntry.Visible)
            entry.shown()
            style.enterFinished.connect(() => console.log("[Snackbar] enterFinished:", record.name))
            style.startEnter()
        }

        function closeRequested(entry) {
            console.log("[Snackbar] closeRequested:", entry ? entry.name : "null")
            const record = entry ? impl.activeItems[entry.instanceKey] : undefined
            // A close of what is closing or closed already is an ordinary repeat, not a problem.
            if (!record) {
                console.log("[Snackbar] closeRequested: no active item for", entry ? entry.name : "null",
                            "-- already closing?")
                return
            }
            impl.doClose(record, {})
        }

        function doClose(record, response) {
            if (record.closing) {
                console.log("[Snackbar] doClose: already closing", record.name, "-- ignoring re-entrant call")
                return
            }
            record.closing = true
            impl.remove(record.key)
            console.log("[Snackbar] doClose: starting exit for", record.name, "| activeItems after remove:",
                        impl.keys())
            record.style.exitFinished.connect(() => impl.exitFinished(record, response))
            record.style.startExit()
        }

        function exitFinished(record, response) {
            const reShown = impl.activeItems[record.key] !== undefined
            console.log("[Snackbar] exitFinished:", record.name, "| activeItems now:", impl.keys(),
                        "| re-shown during exit:", reShown)
            const entry = record.entry
            record.style.destroy()
            record.destroy()
            if (!entry)
                return
            if (reShown) {
                console.log("[Snackbar] exitFinished:", record.name, "was re-shown during exit -- skipping closed() signal")
                return
            }
            manager.setEntryState(entry, LayerEntry.Closed)
            entry.closed(response)
        }
    }
}
