#include "proxy/rules/syntax/Root.h"

#include "proxy/rules/syntax/Attributes.h"
#include "proxy/rules/syntax/Statements.h"

namespace proxy_rules {

FeedResult Root::feed(TokenKind kind, const QString& text)
{
    if (in_comment) {
        if (kind == TokenKind::LineEnd)
            in_comment = false;
        return FeedResult::consumed();
    }
    if (kind == TokenKind::CommentStart) {
        in_comment = true;
        return FeedResult::consumed();
    }
    if (kind == TokenKind::LineEnd)
        return FeedResult::consumed();
    if (const auto result = feedOpenChild(kind, text))
        return *result;

    if (kind == TokenKind::OpenBracket) {
        addChild<Attribute>();
        return FeedResult::consumed();
    }
    if (kind == TokenKind::Blank)
        return FeedResult::consumed();
    if (kind != TokenKind::Word)
        return FeedResult::refused();

    std::unique_ptr<Expression> statement = makeStatement(text);
    // Attribute clauses written before the statement belong to it.
    while (!children.empty() && dynamic_cast<Attribute*>(children.back().get())) {
        statement->children.push_back(std::move(children.back()));
        children.pop_back();
    }
    children.push_back(std::move(statement));
    return FeedResult::consumed();
}

std::unique_ptr<Expression> Root::makeStatement(const QString& word)
{
    RulesContext& ctx = *context;
    if (word == QLatin1String("proxify"))
        return std::make_unique<Proxify>(ctx);
    if (word == QLatin1String("pass"))
        return std::make_unique<Pass>(ctx);
    if (word == QLatin1String("drop"))
        return std::make_unique<Drop>(ctx);
    if (word == QLatin1String("define"))
        return std::make_unique<Define>(ctx);
    if (word == QLatin1String("default"))
        return std::make_unique<Default>(ctx);
    if (word == QLatin1String("redirect"))
        return std::make_unique<Redirect>(ctx);
    if (word == QLatin1String("logconnection"))
        return std::make_unique<LogConnection>(ctx);
    if (word == QLatin1String("logerror"))
        return std::make_unique<LogError>(ctx);
    if (word == QLatin1String("forceregion"))
        return std::make_unique<ForceRegion>(ctx);
    return std::make_unique<UnknownExpr>(ctx, word);
}

} // namespace proxy_rules
