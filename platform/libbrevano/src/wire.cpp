/*
 * Turns the web service's JSON into typed values and offers them as flat records. readInitialData
 * and readAuthenticationAnswer take the root of an answer and hand nested elements to readers of
 * their own, which share the helpers for lists, addresses and prefixes. Bad input ends in
 * JsonReader::fail, which the readers rely on not to return. The view methods copy no text: their
 * records point into the answer object, which must stay alive and unchanged while a record is in
 * use.
 */
#include <libbrevano/wire.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>

namespace libbrevano::wire {

namespace {

// Borrows the string's storage. A temporary argument would leave the result dangling, so the views
// pass their own members only.
Text textOf(const std::string& s)
{
    return Text { s.data(), s.size() };
}

// Keeps the order of the array. Nothing here handles a failed read, so one bad element ends the
// reading of the whole list.
template <class T, class Read> std::vector<T> readList(const JsonReader& array, Read read)
{
    std::vector<T> out;
    const auto n = array.size(true);
    out.reserve(static_cast<std::size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        out.push_back(read(array[i]));
    return out;
}

template <class T> std::vector<T> readNumbers(const JsonReader& array)
{
    return readList<T>(array, [](const JsonReader& v) { return v.number<T>(); });
}

std::vector<std::string> readTexts(const JsonReader& array)
{
    return readList<std::string>(array, [](const JsonReader& v) { return v.text(); });
}

std::optional<ImageReference> readImage(const JsonReader& value)
{
    if (value.isMissing())
        return std::nullopt;
    value.expectObject();
    return ImageReference { value["address"].text(), value["hash"].textOr("") };
}

std::uint8_t prefixLength(const JsonReader& value, const std::string& text, std::size_t slash, int max)
{
    const std::string digits = text.substr(slash + 1);
    // std::stoi alone would accept a sign, leading spaces or trailing text, and could overflow;
    // three digits at most rule that out. "/24" gives 24, while "/", "/+8" and "/24/8" fail here
    // and "/999" fails at the maximum below.
    if (digits.empty() || digits.size() > 3 || !std::all_of(digits.begin(), digits.end(), ::isdigit))
        value.fail("expected a prefix length after \"/\", found \"" + text + "\"");
    const int length = std::stoi(digits);
    if (length > max)
        value.fail("prefix length " + digits + " is above " + std::to_string(max));
    return static_cast<std::uint8_t>(length);
}

} // namespace

BREVANO_CONTINENT readContinent(const JsonReader& value)
{
    static const std::pair<const char*, BREVANO_CONTINENT> codes[] = { { "NA", BREVANO_CONTINENT_NORTH_AMERICA },
        { "SA", BREVANO_CONTINENT_SOUTH_AMERICA }, { "EU", BREVANO_CONTINENT_EUROPE }, { "AS", BREVANO_CONTINENT_ASIA },
        { "AF", BREVANO_CONTINENT_AFRICA }, { "OC", BREVANO_CONTINENT_OCEANIA } };
    // The match is exact and case-sensitive: "EU" is accepted, "eu" fails.
    const std::string text = value.text();
    for (const auto& [code, bit] : codes)
        if (text == code)
            return bit;
    value.fail("expected a continent code (NA, SA, EU, AS, AF or OC), found \"" + text + "\"");
}

// The reverse of readContinent. A value that equals none of the six constants gives an empty text,
// not null, so the result can be used as a C string directly.
const char* continentCode(BREVANO_CONTINENT continent)
{
    switch (continent) {
    case BREVANO_CONTINENT_NORTH_AMERICA: return "NA";
    case BREVANO_CONTINENT_SOUTH_AMERICA: return "SA";
    case BREVANO_CONTINENT_EUROPE: return "EU";
    case BREVANO_CONTINENT_ASIA: return "AS";
    case BREVANO_CONTINENT_AFRICA: return "AF";
    case BREVANO_CONTINENT_OCEANIA: return "OC";
    default: return "";
    }
}

std::uint32_t readIpv4(const JsonReader& value)
{
    const std::string text = value.text();
    in_addr address {};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1)
        value.fail("expected an IPv4 address, found \"" + text + "\"");
    // Host byte order, so that masks can be applied with plain shifts: the parts 1, 2, 3 and 4
    // give 0x01020304. readIpv6 keeps its bytes in network order instead.
    return ntohl(address.s_addr);
}

std::array<std::uint8_t, 16> readIpv6(const JsonReader& value)
{
    const std::string text = value.text();
    std::array<std::uint8_t, 16> bytes {};
    if (inet_pton(AF_INET6, text.c_str(), bytes.data()) != 1)
        value.fail("expected an IPv6 address, found \"" + text + "\"");
    return bytes;
}

// Accepts an address with or without a prefix length; without one it is a single host, of length
// 32 or 128. Bits beyond the length are kept as sent, so readDatacenter and readGeolocationRange
// clear them themselves. IPv4 is tried first, and the address family found sets the highest length
// allowed.
Prefix readPrefix(const JsonReader& value)
{
    const std::string text = value.text();
    const auto slash = text.find('/');
    const std::string address = text.substr(0, slash);
    Prefix prefix;
    in_addr v4 {};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1) {
        prefix.ipv4 = ntohl(v4.s_addr);
        prefix.length = slash == std::string::npos ? 32 : prefixLength(value, text, slash, 32);
        return prefix;
    }
    if (inet_pton(AF_INET6, address.c_str(), prefix.ipv6.data()) == 1) {
        prefix.v6 = true;
        prefix.length = slash == std::string::npos ? 128 : prefixLength(value, text, slash, 128);
        return prefix;
    }
    value.fail("expected an IP address or prefix, found \"" + text + "\"");
}

// accessToken and continent stay on the answer; the record does not carry them.
AuthenticationResponse AuthenticationAnswer::view() const
{
    AuthenticationResponse r;
    r.first_flag = firstFlag;
    r.second_flag = secondFlag;
    r.error = textOf(error);
    r.reply_json = textOf(replyJson);
    r.isp_contract_name = textOf(ispContractName);
    r.isp_contract_image_url = textOf(ispContractImageUrl);
    r.user_id = userId;
    r.session_id = textOf(sessionId);
    r.reply_number = replyNumber;
    r.reply_option = replyOption;
    r.email = textOf(email);
    r.region = textOf(region);
    r.country = textOf(country);
    r.country_code = textOf(countryCode);
    r.city = textOf(city);
    r.asn = textOf(asn);
    r.isp = textOf(isp);
    r.ip = textOf(ip);
    r.ping_rule = pingRule;
    return r;
}

CityRecord City::view() const
{
    return CityRecord { id, textOf(name), textOf(secondText), continent };
}

BridgeServerRecord Bridge::view() const
{
    // The values are matched to the record's members by position. Neighbours of one type, such as
    // the two ports here or the texts in FinalServer::view, would change places without a compile
    // error if the order differed.
    return BridgeServerRecord { id, textOf(name), ipv4, ipv6, firstPort, secondPort, textOf(text), continent };
}

FinalServerRecord FinalServer::view() const
{
    return FinalServerRecord { id, textOf(name), textOf(alias), textOf(group), textOf(countryCode), continent, flag };
}

DatacenterRecord Datacenter::view() const
{
    DatacenterRecord r;
    r.id = id;
    r.city_id = cityId;
    r.subnet_count = subnets.size();
    // data() of an empty vector need not be null, so an empty list is given as a null pointer
    // along with its count of 0.
    r.subnets = subnets.empty() ? nullptr : subnets.data();
    r.latency_address = latencyAddress;
    r.latency_protocol = latencyProtocol;
    r.latency_port = latencyPort;
    r.latency_payload = latencyPayload.empty() ? nullptr : latencyPayload.data();
    r.latency_payload_size = latencyPayload.size();
    r.name = textOf(name);
    return r;
}

DatacenterBridgesMap InitialDataAnswer::datacenterBridges() const
{
    DatacenterBridgesMap map;
    // A datacenter without bridges still gets an entry, with an empty list. If an id occurs twice,
    // the later datacenter's bridges replace the earlier ones.
    for (const auto& dc : datacenters)
        map[dc.id].bridge_ids = dc.bridges;
    return map;
}

IpGroups InitialDataAnswer::ipGroupMap() const
{
    IpGroups map;
    // The map shares the groups with the answer instead of copying them; a repeated id keeps the
    // last group.
    for (const auto& group : ipGroups)
        map[group->id] = group;
    return map;
}

// Each entry holds two parallel lists in which the same index belongs together: pings of 20 for
// server 5 and 35 for server 7 give ids 5, 7 and pings 20, 35. Datacenters without pings get no
// entry.
std::shared_ptr<RemotePings> InitialDataAnswer::remotePings() const
{
    auto pings = std::make_shared<RemotePings>();
    auto entries = pings->entries.borrow_mut();
    for (const auto& dc : datacenters) {
        if (dc.remotePings.empty())
            continue;
        RemotePingsEntry entry;
        entry.datacenter_id = dc.id;
        for (const auto& [fs, ping] : dc.remotePings) {
            entry.final_server_ids.push_back(fs);
            entry.pings.push_back(ping);
        }
        entries->push_back(std::move(entry));
    }
    return pings;
}

Bridge readBridge(const JsonReader& v)
{
    v.expectObject();
    Bridge b;
    b.id = v["id"].number<BridgeServerID>();
    b.name = v["name"].text();
    // An address that is missing or an empty text leaves the slot at its default; any other text
    // has to parse, or the whole bridge fails.
    if (!v["ipv4"].textOr("").empty())
        b.ipv4 = IpAddressSlot::fromIpv4(readIpv4(v["ipv4"]));
    if (!v["ipv6"].textOr("").empty())
        b.ipv6 = IpAddressSlot::fromIpv6(readIpv6(v["ipv6"]));
    b.firstPort = v["firstPort"].number<Port>();
    b.secondPort = v["secondPort"].numberOr<Port>(0);
    b.text = v["text"].textOr("");
    b.continent = readContinent(v["continent"]);
    b.branch = v["branch"].textOr("");
    return b;
}

FinalServer readFinalServer(const JsonReader& v)
{
    v.expectObject();
    FinalServer f;
    f.id = v["id"].number<FinalServerID>();
    f.name = v["name"].text();
    f.alias = v["alias"].textOr("");
    f.group = v["group"].textOr("");
    f.countryCode = v["countryCode"].textOr("");
    f.continent = readContinent(v["continent"]);
    f.flag = v["flag"].numberOr<std::uint8_t>(0);
    // 0 stands for no address. Unlike in readBridge, an empty text is not taken as absent: it goes
    // to readIpv4 and fails there.
    f.address = v["address"].isMissing() ? 0 : readIpv4(v["address"]);
    if (!v["ipv6"].isMissing())
        f.ipv6 = IpAddressSlot::fromIpv6(readIpv6(v["ipv6"]));
    return f;
}

Datacenter readDatacenter(const JsonReader& v)
{
    v.expectObject();
    Datacenter d;
    d.id = v["id"].number<DatacenterID>();
    d.cityId = v["cityId"].number<CityID>();
    d.name = v["name"].text();
    const auto subnets = v["subnets"];
    for (qsizetype i = 0, n = subnets.size(true); i < n; ++i) {
        const Prefix p = readPrefix(subnets[i]);
        if (p.v6)
            subnets[i].fail("expected an IPv4 prefix");
        // Shifting a 32-bit value by 32 is undefined in C++, so length 0 is handled apart. Length
        // 20 shifts by 12 and gives 0xfffff000; length 32 shifts by 0 and keeps every bit.
        const std::uint32_t mask = p.length == 0 ? 0 : ~std::uint32_t(0) << (32 - p.length);
        // Clears the bits beyond the prefix, so a test of (address & mask) against the stored
        // network works: 0x0a010203 with length 16 is stored as 0x0a010000.
        d.subnets.push_back(DatacenterSubnet { mask, p.ipv4 & mask });
    }
    // The latency block is optional as a whole, but once present it needs an address, protocol and
    // port; only its payload may be left out.
    if (const auto latency = v["latency"]; !latency.isMissing()) {
        latency.expectObject();
        d.latencyAddress = readIpv4(latency["address"]);
        d.latencyProtocol = latency["protocol"].number<std::uint32_t>();
        d.latencyPort = latency["port"].number<Port>();
        const auto payload = latency["payload"];
        if (!payload.isMissing()) {
            // Without AbortOnBase64DecodingErrors Qt skips invalid characters and returns altered
            // bytes. toLatin1 turns characters outside Latin-1 into "?", which is not Base64
            // either, so such text fails too.
            const auto decoded
                = QByteArray::fromBase64Encoding(payload.qtext().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                payload.fail("expected Base64 text");
            d.latencyPayload.assign(decoded.decoded.begin(), decoded.decoded.end());
        }
    }
    d.bridges = readNumbers<BridgeServerID>(v["bridges"]);
    const auto pings = v["remotePings"];
    for (qsizetype i = 0, n = pings.size(true); i < n; ++i)
        d.remotePings.emplace_back(pings[i]["finalServerId"].number<FinalServerID>(), pings[i]["ping"].number<Ping>());
    return d;
}

City readCity(const JsonReader& v)
{
    v.expectObject();
    City c;
    c.id = v["id"].number<CityID>();
    c.name = v["name"].text();
    c.secondText = v["secondText"].textOr("");
    c.continent = readContinent(v["continent"]);
    return c;
}

std::shared_ptr<IpGroup> readIpGroup(const JsonReader& v)
{
    v.expectObject();
    auto g = std::make_shared<IpGroup>();
    g->id = v["id"].number<IpGroupID>();
    g->name = v["name"].textOr("");
    const auto ranges = v["ranges"];
    for (qsizetype i = 0, n = ranges.size(true); i < n; ++i) {
        // Ranges are split by address family, each list in the order sent, and their addresses
        // keep any bits beyond the length.
        const Prefix p = readPrefix(ranges[i]);
        if (p.v6)
            g->ipv6.push_back(IpGroup::Ipv6Range { p.ipv6, p.length });
        else
            g->ipv4.push_back(IpGroup::Ipv4Range { p.ipv4, p.length });
    }
    return g;
}

std::shared_ptr<AppRecord> readApp(const JsonReader& v)
{
    v.expectObject();
    auto a = std::make_shared<AppRecord>();
    a->id = v["id"].number<AppID>();
    a->name = v["name"].text();
    a->tags = v["tags"].textOr("");
    a->category = v["category"].textOr("");
    a->icon_url = v["iconUrl"].textOr("");
    a->icon_hash = v["iconHash"].textOr("");
    a->image_url = v["imageUrl"].textOr("");
    const auto flags = v["flags"];
    a->routes_configurable = flags["routesConfigurable"].booleanOr(false);
    a->supports_tcp = flags["supportsTcp"].booleanOr(false);
    a->supports_udp = flags["supportsUdp"].booleanOr(false);
    a->worldwide_selection = flags["worldwideSelection"].booleanOr(false);
    a->game_ping = flags["gamePing"].booleanOr(false);
    a->direct_rtt = flags["directRtt"].booleanOr(false);
    a->final_server_ids = readNumbers<FinalServerID>(v["finalServerIds"]);
    a->datacenter_ids = readNumbers<DatacenterID>(v["datacenterIds"]);
    a->regions = readList<RegionRecord>(v["regions"], [](const JsonReader& r) {
        r.expectObject();
        RegionRecord region;
        region.id = r["id"].number<std::int32_t>();
        region.name = r["name"].text();
        region.flag = readContinent(r["continent"]);
        region.final_server_ids = readNumbers<FinalServerID>(r["finalServerIds"]);
        region.datacenter_ids = readNumbers<std::int32_t>(r["datacenterIds"]);
        return region;
    });
    a->rules = v["rules"].textOr("");
    a->created_at = v["createdAt"].numberOr<std::uint64_t>(0);
    // Records whether the member was sent at all, which an empty quality_rules list does not tell.
    a->has_quality_rules = v.has("qualityRules");
    a->quality_rules = readList<QualityRuleRecord>(v["qualityRules"], [](const JsonReader& r) {
        r.expectObject();
        QualityRuleRecord rule;
        rule.protocol = r["protocol"].optionalNumber<std::int32_t>();
        rule.port_ranges = readList<PortRangeRecord>(r["portRanges"], [](const JsonReader& p) {
            p.expectObject();
            // A bound that was not sent stays unset instead of becoming 0, which is itself a port
            // number.
            return PortRangeRecord { p["first"].optionalNumber<std::uint32_t>(),
                p["last"].optionalNumber<std::uint32_t>() };
        });
        return rule;
    });
    return a;
}

std::shared_ptr<CommunityServerEntry> readCommunityServer(const JsonReader& v)
{
    v.expectObject();
    auto s = std::make_shared<CommunityServerEntry>();
    s->id = v["id"].number<CommunityServerID>();
    s->app_id = v["appId"].number<std::int32_t>();
    for (auto id : readNumbers<FinalServerID>(v["finalServerIds"]))
        s->final_servers.push_back(std::make_shared<CommunityFinalServer>(CommunityFinalServer { id }));
    for (auto id : readNumbers<DatacenterID>(v["datacenterIds"]))
        s->servers_b.push_back(std::make_shared<CommunityDatacenter>(CommunityDatacenter { id }));
    const auto extra = v["extra"];
    for (qsizetype i = 0, n = extra.size(true); i < n; ++i)
        s->servers_c.push_back(std::make_shared<CommunityExtra>(
            CommunityExtra { extra[i]["id"].number<std::int32_t>(), extra[i]["text"].textOr("") }));
    s->rules = v["rules"].textOr("");
    s->name = v["name"].text();
    s->game_description = v["gameDescription"].textOr("");
    s->game_name = v["gameName"].textOr("");
    s->created_at = v["createdAt"].optionalNumber<std::int64_t>();
    s->category = v["category"].textOr("");
    s->genres = readTexts(v["genres"]);
    s->image = readImage(v["image"]);
    s->provider = v["provider"].textOr("");
    s->provider_image = readImage(v["providerImage"]);
    s->website = v["website"].textOr("");
    s->online = v["online"].optionalNumber<std::int32_t>();
    // Stored in network byte order, unlike FinalServer::address, which stays in host order: the
    // parts 1, 2, 3 and 4 lie in memory as the bytes 1, 2, 3, 4. Compare the two only after
    // converting one. 0 stands for no address.
    s->address = v["address"].isMissing() ? 0 : htonl(readIpv4(v["address"]));
    s->number_a = v["numberA"].numberOr<std::uint16_t>(0);
    s->number_b = v["numberB"].numberOr<std::uint32_t>(0);
    return s;
}

// No rule at all gives nullopt. Inside a rule each member is optional by itself, so a setting that
// was not sent can be told from one sent as false or 0.
std::optional<PingRuleRecord> readPingRule(const JsonReader& v)
{
    if (v.isMissing())
        return std::nullopt;
    v.expectObject();
    PingRuleRecord rule;
    rule.use_icmp = v["useIcmp"].optionalBoolean();
    rule.use_tcp = v["useTcp"].optionalBoolean();
    rule.use_udp = v["useUdp"].optionalBoolean();
    rule.use_ipv4 = v["useIpv4"].optionalBoolean();
    rule.use_ipv6 = v["useIpv6"].optionalBoolean();
    rule.ping_only_bridges_in_fs_continent = v["pingOnlyBridgesInFsContinent"].optionalBoolean();
    rule.rate_limit = v["rateLimit"].optionalNumber<std::int32_t>();
    rule.threads_min = v["threadsMin"].optionalNumber<std::int32_t>();
    rule.threads_max = v["threadsMax"].optionalNumber<std::int32_t>();
    return rule;
}

BridgePing readBridgePing(const JsonReader& v)
{
    v.expectObject();
    BridgePing p;
    p.from = v["from"].number<BridgeServerID>();
    p.to = v["to"].number<BridgeServerID>();
    p.ping = static_cast<Ping>(v["ping"].integer(0, 60'000));
    return p;
}

GeolocationRange readGeolocationRange(const JsonReader& v)
{
    v.expectObject();
    const Prefix prefix = readPrefix(v["network"]);
    GeolocationRange r;
    r.v6 = prefix.v6;
    r.length = prefix.length;
    if (prefix.v6) {
        for (std::size_t i = 0; i < r.network6.size(); ++i) {
            // The number of prefix bits that fall into byte i. Length 20 gives 8, 8 and 4 for the
            // first three bytes and 0 for the rest, so the third is masked with 0xf0 and the later
            // ones become 0.
            const int bits = std::clamp(int(prefix.length) - int(i) * 8, 0, 8);
            r.network6[i] = bits == 0 ? 0 : prefix.ipv6[i] & std::uint8_t(0xff << (8 - bits));
        }
    } else {
        r.network = prefix.length == 0 ? 0 : prefix.ipv4 & (~std::uint32_t(0) << (32 - prefix.length));
    }
    r.countryCode = v["countryCode"].text();
    r.city = v["city"].text();
    return r;
}

// Reads the lists independently of each other. Ids that refer to another list, such as a
// datacenter's bridges, are taken as they are and not looked up here.
InitialDataAnswer readInitialData(const JsonReader& root)
{
    root.expectObject();
    InitialDataAnswer a;
    a.bridges = readList<Bridge>(root["bridges"], readBridge);
    a.finalServers = readList<FinalServer>(root["finalServers"], readFinalServer);
    a.datacenters = readList<Datacenter>(root["datacenters"], readDatacenter);
    a.cities = readList<City>(root["cities"], readCity);
    a.ipGroups = readList<std::shared_ptr<IpGroup>>(root["ipGroups"], readIpGroup);
    a.apps = readList<std::shared_ptr<AppRecord>>(root["apps"], readApp);
    a.communityServers = readList<std::shared_ptr<CommunityServerEntry>>(root["communityServers"], readCommunityServer);
    a.bridgePings = readList<BridgePing>(root["bridgePings"], readBridgePing);
    a.geolocations = readList<GeolocationRange>(root["geolocations"], readGeolocationRange);
    return a;
}

// authError decides what the answer must hold: without an error an access token is required, and
// with one the token and continent are not read and keep their defaults.
AuthenticationAnswer readAuthenticationAnswer(const JsonReader& root)
{
    root.expectObject();
    AuthenticationAnswer a;
    a.error = root["authError"].textOr("");
    if (const auto flags = root["flags"]; !flags.isMissing()) {
        if (flags.size() != 2)
            flags.fail("expected two flag bytes");
        // A plain 0 is also a null pointer constant and could be taken for a text key; the cast
        // selects the access by index.
        a.firstFlag = flags[qsizetype(0)].number<std::uint8_t>();
        a.secondFlag = flags[qsizetype(1)].number<std::uint8_t>();
    }
    if (const auto reply = root["reply"]; !reply.isMissing()) {
        reply.expectObject();
        // The reply is written anew from the parsed object, so it is not the text as sent: spacing
        // is gone and Qt orders the members by key, b and a becoming a and b.
        a.replyJson = QJsonDocument(reply.value().toObject()).toJson(QJsonDocument::Compact).toStdString();
    }
    if (const auto contract = root["ispContract"]; !contract.isMissing()) {
        a.ispContractName = contract["name"].text();
        a.ispContractImageUrl = contract["imageUrl"].textOr("");
    }
    a.userId = root["userId"].numberOr<std::uint32_t>(0);
    a.sessionId = root["sessionId"].textOr("");
    a.replyNumber = root["replyNumber"].numberOr<std::uint32_t>(0);
    a.replyOption = root["replyOption"].booleanOr(false);
    a.email = root["email"].textOr("");
    const auto location = root["location"];
    a.region = location["region"].textOr("");
    a.country = location["country"].textOr("");
    a.countryCode = location["countryCode"].textOr("");
    a.city = location["city"].textOr("");
    a.asn = location["asn"].textOr("");
    a.isp = location["isp"].textOr("");
    a.ip = location["ip"].textOr("");
    a.pingRule = readPingRule(root["pingRule"]);
    if (a.error.empty()) {
        a.accessToken = root["accessToken"].text();
        // text() alone would let an empty token through as a successful login.
        if (a.accessToken.empty())
            root["accessToken"].fail("expected a token, found an empty text");
        // 0 stands for a continent that was not sent; a code that was sent must be one
        // readContinent knows.
        a.continent = root["continent"].isMissing() ? 0 : readContinent(root["continent"]);
    }
    return a;
}

} // namespace libbrevano::wire
