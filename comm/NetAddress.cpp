/*
 * Splits network port names into scheme, host and port, and turns the host into socket addresses
 * within a time limit. Parsing is plain string work with no network access. The look-up runs
 * getaddrinfo on a detached thread, because that call has no time-out of its own; caller and
 * helper meet in a shared Lookup, which either of them may outlive.
 */
#include "comm/NetAddress.h"

#include <netdb.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace cam {

namespace {

constexpr const char* kTelnetScheme = "rfc2217://";
constexpr const char* kRawScheme = "socket://";

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool ValidPort(const std::string& port) {
    // The length limit comes before the conversion: at most five digits, so stol cannot overflow
    // or throw.
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (c < '0' || c > '9') return false;
    const long value = std::stol(port);
    return value >= 1 && value <= 65535;
}

// The look-up shared between the waiting caller and the helper thread; whichever lets go last
// frees it.
struct Lookup {
    // The mutex guards the fields below; status and addresses count only once finished is true.
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    int status = 0;
    std::vector<ResolvedAddress> addresses;
};

// Runs on the helper thread.
void RunLookup(const std::shared_ptr<Lookup>& lookup, const std::string& host,
               const std::string& port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG | AI_NUMERICSERV;
    addrinfo* list = nullptr;
    const int status = getaddrinfo(host.c_str(), port.c_str(), &hints, &list);
    std::vector<ResolvedAddress> found;
    for (addrinfo* a = list; status == 0 && a; a = a->ai_next) {
        if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
        ResolvedAddress r;
        std::memcpy(&r.storage, a->ai_addr, a->ai_addrlen);
        r.length = a->ai_addrlen;
        r.family = a->ai_family;
        found.push_back(r);
    }
    if (list) freeaddrinfo(list);
    // Taken only after getaddrinfo has returned. Holding the lock during the look-up would keep
    // the caller from waking at its time-out.
    std::lock_guard<std::mutex> lock(lookup->mutex);
    lookup->status = status;
    lookup->addresses = std::move(found);
    lookup->finished = true;
    lookup->done.notify_all();
}

}  // namespace

bool IsNetworkPortName(const std::string& name) {
    return StartsWith(name, kTelnetScheme) || StartsWith(name, kRawScheme);
}

bool ParseNetAddress(const std::string& url, NetAddress& address, std::string& error) {
    address = {};
    std::string rest;
    if (StartsWith(url, kTelnetScheme)) {
        address.telnet = true;
        rest = url.substr(std::strlen(kTelnetScheme));
    } else if (StartsWith(url, kRawScheme)) {
        rest = url.substr(std::strlen(kRawScheme));
    } else {
        error = "not a network port (rfc2217://HOST:PORT or socket://HOST:PORT)";
        return false;
    }
    size_t colon = std::string::npos;
    // In "[::1]:4001" the bracket closes at index 4 and the colon must follow at 5, which gives
    // host "::1" and port "4001".
    if (!rest.empty() && rest.front() == '[') {
        const size_t close = rest.find(']');
        if (close == std::string::npos || close + 1 >= rest.size() || rest[close + 1] != ':') {
            error = "an IPv6 address goes in brackets: [ADDRESS]:PORT";
            return false;
        }
        address.host = rest.substr(1, close - 1);
        colon = close + 1;
    } else {
        // The last colon splits host from port. "::1:4001" would give host "::1", and the colon
        // left in it shows that the brackets are missing. Without any colon host and port stay
        // empty and the check below rejects the name.
        colon = rest.rfind(':');
        if (colon != std::string::npos) address.host = rest.substr(0, colon);
        if (address.host.find(':') != std::string::npos) {
            error = "an IPv6 address goes in brackets: [ADDRESS]:PORT";
            return false;
        }
    }
    if (colon != std::string::npos) address.port = rest.substr(colon + 1);
    if (address.host.empty() || !ValidPort(address.port)) {
        error = "needs a host and a TCP port from 1 to 65535, e.g. rfc2217://camera-pc:4001";
        return false;
    }
    return true;
}

std::vector<ResolvedAddress> ResolveNetAddress(const NetAddress& address, uint32_t timeoutMs,
                                               std::string& error) {
    auto lookup = std::make_shared<Lookup>();
    try {
        // The thread gets its own copies of host and port and a share of the Lookup, so nothing it
        // uses ends when the caller returns early.
        std::thread(RunLookup, lookup, address.host, address.port).detach();
    } catch (const std::system_error&) {
        error = "cannot start the name look-up";
        return {};
    }
    std::unique_lock<std::mutex> lock(lookup->mutex);
    // The predicate covers a look-up that finished before the wait began as well as spurious
    // wake-ups.
    if (!lookup->done.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [&] { return lookup->finished; })) {
        error = "the name " + address.host + " did not resolve within " +
                std::to_string(timeoutMs) + " ms";
        return {};
    }
    if (lookup->status != 0) {
        error = "unknown host " + address.host + " (" + gai_strerror(lookup->status) + ")";
        return {};
    }
    // The lock is still held here, so the list is copied out while the helper cannot be writing
    // it.
    if (lookup->addresses.empty()) error = "no address for " + address.host;
    return lookup->addresses;
}

}  // namespace cam
