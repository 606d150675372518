// Writes through the thread pool: start order wins, each control is restored once its own writes
// are done, and a write that fails leaves the screen showing the value in force.
#include "ui/AsyncController.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

// A controller with one property whose writes can be held back and made to throw.
class Gauge : public AsyncController {
    Q_OBJECT
    Q_PROPERTY(int level READ level WRITE setLevel NOTIFY levelChanged)
public:
    static constexpr int throwingValue = -1;

    int level() const
    {
        std::lock_guard lock(mutex);
        return current;
    }
    void setLevel(int value)
    {
        std::unique_lock lock(mutex);
        started.push_back(value);
        released.wait(lock, [&] { return held != value; });
        if (value == throwingValue)
            throw std::runtime_error("the device refused");
        current = value;
        lock.unlock();
        Q_EMIT levelChanged(value);
    }

    // Writes of this value wait until release.
    void hold(int value)
    {
        std::lock_guard lock(mutex);
        held = value;
    }
    void release()
    {
        {
            std::lock_guard lock(mutex);
            held = 0;
        }
        released.notify_all();
    }
    std::vector<int> startedWrites() const
    {
        std::lock_guard lock(mutex);
        return started;
    }

Q_SIGNALS:
    void levelChanged(int value);

private:
    mutable std::mutex mutex;
    std::condition_variable released;
    int current = 0;
    int held = 0;
    std::vector<int> started;
};

// A control as the async change handler leaves it while its write runs: disabled, with the busy
// indicator of its "AsyncChangeHandler" shown.
struct Control {
    std::unique_ptr<QQuickItem> item = std::make_unique<QQuickItem>();
    QQuickItem* indicator = nullptr;

    Control()
    {
        auto* handler = new QQuickItem(item.get());
        handler->setObjectName(QStringLiteral("AsyncChangeHandler"));
        indicator = new QQuickItem(handler);
        handler->setProperty("loadIndicator", QVariant::fromValue<QObject*>(indicator));
        item->setEnabled(false);
        indicator->setVisible(true);
    }
    bool restored() const { return item->isEnabled() && !indicator->isVisible(); }
};

void waitUntilCompleted(AsyncController& controller)
{
    controller.waitForWrites();
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller.pendingOperations() == 0; }, testsupport::walkStepBoundMs));
}

TEST(AsyncController, writesOfOneControllerCompleteInStartOrderSoTheLastValueWins)
{
    Gauge gauge;
    Control control;
    QSignalSpy changes(&gauge, &Gauge::levelChanged);
    gauge.hold(1);
    gauge.asyncSetProperty(QStringLiteral("level"), 1, control.item.get());
    gauge.asyncSetProperty(QStringLiteral("level"), 2, control.item.get());
    gauge.asyncSetProperty(QStringLiteral("level"), QStringLiteral("3"), control.item.get());
    EXPECT_EQ(gauge.pendingOperations(), 3);
    EXPECT_EQ(gauge.pendingOperations(control.item.get()), 3);
    // The later writes wait for the held one instead of overtaking it: one that overtook would
    // end while the held one waits, so the ends' order shows it however long that wait lasted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gauge.startedWrites().empty(); }, testsupport::walkStepBoundMs));
    EXPECT_EQ(gauge.startedWrites().front(), 1);
    gauge.release();
    waitUntilCompleted(gauge);

    EXPECT_EQ(gauge.startedWrites(), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(gauge.level(), 3);
    ASSERT_EQ(changes.count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(changes.at(i).at(0).toInt(), i + 1) << "the writes end in start order";
    EXPECT_TRUE(control.restored());
}

TEST(AsyncController, restoresEachControlOnceItsOwnWritesAreDone)
{
    Gauge gauge;
    Control first;
    Control second;
    gauge.hold(3);
    gauge.asyncSetProperty(QStringLiteral("level"), 1, first.item.get());
    gauge.asyncSetProperty(QStringLiteral("level"), 2, second.item.get());
    gauge.asyncSetProperty(QStringLiteral("level"), 3, first.item.get());

    ASSERT_TRUE(QTest::qWaitFor([&] { return gauge.pendingOperations() == 1; }, testsupport::walkStepBoundMs));
    // The second control's write is done although the first control still waits for one.
    EXPECT_TRUE(second.restored());
    EXPECT_FALSE(first.item->isEnabled());
    EXPECT_TRUE(first.indicator->isVisible());
    EXPECT_EQ(gauge.pendingOperations(first.item.get()), 1);

    gauge.release();
    waitUntilCompleted(gauge);
    EXPECT_TRUE(first.restored());
    EXPECT_EQ(gauge.pendingOperations(first.item.get()), 0);
}

TEST(AsyncController, aFailedWriteIsLoggedAndTheValueInForceAnnouncedAgain)
{
    struct Case {
        const char* name;
        const char* property;
        QVariant value;
        const char* logged;
        bool announced;
    };
    const Case cases[] = {
        { "setter throws", "level", Gauge::throwingValue, "Setting level failed: the device refused", true },
        { "value of another type", "level", QVariant::fromValue(QStringList { "x", "y" }), "Cannot set level", true },
        { "unknown property", "colour", 5, "has no property colour", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        Gauge gauge;
        gauge.setLevel(7);
        Control control;
        QSignalSpy changes(&gauge, &Gauge::levelChanged);
        gauge.asyncSetProperty(QString::fromLatin1(c.property), c.value, control.item.get());
        waitUntilCompleted(gauge);

        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_EQ(gauge.level(), 7);
        EXPECT_EQ(changes.count(), c.announced ? 1 : 0);
        if (c.announced && !changes.isEmpty()) {
            EXPECT_EQ(changes.at(0).at(0).toInt(), 7);
        }
        // No dynamic property appears for an unknown name.
        EXPECT_TRUE(gauge.dynamicPropertyNames().isEmpty());
        EXPECT_TRUE(control.restored());
    }
}

TEST(AsyncController, aControlDestroyedBeforeItsWriteCompletesIsLeftAloneAndForgotten)
{
    Gauge gauge;
    auto gone = std::make_unique<Control>();
    gauge.hold(1);
    gauge.asyncSetProperty(QStringLiteral("level"), 1, gone->item.get());
    const QQuickItem* address = gone->item.get();
    gone.reset();
    EXPECT_EQ(gauge.pendingOperations(address), 0);
    gauge.release();
    waitUntilCompleted(gauge);
    EXPECT_EQ(gauge.level(), 1);

    Control next;
    gauge.asyncSetProperty(QStringLiteral("level"), 2, next.item.get());
    waitUntilCompleted(gauge);
    EXPECT_TRUE(next.restored());
}

} // namespace

#include "AsyncControllerTest.moc"
