/*
 * Separates a telnet byte stream into data and commands with a state machine that takes one byte
 * at a time. Start resets everything and returns the opening requests. Take then passes plain
 * bytes to the caller's data, gives option verbs to TakeOption, which may append an answer to
 * reply, and collects subnegotiations for TakeSubnegotiation, which records the speed and data
 * size the server confirms. Sending is left to the caller, who must send what Start and Take
 * produce unescaped.
 */
#include "comm/TelnetCodec.h"

namespace cam {

using namespace telnet;

namespace {

std::string Command(uint8_t verb, uint8_t option) {
    return {static_cast<char>(kIac), static_cast<char>(verb), static_cast<char>(option)};
}

std::string ComPortRequest(uint8_t code, const std::string& value) {
    std::string request = {static_cast<char>(kIac), static_cast<char>(kSb),
                           static_cast<char>(kComPortOption), static_cast<char>(code)};
    // Only the value is escaped: a single 0xFF in it would be read as the start of a command,
    // while the framing bytes around it have to stay commands.
    request += TelnetCodec::Escape(value.data(), static_cast<int>(value.size()));
    request += {static_cast<char>(kIac), static_cast<char>(kSe)};
    return request;
}

bool WantRemote(uint8_t option) {  // the server may do these
    return option == kBinary || option == kSuppressGoAhead || option == kEcho ||
           option == kComPortOption;
}

bool WantLocal(uint8_t option) {  // this client does these
    return option == kBinary || option == kSuppressGoAhead || option == kComPortOption;
}

}  // namespace

// The options requested here are marked enabled at once, so the server's agreement changes nothing
// and TakeOption stays silent. kComPortOption is marked on the local side only, as no DO is sent
// for it.
std::string TelnetCodec::Start() {
    *this = TelnetCodec();
    for (uint8_t option : {kBinary, kSuppressGoAhead}) remoteEnabled_[option] = true;
    for (uint8_t option : {kBinary, kSuppressGoAhead, kComPortOption}) localEnabled_[option] = true;
    return Command(kWill, kBinary) + Command(kDo, kBinary) + Command(kWill, kSuppressGoAhead) +
           Command(kDo, kSuppressGoAhead) + Command(kWill, kComPortOption);
}

std::string TelnetCodec::Escape(const char* data, int count) {
    std::string out;
    out.reserve(static_cast<size_t>(count) + 8);
    for (int i = 0; i < count; ++i) {
        out += data[i];
        if (static_cast<uint8_t>(data[i]) == kIac) out += data[i];
    }
    return out;
}

std::string TelnetCodec::LineSettings(int baudRate) {
    const uint32_t rate = static_cast<uint32_t>(baudRate);
    // The rate goes out high byte first: 9600 is 0x2580 and becomes 00 00 25 80.
    const std::string speed = {static_cast<char>(rate >> 24), static_cast<char>(rate >> 16),
                               static_cast<char>(rate >> 8), static_cast<char>(rate)};
    return ComPortRequest(kSetDataSize, std::string(1, 8)) +
           ComPortRequest(kSetParity, std::string(1, kParityNone)) +
           ComPortRequest(kSetStopSize, std::string(1, kStopOne)) +
           ComPortRequest(kSetBaudRate, speed);
}

void TelnetCodec::Take(const char* bytes, int count, std::string& data, std::string& reply) {
    for (int i = 0; i < count; ++i) {
        const uint8_t b = static_cast<uint8_t>(bytes[i]);
        // state_ outlives the call: an IAC that ends one read and an IAC that starts the next
        // still make one 0xFF data byte.
        switch (state_) {
            case State::Data:
                if (b == kIac)
                    state_ = State::Iac;
                else
                    data += static_cast<char>(b);
                break;
            case State::Iac:
                if (b == kIac) {  // an escaped 0xFF data byte
                    data += static_cast<char>(b);
                    state_ = State::Data;
                } else if (b >= kWill && b <= kDont) {
                    // WILL, WONT, DO and DONT are the codes 251 to 254; the option they apply to
                    // is the next byte, so the verb is kept until then.
                    verb_ = b;
                    state_ = State::Option;
                } else if (b == kSb) {
                    sub_.clear();
                    subTooLong_ = false;
                    state_ = State::Sub;
                } else {
                    state_ = State::Data;  // NOP, GA and the like carry nothing for us
                }
                break;
            case State::Option:
                TakeOption(b, reply);
                state_ = State::Data;
                break;
            case State::Sub:
                if (b == kIac)
                    state_ = State::SubIac;
                else
                    HoldSubnegotiationByte(b);
                break;
            case State::SubIac:
                if (b == kSe) {
                    TakeSubnegotiation();
                    state_ = State::Data;
                } else {
                    HoldSubnegotiationByte(b);  // IAC IAC inside: one 0xFF
                    state_ = State::Sub;
                }
                break;
        }
    }
}

// Answers a request only when it changes the option's state, so that two sides never loop; an
// option this client does not know is refused each time, which ends the matter for the server.
void TelnetCodec::TakeOption(uint8_t option, std::string& reply) {
    const bool remote = verb_ == kWill || verb_ == kWont;
    const bool asked = verb_ == kWill || verb_ == kDo;
    const bool wanted = remote ? WantRemote(option) : WantLocal(option);
    // Noted ahead of the returns below, because a repeated DONT gets no answer; only Start clears
    // the flag.
    if (option == kComPortOption && verb_ == kDont) comPortRefused_ = true;
    // DO ECHO is answered WONT ECHO, while WILL ECHO is accepted, because echo is wanted from the
    // server only.
    if (asked && !wanted) {
        reply += Command(remote ? kDont : kWont, option);
        return;
    }
    bool& enabled = remote ? remoteEnabled_[option] : localEnabled_[option];
    // After Start, WILL BINARY finds the option enabled and gets no answer; WONT BINARY disables
    // it and is answered DONT, and a second WONT is met with silence.
    if (asked == enabled) return;
    enabled = asked;
    reply += Command(remote ? (asked ? kDo : kDont) : (asked ? kWill : kWont), option);
}

void TelnetCodec::HoldSubnegotiationByte(uint8_t b) {
    // The 65th byte is dropped and marks the whole subnegotiation as too long. It is still
    // followed to its IAC SE, so that the rest of it does not end up in the data.
    if (sub_.size() < kMaxSubnegotiation)
        sub_ += static_cast<char>(b);
    else
        subTooLong_ = true;
}

void TelnetCodec::TakeSubnegotiation() {
    // The first byte is the option and the second the code, so anything shorter than 2 carries no
    // answer.
    if (subTooLong_ || sub_.size() < 2 || static_cast<uint8_t>(sub_[0]) != kComPortOption) return;
    const uint8_t code = static_cast<uint8_t>(sub_[1]);
    const std::string value = sub_.substr(2);
    // The server answers with the request's code plus 100, so 101 confirms the speed; a value of
    // the wrong length leaves the last confirmed one in place.
    if (code == kSetBaudRate + kServerOffset && value.size() == 4) {
        confirmedBaud_ = 0;
        // The cast keeps a byte such as 0x80 from being sign-extended where char is signed: 00 00
        // 25 80 builds up 0x25, then 0x2580, which is 9600.
        for (char c : value) confirmedBaud_ = (confirmedBaud_ << 8) | static_cast<uint8_t>(c);
    } else if (code == kSetDataSize + kServerOffset && value.size() == 1) {
        confirmedDataSize_ = static_cast<uint8_t>(value[0]);
    }
}

}  // namespace cam
