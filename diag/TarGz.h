#pragma once
// A tar.gz archive built in memory: POSIX ustar entries (regular files only, names up to 100
// bytes), compressed as one gzip member by zlib. Support reports are a few hundred kilobytes, so
// the archive is written in one step through a temporary file.
//
// Thread: any; one object per thread.

#include <string>

namespace cam::diag {

class TarGzArchive {
  public:
    // Adds a file `name` ("camtool-report/doctor.txt") with `contents`, mode 0644, owned by
    // root, time stamp `mtime` (seconds since 1970). False when the name does not fit.
    bool Add(const std::string& name, const std::string& contents, long long mtime);
    // The archive: the entries, the two zero blocks that end it, gzip-compressed. Empty when
    // zlib fails.
    std::string Finish() const;

  private:
    std::string tar_;
};

}  // namespace cam::diag
