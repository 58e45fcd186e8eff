/*
 * Runs the results listener on a thread of its own and passes snapshots to its live clients.
 * start() binds the socket on the caller's thread, builds the Hub and only then starts the thread
 * that runs the io_context; while that thread runs, the Hub's state and the acceptor are used
 * there alone. publish() and stop() therefore reach them by posting work to the io_context, and
 * stop() joins the thread before freeing what it used. The last snapshot is also kept in
 * PhoneServer itself, so it outlives a stop and the next Hub begins with it.
 */
#include "web/PhoneServer.h"

#include "web/LiveSession.h"
#include "web/ServerHub.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/post.hpp>

#include <thread>

namespace hb {

namespace web {

// origin and policy are built from the member host, since the parameter h has been moved from by
// then; host must stay declared before both in Hub.
Hub::Hub(
    net::io_context &context, PhoneLimits l, PhonePages p, std::string h, std::shared_ptr<PhoneServerStats> s)
    : ioc(context)
    , limits(l)
    , pages(std::move(p))
    , host(std::move(h))
    , origin("http://" + host)
    , policy("default-src 'self'; connect-src 'self' ws://" + host + "; frame-ancestors 'none'")
    , stats(std::move(s))
    , pushTimer(context)
{
}

void Hub::snapshotArrived(PhoneSnapshotPtr snapshot)
{
    current = std::move(snapshot);
    if (pushPending || stopping)
        return; // the push already due takes the newest
    // With a 100 ms interval, a push at 0 ms and snapshots at 30 and 60 ms lead to one more push
    // at 100 ms, carrying the snapshot from 60 ms.
    const auto due = lastPush + limits.pushInterval;
    if (std::chrono::steady_clock::now() >= due) {
        pushNow();
        return;
    }
    pushPending = true;
    pushTimer.expires_at(due);
    pushTimer.async_wait([this](boost::system::error_code ec) {
        pushPending = false;
        // A wait cancelled by shutAll() arrives here with an error and sends nothing.
        if (!ec)
            pushNow();
    });
}

void Hub::pushNow()
{
    lastPush = std::chrono::steady_clock::now();
    if (!current)
        return;
    ++stats->pushes;
    // deliver() may drop a client, which leaves the set at once (it is freed
    // later, when its pending operations end): go over a copy.
    const std::set<LiveSession *> all = live;
    for (LiveSession *s : all)
        s->deliver(current);
}

void Hub::shutAll()
{
    // Set before the sessions are shut, so that a snapshot or an accepted socket handled after
    // this starts nothing new.
    stopping = true;
    pushTimer.cancel();
    // A copy, so that the loop holds even if a session leaves the set while it is shut.
    const std::set<Closable *> all = sessions;
    for (Closable *c : all)
        c->shut();
}

ConnectionSlot::ConnectionSlot(Hub &hub, net::ip::address from)
    : m_hub(hub)
    , m_from(from)
{
    ++m_hub.connections;
    ++m_hub.perAddress[m_from];
    ++m_hub.stats->connections;
}

ConnectionSlot::~ConnectionSlot()
{
    --m_hub.connections;
    // Erased at zero, so the map keeps no entry for a phone whose connections have all ended.
    if (--m_hub.perAddress[m_from] == 0)
        m_hub.perAddress.erase(m_from);
    --m_hub.stats->connections;
}

} // namespace web

using namespace web;

// Members are destroyed in reverse order, so ioc must stay first: the acceptor refers to it. The
// thread must be joined before a Runner is destroyed.
struct PhoneServer::Runner {
    net::io_context ioc { 1 };
    std::optional<tcp::acceptor> acceptor;
    std::thread thread;

    void acceptNext(const std::shared_ptr<Hub> &hub)
    {
        // The handler starts the next accept as its last step, so one is pending at a time; the
        // chain ends once the acceptor is closed or the hub is stopping.
        acceptor->async_accept([this, hub](boost::system::error_code ec, tcp::socket socket) {
            if (ec == net::error::operation_aborted || hub->stopping)
                return;
            if (!ec) {
                boost::system::error_code e;
                const tcp::endpoint from = socket.remote_endpoint(e);
                if (e) {
                    // Gone before we looked.
                } else if (hub->connections >= hub->limits.connections
                    || hub->perAddress[from.address()] >= hub->limits.connectionsPerAddress) {
                    // Looking up an address with no open connection makes a zero entry; it is
                    // taken out here because no ConnectionSlot will be made to do so.
                    if (hub->perAddress[from.address()] == 0)
                        hub->perAddress.erase(from.address());
                    ++hub->stats->refused;
                    refuseConnection(*hub, std::move(socket));
                } else {
                    startHttpSession(
                        *hub, std::move(socket), std::make_unique<ConnectionSlot>(*hub, from.address()));
                }
            }
            acceptNext(hub);
        });
    }
};

QString urlHost(const QString &address)
{
    return address.contains(QLatin1Char(':')) ? QLatin1Char('[') + address + QLatin1Char(']') : address;
}

PhoneServer::PhoneServer(PhonePages pages)
    : m_pages(std::move(pages))
    , m_stats(std::make_shared<PhoneServerStats>())
{
}

PhoneServer::~PhoneServer()
{
    stop();
}

Status PhoneServer::start(const QString &address, quint16 port, const PhoneLimits &limits)
{
    // Ends a running server first, so its port is free to bind again; if the new start fails, the
    // server stays off.
    stop();
    const QString where = QStringLiteral("Results on phones");
    boost::system::error_code ec;
    const net::ip::address ip = net::ip::make_address(address.toStdString(), ec);
    if (ec || ip.is_unspecified())
        return Error { where, QStringLiteral("\"%1\" is not an address of this computer.").arg(address) };
    auto runner = std::make_unique<Runner>();
    runner->acceptor.emplace(runner->ioc);
    const tcp::endpoint endpoint(ip, port);
    runner->acceptor->open(endpoint.protocol(), ec);
    // Each step runs only while ec is clear, so the checks below report the first failure.
    if (!ec)
        runner->acceptor->set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec && ip.is_v6())
        runner->acceptor->set_option(net::ip::v6_only(true), ec);
    if (!ec)
        runner->acceptor->bind(endpoint, ec);
    if (ec == net::error::address_in_use)
        return Error { where,
            QStringLiteral("port %1 on %2 is already in use by another program; choose another port.")
                .arg(port)
                .arg(address) };
    if (ec == boost::system::errc::address_not_available)
        return Error { where, QStringLiteral("%1 is no longer an address of this computer.").arg(address) };
    if (!ec)
        runner->acceptor->listen(net::socket_base::max_listen_connections, ec);
    if (ec)
        return Error { where,
            QStringLiteral("could not listen on %1 port %2: %3")
                .arg(address)
                .arg(port)
                .arg(QString::fromStdString(ec.message())) };
    // Read back from the socket because port 0 lets the system choose; m_host needs the real
    // number, as Host headers are held against it.
    m_port = runner->acceptor->local_endpoint().port();
    m_host = (urlHost(address) + QLatin1Char(':') + QString::number(m_port)).toStdString();
    m_stats = std::make_shared<PhoneServerStats>();
    m_hub = std::make_shared<Hub>(runner->ioc, limits, m_pages, m_host, m_stats);
    m_hub->current = m_latest;
    // One accept must be pending before the thread starts, since run() returns as soon as it has
    // no work.
    runner->acceptNext(m_hub);
    Runner *r = runner.get();
    runner->thread = std::thread([r] { r->ioc.run(); });
    m_runner = std::move(runner);
    return {};
}

void PhoneServer::stop()
{
    if (!m_runner)
        return;
    // Everything is closed on the server's thread; its run() then ends with no work left.
    net::post(m_runner->ioc, [r = m_runner.get(), hub = m_hub] {
        hub->shutAll();
        boost::system::error_code ignored;
        r->acceptor->close(ignored);
    });
    // Waits for run() to finish. The hub goes before the runner below, because its timer uses the
    // runner's io_context.
    m_runner->thread.join();
    m_runner->acceptor.reset();
    m_hub.reset();
    m_runner.reset();
}

void PhoneServer::publish(PhoneSnapshotPtr snapshot)
{
    m_latest = snapshot;
    if (m_runner)
        net::post(m_runner->ioc, [hub = m_hub, s = std::move(snapshot)] { hub->snapshotArrived(s); });
}

} // namespace hb
