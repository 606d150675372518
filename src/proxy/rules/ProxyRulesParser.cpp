#include "proxy/rules/ProxyRulesParser.h"

#include "proxy/rules/syntax/Lexer.h"
#include "proxy/rules/syntax/Root.h"

#include <stdexcept>

using namespace proxy_rules;

std::shared_ptr<ProxyRuleList> parse_proxy_rules(const QString& text,
    std::shared_ptr<const DatacenterTable> datacenters, std::shared_ptr<const IpGroupTable> ipGroups)
{
    RulesContext context;
    context.datacenters = std::move(datacenters);
    context.ip_groups = std::move(ipGroups);
    Root root(context);

    Lexer::tokenize(text, [&root, &context](TokenKind kind, const QString& token) {
        const FeedResult result = root.feed(kind, token);
        if (!result.accepted || !result.handled)
            throw std::invalid_argument("Cannot parse token: " + utf8(token));
        if (kind == TokenKind::LineEnd)
            ++context.line;
    });

    auto rules = std::make_shared<ProxyRuleList>();
    rules->reserve(root.children.size());
    for (const auto& node : root.children) {
        auto rule = std::make_shared<ProxyRule>();
        node->export_rule(*rule);
        rules->push_back(std::move(rule));
    }
    return rules;
}
