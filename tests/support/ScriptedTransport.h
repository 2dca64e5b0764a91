#pragma once
// A transport for protocol unit tests: every written request is answered from a script, and the
// answer is what Read then delivers. An empty answer is a silent camera: Read waits out its
// timeout like a real line.

#include <functional>
#include <string>
#include <vector>

#include "comm/ITransport.h"

namespace cam::test {

class ScriptedTransport : public ITransport {
  public:
    using Script = std::function<std::string(const std::string& request)>;

    explicit ScriptedTransport(Script script = {}) : script_(std::move(script)) {}

    int GetPortCount() override { return 16; }
    std::string GetPortName(int index) const override { return "PORT" + std::to_string(index); }
    bool OpenPort(int index, int baudRate) override;
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    bool Write(const char* bytes, int count) override;
    int Read(char* buffer, int maximum, uint32_t timeoutMs) override;

    void SetScript(Script script) { script_ = std::move(script); }
    // Bytes that arrive without a request.
    void Inject(const std::string& bytes) { pending_ += bytes; }

    // When set, a write hands only this many bytes to the line and reports failure.
    int acceptBytes = -1;

    std::vector<std::string> written;
    std::vector<std::pair<int, int>> opens;  // (index, baud)
    int readCalls = 0;

  private:
    Script script_;
    std::string pending_;
    bool open_ = false;
};

}  // namespace cam::test
