/*
 * Runs one websocket from handshake to closed socket. After the handshake three chains go on side
 * by side, each restarting itself from its own handler: reading, writing snapshots and pinging.
 * Their handlers share ownership of the session, and shut() ends them by closing the socket and
 * cancelling the timer, after which the last handler to finish releases it. The session is in the
 * hub's live set, and counted, only between a successful handshake and shut().
 */
#include "web/LiveSession.h"

#include <boost/asio/buffer.hpp>

namespace hb::web {

LiveSession::LiveSession(Hub &hub, beast::tcp_stream stream, std::unique_ptr<ConnectionSlot> slot)
    : m_hub(hub)
    , m_ws(std::move(stream))
    , m_slot(std::move(slot))
    , m_ping(hub.ioc)
{
    m_hub.sessions.insert(this);
}

LiveSession::~LiveSession()
{
    m_hub.sessions.erase(this);
    // Usually shut() has done this already; counting down only when something was erased keeps the
    // client from being subtracted twice.
    if (m_hub.live.erase(this) > 0)
        --m_hub.stats->liveClients;
}

void LiveSession::accept(const Request &request)
{
    websocket::stream_base::timeout t;
    t.handshake_timeout = m_hub.limits.writeDeadline;
    t.idle_timeout = websocket::stream_base::none(); // our own pings below
    t.keep_alive_pings = false;
    m_ws.set_option(t);
    beast::get_lowest_layer(m_ws).expires_never();
    m_ws.read_message_max(m_hub.limits.messageBytes);
    m_ws.set_option(websocket::stream_base::decorator(
        [hub = &m_hub](websocket::response_type &r) { addSafetyHeaders(*hub, r); }));
    // Captures a plain pointer on purpose: the stream belongs to this object, so a shared pointer
    // stored in it would keep the session alive for ever.
    m_ws.control_callback([this](websocket::frame_type kind, beast::string_view) {
        if (kind == websocket::frame_type::pong)
            m_missedPongs = 0;
    });
    m_ws.async_accept(request, [self = shared_from_this()](beast::error_code ec) { self->onAccepted(ec); });
}

void LiveSession::onAccepted(beast::error_code ec)
{
    // shut() may have come during the handshake; such a session must not enter the live set.
    if (ec || m_shut)
        return;
    m_open = true;
    m_hub.live.insert(this);
    ++m_hub.stats->liveClients;
    m_ws.text(true);
    readNext();
    schedulePing();
    // A phone that connects (or wakes and reconnects) catches up at once.
    if (m_hub.current)
        deliver(m_hub.current);
}

void LiveSession::readNext()
{
    // Phones have nothing to say; reading keeps pongs and the close handshake flowing.
    m_ws.async_read(m_in, [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (ec) {
            self->shut();
            return;
        }
        self->m_missedPongs = 0;
        // Each read appends to the buffer, so without this it would grow with every message.
        self->m_in.clear();
        self->readNext();
    });
}

void LiveSession::deliver(const PhoneSnapshotPtr &snapshot)
{
    if (!m_open || m_shut || !snapshot)
        return;
    // A websocket stream allows one write at a time. With a cap of 100 kB, 60 kB on its way and 50
    // kB waiting make 110 kB, and the client is dropped.
    if (m_inFlight) {
        m_pending = snapshot;
        if (m_inFlight->json.size() + m_pending->json.size() > m_hub.limits.unwrittenBytes)
            drop();
        return;
    }
    write(snapshot);
}

void LiveSession::write(PhoneSnapshotPtr snapshot)
{
    m_inFlight = std::move(snapshot);
    // The buffer only points at the snapshot's text; m_inFlight keeps that text alive until the
    // handler runs.
    m_ws.async_write(
        net::buffer(m_inFlight->json), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            self->m_inFlight.reset();
            if (ec) {
                self->shut();
                return;
            }
            if (self->m_pending) {
                PhoneSnapshotPtr next = std::move(self->m_pending);
                self->m_pending.reset();
                self->write(std::move(next));
            }
        });
}

void LiveSession::schedulePing()
{
    m_ping.expires_after(m_hub.limits.pingInterval);
    m_ping.async_wait([self = shared_from_this()](beast::error_code ec) {
        if (ec || self->m_shut)
            return;
        // For a silent client the count is 1 after the first interval and 2 after the second; the
        // third finds 2 and drops it.
        if (self->m_missedPongs >= 2) {
            self->drop();
            return;
        }
        ++self->m_missedPongs;
        // A ping still stuck behind a write counts as missed; one at a time.
        if (!self->m_pinging) {
            self->m_pinging = true;
            self->m_ws.async_ping({}, [self](beast::error_code e) {
                self->m_pinging = false;
                if (e)
                    self->shut();
            });
        }
        self->schedulePing();
    });
}

void LiveSession::drop()
{
    ++m_hub.stats->dropped;
    shut();
}

void LiveSession::shut()
{
    if (m_shut)
        return;
    m_shut = true;
    m_open = false;
    if (m_hub.live.erase(this) > 0)
        --m_hub.stats->liveClients;
    m_ping.cancel();
    // At once: a client that does not read would hold a polite close forever.
    beast::error_code ignored;
    beast::get_lowest_layer(m_ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(m_ws).socket().close(ignored);
}

} // namespace hb::web
