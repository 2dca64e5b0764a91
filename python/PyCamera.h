#pragma once
// camtool.Camera: one open line to one camera, over the same session, protocol, setting-file and
// LUT code as camctl. Every call takes the camera's lock with the GIL released, so another
// Python thread runs while this one waits for the camera.
//
// Thread: any Python thread; one call at a time per camera (the lock).

#include <pybind11/pybind11.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "connect/Connection.h"
#include "files/SettingValues.h"
#include "protocol/Command.h"
#include "protocol/FeatureNames.h"
#include "python/PyHost.h"

namespace cam {
class CameraSession;
class SettingFile;
struct SettingFileReport;
}  // namespace cam

namespace cam::py {

// A feature as a script names it: a caption or a command ID.
using FeatureName = std::variant<int, std::string>;

struct Identity {
    std::string model;
    std::string family;
    std::string version;
};

// What a load applied and skipped.
struct LoadReport {
    int applied = 0;  // writes the camera confirmed
    // "line N: FEATURE VALUE is outside MIN..MAX", "line N: no register 0xADDRESS"
    std::vector<std::string> skipped;
    std::vector<int> otherFamilyLines;  // lines for registers this family does not have
};

// One register that differs between a setting file and the camera, each value as the feature
// takes it (unsigned where it takes no negative value).
struct Mismatch {
    std::string address;
    int64_t file;
    int64_t camera;
};

// One feature of a comparison; a value is missing on the side that lacks the register.
struct FeatureDifference {
    std::string feature;
    std::string address;
    std::optional<int64_t> a;
    std::optional<int64_t> b;
};

class Camera {
  public:
    Camera(const ConnectionRequest& request, bool factoryMode);
    ~Camera();

    void Close();
    Identity Identify();
    // Label ("Device Model Name") -> text for every field; nullopt where the read failed.
    std::map<std::string, std::optional<std::string>> Info();
    int Get(const FeatureName& feature);
    void Set(const FeatureName& feature, int64_t value);
    int Read(uint32_t address);
    void Write(uint32_t address, int64_t value);
    std::string ReadText(uint32_t address);
    // Caption -> value of every setting a setting file of all data holds.
    std::vector<std::pair<std::string, int>> Dump(pybind11::object progress);
    void Save(const std::string& path, bool shipping, pybind11::object progress);
    LoadReport Load(const std::string& path, bool verify, std::vector<Mismatch>* mismatches,
                    pybind11::object progress);
    // The lines of the file a load would pass over go to `skipped`, each as its note.
    std::vector<Mismatch> Verify(const std::string& path, pybind11::object progress,
                                 std::vector<std::string>& skipped);
    // The values `save` would write (the camera side of a comparison).
    SettingValues SavedValues(pybind11::object progress);
    // The values a load of `path` leaves in the registers (a file side of a comparison); its
    // lines that name no register go to `skipped`, each as its note.
    SettingValues FileValues(const std::string& path, std::vector<std::string>& skipped);
    // This camera (A) against `other` (B): every feature that differs or only one side has.
    std::vector<FeatureDifference> Diff(const SettingValues& other, pybind11::object progress);
    // "Width (0x01303038)" of a command; the caption alone in `caption`.
    std::string Describe(CmdId cmdId, std::string* caption = nullptr);
    std::vector<std::vector<uint32_t>> LutRead(pybind11::object progress);
    void LutWrite(const std::vector<std::vector<uint32_t>>& tables, pybind11::object progress);
    // How many LUT tables the camera has (1 on monochrome cameras, 3 on colour ones).
    int LutTableCount();
    void UsersetLoad(int area);
    void UsersetStore(int area);
    std::string UserId();
    void SetUserId(const std::string& text);
    std::string Serial();
    void SetSerial(const std::string& text);

  private:
    template <typename F>
    auto Run(pybind11::object progress, F&& work);
    template <typename F>
    auto Run(F&& work) {
        return Run(pybind11::none(), std::forward<F>(work));
    }
    CameraSession& Session();
    void EnsureIdentified();
    void EnsureSupported();
    FeatureRef Resolve(const FeatureName& feature);
    SettingFile MakeSettingFile();
    void ReadEverySetting();
    // Throws what kept a load or verify of a setting file from being done: its fault, or that
    // none of its lines is for this camera.
    void CheckFile(const SettingFileReport& report);
    // Throws the fault of a load, verify or read of a setting file, when it has one.
    void CheckFault(const SettingFileReport& report);
    // Throws what the last exchange went wrong with: PortFailure when the line went away,
    // otherwise CameraFailure after `what`.
    [[noreturn]] void ExchangeFailed(const std::string& what,
                                     std::optional<uint32_t> address = std::nullopt,
                                     const std::string& feature = {});
    // The same for `error`, an exchange that failed before others that did not.
    [[noreturn]] void ExchangeFailed(const std::string& what, const ExchangeError& error,
                                     std::optional<uint32_t> address = std::nullopt,
                                     const std::string& feature = {});
    std::string WithMessages(const std::string& what) const;

    PyHost host_;
    std::unique_ptr<CameraSession> session_;
    std::unique_ptr<Connection> connection_;
    std::string port_;
    bool factoryMode_;
    bool identified_ = false;
    std::mutex mutex_;
};

}  // namespace cam::py
