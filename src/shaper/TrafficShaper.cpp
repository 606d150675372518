// The engine's state, its switch, the shared flow-control contexts with their set-up and reset,
// a class's two contexts, and the status check of every driver call.
#include "shaper/TrafficShaper.h"

#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"
#include "shaper/FlowControl.h"
#include "shaper/ShaperContext.h"
#include "shaper/ShaperSettings.h"

#include <QStorageInfo>

#include <boost/asio/post.hpp>

namespace {

// Queue parameters of a context placed inside `enclosing`; the shared ones are marked shared.
nfapi::NF_FCQUEUE_PARAMS queueParams(std::uint32_t enclosing, bool shared)
{
    return { enclosing, shared ? 1u : 0u, 2, 300, 200, 0, 0 };
}

// The drive of the system volume as "C:\"; "C:\" when the root volume has no drive letter.
QString findSystemDrive()
{
    for (const auto& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isRoot())
            continue;
        const QString root = volume.rootPath();
        if (root.size() >= 2 && root.at(1) == QLatin1Char(':'))
            return root.left(2) + QLatin1Char('\\');
        break;
    }
    return QStringLiteral("C:\\");
}

} // namespace

TrafficShaper::TrafficShaper(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , deps(std::move(dependencies))
    , drive(deps.systemDrive.isEmpty() ? findSystemDrive() : deps.systemDrive)
{
    qRegisterMetaType<ShapingRule>("ShapingRule");
    onlyOnSlowProxy = shapersettings::read(&TrafficShaperSettings::isAllowedEnableTemporary).toBool();
    enabled = shapersettings::read(&TrafficShaperSettings::isEnabled).toBool();
    downloadLimitKbps = shapersettings::read(&TrafficShaperSettings::downstreamLimit).toULongLong() * 8 / 1024;
    uploadLimitKbps = shapersettings::read(&TrafficShaperSettings::upstreamLimit).toULongLong() * 8 / 1024;
    LOG(debug,
        makeFormat("[TrafficShaper] Enabled=%1%, DL=%2% kbps, UL=%3% kbps - only_on_slow=%4%") % int(enabled.load())
            % downloadLimitKbps.load() % uploadLimitKbps.load() % int(onlyOnSlowProxy.load()));
    loadRules();
    loadExemptPrograms();
    lastPidCachePurge = deps.now();
}

TrafficShaper::~TrafficShaper()
{
    ++spikeGeneration;
    // No handler of the timer runs now (each holds the engine): it is handed to the I/O thread to end.
    if (const auto io = deps.io.lock(); io && spikeTimer)
        boost::asio::post(*io, [timer = std::move(spikeTimer)] { timer->cancel(); });
}

void TrafficShaper::cancelSpikeTimer()
{
    // A wait that ends before the cancel arrives is told by the generation.
    ++spikeGeneration;
    if (const auto io = deps.io.lock()) {
        boost::asio::post(*io, [weak = weak_from_this()] {
            if (const auto self = weak.lock(); self && self->spikeTimer)
                self->spikeTimer->cancel();
        });
    }
}

bool TrafficShaper::isShapingActive() const
{
    return enabled.load() && (downloadLimitKbps.load() != 0 || uploadLimitKbps.load() != 0)
        && (!onlyOnSlowProxy.load() || temporarilyEnabled.load());
}

bool TrafficShaper::hasDrWebConflict()
{
    return ShaperContext::current().drWebConflict();
}

QString TrafficShaper::policyName(ShapingPolicy policy)
{
    switch (policy) {
    case ShapingPolicy::SecondaryPrio: return QStringLiteral("SecondaryPrio");
    case ShapingPolicy::PrimaryPrio: return QStringLiteral("PrimaryPrio");
    case ShapingPolicy::CustomLimit: return QStringLiteral("CustomLimit");
    case ShapingPolicy::Block: return QStringLiteral("Block");
    }
    return {};
}

std::optional<ShapingPolicy> TrafficShaper::policyFromName(const QString& name)
{
    for (const auto policy :
        { ShapingPolicy::SecondaryPrio, ShapingPolicy::PrimaryPrio, ShapingPolicy::CustomLimit, ShapingPolicy::Block })
        if (name == policyName(policy))
            return policy;
    return std::nullopt;
}

std::string TrafficShaper::ruleToString(const ShapingRule& rule)
{
    return "<policy=" + policyName(rule.policy).toStdString() + ", dl=" + std::to_string(rule.dl_limit)
        + ", ul=" + std::to_string(rule.ul_limit) + ">";
}

nfapi::NF_FLOWCTL_DATA TrafficShaper::flowControlData(const ShapingRule& rule, bool active)
{
    if (active && rule.policy == ShapingPolicy::CustomLimit)
        return { rule.dl_limit * 1000 / 8, rule.ul_limit * 1000 / 8 };
    return { 0, 0 };
}

const char* TrafficShaper::nfStatusName(int status)
{
    switch (status) {
    case nfapi::NF_STATUS_SUCCESS: return "SUCCESS";
    case nfapi::NF_STATUS_FAIL: return "FAIL";
    case nfapi::NF_STATUS_INVALID_ENDPOINT_ID: return "INVALID_ENDPOINT_ID";
    case nfapi::NF_STATUS_NOT_INITIALIZED: return "NOT_INITIALIZED";
    case nfapi::NF_STATUS_IO_ERROR: return "IO_ERROR";
    case nfapi::NF_STATUS_REBOOT_REQUIRED: return "REBOOT_REQUIRED";
    default: return "UNKNOWN";
    }
}

bool TrafficShaper::checkNfStatus(int status, const char* operation, quint64 id) const
{
    if (status == nfapi::NF_STATUS_SUCCESS)
        return true;
    LOG(error, makeFormat("Nfsdk %1% (#%2%) failed: %3%") % operation % id % nfStatusName(status));
    return false;
}

bool TrafficShaper::setEnabled(bool enable)
{
    // Switching off stays possible: it only detaches endpoints and stores the switch, which
    // must not be left on for a later start with the NetFilter driver.
    if (enable && ShaperContext::current().divertDriver() == DivertDriver::WinpkFilter) {
        LOG(debug, "TrafficShaper is disabled for Legacy NDIS driver");
        return false;
    }
    if (enable && hasDrWebConflict()) {
        LOG(debug, "[TrafficShaper] Cannot enable because of Dr.Web conflict");
        return false;
    }
    if (enabled.load() == enable)
        return enable;
    // Switching on needs the store; switching off happens anyway, for this run at least.
    if (!shapersettings::write(&TrafficShaperSettings::isEnabled, enable)) {
        LOG(error, makeFormat("[TrafficShaper] The switch %1% was not stored") % (enable ? "on" : "off"));
        if (enable)
            return false;
    }
    enabled = enable;
    LOG(info, makeFormat("[TrafficShaper] %1%") % (enable ? "Enabled" : "Disabled"));
    if (enable) {
        const bool active = isShapingActive();
        {
            std::lock_guard lock(tablesMutex);
            for (const auto& shapingClass : std::as_const(classes)) {
                // Proxied connections and game switches seen while off left the flag as it was.
                setOptimized(*shapingClass, shouldBeOptimized(*shapingClass));
                for (const auto& key : shapingClass->endpoints)
                    setEndpointFlowControl(key, *shapingClass, flaggedEndpoints.contains(key), active);
            }
        }
        updateLimits();
    } else {
        std::lock_guard lock(tablesMutex);
        for (const auto& shapingClass : std::as_const(classes)) {
            for (const auto& key : shapingClass->endpoints) {
                const auto status
                    = key.isTcp ? deps.flowControl->setTcp(key.id, 0) : deps.flowControl->setUdp(key.id, 0);
                checkNfStatus(status, key.isTcp ? "reset TCP flow control" : "reset UDP flow control", key.id);
            }
            deleteClassFlowControl(*shapingClass);
        }
    }
    Q_EMIT classes_stats_reset();
    return enable;
}

bool TrafficShaper::switchStored() const
{
    return shapersettings::read(&TrafficShaperSettings::isEnabled).toBool() == enabled.load();
}

bool TrafficShaper::reinitialize()
{
    reset();
    return initFlowControl();
}

bool TrafficShaper::initFlowControl()
{
    const bool active = isShapingActive();
    const nfapi::NF_FLOWCTL_DATA global = active
        ? nfapi::NF_FLOWCTL_DATA { downloadLimitKbps.load() * 1000 / 8, uploadLimitKbps.load() * 1000 / 8 }
        : nfapi::NF_FLOWCTL_DATA { 0, 0 };
    const nfapi::NF_FLOWCTL_DATA unlimited { 0, 0 };
    std::uint32_t globalId = 0;
    std::uint32_t primaryId = 0;
    std::uint32_t secondaryId = 0;
    auto& flow = *deps.flowControl;
    const bool made = checkNfStatus(flow.add(global, globalId), "init global flow control", 0)
        && checkNfStatus(flow.add(unlimited, primaryId), "init primary flow control", 0)
        && checkNfStatus(flow.add(unlimited, secondaryId), "init secondary flow control", 0)
        && checkNfStatus(flow.setQueueParams(globalId, queueParams(0, true)), "configure global flow control", 0)
        && checkNfStatus(
            flow.setQueueParams(primaryId, queueParams(globalId, true)), "configure primary flow control", 0)
        && checkNfStatus(
            flow.setQueueParams(secondaryId, queueParams(primaryId, true)), "configure secondary flow control", 0);
    if (!made) {
        flow.remove(0);
        return false;
    }
    globalHandle = globalId;
    primaryHandle = primaryId;
    secondaryHandle = secondaryId;
    return true;
}

void TrafficShaper::reset()
{
    cancelSpikeTimer();
    temporarilyEnabled = false;
    deps.flowControl->remove(0);
    globalHandle = 0;
    primaryHandle = 0;
    secondaryHandle = 0;
    std::lock_guard lock(tablesMutex);
    classes.clear();
    endpointClasses.clear();
}

std::uint32_t TrafficShaper::enclosingHandle(ShapingPolicy policy) const
{
    switch (policy) {
    case ShapingPolicy::PrimaryPrio: return primaryHandle.load();
    case ShapingPolicy::SecondaryPrio:
    case ShapingPolicy::CustomLimit: return secondaryHandle.load();
    case ShapingPolicy::Block: break;
    }
    return 0;
}

std::uint32_t TrafficShaper::createRuleFlowControl(const ShapingRule& rule, bool active)
{
    std::uint32_t handle = 0;
    if (!checkNfStatus(deps.flowControl->add(flowControlData(rule, active), handle), "add rule flow control", 0))
        return 0;
    LOG(debug, makeFormat("[TrafficShaper] Create new handle: %1%") % handle);
    if (const auto enclosing = enclosingHandle(rule.policy); enclosing != 0) {
        if (!checkNfStatus(deps.flowControl->setQueueParams(handle, queueParams(enclosing, false)),
                "configure rule flow control", 0)) {
            deps.flowControl->remove(handle);
            return 0;
        }
    }
    return handle;
}

bool TrafficShaper::ensureMonitorFlowControl(ShapingClass& shapingClass)
{
    if (shapingClass.monitorHandle.load() != 0)
        return true;
    std::uint32_t handle = 0;
    if (!checkNfStatus(deps.flowControl->add({ 0, 0 }, handle), "add monitor flow control", 0))
        return false;
    LOG(debug,
        makeFormat("[TrafficShaper] New monitor handle for %1%: %2%") % shapingClass.name.toStdString() % handle);
    shapingClass.monitorHandle = handle;
    return true;
}

void TrafficShaper::deleteClassFlowControl(ShapingClass& shapingClass)
{
    if (const auto handle = shapingClass.ruleHandle.exchange(0); handle != 0)
        checkNfStatus(deps.flowControl->remove(handle), "delete flow control", 0);
    if (const auto handle = shapingClass.monitorHandle.exchange(0); handle != 0)
        checkNfStatus(deps.flowControl->remove(handle), "delete monitor flow control", 0);
}

std::shared_ptr<ShapingClass> TrafficShaper::getClass(const QString& classId) const
{
    std::lock_guard lock(tablesMutex);
    return classes.value(classId);
}

std::optional<TrafficShaper::StoredRule> TrafficShaper::getRule(const QString& classId) const
{
    std::lock_guard lock(tablesMutex);
    const auto it = rules.constFind(classId);
    if (it == rules.constEnd())
        return std::nullopt;
    return *it;
}

TrafficShaper::Rules TrafficShaper::getRules() const
{
    std::lock_guard lock(tablesMutex);
    return rules;
}

std::pair<quint64, quint64> TrafficShaper::classStats(const std::shared_ptr<ShapingClass>& shapingClass) const
{
    if (!shapingClass)
        return { 0, 0 };
    quint64 download = 0;
    quint64 upload = 0;
    const auto add = [&](std::uint32_t handle, const char* operation) {
        nfapi::NF_FLOWCTL_STAT stat {};
        if (handle != 0 && checkNfStatus(deps.flowControl->stat(handle, stat), operation, 0)) {
            download += stat.inBytes;
            upload += stat.outBytes;
        }
    };
    add(shapingClass->ruleHandle.load(), "query flow control stats");
    add(shapingClass->monitorHandle.load(), "query monitor flow control stats");
    return { download, upload };
}
