#pragma once
// Makes the Camera Link transport of a communication mode.

#include <memory>

#include "comm/ClSearchPath.h"
#include "comm/ClSerialBase.h"
#include "comm/Transport.h"

namespace cam {

// The transport of a Camera Link `mode` looking for its library along `path`; null for the COM
// port and any number outside the list.
std::unique_ptr<ClSerialBase> MakeClSerial(Transport mode, const Host& host,
                                           ClSearchPath path = ClSearchPath::FromEnvironment());

}  // namespace cam
