#pragma once
// One finding of `camctl doctor`: which check, on which port, ok or a problem, what was seen and,
// for a problem, what fixes it.
//
// Thread: any; plain data.

#include <string>
#include <vector>

namespace cam::diag {

struct DoctorCheck {
    std::string port;  // "/dev/ttyUSB0", "rfc2217://line3-pc:4001"
    std::string name;  // "device", "access", "in use", ...
    bool ok = false;
    std::string detail;  // what was found
    std::string fix;     // for a problem: what to do; "" when ok

    static DoctorCheck Ok(std::string port, std::string name, std::string detail) {
        return {std::move(port), std::move(name), true, std::move(detail), {}};
    }
    static DoctorCheck Problem(std::string port, std::string name, std::string detail,
                               std::string fix) {
        return {std::move(port), std::move(name), false, std::move(detail), std::move(fix)};
    }
};

// "ok      PORT  NAME: DETAIL" or "problem PORT  NAME: DETAIL; fix: FIX", one line each.
std::string DoctorLine(const DoctorCheck& check);
std::string DoctorText(const std::vector<DoctorCheck>& checks);

}  // namespace cam::diag
