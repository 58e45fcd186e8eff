/*
 * Serves HTTP on an accepted socket: the head is read raw, checked, parsed and routed, and the
 * answer written, before the next request is looked at. A request that asks for the live feed ends
 * this session and takes its stream and slot to a LiveSession. Connections turned away get a
 * prepared 503 instead. No owner holds these objects: the handler of each pending operation
 * carries a shared pointer, so a session dies when it starts nothing new. The hub holds plain
 * pointers, entered by the constructor and removed by the destructor, and can end a session
 * through shut().
 */
#include "web/HttpAnswers.h"
#include "web/LiveSession.h"
#include "web/ServerHub.h"

#include <boost/asio/read_until.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>

#include <optional>

namespace hb::web {

namespace {

namespace beast = boost::beast;

// One connection's requests, one after another. The request head is read
// raw up to its blank line (so its size is capped before anything parses it
// and a folded header can be seen), then parsed by Beast.
class HttpSession : public std::enable_shared_from_this<HttpSession>, public Closable {
public:
    HttpSession(Hub &hub, tcp::socket socket, std::unique_ptr<ConnectionSlot> slot)
        : m_hub(hub)
        , m_stream(std::move(socket))
        , m_slot(std::move(slot))
    {
        m_hub.sessions.insert(this);
    }
    ~HttpSession() override { m_hub.sessions.erase(this); }

    void run() { readHead(); }

    // The flag goes up before the socket closes, because the pending handler still runs
    // afterwards, with an error, and must find that it may not start another read or write.
    void shut() override
    {
        m_shut = true;
        beast::error_code ignored;
        m_stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        m_stream.socket().close(ignored);
    }

private:
    void waitForNext()
    {
        // A read can run past the blank line. If two requests arrive together, onHead erases the
        // first head and the second is still in m_raw, so waiting for a fresh byte could stall on
        // a client that has already asked.
        if (!m_raw.empty()) { // the next request came with the last one
            readHead();
            return;
        }
        // Idle between requests: the keep-alive deadline; the head's own starts with its first byte.
        m_stream.expires_after(m_hub.limits.keepAliveIdle);
        // One byte is enough to tell idling from a request under way. It is put back into m_raw,
        // since it is the first character of the head.
        m_stream.async_read_some(
            net::buffer(m_byte), [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                if (ec || n == 0 || self->m_shut)
                    return self->close();
                self->m_raw.push_back(self->m_byte[0]);
                self->readHead();
            });
    }

    void readHead()
    {
        // Set once for the whole head, not per read, so a client sending a byte at a time gains no
        // extra time.
        m_stream.expires_after(m_hub.limits.headerDeadline);
        net::async_read_until(m_stream, net::dynamic_buffer(m_raw, m_hub.limits.headerBytes), "\r\n\r\n",
            [self = shared_from_this()](beast::error_code ec, std::size_t n) { self->onHead(ec, n); });
    }

    void onHead(beast::error_code ec, std::size_t n)
    {
        if (m_shut)
            return;
        if (ec == net::error::not_found) // the head outgrew its cap
            return answerAndClose(http::status::request_header_fields_too_large, "The request is too large.");
        if (ec)
            return close(); // gone, or too slow: nobody to answer
        // A view into m_raw, good only until the erase below; the parser keeps its own copies of
        // the fields.
        const std::string_view head(m_raw.data(), n);
        if (foldsHeaders(head))
            return answerAndClose(http::status::bad_request, "Folded headers are not accepted.");
        http::request_parser<http::empty_body> parser;
        // The parser has a limit of its own; giving it the same cap keeps it from refusing a head
        // that the raw read let through.
        parser.header_limit(static_cast<std::uint32_t>(m_hub.limits.headerBytes));
        parser.eager(false);
        beast::error_code pe;
        parser.put(net::buffer(head.data(), head.size()), pe);
        if (pe || !parser.is_header_done())
            return answerAndClose(http::status::bad_request, "The request could not be read.");
        m_raw.erase(0, n);
        Request request = parser.release();
        Routed routed = route(m_hub, request);
        if (routed.upgrade) {
            // The stream's deadline would otherwise still run under the websocket, which keeps its
            // own time. The slot moves along, so it stays taken until the live session ends.
            m_stream.expires_never();
            auto live = std::make_shared<LiveSession>(m_hub, std::move(m_stream), std::move(m_slot));
            live->accept(request);
            m_shut = true;
            return;
        }
        send(std::move(routed.answer));
    }

    void answerAndClose(http::status status, std::string_view text)
    {
        // There may be no parsed request to take a version from, so the answer is HTTP/1.1,
        // written 11 in Beast. Turning keep-alive off is what makes send() finish in close().
        Answer a = plainAnswer(m_hub, status, 11, text);
        a.keep_alive(false);
        send(std::move(a));
    }

    void send(Answer answer)
    {
        // The write refers to the answer until it completes, so it lives in a member and not on
        // the stack.
        m_answer.emplace(std::move(answer));
        m_stream.expires_after(m_hub.limits.writeDeadline);
        http::async_write(
            m_stream, *m_answer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
                // Read before the reset below, which destroys the answer.
                const bool again = !ec && self->m_answer->keep_alive() && !self->m_shut;
                self->m_answer.reset();
                if (again)
                    self->waitForNext();
                else
                    self->close();
            });
    }

    // Our side is done; what the client still sends is read and thrown away
    // until it closes (or the deadline), so the last answer is not lost to a reset.
    void close()
    {
        beast::error_code ignored;
        m_stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        // One deadline for the whole drain: drain() does not renew it, so a client that keeps
        // sending cannot hold the connection open.
        m_stream.expires_after(m_hub.limits.writeDeadline);
        drain();
    }
    void drain()
    {
        m_stream.async_read_some(
            net::buffer(m_sink), [self = shared_from_this()](beast::error_code ec, std::size_t) {
                if (ec || self->m_shut)
                    return self->m_stream.close();
                self->drain();
            });
    }

    Hub &m_hub;
    beast::tcp_stream m_stream;
    std::unique_ptr<ConnectionSlot> m_slot;
    // Bytes read but not yet used; may already hold the start of the next request.
    std::string m_raw;
    std::array<char, 1> m_byte {};
    std::array<char, 512> m_sink {};
    std::optional<Answer> m_answer;
    bool m_shut = false;
};

// A short 503 for a connection over a cap, then the socket is closed.
class Refusal : public std::enable_shared_from_this<Refusal>, public Closable {
public:
    Refusal(Hub &hub, tcp::socket socket)
        : m_hub(hub)
        , m_stream(std::move(socket))
        , m_answer(plainAnswer(
              hub, http::status::service_unavailable, 11, "Too many connections; try again soon."))
    {
        m_answer.keep_alive(false);
        m_hub.sessions.insert(this);
    }
    ~Refusal() override { m_hub.sessions.erase(this); }
    void run()
    {
        // Covers the write and the drain after it together, as nothing below sets it again.
        m_stream.expires_after(m_hub.limits.writeDeadline);
        http::async_write(m_stream, m_answer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec)
                return self->shut();
            beast::error_code ignored;
            self->m_stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
            self->drain();
        });
    }
    void drain()
    {
        m_stream.async_read_some(
            net::buffer(m_sink), [self = shared_from_this()](beast::error_code ec, std::size_t) {
                if (ec)
                    return self->shut();
                self->drain();
            });
    }
    void shut() override
    {
        beast::error_code ignored;
        m_stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        m_stream.close();
    }

private:
    Hub &m_hub;
    beast::tcp_stream m_stream;
    Answer m_answer;
    std::array<char, 512> m_sink {};
};

} // namespace

void startHttpSession(Hub &hub, tcp::socket socket, std::unique_ptr<ConnectionSlot> slot)
{
    std::make_shared<HttpSession>(hub, std::move(socket), std::move(slot))->run();
}

void refuseConnection(Hub &hub, tcp::socket socket)
{
    std::make_shared<Refusal>(hub, std::move(socket))->run();
}

} // namespace hb::web
