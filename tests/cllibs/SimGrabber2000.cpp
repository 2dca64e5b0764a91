// A simulated grabber library of the 2000 generation: the four serial calls only (read, write
// and close are in SimGrabberSerialIo.cpp).
// CAMTEST_OMIT_<call> leaves that call out, for a library that is incomplete.

#include <string>

#include "SimGrabberPort.h"

using namespace simgrabber;

#ifndef CAMTEST_OMIT_clSerialInit
CAMTEST_EXPORT int clSerialInit(uint32_t serialIndex, void** serialRef) {
    Record("clSerialInit " + std::to_string(serialIndex));
    if (Failing("clSerialInit")) return kForcedFailure;
    return OpenPort(serialIndex, serialRef);
}
#endif
