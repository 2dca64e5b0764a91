// The camera description of the command line: FAMILY[:MODEL][@VERSION].

#include <strings.h>

#include "sim/SimCamera.h"

namespace cam::sim {

namespace {

constexpr size_t kMaxText = 64;  // a text register block holds 64 bytes

bool ParseFamily(const std::string& name, CameraFamily& family) {
    struct Entry {
        const char* name;
        CameraFamily family;
    };
    static const Entry kFamilies[] = {{"mono8k", CameraFamily::Mono8K},
                                      {"color8k", CameraFamily::Color8K},
                                      {"mono16k", CameraFamily::Mono16K}};
    for (const auto& entry : kFamilies) {
        // The whole name has to match, in upper or lower case: "Mono8K" is taken, "mono8" is not.
        if (strcasecmp(name.c_str(), entry.name) == 0) {
            family = entry.family;
            return true;
        }
    }
    return false;
}

}  // namespace

bool ParseSimConfig(const std::string& text, SimConfig& out) {
    // Filled in a local copy, so `out` stays as it was when a part is refused.
    SimConfig config;
    std::string rest = text;
    // The version is cut off first, so a colon behind the '@' belongs to it: "mono8k@1:2" is
    // version "1:2" and no model. A part whose sign is present must hold 1 to 64 bytes; a part
    // left out keeps SimConfig's own start value.
    size_t at = rest.find('@');
    if (at != std::string::npos) {
        config.version = rest.substr(at + 1);
        if (config.version.empty() || config.version.size() > kMaxText) return false;
        rest.resize(at);
    }
    size_t colon = rest.find(':');
    if (colon != std::string::npos) {
        config.model = rest.substr(colon + 1);
        if (config.model.empty() || config.model.size() > kMaxText) return false;
        rest.resize(colon);
    }
    if (!ParseFamily(rest, config.family)) return false;
    out = config;
    return true;
}

}  // namespace cam::sim
