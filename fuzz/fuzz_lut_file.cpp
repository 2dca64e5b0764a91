// The LUT CSV reader: the fuzzer's bytes are a LUT file, read with the rules of the camera
// family the first byte picks.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "comm/Host.h"
#include "files/LutFile.h"
#include "lut/LutEditorSet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    using namespace cam;
    const CameraFamily families[] = {CameraFamily::Mono8K, CameraFamily::Color8K,
                                     CameraFamily::Mono16K, CameraFamily::Unidentified};
    Host host;
    LutEditorSet editors;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    ReadLutText("fuzz.csv", text, families[data[0] % 4], editors, host);
    for (int c = 0; c < kLutChannels; ++c) {
        const LutTable& table = editors.table(static_cast<LutChannel>(c));
        for (int i = 0; i < kLutEntries; ++i)
            if (table[i] > static_cast<uint32_t>(kLutMaxValue)) __builtin_trap();
    }
    return 0;
}
