/*
 * Owns the serial port, the channel and the command layer of one camera connection and wires them
 * together. The channel works on raw pointers to transports the session owns, and Command works on
 * the channel, so they are built in that order.
 */
#include "protocol/CameraSession.h"

#include "comm/SerialDevices.h"
#include "config/ToolSettings.h"
#include "protocol/ModelConfig.h"

namespace cam {

CameraSession::CameraSession(const Host& host, ToolSettings* settings)
    : host_(host), settings_(settings), bindings_(&host) {
    serial_ = std::make_unique<SerialPort>([this](int n) { return ResolveCom(n); });
    channel_ = std::make_unique<CommChannel>(host_, TransportPointers());
    command_ = std::make_unique<Command>(*channel_, commands_, status_, host_);
}

CameraSession::~CameraSession() {
    if (channel_) channel_->Close();
}

void CameraSession::MapComPort(int comNumber, const std::string& devicePath) {
    if (comNumber >= 1 && comNumber <= 16) mappedCom_[comNumber] = devicePath;
}

std::string CameraSession::ResolveCom(int comNumber) const {
    // A path set through MapComPort wins over the settings.
    if (comNumber >= 1 && comNumber <= 16 && !mappedCom_[comNumber].empty())
        return mappedCom_[comNumber];
    if (!settings_) return ResolveComDevice(comNumber, ComPinLookup());
    return ResolveComDevice(comNumber, [this](int n) { return settings_->ComDevice(n); });
}

PerTransport<ITransport*> CameraSession::TransportPointers() const {
    return {serial_.get(), clTransports_[1].get(), clTransports_[2].get(), clTransports_[3].get()};
}

void CameraSession::SetTransport(Transport mode, std::unique_ptr<ITransport> transport) {
    if (mode == Transport::ComPort || !ValidTransport(mode)) return;
    // The channel switches to the new pointer before the move, which empties the argument and
    // destroys the transport held until then.
    channel_->SetTransport(mode, transport.get());
    clTransports_[TransportIndex(mode)] = std::move(transport);
}

bool CameraSession::Identify() {
    // The result is ignored: identification goes ahead without a version.
    model_.ReadVersionNumber(*command_);
    const bool answered = model_.IdentifyCamera(*command_, host_);
    ApplyAddressSubstitution(commands_, model_.family);  // the family is also the protocol's now
    return answered;
}

}  // namespace cam
