#pragma once
// Network port names: "rfc2217://HOST:PORT" (telnet with line-speed control, as ser2net serves
// it) and "socket://HOST:PORT" (raw bytes). HOST is a name, an IPv4 address or an IPv6 address
// in brackets ("[::1]").

#include <sys/socket.h>

#include <cstdint>
#include <string>
#include <vector>

namespace cam {

struct NetAddress {
    bool telnet = false;  // rfc2217:// rather than socket://
    std::string host;     // without the brackets of an IPv6 address
    std::string port;     // the service, digits only
};

// True when `name` names a network port (either scheme), whether or not it is well formed.
bool IsNetworkPortName(const std::string& name);

// Splits `url`; false (with `error` saying why) when it is not a well-formed network port name.
bool ParseNetAddress(const std::string& url, NetAddress& address, std::string& error);

// One address getaddrinfo found, ready for connect().
struct ResolvedAddress {
    sockaddr_storage storage{};
    socklen_t length = 0;
    int family = 0;
};

// Looks `address` up (IPv4 and IPv6) on a helper thread and waits for it at most `timeoutMs`.
// A look-up still running then is left to end by itself and the result is empty, with `error`
// saying the name did not resolve in time.
std::vector<ResolvedAddress> ResolveNetAddress(const NetAddress& address, uint32_t timeoutMs,
                                               std::string& error);

}  // namespace cam
