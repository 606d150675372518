// The pinned destination server of the Overwatch games and the voice-chat tracking that keeps
// their SIP signalling and RTP media outside the redirection while a server is pinned.
#include "catalogue/Overwatch.h"

#include "app/log/Log.h"
#include "capture/prefix/IpPrefixSet.h"
#include "catalogue/sip/SipMessage.h"

#include <boost/asio/ip/address_v4.hpp>

#include <mutex>

namespace {

constexpr std::uint16_t sipSignallingPort = 6250;

std::string_view payloadText(std::span<const std::uint8_t> payload)
{
    return { reinterpret_cast<const char*>(payload.data()), payload.size() };
}

std::string dottedAddress(std::uint32_t hostOrder)
{
    return boost::asio::ip::address_v4(hostOrder).to_string();
}

} // namespace

Overwatch::Overwatch(const AppDescriptor& descriptor, std::shared_ptr<const DatacenterTable> datacenters,
    std::optional<ProxyRuleSet> rules, QObject* parent, Timing timing)
    : App(descriptor, std::move(datacenters), std::move(rules), parent, timing)
    , blocked(std::make_shared<IpPrefixSet>())
{
    connect(this, &App::new_property_from_disk_created, this, &Overwatch::take_stored);
}

Overwatch::~Overwatch() = default;

std::string Overwatch::specific_ds_alias() const
{
    std::shared_lock lock(aliasLock);
    return alias;
}

std::optional<std::size_t> Overwatch::specific_ds_index(const std::string& wanted) const
{
    if (!m_rule_list)
        return std::nullopt;
    std::size_t position = 0;
    for (const auto& rule : *m_rule_list) {
        if (!rule || rule->kind != ProxyRule::ForceRegion)
            continue;
        if (rule->alias && *rule->alias == wanted)
            return position;
        ++position;
    }
    return std::nullopt;
}

std::pair<std::shared_ptr<const IpPrefixSet>, std::string> Overwatch::pin_of(std::size_t index) const
{
    auto candidate = std::make_shared<IpPrefixSet>();
    std::string chosen;
    if (!m_rule_list)
        return { candidate, chosen };
    std::size_t position = 0;
    for (const auto& rule : *m_rule_list) {
        if (!rule || rule->kind != ProxyRule::ForceRegion)
            continue;
        if (position++ == index)
            chosen = rule->alias.value_or(std::string());
        else if (rule->remote_ips)
            candidate->copy_from(*rule->remote_ips);
    }
    return { candidate, chosen };
}

void Overwatch::install_blocked(std::shared_ptr<const IpPrefixSet> set)
{
    {
        std::unique_lock lock(blockedLock);
        blocked.swap(set);
    }
    // The replaced set is released here, outside the lock.
}

bool Overwatch::select_specific_ds(std::size_t index)
{
    auto [candidate, chosen] = pin_of(index);
    // A rule without an alias could not be found again after a restart: nothing to pin.
    if (chosen.empty()) {
        LOG(error, makeFormat("No destination server at index %1% for application %2%") % index % m_id);
        return false;
    }
    if (!set_properties({ { "specific_ds_alias", QString::fromStdString(chosen) }, { "use_specific_ds", true } }))
        return false;
    install_blocked(std::move(candidate));
    {
        std::unique_lock lock(aliasLock);
        alias = chosen;
    }
    flag.exchange(true);
    return true;
}

bool Overwatch::clear_specific_ds()
{
    if (!set_property("use_specific_ds", false))
        return false;
    install_blocked(std::make_shared<IpPrefixSet>());
    flag.exchange(false);
    return true;
}

void Overwatch::take_stored(const QString& name, const QVariant& value)
{
    if (name == QLatin1String("use_specific_ds")) {
        flag.exchange(value.toBool());
    } else if (name == QLatin1String("specific_ds_alias")) {
        std::unique_lock lock(aliasLock);
        alias = value.toString().toStdString();
    } else {
        return;
    }
    // A stored pin is enforced again as soon as both halves are known; one whose server the
    // rules no longer name is not enforced.
    const auto pinned = specific_ds_alias();
    if (!flag.load() || pinned.empty())
        return;
    if (const auto index = specific_ds_index(pinned)) {
        install_blocked(pin_of(*index).first);
    } else {
        LOG(error,
            makeFormat("[Overwatch] Stored destination server %1% of application %2% is gone; not pinned") % pinned
                % m_id);
        flag.exchange(false);
        install_blocked(std::make_shared<IpPrefixSet>());
    }
}

bool Overwatch::reset()
{
    // The reset erases the stored pin with every other row; the alias stays for the game page
    // to preselect, as after switching the pin off.
    if (!App::reset())
        return false;
    install_blocked(std::make_shared<IpPrefixSet>());
    flag.exchange(false);
    setProperty("use_specific_ds", false);
    return true;
}

bool Overwatch::owns_udp_session(const std::array<std::uint8_t, 16>& remote, int protocol) const
{
    if (protocol != 17)
        return false;
    static constexpr std::uint8_t mappedPrefix[12] = { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff };
    const bool ipv4 = std::equal(std::begin(mappedPrefix), std::end(mappedPrefix), remote.begin());
    std::shared_lock lock(blockedLock);
    if (!blocked || blocked->empty())
        return false;
    return ipv4 ? blocked->findIpv4(remote.data() + 12) : blocked->findIpv6(remote.data());
}

bool Overwatch::belongs_to_rtp_session(const UdpFlow& flow) const
{
    const auto address = flow.remote.to_v4().to_uint();
    for (const auto& [callId, session] : sessions)
        if (session->rtp_address && session->rtp_port && *session->rtp_address == address
            && *session->rtp_port == flow.remote_port)
            return true;
    return false;
}

std::optional<UdpVerdict> Overwatch::filter_outbound(const UdpFlow& flow, std::span<const std::uint8_t> payload)
{
    if (!flag.load() || !flow.remote.is_v4())
        return std::nullopt;
    if (belongs_to_rtp_session(flow)) {
        LOG(debug,
            makeFormat("[Overwatch] Outbound UDP-packet to %1%:%2% belongs to RTP-session") % flow.remote.to_string()
                % flow.remote_port);
        return UdpVerdict::Pass;
    }
    if (flow.remote_port != sipSignallingPort)
        return std::nullopt;
    const auto message = SipMessage::parse(payloadText(payload));
    if (!message.is_request() && !message.is_response())
        return std::nullopt;
    LOG(debug, "[Overwatch] Outbound SIP-message: " + std::string(message.first_line()));
    if (message.is_response()) {
        LOG(debug, "[Overwatch] Not a SIP-request, ignore");
        return UdpVerdict::Pass;
    }
    const auto callId = message.header("Call-ID");
    if (callId.empty()) {
        LOG(warning, "[Overwatch] No Call-ID found in the SIP-message");
        return UdpVerdict::Pass;
    }
    const std::string call(callId);
    if (*message.method == SipMethod::Invite) {
        auto& session = sessions[call];
        if (!session)
            session = std::make_unique<VoiceChatSession>();
        if (session->state == VoiceChatSession::State::New) {
            LOG(debug, makeFormat("[Overwatch] [Call #%1%] INVITE: Connection setup initiated") % call);
            session->state = VoiceChatSession::State::InviteSent;
        } else {
            LOG(notice, makeFormat("[Overwatch] [Call #%1%] INVITE: Duplicate, ignore") % call);
        }
    } else if (*message.method == SipMethod::Bye) {
        const auto it = sessions.find(call);
        if (it == sessions.end()) {
            LOG(notice, makeFormat("[Overwatch] [Call #%1%] BYE: No associated session found") % call);
        } else {
            it->second->state = VoiceChatSession::State::ByeSent;
            LOG(debug, makeFormat("[Overwatch] [Call #%1%] BYE: connection terminate initiated") % call);
        }
    }
    return UdpVerdict::Pass;
}

std::optional<UdpVerdict> Overwatch::filter_inbound(const UdpFlow& flow, std::span<std::uint8_t> payload)
{
    if (!flag.load() || !flow.remote.is_v4())
        return std::nullopt;
    if (belongs_to_rtp_session(flow)) {
        LOG(debug,
            makeFormat("[Overwatch] Inbound UDP-packet to %1%:%2% belongs to RTP-session") % flow.remote.to_string()
                % flow.remote_port);
        return UdpVerdict::Pass;
    }
    const auto message = SipMessage::parse(payloadText(payload));
    if (!message.is_request() && !message.is_response())
        return std::nullopt;
    LOG(debug, "[Overwatch] Inbound SIP-message: " + std::string(message.first_line()));
    if (message.is_request()) {
        LOG(debug, "[Overwatch] Not a SIP-response, ignore");
        return UdpVerdict::Pass;
    }
    const auto callId = message.header("Call-ID");
    if (callId.empty()) {
        LOG(warning, "[Overwatch] No Call-ID found in the SIP-message");
        return UdpVerdict::Pass;
    }
    const std::string call(callId);
    const auto it = sessions.find(call);
    if (it == sessions.end()) {
        LOG(notice,
            makeFormat("[Overwatch] [Call #%1%] No associated voice chat session found for inbound message") % call);
        return std::nullopt;
    }
    auto& session = *it->second;
    const auto status = *message.status_code;
    if (status == 200) {
        if (session.state == VoiceChatSession::State::InviteSent) {
            LOG(debug, makeFormat("[Overwatch] [Call #%1%] 200 OK: INVITE is accepted by the remote peer") % call);
            session.state = VoiceChatSession::State::Established;
            register_rtp_endpoint(session, message);
        } else if (session.state == VoiceChatSession::State::ByeSent) {
            LOG(debug, makeFormat("[Overwatch] [Call #%1%] 200 OK: BYE is accepted by the remote peer") % call);
            sessions.erase(it);
        }
    } else if (status == 403) {
        LOG(debug, makeFormat("[Overwatch] [Call #%1%] Ignore error 403 (access token already used)") % call);
    } else if (status >= 400 && status <= 699) {
        LOG(notice, makeFormat("[Overwatch] [Call #%1%] Close due to bad response code (%2%)") % call % status);
        sessions.erase(it);
    }
    return UdpVerdict::Pass;
}

void Overwatch::register_rtp_endpoint(VoiceChatSession& session, const SipMessage& message)
{
    const auto body = message.body();
    const auto connection = sdp_connection(body);
    if (!connection)
        return;
    if (connection->net_type != "IN") {
        LOG(error, "[Overwatch] Unsupported network type: " + std::string(connection->net_type));
        return;
    }
    if (connection->address_type != "IP4") {
        LOG(error, "[Overwatch] Unsupported address type: " + std::string(connection->address_type));
        return;
    }
    boost::system::error_code error;
    const auto address = boost::asio::ip::make_address_v4(std::string(connection->address), error);
    // Text that is no IPv4 address is kept as 0, which no datagram comes from.
    session.rtp_address = error ? 0u : address.to_uint();
    const auto token = sdp_media_port(body);
    if (!token)
        return;
    const auto port = sdp_port_number(*token);
    if (!port) {
        // A malformed port leaves the session without one (it never matches); the datagram
        // itself is handled as usual.
        LOG(error, "[Overwatch] Malformed RTP port: " + std::string(*token));
        return;
    }
    session.rtp_port = port;
    LOG(debug,
        makeFormat("[Overwatch] Registered RTP-session with %1%:%2%") % dottedAddress(*session.rtp_address) % *port);
}
