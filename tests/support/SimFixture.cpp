/*
 * Starts a simulated camera on a pseudo-terminal and maps its path as port 1 of a new session;
 * Open then brings the line up. BreakLineAfter replaces the port's transport with a failing one
 * and opens the channel again.
 */
#include "support/SimFixture.h"

namespace cam::test {

SimFixture::SimFixture(CameraFamily family, const std::string& model, const std::string& version) {
    sim::SimConfig config;
    config.family = family;
    config.model = model;
    config.version = version;
    server = std::make_unique<sim::SimServer>(config);
    if (!server->Start()) ADD_FAILURE() << "no pseudo-terminal for the simulated camera";
    session = std::make_unique<CameraSession>(fake.host(), nullptr);
    session->MapComPort(1, server->SlavePath());
}

SimFixture::~SimFixture() {
    session.reset();  // closes the port before the camera goes away
    server->Stop();
}

bool SimFixture::Open(int baud) {
    return session->channel().Open(Transport::ComPort, baud, 0);
}

FailingTransport& SimFixture::BreakLineAfter(size_t bytes) {
    CommChannel& channel = session->channel();
    // Read before the swap, so that the reopened line keeps its rate.
    const int baud = channel.GetBaudRate();
    // The channel gets a bare pointer; the destructor resets the session first, so the wrapper
    // outlives it.
    breaking = std::make_unique<FailingTransport>(session->serial(), bytes);
    channel.SetTransport(Transport::ComPort, breaking.get());
    if (!channel.Open(Transport::ComPort, baud, 0)) ADD_FAILURE() << "the line did not open again";
    return *breaking;
}

}  // namespace cam::test
