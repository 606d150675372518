#include "proxy/rules/syntax/KvNumbers.h"

#include "proxy/rules/ProxyRule.h"

#include <stdexcept>

namespace proxy_rules::kv_list {

namespace {
// States of a port range.
enum : int {
    Start = 0,
    OnePort = 1,
    AfterDash = 2,
    RangeComplete = 3,
    AfterFrom = 4,
    AfterTo = 5,
    AfterExcept = 6,
    InExceptList = 7,
    AfterExceptedPort = 8,
    ExceptComplete = 9,
};
} // namespace

// ---- ports

PortRange::PortRange(RulesContext& context, Key key)
    : Expression(context)
    , key(key)
{
}

FeedResult PortRange::closeAndPassOn()
{
    closed = true;
    return FeedResult::passOn();
}

FeedResult PortRange::feed(TokenKind kind, const QString& text)
{
    const bool listEnd = kind == TokenKind::Comma || kind == TokenKind::Semicolon;
    switch (state) {
    case Start:
        if (kind == TokenKind::Number) {
            from = toPort(text);
            state = OnePort;
        } else if (kind == TokenKind::Word && text == QLatin1String("from")) {
            state = AfterFrom;
        } else if (kind == TokenKind::Word && text == QLatin1String("to")) {
            state = AfterTo;
        } else {
            return FeedResult::refused();
        }
        return FeedResult::consumed();
    case OnePort:
        if (kind == TokenKind::Dash) {
            state = AfterDash;
            return FeedResult::consumed();
        }
        if (listEnd) {
            to = from;
            return closeAndPassOn();
        }
        return FeedResult::refused();
    case AfterDash:
        if (kind != TokenKind::Number)
            return FeedResult::refused();
        to = toPort(text);
        state = RangeComplete;
        return FeedResult::consumed();
    case RangeComplete:
        if (kind == TokenKind::Word && text == QLatin1String("except")) {
            state = AfterExcept;
            return FeedResult::consumed();
        }
        return listEnd ? closeAndPassOn() : FeedResult::refused();
    case AfterFrom:
    case AfterTo:
        if (kind != TokenKind::Number)
            return FeedResult::refused();
        if (state == AfterFrom) {
            from = toPort(text);
            to = 65535;
        } else {
            from = 0;
            to = toPort(text);
        }
        state = RangeComplete;
        return FeedResult::consumed();
    case AfterExcept:
        if (kind == TokenKind::Number) {
            excepted.push_back(toPort(text));
            state = ExceptComplete;
        } else if (kind == TokenKind::OpenParenthesis) {
            state = InExceptList;
        } else {
            return FeedResult::refused();
        }
        return FeedResult::consumed();
    case InExceptList:
        if (kind != TokenKind::Number)
            return FeedResult::refused();
        excepted.push_back(toPort(text));
        state = AfterExceptedPort;
        return FeedResult::consumed();
    case AfterExceptedPort:
        if (kind == TokenKind::CloseParenthesis)
            state = ExceptComplete;
        else if (kind == TokenKind::Comma)
            state = InExceptList;
        else
            return FeedResult::refused();
        return FeedResult::consumed();
    case ExceptComplete: return listEnd ? closeAndPassOn() : FeedResult::refused();
    default: return FeedResult::refused();
    }
}

void PortRange::export_rule(ProxyRule& rule) const
{
    PortRangeValue range { from, to, excepted };
    if (key == Key::LocalPort) {
        if (!rule.local_ports)
            rule.local_ports.emplace();
        rule.local_ports->push_back(std::move(range));
    } else {
        rule.remote_ports.push_back(std::move(range));
    }
}

Ports::Ports(RulesContext& context, Key key)
    : Expression(context)
    , key(key)
{
    addChild<PortRange>(key);
}

FeedResult Ports::feed(TokenKind kind, const QString& text)
{
    if (const auto result = feedOpenChild(kind, text))
        return *result;
    if (kind == TokenKind::Comma) {
        addChild<PortRange>(key);
        return FeedResult::consumed();
    }
    if (kind == TokenKind::Semicolon) {
        closed = true;
        return FeedResult::consumed();
    }
    return FeedResult::refused();
}

// ---- numbers

BridgesNumber::BridgesNumber(RulesContext& context, Key key)
    : Expression(context)
    , key(key)
{
}

FeedResult BridgesNumber::feed(TokenKind kind, const QString& text)
{
    if (kind == TokenKind::Number) {
        if (count)
            throw std::invalid_argument("Number of bridge has been already defined");
        count = toUInt8(text);
        return FeedResult::consumed();
    }
    if (kind == TokenKind::Semicolon) {
        closed = true;
        return FeedResult::consumed();
    }
    return FeedResult::refused();
}

void BridgesNumber::export_rule(ProxyRule& rule) const
{
    // A value closed before any number ("tcp_bridges: ;") counts as 0 bridges.
    const std::uint8_t value = count.value_or(0);
    RuleSettings& settings = rule.settingsForWrite();
    switch (key) {
    case Key::TcpBridges:
        if (settings.presence & RuleSettings::TcpBridges)
            throw std::logic_error("Allow only one default value for number of TCP bridges");
        settings.presence |= RuleSettings::TcpBridges;
        settings.tcp_bridges = value;
        break;
    case Key::UdpBridges:
        if (settings.presence & RuleSettings::UdpBridges)
            throw std::logic_error("Allow only one default value for number of UDP bridges");
        settings.presence |= RuleSettings::UdpBridges;
        settings.udp_bridges = value;
        break;
    default: settings.icmp_bridges = value; break;
    }
}

ConnectionRoutesNumber::ConnectionRoutesNumber(RulesContext& context, Key key)
    : Expression(context)
    , key(key)
{
}

FeedResult ConnectionRoutesNumber::feed(TokenKind kind, const QString& text)
{
    switch (kind) {
    case TokenKind::Comma: return FeedResult::consumed();
    case TokenKind::Semicolon: closed = true; return FeedResult::consumed();
    case TokenKind::Number:
        if (pending)
            throw std::invalid_argument("Number of bridges has been already defined");
        pending = toUInt8(text);
        return FeedResult::consumed();
    case TokenKind::Word:
        if (!pending)
            throw std::invalid_argument("Number of bridges has not been defined");
        if (text == QLatin1String("tcp"))
            std::swap(pending, tcp);
        else if (text == QLatin1String("udp"))
            std::swap(pending, udp);
        else
            throw std::invalid_argument("Unknown protocol");
        return FeedResult::consumed();
    default: return FeedResult::refused();
    }
}

void ConnectionRoutesNumber::export_rule(ProxyRule& rule) const
{
    if (!tcp && !udp)
        throw std::logic_error("No connection routes defined");
    RuleSettings& settings = rule.settingsForWrite();
    if (key == Key::TcpConnectionRoutes) {
        if (settings.presence & RuleSettings::TcpConnectionRoutes)
            throw std::logic_error("TCP connection routes has been already defined");
        settings.tcp_routes_over_tcp = tcp.value_or(0);
        settings.tcp_routes_over_udp = udp.value_or(0);
        settings.presence |= RuleSettings::TcpConnectionRoutes;
    } else {
        if (settings.presence & RuleSettings::UdpConnectionRoutes)
            throw std::logic_error("UDP connection routes has been already defined");
        settings.udp_routes_over_tcp = tcp.value_or(0);
        settings.udp_routes_over_udp = udp.value_or(0);
        settings.presence |= RuleSettings::UdpConnectionRoutes;
    }
}

Boolean::Boolean(RulesContext& context, Key key)
    : Expression(context)
    , key(key)
{
}

FeedResult Boolean::feed(TokenKind kind, const QString& text)
{
    if (kind == TokenKind::Word) {
        if (text == QLatin1String("true"))
            value = true;
        else if (text == QLatin1String("false"))
            value = false;
        else
            throw std::invalid_argument("Invalid boolean value: " + utf8(text));
        return FeedResult::consumed();
    }
    if (kind == TokenKind::Semicolon) {
        closed = true;
        return FeedResult::consumed();
    }
    return FeedResult::refused();
}

void Boolean::export_rule(ProxyRule& rule) const
{
    rule.settingsForWrite().semi_auto_fs = value;
}

FeedResult Duration::feed(TokenKind kind, const QString& text)
{
    if (kind == TokenKind::Duration) {
        const QChar unit = text.back();
        const std::uint64_t multiplier = unit == u'h' ? 3600 : unit == u'm' ? 60 : 1;
        seconds = std::uint64_t(toUInt32(text.chopped(1))) * multiplier;
        return FeedResult::consumed();
    }
    if (kind == TokenKind::Semicolon) {
        closed = true;
        return FeedResult::consumed();
    }
    return FeedResult::refused();
}

void Duration::export_rule(ProxyRule& rule) const
{
    if (!seconds)
        throw std::logic_error("No duration to export");
    rule.duration = seconds;
}

Unknown::Unknown(RulesContext& context, QString name)
    : Expression(context)
    , name(std::move(name))
{
}

FeedResult Unknown::feed(TokenKind kind, const QString&)
{
    if (kind == TokenKind::Semicolon)
        closed = true;
    return FeedResult::consumed();
}

void Unknown::export_rule(ProxyRule& rule) const
{
    rule.addProblem("Unknown key: " + utf8(name));
}

} // namespace proxy_rules::kv_list
