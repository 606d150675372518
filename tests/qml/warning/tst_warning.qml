import QtQuick
import QtTest

// Run on its own by the test "qml_warnings_fail", which passes only when this file's test fails
// for its warning, while the warning that is expected passes.
TestCase {
    name: "AWarningFailsItsTest"
    when: windowShown

    function test_aWarningFails() {
        ignoreWarning("an expected warning")
        console.warn("an expected warning")
        console.warn("an unexpected warning")
    }
}
