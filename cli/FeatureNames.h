#pragma once
// Suggestions for a mistyped feature name: the known names nearest to it by edit distance,
// letter case ignored.

#include <string>
#include <vector>

namespace cam::cli {

// Number of single-character insertions, deletions and substitutions that turn `a` into `b`,
// letter case ignored.
size_t EditDistance(const std::string& a, const std::string& b);

// At most `count` of `names`, nearest to `text` first, word by word (a word's beginning counts as
// the word, so "expo time" is nearest to "Exposure Time"). Ties keep the order of `names`.
std::vector<std::string> ClosestNames(const std::string& text,
                                      const std::vector<std::string>& names, size_t count);

}  // namespace cam::cli
