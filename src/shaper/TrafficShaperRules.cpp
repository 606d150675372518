// The user's per-program rules (kept as JSON in the settings), a rule applied to a bound class,
// the global limits re-applied with the rules lowered to fit, and the slow-proxy mode, in which
// shaping works only for a while after each ping spike.
#include "shaper/TrafficShaper.h"

#include "app/log/Log.h"
#include "shaper/FlowControl.h"
#include "shaper/ShaperExceptions.h"
#include "shaper/ShaperSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <boost/asio/error.hpp>
#include <boost/asio/post.hpp>

#include <vector>

void TrafficShaper::loadRules()
{
    const QByteArray text = shapersettings::read(&TrafficShaperSettings::rules).toString().toUtf8();
    QJsonParseError error {};
    const auto document = QJsonDocument::fromJson(text, &error);
    if (document.isArray()) {
        const quint64 downloadLimit = downloadLimitKbps.load();
        const quint64 uploadLimit = uploadLimitKbps.load();
        for (const auto element : document.array()) {
            const QJsonObject object = element.toObject();
            const QString id = object.value(QLatin1String("id")).toString();
            if (id.isEmpty())
                continue;
            ShapingRule rule;
            if (const auto policy = policyFromName(object.value(QLatin1String("policy")).toString()))
                rule.policy = *policy;
            // A negative value reads as a very large one and is lowered to the global limit.
            rule.dl_limit = static_cast<quint64>(object.value(QLatin1String("dl_limit")).toInteger());
            rule.ul_limit = static_cast<quint64>(object.value(QLatin1String("ul_limit")).toInteger());
            rule.dl_limit = std::min<quint64>(rule.dl_limit, downloadLimit);
            rule.ul_limit = std::min<quint64>(rule.ul_limit, uploadLimit);
            if (rule.isDefault() || rules.contains(id))
                continue;
            rules.insert(id, { rule, object.value(QLatin1String("label")).toString() });
        }
    } else if (error.error == QJsonParseError::NoError && !document.isNull()) {
        LOG(warning, "[TrafficShaper] Invalid rules data");
    }
}

bool TrafficShaper::saveRules(const Rules& copy)
{
    QJsonArray array;
    for (auto it = copy.constBegin(); it != copy.constEnd(); ++it) {
        array.append(QJsonObject { { QStringLiteral("id"), it.key() },
            { QStringLiteral("policy"), policyName(it->rule.policy) }, { QStringLiteral("label"), it->label },
            { QStringLiteral("dl_limit"), static_cast<qint64>(it->rule.dl_limit) },
            { QStringLiteral("ul_limit"), static_cast<qint64>(it->rule.ul_limit) } });
    }
    return shapersettings::write(
        &TrafficShaperSettings::rules, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
}

bool TrafficShaper::setRule(const QString& classId, const ShapingRule& rule, const QString& label)
{
    LOG(debug,
        makeFormat("[TrafficShaper] Set shaping rule for %1%: %2%") % classId.toStdString() % ruleToString(rule));
    if (downloadLimitKbps.load() < rule.dl_limit || uploadLimitKbps.load() < rule.ul_limit) {
        LOG(error,
            makeFormat("[TrafficShaper] Bad rule %1% for %2%: rule rate exceeds global rate") % ruleToString(rule)
                % classId.toStdString());
        return false;
    }
    // Stored first, then applied: a rule the store refuses changes nothing, and one the driver
    // refuses is taken back out of the store. Under the lock, so no other change comes between.
    std::lock_guard lock(tablesMutex);
    Rules changed = rules;
    if (rule.isDefault())
        changed.remove(classId);
    else
        changed.insert(classId, { rule, label });
    if (!saveRules(changed)) {
        LOG(error, makeFormat("[TrafficShaper] Rule for %1% not stored") % classId.toStdString());
        return false;
    }
    if (const auto shapingClass = classes.value(classId);
        shapingClass && !updateClassRule(*shapingClass, rule, isShapingActive())) {
        LOG(error, makeFormat("[TrafficShaper] Rule for %1% not applied") % classId.toStdString());
        if (!saveRules(rules))
            LOG(error, "[TrafficShaper] The stored rules could not be put back");
        return false;
    }
    rules = std::move(changed);
    return true;
}

TrafficShaper::RulesReset TrafficShaper::clearRules()
{
    LOG(debug, "[TrafficShaper] Clear shaping rules");
    std::lock_guard lock(tablesMutex);
    if (!shapersettings::write(&TrafficShaperSettings::rules, QString())) {
        LOG(error, "[TrafficShaper] Rules not cleared: the store refused");
        return RulesReset::Refused;
    }
    rules.clear();
    const bool active = isShapingActive();
    // A class the driver does not take back to the default keeps its old limits until the next
    // start, which reads the empty list; the others are reset now, and the caller hears which.
    bool everyClass = true;
    for (const auto& shapingClass : std::as_const(classes)) {
        if (updateClassRule(*shapingClass, ShapingRule {}, active))
            continue;
        LOG(error, makeFormat("[TrafficShaper] Rule of %1% not reset") % shapingClass->name.toStdString());
        everyClass = false;
    }
    return everyClass ? RulesReset::Done : RulesReset::Partly;
}

bool TrafficShaper::updateClassRule(ShapingClass& shapingClass, const ShapingRule& rule, bool active)
{
    const ShapingRule old = shapingClass.rule();
    const bool oldActive = shapingClass.active.load();
    if (old == rule && oldActive == active)
        return true;
    LOG(debug, makeFormat("[TrafficShaper] Possibly change rule for %1%") % shapingClass.name.toStdString());
    const auto oldHandle = shapingClass.ruleHandle.load();
    const bool newContext
        = oldHandle == 0 || (old.policy != rule.policy && enclosingHandle(old.policy) != enclosingHandle(rule.policy));
    if (newContext) {
        LOG(debug, makeFormat("[TrafficShaper] Create new handle for %1%") % shapingClass.name.toStdString());
        const auto handle = createRuleFlowControl(rule, active);
        if (handle == 0)
            return false;
        shapingClass.ruleHandle = handle;
        if (!shapingClass.optimized.load()) {
            for (const auto& key : shapingClass.endpoints) {
                if (flaggedEndpoints.contains(key))
                    continue;
                attach(key, handle, "modify TCP flow control", "modify UDP flow control");
            }
        }
        if (oldHandle != 0)
            deps.flowControl->remove(oldHandle);
    } else {
        const auto data = flowControlData(rule, active);
        const auto oldData = flowControlData(old, oldActive);
        if (data.inLimit != oldData.inLimit || data.outLimit != oldData.outLimit) {
            LOG(debug, makeFormat("[TrafficShaper] Change limits for %1%") % shapingClass.name.toStdString());
            if (!checkNfStatus(deps.flowControl->modify(oldHandle, data), "update rule flow control limit", 0))
                return false;
        }
    }
    shapingClass.setRule(rule);
    shapingClass.active = active;
    return true;
}

void TrafficShaper::updateLimits()
{
    LOG(debug, "[TrafficShaper] Update limits");
    const bool active = isShapingActive();
    const quint64 downloadLimit = downloadLimitKbps.load();
    const quint64 uploadLimit = uploadLimitKbps.load();
    if (const auto handle = globalHandle.load(); handle != 0) {
        const nfapi::NF_FLOWCTL_DATA data = active
            ? nfapi::NF_FLOWCTL_DATA { downloadLimit * 1000 / 8, uploadLimit * 1000 / 8 }
            : nfapi::NF_FLOWCTL_DATA { 0, 0 };
        checkNfStatus(deps.flowControl->modify(handle, data), "update flow control", 0);
    }
    std::vector<std::pair<QString, ShapingRule>> reduced;
    std::optional<Rules> copy;
    {
        std::lock_guard lock(tablesMutex);
        for (const auto& shapingClass : std::as_const(classes)) {
            ShapingRule rule = shapingClass->rule();
            bool lowered = false;
            if (downloadLimit < rule.dl_limit) {
                rule.dl_limit = downloadLimit;
                lowered = true;
            }
            if (uploadLimit < rule.ul_limit) {
                rule.ul_limit = uploadLimit;
                lowered = true;
            }
            updateClassRule(*shapingClass, rule, active);
            if (lowered)
                reduced.emplace_back(shapingClass->name, rule);
        }
        if (!reduced.empty())
            copy = rules;
    }
    for (const auto& [classId, rule] : reduced) {
        LOG(debug,
            makeFormat("[TrafficShaper] Rate of class %1% reduced: %2%") % classId.toStdString() % ruleToString(rule));
        Q_EMIT class_rate_reduced(classId, rule);
    }
    // Not kept, the rules are lowered again when they are read at the next start.
    if (copy && !saveRules(*copy))
        LOG(warning, "[TrafficShaper] Lowered rules not stored");
}

bool TrafficShaper::setDownloadLimit(quint64 kbps)
{
    if (downloadLimitKbps.load() == kbps)
        return true;
    if (!shapersettings::write(&TrafficShaperSettings::downstreamLimit, kbps * 1024 / 8)) {
        LOG(error, makeFormat("[TrafficShaper] Download speed limit %1% kbps not stored, unchanged") % kbps);
        return false;
    }
    downloadLimitKbps = kbps;
    updateLimits();
    LOG(debug, makeFormat("[TrafficShaper] Download speed limit: %1% kbps") % kbps);
    return true;
}

bool TrafficShaper::setUploadLimit(quint64 kbps)
{
    if (uploadLimitKbps.load() == kbps)
        return true;
    if (!shapersettings::write(&TrafficShaperSettings::upstreamLimit, kbps * 1024 / 8)) {
        LOG(error, makeFormat("[TrafficShaper] Upload speed limit %1% kbps not stored, unchanged") % kbps);
        return false;
    }
    uploadLimitKbps = kbps;
    updateLimits();
    LOG(debug, makeFormat("[TrafficShaper] Upload speed limit: %1% kbps") % kbps);
    return true;
}

bool TrafficShaper::setOnlyShapeOnSlowProxy(bool on)
{
    if (onlyOnSlowProxy.load() == on)
        return true;
    if (!shapersettings::write(&TrafficShaperSettings::isAllowedEnableTemporary, on)) {
        LOG(error, "[TrafficShaper] Only shape on slow proxy: not stored, unchanged");
        return false;
    }
    onlyOnSlowProxy = on;
    LOG(info, makeFormat("[TrafficShaper] Only shape on slow proxy: %1%") % int(on));
    temporarilyEnabled = on && pingSpikes.load();
    updateLimits();
    return true;
}

void TrafficShaper::setPingSpikes(bool value)
{
    if (pingSpikes.exchange(value) != value)
        Q_EMIT hasPingSpikesChanged(value);
}

void TrafficShaper::onPingSpike()
{
    setPingSpikes(true);
    // Every spike restarts the window; the timer itself is only touched on the I/O thread, which
    // may be running its handler at this moment.
    const auto generation = ++spikeGeneration;
    if (const auto io = deps.io.lock()) {
        boost::asio::post(*io, [weak = weak_from_this(), generation] {
            if (const auto self = weak.lock())
                self->armSpikeTimer(generation);
        });
    }
    if (!onlyOnSlowProxy.load())
        return;
    if (temporarilyEnabled.exchange(true))
        return;
    updateLimits();
    LOG(debug, "[TrafficShaper] Enabled temporary");
}

void TrafficShaper::armSpikeTimer(quint64 generation)
{
    // A later spike or a reset came meanwhile: its own work follows.
    if (generation != spikeGeneration.load())
        return;
    const auto io = deps.io.lock();
    if (!io)
        return;
    if (spikeTimer)
        spikeTimer->cancel();
    auto timer = std::make_shared<boost::asio::steady_timer>(*io, deps.spikeWindow);
    spikeTimer = timer;
    // A wait that had already ended when it was cancelled still runs its handler: the generation
    // tells it that a later spike moved the window.
    timer->async_wait([weak = weak_from_this(), generation, timer](const boost::system::error_code& error) {
        if (const auto self = weak.lock())
            self->onPingSpikeTimeout(
                generation == self->spikeGeneration.load() ? error : boost::asio::error::operation_aborted);
    });
}

void TrafficShaper::onPingSpikeTimeout(const boost::system::error_code& error)
{
    if (error)
        return;
    setPingSpikes(false);
    if (!temporarilyEnabled.exchange(false))
        return;
    updateLimits();
    LOG(debug, "[TrafficShaper] Disabled temporary");
}

void TrafficShaper::loadExemptPrograms()
{
    QString error;
    const auto stored
        = shaperexceptions::parse(shapersettings::read(&TrafficShaperSettings::exceptions).toString(), error);
    QSet<QString> keys;
    for (const auto& exception : stored)
        keys.insert(shaperexceptions::pathKey(exception.path));
    std::lock_guard lock(tablesMutex);
    exemptPrograms = std::move(keys);
}

void TrafficShaper::setExemptPrograms(QSet<QString> pathKeys)
{
    std::lock_guard lock(tablesMutex);
    exemptPrograms = std::move(pathKeys);
}

bool TrafficShaper::isExempt(const QString& classId) const
{
    std::lock_guard lock(tablesMutex);
    return exemptPrograms.contains(shaperexceptions::pathKey(classId));
}
