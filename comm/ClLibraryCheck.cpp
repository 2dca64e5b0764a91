/*
 * Loads every candidate library, notes which required functions it does not export, and closes it
 * again when the local ClLibrary goes out of scope. The 2000 generation takes its candidates from
 * the port list of ClSerial2000, the other two from the search path with one fixed file name. The
 * 2001 and V11 tables also decide whether those libraries can be opened, because the Resolve
 * methods in ClSerialApi.cpp walk them too.
 */
#include "comm/ClLibraryCheck.h"

#include <unistd.h>

#include "comm/ClLibrary.h"
#include "comm/ClSerial2000.h"
#include "comm/ClSerial2001.h"
#include "comm/ClSerialV11.h"
#include "comm/Host.h"
#include "comm/Transport.h"

namespace cam {

namespace {

// The functions of each generation, as the Camera Link standard lists them; the tool needs a
// library to have all of them, also those it never calls.
const std::vector<const char*> kSerialCalls = {"clSerialInit", "clSerialClose", "clSerialRead",
                                               "clSerialWrite"};
const std::vector<const char*> k2001Calls = {"clGetManufacturer",
                                             "clGetNumManufacturers",
                                             "clSelectManufacturer",
                                             "clGetNumSerialPorts",
                                             "clGetSerialPortIdentifier",
                                             "clSerialInit",
                                             "clSerialClose",
                                             "clSerialRead",
                                             "clSerialWrite",
                                             "clGetSupportedBaudRates",
                                             "clSetBaudRate",
                                             "clGetErrorText"};
const std::vector<const char*> kV11Calls = {
    "clSerialInit",       "clSerialClose", "clSerialRead",           "clSerialWrite",
    "clSetBaudRate",      "clFlushPort",   "clGetErrorText",         "clGetNumPorts",
    "clGetNumBytesAvail", "clGetPortInfo", "clGetSupportedBaudRates"};
const std::vector<const char*> kNone;

// The same test dlopen makes: "libclserial.so" goes through the loader's search, while a name with
// a slash is opened as a path.
bool IsBareName(const std::string& file) {
    return file.find('/') == std::string::npos;
}

std::vector<ClLibraryCheck> Check2000(const ClSearchPath& path) {
    Host silent;
    ClSerial2000 transport(silent, path);
    std::vector<ClLibraryCheck> checks;
    const int count = transport.GetPortCount();
    // A library that fails its check is still added, because dropping it would move the later ones
    // to a wrong port index.
    for (int i = 0; i < count; ++i)
        checks.push_back(CheckClLibrary(transport.PortPath(i), Transport::CameraLink2000));
    return checks;
}

}  // namespace

std::string ClLibraryCheck::Problem() const {
    // The load error comes first, since nothing was looked up in a library that did not load and
    // its missing list is empty. With two functions missing the text reads "lacks clSerialRead,
    // clSerialWrite".
    if (!loadError.empty()) return loadError;
    std::string text;
    for (const std::string& name : missing) text += (text.empty() ? "lacks " : ", ") + name;
    return text;
}

const std::vector<const char*>& ClRequiredFunctions(Transport mode) {
    switch (mode) {
        case Transport::CameraLink2000:
            return kSerialCalls;
        case Transport::CameraLink2001:
            return k2001Calls;
        case Transport::CameraLinkV11:
            return kV11Calls;
        default:
            // An empty table rather than an error: CheckClLibrary then tests only that the file
            // loads.
            return kNone;
    }
}

ClLibraryCheck CheckClLibrary(const std::string& file, Transport mode) {
    ClLibraryCheck check{file, {}, {}};
    ClLibrary library;
    if (!library.Load(file)) {
        check.loadError = library.LastError();
        return check;
    }
    // Goes on after the first missing function, so that the report names them all.
    for (const char* name : ClRequiredFunctions(mode))
        if (!library.Has(name)) check.missing.push_back(name);
    return check;
}

std::vector<ClLibraryCheck> CheckClLibraries(Transport mode, const ClSearchPath& path) {
    if (mode == Transport::CameraLink2000) return Check2000(path);
    const char* name = mode == Transport::CameraLink2001  ? ClSerial2001::kLibraryName
                       : mode == Transport::CameraLinkV11 ? ClSerialV11::kLibraryName
                                                          : nullptr;
    std::vector<ClLibraryCheck> checks;
    // A transport without a fixed library name has nothing to look for and gets an empty list.
    if (!name) return checks;
    for (const std::string& candidate : path.Candidates(name)) {
        // A bare name is the loader's search: only a library it finds is worth naming; a folder
        // candidate counts when the file is there, even if it does not load.
        ClLibraryCheck check = CheckClLibrary(candidate, mode);
        // A folder without the file also yields a load error, but access fails there and the entry
        // is left out. A file that exists but cannot be loaded stays in, with the loader's text as
        // its problem.
        if (IsBareName(candidate) ? check.loadError.empty() : access(candidate.c_str(), F_OK) == 0)
            checks.push_back(std::move(check));
    }
    return checks;
}

}  // namespace cam
