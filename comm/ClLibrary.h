#pragma once
// One dynamically loaded Camera Link serial library. Every symbol is looked up and checked; a
// library that lacks a required function counts as missing: it is closed again and the loader's
// error text is kept for a verbose log.
//
// Thread: the host's main thread only.

#include <string>

namespace cam {

class ClLibrary {
  public:
    ClLibrary() = default;
    ~ClLibrary() { Unload(); }
    ClLibrary(const ClLibrary&) = delete;
    ClLibrary& operator=(const ClLibrary&) = delete;

    // Loads `file` with every symbol bound at once. A name without '/' goes through the dynamic
    // loader's own search; a path is loaded as it stands. Unloads any library held before.
    bool Load(const std::string& file);
    void Unload();
    bool IsLoaded() const { return handle_ != nullptr; }

    // Looks up `name` and stores it in `fn`. On failure `fn` is null, the loader's error text is
    // kept, and the result is false. The library stays loaded; the caller decides.
    template <typename Fn>
    bool Resolve(const char* name, Fn& fn) {
        fn = reinterpret_cast<Fn>(Symbol(name));
        return fn != nullptr;
    }
    // Only checks that `name` is exported (functions the tool requires but never calls).
    bool Has(const char* name) { return Symbol(name) != nullptr; }

    // Text of the last failed load or lookup, "" when none failed.
    const std::string& LastError() const { return error_; }
    const std::string& Path() const { return path_; }

  private:
    void* Symbol(const char* name);

    void* handle_ = nullptr;
    std::string path_;
    std::string error_;
};

}  // namespace cam
