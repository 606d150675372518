pragma Singleton
import QtQuick
import Brevano.LayeringSystem

// Puts up a snackbar message by name without declaring an entry: show makes or reuses an entry
// under the name, close dismisses it; the entries it makes destroy themselves once closed or discarded. Each
// live entry is a child named "snackbarEntry_<name>", from the call on.
Item {
    id: root

    // The kinds of BVSnackbarEntry.Type. This file names that type nowhere: the entry's file
    // imports this module, whose singletons load with it, so naming it here would be a cycle.
    readonly property int info: 1
    readonly property int success: 0
    readonly property int warning: 2

    function show(name, type, title, supportText) {
        let entry = impl.entries[name]
        if (impl.entryReusable(entry)) {
            entry.title = title
            entry.supportText = supportText
            entry.type = type
        } else {
            entry = impl.makeEntry({ objectName: "snackbarEntry_" + name, name: name, title: title,
                                     supportText: supportText, type: type })
        }
        if (!entry) {
            console.error("[Snackbar] failed to create entry", name)
            return
        }
        const entries = impl.entries
        entries[name] = entry
        impl.entries = entries
        impl.tryShow(entry)
    }

    function close(name) {
        const entry = impl.entries[name]
        if (entry)
            entry.close()
    }

    QtObject {
        id: impl

        property var entries: ({})

        // Loaded on first use, when this singleton exists already.
        property Component entryComponent: null

        function makeEntry(initial) {
            if (!impl.entryComponent)
                impl.entryComponent = Qt.createComponent(Qt.resolvedUrl("BVSnackbarEntry.qml"))
            if (impl.entryComponent.status !== Component.Ready)
                return null
            const entry = impl.entryComponent.createObject(root, initial)
            if (!entry)
                return null
            entry.registeredChanged.connect(() => impl.tryShow(entry))
            entry.closed.connect(() => impl.forget(entry))
            // A message the layer could not draw never closes: it goes as well.
            entry.stateChanged.connect(() => {
                if (entry.state === LayerEntry.Discarded)
                    impl.forget(entry)
            })
            return entry
        }

        function tryShow(entry) {
            if (entry.registered)
                entry.show(Layers.snackbarPriority.normal)
        }

        // A closed or discarded entry goes; the next show under its name makes a new one.
        function forget(entry) {
            const entries = impl.entries
            if (entries[entry.name] === entry)
                delete entries[entry.name]
            impl.entries = entries
            // Gone for lookups by name at once; the object itself goes later.
            entry.objectName = ""
            entry.destroy()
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
