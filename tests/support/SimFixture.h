#pragma once
// A simulated camera on a real pseudo-terminal, and the core objects of one connection talking to
// it through the product's serial transport at COM1.

#include <gtest/gtest.h>

#include <memory>

#include "protocol/CameraSession.h"
#include "sim/SimServer.h"
#include "support/FailingTransport.h"
#include "support/FakeHost.h"

namespace cam::test {

class SimFixture {
  public:
    explicit SimFixture(CameraFamily family = CameraFamily::Color8K, const std::string& model = {},
                        const std::string& version = {});
    ~SimFixture();

    // Opens COM1 (mapped to the simulator) at `baud`; true when open.
    bool Open(int baud = 9600);
    // From now on the line breaks once `bytes` more bytes have been written: COM1 goes through
    // a FailingTransport (reopened at the same rate). Returns it for its counters.
    FailingTransport& BreakLineAfter(size_t bytes);

    FakeHost fake;
    std::unique_ptr<sim::SimServer> server;
    std::unique_ptr<FailingTransport> breaking;
    std::unique_ptr<CameraSession> session;

    Command& command() { return session->command(); }
    sim::SimCamera& camera() { return server->camera(); }
};

}  // namespace cam::test
