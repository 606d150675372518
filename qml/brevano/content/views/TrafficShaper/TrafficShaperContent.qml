import QtQuick
import QtQuick.Layouts
import brevano

// The traffic-shaper page's working content, while shaping runs and limits were set: the
// bandwidth and connection-health cards over the card of processes.
ColumnLayout {
    id: content

    required property TrafficShaperPageState pageState

    width: parent ? parent.width : 0
    spacing: 24

    TrafficShaperCards {
        Layout.fillWidth: true
        pageState: content.pageState
        trafficShaperEnabled: content.pageState.trafficShaperEnabled
        onSpeedTestRequested: content.pageState.bandwidthMeasurementRequested()
    }

    TrafficShaperProcessCard {
        id: processCard
        Layout.fillWidth: true
        Layout.bottomMargin: 25
        pageState: content.pageState
    }

    Item {
        objectName: "contentBottomSpacer"
        Layout.preferredHeight: 30
        visible: processCard.emptyStateShown && ShellWindow.resizeAspectRatio < 1
    }
}
