// A simulated "libclallserial.so": kPortCount ports of two manufacturers in one list.
// CAMTEST_OMIT_<call> leaves that call out, for a library that is incomplete.

#include <string>

#include "SimGrabberPort.h"

using namespace simgrabber;

namespace {

// Indexed by port number: port 0 belongs to Alpha and port 1 to Beta. A larger kPortCount needs
// more names here, or the added entries are null.
const char* const kPortManufacturers[kPortCount] = {"SimGrabber Alpha", "SimGrabber Beta"};
constexpr uint32_t kVersion = 0x0110;

}  // namespace

#ifndef CAMTEST_OMIT_clSerialInit
CAMTEST_EXPORT int clSerialInit(uint32_t serialIndex, void** serialRef) {
    Record("clSerialInit " + std::to_string(serialIndex));
    if (Failing("clSerialInit")) return kForcedFailure;
    // No manufacturer has to be selected first; serialIndex is the same position in the list that
    // clGetPortInfo takes.
    return OpenPort(serialIndex, serialRef);
}
#endif

#ifndef CAMTEST_OMIT_clFlushPort
CAMTEST_EXPORT int clFlushPort(void* serialRef) {
    Record("clFlushPort");
    // Only the reference is checked. Bytes waiting in the terminal stay there and can still be
    // read.
    return serialRef ? kOk : kBadReference;
}
#endif

#ifndef CAMTEST_OMIT_clGetErrorText
CAMTEST_EXPORT int clGetErrorText(int errorCode, char* text, uint32_t* size) {
    Record("clGetErrorText " + std::to_string(errorCode));
    return CopyText("simulated grabber error " + std::to_string(errorCode), text, size);
}
#endif

#ifndef CAMTEST_OMIT_clGetNumPorts
CAMTEST_EXPORT int clGetNumPorts(uint32_t* count) {
    Record("clGetNumPorts");
    if (Failing("clGetNumPorts")) return kForcedFailure;
    *count = kPortCount;
    return kOk;
}
#endif

#ifndef CAMTEST_OMIT_clGetNumBytesAvail
CAMTEST_EXPORT int clGetNumBytesAvail(void* serialRef, uint32_t* count) {
    Record("clGetNumBytesAvail");
    // A null reference is turned into kBadReference by BytesAvailable, which then leaves *count as
    // it was.
    return BytesAvailable(serialRef, count);
}
#endif

#ifndef CAMTEST_OMIT_clGetPortInfo
CAMTEST_EXPORT int clGetPortInfo(uint32_t index, char* manufacturer, uint32_t* manufacturerSize,
                                 char* portId, uint32_t* portIdSize, uint32_t* version) {
    // Both capacities are logged before CopyText replaces them with the lengths used.
    Record("clGetPortInfo " + std::to_string(index) + " " + std::to_string(*manufacturerSize) +
           " " + std::to_string(*portIdSize));
    if (Failing("clGetPortInfo")) return kForcedFailure;
    if (index >= kPortCount) return kBadIndex;
    *version = kVersion;
    int status = CopyText(kPortManufacturers[index], manufacturer, manufacturerSize);
    // The port name is copied only once the manufacturer fits. With capacities 8 and 2, the first
    // call reports 17 for the manufacturer and leaves the 2; a retry with 17 then reports 4 for
    // the port name.
    return status != kOk ? status : CopyText("CL" + std::to_string(index), portId, portIdSize);
}
#endif
