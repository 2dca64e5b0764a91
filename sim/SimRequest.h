#pragma once
// One request line of the register protocol, as the camera reads it: "rd 0x%08X" or
// "wr 0x%08X %u", without its line end.

#include <cstdint>
#include <string>

namespace cam::sim {

struct SimRequest {
    bool write = false;
    uint32_t address = 0;
    uint32_t value = 0;  // written value, unsigned decimal on the wire
};

// True for a blank line (nothing but blanks, tabs and CR), which the camera ignores.
bool IsBlankLine(const std::string& line);
// Parses a request: "rd" or "wr" (either case), blanks, "0x" with 1 to 8 hexadecimal digits, and
// for "wr" blanks and an unsigned decimal up to 4294967295. Blanks around it and a trailing CR
// are allowed; anything else makes it malformed (false).
bool ParseSimRequest(const std::string& line, SimRequest& out);

}  // namespace cam::sim
