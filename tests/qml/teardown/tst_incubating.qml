import QtQuick
import QtTest

// Run on its own by the test "qml_teardown_incubating": an item still in the making when the
// file's engine goes (as a view's delegates made ahead of need can be on a loaded machine) leaves
// the engine's warning about it, which fails no test.
TestCase {
    name: "IncubatingAtTheEnd"
    when: windowShown

    // Nested in an asynchronous incubation, the repeater's items are incubated one by one between
    // frames too: far more than the file's end leaves time for, however fast the machine.
    Component {
        id: later
        Item {
            Repeater {
                model: 20000
                Item {}
            }
        }
    }

    function test_anItemStillInTheMakingWhenTheFileEnds() {
        const incubator = later.incubateObject(this, {}, Qt.Asynchronous)
        verify(incubator.status === Component.Loading)
    }
}
