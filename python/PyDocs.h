/*
 * Holds the text constants that BindCamera hands to pybind11 as the docstrings of the Camera class
 * and its longer methods, so that help() shows them. Nothing here is evaluated: defaults, ranges
 * and dict keys are repeated from the code by hand and have to be changed along with it. inline
 * lets several source files include the header without clashing definitions.
 */
#pragma once
// The docstrings of camtool.Camera, kept apart from the binding code so each reads as a whole.

namespace cam::py {

// A raw string, so line breaks, indentation and quotes appear in help() as typed. The defaults
// shown here must match those given to pyb::init in BindCamera.
inline constexpr const char* kCameraDoc = R"(One camera on one serial line.

Camera(*, port=None, com=None, simulate=None, cl2000=None, cl2001=None, cl11=None,
       baud=9600, pace=0, factory=False)

Give exactly one of the connection keywords, as camctl's options of the same names:
  port      a serial device ("/dev/ttyUSB0") or a network port ("rfc2217://host:4001",
            "socket://host:4001")
  com       COM port N (1..16): a pinned "COMn Device" setting, else the N-th serial device
  simulate  the built-in simulated camera: "mono8k", "color8k" or "mono16k", optionally with
            ":MODEL" and "@VERSION" ("color8k@1.0.0")
  cl2000, cl2001, cl11
            a Camera Link port by its index (see camtool.ports())
baud is 9600, 115200 or 460800; pace makes the simulated camera answer at the pace of a line
of that many baud (0: at once); factory=True works in factory mode as camctl --factory.

A context manager: the line is closed when the with block ends (close() closes it too).
Errors: PortError (cannot open, closed, went away), CameraError (no answer, refused, bad
reply), FileError (setting files), ValueError (out of range, unknown feature).

Long calls (dump, save, load, verify, diff, lut_read, lut_write) let other threads run and take
progress=callable, called as progress(percent, message); an exception it raises, or Ctrl-C,
stops the call after the exchange in flight and is raised.)";

// Adjacent literals are joined without a separator, so each piece but the last ends with its own
// space.
inline constexpr const char* kInfoDoc =
    "The camera's identity as camctl info shows it: label -> text (\"Device Model Name\", "
    "\"Device Serial Number\", ...) for every field; None where the camera did not give it. A "
    "coded field whose value names no code gives that value (\"code 7\").";

inline constexpr const char* kGetDoc =
    "Reads a feature by caption (\"Exposure Time\", any letter case) or command ID (0..123).";

inline constexpr const char* kSetDoc =
    "Writes a feature by caption or command ID. ValueError when the value lies outside the "
    "feature's range on this camera or the feature does not apply to it.";

// 64 characters at four per register make at most 16 registers for one text.
inline constexpr const char* kReadTextDoc =
    "Reads the text that starts at register `address` (four characters per register, up to "
    "64 or a zero byte), e.g. 0x00000048 for the model name.";

// The feature and register named are those ReadEverySetting passes on for the row that failed.
inline constexpr const char* kDumpDoc =
    "Reads every setting as a setting file of all data holds it: caption -> value. A read "
    "that fails raises CameraError naming the feature and register.";

// A path found not to be writable is refused before the reading starts.
inline constexpr const char* kSaveDoc =
    "Reads every setting and writes a setting file (*.cam); shipping=True writes the "
    "shipping data only. The file is replaced only when it was written whole.";

// The keys must stay equal to those LoadResult sets; 'differences' is absent without verify=True.
inline constexpr const char* kLoadDoc =
    "Applies a setting file. Returns {'applied': N, 'skipped': [why, ...], "
    "'other_family_lines': [line, ...]}, with verify=True also 'differences': [{'register', "
    "'file', 'camera'}, ...] read back after the load. 'applied' counts the writes the camera "
    "confirmed. Values outside their range and lines whose address names no register are "
    "skipped, not written.";

inline constexpr const char* kVerifyDoc =
    "Reads back every register a setting file sets: [{'register', 'file', 'camera'}, ...] for "
    "each that differs. A line a load would skip (a value outside its range, an address that "
    "names no register) is not compared; each gives a UserWarning.";

// None stands for a missing feature, while a value of 0 is shown as 0. Passing the camera itself
// raises ValueError.
inline constexpr const char* kDiffDoc =
    "Compares this camera (a) with a setting file (a path) or another Camera (b): "
    "[{'feature', 'register', 'a', 'b'}, ...] for every feature that differs; a or b is None "
    "where only one side has the feature. A line of the file whose address names no register "
    "gives a UserWarning.";

inline constexpr const char* kLutReadDoc =
    "Reads the LUT tables: a list of 4096 ints (0..4095) per channel: [green] on a monochrome "
    "camera, [red, green, blue] on a colour one.";

// The single table is recognised by its 4096 entries that are not iterable themselves; a wrong
// length or an integer out of range raises ValueError.
inline constexpr const char* kLutWriteDoc =
    "Writes the LUT tables, one sequence of 4096 ints (0..4095) per channel as lut_read gives "
    "them (a monochrome camera also takes its one table alone). Lists, array.array and numpy "
    "arrays are taken.";

}  // namespace cam::py
