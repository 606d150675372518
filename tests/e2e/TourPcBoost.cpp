#include "TourPcBoost.h"

#include "TourScreens.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

namespace tour {

namespace {

QObject* page(QQuickWindow* window)
{
    return tourFind(window, "performanceBoostPage");
}

QObject* pagePart(QQuickWindow* window, const char* name)
{
    QObject* found = page(window);
    return found ? found->findChild<QObject*>(QString::fromLatin1(name)) : nullptr;
}

bool partShown(QQuickWindow* window, const char* name)
{
    auto* item = qobject_cast<QQuickItem*>(pagePart(window, name));
    return item && item->isVisible();
}

QObject* loaded(QQuickWindow* window, const char* loader)
{
    QObject* found = pagePart(window, loader);
    return found ? found->property("item").value<QObject*>() : nullptr;
}

QObject* drawerPart(QQuickWindow* window, const char* name)
{
    QObject* drawer = loaded(window, "addAppDrawerLoader");
    if (!drawer)
        return nullptr;
    if (QObject* found = drawer->findChild<QObject*>(QString::fromLatin1(name)))
        return found;
    auto* content = drawer->property("contentItem").value<QQuickItem*>();
    return content ? tourFindItem(content, QString::fromLatin1(name)) : nullptr;
}

} // namespace

void tourOpenPcBoost(QQuickWindow* window)
{
    tourOpenPage(window, "views/PerformanceBoost/PerformanceBoost.qml", "PerformanceBoost");
}

// As a press on the tab does.
void tourShowPcBoostTab(QQuickWindow* window, int index)
{
    QObject* bar = pagePart(window, "tabBar");
    if (!bar || !bar->setProperty("currentIndex", index))
        tourSay("no PC boost tab bar");
}

// The "Not recommended if..." dialog of the first system tweak that has one, as its link opens it.
// The dialog is declared inside the card's "Not recommended if..." link, which a repeater makes.
QObject* notRecommendedDialog(QQuickWindow* window)
{
    QQuickItem* link = tourFindItem(window->contentItem(), QStringLiteral("warningText"));
    return link ? link->findChild<QObject*>(QStringLiteral("notRecommendedDialog")) : nullptr;
}

void tourOpenNotRecommended(QQuickWindow* window)
{
    QObject* dialog = notRecommendedDialog(window);
    if (!dialog || !QMetaObject::invokeMethod(dialog, "open"))
        tourSay("no system tweak dialog to open");
}

bool tourNotRecommendedShown(QQuickWindow* window)
{
    QObject* dialog = notRecommendedDialog(window);
    return dialog && dialog->property("opened").toBool();
}

void tourCloseNotRecommended(QQuickWindow* window)
{
    if (QObject* dialog = notRecommendedDialog(window))
        QMetaObject::invokeMethod(dialog, "close");
}

bool tourPcBoostTabShown(QQuickWindow* window, const char* tab)
{
    return tourPageShown(window, "performanceBoostPage") && partShown(window, tab);
}

// The status card once the first memory figures are in, or the blocked state where the cleaner
// cannot run.
bool tourRamCleanerShown(QQuickWindow* window)
{
    if (!tourPcBoostTabShown(window, "ramCleanerTab"))
        return false;
    if (partShown(window, "ramCleanerEmptyState"))
        return true;
    QObject* total = pagePart(window, "totalFigure");
    return partShown(window, "ramStatusCard") && total && !total->property("text").toString().startsWith("0 ");
}

// As the allow list's "Add App" does.
void tourOpenAddAppDrawer(QQuickWindow* window)
{
    QObject* loader = pagePart(window, "addAppDrawerLoader");
    if (!loader || !loader->setProperty("active", true))
        tourSay("no add-app drawer to open");
}

// Open, with the first scan of the running programs listed.
bool tourAddAppDrawerShown(QQuickWindow* window)
{
    QObject* drawer = loaded(window, "addAppDrawerLoader");
    QObject* list = drawerPart(window, "processListView");
    return drawer && drawer->property("opened").toBool() && list && list->property("count").toInt() > 0;
}

// The file source with two programs chosen, as the file dialog would give them.
void tourChooseAddAppFiles(QQuickWindow* window)
{
    QObject* drawer = loaded(window, "addAppDrawerLoader");
    if (!drawer)
        return tourSay("no add-app drawer for the files");
    drawer->setProperty("isRunningProcessTab", false);
    for (const QString& path : { QCoreApplication::applicationFilePath(), QStringLiteral("/usr/bin/env") })
        QMetaObject::invokeMethod(drawer, "addFilePath", Q_ARG(QVariant, path));
}

bool tourAddAppFilesShown(QQuickWindow* window)
{
    auto* list = qobject_cast<QQuickItem*>(drawerPart(window, "selectedFilesList"));
    return list && list->isVisible();
}

// As "Add to allow list" does: the two files join the allow list and the drawer closes.
void tourAddChosenFiles(QQuickWindow* window)
{
    QObject* drawer = loaded(window, "addAppDrawerLoader");
    if (!drawer || !QMetaObject::invokeMethod(drawer, "addToAllowList"))
        tourSay("no add-app drawer to add from");
}

// The allow list with its rows, scrolled into view once the drawer has gone.
bool tourAllowListShown(QQuickWindow* window)
{
    QObject* drawerLoader = pagePart(window, "addAppDrawerLoader");
    auto* card = qobject_cast<QQuickItem*>(pagePart(window, "allowListCardContainer"));
    if (!drawerLoader || drawerLoader->property("active").toBool() || !partShown(window, "allowListTable") || !card)
        return false;
    QMetaObject::invokeMethod(page(window), "scrollIntoView", Q_ARG(QVariant, QVariant::fromValue<QObject*>(card)));
    return true;
}

// The dialog opens only once the drawer has gone, so the cover it raises is not cleared by the
// drawer's closing; it is opened as the blocked state's link does.
bool tourRamCleanerErrorShown(QQuickWindow* window)
{
    QObject* drawerLoader = pagePart(window, "addAppDrawerLoader");
    QObject* modalLoader = pagePart(window, "modalRamCleaner");
    if (!drawerLoader || !modalLoader || drawerLoader->property("active").toBool())
        return false;
    if (!modalLoader->property("active").toBool())
        modalLoader->setProperty("active", true);
    QObject* dialog = loaded(window, "modalRamCleaner");
    return dialog && dialog->property("opened").toBool();
}

void tourShowDnsOptimizer(QQuickWindow* window)
{
    if (QObject* dialog = loaded(window, "modalRamCleaner"))
        QMetaObject::invokeMethod(dialog, "close");
    tourShowPcBoostTab(window, 2);
}

// Once the measurement has ended, in whichever state it left the tab.
bool tourDnsOptimizerShown(QQuickWindow* window)
{
    QObject* modalLoader = pagePart(window, "modalRamCleaner");
    return tourPcBoostTabShown(window, "dnsOptimizerTab") && modalLoader && !modalLoader->property("active").toBool()
        && (partShown(window, "dnsListContainer") || partShown(window, "dnsEmptyState")
            || partShown(window, "dnsIpv6OnlyState"));
}

bool tourDnsOptimizerReached(QQuickWindow* window)
{
    if (!tourPageShown(window, "performanceBoostPage"))
        return false;
    if (!partShown(window, "dnsOptimizerTab"))
        tourShowPcBoostTab(window, 2);
    return tourDnsOptimizerShown(window);
}

} // namespace tour
