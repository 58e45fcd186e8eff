#pragma once

#include <chrono>
#include <cstddef>

namespace hb {

// The deadlines and caps of the results server. A hall of strangers' phones
// may hold sockets open, send slowly or never read; each of these bounds what
// one of them can cost. Tests shorten the deadlines so that none waits seconds.
struct PhoneLimits {
    std::chrono::milliseconds headerDeadline { 10'000 }; // request line and headers
    std::chrono::milliseconds keepAliveIdle { 15'000 }; // between requests on one connection
    std::chrono::milliseconds writeDeadline { 15'000 }; // an answer to go out
    std::chrono::milliseconds pingInterval { 30'000 }; // live feed: closed after two missed pongs
    std::chrono::milliseconds pushInterval { 100 }; // at most 10 pushes a second
    std::size_t headerBytes = 8 * 1024; // request line and headers
    std::size_t urlBytes = 2 * 1024;
    std::size_t connections = 400; // in all, pages and live feed
    std::size_t connectionsPerAddress = 16;
    std::size_t messageBytes = 1024; // what a phone may send on the live feed
    std::size_t unwrittenBytes = 256 * 1024; // a live client further behind is dropped
};

} // namespace hb
