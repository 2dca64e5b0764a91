/*
 * Builds the port list afresh and settles which port counts as in use.
 */
#include "protocol/PortList.h"

#include "comm/CommChannel.h"

namespace cam {

PortList ListPorts(CommChannel& channel) {
    PortList list;
    const int count = channel.GetPortCount();
    for (int i = 0; i < count; ++i) list.names.push_back(channel.GetPortName(i));
    int selected = channel.GetPortIndex();
    if (selected < 0 || selected >= count) {
        channel.ReopenWithPort(0);
        selected = 0;
    }
    // With no ports, `selected` is 0 and `count` is 0, so -1 is reported.
    list.selected = selected < count ? selected : -1;
    return list;
}

}  // namespace cam
