#include "FuzzInputs.h"

#include <libbrevano/relay.h>

#include <cstdlib>
#include <vector>

namespace relay = libbrevano::relay;

void fuzzRelayFramesInput(const std::uint8_t* data, std::size_t size)
{
    // Exactly sized copies, so a read one byte past the input is caught.
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::string error;

    // As one datagram: a bridge ping or pong, or one frame.
    (void)relay::isPing(bytes.data(), bytes.size());
    (void)relay::pongSequence(bytes.data(), bytes.size());
    if (const auto header = relay::readDatagram(bytes.data(), bytes.size(), error)) {
        if (header->kind == relay::Kind::Open) {
            const auto open = relay::decodeOpen(bytes.data() + relay::headerSize, header->length, error);
            if (open) {
                // What decodes encodes to the same bytes.
                const auto again = relay::encodeOpen(*open);
                const auto back = relay::decodeOpen(again.data(), again.size(), error);
                if (!back || back->token != open->token || back->nextBridges != open->nextBridges
                    || !(back->destination == open->destination))
                    std::abort();
                (void)relay::toString(open->destination);
            }
        }
    }

    // As a stream: frames one after another, as far as they are whole.
    std::size_t at = 0;
    while (bytes.size() - at >= relay::headerSize) {
        const auto header = relay::readHeader(bytes.data() + at, error);
        if (!header || bytes.size() - at - relay::headerSize < header->length)
            break;
        if (header->kind == relay::Kind::Open)
            (void)relay::decodeOpen(bytes.data() + at + relay::headerSize, header->length, error);
        at += relay::headerSize + header->length;
    }
}
