#pragma once

#include "proxy/rules/syntax/Expression.h"

namespace proxy_rules {

// One attribute clause "[word]" written before a statement; the root moves it into the
// statement that follows. Holds at most one attribute node.
class Attribute : public Expression {
public:
    using Expression::Expression;
    FeedResult feed(TokenKind kind, const QString& text) override;
};

namespace attribute {

// The attribute words; each closes on "]" and leaves it to its clause.
class Off : public Expression {
public:
    using Expression::Expression;
    FeedResult feed(TokenKind kind, const QString& text) override;
    void export_rule(ProxyRule& rule) const override;
};

class CDN : public Off {
public:
    using Off::Off;
    void export_rule(ProxyRule& rule) const override;
};

class DNS : public Off {
public:
    using Off::Off;
    void export_rule(ProxyRule& rule) const override;
};

// "launcher", optionally followed by "enabled".
class Launcher : public Expression {
public:
    using Expression::Expression;
    FeedResult feed(TokenKind kind, const QString& text) override;
    void export_rule(ProxyRule& rule) const override;

    bool enabled = false;
};

} // namespace attribute
} // namespace proxy_rules
