#include "proxy/dns/DnsRedirector.h"

#include "app/log/Log.h"
#include "diagnostics/dns/DnsMessage.h"
#include "diagnostics/dns/DomainNameServer.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr std::uint32_t fakeAnswerTtl = 900;

std::string dottedAddress(std::uint32_t networkOrder)
{
    char text[INET_ADDRSTRLEN] {};
    ::inet_ntop(AF_INET, &networkOrder, text, sizeof text);
    return text;
}

// The header and question of `answer` with a new RCODE and counts, cut after the question.
std::vector<std::uint8_t> headerAndQuestion(
    const std::uint8_t* answer, std::size_t questionEnd, std::uint8_t rcode, std::uint16_t answers)
{
    std::vector<std::uint8_t> out(answer, answer + questionEnd);
    out[3] = static_cast<std::uint8_t>((out[3] & 0xf0) | rcode);
    dns::MessageWriter::putU16(out, 6, answers);
    dns::MessageWriter::putU16(out, 8, 0);
    dns::MessageWriter::putU16(out, 10, 0);
    return out;
}

} // namespace

std::shared_ptr<DnsRedirector::Redirection> DomainTreeNode::add_template(const std::string& domainTemplate)
{
    if (!domain_name_server::checkDomainTemplate(domainTemplate))
        return nullptr;
    DomainTreeNode* node = this;
    std::size_t end = domainTemplate.size();
    for (;;) {
        const auto dot = end == 0 ? std::string::npos : domainTemplate.rfind('.', end - 1);
        const std::size_t start = dot == std::string::npos ? 0 : dot + 1;
        auto& child = node->children[domainTemplate.substr(start, end - start)];
        if (!child)
            child = std::make_unique<DomainTreeNode>();
        node = child.get();
        if (dot == std::string::npos)
            break;
        end = dot;
    }
    if (!node->entry)
        node->entry = std::make_shared<DnsRedirector::Redirection>();
    return node->entry;
}

std::vector<std::shared_ptr<DnsRedirector::Redirection>> DomainTreeNode::find(
    std::span<const std::string_view> labels) const
{
    std::vector<std::shared_ptr<DnsRedirector::Redirection>> out;
    collect(labels, out);
    return out;
}

void DomainTreeNode::collect(
    std::span<const std::string_view> labels, std::vector<std::shared_ptr<DnsRedirector::Redirection>>& out) const
{
    if (labels.empty()) {
        if (entry)
            out.push_back(entry);
        return;
    }
    if (const auto it = children.find(std::string(labels.back())); it != children.end())
        it->second->collect(labels.first(labels.size() - 1), out);
    if (const auto it = children.find("*"); it != children.end() && it->second->entry)
        out.push_back(it->second->entry);
}

DnsRedirector::DnsRedirector()
    : root(std::make_unique<DomainTreeNode>())
{
}

DnsRedirector::~DnsRedirector() = default;

void DnsRedirector::clear()
{
    root = std::make_unique<DomainTreeNode>();
}

void DnsRedirector::add_app(const void* app, std::function<bool()> appEnabled, const RedirectionList& redirections)
{
    if (!app)
        return;
    for (const auto& [domainTemplate, address] : redirections) {
        if (const auto entry = root->add_template(domainTemplate)) {
            entry->app = app;
            entry->app_enabled = appEnabled;
            entry->address = address;
        }
    }
}

std::optional<UdpVerdict> DnsRedirector::process_answer(
    std::uint8_t* datagram, std::size_t length, std::vector<std::uint8_t>& fakeAnswer, std::uint8_t** result)
{
    const dns::MessageReader reader({ datagram, length });
    const auto header = reader.header();
    // One question, or the answer section cannot be found.
    if (length <= dns::headerSize || !header || !header->isResponse() || header->questions != 1)
        return std::nullopt;
    const auto question = reader.question(dns::headerSize);
    if (!question)
        return std::nullopt;

    std::shared_ptr<Redirection> redirection;
    for (auto& candidate : root->find(question->name))
        if (candidate->app_enabled && candidate->app_enabled()) {
            redirection = std::move(candidate);
            break;
        }
    if (!redirection)
        return std::nullopt;

    if (question->type == dns::typeAaaa) {
        fakeAnswer = headerAndQuestion(datagram, question->end, dns::rcodeNameError, 0);
        LOG(debug,
            makeFormat("Create fake DNS-answer \"No such name\" for IPv6 for \"%1%\"")
                % dns::joinLabels(question->name));
        return UdpVerdict::Replace;
    }

    // Read every record before anything is written, so that an answer cut short stays as it came.
    std::vector<std::size_t> addresses;
    bool alias = false;
    std::size_t offset = question->end;
    for (unsigned i = 0; i < header->answers; ++i) {
        const auto record = reader.record(offset);
        if (!record)
            return std::nullopt;
        if (record->klass == dns::classIn && record->type == dns::typeA && record->dataLength == 4)
            addresses.push_back(record->data);
        else if (record->klass == dns::classIn && record->type == dns::typeCname)
            alias = true;
        offset = record->end;
    }

    if (!addresses.empty()) {
        std::uint8_t* target = datagram;
        if (result) {
            if (buffer.size() < length) {
                try {
                    buffer.resize(length);
                } catch (const std::bad_alloc&) {
                    LOG(error, "Cannot allocate mutable buffer of incoming UDP packet");
                    return std::nullopt;
                }
            }
            std::memcpy(buffer.data(), datagram, length);
            target = buffer.data();
            *result = target;
        }
        for (const std::size_t at : addresses) {
            std::uint32_t old = 0;
            std::memcpy(&old, target + at, 4);
            std::memcpy(target + at, &redirection->address, 4);
            LOG(debug,
                makeFormat("Overwrite address in DNS-answer for %1%: %2% -> %3%") % dns::joinLabels(question->name)
                    % dottedAddress(old) % dottedAddress(redirection->address));
        }
        return UdpVerdict::SendModified;
    }

    // Only a question for an IPv4 address gets a made-up A record; an answer without addresses to
    // any other question (MX, TXT, ...) is no place for one.
    if (question->type == dns::typeA && (header->answers == 0 || alias)) {
        fakeAnswer = headerAndQuestion(datagram, question->end, dns::rcodeNoError, 1);
        const auto* address = reinterpret_cast<const std::uint8_t*>(&redirection->address);
        dns::MessageWriter writer(std::move(fakeAnswer));
        writer.record(dns::headerSize, dns::typeA, dns::classIn, fakeAnswerTtl, { address, 4 });
        fakeAnswer = writer.take();
        LOG(debug,
            makeFormat("Created fake DNS-answer instead of non-existing: %1% -> %2%") % dns::joinLabels(question->name)
                % dottedAddress(redirection->address));
        return UdpVerdict::Replace;
    }
    return std::nullopt;
}
