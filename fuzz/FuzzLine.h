#pragma once
// The camera side of a fuzzed exchange: a transport that takes every request and answers with
// the fuzzer's bytes, in the pieces the input asks for. Reads never wait: once the bytes are
// used up the line is silent (or hung up, when asked for), and exchanges run with a timeout of 0,
// so an input costs no time on the clock.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "comm/ITransport.h"

namespace cam::fuzz {

class FuzzLine : public ITransport {
  public:
    explicit FuzzLine(std::string bytes) : bytes_(std::move(bytes)) {}

    int GetPortCount() override { return 1; }
    std::string GetPortName(int) const override { return "FUZZ"; }
    bool OpenPort(int, int) override { return open_ = true; }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    bool Write(const char*, int count) override {
        return open_ && count > 0 && takesWrites_ && !HungUp();
    }
    int Read(char* buffer, int maximum, uint32_t) override {
        size_t n = std::min<size_t>(static_cast<size_t>(maximum), bytes_.size() - pos_);
        n = std::min<size_t>(n, piece_);
        bytes_.copy(buffer, n, pos_);
        pos_ += n;
        return static_cast<int>(n);
    }
    // The device goes away once its bytes are used up, as an unplugged camera would. A silent
    // line that never blocks would make every wait for the rest of a line spin until its
    // deadline; a hung-up one ends it at once.
    bool HungUp() const override { return hangUpAtEnd_ && Exhausted(); }
    void HangUpWhenUsedUp() { hangUpAtEnd_ = true; }
    // A line that takes no request: every exchange fails at once, without waiting for a reply.
    void RefuseWrites() { takesWrites_ = false; }
    // How many bytes one Read hands over at most.
    void SetPiece(size_t piece) { piece_ = piece == 0 ? 1 : piece; }
    bool Exhausted() const { return pos_ >= bytes_.size(); }

  private:
    std::string bytes_;
    size_t pos_ = 0;
    size_t piece_ = 64;
    bool open_ = false;
    bool takesWrites_ = true;
    bool hangUpAtEnd_ = false;
};

}  // namespace cam::fuzz
