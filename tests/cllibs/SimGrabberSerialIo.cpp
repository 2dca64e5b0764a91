// The serial read, write and close calls, the same in every simulated grabber library of every
// generation. CAMTEST_OMIT_<call> leaves a call out, for a library that is incomplete.

#include <string>

#include "SimGrabberPort.h"

using namespace simgrabber;

#ifndef CAMTEST_OMIT_clSerialRead
CAMTEST_EXPORT int clSerialRead(void* serialRef, char* buffer, uint32_t* count,
                                uint32_t timeoutMs) {
    Record("clSerialRead " + std::to_string(*count) + " " + std::to_string(timeoutMs));
    if (Failing("clSerialRead")) return kForcedFailure;
    return ReadPort(serialRef, buffer, count, timeoutMs);
}
#endif

#ifndef CAMTEST_OMIT_clSerialWrite
CAMTEST_EXPORT int clSerialWrite(void* serialRef, char* buffer, uint32_t* count,
                                 uint32_t timeoutMs) {
    Record("clSerialWrite " + std::to_string(*count) + " " + std::to_string(timeoutMs));
    if (Failing("clSerialWrite")) return kForcedFailure;
    return WritePort(serialRef, buffer, count, timeoutMs);
}
#endif

#ifndef CAMTEST_OMIT_clSerialClose
CAMTEST_EXPORT void clSerialClose(void* serialRef) {
    Record("clSerialClose");
    ClosePort(serialRef);
}
#endif
