/*
 * Binds the functions of a loaded grabber library to typed pointers and translates baud rates into
 * the API's bits. The 2001 and V11 structs first require their generation's whole table and then
 * bind the calls they hold. A struct is ready for use only after Resolve has returned true.
 */
#include "comm/ClSerialApi.h"

#include "comm/ClLibrary.h"
#include "comm/ClLibraryCheck.h"
#include "comm/Transport.h"

namespace cam::clapi {

uint32_t BaudRateBit(int baudRate) {
    switch (baudRate) {
        case 9600:
            return 1;
        case 19200:
            return 2;
        case 38400:
            return 4;
        case 57600:
            return 8;
        case 115200:
            return 16;
        case 230400:
            return 32;
        case 460800:
            return 64;
        case 921600:
            return 128;
        default:
            // 0 shares no bit with any rate mask, so a rate such as 4800 can't match, while a mask
            // of 17 covers 9600 and 115200.
            return 0;
    }
}

bool SerialCalls::Resolve(ClLibrary& library) {
    // Stops at the first function not found: without clSerialRead, init and close are set, read is
    // null and write keeps its former value.
    return library.Resolve("clSerialInit", init) && library.Resolve("clSerialClose", close) &&
           library.Resolve("clSerialRead", read) && library.Resolve("clSerialWrite", write);
}

namespace {

// Every function of the generation's table, those the tool never calls included: a library
// without one of them is incomplete (comm/ClLibraryCheck.cpp holds the tables).
bool HasAll(ClLibrary& library, Transport mode) {
    for (const char* name : ClRequiredFunctions(mode))
        if (!library.Has(name)) return false;
    return true;
}

}  // namespace

// HasAll is not redundant: the table also asks for functions with no pointer here, such as
// clGetErrorText.
bool Api2001::Resolve(ClLibrary& library) {
    return HasAll(library, Transport::CameraLink2001) &&
           library.Resolve("clGetManufacturer", getManufacturer) &&
           library.Resolve("clGetNumManufacturers", getNumManufacturers) &&
           library.Resolve("clSelectManufacturer", selectManufacturer) && serial.Resolve(library) &&
           library.Resolve("clGetSupportedBaudRates", getSupportedBaudRates) &&
           library.Resolve("clSetBaudRate", setBaudRate);
}

bool ApiV11::Resolve(ClLibrary& library) {
    return HasAll(library, Transport::CameraLinkV11) && serial.Resolve(library) &&
           library.Resolve("clSetBaudRate", setBaudRate) &&
           library.Resolve("clGetNumPorts", getNumPorts) &&
           library.Resolve("clGetPortInfo", getPortInfo) &&
           library.Resolve("clGetSupportedBaudRates", getSupportedBaudRates);
}

}  // namespace cam::clapi
