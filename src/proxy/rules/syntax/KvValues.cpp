#include "proxy/rules/syntax/KvValues.h"

#include "app/log/Log.h"
#include "proxy/rules/ProxyRule.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace proxy_rules::kv_list {

Key keyFromName(const QString& name)
{
    static const QHash<QString, Key> keys = {
        { QStringLiteral("file"), Key::File },
        { QStringLiteral("domain_name"), Key::DomainName },
        { QStringLiteral("remote_dc"), Key::RemoteDc },
        { QStringLiteral("remote_ip"), Key::RemoteIp },
        { QStringLiteral("remote_port"), Key::RemotePort },
        { QStringLiteral("local_port"), Key::LocalPort },
        { QStringLiteral("tcp_bridges"), Key::TcpBridges },
        { QStringLiteral("udp_bridges"), Key::UdpBridges },
        { QStringLiteral("icmp_bridges"), Key::IcmpBridges },
        { QStringLiteral("tcp_connection_routes"), Key::TcpConnectionRoutes },
        { QStringLiteral("udp_connection_routes"), Key::UdpConnectionRoutes },
        { QStringLiteral("semi_auto_fs"), Key::SemiAutoFs },
        { QStringLiteral("duration"), Key::Duration },
        { QStringLiteral("name"), Key::Name },
        { QStringLiteral("alias"), Key::Alias },
        { QStringLiteral("ip_group"), Key::IpGroups },
        { QStringLiteral("ip_groups"), Key::IpGroups },
    };
    return keys.value(name, Key::Unknown);
}

// ---- text lists

StringList::StringList(RulesContext& context)
    : Expression(context)
    , texts { QString() }
{
}

FeedResult StringList::feed(TokenKind kind, const QString& text)
{
    switch (kind) {
    case TokenKind::Comma: texts.push_back(QString()); break;
    case TokenKind::Semicolon: closed = true; break;
    case TokenKind::EscapedBlank: texts.back() += u' '; break;
    case TokenKind::Variable: {
        const QStringList values = context->expand(text);
        texts.pop_back();
        texts += values;
        if (texts.isEmpty())
            texts.push_back(QString());
        break;
    }
    default: texts.back() += text; break;
    }
    return FeedResult::consumed();
}

FeedResult Files::feed(TokenKind kind, const QString& text)
{
    // Braces may be part of a name ("{z}"), in pairs; one that closes nothing of the name closes
    // the statement.
    if (kind == TokenKind::OpenBrace)
        ++openBraces;
    if (kind == TokenKind::CloseBrace && openBraces-- == 0)
        throw std::invalid_argument("Missing `;` after the file names at line " + std::to_string(context->line));
    if (kind == TokenKind::Comma)
        openBraces = 0;
    const FeedResult result = StringList::feed(kind, text);
    if (closed && std::any_of(texts.cbegin(), texts.cend(), [](const QString& name) { return name.isEmpty(); }))
        throw std::invalid_argument("Empty file name at line " + std::to_string(context->line));
    return result;
}

void Files::export_rule(ProxyRule& rule) const
{
    std::vector<FilePattern> patterns;
    patterns.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts)
        patterns.emplace_back(text.toLower().toStdU16String());
    rule.files = std::move(patterns);
}

void DomainNames::export_rule(ProxyRule& rule) const
{
    if (!rule.domain_names)
        rule.domain_names.emplace();
    for (const QString& text : texts)
        rule.domain_names->push_back(utf8(text));
}

void DSName::export_rule(ProxyRule& rule) const
{
    rule.name = utf8(texts.value(0));
}

void DSAlias::export_rule(ProxyRule& rule) const
{
    rule.alias = utf8(texts.value(0));
}

// ---- ids

FeedResult RemoteDatacenters::feed(TokenKind kind, const QString& text)
{
    switch (kind) {
    case TokenKind::Comma: return FeedResult::consumed();
    case TokenKind::Semicolon: closed = true; return FeedResult::consumed();
    case TokenKind::Word:
    case TokenKind::Number: add(text); return FeedResult::consumed();
    case TokenKind::Variable:
        for (const QString& value : context->expand(text))
            add(value);
        return FeedResult::consumed();
    default: return FeedResult::refused();
    }
}

void RemoteDatacenters::add(const QString& text)
{
    if (text == QLatin1String("all")) {
        all = true;
        return;
    }
    const auto id = parseId(text);
    if (!id)
        throw std::invalid_argument("Bad datacenter ID: " + utf8(text));
    if (!context->datacenters)
        throw std::logic_error("Datacenterts is undefined");
    const auto found = context->datacenters->find(*id);
    if (found == context->datacenters->end()) {
        LOG(error, makeFormat("Datacenter #%1% not found") % *id);
        return;
    }
    datacenters.push_back(found->second);
}

void RemoteDatacenters::export_rule(ProxyRule& rule) const
{
    rule.all_datacenters = all;
    rule.remote_datacenters = datacenters;
}

FeedResult IpGroups::feed(TokenKind kind, const QString& text)
{
    switch (kind) {
    case TokenKind::Comma: return FeedResult::consumed();
    case TokenKind::Semicolon: closed = true; return FeedResult::consumed();
    case TokenKind::Word:
    case TokenKind::Number: add(text); return FeedResult::consumed();
    case TokenKind::Variable:
        for (const QString& value : context->expand(text))
            add(value);
        return FeedResult::consumed();
    default: return FeedResult::refused();
    }
}

void IpGroups::add(const QString& text)
{
    if (text.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) {
        all = true;
        return;
    }
    const auto id = parseId(text);
    if (!id)
        throw std::invalid_argument("Bad ip_group ID: " + utf8(text));
    std::shared_ptr<libbrevano::IpGroup> group;
    if (const IpGroupTable* table = context->ip_groups.get()) {
        if (const auto found = table->find(*id); found != table->end())
            group = found->second;
    }
    if (!group) {
        LOG(error, makeFormat("IpGroup #%1% not found") % *id);
        return;
    }
    groups.push_back(std::move(group));
}

void IpGroups::export_rule(ProxyRule& rule) const
{
    rule.all_ip_groups = all;
    if (!all)
        rule.ip_groups = groups;
}

// ---- address ranges

FeedResult RemoteIpRanges::feed(TokenKind kind, const QString& text)
{
    switch (kind) {
    case TokenKind::Colon:
    case TokenKind::Dot:
    case TokenKind::Slash:
    case TokenKind::Word:
    case TokenKind::Number: current += text; return FeedResult::consumed();
    case TokenKind::Comma: commit(); return FeedResult::consumed();
    case TokenKind::Semicolon:
        commit();
        closed = true;
        return FeedResult::consumed();
    case TokenKind::Variable:
        for (const QString& value : context->expand(text))
            addRange(value);
        return FeedResult::consumed();
    default: return FeedResult::refused();
    }
}

void RemoteIpRanges::commit()
{
    if (current.isEmpty())
        return;
    addRange(current);
    current.clear();
}

void RemoteIpRanges::addRange(const QString& text)
{
    if (text.isEmpty())
        return;
    if (ranges.add(utf8(text), 0) == IpPrefixSet::InvalidText)
        throw std::invalid_argument("Bad IP-range: " + utf8(text));
}

void RemoteIpRanges::export_rule(ProxyRule& rule) const
{
    rule.remote_ips = ranges;
}

} // namespace proxy_rules::kv_list
