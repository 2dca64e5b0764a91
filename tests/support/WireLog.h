#pragma once
// What went over the wire, taken from the "Tx: " lines a FakeHost logged.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/FakeHost.h"

namespace cam::test {

// Every request sent so far, without its "Tx: " prefix and line end.
inline std::vector<std::string> SentLines(const FakeHost& fake) {
    std::vector<std::string> sent;
    for (const std::string& line : fake.terminal)
        if (line.rfind("Tx: ", 0) == 0) sent.push_back(line.substr(4));
    return sent;
}

// The requests that name `address` ("rd 0x%08X" or "wr 0x%08X ...").
inline std::vector<std::string> LinesAt(const std::vector<std::string>& sent, uint32_t address) {
    char name[16];
    std::snprintf(name, sizeof name, "0x%08X", address);
    std::vector<std::string> at;
    for (const std::string& line : sent)
        if (line.size() > 3 && line.compare(3, 10, name) == 0) at.push_back(line);
    return at;
}

// The register address of a request line; 0 for a line that names none.
inline uint32_t AddressOf(const std::string& line) {
    return line.size() >= 13 ? static_cast<uint32_t>(std::stoul(line.substr(3, 10), nullptr, 16))
                             : 0;
}

// How many of the requests are writes.
inline int WriteCount(const std::vector<std::string>& sent) {
    int writes = 0;
    for (const std::string& line : sent) writes += line.rfind("wr ", 0) == 0;
    return writes;
}

}  // namespace cam::test
