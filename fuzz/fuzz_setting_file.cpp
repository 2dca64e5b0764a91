// The setting-file reader and ParseLine: the fuzzer's bytes are a setting file, loaded for the
// camera family the first byte picks (ParseLine takes every piece with a separator) and applied
// through the real protocol to a line that fails every request at once, so no exchange waits.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzLine.h"
#include "comm/CommChannel.h"
#include "comm/Host.h"
#include "files/SettingFile.h"
#include "protocol/CameraModel.h"
#include "protocol/Command.h"
#include "protocol/CommandTable.h"
#include "protocol/ControlBindingTable.h"
#include "protocol/ModelConfig.h"
#include "protocol/OnlineStatusRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    using namespace cam;
    const CameraFamily families[] = {CameraFamily::Mono8K, CameraFamily::Color8K,
                                     CameraFamily::Mono16K, CameraFamily::Unidentified};
    const CameraFamily family = families[data[0] % 4];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    Host host;
    fuzz::FuzzLine line("");
    line.RefuseWrites();
    CommChannel channel(host, {&line, nullptr, nullptr, nullptr});
    CommandTable table;
    ApplyAddressSubstitution(table, family);
    OnlineStatusRegistry status;
    Command command(channel, table, status, host);
    command.SetFamily(family);
    ControlBindingTable bindings(&host);
    CameraModel model;
    model.family = family;
    channel.Open(Transport::ComPort, 9600, 0);

    SettingFile file(command, bindings, model, host);
    file.SetFactoryModeSource([&] { return (data[0] & 4) != 0; });
    file.ReadSettingText("fuzz.cam", text);
    return 0;
}
