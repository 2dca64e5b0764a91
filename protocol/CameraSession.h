#pragma once
// The core objects of one connection, created together in dependency order and torn down in
// reverse: tables, status registry, camera model, transports, channel and register protocol.
// The window, the command-line tool and the tests each hold one.
//
// Thread: the host's main thread only.

#include <array>
#include <memory>
#include <string>

#include "comm/CommChannel.h"
#include "comm/Host.h"
#include "comm/SerialPort.h"
#include "protocol/CameraModel.h"
#include "protocol/Command.h"
#include "protocol/CommandTable.h"
#include "protocol/ControlBindingTable.h"
#include "protocol/OnlineStatusRegistry.h"

namespace cam {

class ToolSettings;

class CameraSession {
  public:
    // `settings` may be null (no pinned COM devices, nothing stored).
    CameraSession(const Host& host, ToolSettings* settings);
    ~CameraSession();

    // Makes COM`comNumber` open `devicePath` for this run only; nothing is stored.
    void MapComPort(int comNumber, const std::string& devicePath);

    // Installs the transport of a Camera Link mode; the session owns it. The COM port's
    // transport is the session's own serial port and stays.
    void SetTransport(Transport mode, std::unique_ptr<ITransport> transport);

    // Reads the version and the model name and configures the tables for the family.
    // True when the camera answered the identification.
    bool Identify();

    const Host& host() const { return host_; }
    CommandTable& commands() { return commands_; }
    ControlBindingTable& bindings() { return bindings_; }
    OnlineStatusRegistry& status() { return status_; }
    CameraModel& model() { return model_; }
    SerialPort& serial() { return *serial_; }
    CommChannel& channel() { return *channel_; }
    Command& command() { return *command_; }

  private:
    std::string ResolveCom(int comNumber) const;
    PerTransport<ITransport*> TransportPointers() const;

    const Host& host_;
    ToolSettings* settings_;
    std::array<std::string, 17> mappedCom_;
    CommandTable commands_;
    ControlBindingTable bindings_;
    OnlineStatusRegistry status_;
    CameraModel model_;
    std::unique_ptr<SerialPort> serial_;
    PerTransport<std::unique_ptr<ITransport>> clTransports_;
    std::unique_ptr<CommChannel> channel_;
    std::unique_ptr<Command> command_;
};

}  // namespace cam
