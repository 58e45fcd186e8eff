#pragma once

#include <QString>

#include <vector>

namespace hb {

// One address of one network interface of this computer.
struct InterfaceAddress {
    QString interfaceName; // "wlp2s0"
    QString address; // "192.168.1.20", "fd00::5"
    bool loopback = false;
    bool up = true;
};

// An address phones can be sent to, as the official chooses among them.
struct ServeAddress {
    QString interfaceName;
    QString address;
    bool isDefault = false; // the private address of the interface with the default route
    bool isPrivate = false; // a home or hall network's (else warned about: the world may reach it)

    QString caption() const; // "wlp2s0: 192.168.1.20"
};

// The addresses worth serving on: loopback, link-local (169.254/16,
// fe80::/10), docker0, virbr* and VPN interfaces are left out. The default is
// the private address of the default-route interface, else the first private one.
std::vector<ServeAddress> serveAddresses(
    const std::vector<InterfaceAddress> &all, const QString &defaultRouteInterface);
// The same from this computer's interfaces and its routing table.
std::vector<ServeAddress> machineServeAddresses();
// 10/8, 172.16/12, 192.168/16, and fc00::/7 for IPv6.
bool isPrivateAddress(const QString &address);

} // namespace hb
