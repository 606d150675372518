#pragma once

// What the traffic shaper's tests share: a driver's flow control that records every call and can
// fail one, a process table of the test's choosing, a settings store in a temporary folder and the
// application's side of the shaper as a context the test sets.
#include "app/storage/DiskStorage.h"
#include "shaper/FlowControl.h"
#include "shaper/ShaperContext.h"
#include "shaper/TrafficShaper.h"
#include "support/LogKeeper.h"
#include "support/SettingsStoreFixture.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTemporaryDir>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace shapertest {

// Calls as text: "add 125000/0 -> 1", "queue 2 in 1", "modify 1 125000/0", "tcp 7 -> 2",
// "udp 7 -> 0", "remove 0", "stat 3". `failing` names a call ("add", "queue", ...) and which of
// its calls fails (1 = the first); the failed call is recorded too, with " FAIL".
class RecordingFlowControl : public FlowControl {
public:
    nfapi::NF_STATUS add(const nfapi::NF_FLOWCTL_DATA& data, std::uint32_t& handle) override
    {
        std::lock_guard lock(mutex);
        if (fails("add"))
            return record("add " + limits(data) + " FAIL"), nfapi::NF_STATUS_FAIL;
        handle = nextHandle++;
        contexts[handle] = data;
        record("add " + limits(data) + " -> " + std::to_string(handle));
        return nfapi::NF_STATUS_SUCCESS;
    }
    nfapi::NF_STATUS setQueueParams(std::uint32_t handle, const nfapi::NF_FCQUEUE_PARAMS& params) override
    {
        std::lock_guard lock(mutex);
        const std::string text = "queue " + std::to_string(handle) + " in " + std::to_string(params.parentHandle)
            + (params.shared ? " shared" : "");
        if (fails("queue"))
            return record(text + " FAIL"), nfapi::NF_STATUS_FAIL;
        parents[handle] = params.parentHandle;
        record(text);
        return nfapi::NF_STATUS_SUCCESS;
    }
    nfapi::NF_STATUS modify(std::uint32_t handle, const nfapi::NF_FLOWCTL_DATA& data) override
    {
        std::lock_guard lock(mutex);
        const std::string text = "modify " + std::to_string(handle) + " " + limits(data);
        if (fails("modify"))
            return record(text + " FAIL"), nfapi::NF_STATUS_FAIL;
        contexts[handle] = data;
        record(text);
        return nfapi::NF_STATUS_SUCCESS;
    }
    nfapi::NF_STATUS setTcp(std::uint64_t id, std::uint32_t handle) override { return attach("tcp", id, handle); }
    nfapi::NF_STATUS setUdp(std::uint64_t id, std::uint32_t handle) override { return attach("udp", id, handle); }
    nfapi::NF_STATUS remove(std::uint32_t handle) override
    {
        std::lock_guard lock(mutex);
        record("remove " + std::to_string(handle));
        if (handle == 0)
            contexts.clear();
        else
            contexts.erase(handle);
        return nfapi::NF_STATUS_SUCCESS;
    }
    nfapi::NF_STATUS stat(std::uint32_t handle, nfapi::NF_FLOWCTL_STAT& stat) override
    {
        std::lock_guard lock(mutex);
        record("stat " + std::to_string(handle));
        stat = stats[handle];
        return nfapi::NF_STATUS_SUCCESS;
    }

    std::vector<std::string> calls() const
    {
        std::lock_guard lock(mutex);
        return journal;
    }
    void clear()
    {
        std::lock_guard lock(mutex);
        journal.clear();
    }
    // The context an endpoint is attached to ("tcp 7" / "udp 7"); 0 when none.
    std::uint32_t handleOf(const std::string& endpoint) const
    {
        std::lock_guard lock(mutex);
        const auto it = attached.find(endpoint);
        return it == attached.end() ? 0 : it->second;
    }
    nfapi::NF_FLOWCTL_DATA limitsOf(std::uint32_t handle) const
    {
        std::lock_guard lock(mutex);
        const auto it = contexts.find(handle);
        return it == contexts.end() ? nfapi::NF_FLOWCTL_DATA { 0, 0 } : it->second;
    }
    bool exists(std::uint32_t handle) const
    {
        std::lock_guard lock(mutex);
        return contexts.contains(handle);
    }
    std::uint32_t parentOf(std::uint32_t handle) const
    {
        std::lock_guard lock(mutex);
        const auto it = parents.find(handle);
        return it == parents.end() ? 0 : it->second;
    }

    std::string failing;
    int failingCall = 1;
    std::map<std::uint32_t, nfapi::NF_FLOWCTL_STAT> stats;

private:
    static std::string limits(const nfapi::NF_FLOWCTL_DATA& data)
    {
        return std::to_string(data.inLimit) + "/" + std::to_string(data.outLimit);
    }
    bool fails(const std::string& call) { return call == failing && ++seen[call] == failingCall; }
    void record(const std::string& text) { journal.push_back(text); }
    nfapi::NF_STATUS attach(const std::string& kind, std::uint64_t id, std::uint32_t handle)
    {
        std::lock_guard lock(mutex);
        const std::string text = kind + " " + std::to_string(id) + " -> " + std::to_string(handle);
        if (fails(kind))
            return record(text + " FAIL"), nfapi::NF_STATUS_INVALID_ENDPOINT_ID;
        attached[kind + " " + std::to_string(id)] = handle;
        record(text);
        return nfapi::NF_STATUS_SUCCESS;
    }

    mutable std::mutex mutex;
    std::vector<std::string> journal;
    std::map<std::string, int> seen;
    std::map<std::uint32_t, nfapi::NF_FLOWCTL_DATA> contexts;
    std::map<std::uint32_t, std::uint32_t> parents;
    std::map<std::string, std::uint32_t> attached;
    std::uint32_t nextHandle = 1;
};

// A process table and image paths of the test's choosing; counts the snapshots taken.
class FakeShaperProcesses : public ShaperProcesses {
public:
    RunningProcesses runningProcesses() const override
    {
        std::lock_guard lock(mutex);
        ++snapshots;
        return table;
    }
    QString imagePath(std::uint32_t processId) const override
    {
        std::lock_guard lock(mutex);
        return paths.value(processId);
    }
    std::uint32_t shellProcessId() const override { return shell; }
    QString productName(const QString& path) const override
    {
        std::lock_guard lock(mutex);
        return products.value(path);
    }
    QString windowTitle(std::uint32_t processId) const override
    {
        std::lock_guard lock(mutex);
        return titles.value(processId);
    }

    // A process `pid` started by `parent` from `path`.
    void add(std::uint32_t pid, std::uint32_t parent, const QString& path)
    {
        std::lock_guard lock(mutex);
        table[pid] = { pid, parent, path.section(QLatin1Char('\\'), -1).section(QLatin1Char('/'), -1) };
        if (!path.isEmpty())
            paths[pid] = path;
    }
    void removeProcess(std::uint32_t pid)
    {
        std::lock_guard lock(mutex);
        table.erase(pid);
        paths.remove(pid);
    }

    mutable std::mutex mutex;
    RunningProcesses table;
    QHash<std::uint32_t, QString> paths;
    QHash<QString, QString> products;
    QHash<std::uint32_t, QString> titles;
    std::uint32_t shell = 0;
    mutable int snapshots = 0;
};

class FakeShaperContext : public ShaperContext {
public:
    DiskStorage* storage() const override { return store; }
    std::optional<DivertDriver> divertDriver() const override { return driver; }
    bool drWebConflict() const override { return drWeb; }
    std::shared_ptr<TrafficShaper> trafficShaper() const override { return shaper; }
    void watchApplication(QObject* receiver, std::function<void()> loaded, std::function<void()> driverChanged) override
    {
        watchers.push_back({ receiver, std::move(loaded), std::move(driverChanged) });
    }
    // As the application after a client (re)start.
    void load(std::shared_ptr<TrafficShaper> engine)
    {
        shaper = std::move(engine);
        for (const auto& watcher : watchers)
            if (watcher.receiver)
                watcher.loaded();
    }
    void changeDriver(std::optional<DivertDriver> value)
    {
        driver = value;
        for (const auto& watcher : watchers)
            if (watcher.receiver)
                watcher.driverChanged();
    }

    DiskStorage* store = nullptr;
    std::optional<DivertDriver> driver = DivertDriver::NetFilter;
    bool drWeb = false;
    std::shared_ptr<TrafficShaper> shaper;
    struct Watcher {
        QPointer<QObject> receiver;
        std::function<void()> loaded;
        std::function<void()> driverChanged;
    };
    std::vector<Watcher> watchers;
};

// A settings store and the context, installed for the test; engines made with `make` use the
// recording flow control and the fake processes, and a clock the test moves.
class ShaperTest : public testsupport::SettingsStoreFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SettingsStoreFixture::SetUp());
        context.store = &storage;
    }

    std::shared_ptr<TrafficShaper> make()
    {
        TrafficShaper::Dependencies deps;
        deps.io = io;
        deps.flowControl = flow;
        deps.processes = processes;
        deps.systemDrive = QStringLiteral("C:\\");
        deps.now = [this] { return clock; };
        deps.spikeWindow = spikeWindow;
        return std::make_shared<TrafficShaper>(std::move(deps));
    }
    // An engine set up on the driver, switched on, with limits in kbps.
    std::shared_ptr<TrafficShaper> running(quint64 download = 0, quint64 upload = 0)
    {
        auto shaper = make();
        EXPECT_TRUE(shaper->setDownloadLimit(download));
        EXPECT_TRUE(shaper->setUploadLimit(upload));
        EXPECT_TRUE(shaper->reinitialize());
        EXPECT_TRUE(shaper->setEnabled(true));
        flow->clear();
        return shaper;
    }
    TrafficShaperSettings& settings() { return storage.trafficShaper; }

    QTemporaryDir dir;
    FakeShaperContext context;
    ShaperContext::Scope scope { context };
    std::shared_ptr<boost::asio::io_context> io = std::make_shared<boost::asio::io_context>();
    std::shared_ptr<RecordingFlowControl> flow = std::make_shared<RecordingFlowControl>();
    std::shared_ptr<FakeShaperProcesses> processes = std::make_shared<FakeShaperProcesses>();
    std::chrono::steady_clock::time_point clock = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration spikeWindow = std::chrono::seconds(10);
};

} // namespace shapertest
