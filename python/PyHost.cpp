/*
 * Ties one camera call to the Python code that made it. The camera code reports through host_,
 * whose message and progress sinks are this object, so shown texts pile up here and percentages go
 * on to the callback. A signal or a callback that raises leaves its exception in stopped_, which
 * CancelRequested turns into a cancel. EndCall must follow each BeginCall, because it throws that
 * exception to Python and empties stopped_.
 */
#include "python/PyHost.h"

namespace cam::py {

namespace pyb = pybind11;

PyHost::PyHost() {
    host_.messages = this;
    host_.progress = this;
}

MessageResult PyHost::Show(const std::string& text, const std::string&, MessageIcon icon,
                           bool yesNo) {
    messages_.push_back(text);
    if (icon == MessageIcon::Error || icon == MessageIcon::Exclamation) failures_.push_back(text);
    // A script cannot be asked; the answer that changes nothing is No.
    return yesNo ? MessageResult::No : MessageResult::Ok;
}

void PyHost::ShowProgress(const std::string& message) {
    text_ = message;
    // -1 equals no real percentage, so Report(0) gets through and the new text is reported even
    // when the last position was 0.
    percent_ = -1;
    Report(0);
}

void PyHost::SetProgressPos(int percent) {
    Report(percent);
}

void PyHost::Report(int percent) {
    if (!progress_ || progress_.is_none() || percent == percent_ || stopped_) return;
    percent_ = percent;
    pyb::gil_scoped_acquire gil;
    try {
        progress_(percent, text_);
    } catch (pyb::error_already_set& e) {
        stopped_.emplace(std::move(e));
    }
}

bool PyHost::CancelRequested() {
    if (stopped_) return true;
    // Between two exchanges: a Ctrl-C that came meanwhile runs Python's handler here.
    pyb::gil_scoped_acquire gil;
    // The failed check leaves a Python error set, and the empty emplace takes it over from the
    // interpreter.
    if (PyErr_CheckSignals() != 0) stopped_.emplace();
    return stopped_.has_value();
}

void PyHost::BeginCall(pyb::object progress) {
    progress_ = std::move(progress);
    text_.clear();
    percent_ = -1;
    messages_.clear();
    failures_.clear();
}

void PyHost::EndCall() {
    progress_ = pyb::object();
    if (!stopped_) return;
    pyb::error_already_set stop = std::move(*stopped_);
    stopped_.reset();
    throw stop;
}

std::string PyHost::Messages() const {
    std::string joined;
    for (const std::string& text : failures_) {
        std::string line = text;
        for (char& c : line)
            if (c == '\n' || c == '\r') c = ' ';
        joined += (joined.empty() ? "" : "; ") + line;
    }
    return joined;
}

}  // namespace cam::py
