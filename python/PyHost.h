#pragma once
// The host of a Python Camera: message-box texts are kept for the exception that reports the
// failure they belong to, progress goes to the caller's callback, and a pending Ctrl-C (or an
// exception the callback raised) becomes a cancel request, so a long call stops after the
// exchange in flight.
//
// Thread: the Python thread that called into the camera, with the GIL released while the camera
// is asked; every step into Python takes the GIL back first.

#include <pybind11/pybind11.h>

#include <optional>
#include <string>
#include <vector>

#include "comm/Host.h"

namespace cam::py {

class PyHost : public IMessageSink, public IProgress {
  public:
    PyHost();

    MessageResult Show(const std::string& text, const std::string& caption, MessageIcon icon,
                       bool yesNo) override;
    void ShowProgress(const std::string& message) override;
    void SetProgressPos(int percent) override;
    void CloseProgress() override {}
    bool CancelRequested() override;

    const Host& host() const { return host_; }

    // Starts a call (GIL held): forgets the messages of the last one; `progress` (None for none)
    // is called as progress(percent, message) whenever the percentage changes.
    void BeginCall(pybind11::object progress);
    // Ends a call (GIL held): raises what stopped it, a KeyboardInterrupt or the callback's
    // exception, and drops the callback.
    void EndCall();
    // Whether the running call was stopped by a signal or by its callback.
    bool Stopped() const { return stopped_.has_value(); }

    // The failures shown since the call began (error and exclamation boxes), as one line; ""
    // when none.
    std::string Messages() const;

  private:
    void Report(int percent);

    Host host_;
    pybind11::object progress_;
    std::string text_;
    int percent_ = -1;
    std::vector<std::string> messages_;
    std::vector<std::string> failures_;
    std::optional<pybind11::error_already_set> stopped_;
};

}  // namespace cam::py
