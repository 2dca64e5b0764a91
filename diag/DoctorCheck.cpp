/*
 * Turns findings into printed lines; both state words are padded to eight characters, so the ports
 * start in the same column.
 */
#include "diag/DoctorCheck.h"

namespace cam::diag {

std::string DoctorLine(const DoctorCheck& check) {
    std::string line =
        (check.ok ? "ok      " : "problem ") + check.port + "  " + check.name + ": " + check.detail;
    if (!check.ok && !check.fix.empty()) line += "; fix: " + check.fix;
    return line;
}

std::string DoctorText(const std::vector<DoctorCheck>& checks) {
    std::string text;
    for (const DoctorCheck& check : checks) text += DoctorLine(check) + "\n";
    return text;
}

}  // namespace cam::diag
