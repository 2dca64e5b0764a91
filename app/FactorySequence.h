#pragma once
// The hidden key sequence that toggles factory mode: Shift+Ctrl+F12 arms it, then the letters of
// the access code follow one by one. Any other key-down, Shift and Ctrl included, disarms it.
//
// Thread: GUI thread only.

#include <string>

namespace cam {

class FactorySequence {
  public:
    // `accessCode`: the letters, compared as upper-case key codes; empty means "WEK".
    explicit FactorySequence(const std::string& accessCode);

    // Feeds one key-down (a Qt key code, letters upper-case). True when this key completed the
    // sequence, i.e. factory mode is to be toggled.
    bool OnKeyDown(int key, bool shift, bool ctrl);
    bool armed() const { return armed_; }

  private:
    std::string code_;
    bool armed_ = false;
    size_t position_ = 0;
};

}  // namespace cam
