#include "config/ToolSettings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <array>
#include <cctype>
#include <filesystem>
#include <memory>
#include <optional>

namespace cam {

namespace {

const char* const kOrganisation = "QOR";
const char* const kApplication = "LQ-4100A_TZ-QLK LQ-82000A-QLK Control Tool";

constexpr std::array<const char*, 10> kValueNames = {
    "Previous Application Shutdown Status",
    "Communication Mode",
    "Baudrate",
    "Com Port No",
    "Cameralink 2000 Dll Index",
    "Cameralink 2001 Dll Index",
    "Cameralink Ver11 Dll Index",
    "Control Mode",
    "Camera File Path",
    "Command Log File Path",
};

// The values that describe one window's camera and its run rather than the user: each window
// keeps its own when it has a section.
constexpr std::array<bool, 10> kWindowValue = {
    true,   // ShutdownStatus: each window's recovery looks at its own previous run
    true,   // CommunicationMode
    true,   // Baudrate
    true,   // ComPortNo
    true,   // Cl2000PortIndex
    true,   // Cl2001PortIndex
    true,   // ClVer11PortIndex
    true,   // ControlMode: switched by a key sequence in one window
    false,  // CameraFilePath
    false,  // CommandLogFilePath
};

// A number or a text longer than this is no value this tool wrote and counts as unreadable.
// Paths are taken at any length.
constexpr size_t kMaxValueChars = 511;
constexpr size_t kAnyLength = std::string::npos;
constexpr int kComDeviceCount = 16;

QString ComDeviceName(int comNumber) {
    return QStringLiteral("COM%1 Device").arg(comNumber);
}

// Decimal text to a 32-bit value: leading blanks, an optional sign, then digits up to the first
// non-digit; no digits give 0. Magnitudes above 32 bits saturate; a negative value wraps the way
// a signed 32-bit result stored as a DWORD does ("-2" reads as 0xFFFFFFFE).
uint32_t DwordFromText(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    uint64_t magnitude = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        magnitude = magnitude * 10 + static_cast<uint64_t>(text[i] - '0');
        if (magnitude > UINT32_MAX) magnitude = uint64_t{UINT32_MAX} + 1;
    }
    if (magnitude > UINT32_MAX) magnitude = UINT32_MAX;
    const uint32_t value = static_cast<uint32_t>(magnitude);
    return negative ? static_cast<uint32_t>(0u - value) : value;
}

// The text of a stored value. A hand-edited value with commas comes back as a list; it is
// rejoined so that it reads as the line holds it.
std::string TextOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(',').toStdString();
    return value.toString().toStdString();
}

std::string WorkingDirectory() {
    std::error_code error;
    std::filesystem::path cwd = std::filesystem::current_path(error);
    return error ? std::string() : cwd.string();
}

bool NamesExistingEntry(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// Reads the current file contents first, so that values written by another process are seen.
std::optional<std::string> Load(QSettings& settings, const QString& name,
                                size_t maxChars = kMaxValueChars) {
    settings.sync();
    const QVariant value = settings.value(name);
    if (!value.isValid()) return std::nullopt;
    std::string text = TextOf(value);
    if (text.size() > maxChars) return std::nullopt;
    return text;
}

// Writes through to the file at once; an invalid `value` removes the entry. QSettings keeps its
// first error for good, so a store stuck in an access error is opened afresh before the write
// and an earlier failure does not make this one report failure. A file that merely had
// unreadable lines is still written, so only access errors count as failure.
bool Store(std::unique_ptr<QSettings>& settings, const QString& name, const QVariant& value) {
    if (settings->status() == QSettings::AccessError)
        settings = std::make_unique<QSettings>(settings->fileName(), QSettings::IniFormat);
    if (value.isValid())
        settings->setValue(name, value);
    else
        settings->remove(name);
    settings->sync();
    return settings->status() != QSettings::AccessError;
}

// The key of a value in the file: under the window section when it is the window's own.
// QSettings takes '/' as the group separator, so the section becomes a group of its own.
QString KeyIn(const std::string& section, const char* name, bool windowValue) {
    const QString key = QString::fromLatin1(name);
    if (!windowValue || section.empty()) return key;
    return QString::fromStdString(section) + QLatin1Char('/') + key;
}

std::unique_ptr<QSettings> OpenStore(const std::string& iniPath) {
    if (iniPath.empty())
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                           kOrganisation, kApplication);
    return std::make_unique<QSettings>(QString::fromStdString(iniPath), QSettings::IniFormat);
}

}  // namespace

ToolSettings::ToolSettings() : ToolSettings(std::string(), std::string()) {}

ToolSettings::ToolSettings(const std::string& iniPath) : ToolSettings(iniPath, std::string()) {}

ToolSettings::ToolSettings(const std::string& iniPath, const std::string& windowSection)
    : settings_(OpenStore(iniPath)),
      fileName_(settings_->fileName().toStdString()),
      windowSection_(windowSection) {
    Init();
}

// Deliberately writes nothing: only MarkCleanShutdown records a normal end, so a run that dies
// before it leaves the status at 0.
ToolSettings::~ToolSettings() = default;

// Records that a run is in progress; the previous run's status is kept for
// PreviousShutdownWasClean.
void ToolSettings::Init() {
    ReadDword(ShutdownStatus, previousShutdownStatus_, 0);
    WriteDword(ShutdownStatus, 0);
}

bool ToolSettings::IsWindowValue(int id) {
    return ValueName(id) != nullptr && kWindowValue[static_cast<size_t>(id)];
}

const char* ToolSettings::ValueName(int id) {
    if (id < 0 || id >= static_cast<int>(kValueNames.size())) return nullptr;
    return kValueNames[static_cast<size_t>(id)];
}

bool ToolSettings::ReadDword(int id, uint32_t& out, uint32_t defaultValue) {
    out = defaultValue;
    const char* name = ValueName(id);
    if (name == nullptr) return false;
    const std::optional<std::string> text =
        Load(*settings_, KeyIn(windowSection_, name, IsWindowValue(id)));
    if (!text) return false;
    out = DwordFromText(*text);
    return true;
}

bool ToolSettings::WriteDword(int id, uint32_t value) {
    const char* name = ValueName(id);
    if (name == nullptr) return false;
    return Store(settings_, KeyIn(windowSection_, name, IsWindowValue(id)),
                 QVariant::fromValue(value));
}

std::string ToolSettings::ReadText(const char* name, const std::string& defaultValue, Scope scope) {
    const std::optional<std::string> text =
        Load(*settings_, KeyIn(windowSection_, name, scope == Scope::Window));
    return text ? *text : defaultValue;
}

bool ToolSettings::WriteText(const char* name, const std::string& value, Scope scope) {
    return Store(settings_, KeyIn(windowSection_, name, scope == Scope::Window),
                 QString::fromStdString(value));
}

bool ToolSettings::ReadPath(int id, std::string& out) {
    const char* name = ValueName(id);
    const std::optional<std::string> text =
        name == nullptr
            ? std::nullopt
            : Load(*settings_, KeyIn(windowSection_, name, IsWindowValue(id)), kAnyLength);
    if (text && !text->empty() && NamesExistingEntry(*text)) {
        out = *text;
        return true;
    }
    out = WorkingDirectory();
    return false;
}

bool ToolSettings::WriteString(int id, const std::string& value) {
    const char* name = ValueName(id);
    if (name == nullptr) return false;
    return Store(settings_, KeyIn(windowSection_, name, IsWindowValue(id)),
                 QString::fromStdString(value));
}

void ToolSettings::MarkCleanShutdown() {
    WriteDword(ShutdownStatus, 1);
}

std::string ToolSettings::ComDevice(int comNumber) {
    if (comNumber < 1 || comNumber > kComDeviceCount) return {};
    return Load(*settings_, ComDeviceName(comNumber), kAnyLength).value_or(std::string());
}

// An empty path removes the pin.
bool ToolSettings::SetComDevice(int comNumber, const std::string& devicePath) {
    if (comNumber < 1 || comNumber > kComDeviceCount) return false;
    const QVariant value = devicePath.empty() ? QVariant() : QString::fromStdString(devicePath);
    return Store(settings_, ComDeviceName(comNumber), value);
}

std::string FolderOfPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace cam

namespace cam {

std::string PinnedComDevice(int comNumber) {
    if (comNumber < 1 || comNumber > kComDeviceCount) return {};
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication);
    return settings.value(ComDeviceName(comNumber)).toString().toStdString();
}

std::string ToolSettingsFilePath() {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication);
    return settings.fileName().toStdString();
}

std::string QtRuntimeVersion() {
    return qVersion();
}

}  // namespace cam
