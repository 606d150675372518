import QtQuick
import QtCharts
import ConnectionDetailsModel
import brevano

// The connection's latency over time: its ping, the moving average and one line per charted
// route, rebuilt whenever the routes change in a way the chart shows.
PingDetailsRttChart {
    id: chart
    objectName: "pingChart"

    // The connection whose latency is drawn.
    required property ConnectionDetailsModel details
    detailsModel: details

    chartPalette: [Theme.chartSeries3, Theme.chartSeries4, Theme.chartSeries5, Theme.chartSeries6, Theme.chartSeries7, Theme.chartSeries8, Theme.chartSeries9,
        Theme.chartSeries10, Theme.chartSeries11, Theme.chartSeries12, Theme.chartSeries13, Theme.chartSeries14, Theme.chartSeries15, Theme.chartSeries16, "#705793", "#569273"]
    property int routeCount: 0
    property var routesModel: details.routes

    function reloadRoutes() {
        routeCount = 0
        removeAllSeries()
        const actual = createSeries(ChartView.SeriesTypeLine, qsTr("Actual ping"), routesModel ? routesModel.pingSeries : null)
        actual.color = Theme.success
        actual.width = 1
        const average = createSeries(ChartView.SeriesTypeLine, qsTr("Average ping"), routesModel ? routesModel.smaPingSeries : null)
        average.color = Theme.textPrimary
        average.width = 1
        average.style = Qt.DashLine
        if (!routesModel)
            return
        const numRoutes = routesModel.rowCount()
        for (let pos = 0; pos < numRoutes; ++pos)
            addRouteIfActive(pos)
    }

    function addRouteIfActive(route_pos) {
        if (routesModel.chartRoutesIndexes.indexOf(route_pos) < 0)
            return
        const name = routesModel.getRouteName(route_pos)
        const generator = routesModel.getRouteSeries(route_pos)
        if (!name || !generator)
            return
        const series = createSeries(ChartView.SeriesTypeLine, name, generator)
        if (!series)
            return
        series.color = routeColour(routeCount)
        routeCount += 1
    }

    // The colour of the charted route at `position`: the palette over again past its end, as the
    // legend's dots are.
    function routeColour(position) {
        return chartPalette[position % chartPalette.length]
    }

    function addNewRoutes(first, last) {
        if (first === 0 && last === 0) {
            if (routesModel.chartRoutesIndexes.indexOf(0) >= 0)
                reloadRoutes()
            return
        }
        reloadRoutes()
    }

    Component.onCompleted: reloadRoutes()

    Connections {
        target: chart.routesModel
        function onModelReset() { chart.reloadRoutes() }
        function onPingSeriesChanged() { chart.reloadRoutes() }
        function onRowsInserted(parent, first, last) { chart.addNewRoutes(first, last) }
        function onRowsRemoved() { chart.reloadRoutes() }
    }
}
