/*
 * Opens loopback sockets, sends raw request bytes and parses what comes back into a Reply,
 * blocking throughout. ask does one request on a connection of its own, through connectTo and then
 * readReply. Tests that keep a connection open call those two themselves and pass the same buffer
 * to each read. A failed read gives status 0, while a failed connect throws.
 */
#include "PhoneClient.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <chrono>
#include <thread>

namespace hb::test {

tcp::socket connectTo(net::io_context &ioc, unsigned short port, const char *from)
{
    tcp::socket s(ioc);
    s.open(tcp::v4());
    // Binding before connecting fixes the source address the server sees; port 0 lets the system
    // pick the port.
    s.bind(tcp::endpoint(net::ip::make_address(from), 0));
    timeval guard { 20, 0 };
    setsockopt(s.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
    s.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
    return s;
}

Reply readReply(tcp::socket &socket, beast::flat_buffer &buffer, bool head)
{
    Reply reply;
    http::response_parser<http::string_body> parser;
    // The answer to a HEAD may state a length with no body behind it, and without this the parser
    // would wait for those bytes.
    parser.skip(head);
    parser.body_limit(64 * 1024 * 1024);
    beast::error_code ec;
    // Bytes read beyond this answer stay in the buffer, where the next call finds them.
    http::read(socket, buffer, parser, ec);
    if (ec)
        return reply;
    const auto &r = parser.get();
    reply.status = r.result_int();
    for (const auto &f : r) {
        std::string name(f.name_string());
        // The cast matters: tolower is undefined for negative char values.
        for (char &c : name)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        reply.headers[name] = std::string(f.value());
    }
    reply.body = r.body();
    reply.closedAfter = !r.keep_alive();
    return reply;
}

Reply ask(unsigned short port, const std::string &raw, bool head)
{
    net::io_context ioc;
    tcp::socket s = connectTo(ioc, port);
    net::write(s, net::buffer(raw));
    beast::flat_buffer buffer;
    return readReply(s, buffer, head);
}

bool closedWithoutAnswer(tcp::socket &socket)
{
    char c;
    beast::error_code ec;
    const std::size_t n = socket.read_some(net::buffer(&c, 1), ec);
    // A reset counts as closing too, since a server that closes with unread input may send one.
    return n == 0 && (ec == net::error::eof || ec == net::error::connection_reset);
}

bool waitFor(const std::function<bool()> &condition)
{
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The condition is tried before the clock is looked at, so one that already holds succeeds at
    // once.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > guard)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace hb::test
