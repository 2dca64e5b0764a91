// Command's calls for callers that only need to know whether an exchange worked, and the texts
// that travel four characters to a register.

#include "protocol/Command.h"
#include "protocol/CommandTable.h"

namespace cam {

// On failure `value` keeps what the caller put in it. On success the 32 bits are reinterpreted as
// signed, so 0xFFFFFFFF arrives as -1.
bool Command::ReadRegister(uint32_t address, int32_t& value, uint32_t timeout, bool notifyStatus) {
    const ExchangeResult result = Read(address, timeout, notifyStatus);
    if (result) value = static_cast<int32_t>(*result);
    return result.has_value();
}

bool Command::WriteRegister(uint32_t address, int32_t value, uint32_t timeout, bool notifyStatus) {
    return Write(address, static_cast<uint32_t>(value), timeout, notifyStatus).has_value();
}

// The address is looked up on each call, so a substitution made in the table applies from the next
// exchange.
bool Command::ReadCmd(CmdId cmdId, int32_t& value, uint32_t timeout, bool notifyStatus) {
    return ReadRegister(table_.GetCmdAddress(cmdId), value, timeout, notifyStatus);
}

bool Command::WriteCmd(CmdId cmdId, int32_t value, uint32_t timeout, bool notifyStatus) {
    return WriteRegister(table_.GetCmdAddress(cmdId), value, timeout, notifyStatus);
}

bool Command::ReadCmdText(CmdId cmdId, int maxBytes, std::string& text, uint32_t timeout,
                          bool notifyStatus) {
    return ReadText(table_.GetCmdAddress(cmdId), maxBytes, text, timeout, notifyStatus);
}

bool Command::ReadText(uint32_t address, int maxBytes, std::string& text, uint32_t timeout,
                       bool notifyStatus) {
    text.clear();
    // Whole registers are read, so a `maxBytes` of 6 takes two registers and can yield eight
    // characters. Zero or less reads nothing and succeeds with empty text.
    for (int offset = 0; offset < maxBytes; offset += 4, address += 4) {
        const ExchangeResult word = Read(address, timeout, notifyStatus);
        // The characters of the registers already read stay in `text` when a later one fails.
        if (!word) return false;
        // The highest byte is the first character: 0x41424300 gives "ABC", and its zero byte ends
        // the text without reading further registers.
        for (int shift = 24; shift >= 0; shift -= 8) {
            const char c = static_cast<char>((*word >> shift) & 0xFF);
            if (c == 0) return true;
            text.push_back(c);
        }
    }
    return true;
}

bool Command::WriteCmdText(CmdId cmdId, int byteCount, const std::string& text, uint32_t timeout,
                           bool notifyStatus) {
    const uint32_t address = table_.GetCmdAddress(cmdId);
    for (int k = 0; k < byteCount; k += 4) {
        uint32_t word = 0;
        for (int i = 0; i < 4; ++i) {
            const int pos = k + i;
            // Positions past the text or past `byteCount` become zero bytes, which clears old
            // characters. Longer text is cut at `byteCount`, and then no terminating zero is
            // written.
            const unsigned char c = pos < byteCount && pos < static_cast<int>(text.size())
                                        ? static_cast<unsigned char>(text[pos])
                                        : 0;
            // Shifting puts the first character in the highest byte, as ReadText expects: "AB"
            // becomes 0x41420000.
            word = (word << 8) | c;
        }
        // Registers written before a failure keep their new contents, so the camera can be left
        // with part of the text.
        if (!Write(address + static_cast<uint32_t>(k), word, timeout, notifyStatus)) return false;
    }
    return true;
}

}  // namespace cam
