// The Camera Link transports of camctl and the Python module: the three generations, found through
// CLSERIALPATH.

#include "comm/ClSerialFactory.h"
#include "connect/Connection.h"

namespace cam {

std::unique_ptr<ITransport> MakeClTransport(Transport mode, const Host& host) {
    return MakeClSerial(mode, host);
}

std::string ClLoadError(ITransport* transport) {
    auto* cl = dynamic_cast<ClSerialBase*>(transport);
    return cl ? cl->LastLoadError() : std::string();
}

}  // namespace cam
