#pragma once
// The record of the connected camera: family, model name and version number, filled by
// identification.

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/CameraFamily.h"

namespace cam {

class Command;
class IMessageSink;
struct Host;

struct SupportedModel {
    const char* name;
    CameraFamily family;
};

// The nine supported model names in the order they are compared.
const SupportedModel* SupportedModels(int& count);
// Family of an exact model name, Unidentified when it is not supported.
CameraFamily FamilyOfModel(const std::string& name);
// The decimal digits of a version text read as one number ("1.2.3" gives 123).
int32_t VersionDigits(const std::string& text);

class CameraModel {
  public:
    CameraFamily family = CameraFamily::Unidentified;
    std::string modelName;
    int32_t versionNumber = 0;
    // The Device Version text the number was read from ("2.0.0"); "" until it was read.
    std::optional<std::string> versionText;

    // Reads the model name (1000 ms per register) and sets the family. True when the camera
    // answered, supported or not; an unsupported name shows "Unsupported model: \"NAME\"".
    // Also tells `command` the family.
    bool IdentifyCamera(Command& command, const Host& host);
    // Reads the Device Version text; true when read. The number is 0 on failure.
    bool ReadVersionNumber(Command& command);
};

}  // namespace cam
