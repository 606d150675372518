#pragma once

#include "app/core/Countable.h"
#include "catalogue/App.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

class IpPrefixSet;
struct SipMessage;

// The app record of the game with app id 33. The user may pin one of the game's destination
// servers (its "forceregion" rules); the packet filter then drops every UDP flow of the game to
// the address ranges of the others. While the pin is on, the record follows the game's SIP voice
// calls (signalling on UDP port 6250) and lets the signalling and the RTP media the voice server
// offers pass unchanged, outside the redirection.
//
// Threads: the pin is chosen on the GUI thread; the packet threads call owns_udp_session, and
// the WinpkFilter packet thread (one thread) calls both filters, which alone touch the voice
// sessions. The blocked ranges and the alias have reader/writer locks of their own, the flag is
// atomic; no operation holds two locks.
class Overwatch : public App {
public:
    Overwatch(const AppDescriptor& descriptor, std::shared_ptr<const DatacenterTable> datacenters,
        std::optional<ProxyRuleSet> rules, QObject* parent, Timing timing = {});
    ~Overwatch() override;

    // One call of the voice chat, by its Call-ID.
    struct VoiceChatSession : Countable<VoiceChatSession> {
        enum class State : std::uint8_t { New = 0, InviteSent = 1, Established = 3, ByeSent = 4 };
        State state = State::New;
        std::optional<std::uint32_t> rtp_address; // host order
        std::optional<std::uint16_t> rtp_port;
    };

    // --- The pinned destination server (GUI thread, reads from any thread) ---
    bool use_specific_ds() const { return flag.load(); }
    std::string specific_ds_alias() const;
    // The position among the forceregion rules of the first whose alias is `alias`.
    std::optional<std::size_t> specific_ds_index(const std::string& alias) const;
    // There is a destination server to pin at `index`.
    bool can_pin(std::size_t index) const { return !pin_of(index).second.empty(); }
    // Stores the choice and pins the destination server at `index`; false (and nothing changed)
    // when there is none there, it has no alias to be stored under, or the store refused.
    [[nodiscard]] bool select_specific_ds(std::size_t index);
    // Stores the pin switched off, then switches it off; the alias stays for the game page to
    // preselect. False (the pin stays) when the store refused.
    [[nodiscard]] bool clear_specific_ds();

    [[nodiscard]] bool reset() override;
    bool owns_udp_session(const std::array<std::uint8_t, 16>& remote, int protocol) const override;
    std::optional<UdpVerdict> filter_outbound(const UdpFlow& flow, std::span<const std::uint8_t> payload) override;
    std::optional<UdpVerdict> filter_inbound(const UdpFlow& flow, std::span<std::uint8_t> payload) override;

    // The voice sessions; the packet thread's, read by tests when no datagram is handled.
    const std::unordered_map<std::string, std::unique_ptr<VoiceChatSession>>& voice_chat_sessions() const
    {
        return sessions;
    }

private:
    // The ranges of every forceregion rule but the one at `index`, and that rule's alias (empty
    // when there is no rule there).
    std::pair<std::shared_ptr<const IpPrefixSet>, std::string> pin_of(std::size_t index) const;
    void install_blocked(std::shared_ptr<const IpPrefixSet> set);
    void take_stored(const QString& name, const QVariant& value);
    bool belongs_to_rtp_session(const UdpFlow& flow) const;
    void register_rtp_endpoint(VoiceChatSession& session, const SipMessage& message);

    std::atomic<bool> flag { false };
    mutable std::shared_mutex aliasLock;
    std::string alias;
    mutable std::shared_mutex blockedLock;
    std::shared_ptr<const IpPrefixSet> blocked;
    std::unordered_map<std::string, std::unique_ptr<VoiceChatSession>> sessions;
};

// The same game under the app ids 790 and 1217; behaves as Overwatch.
class Overwatch2 : public Overwatch {
public:
    using Overwatch::Overwatch;
    ~Overwatch2() override = default;
};
