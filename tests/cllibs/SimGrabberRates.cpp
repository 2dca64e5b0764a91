// The rate calls of the simulated grabbers that select a baud rate (2001 and 1.1). The default
// mask offers 9600, 19200, 115200 and 460800 baud; a variant sets CAMTEST_RATES to offer others.
// CAMTEST_OMIT_<call> leaves a call out, for a library that is incomplete.

#include <cstdint>
#include <string>

#include "SimGrabberPort.h"

#ifndef CAMTEST_RATES
#define CAMTEST_RATES 0x53u
#endif

using namespace simgrabber;

namespace {
constexpr uint32_t kSupportedRates = CAMTEST_RATES;
}  // namespace

#ifndef CAMTEST_OMIT_clGetSupportedBaudRates
CAMTEST_EXPORT int clGetSupportedBaudRates(void* serialRef, uint32_t* rateMask) {
    Record("clGetSupportedBaudRates");
    if (Failing("clGetSupportedBaudRates")) return kForcedFailure;
    if (!serialRef) return kBadReference;
    *rateMask = kSupportedRates;
    return kOk;
}
#endif

#ifndef CAMTEST_OMIT_clSetBaudRate
CAMTEST_EXPORT int clSetBaudRate(void* serialRef, uint32_t rateBit) {
    Record("clSetBaudRate " + std::to_string(rateBit));
    return SetRate(serialRef, rateBit, kSupportedRates);
}
#endif
