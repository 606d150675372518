// Which class a process belongs to, and the endpoints the capture engine reports: bound to their
// class, attached to its rule or monitor context, flagged when proxied or ignored, released.
#include "shaper/TrafficShaper.h"

#include "app/log/Log.h"
#include "catalogue/App.h"
#include "shaper/FlowControl.h"
#include "shaper/ShaperExceptions.h"

#include <QFileInfo>

#include <array>

namespace {

// Parents whose children are programs of their own (a launcher starts a game, the service
// host starts services).
bool isLauncherName(const QString& name)
{
    static const std::array<QString, 8> launchers { QStringLiteral("svchost.exe"), QStringLiteral("services.exe"),
        QStringLiteral("steam.exe"), QStringLiteral("riotclientservices.exe"), QStringLiteral("battle.net.exe"),
        QStringLiteral("hyp.exe"), QStringLiteral("epicgameslauncher.exe"), QStringLiteral("dell.techhub.exe") };
    const QString lower = name.toLower();
    return std::find(launchers.begin(), launchers.end(), lower) != launchers.end();
}

// Folders of the system drive that hold the operating system's own programs.
const std::array<QString, 5>& systemFolders()
{
    static const std::array<QString, 5> folders { QStringLiteral("Windows\\"),
        QStringLiteral("Program Files\\WindowsApps\\"), QStringLiteral("Program Files (x86)\\Microsoft\\EdgeWebView"),
        QStringLiteral("Program Files (x86)\\Common Files\\Microsoft Shared"),
        QStringLiteral("ProgramData\\Microsoft") };
    return folders;
}

EndpointKey keyOf(std::uint64_t id, EndpointShaper::Protocol protocol)
{
    return { id, protocol == EndpointShaper::Tcp };
}

const char* protocolName(const EndpointKey& key)
{
    return key.isTcp ? "TCP" : "UDP";
}

} // namespace

std::uint32_t TrafficShaper::shellProcessId() const
{
    return deps.processes ? deps.processes->shellProcessId() : 0;
}

bool TrafficShaper::isSystemPath(const QString& path) const
{
    if (!path.startsWith(drive))
        return false;
    const QStringView rest = QStringView(path).mid(drive.size());
    for (const auto& folder : systemFolders())
        if (rest.startsWith(folder))
            return true;
    return false;
}

QString TrafficShaper::resolveClassId(int pid, int& rootPid, const RunningProcesses& table) const
{
    rootPid = pid;
    const std::uint32_t shell = shellProcessId();
    const auto imagePath
        = [this](std::uint32_t processId) { return deps.processes ? deps.processes->imagePath(processId) : QString(); };
    const QString path = imagePath(static_cast<std::uint32_t>(pid));
    if (path.isEmpty() || isSystemPath(path))
        return QString::fromLatin1(windowsClassId);
    const auto self = table.find(static_cast<std::uint32_t>(pid));
    if (shell == 0 || self == table.end() || !table.contains(self->second.parentPid))
        return path;
    const auto isLauncher
        = [&](const RunningProcess& process) { return process.pid == shell || isLauncherName(process.name); };
    // Up to four levels above the process, the first one whose parent is a launcher (or unknown)
    // names the class.
    const RunningProcess* current = &self->second;
    for (int level = 0; level <= 4; ++level) {
        const auto parent = table.find(current->parentPid);
        if (parent == table.end() || isLauncher(parent->second)) {
            if (level == 0)
                return path;
            const QString rootPath = imagePath(current->pid);
            if (rootPath.isEmpty())
                return path;
            rootPid = static_cast<int>(current->pid);
            return rootPath;
        }
        current = &parent->second;
    }
    return path;
}

QString TrafficShaper::classIdForPid(int pid, int& rootPid)
{
    const auto now = deps.now();
    {
        std::lock_guard lock(pidCacheMutex);
        if (now - lastPidCachePurge >= deps.pidCachePurgeInterval) {
            std::erase_if(pidCache, [&](const auto& entry) { return entry.second.expiry <= now; });
            lastPidCachePurge = now;
        }
        if (const auto it = pidCache.find(pid); it != pidCache.end() && now < it->second.expiry) {
            it->second.expiry = now + deps.pidCacheLifetime;
            rootPid = it->second.rootPid;
            return it->second.classId;
        }
    }
    const auto table = deps.processes ? deps.processes->runningProcesses() : RunningProcesses();
    const QString classId = resolveClassId(pid, rootPid, table);
    std::lock_guard lock(pidCacheMutex);
    pidCache[pid] = { classId, rootPid, now + deps.pidCacheLifetime };
    return classId;
}

std::shared_ptr<ShapingClass> TrafficShaper::bindEndpoint(std::uint64_t id, Protocol protocol, std::uint32_t pid)
{
    const EndpointKey key = keyOf(id, protocol);
    int rootPid = 0;
    const QString classId = classIdForPid(static_cast<int>(pid), rootPid);
    std::lock_guard lock(tablesMutex);
    const auto [bound, inserted] = endpointClasses.try_emplace(key, classId);
    if (!inserted) {
        LOG(error,
            makeFormat("[TrafficShaper] %1% Endpoint %2% (PID=%3%) already bound - prev=%4% - now=%5%")
                % protocolName(key) % id % pid % bound->second.toStdString() % classId.toStdString());
        return nullptr;
    }
    auto& shapingClass = classes[classId];
    const bool created = !shapingClass;
    if (created)
        shapingClass = std::make_shared<ShapingClass>(classId, rootPid);
    shapingClass->endpoints.push_back(key);
    if (created) {
        LOG(debug, makeFormat("[TrafficShaper] New class: %1%") % classId.toStdString());
        if (const auto stored = rules.constFind(classId); stored != rules.constEnd())
            shapingClass->setRule(stored->rule);
    }
    return shapingClass;
}

bool TrafficShaper::shapeEndpoint(std::uint64_t id, Protocol protocol,
    const std::shared_ptr<ShapingClass>& shapingClass, bool shape, bool proxied, App* app)
{
    if (globalHandle.load() == 0 || !shapingClass)
        return false;
    const EndpointKey key = keyOf(id, protocol);
    bool special = !(shape && !proxied);
    // Held through the attachment: two endpoints of a new class shaped at once would otherwise
    // each make a context for it, and one would be lost with its driver handle.
    std::lock_guard lock(tablesMutex);
    // A program the user exempted is counted like a proxied game, never limited.
    if (exemptPrograms.contains(shaperexceptions::pathKey(shapingClass->name)))
        special = true;
    if (const auto flagged = flaggedEndpoints.find(key); flagged != flaggedEndpoints.end()) {
        if (!flagged->second && proxied) {
            flagged->second = true;
            ++shapingClass->proxiedCount;
        }
        special = true;
    } else if (special) {
        flaggedEndpoints.emplace(key, proxied);
        if (proxied)
            ++shapingClass->proxiedCount;
    }
    if (proxied) {
        shapingClass->app = app;
        updateClassOptimized(*shapingClass);
    }
    if (!enabled.load())
        return true;
    return setEndpointFlowControl(key, *shapingClass, special, isShapingActive());
}

bool TrafficShaper::attach(const EndpointKey& key, std::uint32_t handle, const char* tcpText, const char* udpText)
{
    const auto status = key.isTcp ? deps.flowControl->setTcp(key.id, handle) : deps.flowControl->setUdp(key.id, handle);
    return checkNfStatus(status, key.isTcp ? tcpText : udpText, key.id);
}

bool TrafficShaper::setEndpointFlowControl(
    const EndpointKey& key, ShapingClass& shapingClass, bool special, bool active)
{
    std::uint32_t handle = 0;
    if (special || shapingClass.optimized.load()) {
        if (!ensureMonitorFlowControl(shapingClass))
            return false;
        handle = shapingClass.monitorHandle.load();
    } else {
        if (shapingClass.ruleHandle.load() == 0) {
            const auto created = createRuleFlowControl(shapingClass.rule(), active);
            if (created == 0)
                return false;
            shapingClass.ruleHandle = created;
            shapingClass.active = active;
        }
        handle = shapingClass.ruleHandle.load();
    }
    return attach(key, handle, "set TCP flow control", "set UDP flow control");
}

bool TrafficShaper::ignoreEndpoint(std::uint64_t id, Protocol protocol)
{
    const EndpointKey key = keyOf(id, protocol);
    std::lock_guard lock(tablesMutex);
    if (!flaggedEndpoints.emplace(key, false).second)
        return true;
    return attach(key, 0, "set ignore TCP flow control", "set ignore UDP flow control");
}

void TrafficShaper::releaseEndpoint(std::uint64_t id, Protocol protocol)
{
    const EndpointKey key = keyOf(id, protocol);
    std::lock_guard lock(tablesMutex);
    const auto bound = endpointClasses.find(key);
    if (bound == endpointClasses.end())
        return;
    const QString classId = bound->second;
    endpointClasses.erase(bound);
    const auto found = classes.find(classId);
    if (found == classes.end())
        return;
    const auto shapingClass = *found;
    std::erase(shapingClass->endpoints, key);
    if (const auto flagged = flaggedEndpoints.find(key); flagged != flaggedEndpoints.end()) {
        const bool proxied = flagged->second;
        flaggedEndpoints.erase(flagged);
        if (proxied) {
            --shapingClass->proxiedCount;
            updateClassOptimized(*shapingClass);
        }
    }
    if (shapingClass->endpoints.empty()) {
        LOG(debug, makeFormat("[TrafficShaper] Delete class: %1%") % classId.toStdString());
        deleteClassFlowControl(*shapingClass);
        classes.erase(found);
    }
}

void TrafficShaper::updateClassOptimized(ShapingClass& shapingClass)
{
    if (!enabled.load())
        return;
    const bool optimized = shouldBeOptimized(shapingClass);
    if (!setOptimized(shapingClass, optimized))
        return;
    std::uint32_t handle = 0;
    if (optimized) {
        if (!ensureMonitorFlowControl(shapingClass))
            return;
        handle = shapingClass.monitorHandle.load();
    } else {
        if (shapingClass.ruleHandle.load() == 0) {
            const bool active = isShapingActive();
            const auto created = createRuleFlowControl(shapingClass.rule(), active);
            if (created == 0)
                return;
            shapingClass.ruleHandle = created;
            shapingClass.active = active;
        }
        handle = shapingClass.ruleHandle.load();
    }
    for (const auto& key : shapingClass.endpoints) {
        if (flaggedEndpoints.contains(key))
            continue;
        LOG(debug, makeFormat("[TrafficShaper] Set handle for endpoint %1%: %2%") % key.id % handle);
        attach(
            key, handle, "modify TCP flow control (optimized changed)", "modify UDP flow control (optimized changed)");
    }
}

bool TrafficShaper::shouldBeOptimized(const ShapingClass& shapingClass)
{
    const App* app = shapingClass.app.load();
    return app && app->is_enabled() && shapingClass.proxiedCount.load() > 0;
}

bool TrafficShaper::setOptimized(ShapingClass& shapingClass, bool optimized)
{
    if (shapingClass.optimized.exchange(optimized) == optimized)
        return false;
    LOG(debug,
        makeFormat("[TrafficShaper] Class %1% optimized: %2%") % shapingClass.name.toStdString() % int(optimized));
    return true;
}

void TrafficShaper::onAppStatusChanged(App* app)
{
    if (!enabled.load())
        return;
    std::lock_guard lock(tablesMutex);
    for (const auto& shapingClass : std::as_const(classes))
        if (shapingClass->app.load() == app)
            updateClassOptimized(*shapingClass);
}
