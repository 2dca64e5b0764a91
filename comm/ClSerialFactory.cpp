/*
 * Maps a communication mode to a newly made Camera Link transport owned by the caller; the
 * transport keeps a reference to `host`, so the host must outlive it.
 */
#include "comm/ClSerialFactory.h"

#include "comm/ClSerial2000.h"
#include "comm/ClSerial2001.h"
#include "comm/ClSerialV11.h"
#include "comm/Transport.h"

namespace cam {

std::unique_ptr<ClSerialBase> MakeClSerial(Transport mode, const Host& host, ClSearchPath path) {
    switch (mode) {
        case Transport::CameraLink2000:
            return std::make_unique<ClSerial2000>(host, std::move(path));
        case Transport::CameraLink2001:
            return std::make_unique<ClSerial2001>(host, std::move(path));
        case Transport::CameraLinkV11:
            return std::make_unique<ClSerialV11>(host, std::move(path));
        default:
            return nullptr;
    }
}

}  // namespace cam
