import QtQuick
import brevano

// The MTR card before its first hops: the invitation to run a test, or the busy state while the
// first hops are awaited. Made by the card's loader, with the card.
Rectangle {
    id: content
    required property MTRTool tool
    radius: 12
    color: Theme.surfacePanel

    EmptyStateComponent {
        objectName: "mtrEmptyState"
        anchors.centerIn: parent
        width: parent.width
        visible: !content.tool.isLoading
        iconSource: "\uf6ff"
        noResultText: qsTr("No MTR test run yet")
        textNotFound: qsTr("This feature shows the path your packets are sent through the network.")
        auxTextNotFound: content.tool.emptyActionText
        onLinkActivatedAction: {
            if (content.tool.canStart && !content.tool.isRunning)
                content.tool.startRequested()
        }
    }
    BVLoadingState {
        objectName: "mtrLoadingState"
        visible: content.tool.isLoading
        running: content.tool.isLoading
        titleText: qsTr("Running MTR test")
        subtitleText: qsTr("Analyzing network hops...")
    }
}
