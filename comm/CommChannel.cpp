/*
 * Keeps the mode, the rate and one port index per mode, and passes calls on to the transport of
 * the current mode. Every way of opening ends in Open, which closes the current port first and
 * stores the new choice before trying it. Writing checks for a lost line first and reports it once
 * per opening; reading only stops early on one.
 */
#include "comm/CommChannel.h"

#include "comm/Clock.h"

namespace cam {

int BaudFromIndex(int index) {
    switch (index) {
        case 1:
            return 115200;
        case 2:
            return 460800;
        default:
            return 9600;
    }
}

int IndexFromBaud(int baudRate) {
    switch (baudRate) {
        case 115200:
            return 1;
        case 460800:
            return 2;
        // Any other rate falls back to entry 0, so 19200 is shown as 9600.
        default:
            return 0;
    }
}

CommChannel::CommChannel(const Host& host, PerTransport<ITransport*> transports)
    : host_(host), transports_(transports) {}

ChannelSettings CommChannel::Settings() const {
    return ChannelSettings{mode_, baudRate_, portIndex_};
}

// Close first when the mode changes: Close reaches only the transport of the mode set at that
// moment.
void CommChannel::ApplySettings(const ChannelSettings& settings) {
    mode_ = settings.mode;
    baudRate_ = settings.baudRate;
    portIndex_ = settings.portIndex;
}

ITransport* CommChannel::transport(Transport mode) const {
    return ValidTransport(mode) ? transports_[TransportIndex(mode)] : nullptr;
}

void CommChannel::SetTransport(Transport mode, ITransport* transport) {
    if (!ValidTransport(mode)) return;
    // Must come before the table entry is replaced, because Close finds the old transport through
    // it.
    if (mode == mode_) Close();
    transports_[TransportIndex(mode)] = transport;
}

bool CommChannel::Open(Transport mode, int baudRate, int portIndex) {
    // Runs before `mode_` changes, so that it closes the port of the old mode. An invalid new mode
    // therefore still leaves the port closed, with the old choice remembered.
    Close();
    if (!ValidTransport(mode)) return false;
    mode_ = mode;
    baudRate_ = baudRate;
    // Stored before the attempt, so after a failed opening Reopen tries the same port again.
    portIndex_[TransportIndex(mode)] = portIndex;
    ITransport* t = Current();
    lossReported_ = false;
    return t && t->OpenPort(portIndex, baudRate);
}

void CommChannel::Close() {
    if (ITransport* t = Current()) t->Close();
}

bool CommChannel::ReopenWithPort(int portIndex) {
    return Open(mode_, baudRate_, portIndex);
}

bool CommChannel::ChangeBaudRate(int baudRate) {
    return Open(mode_, baudRate, GetPortIndex(mode_));
}

bool CommChannel::ChangeMode(Transport mode) {
    return Open(mode, baudRate_, GetPortIndex(mode));
}

bool CommChannel::Reopen() {
    return Open(mode_, baudRate_, GetPortIndex(mode_));
}

int CommChannel::GetPortIndex() const {
    return GetPortIndex(mode_);
}

int CommChannel::GetPortIndex(Transport mode) const {
    return ValidTransport(mode) ? portIndex_[TransportIndex(mode)] : 0;
}

void CommChannel::SetPortIndex(Transport mode, int index) {
    if (ValidTransport(mode)) portIndex_[TransportIndex(mode)] = index;
}

int CommChannel::GetPortCount() {
    ITransport* t = Current();
    return t ? t->GetPortCount() : 0;
}

std::string CommChannel::GetPortName(int index) const {
    ITransport* t = Current();
    return t ? t->GetPortName(index) : "ERROR";
}

bool CommChannel::IsOpen() const {
    ITransport* t = Current();
    return t && t->IsOpen();
}

bool CommChannel::LineLost() const {
    ITransport* t = Current();
    return t && t->IsOpen() && t->HungUp();
}

bool CommChannel::CheckLine() {
    if (!LineLost()) return true;
    if (!lossReported_) {
        // Set before the notice goes out, so a check made while it is shown does not raise a
        // second one.
        lossReported_ = true;
        // A notice, not a question: the window goes on watching for the device to come back
        // while it is shown, and takes it back once the device is there.
        host_.Notice(
            "Lost the line to the camera: " + PortDescription() + " was unplugged or closed.",
            MessageIcon::Exclamation, "Communication Error");
    }
    return false;
}

bool CommChannel::DeviceBack() {
    ITransport* t = Current();
    // LineLost is true only with a transport present, so `t` is not null on the right-hand side.
    return LineLost() && t->DeviceBack();
}

std::string CommChannel::PortDescription() const {
    ITransport* t = Current();
    if (!t) return "no port";
    std::string text = t->GetPortName(GetPortIndex());
    const std::string device = t->DeviceName();
    if (PortGivenAsDevice() && !device.empty()) return device;
    // A transport whose port name already is the device path gets no brackets, which avoids naming
    // it twice.
    if (!device.empty() && device != text) text += " (" + device + ")";
    return text;
}

bool CommChannel::Write(const std::string& text) {
    ITransport* t = Current();
    if (!t) return false;
    if (!CheckLine()) return false;
    const bool sent = t->Write(text.data(), static_cast<int>(text.size()));
    // From here on the line is logged even if the transport failed to send it; a missing transport
    // or lost line returned earlier and leaves no entry.
    std::string logged = text;
    while (!logged.empty() && (logged.back() == '\r' || logged.back() == '\n')) logged.pop_back();
    if (host_.log) {
        host_.log->AddTerminalLine("Tx: " + logged);
        host_.log->AddMessage(logged);
    }
    return sent;
}

int CommChannel::ReadUntil(char* buffer, int length, uint32_t timeoutMs) {
    ITransport* t = Current();
    if (!t) return 0;
    const uint32_t start = TickCount();
    int total = 0;
    do {
        // Each attempt asks only for what is missing in the time left: with 10 bytes and 1000 ms,
        // 4 bytes after 300 ms leave a read of 6 bytes within 700 ms. A timeout of 0 still gets
        // one attempt.
        int n = t->Read(buffer + total, length - total, RemainingMs(start, timeoutMs));
        total += n;
        // Checked only after an empty read, so bytes that still arrive after a hang-up are
        // collected.
        if (n == 0 && (!t->IsOpen() || t->HungUp())) break;  // nothing more can arrive
    } while (total < length && ElapsedSince(start) < timeoutMs);
    return total;
}

}  // namespace cam
