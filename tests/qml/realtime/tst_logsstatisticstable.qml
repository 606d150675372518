import QtQuick
import QtQuick.Layouts
import QtTest
import brevano
import "../stubs"

// The logs panel's key and value tables: their rows follow the entries they are given, and stay
// while the values change.
TestCase {
    id: testCase
    name: "LogsStatisticsTable"
    when: windowShown
    visible: true
    width: 900
    height: 600

    MainStub { id: mainStub }

    // Two tables side by side, their values from one counter, as the popup's session box binds
    // them to the live server.
    Component {
        id: tablesComponent
        RowLayout {
            id: tables
            property int pings: 0
            width: 500
            LogsStatisticsTable {
                objectName: "first"
                Layout.fillWidth: true
                rows: [{ label: "Sent", val: tables.pings },
                       { label: "Average", val: tables.pings % 2 ? "a value long enough to wrap in a narrow table" : "1 ms" }]
            }
            LogsStatisticsTable {
                objectName: "second"
                Layout.fillWidth: true
                rows: [{ label: "Lost", val: tables.pings * 3 }, { label: "Highest", val: null }]
            }
        }
    }

    function rowsOf(table) {
        const found = []
        const column = table.children[0]
        for (let i = 0; i < column.children.length; ++i)
            if (column.children[i].objectName === "dataRow")
                found.push(column.children[i])
        return found
    }

    // The popup hands new rows at each ping: the rows stay and show the new values, through values
    // that wrap and unwrap while the window changes width. (Rows made again at each ping crashed
    // the layouts that arranged the tables.)
    function test_theRowsStayWhileTheValuesChange() {
        const tables = createTemporaryObject(tablesComponent, testCase)
        const first = findChild(tables, "first")
        const second = findChild(tables, "second")
        const before = rowsOf(first).concat(rowsOf(second))
        compare(before.length, 4)
        for (let i = 0; i < 200; ++i) {
            tables.pings = i
            tables.width = 300 + (i % 3) * 150
            wait(i % 3)
        }
        const after = rowsOf(first).concat(rowsOf(second))
        for (let i = 0; i < 4; ++i)
            verify(after[i] === before[i], "row " + i + " is the same row")
        compare(after.map(row => row.key), ["Sent", "Average", "Lost", "Highest"])
        compare(after.map(row => row.value), ["199", "a value long enough to wrap in a narrow table", "597", ""])
    }
}
