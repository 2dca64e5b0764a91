/*
 * Keeps a queue of reply bytes: Write runs the script on the request and appends its answer, and
 * Read takes from the front. Both refuse to work until OpenPort was called.
 */
#include "support/ScriptedTransport.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace cam::test {

bool ScriptedTransport::OpenPort(int index, int baudRate) {
    opens.emplace_back(index, baudRate);
    open_ = true;
    return true;
}

bool ScriptedTransport::Write(const char* bytes, int count) {
    if (!open_ || count < 1) return false;
    // With acceptBytes 3, a 5-byte write records 3 bytes, never reaches the script and fails.
    if (acceptBytes >= 0 && acceptBytes < count) {
        written.emplace_back(bytes, static_cast<size_t>(acceptBytes));
        return false;
    }
    std::string request(bytes, static_cast<size_t>(count));
    written.push_back(request);
    if (script_) pending_ += script_(request);
    return true;
}

int ScriptedTransport::Read(char* buffer, int maximum, uint32_t timeoutMs) {
    ++readCalls;
    if (!open_ || maximum < 1) return 0;
    if (pending_.empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));  // a silent line
        return 0;
    }
    // Longer replies come in pieces: 10 pending bytes with maximum 4 arrive as 4, 4 and 2.
    int n = std::min<int>(maximum, static_cast<int>(pending_.size()));
    std::memcpy(buffer, pending_.data(), static_cast<size_t>(n));
    pending_.erase(0, static_cast<size_t>(n));
    return n;
}

}  // namespace cam::test
