/*
 * Holds one dlopen handle and keeps the loader's text when a load or a lookup fails.
 */
#include "comm/ClLibrary.h"

#include <dlfcn.h>

namespace cam {

namespace {

std::string TakeDlError(const std::string& fallback) {
    const char* text = dlerror();
    return text ? text : fallback;
}

}  // namespace

bool ClLibrary::Load(const std::string& file) {
    Unload();
    error_.clear();
    // Clears any error left by an earlier loader call, so that the text read after a failure
    // belongs to this one.
    dlerror();
    // RTLD_LOCAL: two grabber libraries may export the same names without seeing each other.
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        error_ = TakeDlError(file + ": cannot be loaded");
        return false;
    }
    path_ = file;
    return true;
}

void ClLibrary::Unload() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
    path_.clear();
}

void* ClLibrary::Symbol(const char* name) {
    if (!handle_) {
        error_ = std::string(name) + ": no library loaded";
        return nullptr;
    }
    dlerror();
    void* address = dlsym(handle_, name);
    // Written only on failure: a later lookup that succeeds leaves the earlier text in place until
    // the next Load.
    if (!address) error_ = TakeDlError(path_ + ": undefined symbol: " + name);
    return address;
}

}  // namespace cam
