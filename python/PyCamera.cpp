// camtool.Camera: the line, identification, features, registers, user sets and identity texts.

#include "python/PyCamera.h"

#include <cstdio>

#include "protocol/CameraSession.h"
#include "protocol/DeviceInfo.h"
#include "protocol/FlashArea.h"
#include "protocol/IdentityWrite.h"
#include "protocol/ModelConfig.h"
#include "protocol/ParameterReader.h"
#include "protocol/RegisterText.h"
#include "python/PyCameraRun.h"
#include "python/PyErrors.h"

namespace cam::py {

namespace {

// "0x01001010"
std::string RegisterText(uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", address);
    return text;
}

// Accepts a value in signed or unsigned form: -1 and 4294967295 both become the bits 0xFFFFFFFF.
// Anything outside -2147483648..4294967295 throws instead of being cut to 32 bits.
int32_t RegisterValue(int64_t value) {
    if (value < INT32_MIN || value > static_cast<int64_t>(UINT32_MAX))
        throw std::invalid_argument(std::to_string(value) + " does not fit a 32-bit register");
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

}  // namespace

// Opens the line but leaves `identified_` false, so the first call that needs the camera model
// does the identification. A line that does not open throws out of the constructor, and no Camera
// exists then.
Camera::Camera(const ConnectionRequest& request, bool factoryMode) : factoryMode_(factoryMode) {
    session_ = std::make_unique<CameraSession>(host_.host(), nullptr);
    connection_ = std::make_unique<Connection>();
    Run([&] {
        std::string why;
        if (!connection_->Open(request, *session_, why)) {
            // What the host collected during the attempt takes precedence; the reason from Open is
            // used only when there is none.
            const std::string shown = host_.Messages();
            throw PortFailure(shown.empty() ? why : shown);
        }
        port_ = PortDescription(request, *session_);
        return true;
    });
}

Camera::~Camera() {
    Close();
}

// The GIL is given up before waiting for the lock: the thread holding `mutex_` may need the GIL to
// finish its call, and the two would then wait for each other. On return the lock goes first and
// the GIL is taken back after it. The caller must hold the GIL, which applies to the destructor
// too. A second Close finds both pointers empty and does nothing.
void Camera::Close() {
    pybind11::gil_scoped_release release;
    std::lock_guard<std::mutex> lock(mutex_);
    session_.reset();  // closes the line before the simulated camera behind it stops
    connection_.reset();
}

// Close leaves `session_` null, which surfaces here as PortFailure. Resolve and Identify pass
// through this check before they use `session_` directly.
CameraSession& Camera::Session() {
    if (!session_) throw PortFailure("the camera is closed");
    return *session_;
}

std::string Camera::WithMessages(const std::string& what) const {
    const std::string shown = host_.Messages();
    return shown.empty() ? what : what + ": " + shown;
}

// Takes the error the command object holds now, so call it before another exchange can replace
// that error.
void Camera::ExchangeFailed(const std::string& what, std::optional<uint32_t> address,
                            const std::string& feature) {
    ExchangeFailed(what, Session().command().LastError(), address, feature);
}

void Camera::ExchangeFailed(const std::string& what, const ExchangeError& error,
                            std::optional<uint32_t> address, const std::string& feature) {
    CameraSession& s = Session();
    // The channel is asked as well, because the line can go away after the exchange that `error`
    // describes. A lost line concerns no single register, so the address and feature are dropped
    // in that case.
    if (error.fault == ExchangeFault::LineLost || s.channel().LineLost())
        throw PortFailure(WithMessages(port_ + " went away, " + what));
    throw CameraFailure(WithMessages(what + ": " + DescribeExchangeError(error, port_)), address,
                        feature);
}

void Camera::EnsureIdentified() {
    if (identified_) return;
    // ExchangeFailed does not return, so the flag stays false after a failure and the next call
    // that needs the model tries again.
    if (!Session().Identify()) ExchangeFailed("identifying the camera");
    identified_ = true;
}

void Camera::EnsureSupported() {
    EnsureIdentified();
    // Identification can succeed as an exchange and still find no known family, so this needs a
    // check of its own.
    if (session_->model().family == CameraFamily::Unidentified)
        throw CameraFailure(WithMessages("no supported camera answered on " + port_));
}

Identity Camera::Identify() {
    return Run([&] {
        // Forces a new identification even when one has succeeded before. If it fails, later calls
        // identify again rather than rely on the earlier result.
        identified_ = false;
        EnsureIdentified();
        const CameraModel& m = session_->model();
        // Identification reads the version first; without it there is no version to give.
        if (!m.versionText)
            throw CameraFailure("the camera on " + port_ + " did not give its Device Version");
        // The register bytes as the text they stand for: a byte above 0x7F is no UTF-8 alone.
        return Identity{RegisterBytesToText(m.modelName), FamilyName(m.family),
                        RegisterBytesToText(*m.versionText)};
    });
}

std::map<std::string, std::optional<std::string>> Camera::Info() {
    return Run([&] {
        std::map<std::string, std::optional<std::string>> values;
        // Every label is entered first, so a field the callback never reaches is still in the map.
        for (const DeviceFieldInfo& info : DeviceFields()) values[info.label] = std::nullopt;
        CameraSession& s = Session();
        const DeviceInfoRead read = ReadDeviceInfo(
            s.command(), s.model(), s.host(),
            [&values](DeviceField f, const std::string& text) {
                values[FieldInfo(f).label] = text;
                return true;
            },
            UnnamedCode::Number);
        // Only a failed first read throws; other fields that could not be read just keep their
        // nullopt.
        if (!read.firstRead) ExchangeFailed("reading the firmware version");
        return values;
    });
}

// Turns a caption or command number into a command and its binding row. The lookup comes before
// the identification, so a misspelt name or a wrong number throws without any exchange with the
// camera.
FeatureRef Camera::Resolve(const FeatureName& feature) {
    FeatureRef ref;
    const ControlBindingTable& b = Session().bindings();
    if (const int* number = std::get_if<int>(&feature)) {
        const std::optional<CmdId> id = CmdFromNumber(*number);
        if (!id)
            throw std::invalid_argument("no command ID " + std::to_string(*number) + " (0 to 123)");
        ref.cmdId = *id;
        // A valid command may have no row. The family check below and the range check in Set are
        // then both skipped.
        ref.row = b.FindByCmdId(*id);
    } else if (!FindFeature(b, std::get<std::string>(feature), ref)) {
        throw std::invalid_argument(UnknownFeatureText(b, std::get<std::string>(feature)));
    }
    EnsureIdentified();
    const CameraFamily family = session_->model().family;
    if (ref.row && !IsModelParam(ref.cmdId, family, b))
        throw std::invalid_argument(Describe(ref.cmdId) + " does not apply to a " +
                                    FamilyName(family) + " camera");
    return ref;
}

// Takes no lock of its own, since Get, Set and Resolve call it while their Run holds the lock, and
// a std::mutex must not be locked twice by one thread. A command without a row is named by its
// number, as in "command 57".
std::string Camera::Describe(CmdId cmdId, std::string* caption) {
    CameraSession& s = Session();
    const std::optional<int> row = s.bindings().FindByCmdId(cmdId);
    const std::string name =
        row ? s.bindings().row(*row).caption : "command " + std::to_string(CmdNumber(cmdId));
    if (caption) *caption = name;
    return FeatureAndRegister(s.commands(), cmdId, name);
}

// The 32 bits come back as a signed number, so a value of 0xFFFFFFFF is returned as -1.
int Camera::Get(const FeatureName& feature) {
    return Run([&] {
        const FeatureRef f = Resolve(feature);
        int32_t value = 0;
        if (!session_->command().ReadCmd(f.cmdId, value)) {
            std::string caption;
            // Describe also fills `caption`, which travels in the exception beside the address,
            // apart from the message text.
            const std::string what = "reading " + Describe(f.cmdId, &caption);
            ExchangeFailed(what, session_->commands().GetCmdAddress(f.cmdId), caption);
        }
        return value;
    });
}

void Camera::Set(const FeatureName& feature, int64_t value) {
    Run([&] {
        const FeatureRef f = Resolve(feature);
        const int32_t v = RegisterValue(value);
        if (f.row) {
            // The range depends on the family, so this relies on Resolve having identified the
            // camera. An empty text means the value is in range.
            const std::string why =
                OutOfRangeText(session_->bindings().row(*f.row), session_->model().family, v);
            if (!why.empty()) throw std::invalid_argument(why);
        }
        if (!session_->command().WriteCmd(f.cmdId, v)) {
            std::string caption;
            const std::string what = "writing " + Describe(f.cmdId, &caption);
            ExchangeFailed(what, session_->commands().GetCmdAddress(f.cmdId), caption);
        }
        return true;
    });
}

// Raw access does not go through Resolve, so it needs no identification and checks no family.
int Camera::Read(uint32_t address) {
    return Run([&] {
        int32_t value = 0;
        if (!Session().command().ReadRegister(address, value))
            ExchangeFailed("reading " + RegisterText(address), address);
        return value;
    });
}

void Camera::Write(uint32_t address, int64_t value) {
    Run([&] {
        // RegisterValue runs before the call it is an argument of, so a value that does not fit
        // throws with nothing written. No feature range is applied to a raw address.
        if (!Session().command().WriteRegister(address, RegisterValue(value)))
            ExchangeFailed("writing " + RegisterText(address), address);
        return true;
    });
}

std::string Camera::ReadText(uint32_t address) {
    return Run([&] {
        std::string bytes;
        if (!Session().command().ReadText(address, kTextRegisterBytes, bytes))
            ExchangeFailed("reading the text at " + RegisterText(address), address);
        // A byte above 0x7F becomes two bytes of UTF-8, so the result can be longer than what was
        // read.
        return RegisterBytesToText(bytes);
    });
}

void Camera::UsersetLoad(int area) {
    // Checked outside Run, so a bad area is refused without waiting for a call in progress.
    if (area < 0 || area >= kFlashAreaCount)
        throw std::invalid_argument("the area is 0 (Factory), 1, 2 or 3");
    Run([&] {
        if (!LoadFromFlashArea(Session().command(), area))
            ExchangeFailed("loading area " + std::to_string(area));
        return true;
    });
}

void Camera::UsersetStore(int area) {
    if (area < 0 || area >= kFlashAreaCount)
        throw std::invalid_argument("the area is 1, 2 or 3 (0, Factory, in factory mode)");
    // Area 0 passes the range check above, and whether it may be stored into is decided here by
    // the factory mode, handed over as 1 or 0.
    if (!StoreAllowed(area, factoryMode_ ? 1 : 0))
        throw std::invalid_argument("the Factory area cannot be stored into");
    Run([&] {
        CameraSession& s = Session();
        if (!StoreIntoFlashArea(s.command(), s.host(), area))
            ExchangeFailed("storing area " + std::to_string(area));
        return true;
    });
}

std::string Camera::UserId() {
    return Run([&] {
        std::string text;
        if (!ReadTextField(Session().command(), cmd::UserId, text))
            ExchangeFailed("reading the user ID");
        return text;
    });
}

std::string Camera::Serial() {
    return Run([&] {
        std::string text;
        if (!ReadTextField(Session().command(), cmd::SerialNumber, text))
            ExchangeFailed("reading the serial number");
        return text;
    });
}

void Camera::SetUserId(const std::string& text) {
    Run([&] {
        CameraSession& s = Session();
        const IdentityWriteResult r = SaveUserId(s.command(), s.host(), text, UserIdSave::Plain);
        // The two failures differ in kind: Refused becomes invalid_argument together with the
        // host's messages, while Failed is reported as an exchange error and may turn out to be a
        // lost line.
        if (r == IdentityWriteResult::Refused)
            throw std::invalid_argument(WithMessages("the user ID cannot be written"));
        if (r == IdentityWriteResult::Failed) ExchangeFailed("writing the user ID");
        return true;
    });
}

void Camera::SetSerial(const std::string& text) {
    if (!SerialNumberWritable(factoryMode_ ? 1 : 0))
        throw std::invalid_argument("the serial number is written only in factory mode");
    // Counts characters, not bytes: ten times "é" is 20 bytes of UTF-8 but counts as 10. A byte
    // that is not valid UTF-8 counts as one character here.
    if (SplitCharacters(text).size() > static_cast<size_t>(kSerialNumberFields))
        throw std::invalid_argument("a serial number has at most 10 characters");
    Run([&] {
        CameraSession& s = Session();
        const IdentityWriteResult r = SaveSerialNumber(s.command(), s.host(), text);
        if (r == IdentityWriteResult::Refused)
            throw std::invalid_argument(WithMessages("the serial number cannot be written"));
        if (r == IdentityWriteResult::Failed) ExchangeFailed("writing the serial number");
        return true;
    });
}

}  // namespace cam::py
