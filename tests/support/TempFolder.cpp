/*
 * Creates a uniquely named folder under the system's temporary directory and deletes it with its
 * contents on destruction. The other methods create or delete single entries inside it.
 */
#include "support/TempFolder.h"

#include <stdlib.h>

#include <filesystem>

#include "support/FileBytes.h"

namespace cam::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "camtestXXXXXX").string();
    // mkdtemp replaces the six X in place. When it fails, path_ stays empty and the destructor
    // deletes nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TempFolder::~TempFolder() {
    // Taking error codes keeps the filesystem calls from throwing out of the destructor.
    std::error_code ignored;
    if (path_.empty()) return;
    // A test may have taken the write permission away.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

void TempFolder::Link(const std::string& target, const std::string& name) const {
    fs::create_symlink(target, *this / name);
}

void TempFolder::Remove(const std::string& name) const {
    fs::remove(*this / name);
}

void TempFolder::Touch(const std::string& name) const {
    WriteBytes(*this / name, "");
}

void TempFolder::MakeFolder(const std::string& name) const {
    fs::create_directory(*this / name);
}

}  // namespace cam::test
