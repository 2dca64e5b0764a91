#pragma once
// Camera Link serial transport of version 1.1: one library, "libclallserial.so", that lists every
// port of every installed grabber. Ports are named "manufacturer - port identifier".
//
// Thread: the host's main thread only.

#include <string>

#include "comm/ClSerialBase.h"

namespace cam {

class ClSerialV11 : public ClSerialBase {
  public:
    static constexpr const char* kLibraryName = "libclallserial.so";

    explicit ClSerialV11(const Host& host,
                         ClSearchPath searchPath = ClSearchPath::FromEnvironment());
    ~ClSerialV11() override = default;

    // Lists the ports; without a usable library the list is empty.
    void EnumeratePorts() override;
    bool Open(int index) override;
    // Accepts a rate whose bit is in the port's supported-rate mask; the refusal names the port.
    bool SetBaudRate(int baudRate) override;

  private:
    // "manufacturer - port identifier" of port `index` of `api`'s library.
    static std::string PortInfoName(const clapi::ApiV11& api, uint32_t index);
    // Name of the open port: its list entry, or the library's own answer when the list does not
    // reach it (nothing has asked for the list yet).
    std::string OpenPortName() const;

    clapi::ApiV11 api_;
};

}  // namespace cam
