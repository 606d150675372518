#pragma once

#include "proxy/rules/RuleTables.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct ProxyRule;

namespace proxy_rules {

// Token kinds of the rules lexer. When two kinds match a text of the same length the lower id
// wins; 0 and 17 are never produced.
enum class TokenKind : std::uint8_t {
    Comma = 1,
    Colon = 2,
    Semicolon = 3,
    Dot = 4,
    Dash = 5,
    Underscore = 6,
    Star = 7,
    Slash = 8,
    OpenBrace = 9,
    CloseBrace = 10,
    OpenParenthesis = 11,
    CloseParenthesis = 12,
    OpenBracket = 13,
    CloseBracket = 14,
    Blank = 15,
    EscapedBlank = 16,
    CommentStart = 18,
    LineEnd = 19,
    Word = 20,
    Variable = 21,
    Duration = 22,
    Number = 23,
    Other = 24,
};
constexpr int tokenKindCount = 25;

// With `handled` false the node leaves the token to its parent; with `handled` true and
// `accepted` false the node owns the token and refuses it, which ends the parse.
struct FeedResult {
    bool accepted = false;
    bool handled = false;

    static FeedResult consumed() { return { true, true }; }
    static FeedResult refused() { return { false, true }; }
    static FeedResult passOn() { return { false, false }; }
};

// State shared by every node of one parse.
class RulesContext {
public:
    // Variables of "define" statements by name with the leading '$', in definition order.
    QHash<QString, QStringList> variables;
    std::shared_ptr<const DatacenterTable> datacenters; // may be absent
    std::shared_ptr<const IpGroupTable> ip_groups;
    // The line of the token being fed (from 1), for errors that name it.
    int line = 1;

    // The texts of a variable; raises the undefined-variable error. Every use counts against a
    // budget, so that variables defined from variables cannot blow a short text up into
    // exponential work.
    QStringList expand(const QString& variable);
    void defineValue(const QString& variable, QString value);

    // Caps on what variables may expand to in one parse: UTF-16 units of text, each value also
    // counting for the memory a text costs beyond its characters.
    static constexpr qsizetype maxExpandedUnits = 16 * 1024 * 1024;
    static constexpr qsizetype valueOverhead = 32;
    static constexpr qsizetype maxValuesPerVariable = 65536;

private:
    qsizetype expandedUnits = 0;
};

// Base of every syntax-tree node. Nodes own their children.
class Expression {
public:
    explicit Expression(RulesContext& context)
        : context(&context)
    {
    }
    virtual ~Expression() = default;
    Expression(const Expression&) = delete;
    Expression& operator=(const Expression&) = delete;

    virtual FeedResult feed(TokenKind kind, const QString& text) = 0;
    // By default exports every child, in order, into the same record.
    virtual void export_rule(ProxyRule& rule) const;

    bool closed = false;
    bool takes_blanks = false;
    std::vector<std::unique_ptr<Expression>> children;
    RulesContext* context;

protected:
    // The common first step: offer the token to the last child while it is open. A blank is
    // taken at once for a child that does not take blanks. No value when the node must act.
    std::optional<FeedResult> feedOpenChild(TokenKind kind, const QString& text);

    template <typename Node, typename... Args> Node& addChild(Args&&... args)
    {
        auto node = std::make_unique<Node>(*context, std::forward<Args>(args)...);
        Node& ref = *node;
        children.push_back(std::move(node));
        return ref;
    }
};

// Conversions of number tokens; each raises std::invalid_argument with its message.
std::uint8_t toUInt8(const QString& digits); // "Cannot convert to 8-bit unsigned"
std::uint16_t toPort(const QString& digits); // "Cannot convert port to 16-bit unsigned"
std::uint32_t toUInt32(const QString& digits); // "Cannot convert to 32-bit unsigned"
// A decimal unsigned 32-bit number and nothing else.
std::optional<std::uint32_t> parseId(const QString& text);

std::string utf8(const QString& text);

} // namespace proxy_rules
