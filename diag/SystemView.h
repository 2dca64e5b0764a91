#pragma once
// The part of the machine the doctor looks at: /proc, /sys, /dev, /etc/group and the udev rule
// folders, all below `root`, and the user it checks for. Tests point `root` at a fake tree in a
// temporary folder and give the user of their choice.
//
// Thread: any; plain data.

#include <sys/types.h>

#include <string>
#include <vector>

namespace cam::diag {

struct SystemView {
    std::string root;  // prefix of every system path; "" on this machine
    uid_t uid = 0;
    std::string userName;
    std::vector<gid_t> groups;  // the groups the running process has
    pid_t self = 0;             // a process not to count as "another program"

    // The running process's user and groups on this machine.
    static SystemView ThisMachine();
    // `absolute` ("/proc/1/comm") below the root.
    std::string Path(const std::string& absolute) const { return root + absolute; }
};

// The whole of a small file below the root; false when it cannot be read.
bool ReadSystemFile(const SystemView& view, const std::string& absolute, std::string& text);

}  // namespace cam::diag
