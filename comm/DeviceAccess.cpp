/*
 * Turns the owner, group and permission bits of a device node into the reason a user is refused
 * and the step that helps. ReadOwnership gathers the facts; AccessProblem and AccessFix test them
 * in the same order, so reason and remedy match.
 */
#include "comm/DeviceAccess.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace cam {

std::string OwnershipText(const DeviceOwnership& device) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", device.mode & 07777u);
    return "owner " + device.owner + ", group " + device.group + ", mode " + mode;
}

bool GroupGivesNoAccess(const DeviceOwnership& device) {
    const unsigned readWrite = S_IRGRP | S_IWGRP;
    // Both bits are needed: mode 0640 lets the group read but not write, so it counts as no
    // access.
    return device.group == "root" || (device.mode & readWrite) != readWrite;
}

std::string AccessProblem(const DeviceOwnership& device) {
    const std::string owned = " (" + OwnershipText(device) + ")";
    if (GroupGivesNoAccess(device))
        return device.owner == "root"
                   ? "only root may open it" + owned
                   : "only its owner " + device.owner + " and root may open it" + owned;
    // The group database already lists the user, but a session keeps the groups it got at login.
    if (device.listsUser) return "you joined group " + device.group + " after logging in" + owned;
    return "you are not in group " + device.group + owned;
}

std::string AccessFix(const DeviceOwnership& device, const std::string& user) {
    if (GroupGivesNoAccess(device))
        return std::string("install the udev rule ") + kUdevRulePath +
               " (it comes with the camtool package), which gives USB serial adapters to the "
               "serial group, then plug the adapter in again";
    if (device.listsUser) return "log out and in again (or run `newgrp " + device.group + "`)";
    return "sudo usermod -aG " + device.group + " " + user + ", then log out and in again";
}

std::string CurrentUserName() {
    const struct passwd* user = getpwuid(getuid());
    return user && user->pw_name[0] ? user->pw_name : "$USER";
}

bool ReadOwnership(const std::string& path, DeviceOwnership& device) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return false;
    // getpwuid reuses its static storage, so the name must be copied before CurrentUserName calls
    // it again below.
    const struct passwd* owner = getpwuid(info.st_uid);
    // A machine without a name for user or group 0 still has root.
    device.owner = owner ? owner->pw_name : info.st_uid == 0 ? "root" : std::to_string(info.st_uid);
    device.mode = info.st_mode & 07777u;
    const struct group* group = getgrgid(info.st_gid);
    // A group without a name is given by its number, such as "1001".
    device.group = group ? group->gr_name : info.st_gid == 0 ? "root" : std::to_string(info.st_gid);
    device.listsUser = false;
    const std::string user = CurrentUserName();
    // `gr_mem` ends with a null pointer and normally leaves out users who have the group as their
    // primary one.
    for (char** member = group ? group->gr_mem : nullptr; member && *member; ++member)
        if (user == *member) device.listsUser = true;
    return true;
}

}  // namespace cam
