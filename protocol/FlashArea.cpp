/*
 * Selects a flash area by number and then triggers a store or load on it. The number must go
 * first, and && holds the trigger back when that write fails, so the camera is not told to act on
 * an area chosen earlier.
 */
#include "protocol/FlashArea.h"

#include "comm/Host.h"
#include "protocol/Command.h"

namespace cam {

std::string FlashAreaText(int32_t area) {
    switch (area) {
        case 0:
            return "Factory Data";
        case 1:
        case 2:
        case 3:
            return "User " + std::to_string(area) + " Data";
        default:
            return "Unkown";  // the camera tool's own spelling
    }
}

int32_t ReadFlashArea(Command& command) {
    int32_t area = -1;
    // -1 is returned explicitly, so a failed read gives it whatever ReadCmd left in area.
    return command.ReadCmd(cmd::FlashArea, area) ? area : -1;
}

bool StoreAllowed(int selectedArea, uint32_t factoryModeValue) {
    return selectedArea != 0 || factoryModeValue != 0;
}

bool StoreIntoFlashArea(Command& command, const Host& host, int area) {
    if (host.progress) host.progress->ShowProgress("Now, Storing camera data.");
    const bool stored =
        command.WriteCmd(cmd::FlashArea, area) && command.WriteCmd(cmd::FlashStore, 1);
    if (stored) host.Message("Completed to store current setting data!", MessageIcon::Information);
    if (host.progress) host.progress->CloseProgress();
    return stored;
}

bool LoadFromFlashArea(Command& command, int area) {
    return command.WriteCmd(cmd::FlashArea, area) && command.WriteCmd(cmd::FlashLoad, 1);
}

}  // namespace cam
