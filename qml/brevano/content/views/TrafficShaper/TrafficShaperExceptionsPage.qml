import QtQuick
import QtQuick.Layouts
import brevano

// The traffic shaper's exceptions as a page under the traffic shaper's: the programs that bypass
// its speed limits, with the page's title and the back arrow to the shaper.
Brevano_Page {
    id: root
    objectName: "trafficShaperExceptionsPage"

    title: qsTr("Traffic shaper exceptions")
    headerImage: "TrafficShaper.png"
    isSubpage: true
    scrollEnabled: exceptionsPanel.height + reservedHeaderHeight + 36 > height
    onBackButtonClicked: ShellWindow.pagesLoader.goBack()

    content: ColumnLayout {
        // The page frame's content area, inside its margins.
        width: parent ? parent.width : 0
        spacing: 0

        Exceptions {
            id: exceptionsPanel
            Layout.fillWidth: true
            Layout.bottomMargin: 36
        }
    }
}
