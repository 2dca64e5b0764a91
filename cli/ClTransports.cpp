// The Camera Link transports of camctl: the three generations, found through CLSERIALPATH.

#include <cstdio>

#include "cli/Connection.h"
#include "comm/ClSerialFactory.h"

namespace cam::cli {

std::unique_ptr<ITransport> MakeClTransport(int mode, const Host& host) {
    return MakeClSerial(mode, host);
}

void ReportClLoadError(ITransport* transport) {
    auto* cl = dynamic_cast<ClSerialBase*>(transport);
    if (cl && !cl->LastLoadError().empty())
        std::fprintf(stderr, "camctl: %s\n", cl->LastLoadError().c_str());
}

}  // namespace cam::cli
