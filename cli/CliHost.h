#pragma once
// The command line's host: message-box texts go to stderr unchanged, the time-stamped log to
// stderr with --verbose (or to stdout in terminal mode), progress to stderr when it is a
// terminal, and Ctrl-C becomes a cancel request of the running transfer.

#include <atomic>
#include <cstdio>
#include <string>

#include "comm/Host.h"

namespace cam::cli {

class CliHost : public IMessageSink, public ILogSink, public IProgress {
  public:
    CliHost();

    MessageResult Show(const std::string& text, const std::string& caption, MessageIcon icon,
                       bool yesNo) override;
    void AddTerminalLine(const std::string& line) override;
    void AddMessage(const std::string&) override {}
    void ShowProgress(const std::string& message) override;
    void SetProgressPos(int percent) override;
    void SetProgressText(const std::string& message) override;
    void CloseProgress() override;
    bool CancelRequested() override;

    // Where the time-stamped log goes; null: nowhere.
    void SetLogStream(FILE* stream) { logStream_ = stream; }
    // Makes SIGINT a cancel request instead of ending the process.
    void CatchInterrupt();

    const Host& host() const { return host_; }
    int messageCount() const { return messages_; }

  private:
    void PrintProgress() const;

    Host host_;
    FILE* logStream_ = nullptr;
    bool progressShown_ = false;
    bool progressOnTty_ = false;
    int messages_ = 0;
    std::string text_;
    int percent_ = 0;
};

}  // namespace cam::cli
