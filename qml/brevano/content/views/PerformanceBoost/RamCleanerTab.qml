pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Brevano.LayeringSystem
import brevano

// The RAM cleaner tab: the status card over the automatic routine and the allow list, or, where
// the cleaner cannot run, an empty state whose link opens the page's error dialog. While a cleanup
// runs and the tab is shown, a second status card covers the first in a popup above the dimmed
// window, so that its Cancel is all the user can reach. The routine controls are set once from the
// stored routine; afterwards every change of them goes through `impl.setRamCleanupRoutineFromUI`.
// The page opens the error dialog and the add-app drawer when the tab asks.
Item {
    id: root

    signal needScrollPageTo(var item)
    // The blocked state's link: why the cleaner cannot run.
    signal errorModalRequested()
    // Add an app to the allow list.
    signal addAppDrawerRequested()

    implicitHeight: mainColumnLayout.implicitHeight + impl.pageContentBottomMargin

    Component.onCompleted: {
        if (!RamOptimizer.isAvailable())
            TrackManager.track(TrackReasons.PC_BOOST_RAM_CLEANER_MODAL_ERROR_VIEWED)
    }

    QtObject {
        id: impl
        objectName: "ramCleanerImpl"

        // The allow list, read once here for its table and its empty state.
        readonly property var exceptions: RamOptimizer.exceptions /* Qt 6.4 qmllint has no type QJsonArray */ // qmllint disable type
        readonly property int allowListCardHeaderHeight: 44
        readonly property int allowListLeftColumnWidth: 183
        readonly property int contentMinHeight: 492 * ShellWindow.resizeAspectRatio
        readonly property int innerMargin: 24
        property bool isComplete: false
        readonly property color mainMenuBackgroundColor: Theme.surfacePanel
        readonly property int mainMenuCornersRadius: 8
        readonly property int pageContentBottomMargin: 52
        readonly property int trashIconColumnWidth: 66
        readonly property var cycleHours: [1, 6, 12, 24]

        function indexForCycle(hours) {
            return hours <= 1 ? 0 : hours <= 6 ? 1 : hours <= 12 ? 2 : 3
        }

        // The one writer of the routine chosen here, with its confirmation.
        function setRamCleanupRoutineFromUI() {
            if (!isComplete)
                return
            const previousType = RamOptimizer.routineType
            const previousCycle = RamOptimizer.routineCycle
            const targetType = !routineEnablerSwitch.checked ? RamOptimizer.NotSet
                             : radioOptionOne.checked ? RamOptimizer.AppSessionStarted
                             : RamOptimizer.NeedsCleaningDetection
            const index = routineCycleCombo.currentIndex
            const targetCycle = index >= 0 && index < cycleHours.length ? cycleHours[index] : 12
            let changed = false
            if (previousType !== targetType || previousCycle !== targetCycle) {
                RamOptimizer.routineType = targetType
                RamOptimizer.routineCycle = targetCycle
                changed = true
                // A routine the store refused is said, and the controls show the stored one.
                if (RamOptimizer.routineType !== targetType || RamOptimizer.routineCycle !== targetCycle) {
                    showStoredRoutine()
                    Snackbar.show("ram-routine-error", Snackbar.warning, qsTr("Routine not saved"),
                                  qsTr("The automatic cleanup settings could not be saved. Please try again."))
                    return
                }
            }
            scrollPageConnection.enabled = inlineInfoMessage.visible
            if (previousType === RamOptimizer.NotSet && targetType !== RamOptimizer.NotSet) {
                Snackbar.show("ram-routine-on", Snackbar.success, qsTr("Automatic cleanup turned on!"),
                              qsTr("Your device will now be cleaned automatically."))
            } else if (previousType !== RamOptimizer.NotSet && targetType === RamOptimizer.NotSet) {
                Snackbar.show("ram-routine-off", Snackbar.success, qsTr("Automatic cleanup turned off!"),
                              qsTr("Automatic cleanups will no longer run."))
            } else if (previousType !== RamOptimizer.NotSet && changed) {
                Snackbar.show("ram-routine-updated", Snackbar.success, qsTr("Routine updated!"),
                              qsTr("The automatic cleanup settings have been updated."))
            }
        }

        // Showing the stored routine is no change of it: nothing is written or reported.
        function showStoredRoutine() {
            isComplete = false
            routineEnablerSwitch.reportedChecked = RamOptimizer.routineType !== RamOptimizer.NotSet
            routineEnablerSwitch.checked = RamOptimizer.routineType !== RamOptimizer.NotSet
            if (RamOptimizer.routineType === RamOptimizer.NeedsCleaningDetection)
                radioOptionTwo.checked = true
            else
                radioOptionOne.checked = true
            routineCycleCombo.currentIndex = indexForCycle(RamOptimizer.routineCycle)
            isComplete = true
        }
        Component.onCompleted: showStoredRoutine()
    }

    // The cleanup popup: a second status card over the first while a cleanup runs.
    Popup {
        id: ramCleanerPopup
        objectName: "ramCleanerPopup"

        property bool effectivePopupVisible: false

        function handleOptimizationRunningChanged(running) {
            if (effectivePopupVisible === running)
                return
            ShellWindow.overlay = running
            effectivePopupVisible = running
        }
        function tryShowCleanupPopup() {
            if (RamOptimizer.optimizationRunning && root.visible)
                handleOptimizationRunningChanged(true)
        }

        visible: effectivePopupVisible
        closePolicy: Popup.NoAutoClose
        x: ramStatusCard.x
        y: ramStatusCard.y
        width: ramStatusCard.width
        height: ramStatusCard.height
        padding: 0
        background: RamStatusCard {
            objectName: "popupStatusCard"
            function abortOptimization() {
                if (!RamOptimizer.optimizationRunning)
                    return
                ramCleanerPopup.handleOptimizationRunningChanged(false)
                RamOptimizer.abortOptimization()
            }
        }

        Component.onCompleted: tryShowCleanupPopup()
    }
    // The popup follows the run only while the tab is shown: hidden, it closes and gives the window
    // back, and it opens again when the tab returns during the same run.
    Connections {
        target: root
        function onVisibleChanged() {
            if (root.visible)
                ramCleanerPopup.tryShowCleanupPopup()
            else
                ramCleanerPopup.handleOptimizationRunningChanged(false)
        }
    }
    Component.onDestruction: {
        if (ramCleanerPopup.effectivePopupVisible)
            ShellWindow.overlay = false
    }
    Connections {
        target: RamOptimizer
        enabled: root.visible
        function onOptimizationRunningChanged(running) { ramCleanerPopup.handleOptimizationRunningChanged(running) }
    }


    ColumnLayout {
        id: mainColumnLayout
        width: root.width

        // Where the cleaner cannot run (asked once: it does not change while the tab lives).
        Rectangle {
            id: emptyState
            objectName: "ramCleanerEmptyState"
            visible: !RamOptimizer.isAvailable()
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: mainColumnLayout.width
            Layout.preferredHeight: impl.contentMinHeight
            color: impl.mainMenuBackgroundColor
            radius: impl.mainMenuCornersRadius
            EmptyStateComponent {
                objectName: "ramCleanerBlockedState"
                anchors.centerIn: parent
                width: parent.width - 48
                iconSource: IconGlyphs.glyph("\uf05e")
                noResultText: qsTr("This feature is blocked on your system")
                textNotFound: qsTr("Brevano couldn't access the system resources needed to run it.")
                auxTextNotFound: qsTr("Want to know what might be causing this? <a href='#'>See possible solutions</a>")
                onLinkActivatedAction: {
                    TrackManager.track(TrackReasons.PC_BOOST_RAM_CLEANER_ERROR_CLICKED)
                    root.errorModalRequested()
                }
            }
        }

        ColumnLayout {
            id: availableStateColumn
            objectName: "availableStateColumn"
            visible: RamOptimizer.isAvailable()
            spacing: impl.innerMargin
            Layout.preferredWidth: mainColumnLayout.width
            Layout.preferredHeight: implicitHeight

            RamStatusCard {
                id: ramStatusCard
                Layout.fillWidth: true
                Layout.preferredHeight: 188
                lastCleanupTextVisible: RamOptimizer.lastRunTstamp > 0 /* Qt 6.4 qmllint has no type qulonglong */ // qmllint disable type
            }

            RowLayout {
                spacing: impl.innerMargin
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(settingsContainer.height, allowListCardContainer.height)

                // The automatic routine.
                Rectangle {
                    id: settingsContainer
                    objectName: "settingsContainer"
                    color: impl.mainMenuBackgroundColor
                    radius: impl.mainMenuCornersRadius
                    clip: true
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredHeight: settingsColumn.implicitHeight + impl.innerMargin
                    Behavior on Layout.preferredHeight {
                        NumberAnimation { duration: 400; easing.type: Easing.InOutQuad }
                    }

                    // Follows the card as it grows while a routine is set.
                    Connections {
                        id: scrollPageConnection
                        objectName: "scrollPageConnection"
                        enabled: false
                        function onHeightChanged() {
                            Qt.callLater(() => root.needScrollPageTo(settingsContainer)) /* Qt 6.4 qmllint takes Qt.callLater for a property */ // qmllint disable type
                        }
                    }

                    ColumnLayout {
                        id: settingsColumn
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.leftMargin: impl.innerMargin
                        anchors.rightMargin: impl.innerMargin
                        spacing: impl.innerMargin

                        RowLayout {
                            spacing: 16
                            Layout.fillWidth: true
                            Layout.preferredHeight: impl.allowListCardHeaderHeight
                            Layout.topMargin: impl.innerMargin
                            Text {
                                text: qsTr("Routine")
                                color: Theme.textPrimary
                                font.family: Theme.fontBody
                                font.pixelSize: Theme.fontSizeBodyLarge
                                font.weight: 700
                                font.bold: true
                                Layout.preferredWidth: implicitWidth
                                Layout.alignment: Qt.AlignVCenter
                            }
                            Rectangle {
                                color: Theme.surfaceSunken
                                Layout.preferredHeight: 22
                                Layout.minimumWidth: 1
                                Layout.alignment: Qt.AlignVCenter
                            }
                            ToggleSwitch {
                                id: routineEnablerSwitch
                                objectName: "routineEnablerSwitch"
                                Layout.preferredWidth: 36
                                Layout.preferredHeight: 20
                                Layout.alignment: Qt.AlignVCenter
                                // The state last reported: the switch's own start in the on state
                                // is no change of the routine.
                                property bool reportedChecked: true
                                onCheckedChanged: {
                                    if (checked === reportedChecked)
                                        return
                                    reportedChecked = checked
                                    TrackManager.track(TrackReasons.PC_BOOST_RAM_CLEANER_ROUTINE_ENABLE_CONFIG,
                                                       { is_enabled: checked ? "true" : "false" })
                                    impl.setRamCleanupRoutineFromUI()
                                }
                            }
                            Text {
                                text: qsTr("Automate cleanups")
                                color: Theme.textPrimary
                                font.family: Theme.fontBody
                                font.pixelSize: Theme.fontSizeBody
                                font.weight: 500
                                elide: Text.ElideRight
                                Layout.preferredWidth: implicitWidth
                                Layout.alignment: Qt.AlignVCenter
                            }
                            BVHelpTooltip {
                                tooltip: qsTr("Automatically runs RAM cleanup based on the selected trigger and frequency.")
                                Layout.alignment: Qt.AlignVCenter
                            }
                            Item { Layout.fillWidth: true }
                        }

                        // The options stay choosable while the routine is off (the choice waits for
                        // the switch), but they look inactive then.
                        ColumnLayout {
                            id: enableCleanupColumn
                            objectName: "enableCleanupColumn"
                            opacity: routineEnablerSwitch.checked ? 1 : 0.45
                            spacing: 12
                            Layout.fillWidth: true
                            Layout.preferredHeight: implicitHeight

                            ButtonGroup {
                                id: routineButtonsGroup
                                exclusive: true
                                onClicked: (button) => {
                                    TrackManager.track(TrackReasons.PC_BOOST_RAM_CLEANER_ROUTINE_TRIGGER_SELECT_CONFIG,
                                                       { trigger_type: button.text })
                                    impl.setRamCleanupRoutineFromUI()
                                }
                            }
                            Text {
                                text: qsTr("Run when:")
                                color: Theme.textSecondary
                                font.family: Theme.fontBody
                                font.pixelSize: Theme.fontSizeBody
                                font.weight: 400
                                Layout.fillWidth: true
                            }
                            RamCleanerRadioButton {
                                id: radioOptionOne
                                objectName: "radioOptionOne"
                                text: qsTr("a game connection starts")
                                checked: true
                                checkable: true
                                ButtonGroup.group: routineButtonsGroup
                                Layout.preferredHeight: 18
                                Layout.fillWidth: true
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                Layout.preferredHeight: impl.allowListCardHeaderHeight
                                RamCleanerRadioButton {
                                    id: radioOptionTwo
                                    objectName: "radioOptionTwo"
                                    text: qsTr("status changes to \"Needs cleaning\"")
                                    checked: false
                                    checkable: true
                                    ButtonGroup.group: routineButtonsGroup
                                    // The row's height, so that a long option takes its two lines.
                                    Layout.fillHeight: true
                                    Layout.alignment: Qt.AlignVCenter
                                    Layout.fillWidth: true
                                }
                                Brevano_ComboBox {
                                    id: routineCycleCombo
                                    objectName: "routineCycleCombo"
                                    model: [qsTr("Once per hour"), qsTr("Once every 6 hours"),
                                            qsTr("Once every 12 hours"), qsTr("Once every 24 hours")]
                                    currentIndex: 2
                                    Layout.preferredWidth: 223
                                    Layout.minimumWidth: 223
                                    Layout.fillWidth: true
                                    Layout.fillHeight: true
                                    onActivated: (index) => TrackManager.track(
                                        TrackReasons.PC_BOOST_RAM_CLEANER_ROUTINE_FREQUENCY_CHANGE_CONFIG,
                                        { routine_frequency: model[index] })
                                    onCurrentIndexChanged: impl.setRamCleanupRoutineFromUI()
                                }
                            }
                        }

                        InlineMessage {
                            id: inlineInfoMessage
                            objectName: "inlineInfoMessage"
                            messageType: InlineMessage.Type.Info
                            text: qsTr("The cleanup process is quick, but <b>your system may briefly slow down</b> while it runs.")
                            visible: RamOptimizer.routineType !== RamOptimizer.NotSet
                            Layout.fillWidth: true
                            Layout.preferredHeight: implicitHeight
                        }
                    }
                }

                // The allow list.
                Rectangle {
                    id: allowListCardContainer
                    objectName: "allowListCardContainer"
                    color: impl.mainMenuBackgroundColor
                    radius: impl.mainMenuCornersRadius
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredHeight: allowListColumn.implicitHeight + impl.innerMargin

                    ColumnLayout {
                        id: allowListColumn
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.leftMargin: impl.innerMargin
                        anchors.rightMargin: impl.innerMargin
                        spacing: impl.innerMargin

                        RowLayout {
                            id: allowListHeader
                            spacing: 16
                            Layout.fillWidth: true
                            Layout.preferredHeight: impl.allowListCardHeaderHeight
                            Layout.topMargin: impl.innerMargin
                            Text {
                                text: qsTr("Allow list")
                                color: Theme.textPrimary
                                font.family: Theme.fontBody
                                font.pixelSize: Theme.fontSizeBodyLarge
                                font.weight: 700
                                font.bold: true
                                Layout.minimumWidth: implicitWidth
                                Layout.maximumWidth: implicitWidth
                                Layout.alignment: Qt.AlignVCenter
                            }
                            BVHelpTooltip {
                                tooltip: qsTr("Don't clean these apps")
                                Layout.alignment: Qt.AlignVCenter
                            }
                            Item {
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                            }
                            Button {
                                id: addAppButton
                                objectName: "addAppButton"
                                implicitWidth: addAppButtonContent.implicitWidth + 28
                                Layout.minimumWidth: Math.min(implicitWidth, 150)
                                Layout.maximumWidth: Math.min(implicitWidth, 150)
                                Layout.fillHeight: true
                                background: Rectangle {
                                    radius: 4
                                    border.width: 1
                                    border.color: Theme.border
                                    color: addAppButtonHoverHandler.hovered ? Theme.surfaceCard : "transparent"
                                }
                                // Over the background; it sizes the button.
                                RowLayout {
                                    id: addAppButtonContent
                                    anchors.fill: parent
                                    anchors.leftMargin: 14
                                    anchors.rightMargin: 14
                                    spacing: 8
                                    Text {
                                        text: IconGlyphs.glyph("\uf067")
                                        font.family: IconFonts.fontAwesome
                                        font.weight: Font.Black
                                        font.pixelSize: Theme.fontSizeBodyLarge
                                        color: Theme.textPrimary
                                        Layout.alignment: Qt.AlignVCenter
                                    }
                                    Text {
                                        id: addAppText
                                        objectName: "addAppText"
                                        text: qsTr("Add App")
                                        color: Theme.textPrimary
                                        font.family: Theme.fontBody
                                        font.pixelSize: Theme.fontSizeBody
                                        font.weight: 700
                                        font.bold: true
                                        horizontalAlignment: Text.AlignHCenter
                                        elide: Text.ElideRight
                                        Layout.fillWidth: true
                                        Layout.alignment: Qt.AlignVCenter
                                        HoverHandler {
                                            id: addAppTextHoverHandler
                                            enabled: addAppText.truncated
                                            cursorShape: Qt.PointingHandCursor
                                        }
                                        BrevanoToolTip {
                                            title: addAppText.text
                                            visible: addAppTextHoverHandler.hovered && addAppText.truncated
                                        }
                                    }
                                }
                                HoverHandler {
                                    id: addAppButtonHoverHandler
                                    cursorShape: Qt.PointingHandCursor
                                }
                                onClicked: root.addAppDrawerRequested()
                            }
                        }

                        EmptyStateComponent {
                            objectName: "allowListEmptyState"
                            visible: impl.exceptions.length === 0
                            Layout.preferredHeight: 194
                            Layout.fillWidth: true
                            iconSource: IconGlyphs.glyph("\uf129")
                            noResultText: qsTr("No exceptions added")
                            textNotFound: qsTr("Keep your essential apps untouched")
                            auxTextNotFound: qsTr("Prefer not to clean a specific app? <a href='#'>Add app</a>")
                            onLinkActivatedAction: root.addAppDrawerRequested()
                        }

                        ColumnLayout {
                            id: tableHeader
                            objectName: "allowListTable"
                            visible: impl.exceptions.length > 0
                            spacing: 0
                            Layout.fillWidth: true

                            RowLayout {
                                spacing: 0
                                Layout.fillWidth: true
                                Layout.preferredHeight: 48
                                component HeaderLabel: Text {
                                    color: Theme.textSecondary
                                    font.family: Theme.fontBody
                                    font.pixelSize: Theme.fontSizeBody
                                    font.weight: 500
                                    verticalAlignment: Text.AlignVCenter
                                    Layout.fillHeight: true
                                }
                                HeaderLabel {
                                    text: qsTr("Application")
                                    Layout.preferredWidth: impl.allowListLeftColumnWidth
                                }
                                HeaderLabel {
                                    objectName: "allowListPathTitle"
                                    text: qsTr("Local")
                                    Layout.fillWidth: true
                                }
                                Item {
                                    Layout.preferredWidth: impl.trashIconColumnWidth
                                    Layout.fillHeight: true
                                }
                            }

                            Repeater {
                                model: impl.exceptions
                                delegate: AllowListRow {
                                    nameColumnWidth: impl.allowListLeftColumnWidth
                                    deleteColumnWidth: impl.trashIconColumnWidth
                                    Layout.fillWidth: true
                                    Layout.preferredHeight: 40
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
