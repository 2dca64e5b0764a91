/*
 * A small state machine fed one key-down at a time, with armed_ and position_ carrying the
 * progress between calls.
 */
#include "app/FactorySequence.h"

#include <Qt>
#include <cctype>

#include "config/FactoryMode.h"
#include "config/ToolSettings.h"

namespace cam {

FactorySequence::FactorySequence(const std::string& accessCode)
    : code_(accessCode.empty() ? kDefaultFactoryAccessCode : accessCode) {
    for (char& c : code_) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool FactorySequence::OnKeyDown(int key, bool shift, bool ctrl) {
    // Tested before the armed state, so pressing it midway starts again at the first letter.
    if (shift && ctrl && key == Qt::Key_F12) {
        armed_ = true;
        position_ = 0;
        return false;
    }
    if (!armed_) return false;
    // Qt's letter key codes equal upper-case ASCII, so the byte compares directly.
    if (key != static_cast<unsigned char>(code_[position_])) {
        armed_ = false;
        return false;
    }
    if (++position_ < code_.size()) return false;
    armed_ = false;
    return true;
}

}  // namespace cam
