// The wire's request parser, as the simulated camera uses it: each line of the fuzzer's bytes is
// a request to a camera of the family the first byte picks. A reply is empty (blank line) or ends
// with the prompt, and a request the codec takes reads back the same from its own text.
// One camera per family serves every input, as a camera serves one request after another: making
// a camera (four user sets, three tables) would cost far more than the requests themselves.

#include <cstddef>
#include <cstdint>
#include <string>

#include "sim/SimCamera.h"
#include "wire/WireCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    using namespace cam;
    static sim::SimCamera cameras[] = {sim::SimCamera({CameraFamily::Mono8K, {}, {}}),
                                       sim::SimCamera({CameraFamily::Color8K, {}, {}}),
                                       sim::SimCamera({CameraFamily::Mono16K, {}, {}})};
    sim::SimCamera& camera = cameras[data[0] % 3];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        const std::optional<WireRequest> request = ParseRequest(line);
        if (request && ParseRequest(RequestText(*request)) != request) __builtin_trap();
        uint32_t silentForMs = 0;
        const std::string reply = camera.HandleRequest(line, silentForMs);
        if (!reply.empty() && !reply.ends_with("OK>\r\n")) __builtin_trap();
        start = end + 1;
    }
    return 0;
}
