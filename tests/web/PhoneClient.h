#pragma once

// Test clients for the results server, over real sockets on 127.0.0.1 only.

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <functional>
#include <map>
#include <string>

namespace hb::test {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

struct Reply {
    int status = 0; // 0: the server closed without an answer
    std::map<std::string, std::string> headers; // lower-case names
    std::string body;
    bool closedAfter = false; // the server closed the connection after it

    std::string header(const std::string &name) const
    {
        const auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
    bool has(const std::string &name) const { return headers.count(name) > 0; }
};

// A socket to 127.0.0.1:port (from the given loopback address), with a guard
// against a test that would hang: a read that waits 20 s fails the test.
tcp::socket connectTo(net::io_context &ioc, unsigned short port, const char *from = "127.0.0.1");
// Sends raw bytes and reads one answer (head: the answer to a HEAD).
Reply ask(unsigned short port, const std::string &raw, bool head = false);
Reply readReply(tcp::socket &socket, beast::flat_buffer &buffer, bool head = false);
// Reads until the server closes; true when it did (rather than answering).
bool closedWithoutAnswer(tcp::socket &socket);

// Waits for a condition that another thread brings about (20 s guard).
bool waitFor(const std::function<bool()> &condition);

} // namespace hb::test
