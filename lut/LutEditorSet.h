#pragma once
// The three LUT editors, one per channel, and with them the three tables the tool holds for the
// whole run. The transfers and the LUT files work on these.

#include <array>

#include "lut/LutEditorModel.h"

namespace cam {

class LutEditorSet {
  public:
    LutEditorSet();

    LutEditorModel& editor(LutChannel channel) { return editors_[static_cast<int>(channel)]; }
    const LutEditorModel& editor(LutChannel channel) const {
        return editors_[static_cast<int>(channel)];
    }
    LutTable& table(LutChannel channel) { return editor(channel).table(); }
    const LutTable& table(LutChannel channel) const { return editor(channel).table(); }

  private:
    std::array<LutEditorModel, kLutChannels> editors_;
};

}  // namespace cam
