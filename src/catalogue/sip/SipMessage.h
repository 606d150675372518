#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A read-only reader of SIP messages and of the SDP body one may carry, enough to follow a voice
// call's set-up and tear-down in single UDP datagrams. Everything is a view into the datagram's
// payload (which must outlive the views); nothing is copied or allocated on success, and no
// input makes a reader read outside the payload. Any thread; no state.

enum class SipMethod : std::uint8_t {
    Invite = 0,
    Ack,
    Bye,
    Cancel,
    Register,
    Options,
    Prack,
    Subscribe,
    Notify,
    Publish,
    Info,
    Refer,
    Message,
    Update,
};

// One classified message: a request (method set), a response (status code set) or no SIP
// message at all (neither).
struct SipMessage {
    std::string_view text;
    std::optional<SipMethod> method;
    std::string_view method_token;
    std::optional<std::uint16_t> status_code;

    // Never fails: what is not a request line "METHOD sip:... SIP/..." nor a status line
    // "SIP/... <digits>" is no SIP message. Case-sensitive.
    static SipMessage parse(std::string_view payload);

    bool is_request() const { return method.has_value(); }
    bool is_response() const { return status_code.has_value(); }

    // Up to the first CR LF; the whole text when it holds none. For log lines.
    std::string_view first_line() const;
    // The value of the first header line named exactly `name` (case-sensitive, no compact form),
    // trimmed; empty when the header section has none.
    std::string_view header(std::string_view name) const;
    // What follows the first empty line; empty without one.
    std::string_view body() const;
};

// The three fields of an SDP connection line ("c=IN IP4 192.0.2.7").
struct SdpConnection {
    std::string_view net_type;
    std::string_view address_type;
    std::string_view address;
};

// The value of the first line of `body` that starts with `type` (the byte after the letter is
// skipped unread), right-trimmed; empty when there is none or it is empty. A line of the letter
// alone throws std::out_of_range.
std::string_view sdp_line_value(std::string_view body, char type);

// The first connection line; empty after logging "Error: " and the reason when it is missing or
// incomplete.
std::optional<SdpConnection> sdp_connection(std::string_view body);

// The port token of the first media line ("m=audio 49170 RTP/AVP 0" gives "49170"); empty after
// logging "Error: " and the reason when there is none.
std::optional<std::string_view> sdp_media_port(std::string_view body);

// A media port as SDP writes it: 1 to 5 decimal digits, 1 to 65535. Anything else (a sign, a
// letter, an empty token, 0 or more) is empty.
std::optional<std::uint16_t> sdp_port_number(std::string_view token);
