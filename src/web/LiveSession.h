#pragma once

#include "web/HttpAnswers.h"
#include "web/ServerHub.h"

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket.hpp>

namespace hb::web {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

// One phone's live feed: the latest snapshot pushed as each arrives. It never
// queues: while a push is on its way only the newest waits behind it, and a
// client further behind than the cap, or silent for two pings, is dropped.
class LiveSession : public std::enable_shared_from_this<LiveSession>, public Closable {
public:
    LiveSession(Hub &hub, beast::tcp_stream stream, std::unique_ptr<ConnectionSlot> slot);
    ~LiveSession() override;

    void accept(const Request &request);
    void deliver(const PhoneSnapshotPtr &snapshot);
    void shut() override;

private:
    void onAccepted(beast::error_code ec);
    void readNext();
    void write(PhoneSnapshotPtr snapshot);
    void schedulePing();
    void drop();

    Hub &m_hub;
    websocket::stream<beast::tcp_stream> m_ws;
    std::unique_ptr<ConnectionSlot> m_slot;
    beast::flat_buffer m_in;
    net::steady_timer m_ping;
    PhoneSnapshotPtr m_inFlight;
    PhoneSnapshotPtr m_pending;
    int m_missedPongs = 0;
    bool m_open = false;
    bool m_pinging = false;
    bool m_shut = false;
};

} // namespace hb::web
