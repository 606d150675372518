#include "shaper/TrafficShaperController.h"

#include "app/log/Log.h"
#include "app/storage/DivertDriver.h"
#include "shaper/ShaperContext.h"
#include "shaper/ShaperSettings.h"
#include "shaper/TrafficShaper.h"
#include "shaper/TrafficShaperFilterModel.h"
#include "shaper/TrafficShaperModel.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

TrafficShaperController::TrafficShaperController(QObject* parent)
    : TrafficShaperController(nullptr, parent)
{
}

TrafficShaperController::TrafficShaperController(TrafficShaperModel* processModel, QObject* parent)
    : QObject(parent)
    , processes(processModel ? processModel : new TrafficShaperModel(this))
    , filter(new TrafficShaperFilterModel(processes))
{
    if (processes->parent() != this)
        processes->setParent(this);
    loadExceptions();
    reload();
    ShaperContext::current().watchApplication(
        this, [this] { reload(); }, [this] { Q_EMIT hasDrWebConflictChanged(hasDrWebConflict()); });
}

TrafficShaperController::~TrafficShaperController() = default;

TrafficShaperFilterModel* TrafficShaperController::model() const
{
    return filter;
}

void TrafficShaperController::reload()
{
    const auto engine = ShaperContext::current().trafficShaper();
    if (!engine)
        return;
    applyExceptions();
    const auto timestamp = shapersettings::read(&TrafficShaperSettings::limitsTstamp).toULongLong();
    // Limits were never set: nothing to shape with.
    if (timestamp == 0)
        engine->setEnabled(false);
    setLimitsSetTimestamp(timestamp);
    setLimitsFromSpeedtestFlag(shapersettings::read(&TrafficShaperSettings::limitsFromSpeedtest).toBool());
    setPingSpikes(engine->hasPingSpikes());
    if (watchedEngine.lock() != engine) {
        watchedEngine = engine;
        connect(engine.get(), &TrafficShaper::hasPingSpikesChanged, this, &TrafficShaperController::setPingSpikes);
    }
    setDownloadLimit(engine->downloadLimit());
    setUploadLimit(engine->uploadLimit());
    setDownloadBandwidth(static_cast<quint64>(shapersettings::read(&TrafficShaperSettings::dlBandwidth).toInt()));
    setUploadBandwidth(static_cast<quint64>(shapersettings::read(&TrafficShaperSettings::ulBandwidth).toInt()));
    if (!speedsConnected) {
        speedsConnected = true;
        // Observed traffic only ever raises the bandwidth; it is not stored.
        connect(processes, &TrafficShaperModel::totDownloadSpeedChanged, this, [this](qulonglong value) {
            if (value > dlBandwidth)
                setDownloadBandwidth(value);
        });
        connect(processes, &TrafficShaperModel::totUploadSpeedChanged, this, [this](qulonglong value) {
            if (value > ulBandwidth)
                setUploadBandwidth(value);
        });
    }
}

quint64 TrafficShaperController::bandwidthToLimit(quint64 kbps)
{
    // Never under 1000 kbps unless the line itself is slower, and a faster line never gets a
    // lower limit than a slower one.
    const quint64 scaled = kbps / 100 * 85 + kbps % 100 * 85 / 100;
    return std::max(scaled, std::min<quint64>(kbps, 1000));
}

bool TrafficShaperController::setLimitsFromSpeedtest(float dl_mbps, float ul_mbps)
{
    if (!(dl_mbps > 0.0f) || !(ul_mbps > 0.0f))
        return false;
    const auto download = static_cast<quint64>(dl_mbps * 1000.0f);
    const auto upload = static_cast<quint64>(ul_mbps * 1000.0f);
    return setLimits(true, download, upload, bandwidthToLimit(download), bandwidthToLimit(upload));
}

bool TrafficShaperController::setLimitsFromBandwidth(qulonglong dl_kbps, qulonglong ul_kbps)
{
    return setLimits(false, dl_kbps, ul_kbps, bandwidthToLimit(dl_kbps), bandwidthToLimit(ul_kbps));
}

bool TrafficShaperController::setLimitsManually(qulonglong dl_kbps, qulonglong ul_kbps)
{
    return setLimits(false, 0, 0, dl_kbps, ul_kbps);
}

bool TrafficShaperController::setLimits(
    bool fromSpeedtestResult, quint64 downloadKbps, quint64 uploadKbps, quint64 downloadLimit, quint64 uploadLimit)
{
    const quint64 oldDownload = shapersettings::read(&TrafficShaperSettings::dlBandwidth).toULongLong();
    const quint64 oldUpload = shapersettings::read(&TrafficShaperSettings::ulBandwidth).toULongLong();
    if (!setBandwidth(downloadKbps, uploadKbps))
        return false;
    if (applyLimits(fromSpeedtestResult, downloadLimit, uploadLimit))
        return true;
    // Without an engine the figures wait for one; limits the store refused take them back.
    if (ShaperContext::current().trafficShaper() && !setBandwidth(oldDownload, oldUpload))
        LOG(error, "[TrafficShaper] The bandwidth of refused limits stays stored");
    return false;
}

bool TrafficShaperController::setBandwidth(quint64 download, quint64 upload)
{
    // Refused, the figures shown stay the stored ones and no limit is set from them: a download
    // figure already stored goes back, so that it never stands beside the old upload one.
    const quint64 oldDownload = shapersettings::read(&TrafficShaperSettings::dlBandwidth).toULongLong();
    bool kept = shapersettings::write(&TrafficShaperSettings::dlBandwidth, download);
    if (kept && !shapersettings::write(&TrafficShaperSettings::ulBandwidth, upload)) {
        kept = false;
        if (!shapersettings::write(&TrafficShaperSettings::dlBandwidth, oldDownload))
            LOG(error, "[TrafficShaper] A download bandwidth stays stored beside the old upload one");
    }
    setDownloadBandwidth(static_cast<quint64>(shapersettings::read(&TrafficShaperSettings::dlBandwidth).toULongLong()));
    setUploadBandwidth(static_cast<quint64>(shapersettings::read(&TrafficShaperSettings::ulBandwidth).toULongLong()));
    return kept;
}

bool TrafficShaperController::applyLimits(bool fromSpeedtestResult, quint64 download, quint64 upload)
{
    const auto engine = ShaperContext::current().trafficShaper();
    if (!engine)
        return false;
    // A limit the store refuses stays as it was, and so does the other one: a download limit
    // already set goes back. The drawer reads the refusal and shows it.
    const quint64 oldDownload = engine->downloadLimit();
    if (!engine->setDownloadLimit(download) || !engine->setUploadLimit(upload)) {
        if (!engine->setDownloadLimit(oldDownload))
            LOG(error, "[TrafficShaper] A download limit stays in force beside the old upload one");
        setDownloadLimit(engine->downloadLimit());
        setUploadLimit(engine->uploadLimit());
        return false;
    }
    setDownloadLimit(download);
    setUploadLimit(upload);
    const auto seconds = static_cast<quint64>(QDateTime::currentSecsSinceEpoch());
    // The limits are in force and stored; when and how they were set is only a note beside them,
    // shown as the store holds it.
    if (!shapersettings::write(&TrafficShaperSettings::limitsTstamp, seconds)
        || !shapersettings::write(&TrafficShaperSettings::limitsFromSpeedtest, fromSpeedtestResult))
        LOG(warning, "[TrafficShaper] When and how the limits were set was not stored");
    setLimitsSetTimestamp(shapersettings::read(&TrafficShaperSettings::limitsTstamp).toULongLong());
    setLimitsFromSpeedtestFlag(shapersettings::read(&TrafficShaperSettings::limitsFromSpeedtest).toBool());
    return true;
}

bool TrafficShaperController::enabled() const
{
    const auto engine = ShaperContext::current().trafficShaper();
    return engine && engine->isEnabled();
}

void TrafficShaperController::setEnabled(bool val)
{
    const auto engine = ShaperContext::current().trafficShaper();
    if (!engine)
        return;
    const bool on = engine->setEnabled(val);
    Q_EMIT enabledChanged(on);
    // Off for this run only: the next start reads the switch the store kept, which is on.
    if (!val && !engine->switchStored())
        Q_EMIT offForThisRunOnly();
}

void TrafficShaperController::resetEnabled()
{
    if (enabled())
        setProperty("enabled", false);
}

bool TrafficShaperController::throttleOnSlow() const
{
    const auto engine = ShaperContext::current().trafficShaper();
    return engine && engine->onlyShapeOnSlowProxy();
}

void TrafficShaperController::setThrottleOnSlow(bool val)
{
    const auto engine = ShaperContext::current().trafficShaper();
    if (!engine)
        return;
    // Refused, the switch goes back to the mode in force: the screen reads the property again.
    static_cast<void>(engine->setOnlyShapeOnSlowProxy(val));
    Q_EMIT throttleOnSlowChanged(engine->onlyShapeOnSlowProxy());
}

void TrafficShaperController::resetThrottleOnSlow()
{
    if (throttleOnSlow())
        setProperty("throttleOnSlow", false);
}

bool TrafficShaperController::newFeatureAvailable() const
{
    return !shapersettings::read(&TrafficShaperSettings::newFeatureId).toBool();
}

void TrafficShaperController::setNewFeatureAvailable(bool val)
{
    // Refused, the badge keeps its stored state (and shows again at the next start).
    static_cast<void>(shapersettings::write(&TrafficShaperSettings::newFeatureId, !val));
    Q_EMIT newFeatureAvailableChanged(newFeatureAvailable());
}

void TrafficShaperController::resetNewFeatureAvailable()
{
    if (newFeatureAvailable())
        setProperty("newFeatureAvailable", false);
}

bool TrafficShaperController::hasDrWebConflict() const
{
    const auto& context = ShaperContext::current();
    return context.divertDriver() == DivertDriver::NetFilter && context.drWebConflict();
}

void TrafficShaperController::startProcessMonitor()
{
    processes->startProcessMonitor();
}

void TrafficShaperController::stopProcessMonitor()
{
    processes->stopProcessMonitor();
}

void TrafficShaperController::setPingSpikes(bool value)
{
    if (value == pingSpikes)
        return;
    pingSpikes = value;
    Q_EMIT hasPingSpikesChanged(value);
}

void TrafficShaperController::setDownloadBandwidth(quint64 value)
{
    if (value == dlBandwidth)
        return;
    dlBandwidth = value;
    Q_EMIT downloadBandwidthChanged(value);
}

void TrafficShaperController::setUploadBandwidth(quint64 value)
{
    if (value == ulBandwidth)
        return;
    ulBandwidth = value;
    Q_EMIT uploadBandwidthChanged(value);
}

void TrafficShaperController::setDownloadLimit(quint64 value)
{
    if (value == dlLimit)
        return;
    dlLimit = value;
    Q_EMIT downloadLimitChanged(value);
}

void TrafficShaperController::setUploadLimit(quint64 value)
{
    if (value == ulLimit)
        return;
    ulLimit = value;
    Q_EMIT uploadLimitChanged(value);
}

void TrafficShaperController::setLimitsSetTimestamp(quint64 value)
{
    if (value == limitsTimestamp)
        return;
    limitsTimestamp = value;
    Q_EMIT limitsSetTimestampChanged(value);
}

void TrafficShaperController::setLimitsFromSpeedtestFlag(bool value)
{
    if (value == fromSpeedtest)
        return;
    fromSpeedtest = value;
    Q_EMIT limitsFromSpeedtestChanged(value);
}

void TrafficShaperController::loadExceptions()
{
    QString error;
    exemptions = shaperexceptions::parse(shapersettings::read(&TrafficShaperSettings::exceptions).toString(), error);
    // What could not be read stays stored until the user next changes the list.
    if (!error.isEmpty())
        LOG(warning, makeFormat("[TrafficShaper] Invalid exceptions data: %1%") % error.toStdString());
}

QVariantList TrafficShaperController::exceptions() const
{
    QVariantList list;
    for (const auto& exception : exemptions)
        list.append(
            QVariantMap { { QStringLiteral("name"), exception.name }, { QStringLiteral("type"), exception.type },
                { QStringLiteral("path"), exception.path }, { QStringLiteral("dummy"), QString() } });
    return list;
}

bool TrafficShaperController::addException(const QVariantMap& record)
{
    const QString path = record.value(QStringLiteral("path")).toString().trimmed();
    const QString key = shaperexceptions::pathKey(path);
    if (key.isEmpty()) {
        LOG(warning, makeFormat("[TrafficShaper] Exception refused, not a local file: %1%") % path.toStdString());
        return false;
    }
    for (const auto& exception : exemptions) {
        if (shaperexceptions::pathKey(exception.path) == key)
            return false;
    }
    QString name = record.value(QStringLiteral("name")).toString();
    if (name.isEmpty())
        name = QFileInfo(key).fileName();
    QString type = record.value(QStringLiteral("type")).toString();
    if (type.isEmpty())
        type = QStringLiteral("Application");
    auto edited = exemptions;
    edited.push_back({ name, type, path });
    if (!commitExceptions(std::move(edited)))
        return false;
    LOG(info, makeFormat("[TrafficShaper] Exception added: %1%") % path.toStdString());
    return true;
}

bool TrafficShaperController::removeExceptionAt(int position)
{
    if (position < 0 || position >= static_cast<int>(exemptions.size()))
        return false;
    return removeAt(static_cast<std::size_t>(position));
}

bool TrafficShaperController::removeExceptionRecord(const QVariantMap& record)
{
    const QString key = shaperexceptions::pathKey(record.value(QStringLiteral("path")).toString());
    for (std::size_t i = 0; i < exemptions.size(); ++i) {
        if (!key.isEmpty() && shaperexceptions::pathKey(exemptions[i].path) == key)
            return removeAt(i);
    }
    return false;
}

bool TrafficShaperController::clearExceptions()
{
    if (exemptions.empty())
        return false;
    const auto count = exemptions.size();
    if (!commitExceptions({}))
        return false;
    LOG(info, makeFormat("[TrafficShaper] %1% exceptions cleared") % count);
    return true;
}

bool TrafficShaperController::removeAt(std::size_t position)
{
    const QString path = exemptions[position].path;
    auto edited = exemptions;
    edited.erase(edited.begin() + static_cast<std::ptrdiff_t>(position));
    if (!commitExceptions(std::move(edited)))
        return false;
    LOG(info, makeFormat("[TrafficShaper] Exception removed: %1%") % path.toStdString());
    return true;
}

bool TrafficShaperController::commitExceptions(std::vector<shaperexceptions::Exception> edited)
{
    // Refused, the list shown and applied stays the stored one.
    if (!shapersettings::write(&TrafficShaperSettings::exceptions, shaperexceptions::serialize(edited))) {
        LOG(error, "[TrafficShaper] Exceptions not stored, unchanged");
        return false;
    }
    exemptions = std::move(edited);
    applyExceptions();
    Q_EMIT exceptionsChanged();
    return true;
}

void TrafficShaperController::applyExceptions() const
{
    const auto engine = ShaperContext::current().trafficShaper();
    if (!engine)
        return;
    QSet<QString> keys;
    for (const auto& exception : exemptions)
        keys.insert(shaperexceptions::pathKey(exception.path));
    engine->setExemptPrograms(std::move(keys));
}
