#pragma once

#include <boost/asio/ip/udp.hpp>

namespace service {

// Room for a fast game's burst (the default holds about 150 datagrams) while the socket's thread
// serves other flows. The kernel caps the size; a refusal leaves the default.
inline void roomForBursts(boost::asio::ip::udp::socket& socket)
{
    constexpr int size = 4 * 1024 * 1024;
    boost::system::error_code ignored;
    socket.set_option(boost::asio::socket_base::receive_buffer_size(size), ignored);
    socket.set_option(boost::asio::socket_base::send_buffer_size(size), ignored);
}

} // namespace service
