#pragma once
// Small interfaces through which the GUI-free core reaches the operator: message boxes, the two
// log sinks, progress and event pumping. The window, the command-line tool and the tests each
// implement them; the core never includes a widget header.

#include <string>

namespace cam {

enum class MessageIcon { Exclamation, Error, Information, Question };

// Answer of a message box. Plain notices return Ok; Yes/No questions return Yes or No.
enum class MessageResult { Ok, Yes, No };

class IMessageSink {
  public:
    virtual ~IMessageSink() = default;
    // Shows `text` modally. An empty caption means the application's name.
    virtual MessageResult Show(const std::string& text, const std::string& caption,
                               MessageIcon icon, bool yesNo) = 0;
    // Shows `text` without waiting for the operator, for news the tool may outdate by itself
    // (a camera that stopped answering and comes back). Hosts without such a box show it as
    // any other message.
    virtual void Notify(const std::string& text, const std::string& caption, MessageIcon icon) {
        Show(text, caption, icon, false);
    }
    // Takes back the notices still shown: what they told is over.
    virtual void WithdrawNotices() {}
};

// Receives every line that crosses the wire. The terminal log gets the line with its "Tx: " or
// "Rx: " prefix (the sink adds the time stamp); the message list gets the bare line.
class ILogSink {
  public:
    virtual ~ILogSink() = default;
    virtual void AddTerminalLine(const std::string& prefixedLine) = 0;
    virtual void AddMessage(const std::string& bareLine) = 0;
};

// The one progress window of long operations. SetPos takes a percentage.
class IProgress {
  public:
    virtual ~IProgress() = default;
    virtual void ShowProgress(const std::string& message) = 0;
    virtual void SetProgressPos(int percent) = 0;
    // Replaces the message while the window is shown (the LUT transfers count their entries).
    virtual void SetProgressText(const std::string& /*message*/) {}
    // Shows 100 % and closes; the window implementation pauses there for a moment.
    virtual void CloseProgress() = 0;
    // True once the operator asked to stop the running transfer.
    virtual bool CancelRequested() { return false; }
};

// Lets the host process its pending events between the registers of a long operation.
class IEventPump {
  public:
    virtual ~IEventPump() = default;
    virtual void PumpEvents() = 0;
    // True once the host gave up on what runs (the operator closes the tool): a wait for the
    // camera ends at once and no further exchange starts.
    virtual bool RunAbandoned() const { return false; }
};

// The set of host services the core uses. Every pointer may be null: the core then stays silent,
// shows no progress and pumps nothing.
struct Host {
    IMessageSink* messages = nullptr;
    ILogSink* log = nullptr;
    IProgress* progress = nullptr;
    IEventPump* events = nullptr;

    MessageResult Message(const std::string& text, MessageIcon icon = MessageIcon::Exclamation,
                          const std::string& caption = {}, bool yesNo = false) const {
        return messages ? messages->Show(text, caption, icon, yesNo) : MessageResult::Ok;
    }
    void Notice(const std::string& text, MessageIcon icon = MessageIcon::Exclamation,
                const std::string& caption = {}) const {
        if (messages) messages->Notify(text, caption, icon);
    }
};

}  // namespace cam
