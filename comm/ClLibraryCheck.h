#pragma once
// Checks the Camera Link serial libraries a generation would use: each is loaded, every function
// its generation needs is looked up, and the library is closed again. `camctl ports` and
// `camctl doctor` list what they find, so a library that lacks a function is named as unusable
// with the function it lacks instead of appearing as a port.
//
// Thread: the host's main thread only (dlopen/dlerror).

#include <string>
#include <vector>

#include "comm/ClSearchPath.h"
#include "comm/Transport.h"

namespace cam {

struct ClLibraryCheck {
    std::string path;                  // as loaded: a folder path, or the bare name
    std::string loadError;             // why the library did not load; "" when it did
    std::vector<std::string> missing;  // the required functions it lacks, in table order

    bool Usable() const { return loadError.empty() && missing.empty(); }
    // "" when usable; "lacks clSerialRead" or the loader's text otherwise.
    std::string Problem() const;
};

// The functions a library of a Camera Link `mode` must export; empty for the COM port and any
// number outside the list.
const std::vector<const char*>& ClRequiredFunctions(Transport mode);

// Loads `file`, looks up every function of `mode`, and closes it again.
ClLibraryCheck CheckClLibrary(const std::string& file, Transport mode);

// Every library `mode` finds along `path`: for the 2000 generation each matching file in list
// order (position = port index); for the others each candidate of the library's name that exists
// (the loader's own search only when it finds the library).
std::vector<ClLibraryCheck> CheckClLibraries(Transport mode, const ClSearchPath& path);

}  // namespace cam
