#pragma once

#include "web/ServerHub.h"

#include <boost/beast/http.hpp>

#include <string_view>

namespace hb::web {

namespace http = boost::beast::http;

using Request = http::request<http::empty_body>;
using Answer = http::response<http::string_body>;

// A refusal or a page, with the headers every answer carries.
Answer plainAnswer(const Hub &hub, http::status status, unsigned version, std::string_view text);

// Whether the raw request head (request line and headers, up to the blank
// line) folds a header over two lines: obsolete, and a way to smuggle one
// header past a proxy that reads it differently.
bool foldsHeaders(std::string_view head);

// What to do with one parsed request: an answer, or the live feed's upgrade.
struct Routed {
    bool upgrade = false;
    Answer answer;
};
Routed route(const Hub &hub, const Request &request);

// The headers every answer carries (the live feed's handshake too).
template <class Fields> void addSafetyHeaders(const Hub &hub, Fields &fields)
{
    fields.set(http::field::server, "Heatboard");
    fields.set("X-Content-Type-Options", "nosniff");
    fields.set("Content-Security-Policy", hub.policy);
    fields.set("X-Frame-Options", "DENY");
    fields.set("Referrer-Policy", "no-referrer");
}

} // namespace hb::web
