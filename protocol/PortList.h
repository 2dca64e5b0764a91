#pragma once
// The ports the communication window offers: every port of the channel's current mode, by name,
// and the one in use.
//
// Thread: the host's main thread only.

#include <string>
#include <vector>

namespace cam {

class CommChannel;

struct PortList {
    std::vector<std::string> names;
    int selected = -1;  // -1: none (the mode has no ports)
};

// Enumerates the ports of the current mode anew. When the stored port index lies outside the
// list, the line is reopened on port 0 at once and port 0 counts as the one in use.
PortList ListPorts(CommChannel& channel);

}  // namespace cam
