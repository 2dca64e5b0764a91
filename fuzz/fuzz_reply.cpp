// The reply parser over the real channel: the fuzzer's bytes are what the camera answers, taken
// by Command through CommChannel exactly as on a serial line. The first byte picks the piece size
// the line delivers; reads, writes and text reads then run until the bytes are used up, and
// then the line hangs up.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzLine.h"
#include "comm/CommChannel.h"
#include "comm/Host.h"
#include "protocol/Command.h"
#include "protocol/CommandTable.h"
#include "protocol/OnlineStatusRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    using namespace cam;
    fuzz::FuzzLine line(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    line.SetPiece(data[0] % 97);
    line.HangUpWhenUsedUp();
    Host host;  // messages (the overflow notice) go nowhere
    CommChannel channel(host, {&line, nullptr, nullptr, nullptr});
    CommandTable table;
    OnlineStatusRegistry status;
    Command command(channel, table, status, host);
    channel.Open(Transport::ComPort, 9600, 0);
    for (int round = 0; !line.Exhausted() && round < 64; ++round) {
        int32_t value = 0;
        std::string text;
        switch (round % 4) {
            case 0:
                command.ReadRegister(0x01001010, value, 0);
                break;
            case 1:
                command.WriteRegister(0x01001010, value, 0);
                break;
            case 2:
                command.ReadCmdText(cmd::ModelName, 64, text, 0);
                break;
            default:
                command.ReceiveAvailable(true);
                while (command.QueuedLines() > 0) {
                    ParsedLine parsed;
                    command.ParseLine(command.PopLine(), parsed);
                }
                break;
        }
    }
    return 0;
}
