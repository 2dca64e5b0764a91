#pragma once
// A FILE* that writes into memory, so a camera's report and failure lines can be held while the
// other cameras of the run still work, and printed in one piece afterwards.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace cam::cli {

class MemoryStream {
  public:
    MemoryStream() : file_(open_memstream(&data_, &size_)) {}
    ~MemoryStream() {
        if (file_) std::fclose(file_);
        std::free(data_);
    }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    // Null when no stream could be made; callers then write to the standard stream instead.
    FILE* file() const { return file_; }
    // Everything written so far.
    std::string Text() {
        if (!file_) return {};
        std::fflush(file_);
        return std::string(data_, size_);
    }

  private:
    char* data_ = nullptr;
    size_t size_ = 0;
    FILE* file_;
};

}  // namespace cam::cli
