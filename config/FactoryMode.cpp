#include "config/FactoryMode.h"

namespace cam {

uint32_t FactoryMode::Value() {
    if (!loaded_) {
        settings_.ReadDword(ControlMode, value_, 0);
        loaded_ = true;
    }
    return value_;
}

void FactoryMode::Set(uint32_t value) {
    value_ = value;
    loaded_ = true;
}

// A flag that was never consulted has nothing of its own to write back.
void FactoryMode::Save() {
    if (loaded_) settings_.WriteDword(ControlMode, value_);
}

}  // namespace cam
