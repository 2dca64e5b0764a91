#pragma once
// The COM-port transport on a POSIX serial device. A reader thread waits in poll() on the device
// and an eventfd and moves every received byte into a 1024-byte ring; the main thread takes bytes
// out, blocking on a condition variable until a byte arrives or its deadline passes.
//
// Threads: Open, Close, Write and Read run on the main thread; ReaderLoop on the reader thread.
// They share the ring (lock-free, one producer, one consumer) and the running flag.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "comm/ByteRing.h"
#include "comm/Host.h"
#include "comm/ITransport.h"
#include "comm/LowLatency.h"

namespace cam {

class SerialPort : public ITransport {
  public:
    // Maps a COM number (1..16) to a device path; "" when there is no such port.
    using DeviceResolver = std::function<std::string(int comNumber)>;

    SerialPort(const Host& host, DeviceResolver resolver);
    ~SerialPort() override;

    // Opens port `name` ("COMn", resolved to a device, or a device path). True on success.
    bool Open(const std::string& name, int baudRate, int dataBits, int stopBits,
              int softwareFlowControl, int parityCheck);

    int GetPortCount() override { return 16; }
    std::string GetPortName(int index) const override;
    bool OpenPort(int index, int baudRate) override;
    void Close() override;
    bool IsOpen() const override { return fd_ >= 0; }
    bool Write(const char* bytes, int count) override;
    int Read(char* buffer, int maximum, uint32_t timeoutMs) override;

    // True while the reader thread runs; false after a hang-up ended it.
    bool ReaderRunning() const { return readerAlive_.load(); }
    const std::string& DevicePath() const { return devicePath_; }
    // Set by Open when the adapter still holds replies back by more than 1 ms; "" otherwise.
    const std::string& LatencyWarning() const { return latencyWarning_; }

  private:
    std::string ResolveDevice(const std::string& name) const;
    bool Fail(const std::string& name, const char* step, const std::string& detail = {});
    bool ConfigureLine(int baudRate, int dataBits, int stopBits, int softwareFlowControl,
                       int parityCheck);
    void ReaderLoop();
    void WakeConsumer();

    const Host& host_;
    DeviceResolver resolver_;
    std::string devicePath_;
    std::string latencyWarning_;
    LowLatency lowLatency_;
    int fd_ = -1;
    int wake_ = -1;
    ByteRing ring_;
    std::atomic<bool> running_{false};
    std::atomic<bool> readerAlive_{false};
    std::thread reader_;
    std::mutex waitMutex_;
    std::condition_variable dataArrived_;
};

}  // namespace cam
