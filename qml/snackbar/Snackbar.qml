pragma Singleton
import QtQuick
import Brevano.LayeringSystem

// Puts up a snackbar message by name without declaring an entry: show makes or reuses an entry
// under the name, close dismisses it; the entries it makes destroy themselves once closed.
Item {
    id: root

    readonly property int info: BVSnackbarEntry.Type.Info
    readonly property int success: BVSnackbarEntry.Type.Success
    readonly property int warning: BVSnackbarEntry.Type.Warning

    function show(name, type, title, supportText) {
        let entry = impl.entries[name]
        if (impl.entryReusable(entry)) {
            entry.title = title
            entry.supportText = supportText
            entry.type = type
        } else {
            entry = impl.entryComponent.createObject(root, {
                name: name, title: title, supportText: supportText, type: type })
        }
        if (!entry) {
            console.error("[Snackbar] failed to create entry", name)
            return
        }
        const entries = impl.entries
        entries[name] = entry
        impl.entries = entries
        entry.tryShow()
    }

    function close(name) {
        const entry = impl.entries[name]
        if (entry)
            entry.close()
    }

    QtObject {
        id: impl

        property var entries: ({})

        readonly property Component entryComponent: Component {
            BVSnackbarEntry {
                id: entry

                function tryShow() {
                    if (entry.registered)
                        entry.show(Layers.snackbarPriority.normal)
                }

                onRegisteredChanged: entry.tryShow()
                onClosed: {
                    const entries = impl.entries
                    if (entries[entry.name] === entry)
                        delete entries[entry.name]
                    impl.entries = entries
                    entry.destroy()
                }
            }
        }

        // A visible entry is prolonged with the new content; one still waiting for its
        // registration takes the new content and shows it when it registers, so two calls
        // in one turn never make two entries under one name.
        function entryReusable(entry) {
            if (!entry)
                return false
            if (entry.state === LayerEntry.Visible || entry.state === LayerEntry.Queued)
                return true
            return !entry.registered && entry.state === LayerEntry.Idle
        }
    }
}
