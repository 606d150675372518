#pragma once

#include "capture/prefix/IpPrefixSet.h"
#include "proxy/rules/syntax/Expression.h"

// Value nodes of a statement body that hold texts, ids and address ranges. Each acts on every
// token itself and closes on ";".
namespace proxy_rules::kv_list {

// The keys of a statement body, by index.
enum class Key : std::uint8_t {
    File = 0,
    DomainName = 1,
    RemoteDc = 2,
    RemoteIp = 3,
    RemotePort = 4,
    LocalPort = 5,
    TcpBridges = 6,
    UdpBridges = 7,
    IcmpBridges = 8,
    TcpConnectionRoutes = 9,
    UdpConnectionRoutes = 10,
    SemiAutoFs = 11,
    Duration = 12,
    Name = 13,
    Alias = 14,
    IpGroups = 15,
    Unknown = 16,
};

Key keyFromName(const QString& name);

// Texts separated by ","; blanks never reach it, "\" stands for a space, a variable replaces the
// text it follows with its own texts.
class StringList : public Expression {
public:
    explicit StringList(RulesContext& context);
    FeedResult feed(TokenKind kind, const QString& text) override;

    QStringList texts;
};

// Executable names: an empty one would match every program, and a "}" that closes no "{" of its
// name means the list's ";" is missing (the brace would become part of a name); both are
// refused naming the line.
class Files : public StringList {
public:
    using StringList::StringList;
    FeedResult feed(TokenKind kind, const QString& text) override;
    void export_rule(ProxyRule& rule) const override;

private:
    int openBraces = 0; // of the name being read
};

class DomainNames : public StringList {
public:
    using StringList::StringList;
    void export_rule(ProxyRule& rule) const override;
};

class DSName : public StringList {
public:
    using StringList::StringList;
    void export_rule(ProxyRule& rule) const override;
};

class DSAlias : public StringList {
public:
    using StringList::StringList;
    void export_rule(ProxyRule& rule) const override;
};

// Datacenter ids or "all".
class RemoteDatacenters : public Expression {
public:
    using Expression::Expression;
    FeedResult feed(TokenKind kind, const QString& text) override;
    void export_rule(ProxyRule& rule) const override;

    std::vector<std::shared_ptr<Datacenter>> datacenters;
    bool all = false;

private:
    void add(const QString& text);
};

// IP-group ids or "all".
class IpGroups : public Expression {
public:
    using Expression::Expression;
    FeedResult feed(TokenKind kind, const QString& text) override;
    void export_rule(ProxyRule& rule) const override;

    std::vector<std::shared_ptr<libbrevano::IpGroup>> groups;
    bool all = false;

private:
    void add(const QString& text);
};

// Addresses and prefixes; a range text is joined from words, numbers, ':', '.' and '/'.
class RemoteIpRanges : public Expression {
public:
    using Expression::Expression;
    FeedResult feed(TokenKind kind, const QString& text) override;
    void export_rule(ProxyRule& rule) const override;

    IpPrefixSet ranges;
    QString current;

private:
    void commit();
    void addRange(const QString& text);
};

} // namespace proxy_rules::kv_list
