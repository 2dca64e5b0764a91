/*
 * Tests a network port in three steps, address, name and connection, each needing the result of
 * the one before. A bad address or an unresolved name returns a single problem; a resolved name
 * returns its ok line followed by the outcome of the connection.
 */
#include "diag/NetChecks.h"


#include "comm/Clock.h"
#include "comm/NetAddress.h"
#include "comm/NetConnect.h"

namespace cam::diag {

namespace {

// As long as the tool itself waits for a name and a connection.
constexpr uint32_t kTimeoutMs = 3000;

}  // namespace

std::vector<DoctorCheck> CheckNetworkPort(const std::string& url) {
    NetAddress address;
    std::string error;
    if (!ParseNetAddress(url, address, error))
        return {DoctorCheck::Problem(url, "address", error,
                                     "write it as rfc2217://HOST:PORT or socket://HOST:PORT")};
    // Taken before the lookup and handed on to ConnectWithin, so both steps count from the same
    // moment: after a lookup of 1000 ms, about 2000 ms are left to connect.
    const uint32_t start = TickCount();
    const std::vector<ResolvedAddress> found = ResolveNetAddress(address, kTimeoutMs, error);
    if (found.empty())
        return {
            DoctorCheck::Problem(url, "name", error, "check the host name, or give its address")};
    std::vector<DoctorCheck> checks = {
        DoctorCheck::Ok(url, "name",
                        address.host + " has " + std::to_string(found.size()) + " address" +
                            (found.size() == 1 ? "" : "es"))};
    if (!ConnectWithin(found, start, kTimeoutMs, error).valid()) {
        checks.push_back(DoctorCheck::Problem(
            url, "connect", error,
            "start ser2net on " + address.host + " with an accepter on port " + address.port +
                " (/etc/ser2net/ser2net.yaml), and let the firewall pass it"));
        return checks;
    }
    checks.push_back(
        DoctorCheck::Ok(url, "connect", address.host + ":" + address.port + " accepts"));
    return checks;
}

}  // namespace cam::diag
