/*
 * Runs a real PhoneServer on a loopback port and talks to it as phones would, with raw HTTP bytes
 * and with WebSocket clients. A test calls start(), which publishes a first snapshot and notes the
 * port and host text that requests must carry, then sends requests and compares status, headers
 * and bodies. The server does its work on its own time, so tests wait on its stats with waitFor
 * before relying on a connection, a push or a drop having happened. Short deadlines keep the tests
 * about slow and silent clients quick.
 */
#include "PhoneClient.h"

#include "web/PhoneServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace hb;
using namespace hb::test;

namespace {

// The snapshot is const behind a shared pointer, so the test and the server can hold the same one
// without either changing it.
PhoneSnapshotPtr snapshot(std::uint64_t version, std::string json)
{
    return std::make_shared<const PhoneSnapshot>(PhoneSnapshot { version, std::move(json) });
}

// Deadlines short enough to wait for in a test. A test that holds silent connections open has to
// raise headerDeadline, or they are closed after 200 ms.
PhoneLimits quickLimits()
{
    PhoneLimits l;
    l.headerDeadline = std::chrono::milliseconds(200);
    l.keepAliveIdle = std::chrono::milliseconds(200);
    l.writeDeadline = std::chrono::milliseconds(2000);
    return l;
}

class PhoneServerTest : public ::testing::Test {
protected:
    // The snapshot is published before the server starts, so the first request already finds data.
    // Port 0 lets the system choose a free port, which is why port and host are read back
    // afterwards. A failed ASSERT here leaves only this helper, and the calling test goes on.
    void start(const PhoneLimits &limits = quickLimits())
    {
        server.publish(snapshot(1, R"({"racer":"\u003cscript\u003e"})"));
        const Status s = server.start(QStringLiteral("127.0.0.1"), 0, limits);
        ASSERT_TRUE(s.ok()) << s.error().text().toStdString();
        port = server.port();
        host = server.hostText();
    }
    // Whatever is passed as extra must be whole header lines, each with its own line end, because
    // the empty line that closes the head follows directly.
    std::string get(const std::string &target, const std::string &extra = {}) const
    {
        return "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\n" + extra + "\r\n";
    }
    static void expectSafetyHeaders(const Reply &r, const std::string &host)
    {
        EXPECT_EQ(r.header("x-content-type-options"), "nosniff");
        EXPECT_EQ(r.header("content-security-policy"),
            "default-src 'self'; connect-src 'self' ws://" + host + "; frame-ancestors 'none'");
        EXPECT_FALSE(r.has("access-control-allow-origin"));
    }

    PhoneServer server;
    unsigned short port = 0;
    std::string host;
};

TEST_F(PhoneServerTest, AnswersItsRoutesWithTheSafetyHeaders)
{
    start();
    struct Case {
        std::string target;
        std::string type;
        std::string cache;
    };
    // Under no-cache a browser may keep a page but must ask again before using it; under no-store
    // it may not keep the data at all.
    const Case cases[] = {
        { "/", "text/html; charset=utf-8", "no-cache" },
        { "/phones.css", "text/css; charset=utf-8", "no-cache" },
        { "/phones.js", "text/javascript; charset=utf-8", "no-cache" },
        { "/data.json", "application/json; charset=utf-8", "no-store" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        const Reply r = ask(port, get(c.target));
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.header("content-type"), c.type);
        EXPECT_EQ(r.header("cache-control"), c.cache);
        EXPECT_FALSE(r.body.empty());
        expectSafetyHeaders(r, host);
        // HEAD: the same headers and length, no body.
        const Reply h = ask(port, "HEAD " + c.target + " HTTP/1.1\r\nHost: " + host + "\r\n\r\n", true);
        EXPECT_EQ(h.status, 200);
        // With no body to measure, the stated length is compared with the size of the body the GET
        // returned.
        EXPECT_EQ(h.header("content-length"), std::to_string(r.body.size()));
        EXPECT_TRUE(h.body.empty());
    }
    const Reply data = ask(port, get("/data.json"));
    // In a raw string the backslashes are literal, so this shows the snapshot is sent byte for
    // byte. The tag is its version number in quotes.
    EXPECT_EQ(data.body, R"({"racer":"\u003cscript\u003e"})");
    EXPECT_EQ(data.header("etag"), "\"1\"");
}

TEST_F(PhoneServerTest, ThePollIsAnsweredNotModifiedUntilTheDataChanges)
{
    start();
    // Version 1 is what start() published, so the tag matches and no body is sent.
    EXPECT_EQ(ask(port, get("/data.json", "If-None-Match: \"1\"\r\n")).status, 304);
    server.publish(snapshot(2, "{}"));
    // A published snapshot is not taken up by the time publish returns, so the test polls, without
    // a tag, until version 2 is served. Only then does the old tag have to fail to match.
    ASSERT_TRUE(waitFor([&] { return ask(port, get("/data.json")).header("etag") == "\"2\""; }));
    const Reply r = ask(port, get("/data.json", "If-None-Match: \"1\"\r\n"));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "{}");
}

TEST_F(PhoneServerTest, RefusesWhatIsNotAPlainGetOfItsOwnPages)
{
    start();
    const std::string h = "Host: " + host + "\r\n";
    struct Case {
        const char *what;
        std::string raw;
        int status;
    };
    const Case cases[] = {
        { "POST", "POST / HTTP/1.1\r\n" + h + "Content-Length: 0\r\n\r\n", 405 },
        { "PUT", "PUT /data.json HTTP/1.1\r\n" + h + "\r\n", 405 },
        { "DELETE", "DELETE / HTTP/1.1\r\n" + h + "\r\n", 405 },
        { "OPTIONS", "OPTIONS * HTTP/1.1\r\n" + h + "\r\n", 405 },
        { "a GET with a body", "GET / HTTP/1.1\r\n" + h + "Content-Length: 5\r\n\r\nhello", 400 },
        { "a chunked GET", "GET / HTTP/1.1\r\n" + h + "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 400 },
        { "two lengths", "GET / HTTP/1.1\r\n" + h + "Content-Length: 0\r\nContent-Length: 0\r\n\r\n", 400 },
        { "two Hosts", "GET / HTTP/1.1\r\n" + h + h + "\r\n", 400 },
        { "no Host", "GET / HTTP/1.1\r\n\r\n", 400 },
        { "another Host", "GET / HTTP/1.1\r\nHost: rebind.example:" + std::to_string(port) + "\r\n\r\n",
            421 },
        { "another port", "GET / HTTP/1.1\r\nHost: 127.0.0.1:1\r\n\r\n", 421 },
        { "a bare address", "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 421 },
        { "a folded header", "GET / HTTP/1.1\r\n" + h + "X-Note: one\r\n  two\r\n\r\n", 400 },
        { "a folded Host", "GET / HTTP/1.1\r\nHost:\r\n " + host + "\r\n\r\n", 400 },
        { "h2c",
            "GET / HTTP/1.1\r\n" + h
                + "Connection: Upgrade, HTTP2-Settings\r\nUpgrade: h2c\r\nHTTP2-Settings: "
                  "AAMAAABkAAQAAP__\r\n\r\n",
            400 },
        { "the live feed without an upgrade", get("/live"), 400 },
        { "garbage", "HELLO\r\n\r\n", 400 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Reply r = ask(port, c.raw);
        EXPECT_EQ(r.status, c.status);
        expectSafetyHeaders(r, host);
        // HTTP requires a 405 to list the methods that are allowed.
        if (c.status == 405) {
            EXPECT_EQ(r.header("allow"), "GET, HEAD");
        }
    }
}

TEST_F(PhoneServerTest, PathsOutsideItsPagesFindNothing)
{
    // A data folder beside the program, as on the official's laptop: nothing of it may come back.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("data/system")));
    QFile secret(dir.filePath(QStringLiteral("data/system/patrol_info.dat")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("SECRET-PATROL");
    secret.close();
    const QString before = QDir::currentPath();
    // The data folder now lies under the current directory, where a relative file lookup would
    // find it. The current directory belongs to the whole process and is put back on the last
    // line, so an ASSERT added in between would skip that and affect later tests.
    QDir::setCurrent(dir.path());
    start();
    // The climbs out of the folder come plain, encoded once, encoded twice (%252e decodes to %2e),
    // with backslashes and in overlong UTF-8. The others are near misses of real pages: /Phones.js
    // differs only in case and /data.json?x=1 only by a query, so a page must match exactly.
    const char *paths[] = { "/../data/system/patrol_info.dat", "/%2e%2e/data/system/patrol_info.dat",
        "/%252e%252e/data/system/patrol_info.dat", "/..%2fdata%2fsystem%2fpatrol_info.dat",
        "/..\\data\\system\\patrol_info.dat", "//", "//data.json", "/%00", "/data.json%00",
        "/%c0%ae%c0%ae/data/system/patrol_info.dat", "/index.html", "/data/system/patrol_info.dat",
        "/phones.js/", "/Phones.js", "/data.json?x=1", "http://127.0.0.1/", "*" };
    for (const char *p : paths) {
        SCOPED_TRACE(p);
        const Reply r = ask(port, get(p));
        // Either status will do, since some of these targets are malformed and others merely
        // unknown.
        EXPECT_TRUE(r.status == 404 || r.status == 400) << r.status;
        EXPECT_EQ(r.body.find("SECRET"), std::string::npos);
        expectSafetyHeaders(r, host);
        // HEAD is answered alike, with no body: a GET sent behind it on the
        // same connection reads as its own answer, not as the refusal's text.
        net::io_context ioc;
        tcp::socket s = connectTo(ioc, port);
        net::write(
            s, net::buffer("HEAD " + std::string(p) + " HTTP/1.1\r\nHost: " + host + "\r\n\r\n" + get("/")));
        beast::flat_buffer buffer;
        const Reply h = readReply(s, buffer, true);
        EXPECT_EQ(h.status, r.status);
        expectSafetyHeaders(h, host);
        // A server that closes after the refusal never answers the GET behind it, so there is a
        // second answer to read only if the connection stays open. It is read through the same
        // buffer, which may already hold part of it.
        if (!h.closedAfter) {
            const Reply next = readReply(s, buffer);
            EXPECT_EQ(next.status, 200);
            EXPECT_EQ(next.header("content-type"), "text/html; charset=utf-8");
        }
    }
    QDir::setCurrent(before);
}

TEST_F(PhoneServerTest, CapsTheRequestLineAndTheHeaders)
{
    start();
    // 3000 characters are too long for a target but still fit the limit on the whole head, hence
    // 414. At 9000 the head itself is over its limit, so the long target further down gets 431
    // just as the long header does.
    const Reply longUrl = ask(port, get("/" + std::string(3000, 'a')));
    EXPECT_EQ(longUrl.status, 414);
    const Reply bigHeader = ask(port, get("/", "X-Big: " + std::string(9000, 'b') + "\r\n"));
    EXPECT_EQ(bigHeader.status, 431);
    EXPECT_TRUE(bigHeader.closedAfter);
    const Reply bigLine = ask(port, get("/" + std::string(9000, 'a')));
    EXPECT_EQ(bigLine.status, 431);
}

TEST_F(PhoneServerTest, ASlowOrIdleClientIsClosedAtItsDeadline)
{
    start();
    net::io_context ioc;
    // Half a request, then nothing: closed at the head's deadline, unanswered.
    tcp::socket slow = connectTo(ioc, port);
    // The request stops in the middle of its Host line, so the head is never complete.
    net::write(slow, net::buffer(std::string("GET / HTTP/1.1\r\nHost: ")));
    EXPECT_TRUE(closedWithoutAnswer(slow));
    // A kept-alive connection that asks nothing more: closed when idle.
    tcp::socket idle = connectTo(ioc, port);
    net::write(idle, net::buffer(get("/")));
    beast::flat_buffer buffer;
    // The answer has to be read off first, or closedWithoutAnswer would take its first byte for a
    // new answer.
    EXPECT_EQ(readReply(idle, buffer).status, 200);
    EXPECT_TRUE(closedWithoutAnswer(idle));
    ASSERT_TRUE(waitFor([&] { return server.stats().connections == 0; }));
}

TEST_F(PhoneServerTest, KeepAliveAnswersRequestsInTurn)
{
    start();
    net::io_context ioc;
    tcp::socket s = connectTo(ioc, port);
    // Both requests leave in one write. The answers must come back in the order asked, and the
    // shared buffer keeps any part of the second that arrives with the first.
    net::write(s, net::buffer(get("/") + get("/phones.css"))); // pipelined
    beast::flat_buffer buffer;
    EXPECT_EQ(readReply(s, buffer).header("content-type"), "text/html; charset=utf-8");
    EXPECT_EQ(readReply(s, buffer).header("content-type"), "text/css; charset=utf-8");
    net::write(s, net::buffer(get("/data.json")));
    EXPECT_EQ(readReply(s, buffer).status, 200);
}

TEST_F(PhoneServerTest, CapsConnectionsPerAddressAndInAll)
{
    PhoneLimits limits = quickLimits();
    limits.headerDeadline = std::chrono::seconds(30); // the held connections stay
    limits.connectionsPerAddress = 3;
    limits.connections = 5;
    start(limits);
    net::io_context ioc;
    std::vector<tcp::socket> held;
    for (int i = 0; i < 3; ++i)
        held.push_back(connectTo(ioc, port, "127.0.0.1"));
    // A connect can succeed before the server has accepted and counted the connection, so the
    // count is awaited before the next client tries the cap.
    ASSERT_TRUE(waitFor([&] { return server.stats().connections == 3; }));
    EXPECT_EQ(ask(port, get("/")).status, 503); // a fourth from 127.0.0.1
    // Another address still gets in, up to the cap in all.
    for (int i = 0; i < 2; ++i)
        held.push_back(connectTo(ioc, port, "127.0.0.2"));
    ASSERT_TRUE(waitFor([&] { return server.stats().connections == 5; }));
    // This address holds no connection yet, so only the cap of five in all can turn it away.
    tcp::socket third = connectTo(ioc, port, "127.0.0.3");
    net::write(third, net::buffer(get("/")));
    beast::flat_buffer buffer;
    EXPECT_EQ(readReply(third, buffer).status, 503);
    EXPECT_EQ(server.stats().refused, 2u);
    // Room again once one is gone.
    held.front().close();
    ASSERT_TRUE(waitFor([&] { return server.stats().connections == 4; }));
    EXPECT_EQ(ask(port, get("/")).status, 200);
}

TEST_F(PhoneServerTest, ListensOnlyOnTheChosenAddressAndSaysWhenThePortIsTaken)
{
    start();
    net::io_context ioc;
    tcp::socket other(ioc);
    beast::error_code ec;
    // The same port on another loopback address. A server listening on all interfaces would accept
    // this.
    other.connect(tcp::endpoint(net::ip::make_address("127.0.0.2"), port), ec);
    EXPECT_EQ(ec, net::error::connection_refused);

    PhoneServer second;
    const Status taken = second.start(QStringLiteral("127.0.0.1"), port);
    ASSERT_FALSE(taken.ok());
    EXPECT_NE(taken.error().text().indexOf(QStringLiteral("already in use")), -1)
        << taken.error().text().toStdString();
    EXPECT_FALSE(second.running());
    const Status bad = second.start(QStringLiteral("0.0.0.0"), 0);
    EXPECT_FALSE(bad.ok()); // never all interfaces
    EXPECT_FALSE(second.start(QStringLiteral("not an address"), 0).ok());

    server.stop();
    tcp::socket after(ioc);
    // Tried without a wait: the port must be closed by the time stop() returns.
    after.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port), ec);
    EXPECT_EQ(ec, net::error::connection_refused); // off: not listening
}

// The live feed.

struct LiveClient {
    // Declared before the stream, which is built on it and must be destroyed first.
    net::io_context ioc;
    websocket::stream<tcp::socket> ws { ioc };
    beast::error_code ec;

    // A declined handshake does not throw but is left in ec, so a test checks ec before going on.
    // The decorator is set before the handshake because it adds to that request; an empty origin
    // sends no Origin header at all.
    LiveClient(unsigned short port, const std::string &host, const std::string &origin)
    {
        ws.next_layer() = connectTo(ioc, port);
        ws.set_option(websocket::stream_base::decorator([origin](websocket::request_type &r) {
            if (!origin.empty())
                r.set(http::field::origin, origin);
        }));
        ws.handshake(host, "/live", ec);
    }
    // Blocks until a message comes. An empty result can mean failure, which ec tells apart. Pings
    // are answered only while a read like this one is running.
    std::string next()
    {
        beast::flat_buffer b;
        ws.read(b, ec);
        return ec ? std::string() : beast::buffers_to_string(b.data());
    }
};

TEST_F(PhoneServerTest, TheLiveFeedPushesTheLatestAndChecksTheOrigin)
{
    PhoneLimits limits = quickLimits();
    limits.pushInterval = std::chrono::milliseconds(1000); // the two publishes below fall well within it
    start(limits);
    LiveClient ok(port, host, "http://" + host);
    ASSERT_FALSE(ok.ec) << ok.ec.message();
    EXPECT_EQ(ok.next(), R"({"racer":"\u003cscript\u003e"})"); // caught up at once
    // The client must be counted as live before the publish, so that the snapshot reaches it as a
    // push.
    ASSERT_TRUE(waitFor([&] { return server.stats().liveClients == 1; }));
    // The first push goes at once; the two after it within the interval become one, the latest.
    server.publish(snapshot(2, "two"));
    EXPECT_EQ(ok.next(), "two");
    server.publish(snapshot(3, "three"));
    server.publish(snapshot(4, "four"));
    EXPECT_EQ(ok.next(), "four");
    // "two" and "four" are the two pushes. The snapshot sent on connecting is not counted, and
    // "three" was replaced before it went out.
    EXPECT_EQ(server.stats().pushes, 2u);

    // The second origin has the right address but no port, which makes it a different origin, and
    // the last sends none. All three are declined during the handshake.
    for (const std::string &origin :
        { std::string("http://evil.example"), std::string("http://127.0.0.1"), std::string() }) {
        SCOPED_TRACE(origin);
        LiveClient bad(port, host, origin);
        EXPECT_EQ(bad.ec, websocket::error::upgrade_declined);
    }
}

TEST_F(PhoneServerTest, ALiveClientThatSendsTooMuchOrFallsBehindIsDropped)
{
    PhoneLimits limits = quickLimits();
    limits.unwrittenBytes = 1000;
    start(limits);
    {
        LiveClient talker(port, host, "http://" + host);
        ASSERT_FALSE(talker.ec);
        talker.next();
        talker.ws.write(net::buffer(std::string(2000, 'x')));
        // The server closes it: the message is over the cap.
        while (!talker.ec)
            talker.next();
        EXPECT_EQ(talker.ws.reason().code, websocket::close_code::too_big);
    }
    ASSERT_TRUE(waitFor([&] { return server.stats().liveClients == 0; }));
    // One that never reads while large snapshots go out.
    LiveClient sleeper(port, host, "http://" + host);
    ASSERT_FALSE(sleeper.ec);
    ASSERT_TRUE(waitFor([&] { return server.stats().liveClients == 1; }));
    // Far more than the 1000 unwritten bytes allowed, and large enough to fill the socket's own
    // buffers after a few sends, since until then the system takes the bytes and the client does
    // not look slow.
    const std::string big(8 * 1024 * 1024, 'y');
    // Versions start at 10, so v - 9 is the number published so far: after version 12, three
    // pushes are awaited. Waiting for each one keeps snapshots from being merged into a single
    // push. The upper bound ends the loop if the client is never dropped.
    for (std::uint64_t v = 10; server.stats().dropped == 0 && v < 200; ++v) {
        server.publish(snapshot(v, big));
        waitFor([&] { return server.stats().pushes >= v - 9 || server.stats().dropped > 0; });
    }
    // Only the sleeper is counted here; the talker, closed for its long message, did not add to
    // dropped.
    EXPECT_EQ(server.stats().dropped, 1u);
    ASSERT_TRUE(waitFor([&] { return server.stats().liveClients == 0; }));
}

TEST_F(PhoneServerTest, ALiveClientThatAnswersNoPingsIsClosedAfterTwo)
{
    PhoneLimits limits = quickLimits();
    limits.pingInterval = std::chrono::milliseconds(250); // room for a loaded machine to answer
    start(limits);
    // A client that reads (and so answers pings) stays through many intervals.
    LiveClient awake(port, host, "http://" + host);
    ASSERT_FALSE(awake.ec);
    awake.next();
    // Atomic because the callback counts on the reader thread while the test thread looks at it.
    std::atomic<int> pings { 0 };
    awake.ws.control_callback([&](websocket::frame_type k, beast::string_view) {
        if (k == websocket::frame_type::ping)
            ++pings;
    });
    std::string message;
    // From here to the join, awake belongs to the reader thread. The test thread must not use it,
    // nor look at message, before then.
    std::thread reader([&] { message = awake.next(); }); // answers pings until a message comes
    // A handshake, then silence: it never reads, so it never answers a ping.
    net::io_context ioc;
    // A plain socket, so that no WebSocket library answers pings on its behalf. Its Origin matches
    // the host, or the upgrade would be declined.
    tcp::socket silent = connectTo(ioc, port);
    net::write(silent,
        net::buffer("GET /live HTTP/1.1\r\nHost: " + host
            + "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
              "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\nOrigin: http://"
            + host + "\r\n\r\n"));
    // EXPECT and not ASSERT until the reader is joined: returning early would destroy a thread
    // still running, which ends the whole program.
    EXPECT_TRUE(waitFor([&] { return server.stats().dropped == 1; }));
    // Four pings take about a second at 250 ms each, twice as many as a silent client is allowed
    // to miss. The publish must come after them, because a message ends the read and with it the
    // answers to pings.
    EXPECT_TRUE(waitFor([&] { return pings >= 4; }));
    server.publish(snapshot(5, "five"));
    reader.join();
    EXPECT_EQ(message, "five");
    EXPECT_EQ(server.stats().dropped, 1u);
    EXPECT_EQ(server.stats().liveClients, 1u);
}

TEST_F(PhoneServerTest, StopsWithClientsConnected)
{
    start();
    LiveClient a(port, host, "http://" + host);
    net::io_context ioc;
    tcp::socket half = connectTo(ioc, port);
    net::write(half, net::buffer(std::string("GET / HTTP/1.1\r\n")));
    // The live client counts as a connection too, so the two make up one live feed and one
    // unfinished request.
    ASSERT_TRUE(waitFor([&] { return server.stats().connections == 2; }));
    server.stop();
    EXPECT_FALSE(server.running());
    // The half-sent request gets no answer when the server stops; its connection is just closed.
    EXPECT_TRUE(closedWithoutAnswer(half));
}

} // namespace
