import QtQuick
import QtQuick.Layouts
import brevano

// What the results' bufferbloat card shows once a result is in: the grade's picture, with the
// grades' limits in the title's tooltip. Made by the card's loader, with the results page.
Item {
    id: content
    required property ResultsPage page
    ColumnLayout {
        id: bufferBloatGradeResults
        objectName: "bufferBloatGradeResults"
        anchors.fill: parent
        anchors.margins: 24
        spacing: 55
        clip: true

        ListModel {
            id: bufferBloatGrades
            objectName: "bufferBloatGrades"
            // -1 for a missing or unknown grade, which shows the neutral picture.
            property int gradeIndex: {
                const result = content.page.speedTestJsonData
                if (!result || !result.bufferbloat)
                    return -1
                return ["A+", "A", "B", "C", "D", "F"].indexOf(result.bufferbloat.grade)
            }
            readonly property string noGradeImage: "qrc:/qt/qml/brevano/content/assets/images/diagnostics/gradeNone.svg"
            ListElement { grade: "A+"; image: "qrc:/qt/qml/brevano/content/assets/images/diagnostics/gradeAplus.svg" }
            ListElement { grade: "A"; image: "qrc:/qt/qml/brevano/content/assets/images/diagnostics/gradeA.svg" }
            ListElement { grade: "B"; image: "qrc:/qt/qml/brevano/content/assets/images/diagnostics/gradeB.svg" }
            ListElement { grade: "C"; image: "qrc:/qt/qml/brevano/content/assets/images/diagnostics/gradeC.svg" }
            ListElement { grade: "D"; image: "qrc:/qt/qml/brevano/content/assets/images/diagnostics/gradeD.svg" }
            ListElement { grade: "F"; image: "qrc:/qt/qml/brevano/content/assets/images/diagnostics/gradeF.svg" }
        }

        CardTitleBar {
            cardCategory: qsTr("Performance")
            cardTitle: qsTr("Bufferbloat")
            tooltipTitle: qsTr("Bufferbloat")
            tooltipInfoText: qsTr("Shows how your connection handles heavy traffic. Lower latency increases indicate better stability.")
            tooltipExtraText: {
                const grades = [
                    [qsTr("A+"), qsTr("Latency increase &lt; 5 ms")],
                    [qsTr("A"), qsTr("Latency increase &lt; 30 ms")],
                    [qsTr("B"), qsTr("Latency increase &lt; 60 ms")],
                    [qsTr("C"), qsTr("Latency increase &lt; 200 ms")],
                    [qsTr("D"), qsTr("Latency increase &lt; 400 ms")],
                    [qsTr("F"), qsTr("Latency increase >= 400 ms")]
                ]
                return "<i style='font-weight: 400;'>" + qsTr("Metrics:") + "</i><br><br>"
                        + grades.map(g => "<b style='font-weight: 700;'>" + g[0] + "</b>: " + g[1])
                                .join("<br><br>")
            }
        }
        Image {
            objectName: "bufferBloatGradeImage"
            source: bufferBloatGrades.gradeIndex >= 0 ? bufferBloatGrades.get(bufferBloatGrades.gradeIndex).image
                                                      : bufferBloatGrades.noGradeImage
            fillMode: Image.PreserveAspectFit
            smooth: true
            sourceSize.width: 160
            sourceSize.height: 160
            Layout.fillWidth: true
        }
        Item { Layout.fillHeight: true }
    }
}
