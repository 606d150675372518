// The tour's steps on the traffic-shaper page: switched on, a reset of the priorities, its
// bandwidth drawer, made on the page itself, in its context, as the page's own loader makes it, and
// the exceptions' page its button opens.
#include "TourShaperDrawer.h"
#include "ShellSingletons.h"

#include "TourScreens.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqml.h>

#include <algorithm>
#include <memory>

namespace tour {

namespace {

QPointer<QObject> shaperDrawer;
QPointer<QQuickItem> panel;

QQuickItem* shaperPage(QQuickWindow* window)
{
    return qobject_cast<QQuickItem*>(tourFind(window, "trafficShaperPage"));
}

// An object of the module made from `source` in the page's context, owned by the page.
QObject* makeOnPage(QQuickWindow* window, const QByteArray& source)
{
    QQuickItem* page = shaperPage(window);
    QQmlContext* context = page ? qmlContext(page) : nullptr;
    if (!context) {
        tourSay("no traffic-shaper page to open on");
        return nullptr;
    }
    QQmlComponent component(context->engine());
    component.setData("import QtQuick\nimport brevano\n" + source, QUrl());
    QObject* made = component.beginCreate(context);
    if (!made) {
        tourSay("could not make " + source.toStdString() + ": " + component.errorString().toStdString());
        return nullptr;
    }
    made->setParent(page);
    if (auto* item = qobject_cast<QQuickItem*>(made))
        item->setParentItem(page);
    else
        made->setProperty("parent", QVariant::fromValue(page));
    component.completeCreate();
    return made;
}

// A part of the drawer or the panel: its QObject children, then its items (views' and loaders'
// items have no QObject parent).
QObject* partOf(QObject* root, const char* name)
{
    if (!root)
        return nullptr;
    if (QObject* found = root->findChild<QObject*>(QString::fromLatin1(name)))
        return found;
    QQuickItem* item = qobject_cast<QQuickItem*>(root);
    if (!item)
        item = root->property("contentItem").value<QQuickItem*>();
    return item ? tourFindItem(item, QString::fromLatin1(name)) : nullptr;
}

bool partShown(QObject* root, const char* name)
{
    auto* item = qobject_cast<QQuickItem*>(partOf(root, name));
    return item && item->isVisible();
}

void closeDrawer()
{
    if (shaperDrawer) {
        QMetaObject::invokeMethod(shaperDrawer, "close");
        shaperDrawer->deleteLater();
    }
}

// Open and slid in to the page's right edge.
bool drawerSettled()
{
    if (!shaperDrawer || !shaperDrawer->property("opened").toBool())
        return false;
    auto* page = shaperDrawer->parent() ? qobject_cast<QQuickItem*>(shaperDrawer->parent()) : nullptr;
    return page && shaperDrawer->property("x").toReal() == page->width() - shaperDrawer->property("width").toReal();
}

void openDrawer(QQuickWindow* window, const QByteArray& settings)
{
    closeDrawer();
    shaperDrawer = makeOnPage(window, "BandwidthDrawer {\n" + settings + "\n}");
    if (shaperDrawer)
        QMetaObject::invokeMethod(shaperDrawer, "open");
}

} // namespace

void tourOpenBandwidthDrawer(QQuickWindow* window)
{
    openDrawer(window,
        "headerText: qsTr(\"Bandwidth measurement\")\n"
        "introSecondLineText: qsTr(\"A speed test is required to apply traffic prioritization to your network.\")\n"
        "secondBtnText: currentIndex === 0 ? qsTr(\"Ok, start test\") : qsTr(\"Apply\")");
}

bool tourBandwidthIntroShown(QQuickWindow*)
{
    return drawerSettled() && partShown(shaperDrawer, "page0");
}

void tourStartBandwidthTest(QQuickWindow*)
{
    if (!shaperDrawer || !QMetaObject::invokeMethod(partOf(shaperDrawer, "startTestBtn"), "clicked"))
        tourSay("no start button to press");
}

// The gauges move (or the test already ended: the loopback server is quick).
bool tourBandwidthMeasuring(QQuickWindow*)
{
    if (!shaperDrawer || !partShown(shaperDrawer, "page1Item"))
        return false;
    QObject* gauge = partOf(shaperDrawer, "gauge_downloadSpeedCurrent");
    return (shaperDrawer->property("isTestRunning").toBool() && gauge && gauge->property("currentValue").toInt() > 0)
        || shaperDrawer->property("isTestFinished").toBool();
}

bool tourBandwidthFinished(QQuickWindow*)
{
    return shaperDrawer && shaperDrawer->property("isTestFinished").toBool()
        && partShown(shaperDrawer, "inaccurateDataSection");
}

void tourTypeBandwidth(QQuickWindow*)
{
    if (QObject* section = partOf(shaperDrawer, "inaccurateDataSection"))
        section->setProperty("expanded", true);
    if (QObject* field = partOf(shaperDrawer, "textFieldSearchDownloadReal"))
        field->setProperty("text", QStringLiteral("250"));
    if (QObject* field = partOf(shaperDrawer, "textFieldSearchUploadReal"))
        field->setProperty("text", QStringLiteral("40"));
}

namespace {

bool manualEntryOpen()
{
    auto* section = qobject_cast<QQuickItem*>(partOf(shaperDrawer, "inaccurateDataSection"));
    auto* content = qobject_cast<QQuickItem*>(partOf(shaperDrawer, "contentColInaccurate"));
    return section && content && partShown(shaperDrawer, "warningBox")
        && section->implicitHeight() >= content->implicitHeight() + 32;
}

// The drawer's body scrolled as little as shows the typed fields, as a user scrolls to type them
// (the compact layout scrolls); a drawer that shows them as it opens stays at its top.
void scrollToTheFields()
{
    auto* body = qobject_cast<QQuickItem*>(partOf(shaperDrawer, "bodyFlick"));
    auto* field = qobject_cast<QQuickItem*>(partOf(shaperDrawer, "textFieldSearchUploadReal"));
    auto* content = body ? body->property("contentItem").value<QQuickItem*>() : nullptr;
    if (!field || !content)
        return;
    const qreal bottom = field->mapToItem(content, QPointF(0, field->height() + 12)).y();
    body->setProperty("contentY", std::max<qreal>(0, bottom - body->height()));
}

} // namespace

bool tourBandwidthTyped(QQuickWindow*)
{
    scrollToTheFields();
    return manualEntryOpen();
}

// The results page as a failed test leaves it, with the manual entry open.
void tourShowFailedBandwidthTest(QQuickWindow* window)
{
    tourOpenBandwidthDrawer(window);
    if (!shaperDrawer)
        return;
    shaperDrawer->setProperty("currentIndex", 1);
    shaperDrawer->setProperty("isTestFinished", true);
    shaperDrawer->setProperty("testFailed", true);
}

bool tourFailedBandwidthTestShown(QQuickWindow* window)
{
    if (!drawerSettled() || !partShown(shaperDrawer, "errorLoader"))
        return false;
    if (QObject* section = partOf(shaperDrawer, "inaccurateDataSection");
        section && !section->property("expanded").toBool())
        tourTypeBandwidth(window);
    return tourBandwidthTyped(window);
}

// The shaper page's "Exceptions" button, as a user opens them: their page, under the shaper's.
void tourShowExceptions(QQuickWindow* window)
{
    closeDrawer();
    if (!tourClick(window, "exceptionsButton"))
        tourSay("no exceptions button to press");
}

bool tourExceptionsEmptyShown(QQuickWindow* window)
{
    if (shaperDrawer || !tourShown(window, "trafficShaperExceptionsPage"))
        return false;
    panel = qobject_cast<QQuickItem*>(tourFind(window, "exceptions"));
    return panel && partShown(panel, "exceptionsEmptyState");
}

void tourAddExceptions(QQuickWindow* window)
{
    tourRunInEngine(window,
        QStringLiteral("[\"file:///C:/Games/Valorant/VALORANT.exe\", \"file:///C:/Program Files/Steam/steam.exe\", "
                       "\"file:///C:/Users/Player/AppData/Local/Discord/app-1.0.9/Discord.exe\"].forEach(path => "
                       "TrafficShaperController.addException({ name: path.substring(path.lastIndexOf('/') + 1), "
                       "type: 'Application', path: path }))"));
}

bool tourExceptionsListed(QQuickWindow*)
{
    return panel && partShown(panel, "exceptionsListColumn") && partOf(panel, "exceptionCell_2_0");
}

void tourAskToClearExceptions(QQuickWindow*)
{
    if (!panel || !QMetaObject::invokeMethod(partOf(panel, "buttonClearConfigs"), "clicked"))
        tourSay("no clear button to press");
}

bool tourClearExceptionsAsked(QQuickWindow*)
{
    QObject* dialog = partOf(panel, "clearDialog");
    return dialog && dialog->property("opened").toBool();
}

void tourClearExceptions(QQuickWindow*)
{
    if (QObject* dialog = partOf(panel, "clearDialog"))
        QMetaObject::invokeMethod(dialog, "rightButtonClicked");
}

bool tourExceptionsCleared(QQuickWindow* window)
{
    QObject* dialog = partOf(panel, "clearDialog");
    return dialog && !dialog->property("opened").toBool()
        && !shellHolder(window, "overlay")->property("overlay").toBool() && partShown(panel, "exceptionsEmptyState");
}

// The traffic shaper switched on as a user does it once limits are known: the line the tour's scan
// measured handed over as the drawer hands a finished test (fixed figures only if no scan ran),
// then the power button.
void tourSwitchOnTrafficShaper(QQuickWindow* window)
{
    QQmlEngine* engine = qmlEngine(window);
    const auto singleton = [engine](const char* name) -> QObject* {
        const int type = qmlTypeId("brevano", 1, 0, name);
        return engine && type >= 0 ? engine->singletonInstance<QObject*>(type) : nullptr;
    };
    QObject* controller = singleton("TrafficShaperController");
    QObject* scanner = singleton("ScannerController");
    const float download = scanner ? scanner->property("speedtestDownloadSpeed").toFloat() : 0;
    const float upload = scanner ? scanner->property("speedtestUploadSpeed").toFloat() : 0;
    bool limitsSet = false;
    const bool called = controller
        && (download > 0 && upload > 0
                ? QMetaObject::invokeMethod(controller, "setLimitsFromSpeedtest", Q_RETURN_ARG(bool, limitsSet),
                    Q_ARG(float, download), Q_ARG(float, upload))
                : QMetaObject::invokeMethod(controller, "setLimitsFromBandwidth", Q_RETURN_ARG(bool, limitsSet),
                    Q_ARG(qulonglong, 100000), Q_ARG(qulonglong, 20000)));
    if (!called || !limitsSet)
        tourSay("the traffic shaper took no limits");
    if (QObject* page = tourFind(window, "trafficShaperPage"))
        page->setProperty("hasSpeedtestHistory", true);
    if (!tourClick(window, "trafficShaperPowerButton"))
        tourSay("no power button to press");
}

// The working face with the machine's programs listed.
bool tourTrafficShaperWorking(QQuickWindow* window)
{
    auto* list = qobject_cast<QQuickItem*>(tourFind(window, "processList"));
    return tourPageShown(window, "trafficShaperPage") && tourShown(window, "bandwidthCard") && list && list->isVisible()
        && list->property("count").toInt() > 0;
}

// One program given a priority of its own (so that there is something to reset), then the reset
// asked for.
void tourAskTrafficShaperReset(QQuickWindow* window)
{
    auto* list = tourFind(window, "processList");
    auto* model = list ? list->property("model").value<QAbstractItemModel*>() : nullptr;
    // The policy role, PrimaryPrio.
    if (!model || model->rowCount() == 0 || !model->setData(model->index(0, 0), 1, 260))
        tourSay("no program took a priority");
    if (!tourClick(window, "buttonResetToDefault"))
        tourSay("no reset button to press");
}

// The reset confirmed, then the priorities tab, which has nothing left to list.
void tourShowTrafficShaperPrioritiesEmpty(QQuickWindow* window)
{
    QObject* dialog = tourFind(window, "resetDialog");
    if (!dialog || !QMetaObject::invokeMethod(dialog, "rightButtonClicked"))
        tourSay("the reset could not be confirmed");
    if (!tourClick(window, "btnPriorities"))
        tourSay("no priorities tab to press");
}

} // namespace tour
