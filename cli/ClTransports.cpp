// The Camera Link transports of camctl: the three generations, found through CLSERIALPATH.

#include <cstdio>

#include "cli/Connection.h"
#include "comm/ClSerial2000.h"
#include "comm/ClSerial2001.h"
#include "comm/ClSerialV11.h"

namespace cam::cli {

std::unique_ptr<ITransport> MakeClTransport(int mode, const Host& host) {
    switch (mode) {
        case CameraLink2000:
            return std::make_unique<CClSerial2000>(host);
        case CameraLink2001:
            return std::make_unique<CClSerial2001>(host);
        case CameraLinkV11:
            return std::make_unique<CClSerialV11>(host);
        default:
            return nullptr;
    }
}

void ReportClLoadError(ITransport* transport) {
    auto* cl = dynamic_cast<CClSerialBase*>(transport);
    if (cl && !cl->LastLoadError().empty())
        std::fprintf(stderr, "camctl: %s\n", cl->LastLoadError().c_str());
}

}  // namespace cam::cli
