/*
 * Parses the input as a SIP message, then runs the SDP helpers over the result, to bring out reads
 * past the buffer and unexpected exceptions.
 */
#include "FuzzInputs.h"

#include "catalogue/sip/SipMessage.h"

#include <memory>
#include <stdexcept>
#include <string_view>

void fuzzSipMessagesInput(const std::uint8_t* data, std::size_t size)
{
    // A buffer of exactly the input's size, so that a read past the payload is caught.
    const auto copy = std::make_unique<char[]>(size ? size : 1);
    for (std::size_t i = 0; i < size; ++i)
        copy[i] = static_cast<char>(data[i]);
    const std::string_view payload(copy.get(), size);

    const auto message = SipMessage::parse(payload);
    (void)message.first_line();
    (void)message.header("Call-ID");
    (void)message.header("C");
    // The whole payload goes through too, so the SDP helpers also meet bytes that the message
    // parser may not hand out as a body.
    for (const auto body : { message.body(), payload }) {
        if (const auto connection = sdp_connection(body))
            (void)connection->address.size();
        if (const auto port = sdp_media_port(body))
            (void)sdp_port_number(*port);
        try {
            (void)sdp_line_value(body, 'v');
        } catch (const std::out_of_range&) {
        }
    }
}
