/*
 * Examines a serial device from the outside, by file status and the texts under /proc, /sys, /run
 * and /etc, without opening the device. CheckPort sends network names to the network check and the
 * rest to CheckSerialDevice, which looks for the device first because most other checks need it to
 * exist. The checks share no state: each one takes the view and the device name, looks again for
 * itself and returns one finding, so each can also be called alone.
 */
#include "diag/SerialChecks.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "comm/DeviceAccess.h"
#include "comm/NetAddress.h"
#include "diag/NetChecks.h"

namespace cam::diag {

namespace fs = std::filesystem;

namespace {

// "ttyUSB0" for "/dev/ttyUSB0" or a /dev/serial/by-id link to it.
std::string KernelName(const SystemView& view, const std::string& device) {
    // Follows a by-id link to the real node, since sysfs lists devices by that name. It fails for
    // a missing device without throwing, and the last part of the given path is used instead.
    std::error_code error;
    const fs::path resolved = fs::canonical(view.Path(device), error);
    return (error ? fs::path(device) : resolved).filename().string();
}

// The name of group `gid` from /etc/group, and whether `user` is listed as one of its members.
struct GroupEntry {
    std::string name;
    bool listsUser = false;
};

// The fields of each line of a colon-separated system file (/etc/group, /etc/passwd) whose
// third field is `id`; empty when there is none or the file cannot be read.
std::vector<std::string> EntryWithId(const SystemView& view, const std::string& file, unsigned id) {
    std::string text;
    if (!ReadSystemFile(view, file, text)) return {};
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, ':');) fields.push_back(field);
        // The id is compared as decimal text, and the size test skips blank and short lines before
        // the third field is touched.
        if (fields.size() >= 3 && fields[2] == std::to_string(id)) return fields;
    }
    return {};
}

// A name for user or group `id`: the file's, else root's for 0, else the number.
std::string NameOf(const std::vector<std::string>& entry, unsigned id) {
    if (!entry.empty()) return entry[0];
    return id == 0 ? "root" : std::to_string(id);
}

GroupEntry LookUpGroup(const SystemView& view, gid_t gid) {
    const std::vector<std::string> fields = EntryWithId(view, "/etc/group", gid);
    GroupEntry entry{NameOf(fields, gid), false};
    // In "dialout:x:20:ann,bob" the fourth field is "ann,bob". In "dialout:x:20:" getline yields
    // no empty field after the last colon, so only three fields come back and the size has to be
    // tested.
    std::istringstream members(fields.size() > 3 ? fields[3] : "");
    for (std::string member; std::getline(members, member, ',');)
        if (member == view.userName) entry.listsUser = true;
    return entry;
}

// Follows the kernel's order of owner, group, others, where the first class that fits decides
// alone. With mode 0606 a member of the group is refused although others may read and write. Both
// rights are required, and uid 0 passes whatever the mode.
bool MayReadAndWrite(const SystemView& view, const struct stat& info) {
    if (view.uid == 0) return true;
    const mode_t mode = info.st_mode;
    if (info.st_uid == view.uid) return (mode & S_IRUSR) && (mode & S_IWUSR);
    const bool inGroup =
        std::find(view.groups.begin(), view.groups.end(), info.st_gid) != view.groups.end();
    if (inGroup) return (mode & S_IRGRP) && (mode & S_IWGRP);
    return (mode & S_IROTH) && (mode & S_IWOTH);
}

bool IsNumber(const std::string& text) {
    // The test for empty text is needed because all_of is true for an empty range.
    return !text.empty() && std::all_of(text.begin(), text.end(), ::isdigit);
}

std::string FirstLine(const std::string& text) {
    // Files under /proc and /sys end in a newline that would spoil comparisons and paths: "1\n"
    // becomes "1". Text without a newline comes back whole.
    return text.substr(0, text.find('\n'));
}

}  // namespace

const std::vector<std::string>& UdevRuleFolders() {
    static const std::vector<std::string> folders = {"/etc/udev/rules.d", "/run/udev/rules.d",
                                                     "/usr/local/lib/udev/rules.d",
                                                     "/usr/lib/udev/rules.d", "/lib/udev/rules.d"};
    return folders;
}

DoctorCheck CheckDeviceExists(const SystemView& view, const std::string& device) {
    struct stat info {};
    if (stat(view.Path(device).c_str(), &info) == 0)
        return DoctorCheck::Ok(device, "device", "present");
    return DoctorCheck::Problem(device, "device", std::strerror(errno),
                                "plug the adapter in, or name a device `camctl ports` lists");
}

DoctorCheck CheckDeviceAccess(const SystemView& view, const std::string& device) {
    struct stat info {};
    if (stat(view.Path(device).c_str(), &info) != 0)
        return DoctorCheck::Problem(device, "access", std::strerror(errno), "see device");
    const GroupEntry group = LookUpGroup(view, info.st_gid);
    // The mask drops the file type and keeps the permission bits: a character device's 020660
    // becomes 0660. Whether /etc/group lists the user only feeds the explanation; access itself is
    // judged by view.groups, which can differ from that file.
    const DeviceOwnership ownership{
        NameOf(EntryWithId(view, "/etc/passwd", info.st_uid), info.st_uid), group.name,
        static_cast<unsigned>(info.st_mode & 07777), group.listsUser};
    if (MayReadAndWrite(view, info))
        return DoctorCheck::Ok(device, "access",
                               "you may open it (" + OwnershipText(ownership) + ")");
    return DoctorCheck::Problem(
        device, "access", AccessProblem(ownership),
        AccessFix(ownership, view.userName.empty() ? "$USER" : view.userName));
}

// Goes through the open descriptors of every process it may look at and compares device and inode
// numbers rather than names, so a by-id link and "/dev/ttyUSB0" count as the same device.
DoctorCheck CheckDeviceHolders(const SystemView& view, const std::string& device) {
    struct stat target {};
    if (stat(view.Path(device).c_str(), &target) != 0)
        return DoctorCheck::Problem(device, "in use", std::strerror(errno), "see device");
    std::vector<std::string> holders;
    int unreadable = 0;
    std::error_code error;
    // Processes come and go during the walk, so the iterators report through error codes; the
    // plain ++ would throw.
    for (fs::directory_iterator it(view.Path("/proc"), error), end; !error && it != end;
         it.increment(error)) {
        const std::string pid = it->path().filename().string();
        // Skips entries such as "meminfo" that are no process, and the process of the view itself,
        // which is not another program.
        if (!IsNumber(pid) || pid == std::to_string(view.self)) continue;
        std::error_code fdError;
        fs::directory_iterator fds(it->path() / "fd", fdError);
        // Such a process might hold the device, so it is counted and mentioned in the ok text
        // instead of passing silently as no holder.
        if (fdError) {
            ++unreadable;
            continue;
        }
        for (fs::directory_iterator fdEnd; !fdError && fds != fdEnd; fds.increment(fdError)) {
            struct stat info {};
            // A descriptor closed since the folder was listed fails here and is passed over.
            if (stat(fds->path().c_str(), &info) != 0) continue;
            if (info.st_dev != target.st_dev || info.st_ino != target.st_ino) continue;
            std::string name;
            ReadSystemFile(view, "/proc/" + pid + "/comm", name);
            holders.push_back(FirstLine(name) + " (pid " + pid + ")");
            // One match is enough; a program that has the device open twice is named once.
            break;
        }
    }
    if (!holders.empty()) {
        std::string names;
        for (const std::string& holder : holders) names += (names.empty() ? "" : ", ") + holder;
        return DoctorCheck::Problem(device, "in use", "held by " + names,
                                    "end that program or let it close the port");
    }
    std::string detail = "no other program has it open";
    if (unreadable > 0)
        detail += " (" + std::to_string(unreadable) +
                  " processes of other users could not be looked at; run as root to see them)";
    return DoctorCheck::Ok(device, "in use", detail);
}

DoctorCheck CheckUdevRule(const SystemView& view, const std::string& device) {
    // The first folder that holds the rule ends the search, and its path is what the finding
    // shows.
    for (const std::string& folder : UdevRuleFolders()) {
        const std::string path = folder + "/" + kUdevRuleName;
        std::error_code error;
        if (fs::exists(view.Path(path), error)) return DoctorCheck::Ok(device, "udev rule", path);
    }
    return DoctorCheck::Problem(
        device, "udev rule", std::string(kUdevRuleName) + " is in none of udev's rule folders",
        "install the package, or copy PREFIX/lib/udev/rules.d/" + std::string(kUdevRuleName) +
            " to /etc/udev/rules.d, run `sudo udevadm control --reload` and plug the adapter in "
            "again");
}

// Has three outcomes: not running is ok, running but told by udev to ignore the device is ok, and
// anything else is a problem. The name fits whole into comm, which the kernel cuts at 15
// characters.
DoctorCheck CheckModemManager(const SystemView& view, const std::string& device) {
    bool running = false;
    std::error_code error;
    for (fs::directory_iterator it(view.Path("/proc"), error), end; !error && it != end;
         it.increment(error)) {
        std::string name;
        if (IsNumber(it->path().filename().string()) &&
            ReadSystemFile(view, "/proc/" + it->path().filename().string() + "/comm", name) &&
            FirstLine(name) == "ModemManager")
            running = true;
    }
    if (!running) return DoctorCheck::Ok(device, "ModemManager", "not running");
    const std::string kernel = KernelName(view, device);
    std::string numbers, data;
    // The first file gives the device numbers that name the second, so the order matters:
    // "188:0\n" for ttyUSB0 leads to /run/udev/data/c188:0. If either cannot be read, known is
    // false and the problem text says that there is no record.
    const bool known = ReadSystemFile(view, "/sys/class/tty/" + kernel + "/dev", numbers) &&
                       ReadSystemFile(view, "/run/udev/data/c" + FirstLine(numbers), data);
    // The newline belongs to the search text, so the value must be exactly 1 and not merely begin
    // with it.
    if (known && data.find("E:ID_MM_DEVICE_IGNORE=1\n") != std::string::npos)
        return DoctorCheck::Ok(device, "ModemManager",
                               "running, told to leave " + kernel + " alone");
    return DoctorCheck::Problem(
        device, "ModemManager",
        "running, and " + std::string(known ? "udev does not tell it" : "no udev record tells it") +
            " to leave " + kernel + " alone: it may probe the camera with modem commands",
        std::string("install the udev rule (") + kUdevRuleName +
            ") and plug the adapter in again, or `sudo systemctl stop ModemManager`");
}

DoctorCheck CheckLatencyTimer(const SystemView& view, const std::string& device) {
    const std::string kernel = KernelName(view, device);
    const std::string path = "/sys/bus/usb-serial/devices/" + kernel + "/latency_timer";
    std::error_code error;
    // The FTDI driver creates this file, so its absence means there is no such timer to lower and
    // the finding is ok.
    if (!fs::exists(view.Path(path), error))
        return DoctorCheck::Ok(device, "latency timer", "none (not an FTDI adapter)");
    std::string text;
    if (!ReadSystemFile(view, path, text) || !IsNumber(FirstLine(text)))
        return DoctorCheck::Problem(device, "latency timer", "unknown: " + path + " cannot be read",
                                    "run as root to read it");
    const std::string ms = FirstLine(text);
    // Only 1 passes. A timer of 16 is reported as "16 ms: every reply waits up to 16 ms in the
    // adapter".
    if (ms == "1") return DoctorCheck::Ok(device, "latency timer", "1 ms");
    return DoctorCheck::Problem(
        device, "latency timer", ms + " ms: every reply waits up to " + ms + " ms in the adapter",
        std::string("install the udev rule (") + kUdevRuleName +
            ") and plug the adapter in again, or `echo 1 | sudo tee " + path + "`");
}

std::vector<DoctorCheck> CheckSerialDevice(const SystemView& view, const std::string& device) {
    const DoctorCheck exists = CheckDeviceExists(view, device);
    // Rights, holders and timer cannot be judged without a device, while the rule is looked up by
    // folder alone and can be reported before the adapter is plugged in.
    if (!exists.ok) return {exists, CheckUdevRule(view, device)};
    // A braced list is evaluated from left to right, so the checks also run in the order in which
    // they are shown.
    return {exists,
            CheckDeviceAccess(view, device),
            CheckDeviceHolders(view, device),
            CheckUdevRule(view, device),
            CheckModemManager(view, device),
            CheckLatencyTimer(view, device)};
}

std::vector<DoctorCheck> CheckPort(const SystemView& view, const std::string& port) {
    return IsNetworkPortName(port) ? CheckNetworkPort(port) : CheckSerialDevice(view, port);
}

}  // namespace cam::diag
