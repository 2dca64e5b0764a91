/*
 * Collects the running process's user, groups and process number from the system, and reads whole
 * files below the view's root.
 */
#include "diag/SystemView.h"

#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace cam::diag {

SystemView SystemView::ThisMachine() {
    SystemView view;
    view.uid = getuid();
    if (const passwd* entry = getpwuid(view.uid)) view.userName = entry->pw_name;
    const int count = getgroups(0, nullptr);
    std::vector<gid_t> groups(count > 0 ? count : 0);
    if (count > 0 && getgroups(count, groups.data()) == count) view.groups = groups;
    // getgroups may leave out the effective group, so it is added here; the list can then hold it
    // twice.
    view.groups.push_back(getegid());
    view.self = getpid();
    return view;
}

bool ReadSystemFile(const SystemView& view, const std::string& absolute, std::string& text) {
    std::ifstream in(view.Path(absolute), std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    // An empty file counts as read: `text` becomes empty and the result is true.
    return !in.bad();
}

}  // namespace cam::diag
