#pragma once
// Texts in the camera's text registers. Command::ReadCmdText and WriteCmdText move one byte per
// character, four per register; the tool reads those bytes as Latin-1, so every byte is one
// character and a text read from the camera can be written back unchanged. Inside the tool and
// towards the operator texts are UTF-8.

#include <cstdint>
#include <string>
#include <vector>

namespace cam {

// Bytes of a text register (up to 64) shown as UTF-8.
std::string RegisterBytesToText(const std::string& bytes);

struct RegisterBytes {
    bool ok = false;
    std::string bytes;  // one byte per character, what the registers receive
    // When not ok: the first character that has no byte of its own (as UTF-8) and its code
    // point; an empty `refused` means the text was no valid UTF-8.
    std::string refused;
    uint32_t refusedCode = 0;
};

// The register bytes of a UTF-8 text. Refuses characters above U+00FF, the zero character
// (which would end the text in the camera early) and anything that is not UTF-8.
RegisterBytes TextToRegisterBytes(const std::string& text);

// Why `result` was refused, as a sentence for the operator.
std::string RefusalReason(const RegisterBytes& result);

// The characters of a UTF-8 text, each as its own UTF-8 string; a byte that starts no valid
// sequence counts as one character.
std::vector<std::string> SplitCharacters(const std::string& text);

}  // namespace cam
