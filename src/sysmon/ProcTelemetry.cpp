#include "sysmon/ProcTelemetry.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The value after "key:" on the first line that starts with key, trimmed; empty without one.
QString field(const QString& text, const QString& key)
{
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!line.startsWith(key))
            continue;
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon >= 0 && line.left(colon).trimmed() == key)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// A meminfo amount ("16268000 kB") in KiB; nothing when absent or unreadable.
std::optional<std::uint64_t> kibibytes(const QString& text, const QString& key)
{
    bool ok = false;
    const std::uint64_t value = field(text, key).section(QLatin1Char(' '), 0, 0).toULongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

ProcTelemetry::ProcTelemetry(QString root)
    : root(std::move(root))
{
}

QString ProcTelemetry::read(const QString& path) const
{
    QFile file(QDir(root).filePath(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString ProcTelemetry::gpuDevice() const
{
    const QDir drm(QDir(root).filePath(QStringLiteral("sys/class/drm")));
    static const QRegularExpression card(QStringLiteral("^card\\d+$"));
    for (const QString& name : drm.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString device = QStringLiteral("sys/class/drm/") + name + QStringLiteral("/device");
        if (card.match(name).hasMatch()
            && QFile::exists(QDir(root).filePath(device + QStringLiteral("/gpu_busy_percent"))))
            return device;
    }
    return {};
}

QString ProcTelemetry::gpuName()
{
    const QString device = gpuDevice();
    return device.isEmpty() ? QString() : read(device + QStringLiteral("/product_name")).trimmed();
}

QString ProcTelemetry::cpuName()
{
    return field(read(QStringLiteral("proc/cpuinfo")), QStringLiteral("model name"));
}

TelemetrySample ProcTelemetry::sample()
{
    TelemetrySample sample;

    // The first line of stat: the time all processors spent in each state since boot.
    const QString stat = read(QStringLiteral("proc/stat")).section(QLatin1Char('\n'), 0, 0);
    const QStringList parts = stat.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (parts.size() >= 5 && parts.front() == QLatin1String("cpu")) {
        std::uint64_t total = 0;
        std::uint64_t idle = 0;
        for (int i = 1; i < parts.size(); ++i) {
            const std::uint64_t value = parts[i].toULongLong();
            total += value;
            // idle and iowait.
            if (i == 4 || i == 5)
                idle += value;
        }
        const std::uint64_t busy = total - idle;
        if (haveLast && total > lastTotal && busy >= lastBusy)
            sample.cpuUsage = static_cast<int>(100 * (busy - lastBusy) / (total - lastTotal));
        lastBusy = busy;
        lastTotal = total;
        haveLast = true;
    }

    bool ok = false;
    const double mhz = field(read(QStringLiteral("proc/cpuinfo")), QStringLiteral("cpu MHz")).toDouble(&ok);
    if (ok)
        sample.cpuFreq = static_cast<int>(mhz);

    if (const QString device = gpuDevice(); !device.isEmpty()) {
        bool busyOk = false;
        const int busy = read(device + QStringLiteral("/gpu_busy_percent")).trimmed().toInt(&busyOk);
        if (busyOk && busy >= 0 && busy <= 100) {
            sample.gpuUsage = busy;
            sample.systemGpuUsage = busy;
        }
        // "1: 1800Mhz *": the current level is the one marked.
        for (const QString& line : read(device + QStringLiteral("/pp_dpm_sclk")).split(QLatin1Char('\n'))) {
            if (!line.trimmed().endsWith(QLatin1Char('*')))
                continue;
            static const QRegularExpression clock(QStringLiteral("(\\d+)\\s*[Mm][Hh]z"));
            if (const auto found = clock.match(line); found.hasMatch())
                sample.gpuFreq = found.captured(1).toInt();
        }
    }

    const QString meminfo = read(QStringLiteral("proc/meminfo"));
    const auto total = kibibytes(meminfo, QStringLiteral("MemTotal"));
    const auto available = kibibytes(meminfo, QStringLiteral("MemAvailable"));
    if (total && available && *total > 0 && *available <= *total) {
        sample.ramTotal = static_cast<int>(*total / 1024);
        sample.ramUsed = static_cast<int>((*total - *available) / 1024);
        sample.ramUsage = static_cast<int>(100 * (*total - *available) / *total);
    }
    return sample;
}
