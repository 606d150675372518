#include "FuzzInputs.h"

#include "diagnostics/dns/DnsMessage.h"
#include "diagnostics/dns/DomainNameServer.h"

#include <memory>

void fuzzDnsMessagesInput(const std::uint8_t* data, std::size_t size)
{
    // A buffer of exactly the input's size, so that a read past the message is caught.
    const auto copy = std::make_unique<std::uint8_t[]>(size ? size : 1);
    for (std::size_t i = 0; i < size; ++i)
        copy[i] = data[i];
    const dns::MessageReader reader({ copy.get(), size });

    const auto header = reader.header();
    if (!header)
        return;

    // The DNS server's watch, with the input as the answer to the query it names.
    if (const auto question = reader.question(dns::headerSize)) {
        DomainNameServer server;
        server.compile_domain_template("*.example");
        server.compile_domain_template(dns::joinLabels(question->name).empty() ? "x" : dns::joinLabels(question->name));
        UdpFlow flow;
        flow.remote = boost::asio::ip::address_v4(0x7f000035);
        flow.remote_port = 53;
        flow.local_port = 40000;
        server.filter_outbound(flow, dns::makeQuery(header->id, dns::joinLabels(question->name), question->type));
        std::vector<std::uint8_t> answer(copy.get(), copy.get() + size);
        server.filter_inbound(flow, answer);
    }
    std::size_t offset = dns::headerSize;
    for (unsigned i = 0; i < header->questions; ++i) {
        const auto question = reader.question(offset);
        if (!question)
            return;
        (void)dns::joinLabels(question->name);
        offset = question->end;
    }
    const unsigned records = unsigned(header->answers) + header->authorities + header->additionals;
    for (unsigned i = 0; i < records; ++i) {
        const auto record = reader.record(offset);
        if (!record)
            return;
        if (record->type == dns::typeCname) {
            dns::Labels alias;
            (void)reader.name(record->data, alias);
        }
        offset = record->end;
    }
}
