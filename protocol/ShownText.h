#pragma once
// Text from the camera as the tool shows it on a terminal or in a log. A camera (or whatever sits
// on the line in its place) could otherwise send escape sequences that the user's terminal acts
// on: move the cursor, rewrite earlier lines, retitle the window. So every control character is
// written out as "\x" and two lower-case hex digits: the C0 controls (ESC is "\x1b"), DEL
// ("\x7f") and the C1 controls U+0080..U+009F ("\x9b"). A backslash is written "\\", so the
// escaped text reads back unambiguously.

#include <string>
#include <string_view>

namespace cam {

// `text` (UTF-8) with its control characters written out. A byte that is no part of a UTF-8
// sequence is written out as well, so what comes back is always valid UTF-8.
std::string EscapeControls(std::string_view text);

// Bytes as the camera sent them, one character per byte (Latin-1, the tool's reading of the
// line and of the text registers), as UTF-8 with the control characters written out.
std::string ShownBytes(const std::string& bytes);

}  // namespace cam
