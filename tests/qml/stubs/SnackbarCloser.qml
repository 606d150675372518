import QtQuick
import QtTest
import Brevano.LayeringSystem

// Closes every snackbar a test's layer shows and waits until its manager holds none (a closing
// snackbar leaves only when its animation ends): the clean-up of the tests that show snackbars.
QtObject {
    // The test (its findChild and tryVerify) and the snackbar layer it made.
    required property TestCase testCase
    required property Item layer

    function closeAll() {
        const manager = testCase.findChild(layer, "snackbarManager")
        testCase.tryVerify(() => {
            const children = manager.children
            for (let i = 0; i < children.length; ++i)
                if (children[i].objectName === "snackbarStyle" && !children[i].closing)
                    Snackbar.close(children[i].entry.name)
            return manager.children.length === 0
        }, 10000)
    }
}
