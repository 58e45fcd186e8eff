/*
 * Loads the phone pages from the Qt resources into memory and lists them under the exact paths
 * they are served at.
 */
#include "web/PhonePages.h"

#include <QFile>

namespace hb {

namespace {

std::string resource(const char *name)
{
    QFile f(QStringLiteral(":/phones/") + QString::fromLatin1(name));
    // An unreadable resource gives an empty body; its path stays in the map.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    return bytes.toStdString();
}

} // namespace

PhonePages builtInPhonePages()
{
    PhonePages pages;
    pages["/"] = { "text/html; charset=utf-8", resource("index.html") };
    pages["/phones.css"] = { "text/css; charset=utf-8", resource("phones.css") };
    pages["/phones.js"] = { "text/javascript; charset=utf-8", resource("phones.js") };
    return pages;
}

} // namespace hb
