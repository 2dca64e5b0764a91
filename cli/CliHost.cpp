#include "cli/CliHost.h"

#include <signal.h>
#include <unistd.h>

#include "comm/TimeStamp.h"

namespace cam::cli {

namespace {

std::atomic<bool> gInterrupted{false};

void OnInterrupt(int) {
    gInterrupted.store(true);
}

}  // namespace

CliHost::CliHost() {
    host_.messages = this;
    host_.log = this;
    host_.progress = this;
    progressOnTty_ = isatty(STDERR_FILENO) == 1;
}

MessageResult CliHost::Show(const std::string& text, const std::string&, MessageIcon, bool yesNo) {
    ++messages_;
    std::fprintf(stderr, "%s\n", text.c_str());
    // Nobody can answer a question here; "No" keeps what exists.
    return yesNo ? MessageResult::No : MessageResult::Ok;
}

void CliHost::AddTerminalLine(const std::string& line) {
    if (!logStream_) return;
    std::fprintf(logStream_, "%s%s\n", TerminalTimeStamp().c_str(), line.c_str());
    std::fflush(logStream_);
}

void CliHost::ShowProgress(const std::string& message) {
    if (!progressOnTty_) return;
    progressShown_ = true;
    text_ = message;
    percent_ = 0;
    PrintProgress();
}

void CliHost::SetProgressPos(int percent) {
    percent_ = percent;
    PrintProgress();
}

void CliHost::SetProgressText(const std::string& message) {
    text_ = message;
    PrintProgress();
}

// One status line, rewritten in place.
void CliHost::PrintProgress() const {
    if (progressShown_) std::fprintf(stderr, "\r%3d %%  %s\033[K", percent_, text_.c_str());
}

void CliHost::CloseProgress() {
    percent_ = 100;
    PrintProgress();
    if (progressShown_) std::fprintf(stderr, "\n");
    progressShown_ = false;
}

bool CliHost::CancelRequested() {
    return gInterrupted.load();
}

void CliHost::CatchInterrupt() {
    struct sigaction sa {};
    sa.sa_handler = OnInterrupt;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
}

}  // namespace cam::cli
