// The tour's actions on the tools tab and its checks that each screen is ready. Every test goes
// to the loopback address; TCPing probes the local service's own port, taken from the client's
// --ws option.
#include "TourTools.h"
#include "ShellSingletons.h"

#include "TourScreens.h"

#include <QCoreApplication>
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <memory>
#include <string>

namespace tour {

namespace {

QObject* toolsTab(QQuickWindow* window)
{
    return tourFind(window, "toolsTab");
}

QObject* settingsDialog(QQuickWindow* window)
{
    QObject* tab = toolsTab(window);
    return tab ? tab->property("settingsDialog").value<QObject*>() : nullptr;
}

bool settingsOpen(QQuickWindow* window)
{
    QObject* popup = settingsDialog(window);
    return popup && popup->property("opened").toBool();
}

// An item of the open dialog, shown.
bool settingsItemShown(QQuickWindow* window, const char* name)
{
    QObject* popup = settingsDialog(window);
    auto* content = qobject_cast<QQuickItem*>(popup ? popup->property("contentItem").value<QObject*>() : nullptr);
    QQuickItem* item = content ? tourFindItem(content, QString::fromLatin1(name)) : nullptr;
    return item && item->isVisible();
}

QObject* toolsImpl(QQuickWindow* window)
{
    QObject* tab = toolsTab(window);
    return tab ? tab->property("impl").value<QObject*>() : nullptr;
}

// Picks a tool as its tab does, types the host (and count) and starts on the default interface,
// as the analyzer page does when there is no interface to choose.
void startTool(QQuickWindow* window, int tool, const char* hostField, const QString& host)
{
    QObject* impl = toolsImpl(window);
    if (!impl)
        return tourSay("no tools tab to start a test on");
    impl->setProperty("currentToolIndex", tool);
    tourType(window, hostField, host);
    if (tool != 0)
        tourType(window, "pingCountField", QStringLiteral("4"));
    tourRunInEngine(window, QStringLiteral("ScannerController.selectedInterfaceMac = \"\""));
    if (!QMetaObject::invokeMethod(toolsTab(window), "startTest"))
        tourSay("the tools tab did not start its test");
}

void closeSettings(QQuickWindow* window)
{
    if (settingsOpen(window))
        QMetaObject::invokeMethod(settingsDialog(window), "close");
}

// The port of the local service, from "--ws 127.0.0.1:<port>" (or "--ws=…").
int servicePort()
{
    const QStringList args = QCoreApplication::arguments();
    for (int i = 0; i < args.size(); ++i) {
        QString value;
        if (args[i] == QLatin1String("--ws") && i + 1 < args.size())
            value = args[i + 1];
        else if (args[i].startsWith(QLatin1String("--ws=")))
            value = args[i].mid(5);
        if (!value.isEmpty())
            return value.section(QLatin1Char(':'), -1).toInt();
    }
    return 0;
}

// A list property of QML (a script array in a QVariant).
QVariantList listProperty(QObject* object, const char* name)
{
    const QVariant value = object->property(name);
    return value.canConvert<QJSValue>() ? value.value<QJSValue>().toVariant().toList() : value.toList();
}

// Scrolls the analyzer page to its end, where the results cards are.
void scrollToResults(QQuickWindow* window)
{
    QObject* page = tourFind(window, "diagnosticsPage");
    QObject* flickable = page ? page->property("flickable").value<QObject*>() : nullptr;
    if (!flickable)
        return;
    const qreal end = flickable->property("contentHeight").toReal() - flickable->property("height").toReal();
    flickable->setProperty("contentY", std::max<qreal>(0, end));
}

// The run has ended and its view shows the result: the completion notice goes (it would cover
// the transcript) and the page shows the cards.
bool viewDone(QQuickWindow* window, const char* view)
{
    QObject* impl = toolsImpl(window);
    QObject* item = tourFind(window, view);
    const bool done = impl && item && tourShown(window, view) && item->property("hasResult").toBool()
        && !impl->property("isRunning").toBool();
    if (done) {
        tourRunInEngine(window, QStringLiteral("Snackbar.close(\"tools-test-completed\")"));
        scrollToResults(window);
    }
    return done;
}

} // namespace

void tourShowToolsTab(QQuickWindow* window)
{
    shellHolder(window, "currentTabIndexDiagnosticsPage")->setProperty("currentTabIndexDiagnosticsPage", 3);
}

bool tourToolsTabShown(QQuickWindow* window)
{
    return tourShown(window, "toolsTab") && tourShown(window, "mtrEmptyState") && tourShown(window, "testPicker");
}

void tourRunMtr(QQuickWindow* window)
{
    startTool(window, 0, "serverIpDomainField", QStringLiteral("127.0.0.1"));
}

// A few rounds in, so the hop's numbers mean something.
bool tourMtrResultsShown(QQuickWindow* window)
{
    QObject* impl = toolsImpl(window);
    if (!impl || !tourShown(window, "tableLayout"))
        return false;
    const QVariantList hops = listProperty(impl, "mtrHops");
    static qsizetype seen = -1;
    if (hops.size() != seen) {
        seen = hops.size();
        tourSay(
            "MTR hops: " + std::to_string(seen) + (impl->property("mtrIsRunning").toBool() ? ", running" : ", ended"));
    }
    return std::any_of(hops.cbegin(), hops.cend(),
        [](const QVariant& hop) { return hop.toMap().value(QStringLiteral("recv")).toInt() >= 3; });
}

// The settings button waits for the run to stop, as a person would press Stop first.
void tourOpenMtrSettings(QQuickWindow* window)
{
    if (QObject* tab = toolsTab(window))
        QMetaObject::invokeMethod(tab, "requestTestStart");
    if (!tourClick(window, "settingsBtn"))
        tourSay("no MTR settings button to press");
}

bool tourToolsSettingsShown(QQuickWindow* window)
{
    return settingsOpen(window) && shellHolder(window, "overlay")->property("overlay").toBool();
}

void tourRunPing(QQuickWindow* window)
{
    closeSettings(window);
    startTool(window, 1, "hostField", QStringLiteral("127.0.0.1"));
}

bool tourPingResultsShown(QQuickWindow* window)
{
    return !settingsOpen(window) && viewDone(window, "pingTool") && tourShown(window, "interfaceBar");
}

void tourShowPingChart(QQuickWindow* window)
{
    if (QObject* view = tourFind(window, "pingTool"))
        QMetaObject::invokeMethod(view, "viewModeRequested", Q_ARG(int, 1));
}

// The readout as while the pointer rests over the middle of the plot, once the chart is laid out.
bool tourPingChartShown(QQuickWindow* window)
{
    QObject* view = tourFind(window, "pingTool");
    auto* chart = qobject_cast<QQuickItem*>(view ? view->property("chartViewItem").value<QObject*>() : nullptr);
    if (!chart || !chart->isVisible())
        return false;
    const QRectF plot = chart->property("plotArea").toRectF();
    if (plot.width() <= 0)
        return false;
    scrollToResults(window);
    if (!tourShown(window, "hoverTooltip"))
        QMetaObject::invokeMethod(
            view, "updateHoverTooltip", Q_ARG(QVariant, plot.center().x()), Q_ARG(QVariant, plot.center().y()));
    return tourShown(window, "hoverTooltip") && tourShown(window, "summaryRow");
}

// The TCPing settings with a custom port out of range and too short an interval.
void tourOpenTcpingSettingsWithErrors(QQuickWindow* window)
{
    if (QObject* impl = toolsImpl(window))
        impl->setProperty("currentToolIndex", 2);
    if (!tourClick(window, "pingSettingsBtn"))
        tourSay("no TCPing settings button to press");
}

// Typed once the dialog has loaded the stored values on opening.
bool tourTcpingSettingsErrorsShown(QQuickWindow* window)
{
    QObject* popup = settingsDialog(window);
    if (settingsOpen(window) && popup->property("tcpPort").toString() != QLatin1String("70000")) {
        popup->setProperty("portMode", QStringLiteral("custom"));
        popup->setProperty("tcpPort", QStringLiteral("70000"));
        popup->setProperty("intervalMs", QStringLiteral("100"));
    }
    return tourToolsSettingsShown(window) && settingsItemShown(window, "validationWarning")
        && settingsItemShown(window, "tcpPortText");
}

void tourRunTcping(QQuickWindow* window)
{
    closeSettings(window);
    if (const int port = servicePort(); port > 0)
        tourRunInEngine(window, QStringLiteral("ScannerController.tcpPort = %1").arg(port));
    else
        tourSay("no service port for TCPing");
    startTool(window, 2, "hostField", QStringLiteral("127.0.0.1"));
}

bool tourTcpingResultsShown(QQuickWindow* window)
{
    return !settingsOpen(window) && !shellHolder(window, "overlay")->property("overlay").toBool()
        && viewDone(window, "tcpingTool");
}

} // namespace tour
