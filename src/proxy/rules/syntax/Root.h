#pragma once

#include "proxy/rules/syntax/Expression.h"

namespace proxy_rules {

// The top of a rules text: skips comments and line ends, opens statements and attribute
// clauses. Its children are the top-level nodes in text order, the last one possibly open.
class Root : public Expression {
public:
    using Expression::Expression;
    FeedResult feed(TokenKind kind, const QString& text) override;

    bool in_comment = false;

private:
    std::unique_ptr<Expression> makeStatement(const QString& word);
};

} // namespace proxy_rules
