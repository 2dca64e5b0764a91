#pragma once
// Makes the Camera Link transport of a communication mode.

#include <memory>

#include "comm/ClSearchPath.h"
#include "comm/ClSerialBase.h"

namespace cam {

// The transport of `mode` (CameraLink2000, CameraLink2001 or CameraLinkV11) looking for its
// library along `path`; null for any other mode.
std::unique_ptr<ClSerialBase> MakeClSerial(int mode, const Host& host,
                                           ClSearchPath path = ClSearchPath::FromEnvironment());

}  // namespace cam
