#pragma once
// The command line's host: message-box texts go to stderr as one line each, the time-stamped log
// to stderr with --verbose (or to stdout in terminal mode), progress to stderr when it is a
// terminal, and Ctrl-C (SIGINT) or SIGTERM becomes a cancel request of the running transfer.
//
// A failure line says what the camera did with which request on which port, from the exchange's
// own outcome (ExchangeError). A message shown while an exchange runs or after one failed (a reply
// too long for the line buffer, the lost line, "Couldn't write the User ID.") is held and printed
// once with the failure line it belongs to, or on its own when the command ends without one.
//
// What it prints of the camera's lines (the log, the requests and replies a failure line quotes)
// has its control characters written out (protocol/ShownText.h): no camera sends escape
// sequences to the user's terminal.

#include <atomic>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "comm/Host.h"
#include "protocol/Command.h"

namespace cam::cli {

class CliTrace;

class CliHost : public IMessageSink, public ILogSink, public IProgress {
  public:
    CliHost();
    ~CliHost() override;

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
    // Where the failure lines go (stderr by default); progress is shown only on a terminal.
    void SetErrorStream(FILE* stream);
    // Makes SIGINT and SIGTERM a cancel request instead of ending the process: the running
    // command stops after the exchange in flight and leaves the camera as a cancel does. A
    // second signal of the same kind ends the process at once.
    static void CatchSignals();
    // The signal caught, 0 for none.
    static int CaughtSignal();
    // Where every line that crosses the wire is traced too; null: nowhere.
    void SetTrace(CliTrace* trace) { trace_ = trace; }
    // Success notices ("Completed to store ...") are printed only when verbose, so a script's
    // stderr holds failures only.
    void SetVerbose(bool verbose) { verbose_ = verbose; }
    // "camctl COMMAND" starts every line this host prints; the port names the place of every
    // exchange ("/dev/ttyUSB0", "COM1 (/dev/ttyS0)", a Camera Link port).
    void SetCommandName(const std::string& name) { prefix_ = "camctl " + name + ": "; }
    // What starts every line instead ("" where the lines are prefixed when printed together).
    void SetLinePrefix(const std::string& prefix) { prefix_ = prefix; }
    void SetPortName(const std::string& port) { port_ = port; }
    const std::string& portName() const { return port_; }
    // The exchanges whose failures this host words: messages shown while one of them runs, or
    // after one failed, are held for its failure line. Null (the default): none are held.
    void Follow(const Command* command) { command_ = command; }

    // Prints one line: the prefix, `what` (when given), then what went wrong with `error` and
    // where, with the messages held for it. When the line was lost, the message that says so is
    // the outcome: the camera was not silent, its device went away.
    void PrintFailure(const std::string& what, const ExchangeError& error);
    // Prints one line: the prefix and `text`.
    void PrintLine(const std::string& text) const;
    // What went wrong with `error`, on this host's port.
    std::string Describe(const ExchangeError& error) const;
    // Prints the messages still held for a failure line that never came, each on its own line
    // (the destructor does it too).
    void FlushHeld();

    const Host& host() const { return host_; }
    Host& host() { return host_; }
    int messageCount() const { return messages_; }

  private:
    void PrintProgress() const;
    bool Holding() const;

    Host host_;
    FILE* logStream_ = nullptr;
    FILE* errorStream_ = stderr;
    CliTrace* trace_ = nullptr;
    bool verbose_ = false;
    bool progressShown_ = false;
    bool progressOnTty_ = false;
    int messages_ = 0;
    std::string text_;
    int percent_ = 0;
    std::string prefix_ = "camctl: ";
    std::string port_;
    const Command* command_ = nullptr;
    // Messages shown while an exchange ran or after it failed, for its failure line.
    std::vector<std::string> held_;
};

// The lines of a message-box text as one line: "a\nb" becomes "a: b" ("a! b" after a sign).
std::string OneLine(const std::string& text);

}  // namespace cam::cli
