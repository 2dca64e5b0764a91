#pragma once
// The hidden factory mode: a process-wide switch kept in the setting "Control Mode", and the
// setting that holds the letters of the key sequence that toggles it.
//
// Thread: the host's main thread only.

#include <cstdint>

#include "config/ToolSettings.h"

namespace cam {

// Name of the setting that holds the letters of the hidden factory-mode key sequence.
inline constexpr const char* kFactoryAccessCodeName = "Factory Access Code";
inline constexpr const char* kDefaultFactoryAccessCode = "WEK";

// The factory-mode switch. Reads "Control Mode" once, on first use; Save writes the value back.
class FactoryMode {
  public:
    explicit FactoryMode(ToolSettings& settings) : settings_(settings) {}
    uint32_t Value();
    bool IsOn() { return Value() != 0; }
    void Set(uint32_t value);
    void Save();

  private:
    ToolSettings& settings_;
    bool loaded_ = false;
    uint32_t value_ = 0;
};

}  // namespace cam
