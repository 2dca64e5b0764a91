#pragma once
// The telnet layer of an RFC 2217 connection, without any I/O: it escapes outgoing data (0xFF is
// sent twice), takes incoming bytes apart into data and commands, answers the server's option
// requests and builds the COM-PORT-OPTION requests that set the line. A command split across
// reads is kept until its rest arrives.
//
// Thread: one thread at a time (the owner's).

#include <cstddef>
#include <cstdint>
#include <string>

namespace cam {

namespace telnet {
constexpr uint8_t kIac = 255;
constexpr uint8_t kDont = 254;
constexpr uint8_t kDo = 253;
constexpr uint8_t kWont = 252;
constexpr uint8_t kWill = 251;
constexpr uint8_t kSb = 250;
constexpr uint8_t kSe = 240;
constexpr uint8_t kBinary = 0;
constexpr uint8_t kEcho = 1;
constexpr uint8_t kSuppressGoAhead = 3;
constexpr uint8_t kComPortOption = 44;
// COM-PORT-OPTION commands from the client; the server answers with the code plus 100.
constexpr uint8_t kSetBaudRate = 1;
constexpr uint8_t kSetDataSize = 2;
constexpr uint8_t kSetParity = 3;
constexpr uint8_t kSetStopSize = 4;
constexpr uint8_t kServerOffset = 100;
constexpr uint8_t kParityNone = 1;
constexpr uint8_t kStopOne = 1;
}  // namespace telnet

class TelnetCodec {
  public:
    // Forgets everything received and returns the option requests this client opens a
    // connection with; they count as granted until the server says otherwise.
    std::string Start();
    // `data` with every 0xFF doubled.
    static std::string Escape(const char* data, int count);
    // The COM-PORT-OPTION requests for `baudRate`, 8 data bits, no parity and 1 stop bit.
    static std::string LineSettings(int baudRate);

    // Takes `count` received bytes. Appends their data to `data` and the answers the server's
    // requests call for to `reply` (to be sent as they are).
    void Take(const char* bytes, int count, std::string& data, std::string& reply);

    // What the server last confirmed of the line; 0 until it answered.
    uint32_t ConfirmedBaudRate() const { return confirmedBaud_; }
    int ConfirmedDataSize() const { return confirmedDataSize_; }
    // True once the server refused the COM-PORT-OPTION (it cannot set the line).
    bool ComPortRefused() const { return comPortRefused_; }
    // Bytes of an unfinished subnegotiation held until its end arrives; never more than a
    // COM-PORT-OPTION answer needs, however long the server's goes on.
    size_t HeldBytes() const { return sub_.size(); }
    static constexpr size_t kMaxSubnegotiation = 64;

  private:
    enum class State { Data, Iac, Option, Sub, SubIac };
    void TakeOption(uint8_t option, std::string& reply);
    void TakeSubnegotiation();
    void HoldSubnegotiationByte(uint8_t b);

    State state_ = State::Data;
    uint8_t verb_ = 0;
    std::string sub_;
    bool subTooLong_ = false;  // dropped at its end: no answer of ours is that long
    uint32_t confirmedBaud_ = 0;
    int confirmedDataSize_ = 0;
    bool comPortRefused_ = false;
    // Options already answered, so that a repeated request is not answered again.
    bool remoteEnabled_[256] = {};
    bool localEnabled_[256] = {};
};

}  // namespace cam
