#include "cli/CameraRun.h"

#include "cli/CliCommand.h"
#include "protocol/DeviceInfo.h"

namespace cam::cli {

namespace {

FILE* Or(FILE* stream, FILE* standard) {
    return stream ? stream : standard;
}

}  // namespace

CameraRun::CameraRun(const CliOptions& options, const ConnectionRequest& request, int n)
    : request_(request),
      session_(host_.host(), nullptr),
      ctx_{session_,     host_,     nullptr, options.verbose, options.factoryMode,
           options.json, &request_, {}} {
    ctx_.flags = options.commandFlags;
    label_.n = n;
    label_.port = request.simulate.empty() ? request.devicePath : "simulated " + request.simulate;
    // A simulated camera's terminal is a new one every run: its place names it instead.
    label_.portToken = request.simulate.empty()
                           ? PortToken(request.devicePath, request.mode, request.portIndex)
                           : "sim" + std::to_string(n);
    if (label_.port.empty()) label_.port = label_.portToken;
    // The camera's label starts every line when the lines are printed together.
    host_.SetLinePrefix("");
    host_.SetErrorStream(Or(err_.file(), stderr));
    host_.SetVerbose(options.verbose);
    host_.Follow(&session_.command());
    if (options.verbose) host_.SetLogStream(Or(err_.file(), stderr));
    ctx_.out = Or(out_.file(), stdout);
    ctx_.camera = &label_;
    if (!options.traceFile.empty()) ctx_.traceFile = ExpandPattern(options.traceFile, label_);
}

void CameraRun::OpenAndIdentify() {
    SetUsageStream(err_.file());
    std::string error;
    if (!ctx_.traceFile.empty()) {
        if (!trace_.Open(ctx_.traceFile, error))
            return Fail(kExitFile, ctx_.traceFile + ": Couldn't open the trace file: " + error);
        host_.SetTrace(&trace_);
    }
    const int messages = host_.messageCount();
    if (!connection_.Open(request_, session_, error)) {
        if (host_.messageCount() == messages) host_.PrintLine(error);
        result_ = kExitPort;
        return;
    }
    // A Camera Link library may give its ports no names; the option's form stays then.
    if (const std::string port = PortDescription(request_, session_); !port.empty())
        label_.port = port;
    host_.SetPortName(label_.port);
    IdentifyCamera();
}

void CameraRun::IdentifyCamera() {
    if (!session_.Identify() || session_.channel().LineLost()) {
        host_.PrintFailure("identifying the camera", session_.command().LastError());
        result_ = session_.channel().LineLost() ? kExitPort : kExitCamera;
        return;
    }
    ctx_.identified = true;
    const CameraModel& model = session_.model();
    if (model.family != CameraFamily::Unidentified) label_.model = model.modelName;
    std::string serial;
    if (ReadTextField(session_.command(), cmd::SerialNumber, serial) && !serial.empty())
        label_.serial = serial;
    if (session_.channel().LineLost()) {
        host_.PrintFailure("reading the serial number", session_.command().LastError());
        result_ = kExitPort;
    }
}

void CameraRun::ReadUserId() {
    std::string text;
    if (GoesOn() && ReadTextField(session_.command(), cmd::UserId, text)) userId_ = text;
}

void CameraRun::Run(CliCommand& command, const std::vector<std::string>& args, bool collect) {
    SetUsageStream(err_.file());
    result_ = collect ? command.Collect(ctx_, args) : command.Run(ctx_, args);
    host_.FlushHeld();  // before the camera's lines are taken to be printed
    // The device went away under the command: the port's status, as in a run on one camera.
    if (session_.channel().LineLost()) result_ = kExitPort;
}

void CameraRun::Fail(int exitCode, const std::string& line) {
    host_.PrintLine(line);
    result_ = exitCode;
}

int WorseExit(int a, int b) {
    // Rank of each exit status, worst last.
    const auto rank = [](int code) {
        constexpr int kOrder[] = {kExitOk, kExitCamera, kExitFile, kExitPort, kExitUsage};
        for (int i = 0; i < 5; ++i)
            if (kOrder[i] == code) return i;
        return 5;  // anything else (a signal's status) outranks them all
    };
    return rank(a) >= rank(b) ? a : b;
}

}  // namespace cam::cli
