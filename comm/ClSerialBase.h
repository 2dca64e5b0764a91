#pragma once
// What the three Camera Link serial transports share: the port-name list, the library of the
// open port, the port handle, and reading, writing and closing through the four calls every
// generation has. The generations add how the library is found, how ports are listed and named,
// and how the baud rate is set.
//
// Thread: one thread per transport object. Several objects (cameras on several ports) may work
// at once on their own threads: the calls that reach the library's process-wide state are
// serialised; reads and writes block inside the library, bounded by the timeouts passed.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "comm/ClLibrary.h"
#include "comm/ClSearchPath.h"
#include "comm/ClSerialApi.h"
#include "comm/Host.h"
#include "comm/ITransport.h"

namespace cam {

class ClSerialBase : public ITransport {
  public:
    // Every write gets this much time to leave.
    static constexpr uint32_t kWriteTimeoutMs = 500;

    ~ClSerialBase() override;
    ClSerialBase(const ClSerialBase&) = delete;
    ClSerialBase& operator=(const ClSerialBase&) = delete;

    // Rebuilds the port-name list.
    virtual void EnumeratePorts() = 0;
    // Loads the library and opens the port behind list entry `index`. True on success; shows
    // nothing.
    virtual bool Open(int index) = 0;
    // True when the open port runs at `baudRate`; otherwise shows why and returns false.
    virtual bool SetBaudRate(int baudRate) = 0;

    // ITransport. GetPortCount enumerates anew; OpenPort is Open then SetBaudRate, and leaves the
    // port open when the rate is refused.
    int GetPortCount() override;
    std::string GetPortName(int index) const override;
    bool OpenPort(int index, int baudRate) override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    // Sends with a timeout of kWriteTimeoutMs. True when the library took the bytes.
    bool Write(const char* bytes, int count) override;
    // Asks the library for `maximum` bytes within `timeoutMs`; the library waits until all of
    // them arrived or the time is up. Returns the bytes received.
    int Read(char* buffer, int maximum, uint32_t timeoutMs) override;

    const std::vector<std::string>& PortNames() const { return names_; }
    // Why the last library could not be used (loader or missing-symbol text), "" after success.
    const std::string& LastLoadError() const { return loadError_; }

  protected:
    ClSerialBase(const Host& host, ClSearchPath searchPath);

    // Tries `candidates` in order until one loads into `library` and `resolve` finds every
    // function in it. A library lacking a function is unloaded and counts as missing.
    bool LoadFrom(ClLibrary& library, const std::vector<std::string>& candidates,
                  const std::function<bool(ClLibrary&)>& resolve);
    // LoadFrom with the search path's candidates for `fileName` and the API's own Resolve.
    template <typename Api>
    bool LoadApi(ClLibrary& library, const std::string& fileName, Api& api) {
        return LoadFrom(library, searchPath_.Candidates(fileName),
                        [&api](ClLibrary& loaded) { return api.Resolve(loaded); });
    }
    // clSerialInit(index) through `calls`, which serve the port from then on. True on success.
    bool InitPort(const clapi::SerialCalls& calls, int index);
    void* SerialRef() const { return serialRef_; }
    // Selects `baudRate` on the open port when the library's supported-rate mask holds its bit;
    // otherwise shows `refusal` and returns false.
    bool SelectRate(clapi::GetSupportedBaudRatesFn getSupported, clapi::SetBaudRateFn setRate,
                    int baudRate, const std::string& refusal);
    int OpenIndex() const { return openIndex_; }

    const Host& host_;
    ClSearchPath searchPath_;
    ClLibrary library_;               // the library of the open port
    std::vector<std::string> names_;  // the port-name list; position = port index

  private:
    clapi::SerialCalls serial_;
    void* serialRef_ = nullptr;
    bool open_ = false;
    int openIndex_ = -1;
    std::string loadError_;
};

}  // namespace cam
