#pragma once

#include "proxy/rules/syntax/KvValues.h"

// The key/value body of a statement: a list of items, each "key: value;".
namespace proxy_rules::kv_list {

// One "key: value" of a statement body. The value node is made when the colon arrives; once it
// has closed, the next token closes the item and goes back to the list.
class SystemItem : public Expression {
public:
    SystemItem(RulesContext& context, const QString& name);
    FeedResult feed(TokenKind kind, const QString& text) override;

    Key key;
    QString name; // kept for an undefined key

private:
    void createValue();
};

// One variable of a "define" body: "name: text, text;" (the colon is optional).
class UserItem : public Expression {
public:
    UserItem(RulesContext& context, const QString& name);
    FeedResult feed(TokenKind kind, const QString& text) override;
    // Variables were taken while feeding: nothing goes into the record.
    void export_rule(ProxyRule&) const override { }

    QString name;
    QString current;
    bool colon_expected = true;

private:
    void commit();
};

// The items between "{" and "}"; closes on "}" and leaves it to the statement.
template <typename Item> class List : public Expression {
public:
    using Expression::Expression;
    FeedResult feed(TokenKind kind, const QString& text) override
    {
        if (const auto result = feedOpenChild(kind, text))
            return *result;
        if (kind == TokenKind::Word) {
            addChild<Item>(text);
            return FeedResult::consumed();
        }
        if (kind == TokenKind::CloseBrace) {
            closed = true;
            return FeedResult::passOn();
        }
        return FeedResult::refused();
    }
};

} // namespace proxy_rules::kv_list
