#include "cli/SeveralCameras.h"

#include <cstdio>
#include <memory>
#include <thread>

#include "cli/CameraRun.h"
#include "cli/CliCommand.h"
#include "cli/JsonWriter.h"

namespace cam::cli {

namespace {

using Cameras = CameraRuns;

// Runs `work` on every camera that goes on, each on a thread of its own, and waits for all.
template <typename Work>
void OnEachThread(Cameras& cameras, Work work) {
    std::vector<std::thread> threads;
    for (auto& camera : cameras)
        if (camera->GoesOn()) threads.emplace_back([&work, &camera] { work(*camera); });
    for (std::thread& thread : threads) thread.join();
}

Cameras MakeCameraRuns(const CliOptions& options) {
    Cameras cameras;
    for (size_t i = 0; i < options.cameras.size(); ++i)
        cameras.push_back(
            std::make_unique<CameraRun>(options, options.cameras[i], static_cast<int>(i) + 1));
    return cameras;
}

// The usage errors found before any line is opened; -1 when the run can start.
int CheckBeforeStart(const CliOptions& options, const CliCommand& command,
                     const std::vector<std::string>& args) {
    if (!command.RunsOnSeveral())
        return CliUsage(std::string(command.Name()) + " works on one camera at a time");
    const std::optional<std::string> pattern = command.OutputPattern(args);
    if (pattern && !pattern->empty()) {
        if (std::string error = PatternError(*pattern); !error.empty()) return CliUsage(error);
    }
    if (!options.traceFile.empty()) {
        std::string error = PatternError(options.traceFile);
        // The trace is opened before the camera is asked anything.
        if (error.empty() && (options.traceFile.find("{serial}") != std::string::npos ||
                              options.traceFile.find("{model}") != std::string::npos))
            error =
                "the trace file is opened before the camera has given its serial number or "
                "model: name it by {port} or {n}";
        if (!error.empty()) return CliUsage("--trace: " + error);
    }
    return -1;
}

// Gives every camera that goes on its file name from `pattern`; a camera without a value for
// a placeholder is done. kExitUsage, before anything is read, when two cameras would share a
// name; -1 otherwise.
int CheckFileNames(Cameras& cameras, const std::string& pattern, const char* commandName) {
    std::vector<std::string> names;
    std::vector<const CameraLabel*> labels;
    for (auto& camera : cameras) {
        if (!camera->GoesOn()) continue;
        const std::string missing = MissingPlaceholder(pattern, camera->label());
        if (!missing.empty()) {
            camera->Fail(kExitCamera, "the camera gave no value for " + missing + " in " + pattern +
                                          "; nothing read");
            continue;
        }
        names.push_back(ExpandPattern(pattern, camera->label()));
        labels.push_back(&camera->label());
    }
    const std::string same = SameName(names, labels);
    if (same.empty()) return -1;
    std::fprintf(stderr, "camctl %s: %s gives two cameras the same file name %s; nothing read\n",
                 commandName, pattern.c_str(), same.c_str());
    return kExitUsage;
}

// Every line of `text` with `prefix` before it, on `out`.
void PrintLines(FILE* out, const std::string& prefix, const std::string& text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::fprintf(out, "%s%s\n", prefix.c_str(), text.substr(start, end - start).c_str());
        start = end + 1;
    }
}

std::string WithoutLastLineEnd(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

void AddOptional(JsonWriter& json, const char* name, const std::optional<std::string>& value) {
    json.Key(name);
    if (value)
        json.String(*value);
    else
        json.Null();
}

// One object per camera: port, identity, exit status, the command's document and the failure.
void PrintJsonDocument(Cameras& cameras) {
    JsonWriter json;
    json.BeginArray();
    for (auto& camera : cameras) {
        const CameraLabel& label = camera->label();
        json.BeginObject().Member("port", label.port).Member("n", label.n);
        json.Key("identity").BeginObject();
        AddOptional(json, "model", label.model);
        AddOptional(json, "serialNumber", label.serial);
        json.EndObject().Member("exit", camera->result()).Key("result");
        const std::string report = WithoutLastLineEnd(camera->Report());
        if (report.empty())
            json.Null();
        else
            json.Raw(report);
        const std::string failures = WithoutLastLineEnd(camera->Failures());
        AddOptional(json, "error",
                    failures.empty() ? std::nullopt : std::optional<std::string>(failures));
        json.EndObject();
    }
    PrintJson(json.EndArray());
}

// Prints what the cameras printed, camera by camera (`json`: the report as one document);
// returns the worst exit status.
int PrintAll(Cameras& cameras, bool json, const char* commandName) {
    int worst = kExitOk;
    for (auto& camera : cameras) {
        const std::string prefix = camera->label().Prefix() + ": ";
        if (!json) PrintLines(stdout, prefix, camera->Report());
        PrintLines(stderr, std::string("camctl ") + commandName + ": " + prefix,
                   camera->Failures());
        worst = WorseExit(worst, camera->result());
    }
    if (json) PrintJsonDocument(cameras);
    return worst;
}

}  // namespace

CameraRuns IdentifyEveryCamera(const CliOptions& options, bool userId) {
    Cameras cameras = MakeCameraRuns(options);
    OnEachThread(cameras, [userId](CameraRun& camera) {
        camera.OpenAndIdentify();
        if (userId) camera.ReadUserId();
    });
    return cameras;
}

int RunOnEveryCamera(const CliOptions& options, CliCommand& command,
                     const std::vector<std::string>& args) {
    if (int rc = CheckBeforeStart(options, command, args); rc >= 0) return rc;
    const std::optional<std::string> pattern = command.OutputPattern(args);
    const bool compare = command.ComparesCameras(args);
    if (!compare && (!pattern || pattern->empty())) {
        // Nothing to check across cameras: each goes from identification to its command
        // without waiting for the slowest of the others.
        Cameras cameras = MakeCameraRuns(options);
        OnEachThread(cameras, [&](CameraRun& camera) {
            camera.OpenAndIdentify();
            if (camera.GoesOn()) camera.Run(command, args);
        });
        return PrintAll(cameras, options.json, command.Name());
    }
    Cameras cameras = IdentifyEveryCamera(options);
    if (pattern && !pattern->empty()) {
        if (int rc = CheckFileNames(cameras, *pattern, command.Name()); rc >= 0) {
            PrintAll(cameras, false, command.Name());  // the cameras that failed already
            return rc;
        }
    }
    OnEachThread(cameras, [&](CameraRun& camera) { camera.Run(command, args, compare); });
    if (!compare) return PrintAll(cameras, options.json, command.Name());
    std::vector<CliContext*> collected;
    for (auto& camera : cameras)
        if (camera->GoesOn()) collected.push_back(&camera->context());
    const int compared = collected.empty() ? kExitOk : command.Compare(collected, args, stdout);
    // Only the failures are left to print: the comparison was the report.
    return WorseExit(PrintAll(cameras, false, command.Name()), compared);
}

}  // namespace cam::cli
