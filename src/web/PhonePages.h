#pragma once

#include <map>
#include <string>

namespace hb {

// One of the phone pages' own files, served at exactly one path.
struct PhonePage {
    std::string contentType;
    std::string body;
};

// The pages by their exact path ("/", "/phones.js"): the program's own
// resources, never files on disk, so no request can name anything else.
using PhonePages = std::map<std::string, PhonePage>;

// The pages built into the program.
PhonePages builtInPhonePages();

} // namespace hb
