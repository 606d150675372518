// The seven system tweaks of FpsBoostController whose state lives in the system: read back into a
// cache, switched through their back-ends.
#include "tweaks/FpsBoostController.h"

#include "app/core/PostToMainThread.h"
#include "app/log/Log.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>
#include <exception>
#include <future>
#include <optional>

// One table row for each tweak feeds the same small set of functions, so the slots differ only in
// the row they name. A property read goes through readTweak to a pool thread and returns through
// onReadBack; a property write goes through writeTweak, which leaves the switching and the success
// signal to switchTweak. A reset ends in a write of false, and only if the system reports the
// tweak applied. The two paths meet in each tweak's cache, whose `loading` and `stale` flags keep
// an older read from overwriting a newer write.
std::array<FpsBoostController::SystemTweak, FpsBoostController::TweakCount> FpsBoostController::systemTweaks()
{
    // The lambdas hold a reference to the member, not copies of the functions, so a row and any
    // copied `stateRead` must not be called after the controller is gone.
    Backends& b = backends;
    // Rows must follow the order of the Tweak enum, which indexes both this table and the caches.
    // True means "tweak applied", so back-ends that speak of "enabled" or "running" are negated:
    // with Ethernet saving on, isEeeEnabled() gives true and the row reads false; writing true
    // calls setEeeEnabled(false).
    return { {
        { "disableEnergyEffEthernet", &FpsBoostController::disableEnergyEffEthernetChanged,
            [&b] { return !b.isEeeEnabled(); },
            // No physical adapter to switch is no success either.
            [this, &b](bool val) {
                pauseConnectivityOnGuiThread();
                return b.setEeeEnabled(!val);
            },
            [] { return tr("Failed to switch Energy Efficient Ethernet state"); }, false },
        { "disableGameBar", &FpsBoostController::disableGameBarChanged, [&b] { return !b.gameBarEnabled(); },
            [&b](bool val) {
                // This back-end returns nothing, so an exception is the one sign of failure. The
                // row has no message of its own, and the dialog then shows the exception's text.
                b.setGameBarEnabled(!val);
                return true;
            },
            nullptr, false },
        { "disableCoreParking", &FpsBoostController::disableCoreParkingChanged,
            [&b] { return b.coreParkingDisabled(); }, [&b](bool val) { return b.setCoreParkingEnabled(!val); },
            [] { return tr("Failed to switch state of Core Parking"); }, false },
        { "disableNtfsLastAccess", &FpsBoostController::disableNtfsLastAccessChanged,
            [&b] { return b.ntfsLastAccessDisabled(); }, [&b](bool val) { return b.setNtfsLastAccessDisabled(val); },
            [] { return tr("Failed to switch state of NTFS Last Access Update"); }, false },
        { "disableWinPerfCounters", &FpsBoostController::disableWinPerfCountersChanged,
            [&b] { return b.windowsPerfCountersDisabled(); },
            [&b](bool val) { return b.setWindowsPerfCountersDisabled(val); },
            [] { return tr("Failed to switch state of Windows Performance Counters"); }, false },
        { "disableSuperFetch", &FpsBoostController::disableSuperFetchChanged, [&b] { return !b.sysMainRunning(); },
            [&b](bool val) {
                // Returning without an exception does not prove that the service changed state,
                // hence the `true` at the end of this row: if the service still runs after a write
                // of true, the second read gives false, and false is what gets signalled and
                // cached, without a dialog.
                b.setSysMainDisabled(val);
                return true;
            },
            [] { return tr("Failed to switch SuperFetch state"); }, true },
        { "disableWindowsSearch", &FpsBoostController::disableWindowsSearchChanged,
            [&b] { return !b.windowsSearchRunning(); },
            [&b](bool val) {
                b.setWindowsSearchDisabled(val);
                return true;
            },
            [] { return tr("Failed to switch Windows Search state"); }, true },
    } };
}

bool FpsBoostController::readTweak(Tweak tweak)
{
    Cache& cache = caches[tweak];
    // The exchange tests and sets the flag in one step, so overlapping reads of the property start
    // one task. The flag stays set until onReadBack clears it.
    if (!cache.loading.exchange(true)) {
        // The result comes back by a posted call, not a continuation: Qt 6.4 may run a
        // continuation of a future finishing on another thread twice.
        QPointer<FpsBoostController> self(this);
        // Finished futures are dropped before one is added, which keeps the list from growing with
        // every read. The list has no lock and must stay on the GUI thread.
        std::erase_if(pendingReads, [](const QFuture<void>& read) { return read.isFinished(); });
        pendingReads.push_back(
            QtConcurrent::run(QThreadPool::globalInstance(), [self, tweak, read = tweakTable[tweak].stateRead] {
                // Left empty when the read throws. The empty result is posted all the same,
                // because onReadBack has to clear `loading` or no later read would start.
                std::optional<bool> result;
                try {
                    result = read();
                } catch (const std::exception& e) {
                    LOG(error, std::string("[FpsBoost] Cannot read the state of a tweak: ") + e.what());
                }
                // The call is posted to the application object, so it can arrive after the
                // controller is gone; `self` is therefore tested on arrival, not here.
                postToMainThread(QCoreApplication::instance(), [self, tweak, result] {
                    if (self)
                        self->onReadBack(tweak, result);
                });
            }));
    }
    return cache.value.load();
}

void FpsBoostController::onReadBack(Tweak tweak, std::optional<bool> result)
{
    Cache& cache = caches[tweak];
    // Cleared before the signal, so a binding that reads the property again in response starts
    // another read-back. That ends by itself: with the cache at false and the system at true, the
    // first result signals true, and the second equals the cache and signals nothing.
    cache.loading = false;
    // A read that failed changes nothing; the next read of the property tries again.
    if (result && !cache.stale.load() && *result != cache.value.load()) {
        cache.value = *result;
        Q_EMIT(this->*tweakTable[tweak].changed)(*result);
    }
    // The mark covers one read-back only; the next result counts again.
    cache.stale = false;
}

void FpsBoostController::writeTweak(Tweak tweak, bool val)
{
    Cache& cache = caches[tweak];
    // The new value is visible to readers while the switch is still running, and the old one is
    // kept as the fallback for a refusal.
    const bool previous = cache.value.exchange(val);
    // A read already under way may have seen the system before the switch. If it found false and
    // the user now writes true, its late result would turn the property back to false.
    if (cache.loading.load())
        cache.stale = true;
    if (const std::optional<bool> shown = switchTweak(tweak, val)) {
        // `shown` can differ from `val` in rows that read the state again. switchTweak has already
        // emitted the signal, so none follows here.
        cache.value = *shown;
        return;
    }
    // Refused: the property shows the system's state again at once, not the refused value.
    bool state = previous;
    try {
        state = tweakTable[tweak].stateRead();
    } catch (const std::exception& e) {
        LOG(error, std::string("[FpsBoost] Cannot read the state of a tweak: ") + e.what());
    }
    cache.value = state;
    // Emitted even when the state equals `previous`: after a refused change from false to true,
    // the control may already show true and needs the signal to go back to false.
    Q_EMIT(this->*tweakTable[tweak].changed)(state);
}

// Leaves the cache alone, so it serves both the public setters, which ignore the result, and
// writeTweak, which stores it.
std::optional<bool> FpsBoostController::switchTweak(Tweak tweak, bool val)
{
    const SystemTweak& entry = tweakTable[tweak];
    QString failure = entry.failure ? entry.failure() : QString();
    bool switched = false;
    try {
        switched = entry.apply(val);
    } catch (const std::exception& e) {
        // A row with its own message keeps it whatever the exception says; the exception's text is
        // used only where there is none.
        if (!entry.failure)
            failure = QString::fromStdString(e.what());
    }
    if (!switched) {
        showSwitchError(tr("Cannot switch state"), failure);
        return std::nullopt;
    }
    // Stands as the answer if the second read throws: the switch itself succeeded, so the
    // requested value is reported.
    bool state = val;
    if (entry.rereadAfterSwitch) {
        try {
            state = entry.stateRead();
        } catch (const std::exception& e) {
            LOG(error, std::string("[FpsBoost] Cannot read the state of a tweak: ") + e.what());
        }
    }
    Q_EMIT(this->*entry.changed)(state);
    return state;
}

// Asks the system and not the cache, which may still hold its initial false although the tweak is
// applied. A failed read or a tweak that is not applied ends the reset without a write.
void FpsBoostController::resetTweak(Tweak tweak)
{
    // On the GUI thread the state is read on the pool and the switch joins the writes there, so
    // the screen never waits for the system. (A write the GUI thread runs itself while it waits
    // for the writes comes here too, and takes the same road.)
    if (QThread::currentThread() == thread()) {
        QPointer<FpsBoostController> self(this);
        std::erase_if(pendingReads, [](const QFuture<void>& read) { return read.isFinished(); });
        pendingReads.push_back(
            QtConcurrent::run(QThreadPool::globalInstance(), [self, tweak, read = tweakTable[tweak].stateRead] {
                try {
                    if (!read())
                        return;
                } catch (const std::exception& e) {
                    LOG(error, std::string("[FpsBoost] Cannot read the state of a tweak: ") + e.what());
                    return;
                }
                // The write is requested by property name, so the name in the table must match the
                // Q_PROPERTY exactly; its WRITE function then leads to writeTweak with false.
                postToMainThread(QCoreApplication::instance(), [self, tweak] {
                    if (self)
                        self->asyncSetProperty(QString::fromLatin1(self->tweakTable[tweak].property), false, nullptr);
                });
            }));
        return;
    }
    // Away from the GUI thread, blocking is acceptable, so the read and the write run here one
    // after the other.
    bool applied = false;
    try {
        applied = tweakTable[tweak].stateRead();
    } catch (const std::exception& e) {
        LOG(error, std::string("[FpsBoost] Cannot read the state of a tweak: ") + e.what());
        return;
    }
    if (applied)
        writeTweak(tweak, false);
}

void FpsBoostController::showSwitchError(const QString& title, const QString& message)
{
    if (QThread::currentThread() == thread()) {
        context.showError(title, message);
        return;
    }
    // Title and message are captured by value because the caller's strings may be gone when the
    // queued call runs.
    QMetaObject::invokeMethod(
        this, [this, title, message] { context.showError(title, message); }, Qt::QueuedConnection);
}

void FpsBoostController::pauseConnectivityOnGuiThread()
{
    // On the GUI thread the call is made directly; queueing it and then waiting would block the
    // very thread that has to run it.
    if (QThread::currentThread() == thread()) {
        context.pauseConnectivityCheck(eeeConnectivityPause);
        return;
    }
    // Shared with the queued call, since the wait below can end early and this function return
    // before that call sets the promise.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> paused = done->get_future();
    QMetaObject::invokeMethod(
        this,
        [this, done] {
            context.pauseConnectivityCheck(eeeConnectivityPause);
            done->set_value();
        },
        Qt::QueuedConnection);
    // The GUI thread may itself be waiting for this write while the controller goes: then the
    // restart goes on without the pause.
    while (paused.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        // Tested after each 50 ms without an answer, so a closing controller holds the writer up
        // for about one such interval at most.
        if (closing.load())
            return;
    }
}

// --- The seven tweaks' slots ---

#define BREVANO_FPS_TWEAK_SLOTS(Name, tweak)                                                                           \
    void FpsBoostController::set##Name(bool val)                                                                       \
    {                                                                                                                  \
        (void)switchTweak(tweak, val);                                                                                 \
    }                                                                                                                  \
    void FpsBoostController::_set##Name(bool val)                                                                      \
    {                                                                                                                  \
        writeTweak(tweak, val);                                                                                        \
    }                                                                                                                  \
    bool FpsBoostController::getBv##Name()                                                                             \
    {                                                                                                                  \
        return readTweak(tweak);                                                                                       \
    }                                                                                                                  \
    void FpsBoostController::reset##Name()                                                                             \
    {                                                                                                                  \
        resetTweak(tweak);                                                                                             \
    }                                                                                                                  \
    bool FpsBoostController::has##Name##Changed(bool newValue) const                                                   \
    {                                                                                                                  \
        return tweakDiffers(tweak, newValue);                                                                          \
    }

// Each use defines five slots by pasting the name, so it must match the header's declarations:
// this one yields getBvDisableEnergyEffEthernet(), which calls readTweak(Eee). The slot with the
// leading underscore goes through the cache, the one without it switches directly.
BREVANO_FPS_TWEAK_SLOTS(DisableEnergyEffEthernet, Eee)
BREVANO_FPS_TWEAK_SLOTS(DisableGameBar, GameBar)
BREVANO_FPS_TWEAK_SLOTS(DisableCoreParking, CoreParking)
BREVANO_FPS_TWEAK_SLOTS(DisableNtfsLastAccess, NtfsLastAccess)
BREVANO_FPS_TWEAK_SLOTS(DisableWinPerfCounters, WinPerfCounters)
BREVANO_FPS_TWEAK_SLOTS(DisableSuperFetch, SuperFetch)
BREVANO_FPS_TWEAK_SLOTS(DisableWindowsSearch, WindowsSearch)

#undef BREVANO_FPS_TWEAK_SLOTS
