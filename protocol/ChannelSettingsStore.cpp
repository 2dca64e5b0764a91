#include "protocol/ChannelSettingsStore.h"

#include "config/ToolSettings.h"

namespace cam {

namespace {

// Persistent values of the four port indices, in TransportIndex order.
constexpr PerTransport<SettingId> kPortValues = {ComPortNo, Cl2000PortIndex, Cl2001PortIndex,
                                                 ClVer11PortIndex};

int ReadInt(ToolSettings& settings, SettingId id) {
    uint32_t v = 0;
    settings.ReadDword(id, v, 0);
    return static_cast<int>(v);
}

}  // namespace

ChannelSettings LoadChannelSettings(ToolSettings& settings) {
    ChannelSettings channel;
    // "Communication Mode" keeps the transport's number; one outside the list stays as it was.
    channel.mode = TransportFromNumber(ReadInt(settings, CommunicationMode));
    for (int m = 0; m < kTransportCount; ++m)
        channel.portIndex[m] = ReadInt(settings, kPortValues[m]);
    channel.baudRate = 9600;  // every run starts slow
    return channel;
}

void SaveChannelSettings(ToolSettings& settings, const ChannelSettings& channel) {
    settings.WriteDword(CommunicationMode, static_cast<uint32_t>(TransportIndex(channel.mode)));
    settings.WriteDword(Baudrate, static_cast<uint32_t>(channel.baudRate));
    for (int m = 0; m < kTransportCount; ++m)
        settings.WriteDword(kPortValues[m], static_cast<uint32_t>(channel.portIndex[m]));
}

void ForceComPortAfterUncleanShutdown(CommChannel& channel, const ToolSettings& settings) {
    if (!settings.PreviousShutdownWasClean()) channel.SetMode(Transport::ComPort);
}

}  // namespace cam
