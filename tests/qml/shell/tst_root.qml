import QtQuick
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
        window.destroy()
    }
}
