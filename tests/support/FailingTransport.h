#pragma once
// A transport that breaks part-way, like a line pulled in the middle of a transfer: it hands
// every byte to the transport it wraps until `writeLimit` bytes have gone out in all; the write
// that reaches the limit passes only the bytes up to it and fails, and so does every later one.
// Reads pass through and are counted.

#include <cstddef>

#include "comm/ITransport.h"

namespace cam::test {

class FailingTransport : public ITransport {
  public:
    FailingTransport(ITransport& inner, size_t writeLimit) : inner_(inner), limit_(writeLimit) {}

    int GetPortCount() override { return inner_.GetPortCount(); }
    std::string GetPortName(int index) const override { return inner_.GetPortName(index); }
    bool OpenPort(int index, int baudRate) override { return inner_.OpenPort(index, baudRate); }
    void Close() override { inner_.Close(); }
    bool IsOpen() const override { return inner_.IsOpen(); }
    bool Write(const char* bytes, int count) override;
    int Read(char* buffer, int maximum, uint32_t timeoutMs) override;
    bool HungUp() const override { return inner_.HungUp(); }
    bool DeviceBack() override { return inner_.DeviceBack(); }
    std::string DeviceName() const override { return inner_.DeviceName(); }

    // Bytes handed on so far, and the writes that failed.
    size_t written() const { return written_; }
    int failedWrites() const { return failedWrites_; }
    int readCalls() const { return readCalls_; }
    // Moves the limit, counted from the first byte ever written.
    void SetLimit(size_t writeLimit) { limit_ = writeLimit; }

  private:
    ITransport& inner_;
    size_t limit_;
    size_t written_ = 0;
    int failedWrites_ = 0;
    int readCalls_ = 0;
};

}  // namespace cam::test
