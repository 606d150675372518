#pragma once

#include "proxy/rules/syntax/KvValues.h"

// Value nodes of a statement body that hold ports and numbers.
namespace proxy_rules::kv_list {

// One port range: "80", "1000-2000", "from 1000", "to 99", a range with "except 5" or
// "except (5, 6)". Closes on "," or ";" and leaves the token to its Ports node.
class PortRange : public Expression {
public:
    PortRange(RulesContext& context, Key key);
    FeedResult feed(TokenKind kind, const QString& text) override;
    void export_rule(ProxyRule& rule) const override;

    Key key;
    std::uint16_t from = 0;
    std::uint16_t to = 65535;
    std::vector<std::uint16_t> excepted;
    int state = 0;

private:
    FeedResult closeAndPassOn();
};

// Port ranges separated by ","; made with its first range.
class Ports : public Expression {
public:
    Ports(RulesContext& context, Key key);
    FeedResult feed(TokenKind kind, const QString& text) override;

    Key key;
};

// "tcp_bridges", "udp_bridges", "icmp_bridges": one number.
class BridgesNumber : public Expression {
public:
    BridgesNumber(RulesContext& context, Key key);
    FeedResult feed(TokenKind kind, const QString& text) override;
    void export_rule(ProxyRule& rule) const override;

    Key key;
    std::optional<std::uint8_t> count;
};

// "tcp_connection_routes", "udp_connection_routes": "2 tcp, 1 udp" in any order.
class ConnectionRoutesNumber : public Expression {
public:
    ConnectionRoutesNumber(RulesContext& context, Key key);
    FeedResult feed(TokenKind kind, const QString& text) override;
    void export_rule(ProxyRule& rule) const override;

    Key key;
    std::optional<std::uint8_t> tcp;
    std::optional<std::uint8_t> udp;
    std::optional<std::uint8_t> pending;
};

// "semi_auto_fs": "true" or "false".
class Boolean : public Expression {
public:
    Boolean(RulesContext& context, Key key);
    FeedResult feed(TokenKind kind, const QString& text) override;
    void export_rule(ProxyRule& rule) const override;

    Key key;
    bool value = false;
};

// "duration": one duration token such as 10m.
class Duration : public Expression {
public:
    using Expression::Expression;
    FeedResult feed(TokenKind kind, const QString& text) override;
    void export_rule(ProxyRule& rule) const override;

    std::optional<std::uint64_t> seconds;
};

// A key the language does not define: everything up to ";" is ignored and the key is reported.
class Unknown : public Expression {
public:
    Unknown(RulesContext& context, QString name);
    FeedResult feed(TokenKind kind, const QString& text) override;
    void export_rule(ProxyRule& rule) const override;

    QString name;
};

} // namespace proxy_rules::kv_list
