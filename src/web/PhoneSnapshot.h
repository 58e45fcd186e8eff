#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace hb {

// One immutable picture of the day as phones see it: the JSON text the pages
// read, made on the program's main thread and handed whole to the server's
// thread, which only reads it. Whoever makes the day's data (the audience
// model today, the typed day state later) makes one of these; the server never
// looks further.
struct PhoneSnapshot {
    std::uint64_t version = 0; // rises with every new picture; the poll's ETag
    std::string json; // UTF-8, already escaped for a page

    std::string etag() const { return '"' + std::to_string(version) + '"'; }
};

using PhoneSnapshotPtr = std::shared_ptr<const PhoneSnapshot>;

} // namespace hb
