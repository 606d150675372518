#include "proxy/rules/syntax/KvList.h"

#include "proxy/rules/syntax/KvNumbers.h"

namespace proxy_rules::kv_list {

SystemItem::SystemItem(RulesContext& context, const QString& name)
    : Expression(context)
    , key(keyFromName(name))
    , name(name)
{
}

FeedResult SystemItem::feed(TokenKind kind, const QString& text)
{
    if (children.empty()) {
        if (kind != TokenKind::Colon)
            return FeedResult::refused();
        createValue();
        return FeedResult::consumed();
    }
    if (children.back()->closed) {
        closed = true;
        return FeedResult::passOn();
    }
    if (const auto result = feedOpenChild(kind, text))
        return *result;
    return FeedResult::refused();
}

void SystemItem::createValue()
{
    switch (key) {
    case Key::File: addChild<Files>(); break;
    case Key::DomainName: addChild<DomainNames>(); break;
    case Key::RemoteDc: addChild<RemoteDatacenters>(); break;
    case Key::RemoteIp: addChild<RemoteIpRanges>(); break;
    case Key::RemotePort:
    case Key::LocalPort: addChild<Ports>(key); break;
    case Key::TcpBridges:
    case Key::UdpBridges:
    case Key::IcmpBridges: addChild<BridgesNumber>(key); break;
    case Key::TcpConnectionRoutes:
    case Key::UdpConnectionRoutes: addChild<ConnectionRoutesNumber>(key); break;
    case Key::SemiAutoFs: addChild<Boolean>(key); break;
    case Key::Duration: addChild<Duration>(); break;
    case Key::Name: addChild<DSName>(); break;
    case Key::Alias: addChild<DSAlias>(); break;
    case Key::IpGroups: addChild<IpGroups>(); break;
    case Key::Unknown: addChild<Unknown>(name); break;
    }
}

UserItem::UserItem(RulesContext& context, const QString& name)
    : Expression(context)
    , name(name)
{
}

FeedResult UserItem::feed(TokenKind kind, const QString& text)
{
    switch (kind) {
    case TokenKind::Comma: commit(); break;
    case TokenKind::Semicolon:
        commit();
        closed = true;
        break;
    case TokenKind::Colon:
        if (!colon_expected)
            return FeedResult::refused();
        colon_expected = false;
        break;
    case TokenKind::EscapedBlank: current += u' '; break;
    case TokenKind::Variable:
        // A copy: defining a variable from itself appends to the list being read.
        for (const QString& value : context->expand(text)) {
            current = value;
            commit();
        }
        break;
    default: current += text; break;
    }
    return FeedResult::consumed();
}

void UserItem::commit()
{
    if (current.isEmpty())
        return;
    context->defineValue(QLatin1Char('$') + name, std::move(current));
    current = QString();
}

} // namespace proxy_rules::kv_list
