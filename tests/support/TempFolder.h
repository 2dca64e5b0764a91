#pragma once
// A temporary folder for one test, removed with its contents.

#include <string>

namespace cam::test {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // `name` inside the folder.
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // Places `name` in the folder as a link to `target`.
    void Link(const std::string& target, const std::string& name) const;
    void Remove(const std::string& name) const;
    void Touch(const std::string& name) const;
    void MakeFolder(const std::string& name) const;

  private:
    std::string path_;
};

}  // namespace cam::test
