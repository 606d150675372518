#pragma once

#include "capture/packet/UdpPacketFilter.h"
#include "diagnostics/dns/DomainTemplateTree.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Rewrites DNS answers for the apps' `[dns] redirect <template> to <address>` rules: while the
// rule's app is enabled, a name that matches the template resolves to the address. A question
// for IPv6 addresses is answered "No such name", so that the app falls back to IPv4.
//
// Built once on the GUI thread when the capture back-end is constructed (`clear`, `add_app`),
// read without a lock afterwards; apps' enabled states are asked at every answer.
// `process_answer` runs on the capture threads; calls that pass a result pointer share one
// reusable buffer, so the caller serialises them and is done with the copy before the next.
class DnsRedirector {
public:
    struct Redirection {
        const void* app = nullptr; // not owned
        std::function<bool()> app_enabled;
        std::uint32_t address = 0; // network order, as written into an A record
    };
    // (template, IPv4 address in network order), in rule order.
    using RedirectionList = std::vector<std::pair<std::string, std::uint32_t>>;

    DnsRedirector();
    ~DnsRedirector();
    DnsRedirector(const DnsRedirector&) = delete;
    DnsRedirector& operator=(const DnsRedirector&) = delete;

    void clear();
    // A refused template costs only its own pair. A template already added by an earlier app
    // is taken over by this one.
    void add_app(const void* app, std::function<bool()> appEnabled, const RedirectionList& redirections);

    // The answer rewritten for the first matching redirection of an enabled app: Replace with a
    // new answer in `fakeAnswer`, SendModified when addresses were overwritten in place (in a
    // copy when `result` is given: it then points at the copy, and `datagram` stays as it came),
    // none when the datagram is no answer of ours or does not read to its end. Nothing is
    // written before the whole answer has been read.
    std::optional<UdpVerdict> process_answer(std::uint8_t* datagram, std::size_t length,
        std::vector<std::uint8_t>& fakeAnswer, std::uint8_t** result = nullptr);

private:
    domain_name_server::DomainTemplateTree<Redirection> tree;
    std::vector<std::uint8_t> buffer;
};
