import QtQuick
import QtQuick.Window
import QtTest

TestCase {
    name: "Root"

    function test_rootWindowLoadsFromTheModule() {
        const component = Qt.createComponent("qrc:/qt/qml/brevano/content/Root.qml")
        compare(component.status, Component.Ready, component.errorString())
        const window = component.createObject(null, { visible: false })
        verify(window !== null)
        compare(window.objectName, "main")
        compare(window.title, "Brevano")
        verify(window.minimumWidth > 0 && window.minimumWidth <= window.width)
        // The overlay's window comes with the root, hidden.
        let hud = null
        for (let i = 0; i < window.data.length; ++i)
            if (window.data[i].objectName === "hud")
                hud = window.data[i]
        verify(hud !== null, "no window named hud")
        compare(hud.visible, false)
        window.destroy()
    }
}
