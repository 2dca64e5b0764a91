#pragma once
// A host for tests: records message boxes, log lines and progress instead of showing them, and
// answers Yes/No questions with a preset answer. Never blocks.

#include <string>
#include <vector>

#include "comm/Host.h"

namespace cam::test {

struct RecordedMessage {
    std::string text;
    std::string caption;
    MessageIcon icon;
};

class FakeHost : public IMessageSink, public ILogSink, public IProgress, public IEventPump {
  public:
    FakeHost();

    MessageResult Show(const std::string& text, const std::string& caption, MessageIcon icon,
                       bool yesNo) override;
    void AddTerminalLine(const std::string& line) override { terminal.push_back(line); }
    void AddMessage(const std::string& line) override { messageList.push_back(line); }
    void ShowProgress(const std::string& message) override;
    void SetProgressPos(int percent) override { progress.push_back(percent); }
    void CloseProgress() override { ++progressClosed; }
    bool CancelRequested() override;
    void PumpEvents() override { ++pumps; }

    const Host& host() const { return host_; }

    std::vector<RecordedMessage> messages;
    std::vector<std::string> terminal;
    std::vector<std::string> messageList;
    std::vector<std::string> progressTitles;
    std::vector<int> progress;
    int progressClosed = 0;
    int pumps = 0;
    MessageResult answer = MessageResult::Yes;
    // Cancel once this many progress positions were reported; -1: never.
    int cancelAfter = -1;

  private:
    Host host_;
};

}  // namespace cam::test
