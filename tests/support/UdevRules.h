#pragma once
// A checker for udev rule files, after udev(7): one rule per line (a backslash at the end joins
// the next line), '#' starts a comment line, keys are separated by commas, each written as
// KEY{attribute}OP"value". It knows which keys match and which assign, and evaluates a rule's
// matches against a device, so a test can see which devices a rule reaches and what it sets.
// Used where the installed udevadm has no "verify".

#include <map>
#include <string>
#include <vector>

namespace cam::test {

struct UdevKey {
    std::string name;       // "ATTR"
    std::string attribute;  // "latency_timer", empty for keys without one
    std::string op;         // "==", "!=", "=", "+=", "-=", ":="
    std::string value;      // without the quotes

    bool IsMatch() const { return op == "==" || op == "!="; }
    // "ATTR{latency_timer}", "GROUP"
    std::string FullName() const;
};

struct UdevRule {
    int line = 0;  // the rule's first line, from 1
    std::vector<UdevKey> keys;
};

struct UdevParseResult {
    std::vector<UdevRule> rules;
    std::string error;  // "line N: what is wrong"; empty when the text is valid
};

UdevParseResult ParseUdevRules(const std::string& text);

// A device event as the rules see it: key -> value ("ACTION" -> "add", "SUBSYSTEM" -> "tty",
// "DRIVERS" -> "cp210x", "ATTRS{idVendor}" -> "10c4"). A key the device lacks is empty.
using UdevDevice = std::map<std::string, std::string>;

// True when every match key of the rule holds: the value is a shell glob, '|' separates
// alternatives; "==" needs one alternative to match, "!=" none.
bool UdevRuleMatches(const UdevRule& rule, const UdevDevice& device);

// The assignments of every rule that matches the device, later ones replacing earlier ones:
// "GROUP" -> "dialout", "ENV{ID_MM_DEVICE_IGNORE}" -> "1".
std::map<std::string, std::string> UdevAssignments(const std::vector<UdevRule>& rules,
                                                   const UdevDevice& device);

}  // namespace cam::test
