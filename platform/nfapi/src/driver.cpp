#include "driver.h"

#include "address.h"
#include "capture.h"
#include "preload_source.h"
#include "text.h"

#include <win/process.h>

#include <pthread.h>
#include <unistd.h>

namespace nfapi::detail {

namespace {

thread_local bool onDriverThread = false;
// A source's own reporting thread: a datagram may be handled on it.
thread_local bool onReportingThread = false;

} // namespace

Driver::Driver() = default;

Driver::~Driver() = default;

[[gnu::hot]] Driver& Driver::instance()
{
    // Never destroyed: a program may end with the driver running, or stopping on another thread
    // (the client bounds its wait for the capture's stop). Destroyed at exit, its running threads
    // would end the program with an abort or hold its exit on their wake-ups; a driver's end is
    // not the program's, and the system ends the threads with the process.
    static Driver* const driver = new Driver;
    return *driver;
}

// Counted before the state is read, while nf_free changes the state before it reads the count: one
// of the two sees the other, so the lock is taken only to wake an nf_free that waits.
[[gnu::hot]] Driver::ActiveCall::ActiveCall(Driver& driver)
    : driver(driver)
{
    driver.activeCalls.fetch_add(1);
    if (driver.state.load() == State::Running)
        active = true;
    else
        release();
}

[[gnu::hot]] Driver::ActiveCall::~ActiveCall()
{
    if (active)
        release();
}

[[gnu::hot]] void Driver::ActiveCall::release()
{
    if (driver.activeCalls.fetch_sub(1) == 1 && driver.state.load() != State::Running) {
        std::lock_guard lock(driver.stateMutex);
        driver.idle.notify_all();
    }
}

// --- Handler and threads ---

NF_STATUS Driver::init(NF_EventHandler* eventHandler)
{
    // A driver thread would wait for itself in a concurrent nf_free.
    if (!eventHandler || onDriverThread)
        return NF_STATUS_FAIL;
    std::lock_guard lifecycle(lifecycleMutex);
    {
        std::lock_guard lock(stateMutex);
        if (state != State::Off)
            return NF_STATUS_FAIL;
    }
    // The driver filters every program once started; here programs reach it through the capture
    // socket, so a driver that cannot listen there cannot do its job.
    const auto location = captureSocketLocation();
    std::string reason;
    if (!location.privateFolder.empty() && !ensurePrivateFolder(location.privateFolder, reason)) {
        captureLog(CaptureLogLevel::Error, "nf_init: real programs cannot be captured: " + reason);
        return NF_STATUS_FAIL;
    }
    auto programs = std::make_unique<PreloadSource>(*this, location.path);
    if (!programs->start()) {
        captureLog(
            CaptureLogLevel::Error, "nf_init: real programs cannot be captured: cannot listen on " + location.path);
        return NF_STATUS_FAIL;
    }
    captureLog(CaptureLogLevel::Info, "nf_init: programs started with the capture library report to " + location.path);
    realPrograms = std::move(programs);

    std::lock_guard lock(stateMutex);
    handler = eventHandler;
    for (int i = 0; i < workerThreads; ++i)
        workers.push_back(std::make_unique<Worker>());
    for (int i = 0; i < workerThreads; ++i)
        workers[std::size_t(i)]->thread = std::thread([this, i] {
            ::pthread_setname_np(::pthread_self(), ("nf-worker-" + std::to_string(i)).c_str());
            workerLoop(i);
        });
    // Last: an nf_ call reads the state without the lock, and finds the driver whole once it runs.
    state = State::Running;
    return NF_STATUS_SUCCESS;
}

void Driver::free()
{
    // Joining the driver's threads from one of them would never end.
    if (onDriverThread)
        return;
    std::lock_guard lifecycle(lifecycleMutex);
    {
        std::lock_guard lock(stateMutex);
        if (state != State::Running)
            return;
        state = State::Stopping;
        for (auto& worker : workers)
            worker->wake.notify_all();
    }
    for (auto& worker : workers)
        worker->thread.join();
    {
        std::unique_lock lock(stateMutex);
        idle.wait(lock, [this] { return activeCalls == 0; });
        workers.clear();
        handler = nullptr;
        ipHandler = nullptr;
        state = State::Off;
    }
    // The programs' channels end after the last callback: what they report meanwhile is answered
    // unfiltered, so they go on unchanged.
    realPrograms.reset();
    std::lock_guard tables(tableMutex);
    for (auto& [id, socket] : udpSockets) {
        socket->created = false;
        socket->filteringDisabled = false;
        socket->exempt.clear();
        socket->flowCtl = 0;
    }
    for (auto& [id, flow] : tcpFlows) {
        flow->indicated = false;
        flow->flowCtl = 0;
    }
    flowCtls.clear();
    std::lock_guard ruleLock(rulesMutex);
    rules = std::make_shared<std::vector<NF_RULE_EX>>();
    decisionGeneration.fetch_add(1);
}

void Driver::workerLoop(int index)
{
    onDriverThread = true;
    NF_EventHandler* eventHandler = currentHandler();
    eventHandler->threadStart();
    Worker& worker = *workers[std::size_t(index)];
    // The worker takes every task waiting at once: one lock a batch instead of one a task, so the
    // thread dispatching (the capture broker's, a datagram at a time) seldom waits for this one.
    std::deque<std::unique_ptr<Task>> batch;
    for (;;) {
        bool stopping = false;
        {
            std::unique_lock lock(stateMutex);
            worker.running = false;
            // What was queued while a reporting thread ran a datagram comes after it; and the
            // worker ends only after it, so that nf_free waits for it.
            worker.wake.wait(
                lock, [&] { return !worker.reporterRuns && (!worker.queue.empty() || state == State::Stopping); });
            if (worker.queue.empty())
                break;
            batch.swap(worker.queue);
            worker.running = true;
            stopping = state == State::Stopping;
        }
        for (auto& task : batch) {
            // A handler that throws must not end the driver thread; the event then counts as handled.
            try {
                if (stopping)
                    task->fallback();
                else
                    task->run();
            } catch (...) {
            }
        }
        batch.clear();
    }
    eventHandler->threadEnd();
}

void Driver::dispatch(std::uint64_t flowId, std::unique_ptr<Task> task)
{
    {
        std::lock_guard lock(stateMutex);
        if (state == State::Running) {
            auto& worker = *workers[flowId % workers.size()];
            // The worker waits only on an empty queue.
            const bool wasEmpty = worker.queue.empty();
            worker.queue.push_back(std::move(task));
            if (wasEmpty)
                worker.wake.notify_one();
            return;
        }
    }
    task->fallback();
}

Driver::Worker* Driver::claimIdleWorker(std::uint64_t flowId)
{
    // A handler's own calls never handle another event inside it.
    if (!onReportingThread || onDriverThread)
        return nullptr;
    std::lock_guard lock(stateMutex);
    if (state != State::Running)
        return nullptr;
    auto& worker = *workers[flowId % workers.size()];
    if (worker.running || worker.reporterRuns || !worker.queue.empty())
        return nullptr;
    worker.reporterRuns = true;
    // A driver thread until released: nf_init and nf_free are refused from the handler's calls.
    onDriverThread = true;
    return &worker;
}

void Driver::releaseWorker(Worker& worker)
{
    // Woken under the lock: once it is released, a stopping worker may end and nf_free destroy it.
    onDriverThread = false;
    std::lock_guard lock(stateMutex);
    worker.reporterRuns = false;
    if (!worker.queue.empty() || state != State::Running)
        worker.wake.notify_one();
}

// Called on the driver's threads, which nf_free ends before it takes the handler away.
NF_EventHandler* Driver::currentHandler() const
{
    return handler.load();
}

// --- Rules ---

NF_STATUS Driver::setRules(const NF_RULE_EX* list, int count)
{
    ActiveCall call(*this);
    if (!call)
        return NF_STATUS_NOT_INITIALIZED;
    if (count < 0 || (count > 0 && !list))
        return NF_STATUS_FAIL;
    auto replacement = std::make_shared<std::vector<NF_RULE_EX>>(list, list + count);
    for (const auto& rule : *replacement)
        if (!refusal(rule).empty())
            return NF_STATUS_FAIL;
    std::lock_guard lock(rulesMutex);
    rules = std::move(replacement);
    decisionGeneration.fetch_add(1);
    return NF_STATUS_SUCCESS;
}

void Driver::setIpHandler(NF_IPEventHandler* handlerOfPackets)
{
    ipHandler = handlerOfPackets;
}

std::shared_ptr<const std::vector<NF_RULE_EX>> Driver::currentRules() const
{
    std::lock_guard lock(rulesMutex);
    return rules;
}

FlowFacts Driver::facts(std::int32_t protocol, std::uint8_t direction, std::uint32_t processId,
    const sockaddr_storage& local, const sockaddr_storage& remote, bool* lasting) const
{
    FlowFacts result;
    result.protocol = protocol;
    result.direction = direction;
    result.family = recordFamily(local);
    result.local = ruleAddress(local);
    result.remote = ruleAddress(remote);
    result.processId = processId;
    {
        std::shared_lock lock(tableMutex);
        if (const auto it = processes.find(processId); it != processes.end()) {
            result.imagePath = it->second.pathLower;
            result.imageName = it->second.nameLower;
            if (lasting)
                *lasting = true;
            return result;
        }
    }
    // The kernel's view is read afresh each time: a process not reported may start another image.
    if (lasting)
        *lasting = processId == 0;
    std::string path;
    if (processImagePath(processId, path)) {
        result.imagePath = lowered(utf8ToUtf16(path));
        result.imageName = fileNamePart(result.imagePath);
    }
    return result;
}

// --- Processes ---

void Driver::process(std::uint32_t processId, const std::string& imagePath)
{
    Process entry;
    entry.path = imagePath;
    entry.pathLower = lowered(utf8ToUtf16(imagePath));
    entry.nameLower = fileNamePart(entry.pathLower);
    std::lock_guard lock(tableMutex);
    processes[processId] = std::move(entry);
    decisionGeneration.fetch_add(1);
}

void Driver::processGone(std::uint32_t processId)
{
    std::lock_guard lock(tableMutex);
    processes.erase(processId);
    decisionGeneration.fetch_add(1);
}

bool Driver::processImagePath(std::uint32_t processId, std::string& path) const
{
    if (processId == 0)
        return false;
    {
        std::shared_lock lock(tableMutex);
        if (const auto it = processes.find(processId); it != processes.end()) {
            path = it->second.path;
            return true;
        }
    }
    // The kernel's view, read whole however long the path is.
    return win::processImagePath(processId, path) == 0 && !path.empty();
}

// --- TCP ---

std::shared_ptr<Driver::TcpFlow> Driver::findTcp(std::uint64_t id) const
{
    std::shared_lock lock(tableMutex);
    const auto it = tcpFlows.find(id);
    return it == tcpFlows.end() ? nullptr : it->second;
}

std::uint64_t Driver::tcpConnect(source::Source& source, std::uint32_t processId, const sockaddr_storage& local,
    const sockaddr_storage& remote, std::function<void(const source::TcpConnectAnswer&)> answer)
{
    auto flow = std::make_shared<TcpFlow>();
    flow->source = &source;
    flow->processId = processId;
    flow->local = local;
    flow->remote = remote;
    std::uint64_t id = 0;
    {
        std::lock_guard lock(tableMutex);
        id = nextId++;
        tcpFlows[id] = flow;
    }
    auto shared = std::make_shared<std::function<void(const source::TcpConnectAnswer&)>>(std::move(answer));
    auto unfiltered = [shared, remote] {
        source::TcpConnectAnswer result;
        result.target = remote;
        (*shared)(result);
    };
    dispatch(id,
        task(
            [this, id, flow, shared] {
                const auto verdict = decide(
                    *currentRules(), facts(6, NF_D_OUT, flow->processId, flow->local, flow->remote), RuleLayer::Flow);
                source::TcpConnectAnswer result;
                result.target = flow->remote;
                result.blocked = verdict.flag & NF_BLOCK;
                if (!result.blocked && (verdict.flag & NF_INDICATE_CONNECT_REQUESTS)) {
                    NF_TCP_CONN_INFO info {};
                    info.filteringFlag = verdict.flag;
                    info.processId = flow->processId;
                    info.direction = NF_D_OUT;
                    info.ip_family = recordFamily(flow->local);
                    toRecord(flow->local, info.localAddress);
                    toRecord(flow->remote, info.remoteAddress);
                    currentHandler()->tcpConnectRequest(id, &info);
                    {
                        std::lock_guard lock(tableMutex);
                        flow->indicated = true;
                        flow->info = info;
                    }
                    result.blocked = info.filteringFlag & NF_BLOCK;
                    // A target the handler wrote in a family this system cannot read refuses the connect.
                    if (!fromRecord(info.remoteAddress, result.target))
                        result.blocked = true;
                }
                {
                    std::shared_lock sources(sourceMutex);
                    if (!findTcp(id))
                        return; // the source went away
                    (*shared)(result);
                }
                if (result.blocked) {
                    std::lock_guard lock(tableMutex);
                    tcpFlows.erase(id);
                }
            },
            unfiltered));
    return id;
}

void Driver::tcpConnected(std::uint64_t id)
{
    dispatch(id,
        task(
            [this, id] {
                const auto flow = findTcp(id);
                if (!flow)
                    return;
                NF_TCP_CONN_INFO info {};
                {
                    std::lock_guard lock(tableMutex);
                    if (!flow->indicated)
                        return;
                    info = flow->info;
                }
                currentHandler()->tcpConnected(id, &info);
            },
            [] {}));
}

void Driver::tcpClosed(std::uint64_t id)
{
    auto forget = [this, id] {
        std::lock_guard lock(tableMutex);
        tcpFlows.erase(id);
    };
    dispatch(id,
        task(
            [this, id, forget] {
                const auto flow = findTcp(id);
                if (!flow)
                    return;
                NF_TCP_CONN_INFO info {};
                bool indicated = false;
                {
                    std::lock_guard lock(tableMutex);
                    indicated = flow->indicated;
                    info = flow->info;
                }
                if (indicated)
                    currentHandler()->tcpClosed(id, &info);
                forget();
            },
            forget));
}

} // namespace nfapi::detail

nfapi::source::ReportingThread::ReportingThread()
    : outer(detail::onReportingThread)
{
    detail::onReportingThread = true;
}

nfapi::source::ReportingThread::~ReportingThread()
{
    detail::onReportingThread = outer;
}

nfapi::source::EventSink& nfapi::source::eventSink()
{
    return detail::Driver::instance();
}
