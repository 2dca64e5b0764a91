/*
 * Lists, opens and sets the rate of ports that a single library offers. Listing works on a local
 * library and function table, so those of an open port stay untouched. Opening fills the member
 * ones, and the rate calls go through them, so a rate can be set only after a successful open.
 */
#include "comm/ClSerialV11.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace cam {

namespace {

// A library reporting an absurd count must not keep the tool in a loop.
constexpr uint32_t kMaxEntries = 256;

std::string Formatted(const char* format, const std::string& value) {
    // The two characters of the format's one "%s" drop out, so format length plus value length
    // plus the terminator is always enough.
    std::vector<char> text(std::string(format).size() + value.size() + 1);
    std::snprintf(text.data(), text.size(), format, value.c_str());
    return text.data();
}

}  // namespace

ClSerialV11::ClSerialV11(const Host& host, ClSearchPath searchPath)
    : ClSerialBase(host, std::move(searchPath)) {}

std::string ClSerialV11::PortInfoName(const clapi::ApiV11& api, uint32_t index) {
    char manufacturer[clapi::kTextSize] = {};
    char portId[clapi::kTextSize] = {};
    uint32_t manufacturerSize = clapi::kTextSize;
    uint32_t portIdSize = clapi::kTextSize;
    uint32_t version = 0;
    // The status is not looked at: the buffers start zeroed, so a call that writes nothing gives
    // the name " - ".
    api.getPortInfo(index, manufacturer, &manufacturerSize, portId, &portIdSize, &version);
    manufacturer[clapi::kTextSize - 1] = '\0';
    portId[clapi::kTextSize - 1] = '\0';
    return std::string(manufacturer) + " - " + portId;
}

void ClSerialV11::EnumeratePorts() {
    names_.clear();
    ClLibrary library;
    clapi::ApiV11 api;
    if (!LoadApi(library, kLibraryName, api)) return;
    uint32_t count = 0;
    // A failed call may still have written to `count`, so it is reset and the list stays empty.
    if (api.getNumPorts(&count) != 0) count = 0;
    for (uint32_t i = 0; i < std::min(count, kMaxEntries); ++i)
        names_.push_back(PortInfoName(api, i));
}

bool ClSerialV11::Open(int index) {
    Close();
    if (!LoadApi(library_, kLibraryName, api_)) return false;
    if (InitPort(api_.serial, index)) return true;
    // The library was loaded just above; Close unloads it again when the port does not open.
    Close();
    return false;
}

bool ClSerialV11::SetBaudRate(int baudRate) {
    if (!IsOpen()) return false;
    return SelectRate(api_.getSupportedBaudRates, api_.setBaudRate, baudRate,
                      Formatted("Selected baud rate is not supported in %s.", OpenPortName()));
}

std::string ClSerialV11::OpenPortName() const {
    std::string name = GetPortName(OpenIndex());
    return name.empty() ? PortInfoName(api_, static_cast<uint32_t>(OpenIndex())) : name;
}

}  // namespace cam
