#pragma once
// The camera's flash areas as the communication window uses them: which area the camera's
// settings came from, storing the current settings into an area and loading them from one.
// Area 0 is the factory area, 1 to 3 the user sets. Every exchange waits 5000 ms and reports a
// lost camera on the status strips; none shows a message when it fails.
//
// Thread: the host's main thread only.

#include <cstdint>
#include <string>

namespace cam {

class Command;
struct Host;

// cmd::FlashArea takes the area number; writing cmd::FlashLoad or cmd::FlashStore then loads
// from that area or stores into it.
inline constexpr int kFlashAreaCount = 4;

// "Factory Data", "User 1 Data", "User 2 Data", "User 3 Data"; "Unkown" for any other value.
std::string FlashAreaText(int32_t area);

// The area the camera's current settings came from; -1 when the read failed.
int32_t ReadFlashArea(Command& command);

// Whether "Store" may write into `selectedArea` (-1: none selected): the factory area only in
// factory mode (any non-zero value of the switch), every other choice always.
bool StoreAllowed(int selectedArea, uint32_t factoryModeValue);

// Shows the progress window, selects the area, stores into it and, when both succeeded, says so
// in an information box. The progress window closes in every case. True when stored.
bool StoreIntoFlashArea(Command& command, const Host& host, int area);

// Selects the area and loads the camera's settings from it; no message. True when loaded (the
// caller then reads the camera in full).
bool LoadFromFlashArea(Command& command, int area);

}  // namespace cam
