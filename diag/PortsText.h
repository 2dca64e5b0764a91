#pragma once
// What `camctl ports` prints: every COM port with its adapter, the network port forms, and the
// ports each Camera Link generation finds, incomplete libraries marked unusable. The support
// report holds the same text.
//
// Thread: the host's main thread (the Camera Link libraries are loaded to list them).

#include <string>
#include <vector>

#include "comm/Host.h"
#include "comm/Transport.h"

namespace cam::diag {

struct ClModeRow {
    Transport mode;
    const char* title;
    const char* flag;
};

// The three Camera Link generations, in the order they are listed.
const std::vector<ClModeRow>& ClModeRows();

// `verbose` adds why a generation found no library it could use.
std::string PortsText(const Host& host, bool verbose);

}  // namespace cam::diag
