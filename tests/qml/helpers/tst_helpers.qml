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
        // The server would answer with a valid image: only the guard makes the load fail, and says so.
        ignoreWarning(/QML Image: Direct QML network requests are not allowed$/)
        const image = Qt.createQmlObject('import QtQuick; Image { source: "' + imageServer.imageUrl + '" }', this)
        tryCompare(image, "status", Image.Error, stepBound)
        compare(imageServer.contacts(), 0, "the request reached the server")
        image.destroy()
    }

    function test_theDrawnPicturesAreShippedAtTheirListedSizes() {
        compare(artwork.mismatches(), [])
    }

    function test_everyPictureTheScreensNameIsShipped() {
        compare(artwork.missingPictures("qml/brevano/content"), [])
        // The check itself: a screen naming a picture the resources lack is found.
        compare(artwork.missingPictures("tests/qml/helpers/data/missing-picture"),
                ["Screen.qml: no-such-picture.png"])
    }
}
