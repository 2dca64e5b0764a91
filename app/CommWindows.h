#pragma once
// The communication window and the terminal beside the main dialog. Both are created with the
// main dialog and live as long as it does; closing them only hides them. This class gives them
// what they reach beyond the camera exchanges (setting files, saving their logs, reopening the
// line and reading the camera in full) and is the log sink of the whole tool: every line sent
// or received goes to the terminal's log with its prefix and time stamp, and bare to the
// communication window's message list, whether the windows are shown or not.
//
// Before anything opens the line, a run that follows an unclean end starts on the COM port.
//
// Thread: GUI thread only.

#include <QPointer>
#include <QRect>
#include <optional>
#include <string>

#include "app/CommandHandlers.h"
#include "comm/Host.h"
#include "dialogs/CommunicationDialog.h"
#include "dialogs/TerminalDialog.h"

namespace cam {

class CameraSession;
class FileCommands;
class IFileChooser;
class MainDialog;
class ToolSettings;
struct LogFileFormat;
struct ToolServices;

class CommWindows : public ILogSink {
  public:
    CommWindows(MainDialog& window, const ToolServices& services, FileCommands& files,
                IFileChooser& chooser);
    ~CommWindows() override;
    CommWindows(const CommWindows&) = delete;
    CommWindows& operator=(const CommWindows&) = delete;

    // Shows the communication window at `stored` (its frame from the last run) when that leaves
    // the main dialog free, else beside the main dialog, so that it covers nothing of it; the
    // main dialog moves aside where that makes room for both. Where the screen has no room for
    // both, the window stays hidden (false) until "Open Communication Dialog".
    bool ShowCommunicationBeside(const std::optional<QRect>& stored = std::nullopt);
    void ShowCommunication();
    void ShowTerminal();

    void SaveMessages();
    void SaveTerminalLog();

    void AddTerminalLine(const std::string& prefixedLine) override;
    void AddMessage(const std::string& bareLine) override;

    CommunicationDialog& communication() { return *communication_; }
    TerminalDialog& terminal() { return *terminal_; }

  private:
    void CreateCommunication(const ToolServices& services);
    std::string ChooseLogFile(QWidget* parent, const std::string& folder,
                              const LogFileFormat& format);

    MainDialog& window_;
    CameraSession& session_;
    ToolSettings& settings_;
    const Host& host_;
    FileCommands& files_;
    IFileChooser& chooser_;
    QPointer<TerminalDialog> terminal_;
    QPointer<CommunicationDialog> communication_;
    CommandHandlers commands_;
};

}  // namespace cam
