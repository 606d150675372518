// The process list's rows and roles, the rules set through it, the entries of stored rules and the
// groups of entries shown under one name.
#include "shaper/TrafficShaperModel.h"

#include "shaper/ShaperContext.h"
#include "shaper/TrafficShaper.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

qint64 monotonicNanoseconds()
{
    // The clock starts at the first call and is shared by all later ones, so a reading means
    // nothing alone; only differences between readings do. Changes to the system time don't affect
    // it.
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.nsecsElapsed();
}

bool validPolicy(int value)
{
    // Relies on SecondaryPrio and Block being the lowest and highest enum values. A new policy
    // outside that range would be refused by setData.
    return value >= static_cast<int>(ShapingPolicy::SecondaryPrio) && value <= static_cast<int>(ShapingPolicy::Block);
}

} // namespace

// Without a time source the monotonic clock is used. In the body the name `processes` means the
// parameter, already moved from; the methods called there use the member. An engine that exists
// already is attached at once, and the same step is handed to the application watch for later
// ones.
TrafficShaperModel::TrafficShaperModel(QObject* parent, std::shared_ptr<ShaperProcesses> processes,
    std::uint32_t ownPid, std::function<qint64()> nanoseconds)
    : QAbstractListModel(parent)
    , processes(std::move(processes))
    , ownPid(ownPid)
    , nanoseconds(nanoseconds ? std::move(nanoseconds) : monotonicNanoseconds)
    , roles { { Qt::DisplayRole, "display" }, { Qt::DecorationRole, "decoration" },
        { Qt::CheckStateRole, "checkState" }, { Id, "id" }, { Name, "name" }, { ProcessName, "processName" },
        { ShowProcessName, "showProcessName" }, { Policy, "policy" }, { Optimized, "optimized" },
        { NumProcesses, "numProcesses" }, { DownloadSpeed, "downloadSpeed" }, { UploadSpeed, "uploadSpeed" },
        { DownloadLimit, "downloadLimit" }, { UploadLimit, "uploadLimit" } }
{
    qRegisterMetaType<ShapingRule>("ShapingRule");
    attachShaper();
    ShaperContext::current().watchApplication(
        this, [this] { attachShaper(); }, [] {});
}

TrafficShaperModel::~TrafficShaperModel() = default;

int TrafficShaperModel::rowCount(const QModelIndex&) const
{
    return static_cast<int>(rows.size());
}

QVariant TrafficShaperModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const auto& entry = *rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Name: return entry.name;
    case Qt::DecorationRole: return entry.icon;
    case Id: return entry.id;
    case ProcessName: return entry.processName;
    case ShowProcessName: return entry.showProcessName;
    // Given as a plain int, which the filter model reads back with toInt() and compares with the
    // enum.
    case Policy: return static_cast<int>(entry.rule.policy);
    case Optimized: return entry.optimized;
    // Zero for a program that is listed only because of its stored rule; the running-processes
    // view hides such rows.
    case NumProcesses: return static_cast<quint64>(entry.pids.size());
    case DownloadSpeed: return entry.downloadSpeed;
    case UploadSpeed: return entry.uploadSpeed;
    case DownloadLimit: return entry.rule.dl_limit;
    case UploadLimit: return entry.rule.ul_limit;
    default: return {};
    }
}

bool TrafficShaperModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const auto engine = ShaperContext::current().trafficShaper();
    if (index.row() < 0 || index.row() >= rowCount() || !engine)
        return false;
    auto& entry = *rows[static_cast<std::size_t>(index.row())];
    // The change is made on a copy, so a refused or unreadable value leaves the row untouched.
    ShapingRule rule = entry.rule;
    switch (role) {
    case Policy: {
        bool converted = false;
        const int policy = value.toInt(&converted);
        if (!converted || !validPolicy(policy))
            return false;
        rule.policy = static_cast<ShapingPolicy>(policy);
        break;
    }
    case DownloadLimit: rule.dl_limit = value.toUInt(); break;
    case UploadLimit: rule.ul_limit = value.toUInt(); break;
    default: return false;
    }
    if (!(rule == entry.rule)) {
        // The engine decides first. Only after it accepts does the row take the rule and the view
        // hear of it, so the list doesn't show a rule that was turned down. An unchanged rule
        // skips the engine and still reports success.
        if (!engine->setRule(entry.id, rule, entry.name))
            return false;
        entry.rule = rule;
        Q_EMIT dataChanged(index, index, { role });
    }
    // Limits can't alter the number of blocked programs, so only a policy edit needs the recount.
    if (role == Policy)
        updateNumBlockedRules();
    return true;
}

QHash<int, QByteArray> TrafficShaperModel::roleNames() const
{
    return roles;
}

bool TrafficShaperModel::setRule(const QModelIndex& index, ShapingPolicy policy, uint dl_limit, uint ul_limit)
{
    const auto engine = ShaperContext::current().trafficShaper();
    if (index.row() < 0 || index.row() >= rowCount() || !engine)
        return false;
    auto& entry = *rows[static_cast<std::size_t>(index.row())];
    // All three parts change together, with one engine call and one dataChanged, where setData
    // would need a call for each role.
    const ShapingRule rule { policy, dl_limit, ul_limit };
    if (rule == entry.rule)
        return true;
    if (!engine->setRule(entry.id, rule, QString()))
        return false;
    entry.rule = rule;
    Q_EMIT dataChanged(index, index, { Policy, DownloadLimit, UploadLimit });
    updateNumBlockedRules();
    return true;
}

int TrafficShaperModel::resetRules()
{
    const auto engine = ShaperContext::current().trafficShaper();
    if (!engine)
        return ResetRefused;
    const auto outcome = engine->clearRules();
    if (outcome == TrafficShaper::RulesReset::Refused)
        return ResetRefused;
    // Reached for a full and for a partial reset alike: the rows drop their rules in both cases,
    // and the return value tells the caller which it was. A refusal returned earlier with the rows
    // unchanged.
    for (auto& entry : rows)
        entry->rule = {};
    // An empty list has no first or last row to build the range from.
    if (!rows.empty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), { Policy, DownloadLimit, UploadLimit });
    updateNumBlockedRules();
    return outcome == TrafficShaper::RulesReset::Done ? ResetDone : ResetPartly;
}

void TrafficShaperModel::attachShaper()
{
    const auto engine = ShaperContext::current().trafficShaper();
    if (!engine)
        return;
    // Runs even when the engine is the one attached already, so its current rules are read on each
    // call.
    loadRuleEntries();
    // Connecting twice to one engine would run both slots twice for each signal. The engine is
    // held weakly here, so the list doesn't keep it alive.
    if (attached.lock() == engine)
        return;
    attached = engine;
    connect(engine.get(), &TrafficShaper::class_rate_reduced, this, &TrafficShaperModel::onClassRateReduced);
    connect(engine.get(), &TrafficShaper::classes_stats_reset, this, &TrafficShaperModel::onClassesStatsReset);
}

void TrafficShaperModel::loadRuleEntries()
{
    const auto engine = ShaperContext::current().trafficShaper();
    if (!engine)
        return;
    const auto rules = engine->getRules();
    if (rules.isEmpty())
        return;
    // A program listed already (an earlier engine's rule, or running) keeps its one row and takes
    // the stored rule.
    QList<QString> fresh;
    // New ids are only collected in this pass, because beginInsertRows must be told the exact
    // range before any row is added.
    for (auto it = rules.constBegin(); it != rules.constEnd(); ++it) {
        if (auto* entry = rowsById.value(it.key())) {
            if (!(entry->rule == it->rule)) {
                entry->rule = it->rule;
                const auto at = indexOfEntry(entry);
                Q_EMIT dataChanged(at, at, { Policy, DownloadLimit, UploadLimit });
            }
        } else {
            fresh.append(it.key());
        }
    }
    if (!fresh.isEmpty()) {
        const int first = rowCount();
        // The range is inclusive: with 5 rows listed and 2 new ids it is 5 to 6.
        beginInsertRows({}, first, first + static_cast<int>(fresh.size()) - 1);
        for (const auto& id : fresh) {
            const auto& stored = rules[id];
            auto entry = std::make_unique<ProcessEntry>();
            entry->id = id;
            // A stored label wins. Pid 0 says that no running process is known, so the window
            // title isn't tried.
            entry->name = stored.label.isEmpty() ? processDisplayName(*processes, id, 0) : stored.label;
            entry->processName = processFileName(id);
            entry->icon = processIconUrl(id);
            entry->rule = stored.rule;
            // The map and the name groups keep raw pointers to entries owned by `rows`. They stay
            // valid when the vector grows, since only the owning pointers move. The pointer must
            // be taken before the move on the next line, which empties `entry`.
            rowsById.insert(id, entry.get());
            rows.push_back(std::move(entry));
            addToNameGroup(rows.back().get());
        }
        endInsertRows();
    }
    // Either pass may have brought or lifted a block, so the count is taken once after both.
    updateNumBlockedRules();
}

// Tries the sources in turn: the fixed text for the Windows class, the product name, the title of
// the process's window when a pid is given, and last the bare file name.
QString TrafficShaperModel::processDisplayName(const ShaperProcesses& processes, const QString& id, std::uint32_t pid)
{
    if (id.isEmpty())
        return {};
    if (id == QLatin1String(TrafficShaper::windowsClassId))
        return tr("Windows Process");
    if (const QString product = processes.productName(id); !product.isEmpty())
        return product;
    if (pid != 0) {
        if (const QString title = processes.windowTitle(pid); !title.isEmpty())
            return title;
    }
    return processFileName(id);
}

QString TrafficShaperModel::processFileName(const QString& id)
{
    // Either kind of slash may end the folder part, and the later one counts. In C:\Apps\game.exe
    // the last separator is at 7, so the text from 8 on is game.exe. With no separator both
    // searches give -1 and the whole id is returned.
    const auto separator = std::max(id.lastIndexOf(QLatin1Char('/')), id.lastIndexOf(QLatin1Char('\\')));
    return id.mid(separator + 1);
}

QString TrafficShaperModel::processIconUrl(const QString& id)
{
    if (id == QLatin1String(TrafficShaper::windowsClassId))
        return QStringLiteral("qrc:/qt/qml/brevano/content/assets/images/icons/windows.png");
    // Other ids become a request to the QML image provider called "icon", with the id as its
    // argument.
    return QStringLiteral("image://icon/%1").arg(id);
}

void TrafficShaperModel::addToNameGroup(ProcessEntry* entry)
{
    auto& group = nameGroups[entry->name];
    group.append(entry);
    // The file name is shown only to tell apart programs of the same name. The first "Updater"
    // gets false; a second sets it on both and announces the first one's row, which is on view
    // already; a third needs to set only its own.
    entry->showProcessName = group.size() > 1;
    if (group.size() == 2) {
        group.first()->showProcessName = true;
        const auto at = indexOfEntry(group.first());
        Q_EMIT dataChanged(at, at, { ShowProcessName });
    }
}

void TrafficShaperModel::removeFromNameGroup(ProcessEntry* entry)
{
    // The group is found by the entry's present name, so call this before the name changes and
    // before the entry is destroyed, or a stale pointer stays in the old group.
    const auto group = nameGroups.find(entry->name);
    if (group == nameGroups.end())
        return;
    group->removeOne(entry);
    if (group->isEmpty())
        nameGroups.erase(group);
}

QModelIndex TrafficShaperModel::indexOfEntry(const ProcessEntry* entry) const
{
    // Rows are searched because an entry doesn't know its position. The cost grows with the list,
    // and an entry that isn't in it gives an invalid index.
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (rows[row].get() == entry)
            return index(static_cast<int>(row));
    return {};
}

void TrafficShaperModel::updateNumBlockedRules()
{
    // Counted afresh from all rows, not adjusted by one, so it is right after any kind of change
    // and harmless to call once too often.
    const int count = static_cast<int>(std::count_if(
        rows.begin(), rows.end(), [](const auto& entry) { return entry->rule.policy == ShapingPolicy::Block; }));
    if (count == blockedCount)
        return;
    blockedCount = count;
    Q_EMIT numBlockedRulesChanged(count);
}

void TrafficShaperModel::setNumOptimized(int value)
{
    // The filter model takes a total of 0 to mean that no row needs looking at, so the value
    // passed must cover the whole list.
    if (value == optimizedCount)
        return;
    optimizedCount = value;
    Q_EMIT numOptimizedChanged(value);
}

void TrafficShaperModel::onClassRateReduced(const QString& classid, const ShapingRule& rule)
{
    for (std::size_t row = 0; row < rows.size(); ++row) {
        auto& entry = *rows[row];
        // The engine has changed the rule already, so the row just follows and nothing is sent
        // back. An unknown class or an equal rule passes through the loop without a signal.
        if (entry.id != classid || entry.rule == rule)
            continue;
        entry.rule = rule;
        const auto at = index(static_cast<int>(row));
        // Naming only the limits spares the filter model the full refilter and sort that a Policy
        // change sets off.
        Q_EMIT dataChanged(at, at, { DownloadLimit, UploadLimit });
        return;
    }
}

void TrafficShaperModel::onClassesStatsReset()
{
    for (auto& entry : rows) {
        // Byte totals from before the reset can't be compared with counters that begin again: with
        // 9000 kept and 200 read next, the difference would be meaningless. Clearing `hasSample`
        // marks the zeros as no real reading. The speeds on show are left as they are.
        entry->lastDownloadBytes = 0;
        entry->lastUploadBytes = 0;
        entry->hasSample = false;
    }
}
