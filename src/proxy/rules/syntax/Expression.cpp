#include "proxy/rules/syntax/Expression.h"

#include "proxy/rules/ProxyRule.h"

#include <stdexcept>

namespace proxy_rules {

namespace {

// Digits only, at most `max`; no value on anything else or on overflow.
std::optional<std::uint64_t> decimal(const QString& text, std::uint64_t max)
{
    if (text.isEmpty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c.unicode() - u'0');
        if (value > max)
            return std::nullopt;
    }
    return value;
}

} // namespace

std::string utf8(const QString& text)
{
    return text.toStdString();
}

std::uint8_t toUInt8(const QString& digits)
{
    const auto value = decimal(digits, 0xFF);
    if (!value)
        throw std::invalid_argument("Cannot convert to 8-bit unsigned");
    return static_cast<std::uint8_t>(*value);
}

std::uint16_t toPort(const QString& digits)
{
    const auto value = decimal(digits, 0xFFFF);
    if (!value)
        throw std::invalid_argument("Cannot convert port to 16-bit unsigned");
    return static_cast<std::uint16_t>(*value);
}

std::uint32_t toUInt32(const QString& digits)
{
    const auto value = decimal(digits, 0xFFFFFFFFu);
    if (!value)
        throw std::invalid_argument("Cannot convert to 32-bit unsigned");
    return static_cast<std::uint32_t>(*value);
}

std::optional<std::uint32_t> parseId(const QString& text)
{
    const auto value = decimal(text, 0xFFFFFFFFu);
    if (!value)
        return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

QStringList RulesContext::expand(const QString& variable)
{
    const auto found = variables.constFind(variable);
    if (found == variables.constEnd())
        throw std::runtime_error("Variable `" + utf8(variable) + "` is undefined");
    for (const QString& value : *found)
        expandedUnits += valueOverhead + value.size();
    if (expandedUnits > maxExpandedUnits)
        throw std::runtime_error("Variables expand to too much text at `" + utf8(variable) + "`");
    return *found;
}

void RulesContext::defineValue(const QString& variable, QString value)
{
    QStringList& values = variables[variable];
    if (values.size() >= maxValuesPerVariable)
        throw std::runtime_error("Variable `" + utf8(variable) + "` has too many values");
    values.push_back(std::move(value));
}

void Expression::export_rule(ProxyRule& rule) const
{
    for (const auto& child : children)
        child->export_rule(rule);
}

std::optional<FeedResult> Expression::feedOpenChild(TokenKind kind, const QString& text)
{
    if (children.empty() || children.back()->closed)
        return std::nullopt;
    Expression& child = *children.back();
    if (kind == TokenKind::Blank && !child.takes_blanks)
        return FeedResult::consumed();
    const FeedResult result = child.feed(kind, text);
    if (result.handled)
        return result;
    return std::nullopt;
}

} // namespace proxy_rules
