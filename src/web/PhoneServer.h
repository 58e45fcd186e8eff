#pragma once

#include "files/Result.h"
#include "web/PhoneLimits.h"
#include "web/PhonePages.h"
#include "web/PhoneSnapshot.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace hb {

namespace web {
struct Hub;
}

// What the server has done, readable from any thread (tests and benches wait on it).
struct PhoneServerStats {
    std::atomic<std::size_t> connections { 0 }; // open now, pages and live feed
    std::atomic<std::size_t> liveClients { 0 }; // live feeds open now
    std::atomic<std::uint64_t> pushes { 0 }; // snapshots sent out to the live feeds
    std::atomic<std::uint64_t> refused { 0 }; // connections turned away over a cap
    std::atomic<std::uint64_t> dropped { 0 }; // live clients dropped: behind or silent
};

// The read-only results server: GET and HEAD of its own pages, the day's data
// as JSON and a live WebSocket feed, on one address only, on a thread of its
// own. The program's thread hands it snapshots and never waits for it: a
// snapshot is posted to the server's thread, which coalesces them (the latest
// wins) and pushes at most one per push interval.
//
// Boost.Beast does the HTTP and WebSocket framing: it parses with size limits,
// its streams take deadlines, and it speaks WebSocket (pings, message caps).
class PhoneServer {
public:
    PhoneServer(PhonePages pages = builtInPhonePages());
    ~PhoneServer();
    PhoneServer(const PhoneServer &) = delete;
    PhoneServer &operator=(const PhoneServer &) = delete;

    // Listens on address (an IPv4 or IPv6 literal) and port, nowhere else.
    // Port 0 takes a free port (tests). A port in use or an address that is
    // not this machine's is said in plain words.
    Status start(const QString &address, quint16 port, const PhoneLimits &limits = {});
    void stop();
    bool running() const { return m_hub != nullptr; }
    quint16 port() const { return m_port; }
    // "192.168.1.20:8080", "[fe80::1]:8080": what a phone's Host header must say.
    std::string hostText() const { return m_host; }

    // From the program's thread; returns at once.
    void publish(PhoneSnapshotPtr snapshot);

    const PhoneServerStats &stats() const { return *m_stats; }

private:
    struct Runner;
    PhonePages m_pages;
    std::unique_ptr<Runner> m_runner;
    std::shared_ptr<web::Hub> m_hub;
    std::shared_ptr<PhoneServerStats> m_stats;
    PhoneSnapshotPtr m_latest;
    quint16 m_port = 0;
    std::string m_host;
};

// The host part of an address for a URL or a Host header: IPv6 in brackets.
QString urlHost(const QString &address);

} // namespace hb
