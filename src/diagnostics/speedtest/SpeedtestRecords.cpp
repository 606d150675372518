/*
 * Turns XML documents into a client configuration and a server list, ranks servers, and supplies
 * the arithmetic behind the transfer phases. `parseConfig` has to run before `parseServers`, which
 * needs its coordinates for distances and its ignored ids for filtering. The transfer code later
 * takes its download size from `chooseDownloadSize` and its speeds from `trimmedMean`, and
 * `toJson` writes out what the run gathered.
 */
#include "diagnostics/speedtest/SpeedtestParts.h"

#include <QDomDocument>
#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace {

// The single element of that name, or a null element when there is none or more than one.
QDomElement single(const QDomDocument& doc, const QString& name)
{
    const QDomNodeList list = doc.elementsByTagName(name);
    return list.size() == 1 ? list.at(0).toElement() : QDomElement();
}

// A positive decimal attribute, else the default.
int positiveAttribute(const QDomElement& e, const char* name, int fallback)
{
    bool ok = false;
    const int value = e.attribute(QLatin1String(name)).toInt(&ok);
    return ok && value >= 1 ? value : fallback;
}

QJsonArray toArray(const std::vector<float>& values)
{
    QJsonArray a;
    for (const float v : values)
        a.append(double(v));
    return a;
}

} // namespace

// Gives nothing when the body is too large or the client's ip or isp is absent. The other elements
// are optional: without them the defaults of `Config` stay in force.
std::optional<Speedtest::Config> Speedtest::parseConfig(const QByteArray& body, const QString& ignoreIdsElement)
{
    if (body.size() > maxDocumentBytes)
        return std::nullopt;
    QDomDocument doc;
    doc.setContent(body);
    Config config;
    const QDomElement client = single(doc, QStringLiteral("client"));
    if (!client.isNull()) {
        config.clientIp = client.attribute(QStringLiteral("ip"));
        config.isp = client.attribute(QStringLiteral("isp"));
        // An absent or unreadable coordinate becomes 0 and does not reject the document.
        config.latitude = client.attribute(QStringLiteral("lat")).toDouble();
        config.longitude = client.attribute(QStringLiteral("lon")).toDouble();
    }
    if (config.clientIp.isEmpty() || config.isp.isEmpty())
        return std::nullopt;
    // An absent `ignoreids` splits into one empty string. That entry does not affect
    // `parseServers`, which drops servers with an empty id before it consults the set.
    if (const QDomElement e = single(doc, ignoreIdsElement); !e.isNull())
        for (const QString& id : e.attribute(QStringLiteral("ignoreids")).split(QLatin1Char(',')))
            config.ignoredServerIds.insert(id);
    if (const QDomElement e = single(doc, QStringLiteral("upload")); !e.isNull())
        config.uploadThreads = positiveAttribute(e, "threads", config.uploadThreads);
    if (const QDomElement e = single(doc, QStringLiteral("socket-upload")); !e.isNull())
        config.maxUploadThreads = positiveAttribute(e, "maxthreads", config.maxUploadThreads);
    return config;
}

// Keeps the document's order; ranking is left to `sortForChoice`. An oversized body gives an empty
// list.
std::vector<Speedtest::Server> Speedtest::parseServers(
    const QByteArray& body, const Config& config, const QString& skipHostPrefix)
{
    std::vector<Server> servers;
    if (body.size() > maxDocumentBytes)
        return servers;
    QDomDocument doc;
    doc.setContent(body);
    const QDomNodeList list = doc.elementsByTagName(QStringLiteral("server"));
    for (int i = 0; i < list.size(); ++i) {
        const QDomElement e = list.at(i).toElement();
        Server s;
        s.url = e.attribute(QStringLiteral("url"));
        s.country = e.attribute(QStringLiteral("country"));
        s.latitude = e.attribute(QStringLiteral("lat")).toDouble();
        s.longitude = e.attribute(QStringLiteral("lon")).toDouble();
        s.id = e.attribute(QStringLiteral("id"));
        s.host = e.attribute(QStringLiteral("host"));
        s.name = e.attribute(QStringLiteral("name"));
        if (s.id.isEmpty() || s.name.isEmpty() || s.url.isEmpty())
            continue;
        // A host also starts with the empty string, so without the first test an empty prefix
        // would drop every server that has a host.
        if (!skipHostPrefix.isEmpty() && s.host.startsWith(skipHostPrefix))
            continue;
        if (config.ignoredServerIds.contains(s.id))
            continue;
        s.distance = distanceKm(config.latitude, config.longitude, s.latitude, s.longitude);
        servers.push_back(std::move(s));
    }
    return servers;
}

// Great-circle distance in kilometres by the haversine formula, on a sphere with the Earth's
// equatorial radius, rounded to four decimals. Two points on one meridian, one degree of latitude
// apart, give 111.3195.
double Speedtest::distanceKm(double clientLat, double clientLon, double serverLat, double serverLon)
{
    constexpr double radians = M_PI / 180.0;
    constexpr double radiusKm = 6378.137;
    const double dLon = (clientLon - serverLon) * radians;
    const double dLat = (clientLat - serverLat) * radians;
    const double a = std::pow(std::sin(dLon / 2), 2) * std::cos(serverLat * radians) * std::cos(clientLat * radians)
        + std::pow(std::sin(dLat / 2), 2);
    const double d = 2 * std::asin(std::sqrt(a)) * radiusKm;
    return std::round(d * 10000) / 10000;
}

// Exactly one colon marks a port: "a:8080" gives "a" and 8080. With no colon or several, the whole
// text comes back with port 80; a port that is not a number comes back as 0.
std::pair<QString, int> Speedtest::splitHostPort(const QString& host)
{
    const QStringList parts = host.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return { host, 80 };
    bool ok = false;
    const int port = parts[1].toInt(&ok);
    return { parts[0], ok ? port : 0 };
}

// Lowest latency first, but a latency of 0 ranks behind every other value: 0, 30, 12 becomes 12,
// 30, 0. Equal latencies go by distance, and full ties keep their earlier order.
void Speedtest::sortForChoice(std::vector<Server>& servers)
{
    std::stable_sort(servers.begin(), servers.end(), [](const Server& a, const Server& b) {
        if ((a.bestLatency == 0) != (b.bestLatency == 0))
            return a.bestLatency != 0;
        if (a.bestLatency != b.bestLatency)
            return a.bestLatency < b.bestLatency;
        return a.distance < b.distance;
    });
}

// Takes the values by copy, because it sorts them and the caller's samples must stay in time
// order.
float Speedtest::trimmedMean(std::vector<float> values, float fraction, int drop, int skip)
{
    // Must come before the sort, while the front still holds the earliest samples. A skip that
    // would leave nothing is ignored.
    if (skip > 0 && std::size_t(skip) < values.size())
        values.erase(values.begin(), values.begin() + skip);
    std::sort(values.begin(), values.end());
    if (values.empty() || fraction >= 1)
        return 0;
    const int n = int(values.size());
    int from = 0;
    int to = n;
    // Cuts both ends of the sorted values, the top by `drop` and the bottom by at least two. With
    // 20 values, fraction 0.1 and drop 5, `from` is max(1, 2) = 2 and `to` is 15, so 13 values are
    // averaged. Fewer than 8 values get a plain mean.
    if (n >= 8 && drop < n && fraction > 0) {
        from = std::max(int(std::floor(float(n - drop) * fraction)), 2);
        to = n - drop;
    }
    // The cuts can meet: 8 values with drop 6 give 2 and 2, and the division below would be by
    // zero.
    if (from >= to)
        return 0;
    float sum = 0;
    for (int i = from; i < to; ++i)
        sum += values[std::size_t(i)];
    return sum / float(to - from);
}

// Grows with the square of the class: 350 gives 245388 bytes, 700 four times that.
float Speedtest::sizeClassBytes(int sizeClass)
{
    const float ratio = float(sizeClass) / 350.0f;
    return ratio * ratio * 245388.0f;
}

// Picks the largest class that all streams together could fetch within the test time plus 5
// seconds at the given speed. At 20 Mbps with 4 streams and 10 seconds, class 3000 would take
// about 28.8 s and class 2000 about 12.8 s, so 2000 is chosen. If none fits, the smallest is used.
int Speedtest::chooseDownloadSize(float mbps, int streams, int seconds)
{
    static constexpr int classes[] = { 350, 500, 750, 1000, 1500, 2000, 3000, 3500, 4000 };
    // Avoids dividing by a speed of zero below.
    if (mbps == 0)
        return 350;
    for (auto it = std::rbegin(classes); it != std::rend(classes); ++it)
        if (float(seconds + 5) >= sizeClassBytes(*it) * float(streams) * 8.0f / (mbps * 1'000'000.0f))
            return *it;
    return 350;
}

QJsonObject Speedtest::Result::toJson() const
{
    QJsonObject o {
        { QStringLiteral("serverName"), server.name },
        { QStringLiteral("serverCountry"), server.country },
        { QStringLiteral("serverDistance"), server.distance },
        { QStringLiteral("downloadSpeed"), double(downloadSpeed) },
        { QStringLiteral("downloadVolume"), double(downloadBytes / 1048576.0f) },
        { QStringLiteral("downloadSamples"), toArray(downloadSamples) },
        { QStringLiteral("uploadSpeed"), double(uploadSpeed) },
        { QStringLiteral("uploadVolume"), double(uploadBytes / 1048576.0f) },
        { QStringLiteral("uploadSamples"), toArray(uploadSamples) },
    };
    // The key is left out entirely when bufferbloat was not measured, so a reader must not count
    // on it.
    if (hasBufferbloat)
        o[QStringLiteral("bufferbloat")] = QJsonObject {
            { QStringLiteral("grade"), grade },
            { QStringLiteral("noloadRtt"), noloadRtt },
            { QStringLiteral("noloadJitter"), double(noloadJitter) },
            { QStringLiteral("downloadRtt"), downloadRtt },
            { QStringLiteral("downloadJitter"), double(downloadJitter) },
            { QStringLiteral("uploadRtt"), uploadRtt },
            { QStringLiteral("uploadJitter"), double(uploadJitter) },
        };
    return o;
}
