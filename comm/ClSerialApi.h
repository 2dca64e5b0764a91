#pragma once
// The calls of the Camera Link serial communication API, as the tool uses them, for the three
// generations of grabber libraries. Every call returns an integer status, 0 for success; sizes,
// counts, indices and bit masks are 32-bit unsigned; the port handle is an opaque pointer.
//
// Thread: plain data; the calls themselves are made on the host's main thread.

#include <cstdint>

namespace cam {

class ClLibrary;

namespace clapi {

using SerialInitFn = int (*)(uint32_t serialIndex, void** serialRef);
// `count`: on entry the bytes wanted (or to send), on return the bytes moved.
using SerialReadFn = int (*)(void* serialRef, char* buffer, uint32_t* count, uint32_t timeoutMs);
using SerialWriteFn = int (*)(void* serialRef, char* buffer, uint32_t* count, uint32_t timeoutMs);
using SerialCloseFn = void (*)(void* serialRef);
using GetSupportedBaudRatesFn = int (*)(void* serialRef, uint32_t* rateMask);
using SetBaudRateFn = int (*)(void* serialRef, uint32_t rateBit);
using GetNumManufacturersFn = int (*)(uint32_t* count);
using GetManufacturerFn = int (*)(uint32_t index, char* name, uint32_t* nameSize,
                                  uint32_t* version);
using SelectManufacturerFn = int (*)(char* name);
using GetNumPortsFn = int (*)(uint32_t* count);
using GetPortInfoFn = int (*)(uint32_t index, char* manufacturer, uint32_t* manufacturerSize,
                              char* portId, uint32_t* portIdSize, uint32_t* version);

// Size of every text buffer handed to the library.
constexpr uint32_t kTextSize = 128;

// The API's bit for a baud rate: 9600 -> 1, 19200 -> 2, ... 921600 -> 128; 0 for any other rate.
uint32_t BaudRateBit(int baudRate);

// The four calls every generation has.
struct SerialCalls {
    SerialInitFn init = nullptr;
    SerialCloseFn close = nullptr;
    SerialReadFn read = nullptr;
    SerialWriteFn write = nullptr;

    bool Resolve(ClLibrary& library);
};

// "libclserial.so": grabbers of several manufacturers behind one library.
struct Api2001 {
    SerialCalls serial;
    GetNumManufacturersFn getNumManufacturers = nullptr;
    GetManufacturerFn getManufacturer = nullptr;
    SelectManufacturerFn selectManufacturer = nullptr;
    GetSupportedBaudRatesFn getSupportedBaudRates = nullptr;
    SetBaudRateFn setBaudRate = nullptr;

    bool Resolve(ClLibrary& library);
};

// "libclallserial.so": every port of every installed grabber in one list.
struct ApiV11 {
    SerialCalls serial;
    SetBaudRateFn setBaudRate = nullptr;
    GetNumPortsFn getNumPorts = nullptr;
    GetPortInfoFn getPortInfo = nullptr;
    GetSupportedBaudRatesFn getSupportedBaudRates = nullptr;

    bool Resolve(ClLibrary& library);
};

}  // namespace clapi
}  // namespace cam
