#pragma once
// Who may open a device node, and what lets a user open one that refuses them: the words an open
// that was refused and the doctor's access check share. A device only root may open is given to
// the serial group by the tool's udev rule; joining root's own group is never the fix.
//
// Thread: any.

#include <string>

namespace cam {

// Where the package installs the udev rule that gives USB serial adapters to the serial group.
inline constexpr const char* kUdevRulePath = "/lib/udev/rules.d/60-camtool-serial.rules";

struct DeviceOwnership {
    std::string owner;  // the owner's user name ("root")
    std::string group;  // the group's name ("dialout")
    unsigned mode = 0;  // the permission bits (0660)
    // Whether the group lists the user who was refused, who then joined it after logging in.
    bool listsUser = false;
};

// "owner root, group dialout, mode 0660".
std::string OwnershipText(const DeviceOwnership& device);

// True when joining the device's group would not let a user open it: the group may not read and
// write it, or it is root's own group.
bool GroupGivesNoAccess(const DeviceOwnership& device);

// Why a user who is not root may not open the device: "only root may open it (owner root, group
// root, mode 0600)".
std::string AccessProblem(const DeviceOwnership& device);
// What lets the user open it; `user` is the user's name, "$USER" when it is not known.
std::string AccessFix(const DeviceOwnership& device, const std::string& user);

// The ownership of the device at `path` as this machine names its user and group, and whether
// the group lists the running user; false when `path` cannot be looked at.
bool ReadOwnership(const std::string& path, DeviceOwnership& device);

// The running user's name; "$USER" when it has none.
std::string CurrentUserName();

}  // namespace cam
