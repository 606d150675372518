// The connection views as QML creates them: the three types from their own modules, a chart
// whose line series the controller fills from a sample series, the details' routes table.
#include "monitoring/charts/RttChartController.h"
#include "monitoring/rtt/RTT_SamplesGenerator.h"

#include <QDateTime>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtCharts/QLineSeries>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <memory>

// Links the three QML modules into the test binary, so that the imports in an in-memory component
// can be resolved. The test puts ten samples in a generator, creates the component and passes it
// the generator as a property. It then calls the component's own function to attach the chart
// line, and reads the results back through the root's aliases.
Q_IMPORT_QML_PLUGIN(ConnectionDetailsModelPlugin)
Q_IMPORT_QML_PLUGIN(AppConnectionsModelPlugin)
Q_IMPORT_QML_PLUGIN(RttChartControllerPlugin)

namespace {

TEST(ConnectionViewsQml, ChartsDetailsAndAppConnectionsAreCreatedFromQml)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    RTT_SamplesGenerator samples;
    // Integer division drops the milliseconds, then two seconds come off: 1700000005678 becomes
    // 1700000003000.
    const qint64 newest = (QDateTime::currentMSecsSinceEpoch() / 1000 - 2) * 1000;
    // Counting down adds the oldest sample first: 39 at newest - 9000 ms, down to 30 at newest
    // itself.
    for (int i = 9; i >= 0; --i)
        samples.samples.addSample(static_cast<std::uint16_t>(30 + i), RttClock::fromMilliseconds(newest - i * 1000));

    QQmlComponent component(&engine);
    // Ids are not visible from C++, so each object the test inspects has an alias on the root
    // item.
    component.setData(R"(
        import QtQuick
        import QtCharts
        import RttChartController 1.0
        import ConnectionDetailsModel 1.0
        import AppConnectionsModel 1.0
        Item {
            property var source
            property alias controller: controller
            property alias line: line
            property alias details: details
            property alias others: others
            RttChartController { id: controller }
            ConnectionDetailsModel { id: details }
            AppConnectionsModel { id: others; appId: 34 }
            ChartView {
                width: 400; height: 200
                DateTimeAxis { id: xAxis; min: controller.xAxisMin; max: controller.xAxisMax }
                ValueAxis { id: yAxis; min: controller.yAxisMin; max: controller.yAxisMax }
                LineSeries { id: line; name: "ping"; axisX: xAxis; axisY: yAxis }
            }
            function attach() { controller.addSeries(line, source) }
        }
    )",
        QUrl(QStringLiteral("qrc:/ConnectionViews.qml")));
    // Declared after the engine and the samples, the root is destroyed before both. create()
    // returns null if the QML has errors.
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    // Must precede attach, which reads source when it runs. The variant carries only a pointer, so
    // the test keeps ownership of the samples.
    root->setProperty("source", QVariant::fromValue(&samples));
    QMetaObject::invokeMethod(root.get(), "attach");

    auto* line = qvariant_cast<QLineSeries*>(root->property("line"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->count(), 10);
    auto* controller = qvariant_cast<RttChartController*>(root->property("controller"));
    ASSERT_TRUE(controller);
    // The highest sample is 39, so the axis ends just above it.
    EXPECT_EQ(controller->yAxisMax(), 40);
    EXPECT_EQ(controller->xAxisMax().toMSecsSinceEpoch(), newest);

    auto* details = qvariant_cast<QObject*>(root->property("details"));
    ASSERT_TRUE(details);
    // No connection was assigned, so the numbers read -1.
    EXPECT_EQ(details->property("connectionId").toInt(), -1);
    EXPECT_EQ(details->property("packetLoss").toInt(), -1);
    auto* routes = qvariant_cast<QObject*>(details->property("routes"));
    ASSERT_TRUE(routes);
    EXPECT_EQ(routes->property("networkInterfaces").toStringList(), QStringList { "All" });
    auto* others = qvariant_cast<QObject*>(root->property("others"));
    ASSERT_TRUE(others);
    EXPECT_EQ(others->property("appId").toInt(), 34);
}

} // namespace
