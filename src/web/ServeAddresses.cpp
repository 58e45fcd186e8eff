/*
 * Works out which of this computer's addresses to offer to phones and marks at most one as the
 * default. machineServeAddresses() collects the interfaces through Qt and the default route from
 * the kernel's table; serveAddresses() then filters and marks them from its arguments alone, so it
 * also works on made-up lists. The order of the interfaces is kept.
 */
#include "web/ServeAddresses.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>

namespace hb {

namespace {

bool leftOutInterface(const QString &name)
{
    static const char *prefixes[] = { "docker", "virbr", "veth", "br-", "tun", "tap", "wg", "ppp",
        "tailscale", "zt", "vpn", "utun", "ipsec", "nordlynx", "proton" };
    // Matches by prefix: "tun" leaves out "tun0", while "br-" leaves out "br-12ab" but not "br0".
    for (const char *p : prefixes) {
        if (name.startsWith(QLatin1String(p)))
            return true;
    }
    return false;
}

bool linkLocal(const QHostAddress &a)
{
    if (a.protocol() == QAbstractSocket::IPv4Protocol)
        return (a.toIPv4Address() >> 16) == 0xa9fe; // 169.254/16
    return a.isLinkLocal(); // fe80::/10
}

QString defaultRouteInterface()
{
    // /proc/net/route: Iface Destination Gateway ...; the default route has destination 00000000.
    QFile f(QStringLiteral("/proc/net/route"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Skips the column titles.
    f.readLine();
    while (!f.atEnd()) {
        const QList<QByteArray> fields = f.readLine().simplified().split(' ');
        if (fields.size() > 2 && fields[1] == "00000000")
            return QString::fromLatin1(fields[0]);
    }
    return {};
}

} // namespace

QString ServeAddress::caption() const
{
    return interfaceName + QStringLiteral(": ") + address;
}

bool isPrivateAddress(const QString &address)
{
    const QHostAddress a(address);
    if (a.protocol() == QAbstractSocket::IPv4Protocol) {
        const quint32 v = a.toIPv4Address();
        return (v >> 24) == 10 || (v >> 20) == (0xac10 >> 4) || (v >> 16) == 0xc0a8;
    }
    if (a.protocol() == QAbstractSocket::IPv6Protocol)
        return (a.toIPv6Address()[0] & 0xfe) == 0xfc;
    return false;
}

std::vector<ServeAddress> serveAddresses(
    const std::vector<InterfaceAddress> &all, const QString &defaultRoute)
{
    std::vector<ServeAddress> out;
    for (const InterfaceAddress &i : all) {
        const QHostAddress a(i.address);
        if (a.isNull() || !i.up || i.loopback || a.isLoopback() || linkLocal(a)
            || leftOutInterface(i.interfaceName))
            continue;
        ServeAddress s;
        s.interfaceName = i.interfaceName;
        s.address = a.toString(); // without a scope
        s.isPrivate = isPrivateAddress(s.address);
        out.push_back(s);
    }
    auto pick = [&](auto &&fits) {
        for (ServeAddress &s : out) {
            if (fits(s)) {
                s.isDefault = true;
                return true;
            }
        }
        return false;
    };
    pick([&](const ServeAddress &s) {
        return s.isPrivate && s.interfaceName == defaultRoute && !s.address.contains(QLatin1Char(':'));
    }) || pick([&](const ServeAddress &s) { return s.isPrivate && s.interfaceName == defaultRoute; })
        || pick([](const ServeAddress &s) { return s.isPrivate; })
        || pick([](const ServeAddress &) { return true; });
    return out;
}

std::vector<ServeAddress> machineServeAddresses()
{
    // Under test: loopback only, whatever networks the machine has.
    if (const QByteArray only = qgetenv("HEATBOARD_TEST_LISTEN"); !only.isEmpty())
        return { ServeAddress { QStringLiteral("lo"), QString::fromLatin1(only), true, true } };
    std::vector<InterfaceAddress> all;
    for (const QNetworkInterface &n : QNetworkInterface::allInterfaces()) {
        // Both flags are needed: an interface can be switched on and still have no working link.
        const bool up
            = n.flags().testFlag(QNetworkInterface::IsUp) && n.flags().testFlag(QNetworkInterface::IsRunning);
        const bool loop = n.flags().testFlag(QNetworkInterface::IsLoopBack);
        for (const QNetworkAddressEntry &e : n.addressEntries())
            all.push_back({ n.name(), e.ip().toString(), loop, up });
    }
    return serveAddresses(all, defaultRouteInterface());
}

} // namespace hb
