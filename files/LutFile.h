#pragma once
// LUT files (*.csv): a header line, then one line per entry 0..4095. Monochrome cameras write
// "GammaData" and the Green table alone ("%d"); every other family writes "GammaData (R G B)" and
// the Red, Green and Blue entries of each input ("%d,%d,%d").
//
// Thread: the host's main thread only.

#include <string>
#include <string_view>

#include "protocol/CameraFamily.h"

namespace cam {

class LutEditorSet;
struct Host;

// Fills the tables from a LUT file read with the rules of `family`. The whole file is checked
// first and the tables change only when all of it is good: a header line (a UTF-8 byte order
// mark before it is ignored), then exactly 4096 data lines of digits. A value above 4095 is
// refused, or clamped to 4095 when `clamp` is set (the first one is reported). On success all
// three editors go to View Mode and are redrawn. Every problem is shown with the error icon: an
// open failure with the system's reason, a bad file with the file's line number on a second line.
int ReadLutFile(const std::string& path, CameraFamily family, LutEditorSet& editors,
                const Host& host, bool clamp = false);
// ReadLutFile of `text` as the contents of a file named `name`.
int ReadLutText(const std::string& name, std::string_view text, CameraFamily family,
                LutEditorSet& editors, const Host& host, bool clamp = false);

// Writes the tables for `family`; on failure the previous file is untouched and the operator
// sees the path with "\nCouldn't open this file" and the system's reason.
int WriteLutFile(const std::string& path, CameraFamily family, const LutEditorSet& editors,
                 const Host& host);

// The file's contents as WriteLutFile writes them.
std::string LutFileContents(CameraFamily family, const LutEditorSet& editors);

}  // namespace cam
