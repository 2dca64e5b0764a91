// camctl --help: the options, the commands from the registry, examples and the exit codes. The
// man page camctl(1) is made from this text.

#include <cstdio>
#include <string>

#include "cli/CliCommand.h"
#include "cli/CliOptions.h"

namespace cam::cli {

namespace {

// One option per line: the option with its argument, then its help, whose further lines line up
// under the first (the layout man page generators read as an option list).
void PrintOption(const std::string& option, const char* help) {
    // Help starts after 39 characters: two spaces, the option padded to 36, one space. "--trace
    // FILE" is 12 characters long, so it gets 24 spaces of padding. A longer option is not cut; it
    // pushes its first help line to the right while the further lines stay at 39.
    constexpr int kColumn = 36;
    std::printf("  %-*s ", kColumn, option.c_str());
    // Goes character by character so that the indent can follow each newline. The help is never
    // used as a printf format, so a percent sign in it prints as itself.
    for (const char* c = help; *c; ++c) {
        std::putchar(*c);
        if (*c == '\n') std::printf("  %-*s ", kColumn, "");
    }
    // Ends the last line, so a help text carries no newline at its end; one there would add a line
    // of blanks.
    std::putchar('\n');
}

// The connection options come from their table. The others are written out here and have to be
// kept in step with TakeFlag and TakeOption in cli/CliOptions.cpp, which decide what is accepted;
// --list-features is accepted there but left out here, being hidden.
void PrintOptions() {
    std::printf("Connection options (default: --com 1 at 9600):\n");
    for (const auto& o : ConnectionOptions())
        PrintOption(std::string(o.flag) + " " + o.argument, o.help);
    PrintOption("--via-window",
                "reach the --port device through the program that holds it (the\n"
                "window or camctl serve); done by itself when the port is in use");
    PrintOption("--verbose",
                "print the Tx/Rx log and the success notices of writing\ncommands on stderr");
    PrintOption(
        "--json",
        "print the report of identify, info, get, dump, verify, diff,\nports and doctor as one "
        "JSON document on stdout (see JSON OUTPUT)");
    // The parser reads CAMCTL_TRACE before the arguments, so --trace wins: with CAMCTL_TRACE=a and
    // --trace b, the trace file is b.
    PrintOption("--trace FILE",
                "write every line sent and received to FILE with a microsecond\ntime stamp and "
                "the reply time (also: CAMCTL_TRACE=FILE)");
    PrintOption("--factory",
                "factory mode: factory parameters, the Factory area, the serial number");
    // Parsing stops at this option and at --help, so the words after it are not checked: "camctl
    // --version --bogus" is no usage error.
    PrintOption("--version", "print camctl's version");
    PrintOption("--help", "this text");
}

void PrintCommands() {
    std::printf("\nCommands:\n");
    for (const auto& c : CliRegistry::Instance().commands()) {
        std::string synopsis = std::string(c->Name()) + " " + c->Usage();
        // Summaries start after 31 characters: two spaces, the synopsis padded to 28, one space. A
        // longer synopsis is printed whole and moves only its own summary.
        std::printf("  %-28s %s\n", synopsis.c_str(), c->Summary());
    }
}

}  // namespace

// All parts go through stdout's one buffer, so they come out in call order. The two long texts are
// themselves printf formats, so a percent sign added to them has to be doubled.
void PrintHelp() {
    // The parser looks among the command's own flags first, but only once it has read the command.
    // So --port after doctor goes to doctor, while --port before it chooses a connection.
    std::printf(
        "camctl - set up a line-scan camera over its serial channel\n\n"
        "Usage: camctl [OPTIONS] COMMAND [ARGS]\n\n"
        "Options may also follow the command, between its arguments (camctl diff a.cam b.cam\n"
        "--json); a flag of the command itself (save --shipping, doctor --port P) is the\n"
        "command's. \"--\" ends the options: every word after it is an argument, such as a\n"
        "file named --x. A value such as -5 needs no \"--\".\n\n");
    PrintOptions();
    PrintCommands();
    // The exit codes are spelled out as numbers, so a change to the kExit constants has to be
    // repeated here. The worst status is not the largest: cameras ending with 1 and 4 give 4, but
    // 2 and 4 give 2.
    std::printf(
        "\nExamples:\n"
        "  $ camctl --simulate color8k identify\n"
        "  $ camctl --port /dev/ttyUSB0 --baud 115200 get \"Exposure Time\"\n"
        "  $ camctl --com 1 set \"Exposure Time\" 5000\n"
        "  $ camctl --port /dev/ttyUSB0 read 0x01001010\n"
        "  $ camctl --port /dev/ttyUSB0 write 0x01001010 5000\n"
        "  $ camctl --simulate mono16k@2.0.0 dump > camera.cam\n"
        "  $ echo 'rd 0x00000044' | camctl --simulate mono8k terminal\n"
        "  $ camctl --simulate color8k save settings.cam\n"
        "  $ camctl --port /dev/ttyUSB0 load --verify settings.cam\n"
        "  $ camctl --port /dev/ttyUSB0 diff settings.cam  # the camera against a file\n"
        "  $ camctl diff line1.cam line2.cam --json\n"
        "  $ camctl set \"Black Level\" -5 --port /dev/ttyUSB0\n"
        "  $ camctl --json --port /dev/ttyUSB0 get \"Exposure Time\"\n"
        "  $ camctl --port /dev/ttyUSB0 lut-read tables.csv\n"
        "  $ camctl --port /dev/ttyUSB0 userset store 1\n"
        "  $ camctl --simulate color8k info  # title, version, camera identity\n"
        "  $ camctl --port /dev/ttyUSB0 user-id \"Line 3 left\"\n"
        "  $ camctl --factory --port /dev/ttyUSB0 serial AB12345678\n"
        "  $ camctl ports                     # every port of every mode\n"
        "  $ camctl ports --probe             # the camera on each: model, serial, user ID\n"
        "  $ camctl --port /dev/ttyUSB0 --port /dev/ttyUSB1 load line.cam\n"
        "  $ camctl --port /dev/ttyUSB0 --cl11 0 save 'line-{serial}.cam'\n"
        "  $ camctl --port /dev/ttyUSB0 --port /dev/ttyUSB1 diff  # a column per camera\n"
        "  $ camctl doctor --port /dev/ttyUSB0  # why a port cannot be used, with fixes\n"
        "  $ camctl --port /dev/ttyUSB0 report support.tar.gz  # an archive for support\n"
        "  $ CLSERIALPATH=/opt/grabber/lib camctl --cl2001 0 identify\n\n"
        "Exit status: 0 success (diff and verify: no difference), 1 the camera did not answer\n"
        "or refused (diff and verify: a difference), 2 usage error, 3 the port cannot be opened\n"
        "or its device went away during the command, 4 a file cannot be read, written or used,\n"
        "130 interrupted by Ctrl-C (SIGINT), 143 terminated (SIGTERM); both stop after the\n"
        "exchange in flight and leave the camera as a cancel does.\n"
        "Every failure is one line on stderr that says what failed and where; with --json the\n"
        "document is printed only on success.\n"
        "\nSeveral cameras: the command runs on every camera at once, each on a line of its own.\n"
        "Every line printed starts with the camera's port and serial number; --json prints one\n"
        "array with an object per camera (port, identity, exit, result, error). A camera that\n"
        "fails does not stop the others; the run exits with the worst status (2, then 3, 4, 1).\n"
        "save and lut-read take a file-name pattern with {serial}, {port}, {n} (the camera's\n"
        "place on the command line) or {model}; a pattern that gives two cameras one name is\n"
        "refused before anything is read. --trace takes {port} or {n}. terminal, report and\n"
        "doctor work on one camera at a time.\n");
}

}  // namespace cam::cli
