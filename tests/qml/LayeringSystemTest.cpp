// The layer registry, managers and entries of the layering module, without QML.
#include "LayerEntry.h"
#include "LayerManager.h"
#include "LayerRegistry.h"
#include "Layers.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Keeps the Qt warnings issued while it lives.
class WarningCatcher {
public:
    WarningCatcher() { previous = qInstallMessageHandler(&WarningCatcher::handle); }
    ~WarningCatcher() { qInstallMessageHandler(previous); }
    static QStringList& lines()
    {
        static QStringList kept;
        return kept;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg)
            lines() << text;
    }
    QtMessageHandler previous;
};

void runQueued()
{
    QCoreApplication::processEvents();
}

std::unique_ptr<LayerManager> activeManager(const QString& name)
{
    auto manager = std::make_unique<LayerManager>();
    manager->setLayerName(name);
    manager->setActive(true);
    return manager;
}

std::unique_ptr<LayerEntry> namedEntry(const QString& name, const QString& layer)
{
    auto entry = std::make_unique<LayerEntry>();
    entry->setName(name);
    entry->setLayer(layer);
    return entry;
}

class LayeringSystem : public ::testing::Test {
protected:
    void SetUp() override { WarningCatcher::lines().clear(); }
    WarningCatcher warnings;
};

TEST_F(LayeringSystem, AManagerRegistersOnTheNextTurnAndASecondOneUnderItsNameIsRefused)
{
    auto first = activeManager("layer-a");
    QSignalSpy registered(first.get(), &LayerManager::registeredChanged);
    EXPECT_FALSE(first->registered());
    EXPECT_EQ(LayerRegistry::instance()->manager("layer-a"), nullptr);
    runQueued();
    EXPECT_TRUE(first->registered());
    EXPECT_EQ(registered.count(), 1);
    EXPECT_EQ(LayerRegistry::instance()->manager("layer-a"), first.get());

    auto second = activeManager("layer-a");
    runQueued();
    EXPECT_FALSE(second->registered());
    EXPECT_EQ(LayerRegistry::instance()->manager("layer-a"), first.get());
    EXPECT_EQ(WarningCatcher::lines(), QStringList { "LayerRegistry: duplicate layer name \"layer-a\" - ignoring" });

    // The refused one stays refused when the first goes, until its own `active` changes.
    first.reset();
    runQueued();
    EXPECT_FALSE(second->registered());
    EXPECT_EQ(LayerRegistry::instance()->manager("layer-a"), nullptr);
    second->setActive(false);
    second->setActive(true);
    runQueued();
    EXPECT_TRUE(second->registered());
}

TEST_F(LayeringSystem, ToggledWithinOneTurnAManagerSynchronisesOnce)
{
    auto manager = activeManager("layer-b");
    runQueued();
    QSignalSpy active(manager.get(), &LayerManager::activeChanged);
    QSignalSpy registered(manager.get(), &LayerManager::registeredChanged);
    manager->setActive(false);
    manager->setActive(true);
    runQueued();
    EXPECT_EQ(active.count(), 2);
    EXPECT_EQ(registered.count(), 0);
    EXPECT_TRUE(manager->registered());
    manager->setActive(false);
    runQueued();
    EXPECT_EQ(LayerRegistry::instance()->manager("layer-b"), nullptr);
}

TEST_F(LayeringSystem, NamesAreWriteOnce)
{
    auto manager = activeManager("layer-c");
    manager->setLayerName("layer-c");
    auto entry = namedEntry("entry", "layer-c");
    entry->setName("other");
    entry->setLayer("");
    EXPECT_EQ(manager->layerName(), "layer-c");
    EXPECT_EQ(entry->name(), "entry");
    EXPECT_EQ(entry->layer(), "layer-c");
    EXPECT_EQ(WarningCatcher::lines(),
        (QStringList { "LayerManager: layerName is write-once; \"layer-c\" cannot be changed to \"layer-c\"",
            "LayerEntry: name is write-once; \"entry\" cannot be changed to \"other\"",
            "LayerEntry: layer is write-once; \"layer-c\" cannot be changed to \"\"" }));

    QSignalSpy styleChanged(entry.get(), &LayerEntry::styleSourceChanged);
    entry->setStyleSource("qrc:/a.qml");
    entry->setStyleSource("qrc:/a.qml");
    entry->setStyleSource("");
    EXPECT_EQ(styleChanged.count(), 1);
    EXPECT_EQ(entry->styleSource(), "qrc:/a.qml");
}

TEST_F(LayeringSystem, EntriesGetIdsInOrderThatAreNeverReused)
{
    auto manager = activeManager("layer-d");
    runQueued();
    auto first = namedEntry("one", "layer-d");
    auto second = namedEntry("two", "layer-d");
    QSignalSpy firstRegistered(first.get(), &LayerEntry::registeredChanged);
    EXPECT_FALSE(first->registered());
    runQueued();
    EXPECT_EQ(firstRegistered.count(), 1);
    EXPECT_EQ(first->registeredId(), 1);
    EXPECT_EQ(second->registeredId(), 2);
    EXPECT_EQ(manager->registerEntry(first.get()), 1);
    EXPECT_EQ(WarningCatcher::lines(),
        QStringList { "LayerManager::registerEntry: entry \"one\" is already registered with id 1" });

    second.reset();
    EXPECT_EQ(manager->entry("two"), nullptr);
    auto third = namedEntry("three", "layer-d");
    runQueued();
    EXPECT_EQ(third->registeredId(), 3);
}

TEST_F(LayeringSystem, RequestsByNameReachOneEntryOrWarn)
{
    auto manager = activeManager("layer-e");
    runQueued();
    auto first = namedEntry("same", "layer-e");
    auto second = namedEntry("same", "layer-e");
    runQueued();
    QSignalSpy shows(manager.get(), &LayerManager::showRequested);
    QSignalSpy closes(manager.get(), &LayerManager::closeRequested);
    manager->show("same", 0);
    manager->close("same");
    manager->show("nobody", 0);
    manager->close("nobody");
    EXPECT_EQ(shows.count(), 1);
    EXPECT_EQ(closes.count(), 1);
    EXPECT_EQ(WarningCatcher::lines(),
        (QStringList {
            "LayerManager::show: no entry named \"nobody\"", "LayerManager::close: no entry named \"nobody\"" }));

    QSignalSpy stateChanged(first.get(), &LayerEntry::stateChanged);
    manager->setEntryState(first.get(), LayerEntry::Idle);
    manager->setEntryState(first.get(), LayerEntry::Visible);
    manager->setEntryState(nullptr, LayerEntry::Visible);
    EXPECT_EQ(stateChanged.count(), 1);
}

TEST_F(LayeringSystem, AnEntryShowsThroughWhicheverManagerServesItsLayer)
{
    auto entry = namedEntry("orphan", "layer-f");
    entry->show();
    EXPECT_EQ(WarningCatcher::lines(), QStringList { "LayerEntry::show: no active manager for layer \"layer-f\"" });

    auto manager = activeManager("layer-f");
    runQueued();
    QSignalSpy shows(manager.get(), &LayerManager::showRequested);
    entry->show();
    ASSERT_EQ(shows.count(), 1);
    EXPECT_EQ(shows.at(0).at(0).value<LayerEntry*>(), entry.get());
    EXPECT_EQ(shows.at(0).at(1).toInt(), Layers::instance()->snackbarPriority()->normal());
}

// An entry declared before its layer's manager came up registers as soon as the manager does.
TEST_F(LayeringSystem, AnEntryThatFoundNoManagerRegistersWhenOneAppears)
{
    auto entry = namedEntry("early", "layer-g");
    runQueued();
    EXPECT_FALSE(entry->registered());

    auto other = activeManager("layer-h");
    runQueued();
    EXPECT_FALSE(entry->registered());

    auto manager = activeManager("layer-g");
    QSignalSpy registered(entry.get(), &LayerEntry::registeredChanged);
    runQueued();
    EXPECT_EQ(registered.count(), 1);
    EXPECT_EQ(entry->registeredId(), 1);
    EXPECT_EQ(manager->entry("early"), entry.get());
}

TEST_F(LayeringSystem, AnEntryLeavesTheManagerThatRegisteredIt)
{
    auto manager = activeManager("layer-i");
    runQueued();
    auto entry = namedEntry("leaving", "layer-i");
    runQueued();
    ASSERT_TRUE(entry->registered());
    // Another manager serves the layer now: the entry leaves the one that gave its id, not that one.
    manager->setActive(false);
    runQueued();
    auto successor = activeManager("layer-i");
    runQueued();
    ASSERT_EQ(LayerRegistry::instance()->manager("layer-i"), successor.get());
    entry.reset();
    EXPECT_TRUE(WarningCatcher::lines().isEmpty()) << WarningCatcher::lines().join('\n').toStdString();
}

TEST_F(LayeringSystem, TheConstantsAndIdentitiesAreFixed)
{
    EXPECT_EQ(Layers::instance()->snackbar(), "snackbar");
    EXPECT_EQ(Layers::instance()->snackbarPriority()->normal(), 0);
    EXPECT_EQ(Layers::instance()->snackbarPriority()->parent(), Layers::instance());
    EXPECT_EQ(LayerRegistry::create(nullptr, nullptr), LayerRegistry::instance());
    LayerEntry a;
    LayerEntry b;
    EXPECT_NE(a.instanceKey(), 0);
    EXPECT_NE(a.instanceKey(), b.instanceKey());
}

} // namespace
