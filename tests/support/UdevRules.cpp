/*
 * Parses the text of a udev rule file into rules and evaluates such rules against a device given
 * as a map. Lines ending in a backslash are joined first, then the keys of a rule are read from
 * left to right and checked against a table of which keys match, which assign and which take
 * braces. A syntax error ends the parse at once; checks that need the whole text, such as a GOTO's
 * label, run after the last line.
 */
#include "support/UdevRules.h"

#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace cam::test {

namespace {

// Match keys take == and !=, Assign keys take the other operators, Both takes either;
// ParseOperator enforces it.
enum class Use { Match, Assign, Both };

struct KnownKey {
    const char* name;
    Use use;
    bool attribute;  // written KEY{attribute}
};

// The keys of udev(7).
constexpr KnownKey kKeys[] = {
    {"ACTION", Use::Match, false},    {"DEVPATH", Use::Match, false},
    {"KERNEL", Use::Match, false},    {"KERNELS", Use::Match, false},
    {"SUBSYSTEM", Use::Match, false}, {"SUBSYSTEMS", Use::Match, false},
    {"DRIVER", Use::Match, false},    {"DRIVERS", Use::Match, false},
    {"ATTRS", Use::Match, true},      {"TAGS", Use::Match, false},
    {"TEST", Use::Match, true},       {"PROGRAM", Use::Match, false},
    {"RESULT", Use::Match, false},    {"CONST", Use::Match, true},
    {"ATTR", Use::Both, true},        {"SYSCTL", Use::Both, true},
    {"ENV", Use::Both, true},         {"TAG", Use::Both, false},
    {"NAME", Use::Both, false},       {"SYMLINK", Use::Both, false},
    {"OWNER", Use::Assign, false},    {"GROUP", Use::Assign, false},
    {"MODE", Use::Assign, false},     {"SECLABEL", Use::Assign, true},
    {"RUN", Use::Assign, false},      {"LABEL", Use::Assign, false},
    {"GOTO", Use::Assign, false},     {"IMPORT", Use::Assign, true},
    {"OPTIONS", Use::Assign, false},
};

// The result points into the static table, so it stays valid; null means the key is unknown.
const KnownKey* FindKey(const std::string& name) {
    for (const KnownKey& known : kKeys)
        if (name == known.name) return &known;
    return nullptr;
}

// Reads one rule line; on failure returns the reason.
class LineParser {
  public:
    explicit LineParser(const std::string& text) : text_(text) {}

    // Returns an empty string on success. A comma must be followed by another key, so a trailing
    // comma ends in "expected a key name". Keys read before an error stay in `keys`.
    std::string Parse(std::vector<UdevKey>& keys) {
        while (true) {
            SkipBlanks();
            UdevKey key;
            if (std::string error = ParseKey(key); !error.empty()) return error;
            keys.push_back(key);
            SkipBlanks();
            if (pos_ == text_.size()) return {};
            if (text_[pos_] != ',') return "expected ',' after " + key.FullName();
            ++pos_;
        }
    }

  private:
    void SkipBlanks() {
        while (pos_ < text_.size() && std::isblank(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }

    // Each step leaves pos_ just behind what it read, so the order name, braces, operator, value
    // is fixed.
    std::string ParseKey(UdevKey& key) {
        while (pos_ < text_.size() &&
               (std::isupper(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
            key.name += text_[pos_++];
        if (key.name.empty()) return "expected a key name";
        const KnownKey* known = FindKey(key.name);
        if (!known) return "unknown key \"" + key.name + "\"";
        if (std::string error = ParseAttribute(*known, key); !error.empty()) return error;
        if (std::string error = ParseOperator(*known, key); !error.empty()) return error;
        return ParseValue(key);
    }

    std::string ParseAttribute(const KnownKey& known, UdevKey& key) {
        // IMPORT is the one key marked with an attribute that may also stand without braces.
        const bool braced = pos_ < text_.size() && text_[pos_] == '{';
        if (!braced)
            return known.attribute && key.name != "IMPORT" ? key.name + " needs {...}" : "";
        if (!known.attribute) return key.name + " takes no {...}";
        // The first closing brace ends the attribute: ATTRS{idVendor} gives "idVendor", and pos_
        // moves on to the operator.
        const size_t close = text_.find('}', pos_);
        if (close == std::string::npos) return "unclosed { after " + key.name;
        key.attribute = text_.substr(pos_ + 1, close - pos_ - 1);
        pos_ = close + 1;
        return key.attribute.empty() ? key.name + " has an empty {}" : "";
    }

    std::string ParseOperator(const KnownKey& known, UdevKey& key) {
        SkipBlanks();
        // The two-character operators come before "=". Tried first, "=" would also take the start
        // of "==" and leave the second '=' where the opening quote is expected.
        for (const char* op : {"==", "!=", "+=", "-=", ":=", "="}) {
            if (text_.compare(pos_, std::char_traits<char>::length(op), op) == 0) {
                key.op = op;
                pos_ += key.op.size();
                break;
            }
        }
        if (key.op.empty()) return "expected an operator after " + key.FullName();
        // The operator decides whether a key matches or assigns: GROUP=="x" and KERNEL="x" are
        // both refused, while ATTR{x} may be used either way.
        if (key.IsMatch() && known.use == Use::Assign)
            return key.FullName() + " cannot be matched with " + key.op;
        if (!key.IsMatch() && known.use == Use::Match)
            return key.FullName() + " cannot be assigned with " + key.op;
        return {};
    }

    std::string ParseValue(UdevKey& key) {
        SkipBlanks();
        if (pos_ == text_.size() || text_[pos_] != '"')
            return "the value of " + key.FullName() + " must be in double quotes";
        // Starts behind the opening quote. A backslash makes the next character part of the value,
        // so \" does not end it: "a\"b" is read as a"b.
        for (++pos_; pos_ < text_.size() && text_[pos_] != '"'; ++pos_) {
            if (text_[pos_] == '\\' && pos_ + 1 < text_.size()) ++pos_;
            key.value += text_[pos_];
        }
        if (pos_ == text_.size()) return "unterminated value of " + key.FullName();
        ++pos_;
        return CheckValue(key);
    }

    static std::string CheckValue(const UdevKey& key) {
        // An empty value does not count as octal, so MODE="" is refused as well. "0660" passes,
        // "0680" fails on the 8.
        const bool octal =
            !key.value.empty() && key.value.find_first_not_of("01234567") == std::string::npos;
        if (key.name == "MODE" && !octal) return "MODE must be an octal number";
        if ((key.name == "GROUP" || key.name == "OWNER") && key.value.empty())
            return key.name + " is empty";
        return {};
    }

    // A reference, so the text must outlive the parser. The temporary that ParseUdevRules passes
    // lives until the end of the expression that calls Parse.
    const std::string& text_;
    size_t pos_ = 0;
};

// One matching alternative is enough: for "cp210x|ftdi*" and the value "ftdi_sio" the first fails
// and the second matches. Without fnmatch flags, * also covers a slash.
bool GlobMatches(const std::string& pattern, const std::string& value) {
    std::istringstream alternatives(pattern);
    std::string alternative;
    while (std::getline(alternatives, alternative, '|'))
        if (fnmatch(alternative.c_str(), value.c_str(), 0) == 0) return true;
    return false;
}

// Anything but == and != counts as an assignment here, so a rule holding just a LABEL passes.
std::string CheckRule(const UdevRule& rule, const std::vector<std::string>& labels) {
    const bool assigns = std::any_of(rule.keys.begin(), rule.keys.end(),
                                     [](const UdevKey& key) { return !key.IsMatch(); });
    if (!assigns) return "the rule only matches and has no effect";
    for (const UdevKey& key : rule.keys)
        if (key.name == "GOTO" &&
            std::find(labels.begin(), labels.end(), key.value) == labels.end())
            return "GOTO \"" + key.value + "\" has no LABEL";
    return {};
}

// Collected from the complete rule list before checking, since a GOTO usually names a label
// further down.
std::vector<std::string> Labels(const std::vector<UdevRule>& rules) {
    std::vector<std::string> labels;
    for (const UdevRule& rule : rules)
        for (const UdevKey& key : rule.keys)
            if (key.name == "LABEL") labels.push_back(key.value);
    return labels;
}

}  // namespace

std::string UdevKey::FullName() const {
    return attribute.empty() ? name : name + "{" + attribute + "}";
}

UdevParseResult ParseUdevRules(const std::string& text) {
    UdevParseResult result;
    std::istringstream lines(text);
    std::string line, rule;
    int number = 0, first = 0;
    while (std::getline(lines, line)) {
        ++number;
        // getline leaves the '\r' of a CRLF line end. It has to go before the backslash test, or a
        // continued line would not be seen as one.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (rule.empty()) first = number;
        const bool joined = !line.empty() && line.back() == '\\';
        rule += joined ? line.substr(0, line.size() - 1) : line;
        if (joined) continue;
        const size_t start = rule.find_first_not_of(" \t");
        if (start != std::string::npos && rule[start] != '#') {
            UdevRule parsed{first, {}};
            if (std::string error = LineParser(rule.substr(start)).Parse(parsed.keys);
                !error.empty()) {
                result.error = "line " + std::to_string(first) + ": " + error;
                return result;
            }
            result.rules.push_back(parsed);
        }
        rule.clear();
    }
    // Text still pending here means that the last line asked for a continuation that never came.
    if (!rule.empty()) result.error = "line " + std::to_string(first) + ": ends with a backslash";
    const std::vector<std::string> labels = Labels(result.rules);
    for (const UdevRule& parsed : result.rules) {
        if (std::string error = CheckRule(parsed, labels); !error.empty()) {
            result.error = "line " + std::to_string(parsed.line) + ": " + error;
            break;
        }
    }
    return result;
}

bool UdevRuleMatches(const UdevRule& rule, const UdevDevice& device) {
    for (const UdevKey& key : rule.keys) {
        // Assignments have no say in matching, so a rule without match keys applies to any device.
        if (!key.IsMatch()) continue;
        const auto found = device.find(key.FullName());
        // A key the device lacks is compared as "": then "*" matches and KEY!="x" holds.
        const bool hit = GlobMatches(key.value, found == device.end() ? "" : found->second);
        // The hit must be true for == and false for !=. DRIVERS!="cp210x" on a cp210x device is a
        // hit with the other operator, so the rule fails.
        if (hit != (key.op == "==")) return false;
    }
    return true;
}

std::map<std::string, std::string> UdevAssignments(const std::vector<UdevRule>& rules,
                                                   const UdevDevice& device) {
    std::map<std::string, std::string> assigned;
    for (const UdevRule& rule : rules) {
        if (!UdevRuleMatches(rule, device)) continue;
        // The full name is the index, so ENV{A} and ENV{B} stay apart while a second GROUP
        // replaces the first.
        for (const UdevKey& key : rule.keys)
            if (!key.IsMatch()) assigned[key.FullName()] = key.value;
    }
    return assigned;
}

}  // namespace cam::test
