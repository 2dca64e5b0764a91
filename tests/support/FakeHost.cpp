/*
 * Puts one recording object into the four Host slots, so what code sends through host() lands in
 * its lists.
 */
#include "support/FakeHost.h"

namespace cam::test {

FakeHost::FakeHost() {
    host_.messages = this;
    host_.log = this;
    host_.progress = this;
    host_.events = this;
}

MessageResult FakeHost::Show(const std::string& text, const std::string& caption, MessageIcon icon,
                             bool yesNo) {
    messages.push_back({text, caption, icon});
    return yesNo ? answer : MessageResult::Ok;
}

void FakeHost::ShowProgress(const std::string& message) {
    progressTitles.push_back(message);
}

// With cancelAfter 3 this turns true at the third reported position, with 0 at once.
bool FakeHost::CancelRequested() {
    return cancelAfter >= 0 && static_cast<int>(progress.size()) >= cancelAfter;
}

}  // namespace cam::test
