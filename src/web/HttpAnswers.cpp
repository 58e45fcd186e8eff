#include "web/HttpAnswers.h"

#include <boost/beast/core/string.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

namespace hb::web {

namespace {

namespace beast = boost::beast;
using http::field;
using http::status;

Answer refusal(const Hub &hub, status s, const Request &r, std::string_view text)
{
    Answer a = plainAnswer(hub, s, r.version(), text);
    a.keep_alive(false);
    return a;
}

std::size_t countOf(const Request &r, field f)
{
    return r.count(f);
}

} // namespace

Answer plainAnswer(const Hub &hub, status s, unsigned version, std::string_view text)
{
    Answer a { s, version };
    addSafetyHeaders(hub, a);
    a.set(field::content_type, "text/plain; charset=utf-8");
    a.set(field::cache_control, "no-store");
    a.body() = std::string(text) + "\n";
    a.prepare_payload();
    return a;
}

bool foldsHeaders(std::string_view head)
{
    // A line that starts with a space or a tab continues the one before it.
    for (std::size_t at = head.find('\n'); at != std::string_view::npos; at = head.find('\n', at + 1)) {
        if (at + 1 < head.size() && (head[at + 1] == ' ' || head[at + 1] == '\t'))
            return true;
    }
    return false;
}

namespace {

Routed answerFor(const Hub &hub, const Request &r)
{
    Routed out;
    // Exactly one Host, and it must be ours: a page of another name that
    // resolves to this laptop (DNS rebinding) gets nothing.
    if (countOf(r, field::host) != 1) {
        out.answer = refusal(hub, status::bad_request, r, "One Host header is needed.");
        return out;
    }
    if (!beast::iequals(r[field::host], hub.host)) {
        out.answer
            = refusal(hub, status::misdirected_request, r, "This server answers only for its own address.");
        return out;
    }
    // The request's framing: no body, one length, no upgrade to another protocol.
    const bool body = countOf(r, field::transfer_encoding) > 0
        || (countOf(r, field::content_length) > 0 && r[field::content_length] != "0");
    if (countOf(r, field::content_length) > 1 || body) {
        out.answer = refusal(hub, status::bad_request, r, "A request here carries no body.");
        return out;
    }
    if (r.count("HTTP2-Settings") > 0 || beast::iequals(r[field::upgrade], "h2c")) {
        out.answer = refusal(hub, status::bad_request, r, "Only HTTP/1.1 is spoken here.");
        return out;
    }
    if (r.method() != http::verb::get && r.method() != http::verb::head) {
        out.answer = refusal(hub, status::method_not_allowed, r, "Only GET and HEAD are answered.");
        out.answer.set(field::allow, "GET, HEAD");
        return out;
    }
    const std::string_view target(r.target().data(), r.target().size());
    if (target.size() > hub.limits.urlBytes) {
        out.answer = refusal(hub, status::uri_too_long, r, "The address is too long.");
        return out;
    }
    const bool head = r.method() == http::verb::head;

    if (target == "/live") {
        if (!boost::beast::websocket::is_upgrade(r) || head) {
            out.answer = refusal(hub, status::bad_request, r, "The live feed is a WebSocket.");
            return out;
        }
        // A page from anywhere else must not read the feed through a phone.
        if (countOf(r, field::origin) != 1 || r[field::origin] != hub.origin) {
            out.answer = refusal(hub, status::forbidden, r, "The live feed is for this server's own pages.");
            return out;
        }
        out.upgrade = true;
        return out;
    }
    if (r.count(field::upgrade) > 0) {
        out.answer = refusal(hub, status::bad_request, r, "Nothing to upgrade here.");
        return out;
    }

    Answer a { status::ok, r.version() };
    addSafetyHeaders(hub, a);
    a.keep_alive(r.keep_alive());
    if (target == "/data.json") {
        a.set(field::content_type, "application/json; charset=utf-8");
        a.set(field::cache_control, "no-store");
        if (!hub.current) {
            out.answer = plainAnswer(hub, status::service_unavailable, r.version(), "No data yet.");
            out.answer.keep_alive(r.keep_alive());
            return out;
        }
        const std::string etag = hub.current->etag();
        a.set(field::etag, etag);
        if (r[field::if_none_match] == etag) {
            a.result(status::not_modified);
            out.answer = std::move(a);
            return out;
        }
        a.body() = hub.current->json;
    } else if (const auto page = hub.pages.find(std::string(target)); page != hub.pages.end()) {
        a.set(field::content_type, page->second.contentType);
        a.set(field::cache_control, "no-cache");
        a.body() = page->second.body;
    } else {
        out.answer = plainAnswer(hub, status::not_found, r.version(), "Not found.");
        out.answer.keep_alive(r.keep_alive());
        return out;
    }
    a.prepare_payload();
    out.answer = std::move(a);
    return out;
}

} // namespace

Routed route(const Hub &hub, const Request &r)
{
    Routed out = answerFor(hub, r);
    // Every answer to a HEAD, refusals and "Not found" too, goes without its
    // body (the length stays that of the GET's): a body there would be read
    // as the start of the next answer on the connection.
    if (r.method() == http::verb::head && !out.upgrade)
        out.answer.body().clear();
    return out;
}

} // namespace hb::web
