#pragma once
// Camera Link serial transport of the 2001 generation: one library, "libclserial.so", in front of
// the grabbers of several manufacturers. The port list holds the manufacturers' names; opening
// entry `index` selects that manufacturer by name and opens its serial port `index`.
//
// Thread: the host's main thread only.

#include "comm/ClSerialBase.h"

namespace cam {

class ClSerial2001 : public ClSerialBase {
  public:
    static constexpr const char* kLibraryName = "libclserial.so";

    explicit ClSerial2001(const Host& host,
                          ClSearchPath searchPath = ClSearchPath::FromEnvironment());
    ~ClSerial2001() override = default;

    // Lists the manufacturers. Without a usable library the list stays as it was.
    void EnumeratePorts() override;
    // Lists the manufacturers first when entry `index` is not known yet.
    bool Open(int index) override;
    // Accepts a rate whose bit is in the port's supported-rate mask.
    bool SetBaudRate(int baudRate) override;

  private:
    clapi::Api2001 api_;
};

}  // namespace cam
