// The Camera Link transports of camctl: the three generations, found through CLSERIALPATH.

#include "cli/Connection.h"
#include "comm/ClSerialFactory.h"

namespace cam::cli {

std::unique_ptr<ITransport> MakeClTransport(int mode, const Host& host) {
    return MakeClSerial(mode, host);
}

std::string ClLoadError(ITransport* transport) {
    auto* cl = dynamic_cast<ClSerialBase*>(transport);
    return cl ? cl->LastLoadError() : std::string();
}

}  // namespace cam::cli
