// What a user who may not open a serial device is told: who may, and the fix that works. A device
// only root may open is fixed by the udev rule, never by joining root's group.

#include <gtest/gtest.h>

#include <string>

#include "comm/DeviceAccess.h"

namespace cam {
namespace {

// One device and the words its user must get: the problem is compared whole, the fix only searched
// for a part.
struct AccessCase {
    const char* name;  // the fault a wrong answer would hide
    DeviceOwnership device;
    const char* problem;
    const char* fix;  // found in the fix
};

// Lets a failing test print the case by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const AccessCase& c) {
    return out << c.name;
}

class DeviceAccessWords : public testing::TestWithParam<AccessCase> {};

// The user is called "op", which is why the expected group commands end in that name. The last
// check runs for every row, so no case may advise joining root's group, whatever else its fix
// says.
TEST_P(DeviceAccessWords, SayWhoMayOpenItAndWhatFixesIt) {
    const AccessCase& c = GetParam();
    EXPECT_EQ(AccessProblem(c.device), c.problem);
    const std::string fix = AccessFix(c.device, "op");
    EXPECT_NE(fix.find(c.fix), std::string::npos) << fix;
    EXPECT_EQ(fix.find("usermod -aG root"), std::string::npos) << fix;
}

// Modes are octal and the middle digit is the group's: 6 is read and write, 2 is write only, 0 is
// nothing. Joining a group is advised only where that digit gives both and the group is not root,
// so root:dialout 0660 leads to usermod while root:tty 0620 does not. The fourth value, true,
// marks a user already listed in the group, who needs only a new login; for group root it changes
// nothing. Names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceAccessWords,
    testing::Values(
        AccessCase{"RootsOwnDevice",
                   {"root", "root", 0600},
                   "only root may open it (owner root, group root, mode 0600)",
                   kUdevRulePath},
        AccessCase{"GroupRootWithGroupAccessIsNoGroupToJoin",
                   {"root", "root", 0660},
                   "only root may open it (owner root, group root, mode 0660)",
                   kUdevRulePath},
        AccessCase{"GroupRootListingTheUserIsStillRootsOwn",
                   {"root", "root", 0660, true},
                   "only root may open it (owner root, group root, mode 0660)",
                   kUdevRulePath},
        AccessCase{"GroupWithoutReadAndWriteGivesNothing",
                   {"root", "dialout", 0600},
                   "only root may open it (owner root, group dialout, mode 0600)",
                   kUdevRulePath},
        AccessCase{"GroupThatMayOnlyWriteGivesNothing",
                   {"root", "tty", 0620},
                   "only root may open it (owner root, group tty, mode 0620)",
                   "plug the adapter in again"},
        AccessCase{
            "AnotherUsersDeviceNamesThatUser",
            {"alice", "alice", 0600},
            "only its owner alice and root may open it (owner alice, group alice, mode 0600)",
            kUdevRulePath},
        AccessCase{"SerialGroupIsJoined",
                   {"root", "dialout", 0660},
                   "you are not in group dialout (owner root, group dialout, mode 0660)",
                   "sudo usermod -aG dialout op, then log out and in again"},
        AccessCase{"OtherSerialGroupIsNamedAsItIs",
                   {"root", "uucp", 0660},
                   "you are not in group uucp (owner root, group uucp, mode 0660)",
                   "sudo usermod -aG uucp op"},
        AccessCase{"JoinedSinceLoggingInNeedsANewLogin",
                   {"root", "dialout", 0660, true},
                   "you joined group dialout after logging in (owner root, group dialout, mode "
                   "0660)",
                   "log out and in again"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cam
