#pragma once
// Whole files as bytes, without any line-end translation, and texts as lines.

#include <cstddef>
#include <string>
#include <vector>

namespace cam::test {

// A string literal with every byte it holds, NUL bytes included, but not its terminating one.
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

// The file's bytes; "" when it cannot be read.
std::string ReadBytes(const std::string& path);
// Replaces the file with `bytes`.
void WriteBytes(const std::string& path, const std::string& bytes);
// Number of LF bytes.
int CountLines(const std::string& text);
// The text's lines without their LF; a last line without one counts too.
std::vector<std::string> Lines(const std::string& text);

}  // namespace cam::test
