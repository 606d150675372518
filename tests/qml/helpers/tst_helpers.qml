import QtQuick
import QtTest
import BuildInfo
import BlurInterface

TestCase {
    name: "HelperSingletons"

    SignalSpy { id: displaySpy; target: BlurInterface; signalName: "displayBlur" }
    SignalSpy { id: hideSpy; target: BlurInterface; signalName: "hideBlur" }

    function test_buildInfoGivesTheProgramVersion() {
        compare(BuildInfo.getBrevanoVersion(), Qt.application.version)
    }

    function test_blurSignalsReachQml() {
        BlurInterface.displayBlur("Starting", "10%")
        compare(displaySpy.count, 1)
        compare(displaySpy.signalArguments[0][0], "Starting")
        compare(displaySpy.signalArguments[0][1], "10%")
        BlurInterface.hideBlur()
        compare(hideSpy.count, 1)
    }

    function test_directNetworkRequestsAreRefused() {
        const image = Qt.createQmlObject('import QtQuick; Image { source: "http://127.0.0.1:9/x.png" }', this)
        tryCompare(image, "status", Image.Error, 5000)
        image.destroy()
    }
}
