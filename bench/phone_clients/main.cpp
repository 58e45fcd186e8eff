// Opens N WebSocket clients on the results server's live feed (127.0.0.1
// only) and notes when each receives each snapshot. Prints "ready" once all
// are connected and have their first snapshot; when its standard input
// closes, prints one line per receipt, "client version steady-clock-ns", and ends.
//
//   bench_phone_clients PORT HOST COUNT

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

namespace {

struct Receipt {
    long long version;
    long long ns;
};

struct Client : std::enable_shared_from_this<Client> {
    Client(net::io_context &ioc, int id)
        : ws(ioc)
        , id(id)
    {
    }
    websocket::stream<tcp::socket> ws;
    beast::flat_buffer buffer;
    std::vector<Receipt> receipts;
    int id;
};

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

long long versionOf(const std::string &json)
{
    const auto at = json.find("\"version\":");
    return at == std::string::npos ? -1 : std::atoll(json.c_str() + at + 10);
}

int connected = 0;
int count = 0;

void readNext(const std::shared_ptr<Client> &c)
{
    c->ws.async_read(c->buffer, [c](beast::error_code ec, std::size_t) {
        if (ec)
            return;
        const long long t = nowNs();
        const std::string text = beast::buffers_to_string(c->buffer.data());
        c->buffer.clear();
        if (c->receipts.empty() && ++connected == count) {
            std::printf("ready\n");
            std::fflush(stdout);
        }
        c->receipts.push_back({ versionOf(text), t });
        readNext(c);
    });
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_phone_clients PORT HOST COUNT\n");
        return 2;
    }
    const unsigned short port = static_cast<unsigned short>(std::atoi(argv[1]));
    const std::string host = argv[2];
    count = std::atoi(argv[3]);
    net::io_context ioc;
    std::vector<std::shared_ptr<Client>> clients;
    // The server allows 16 connections per address: the clients come from
    // many loopback addresses, as phones come from many.
    for (int i = 0; i < count; ++i) {
        auto c = std::make_shared<Client>(ioc, i);
        c->ws.next_layer().open(tcp::v4());
        const std::string from = "127.0.1." + std::to_string(1 + i / 10);
        c->ws.next_layer().bind(tcp::endpoint(net::ip::make_address(from), 0));
        c->ws.next_layer().connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
        c->ws.set_option(websocket::stream_base::decorator(
            [host](websocket::request_type &r) { r.set(beast::http::field::origin, "http://" + host); }));
        beast::error_code ec;
        c->ws.handshake(host, "/live", ec);
        if (ec) {
            std::fprintf(stderr, "client %d: %s\n", i, ec.message().c_str());
            return 1;
        }
        clients.push_back(c);
        readNext(c);
    }
    // Standard input closed: the run is over.
    net::posix::stream_descriptor input(ioc, ::dup(STDIN_FILENO));
    char byte;
    std::function<void()> waitInput = [&] {
        input.async_read_some(net::buffer(&byte, 1), [&](beast::error_code ec, std::size_t) {
            if (ec) {
                ioc.stop();
                return;
            }
            waitInput();
        });
    };
    waitInput();
    ioc.run();
    for (const auto &c : clients)
        for (const Receipt &r : c->receipts)
            std::printf("%d %lld %lld\n", c->id, r.version, r.ns);
    return 0;
}
