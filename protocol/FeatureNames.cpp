/*
 * Resolves a feature typed by a person to a command and, when that fails, suggests the nearest
 * captions. FindFeature tries the captions and then a command number; UnknownFeatureText passes
 * the captions to ClosestNames, which ranks them by the pair from Distance, itself built on
 * EditDistance. OutOfRangeText stands apart and checks a value against the limits of its row.
 */
#include "protocol/FeatureNames.h"

#include <algorithm>
#include <cctype>
#include <numeric>

#include "protocol/CommandTable.h"
#include "protocol/ControlBindingTable.h"
#include "protocol/ModelConfig.h"
#include "protocol/ValueText.h"

namespace cam {

namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    // The added space ends the last word, and runs of separators give no empty words: "expo__time"
    // becomes "expo" and "time".
    for (char c : text + ' ') {
        if (c != ' ' && c != '_' && c != '-') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// How far each word of `text` is from the nearest word of `name`, a word's beginning counting
// as the word ("expo" is "Exposure"), summed; then the plain distance of the whole texts.
std::pair<size_t, size_t> Distance(const std::string& text, const std::string& name) {
    const std::vector<std::string> nameWords = Words(name);
    size_t words = 0;
    for (const std::string& w : Words(text)) {
        // Dropping the whole word costs its length, so that is the ceiling, and also the result
        // when the name has no words. "expo time" against "Exposure Time" scores 0 for both words
        // and 4 for the whole texts, giving {0, 4}.
        size_t best = w.size();
        for (const std::string& n : nameWords)
            best = std::min({best, EditDistance(w, n), EditDistance(w, n.substr(0, w.size()))});
        words += best;
    }
    return {words, EditDistance(text, name)};
}

}  // namespace

size_t EditDistance(const std::string& first, const std::string& second) {
    const std::string a = Lower(first), b = Lower(second);
    std::vector<size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), size_t{0});
    for (size_t i = 1; i <= a.size(); ++i) {
        // One row serves the whole table: before the inner loop, row[j] is the distance from the
        // first i - 1 characters of a to the first j of b. Overwriting row[j - 1] destroys the
        // value a substitution needs, so diagonal carries it over.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::vector<std::string> ClosestNames(const std::string& text,
                                      const std::vector<std::string>& names, size_t count) {
    std::vector<size_t> order(names.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::vector<std::pair<size_t, size_t>> distance(names.size());
    for (size_t i = 0; i < names.size(); ++i) distance[i] = Distance(text, names[i]);
    // Pairs compare by their first number, so the whole-text distance only settles names whose
    // words are equally near.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t x, size_t y) { return distance[x] < distance[y]; });
    std::vector<std::string> closest;
    for (size_t i = 0; i < order.size() && closest.size() < count; ++i)
        closest.push_back(names[order[i]]);
    return closest;
}

bool FindFeature(const ControlBindingTable& bindings, const std::string& text, FeatureRef& out) {
    // A caption wins over a number. When neither matches, the row is left empty and cmdId
    // unchanged.
    out.row = bindings.FindByCaption(text);
    if (out.row) {
        out.cmdId = bindings.row(*out.row).cmdId;
        return true;
    }
    const std::optional<int32_t> number = ParseValueText(text);
    const std::optional<CmdId> id = number ? CmdFromNumber(*number) : std::nullopt;
    if (!id) return false;
    out.cmdId = *id;
    // Stays empty for a command without a binding row, which still counts as found.
    out.row = bindings.FindByCmdId(*id);
    return true;
}

std::string UnknownFeatureText(const ControlBindingTable& bindings, const std::string& text) {
    std::vector<std::string> captions;
    for (int i = 0; i < bindings.size(); ++i) captions.push_back(bindings.row(i).caption);
    std::string why = "no feature \"" + text + "\" (give a caption or a command ID 0 to 123)";
    const std::vector<std::string> closest = ClosestNames(text, captions, 3);
    for (size_t i = 0; i < closest.size(); ++i)
        why += (i == 0 ? "; the closest captions are \"" : ", \"") + closest[i] + "\"";
    return why;
}

std::string OutOfRangeText(const BindingRow& row, CameraFamily family, int value) {
    // The range is the camera family's: a 16k camera takes widths an 8k one refuses.
    const auto range = FamilyRange(row, family);
    // Both ends are allowed, because FamilyRange has already moved open bounds inward: open limits
    // 0 and 10 arrive as 1 and 9.
    if (!range || (value >= range->minValue && value <= range->maxValue)) return "";
    return "\"" + std::string(row.caption) + "\" takes " + std::to_string(range->minValue) +
           " to " + std::to_string(range->maxValue) + " on a " + FamilyName(family) + " camera";
}

}  // namespace cam
