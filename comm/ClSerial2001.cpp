#include "comm/ClSerial2001.h"

#include <algorithm>
#include <utility>

namespace cam {

namespace {

// A library reporting an absurd count must not keep the tool in a loop.
constexpr uint32_t kMaxEntries = 256;

}  // namespace

ClSerial2001::ClSerial2001(const Host& host, ClSearchPath searchPath)
    : ClSerialBase(host, std::move(searchPath)) {}

void ClSerial2001::EnumeratePorts() {
    ClLibrary library;
    clapi::Api2001 api;
    if (!LoadApi(library, kLibraryName, api)) return;
    names_.clear();
    uint32_t count = 0;
    if (api.getNumManufacturers(&count) != 0) count = 0;
    for (uint32_t i = 0; i < std::min(count, kMaxEntries); ++i) {
        // A failed entry still takes its place, so that positions stay the indices.
        char name[clapi::kTextSize] = {};
        uint32_t size = clapi::kTextSize;
        uint32_t version = 0;
        api.getManufacturer(i, name, &size, &version);
        name[clapi::kTextSize - 1] = '\0';
        names_.push_back(name);
    }
}

bool ClSerial2001::Open(int index) {
    Close();
    if (GetPortName(index).empty()) EnumeratePorts();
    if (!LoadApi(library_, kLibraryName, api_)) return false;
    char name[clapi::kTextSize] = {};
    GetPortName(index).copy(name, clapi::kTextSize - 1);
    if (api_.selectManufacturer(name) == 0 && InitPort(api_.serial, index)) return true;
    Close();
    return false;
}

bool ClSerial2001::SetBaudRate(int baudRate) {
    return SelectRate(api_.getSupportedBaudRates, api_.setBaudRate, baudRate,
                      "Selected baud rate is not supported.");
}

}  // namespace cam
