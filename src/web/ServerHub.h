#pragma once

// The server thread's own state. Everything here is touched only on that
// thread (one io_context run by one thread), so it needs no lock.

#include "web/PhoneLimits.h"
#include "web/PhonePages.h"
#include "web/PhoneServer.h"
#include "web/PhoneSnapshot.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace hb::web {

namespace net = boost::asio;
using tcp = net::ip::tcp;

// A connection the hub can end at once (on stop, or when a live client is dropped).
class Closable {
public:
    virtual ~Closable() = default;
    virtual void shut() = 0;
};

class LiveSession;

struct Hub {
    Hub(net::io_context &ioc, PhoneLimits limits, PhonePages pages, std::string host,
        std::shared_ptr<PhoneServerStats> stats);

    net::io_context &ioc;
    const PhoneLimits limits;
    const PhonePages pages;
    const std::string host; // what the Host header must say
    const std::string origin; // what a live feed's Origin must say
    const std::string policy; // Content-Security-Policy
    std::shared_ptr<PhoneServerStats> stats;

    PhoneSnapshotPtr current;
    std::size_t connections = 0;
    std::map<net::ip::address, std::size_t> perAddress;
    std::set<Closable *> sessions;
    std::set<LiveSession *> live;
    net::steady_timer pushTimer;
    bool pushPending = false;
    bool stopping = false;
    std::chrono::steady_clock::time_point lastPush {};

    void snapshotArrived(PhoneSnapshotPtr snapshot);
    void pushNow();
    void shutAll();
};

// Holds one counted connection; given back when its session ends.
class ConnectionSlot {
public:
    ConnectionSlot(Hub &hub, net::ip::address from);
    ~ConnectionSlot();
    ConnectionSlot(const ConnectionSlot &) = delete;
    ConnectionSlot &operator=(const ConnectionSlot &) = delete;

private:
    Hub &m_hub;
    net::ip::address m_from;
};

// Starts the HTTP session of an accepted socket (HttpSession.cpp).
void startHttpSession(Hub &hub, tcp::socket socket, std::unique_ptr<ConnectionSlot> slot);
// Answers 503 and closes: over a connection cap.
void refuseConnection(Hub &hub, tcp::socket socket);

} // namespace hb::web
