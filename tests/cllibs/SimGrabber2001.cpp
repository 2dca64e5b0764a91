// A simulated "libclserial.so": two manufacturers, each with kPortCount ports on the same
// terminals. clSerialInit needs a manufacturer selected first.
// CAMTEST_OMIT_<call> leaves that call out, for a library that is incomplete.

#include <cstring>
#include <string>

#include "SimGrabberPort.h"

using namespace simgrabber;

namespace {

// The position here is the index clGetManufacturer takes and the value kept in selected;
// kManufacturerCount has to match the number of names.
const char* const kManufacturers[] = {"SimGrabber Alpha", "SimGrabber Beta"};
constexpr uint32_t kManufacturerCount = 2;
constexpr uint32_t kVersion = 0x0200;

// Index into kManufacturers, or -1 before the first successful selection. It belongs to the whole
// library, not to a port, and camtestReset leaves it alone, so a selection carries over from one
// test to the next while the library stays loaded.
int selected = -1;

}  // namespace

#ifndef CAMTEST_OMIT_clGetNumManufacturers
CAMTEST_EXPORT int clGetNumManufacturers(uint32_t* count) {
    Record("clGetNumManufacturers");
    if (Failing("clGetNumManufacturers")) return kForcedFailure;
    *count = kManufacturerCount;
    return kOk;
}
#endif

#ifndef CAMTEST_OMIT_clGetManufacturer
CAMTEST_EXPORT int clGetManufacturer(uint32_t index, char* name, uint32_t* size,
                                     uint32_t* version) {
    // Logged before CopyText overwrites *size, so the entry shows the capacity the caller offered,
    // as in "clGetManufacturer 0 64".
    Record("clGetManufacturer " + std::to_string(index) + " " + std::to_string(*size));
    if (Failing("clGetManufacturer")) return kForcedFailure;
    if (index >= kManufacturerCount) return kBadIndex;
    *version = kVersion;
    // The size counts the terminator: "SimGrabber Alpha" needs 17 bytes, so an offer of 16 gives
    // kBufferTooSmall and sets *size to 17. The version is already written by then.
    return CopyText(kManufacturers[index], name, size);
}
#endif

#ifndef CAMTEST_OMIT_clSelectManufacturer
CAMTEST_EXPORT int clSelectManufacturer(char* name) {
    Record(std::string("clSelectManufacturer ") + name);
    if (Failing("clSelectManufacturer")) return kForcedFailure;
    // The match is exact, including case. An unknown name leaves an earlier selection in force.
    for (uint32_t i = 0; i < kManufacturerCount; ++i) {
        if (std::strcmp(name, kManufacturers[i]) == 0) {
            selected = static_cast<int>(i);
            return kOk;
        }
    }
    return kUnknownManufacturer;
}
#endif

#ifndef CAMTEST_OMIT_clGetNumSerialPorts
CAMTEST_EXPORT int clGetNumSerialPorts(uint32_t* count) {
    Record("clGetNumSerialPorts");
    *count = kPortCount;
    return kOk;
}
#endif

#ifndef CAMTEST_OMIT_clGetSerialPortIdentifier
CAMTEST_EXPORT int clGetSerialPortIdentifier(uint32_t index, char* identifier, uint32_t* size) {
    Record("clGetSerialPortIdentifier " + std::to_string(index));
    if (index >= kPortCount) return kBadIndex;
    // The names ignore the selection: both manufacturers report CL0 and CL1.
    return CopyText("CL" + std::to_string(index), identifier, size);
}
#endif

#ifndef CAMTEST_OMIT_clSerialInit
CAMTEST_EXPORT int clSerialInit(uint32_t serialIndex, void** serialRef) {
    Record("clSerialInit " + std::to_string(serialIndex));
    if (Failing("clSerialInit")) return kForcedFailure;
    // A forced failure is reported ahead of a missing selection. The selection only unlocks the
    // call; the terminal opened depends on serialIndex alone.
    if (selected < 0) return kUnknownManufacturer;
    return OpenPort(serialIndex, serialRef);
}
#endif

#ifndef CAMTEST_OMIT_clGetErrorText
CAMTEST_EXPORT int clGetErrorText(int errorCode, char* text, uint32_t* size) {
    Record("clGetErrorText " + std::to_string(errorCode));
    return CopyText("simulated grabber error " + std::to_string(errorCode), text, size);
}
#endif
