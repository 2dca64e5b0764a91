#pragma once
// One camera of a run on several: its own host, session, line and trace, and its report and
// failure lines held in memory until every camera is done. Nothing in here is shared with
// another camera, so each runs on a thread of its own.
//
// Thread: OpenAndIdentify, ReadUserId and Run on the camera's thread; the rest on the main thread
// while the camera's thread is not running.

#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "cli/CliHost.h"
#include "cli/CliOptions.h"
#include "cli/CliTrace.h"
#include "cli/FilePattern.h"
#include "cli/MemoryStream.h"
#include "connect/Connection.h"
#include "protocol/CameraSession.h"

namespace cam::cli {

class CameraRun {
  public:
    // The camera `request`, at place `n` (from 1) on the command line.
    CameraRun(const CliOptions& options, const ConnectionRequest& request, int n);
    CameraRun(const CameraRun&) = delete;
    CameraRun& operator=(const CameraRun&) = delete;

    // Opens the trace and the line and reads the camera's model and serial number. A camera
    // that fails here is done: its line says why.
    void OpenAndIdentify();
    // Reads the user ID of a camera that goes on; unknown when the camera did not give it.
    void ReadUserId();
    // Runs `command` on the camera (`collect`: only its Collect).
    void Run(CliCommand& command, const std::vector<std::string>& args, bool collect = false);
    // Ends the camera's part before its command: `line` says why.
    void Fail(int exitCode, const std::string& line);

    // Whether the camera goes on to its command.
    bool GoesOn() const { return result_ == kExitOk; }
    int result() const { return result_; }
    const CameraLabel& label() const { return label_; }
    const std::optional<std::string>& userId() const { return userId_; }
    CameraSession& session() { return session_; }
    CliContext& context() { return ctx_; }

    // What the command printed as its report, and its failure lines (a usage error among them).
    std::string Report() { return out_.Text(); }
    std::string Failures() { return err_.Text(); }

  private:
    void IdentifyCamera();

    ConnectionRequest request_;
    MemoryStream out_, err_;
    CliHost host_;
    CliTrace trace_;
    CameraSession session_;
    Connection connection_;
    CameraLabel label_;
    std::optional<std::string> userId_;
    CliContext ctx_;
    int result_ = kExitOk;
};

// The exit status of a run whose cameras ended with `a` and `b`: the worse of the two. A usage
// error is worst, then a port that cannot be used, a file, a camera; success is best.
int WorseExit(int a, int b);

}  // namespace cam::cli
