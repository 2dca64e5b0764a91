/*
 * Turns the fault modes of the command line into FaultOptions and hands these to a server and its
 * camera. ParseFaultMode takes one mode per call and adds it to the same options, so several
 * faults can be combined; ApplyFaults then passes the collected result on. Of the modes in
 * kNamedFaults only one can be chosen, because they share a single field. A repeated mode with a
 * value replaces the earlier value, except that late and drop add to a list.
 */
#include "sim/SimFaults.h"

#include <cerrno>
#include <cstdlib>

namespace cam::sim {

// Help text only: the parser does not read it, so a mode added or changed in ParseFaultMode has to
// be changed here too.
const char kFaultModes[] =
    "  silent            read every request and answer nothing\n"
    "  no-equals         answer with an error line that holds no \"=\", then \"OK>\"\n"
    "  bad-prompt        answer the value, then \"OK?\" instead of \"OK>\"\n"
    "  split-lines       answer in pieces of 4 bytes, 20 ms apart\n"
    "  long-line         answer 1024 bytes without a line end\n"
    "  garbage           answer bytes that form no line\n"
    "  hang-up           close the line at the first request\n"
    "  hang-up-after=N   answer N requests, then close the line at the next\n"
    "  silent-after=N    answer N requests, then answer nothing (the line stays up)\n"
    "  refuse-writes=ADDRESS\n"
    "                    refuse every write to the register at ADDRESS (0x-hex)\n"
    "  clamp-writes=ADDRESS:MAX\n"
    "                    keep a value above MAX written to ADDRESS as MAX, and echo MAX\n"
    "  refuse-reads=ADDRESS\n"
    "                    refuse every read of the register at ADDRESS (0x-hex)\n"
    "  late=N:MS         answer the N-th request (counted from 1 since the start) MS\n"
    "                    milliseconds late; the answers after it wait behind it\n"
    "  drop=N            do not hear the N-th request: it gets no answer at all, later\n"
    "                    ones are answered as usual\n"
    "  lut-entry=I:V     entry I of every LUT table holds V (0 to 4294967295), also a\n"
    "                    value above 4095\n";

namespace {

struct NamedFault {
    const char* name;
    Fault fault;
};

// The modes without a value. They all set FaultOptions::fault, which has room for one.
const NamedFault kNamedFaults[] = {
    {"silent", Fault::Silent},        {"no-equals", Fault::NoEquals},
    {"bad-prompt", Fault::BadPrompt}, {"split-lines", Fault::SplitLines},
    {"long-line", Fault::LongLine},   {"garbage", Fault::Garbage},
    {"hang-up", Fault::HangUp},
};

// A whole number from `text` within `limit`; false for anything else.
bool ParseNumber(const std::string& text, int base, unsigned long limit, unsigned long& out) {
    // strtoul would accept a sign, a leading space and, in base 16, a 0x prefix, and would wrap
    // "-1" to the largest number, so these characters are refused beforehand.
    if (text.empty() || text.find_first_of("-+ xX") != std::string::npos) return false;
    // strtoul sets errno on overflow but does not clear it on success, so an old error would look
    // like a new one.
    errno = 0;
    char* end = nullptr;
    // `out` is written before the checks, so it can hold a refused number; callers pass a local
    // variable and copy it only on success.
    out = std::strtoul(text.c_str(), &end, base);
    return errno == 0 && *end == '\0' && out <= limit;
}

// A register address "0x..." other than 0 from `text`; false for anything else.
bool ParseFaultAddress(const std::string& text, uint32_t& address) {
    unsigned long number = 0;
    // The prefix must be a lower-case "0x" and is cut off because ParseNumber refuses an x.
    // Address 0 is refused since it means "no register" in FaultOptions.
    if (!text.starts_with("0x") || !ParseNumber(text.substr(2), 16, 0xFFFFFFFFul, number) ||
        number == 0)
        return false;
    address = static_cast<uint32_t>(number);
    return true;
}

// "I:V": entry I (0..4095) and its value V, any 32 bits written as an unsigned number.
bool ParseLutEntry(const std::string& text, FaultOptions& options) {
    const size_t colon = text.find(':');
    unsigned long entry = 0, value = 0;
    if (colon == std::string::npos || !ParseNumber(text.substr(0, colon), 10, 4095, entry) ||
        !ParseNumber(text.substr(colon + 1), 10, 0xFFFFFFFFul, value))
        return false;
    options.lutEntry = static_cast<int>(entry);
    // The value keeps its 32 bits: 4294967295 is stored as -1.
    options.lutValue = static_cast<int32_t>(static_cast<uint32_t>(value));
    return true;
}

}  // namespace

std::string ParseFaultMode(const std::string& mode, FaultOptions& options) {
    for (const NamedFault& named : kNamedFaults) {
        if (mode != named.name) continue;
        // Also refuses the same mode given twice.
        if (options.fault != Fault::None) return "only one of the answering faults at a time";
        options.fault = named.fault;
        return "";
    }
    const size_t equals = mode.find('=');
    // Without a '=' the whole mode is the name and the value is empty. The number parsers refuse
    // an empty value, so a bare "drop" gets the message that explains drop.
    const std::string name = mode.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : mode.substr(equals + 1);
    unsigned long number = 0;
    if (name == "hang-up-after") {
        // 0 is allowed and means that the first request already ends it; the upper bound fits an
        // int.
        if (!ParseNumber(value, 10, 1000000000, number))
            return "hang-up-after needs a number of requests, e.g. hang-up-after=5";
        options.hangUpAfter = static_cast<int>(number);
        return "";
    }
    if (name == "silent-after") {
        if (!ParseNumber(value, 10, 1000000000, number))
            return "silent-after needs a number of requests, e.g. silent-after=5";
        options.silentAfter = static_cast<int>(number);
        return "";
    }
    if (name == "refuse-writes") {
        if (!ParseFaultAddress(value, options.refuseWrites))
            return "refuse-writes needs a register address, e.g. refuse-writes=0x01001010";
        return "";
    }
    if (name == "refuse-reads") {
        if (!ParseFaultAddress(value, options.refuseReads))
            return "refuse-reads needs a register address, e.g. refuse-reads=0x00000104";
        return "";
    }
    if (name == "lut-entry") {
        if (!ParseLutEntry(value, options))
            return "lut-entry needs an entry and its value, e.g. lut-entry=100:5000";
        return "";
    }
    if (name == "clamp-writes") {
        const size_t colon = value.find(':');
        unsigned long ceiling = 0;
        // The prefix is checked before the digits are cut out, so the colon stands at position 2
        // or later and colon - 2 cannot wrap. In "0x01001010:4095" the colon is at 10, which
        // leaves the 8 digits "01001010".
        if (colon == std::string::npos || !value.starts_with("0x") ||
            !ParseNumber(value.substr(2, colon - 2), 16, 0xFFFFFFFFul, number) || number == 0 ||
            !ParseNumber(value.substr(colon + 1), 10, 0x7FFFFFFFul, ceiling))
            return "clamp-writes needs a register address and a value, e.g. "
                   "clamp-writes=0x01001010:4095";
        options.clampWrites = static_cast<uint32_t>(number);
        options.clampCeiling = static_cast<int32_t>(ceiling);
        return "";
    }
    if (name == "late") {
        const size_t colon = value.find(':');
        unsigned long ms = 0;
        // Requests are counted from 1, so number 0 is refused. The delay may be at most 3600000
        // ms, one hour.
        if (colon == std::string::npos ||
            !ParseNumber(value.substr(0, colon), 10, 1000000000, number) || number == 0 ||
            !ParseNumber(value.substr(colon + 1), 10, 3600000, ms))
            return "late needs a request number and milliseconds, e.g. late=3:6000";
        options.lateAnswers.push_back({static_cast<int>(number), static_cast<int>(ms)});
        return "";
    }
    if (name == "drop") {
        if (!ParseNumber(value, 10, 1000000000, number) || number == 0)
            return "drop needs a request number, e.g. drop=3";
        // Shares the list of late answers, with kNever in place of a delay.
        options.lateAnswers.push_back({static_cast<int>(number), LateAnswer::kNever});
        return "";
    }
    return "unknown fault \"" + mode + "\"";
}

void ApplyFaults(SimServer& server, const FaultOptions& options) {
    // The values are handed over whether or not a mode set them, so the "off" values -1 and 0
    // reach the server and the camera too.
    server.SetFault(options.fault);
    server.SetHangUpAfter(options.hangUpAfter);
    server.SetSilentAfter(options.silentAfter);
    server.camera().RefuseWritesTo(options.refuseWrites);
    server.camera().ClampWritesTo(options.clampWrites, options.clampCeiling);
    server.camera().RefuseReadsOf(options.refuseReads);
    // Goes through tables 0 to 2, as many as a colour camera has. An entry of -1 ends the loop
    // before its first pass.
    for (int32_t table = 0; table < 3 && options.lutEntry >= 0; ++table)
        server.camera().SetLutEntry(table, options.lutEntry, options.lutValue);
    for (const LateAnswer& late : options.lateAnswers) server.AddLateAnswer(late);
}

}  // namespace cam::sim
