#include "proxy/rules/syntax/Attributes.h"

#include "proxy/rules/ProxyRule.h"

#include <stdexcept>

namespace proxy_rules {

FeedResult Attribute::feed(TokenKind kind, const QString& text)
{
    if (const auto result = feedOpenChild(kind, text))
        return *result;
    if (kind == TokenKind::CloseBracket) {
        closed = true;
        return FeedResult::consumed();
    }
    if (kind != TokenKind::Word)
        return FeedResult::refused();
    if (text == QLatin1String("off"))
        addChild<attribute::Off>();
    else if (text == QLatin1String("cdn"))
        addChild<attribute::CDN>();
    else if (text == QLatin1String("dns"))
        addChild<attribute::DNS>();
    else if (text == QLatin1String("launcher"))
        addChild<attribute::Launcher>();
    else
        return FeedResult::refused();
    return FeedResult::consumed();
}

namespace attribute {

FeedResult Off::feed(TokenKind kind, const QString&)
{
    if (kind != TokenKind::CloseBracket)
        return FeedResult::refused();
    closed = true;
    return FeedResult::passOn();
}

void Off::export_rule(ProxyRule& rule) const
{
    rule.off = true;
}

void CDN::export_rule(ProxyRule& rule) const
{
    if (rule.cdn)
        throw std::logic_error("The rule already has attribute `cdn`");
    rule.cdn = true;
}

void DNS::export_rule(ProxyRule& rule) const
{
    if (rule.dns)
        throw std::logic_error("The rule already has attribute `dns`");
    rule.dns = true;
}

FeedResult Launcher::feed(TokenKind kind, const QString& text)
{
    if (kind == TokenKind::Word && text == QLatin1String("enabled")) {
        enabled = true;
        return FeedResult::consumed();
    }
    if (kind != TokenKind::CloseBracket)
        return FeedResult::refused();
    closed = true;
    return FeedResult::passOn();
}

void Launcher::export_rule(ProxyRule& rule) const
{
    if (rule.launcher)
        throw std::logic_error("The rule already has attribute `launcher`");
    rule.launcher = true;
    rule.launcher_enabled = enabled;
}

} // namespace attribute
} // namespace proxy_rules
