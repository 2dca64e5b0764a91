#pragma once
// Camera Link serial transport of the 2000 generation: one library per grabber, every file
// "clser*.so" or "libclser*.so" in the search folders. The list position is the port index that
// clSerialInit gets. The generation has no rate selection, so only 9600 baud is accepted.
//
// Thread: the host's main thread only.

#include <string>
#include <vector>

#include "comm/ClSerialBase.h"

namespace cam {

class ClSerial2000 : public ClSerialBase {
  public:
    explicit ClSerial2000(const Host& host,
                          ClSearchPath searchPath = ClSearchPath::FromEnvironment());
    ~ClSerial2000() override = default;

    // Lists the matching files of each folder, sorted by name, folders in search order. A name
    // already found in an earlier folder hides the later ones.
    void EnumeratePorts() override;
    // Loads the library of list entry `index` by its full path; lists the folders first when the
    // entry is not known yet (nothing has asked for the list so far).
    bool Open(int index) override;
    // 9600 returns true without a library call; any other rate is refused with a message.
    bool SetBaudRate(int baudRate) override;

    // Full path of list entry `index`, "" when outside the list.
    std::string PortPath(int index) const;

  private:
    std::vector<std::string> paths_;  // full path of every list entry
};

}  // namespace cam
