#include "comm/ClSerialApi.h"

#include "comm/ClLibrary.h"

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
            return 0;
    }
}

bool SerialCalls::Resolve(ClLibrary& library) {
    return library.Resolve("clSerialInit", init) && library.Resolve("clSerialClose", close) &&
           library.Resolve("clSerialRead", read) && library.Resolve("clSerialWrite", write);
}

// Functions the tool never calls are still required: a library without them is incomplete.
bool Api2001::Resolve(ClLibrary& library) {
    return library.Resolve("clGetManufacturer", getManufacturer) &&
           library.Resolve("clGetNumManufacturers", getNumManufacturers) &&
           library.Resolve("clSelectManufacturer", selectManufacturer) &&
           library.Has("clGetNumSerialPorts") && library.Has("clGetSerialPortIdentifier") &&
           serial.Resolve(library) &&
           library.Resolve("clGetSupportedBaudRates", getSupportedBaudRates) &&
           library.Resolve("clSetBaudRate", setBaudRate) && library.Has("clGetErrorText");
}

bool ApiV11::Resolve(ClLibrary& library) {
    return serial.Resolve(library) && library.Resolve("clSetBaudRate", setBaudRate) &&
           library.Has("clFlushPort") && library.Has("clGetErrorText") &&
           library.Resolve("clGetNumPorts", getNumPorts) && library.Has("clGetNumBytesAvail") &&
           library.Resolve("clGetPortInfo", getPortInfo) &&
           library.Resolve("clGetSupportedBaudRates", getSupportedBaudRates);
}

}  // namespace cam::clapi
