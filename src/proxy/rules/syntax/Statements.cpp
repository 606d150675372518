#include "proxy/rules/syntax/Statements.h"

#include "proxy/rules/syntax/KvList.h"

#include <stdexcept>

namespace proxy_rules {

using kv_list::List;
using kv_list::SystemItem;
using kv_list::UserItem;

bool ConnectionHeader::takeHeaderWord(const QString& word)
{
    if (word == QLatin1String("tcp") || word == QLatin1String("udp")) {
        if (protocol)
            throw std::invalid_argument("Protocol has been already defined");
        protocol = word == QLatin1String("tcp") ? 6 : 17;
        return true;
    }
    if (word == QLatin1String("ipv4") || word == QLatin1String("ipv6")) {
        if (ip_version)
            throw std::invalid_argument("IP version has been already defined");
        ip_version = word == QLatin1String("ipv4") ? 4 : 6;
        return true;
    }
    return false;
}

void ConnectionHeader::exportHeader(ProxyRule& rule) const
{
    if (protocol) {
        rule.has_protocol = true;
        rule.protocol = *protocol;
    }
    if (ip_version) {
        rule.allows_ipv4 = *ip_version == 4;
        rule.allows_ipv6 = *ip_version == 6;
    }
}

// ---- proxify

FeedResult Proxify::feed(TokenKind kind, const QString& text)
{
    if (const auto result = feedOpenChild(kind, text))
        return *result;
    switch (kind) {
    case TokenKind::OpenBrace: addChild<List<SystemItem>>(); return FeedResult::consumed();
    case TokenKind::CloseBrace: closed = true; return FeedResult::consumed();
    case TokenKind::Word:
        if (bridge_state == 0) {
            if (takeHeaderWord(text))
                return FeedResult::consumed();
            if (text == QLatin1String("and"))
                pending_count.reset();
            else if (text != QLatin1String("via"))
                return FeedResult::refused();
            bridge_state = 1;
            return FeedResult::consumed();
        }
        if (bridge_state == 2) {
            if (text == QLatin1String("tcp")) {
                bridges.presence |= BridgeCounts::Tcp;
                bridges.tcp = *pending_count;
            } else if (text == QLatin1String("udp")) {
                bridges.presence |= BridgeCounts::Udp;
                bridges.udp = *pending_count;
            } else if (text == QLatin1String("icmp")) {
                bridges.presence |= BridgeCounts::Icmp;
                bridges.icmp = *pending_count;
            } else {
                throw std::invalid_argument("Unknown bridge protocol: " + utf8(text));
            }
            bridge_state = 0;
            return FeedResult::consumed();
        }
        return FeedResult::refused();
    case TokenKind::Number:
        if (bridge_state != 1)
            return FeedResult::refused();
        if (pending_count)
            throw std::invalid_argument("Number of bridges has been already defined");
        pending_count = toUInt8(text);
        bridge_state = 2;
        return FeedResult::consumed();
    default: return FeedResult::refused();
    }
}

void Proxify::export_rule(ProxyRule& rule) const
{
    rule.kind = ProxyRule::Proxify;
    exportHeader(rule);
    rule.bridges = bridges;
    Expression::export_rule(rule);
}

// ---- pass, drop, logconnection, logerror, forceregion

FeedResult HasOnlyConnProtoInHeader::feed(TokenKind kind, const QString& text)
{
    if (const auto result = feedOpenChild(kind, text))
        return *result;
    switch (kind) {
    case TokenKind::OpenBrace: addChild<List<SystemItem>>(); return FeedResult::consumed();
    case TokenKind::CloseBrace: closed = true; return FeedResult::consumed();
    case TokenKind::Word: return takeHeaderWord(text) ? FeedResult::consumed() : FeedResult::refused();
    default: return FeedResult::refused();
    }
}

void HasOnlyConnProtoInHeader::export_rule(ProxyRule& rule) const
{
    rule_kind(rule);
    exportHeader(rule);
    Expression::export_rule(rule);
}

void LogConnection::export_rule(ProxyRule& rule) const
{
    HasOnlyConnProtoInHeader::export_rule(rule);
    if (!rule.duration)
        throw std::invalid_argument("Rule logconnection must have duration");
}

// ---- default, define

FeedResult Default::feed(TokenKind kind, const QString& text)
{
    if (const auto result = feedOpenChild(kind, text))
        return *result;
    if (kind == TokenKind::OpenBrace) {
        addChild<List<SystemItem>>();
        return FeedResult::consumed();
    }
    if (kind == TokenKind::CloseBrace) {
        closed = true;
        return FeedResult::consumed();
    }
    return FeedResult::refused();
}

void Default::export_rule(ProxyRule& rule) const
{
    rule.kind = ProxyRule::Default;
    Expression::export_rule(rule);
}

FeedResult Define::feed(TokenKind kind, const QString& text)
{
    if (const auto result = feedOpenChild(kind, text))
        return *result;
    if (kind == TokenKind::OpenBrace) {
        addChild<List<UserItem>>();
        return FeedResult::consumed();
    }
    if (kind == TokenKind::CloseBrace) {
        closed = true;
        return FeedResult::consumed();
    }
    return FeedResult::refused();
}

void Define::export_rule(ProxyRule& rule) const
{
    rule.kind = ProxyRule::Define;
    Expression::export_rule(rule);
}

// ---- redirect

Redirect::Redirect(RulesContext& context)
    : Expression(context)
{
    takes_blanks = true;
}

FeedResult Redirect::feed(TokenKind kind, const QString& text)
{
    if (const auto result = feedOpenChild(kind, text))
        return *result;
    if (kind == TokenKind::Blank) {
        blank_seen = true;
        return FeedResult::consumed();
    }
    if (kind == TokenKind::Semicolon) {
        if (source.isEmpty())
            throw std::invalid_argument("Source domain name is not defined");
        if (destination.isEmpty())
            throw std::invalid_argument("Destination domain name is not defined");
        closed = true;
        return FeedResult::consumed();
    }
    if (kind == TokenKind::Word && text == QLatin1String("to") && blank_seen)
        part = 1;
    else
        (part == 0 ? source : destination) += text;
    blank_seen = false;
    return FeedResult::consumed();
}

void Redirect::export_rule(ProxyRule& rule) const
{
    rule.kind = ProxyRule::Redirect;
    rule.redirect.emplace(utf8(source), utf8(destination));
    Expression::export_rule(rule);
}

// ---- undefined statement

UnknownExpr::UnknownExpr(RulesContext& context, QString word)
    : Expression(context)
    , word(std::move(word))
{
}

FeedResult UnknownExpr::feed(TokenKind kind, const QString&)
{
    if (kind == TokenKind::CloseBrace)
        closed = true;
    return FeedResult::consumed();
}

void UnknownExpr::export_rule(ProxyRule& rule) const
{
    rule.kind = ProxyRule::Undefined;
    rule.addProblem("Unknown rule: " + utf8(word));
}

} // namespace proxy_rules
