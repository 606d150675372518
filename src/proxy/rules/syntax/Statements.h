#pragma once

#include "proxy/rules/ProxyRule.h"
#include "proxy/rules/syntax/Expression.h"

// The statements of the rules language. Attribute clauses written before a statement are its
// first children; its body list follows them.
namespace proxy_rules {

// The optional connection protocol of a statement header ("tcp" / "udp").
class HasConnTransportInHeader {
public:
    std::optional<std::uint8_t> protocol;
};

// The optional IP version of a statement header ("ipv4" / "ipv6").
class HasConnIPVersionInHeader {
public:
    std::optional<std::uint8_t> ip_version;
};

// Header words shared by proxify and the five statements below.
class ConnectionHeader : public HasConnTransportInHeader, public HasConnIPVersionInHeader {
protected:
    // Takes "tcp", "udp", "ipv4", "ipv6"; false for any other word.
    bool takeHeaderWord(const QString& word);
    void exportHeader(ProxyRule& rule) const;
};

// "proxify [tcp|udp] [ipv4|ipv6] [via N proto [and N proto]...] { ... }"
class Proxify : public Expression, public ConnectionHeader {
public:
    using Expression::Expression;
    FeedResult feed(TokenKind kind, const QString& text) override;
    void export_rule(ProxyRule& rule) const override;

    BridgeCounts bridges;
    std::optional<std::uint8_t> pending_count;
    int bridge_state = 0; // 0 header, 1 a count is expected, 2 a bridge protocol is expected
};

// "pass", "drop", "logconnection", "logerror", "forceregion": protocol and IP version only.
class HasOnlyConnProtoInHeader : public Expression, public ConnectionHeader {
public:
    using Expression::Expression;
    FeedResult feed(TokenKind kind, const QString& text) override;
    void export_rule(ProxyRule& rule) const override;
    virtual void rule_kind(ProxyRule& rule) const = 0;
};

class Pass : public HasOnlyConnProtoInHeader {
public:
    using HasOnlyConnProtoInHeader::HasOnlyConnProtoInHeader;
    void rule_kind(ProxyRule& rule) const override { rule.kind = ProxyRule::Pass; }
};

class Drop : public HasOnlyConnProtoInHeader {
public:
    using HasOnlyConnProtoInHeader::HasOnlyConnProtoInHeader;
    void rule_kind(ProxyRule& rule) const override { rule.kind = ProxyRule::Drop; }
};

class LogConnection : public HasOnlyConnProtoInHeader {
public:
    using HasOnlyConnProtoInHeader::HasOnlyConnProtoInHeader;
    void rule_kind(ProxyRule& rule) const override { rule.kind = ProxyRule::LogConnection; }
    void export_rule(ProxyRule& rule) const override;
};

class LogError : public HasOnlyConnProtoInHeader {
public:
    using HasOnlyConnProtoInHeader::HasOnlyConnProtoInHeader;
    void rule_kind(ProxyRule& rule) const override { rule.kind = ProxyRule::LogError; }
};

class ForceRegion : public HasOnlyConnProtoInHeader {
public:
    using HasOnlyConnProtoInHeader::HasOnlyConnProtoInHeader;
    void rule_kind(ProxyRule& rule) const override { rule.kind = ProxyRule::ForceRegion; }
};

// "default { ... }": the app's default settings.
class Default : public Expression {
public:
    using Expression::Expression;
    FeedResult feed(TokenKind kind, const QString& text) override;
    void export_rule(ProxyRule& rule) const override;
};

// "define { name: text, ...; }": variables for the statements after it.
class Define : public Expression {
public:
    using Expression::Expression;
    FeedResult feed(TokenKind kind, const QString& text) override;
    void export_rule(ProxyRule& rule) const override;
};

// "redirect <source> to <destination>;". Takes blanks: "to" switches to the destination only
// right after a blank.
class Redirect : public Expression {
public:
    explicit Redirect(RulesContext& context);
    FeedResult feed(TokenKind kind, const QString& text) override;
    void export_rule(ProxyRule& rule) const override;

    QString source;
    QString destination;
    int part = 0; // 0 source, 1 destination
    bool blank_seen = false;
};

// A statement word the language does not define: ignored up to "}" and reported.
class UnknownExpr : public Expression {
public:
    UnknownExpr(RulesContext& context, QString word);
    FeedResult feed(TokenKind kind, const QString& text) override;
    void export_rule(ProxyRule& rule) const override;

    QString word;
};

} // namespace proxy_rules
