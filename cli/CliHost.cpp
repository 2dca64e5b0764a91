/*
 * Turns what the camera code reports into single lines on the error stream, and signals into a
 * cancel request. A message prints at once or, while the followed command is exchanging or its
 * last fault stands, waits in held_; PrintFailure joins the waiting ones to the outcome, and
 * FlushHeld prints what is left. PrintLine shares the progress state because it has to leave the
 * status line before it writes. Signals take their own path: the handler stores a number that
 * CancelRequested polls.
 */
#include "cli/CliHost.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>

#include "cli/CliTrace.h"
#include "comm/TimeStamp.h"
#include "protocol/ShownText.h"

namespace cam::cli {

namespace {

// One value for the whole process, never set back to 0: after a signal, CancelRequested stays true
// for every host.
std::atomic<int> gSignal{0};

void OnSignal(int signal) {
    gSignal.store(signal);
}

bool EndsSentence(const std::string& text) {
    return !text.empty() && std::string("!.?:").find(text.back()) != std::string::npos;
}

}  // namespace

std::string OneLine(const std::string& text) {
    std::string line;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(start, end - start);
        // Empty parts are skipped, so a blank line between "a" and "b" still gives "a: b" with a
        // single colon.
        if (!part.empty()) {
            if (!line.empty()) line += EndsSentence(line) ? " " : ": ";
            line += part;
        }
        start = end + 1;
    }
    return line;
}

CliHost::CliHost() {
    // host_ points back at this object, so those pointers hold only while the object stays where
    // it is.
    host_.messages = this;
    host_.log = this;
    host_.progress = this;
    progressOnTty_ = isatty(STDERR_FILENO) == 1;
}

CliHost::~CliHost() {
    FlushHeld();
}

void CliHost::SetErrorStream(FILE* stream) {
    errorStream_ = stream;
    const int fd = fileno(stream);
    progressOnTty_ = fd >= 0 && isatty(fd) == 1;
}

MessageResult CliHost::Show(const std::string& text, const std::string&, MessageIcon icon,
                            bool yesNo) {
    // A notice dropped here is not counted in messageCount() either.
    if (icon == MessageIcon::Information && !yesNo && !verbose_) return MessageResult::Ok;
    ++messages_;
    if (Holding()) {
        // Printed with the outcome of the exchange that fails; once for a run of them.
        const std::string line = OneLine(text);
        if (std::find(held_.begin(), held_.end(), line) == held_.end()) held_.push_back(line);
    } else {
        PrintLine(OneLine(text));
    }
    // Nobody can answer a question here; "No" keeps what exists.
    return yesNo ? MessageResult::No : MessageResult::Ok;
}

void CliHost::AddTerminalLine(const std::string& line) {
    // The trace gets the line unchanged, and gets it even when there is no log stream.
    if (trace_) trace_->Add(line);
    if (!logStream_) return;
    std::fprintf(logStream_, "%s%s\n", TerminalTimeStamp().c_str(), ShownBytes(line).c_str());
    std::fflush(logStream_);
}

bool CliHost::Holding() const {
    return command_ && (command_->Exchanging() || command_->LastFault() != ExchangeFault::None);
}

std::string CliHost::Describe(const ExchangeError& error) const {
    return DescribeExchangeError(error, port_);
}

// With `what` "Write failed" and the held message "Too long." the line becomes "Write failed: Too
// long. (outcome)"; without the full stop it would end in ": outcome".
void CliHost::PrintFailure(const std::string& what, const ExchangeError& error) {
    std::string line = what;
    for (const std::string& held : held_) line += (line.empty() ? "" : ": ") + held;
    // Has to be worked out before held_ is cleared; the clearing keeps FlushHeld from printing the
    // same messages again.
    const bool told = error.fault == ExchangeFault::LineLost && !held_.empty();
    held_.clear();
    if (told) return PrintLine(line);
    const std::string outcome = Describe(error);
    if (line.empty()) {
        line = outcome;
    } else if (EndsSentence(line)) {
        line += " (" + outcome + ")";
    } else {
        line += ": " + outcome;
    }
    PrintLine(line);
}

void CliHost::PrintLine(const std::string& text) const {
    if (progressShown_) std::fprintf(errorStream_, "\n");
    std::fprintf(errorStream_, "%s%s\n", prefix_.c_str(), text.c_str());
}

// Messages held for a failure that was never printed are printed on their own.
void CliHost::FlushHeld() {
    for (const std::string& held : held_) PrintLine(held);
    held_.clear();
}

void CliHost::ShowProgress(const std::string& message) {
    // Off a terminal progressShown_ stays false, which silences the later progress calls too.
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
    if (progressShown_) std::fprintf(errorStream_, "\r%3d %%  %s\033[K", percent_, text_.c_str());
}

void CliHost::CloseProgress() {
    percent_ = 100;
    PrintProgress();
    if (progressShown_) std::fprintf(errorStream_, "\n");
    progressShown_ = false;
}

bool CliHost::CancelRequested() {
    return gSignal.load() != 0;
}

void CliHost::CatchSignals() {
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    // SA_RESTART is not set, so a blocked read can return with EINTR instead of going back to
    // waiting.
    sa.sa_flags = SA_RESETHAND;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

int CliHost::CaughtSignal() {
    return gSignal.load();
}

}  // namespace cam::cli
