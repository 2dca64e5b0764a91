/*
 * Fills a file name pattern with one camera's values and finds names that would clash. The pattern
 * functions share one scanner, ForEachBrace, and differ in what their callback does with a brace
 * and when it stops the scan. A run on several cameras calls PatternError before any camera is
 * opened, then MissingPlaceholder and ExpandPattern for each camera, and SameName on the finished
 * names. Expansion reports no error itself, so those earlier checks must come first.
 */
#include "cli/FilePattern.h"

#include <filesystem>
#include <map>

#include "comm/Transport.h"
#include "protocol/ShownText.h"

namespace cam::cli {

namespace {

constexpr const char* kPlaceholders[] = {"{serial}", "{port}", "{n}", "{model}"};

std::string SafePiece(const std::string& text) {
    // Works byte by byte, so a two-byte UTF-8 letter becomes "__". A '/' is replaced too, which
    // keeps a value from adding a directory: "AB 1/2" gives "AB_1_2".
    std::string piece = text;
    for (char& c : piece) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '+' || c == '-';
        if (!plain) c = '_';
    }
    // Neither "" nor ".." may stand for a camera's part of a name.
    if (piece.empty() || piece.find_first_not_of('.') == std::string::npos) piece = "_" + piece;
    return piece;
}

std::optional<std::string> ValueOf(const std::string& placeholder, const CameraLabel& camera) {
    if (placeholder == "{serial}") return camera.serial;
    if (placeholder == "{model}") return camera.model;
    if (placeholder == "{port}") return camera.portToken;
    // Whatever is not matched above counts as {n}, so callers check Known first.
    return std::to_string(camera.n);
}

// Calls `each` with every "{...}" of `pattern` and its position; stops when it returns false.
template <typename Each>
void ForEachBrace(const std::string& pattern, Each each) {
    size_t open = pattern.find('{');
    while (open != std::string::npos) {
        // An opening brace without a closing one hands over the rest of the pattern, which Known
        // rejects: "a{n" gives "{n".
        const size_t close = pattern.find('}', open);
        const std::string brace =
            pattern.substr(open, close == std::string::npos ? std::string::npos : close - open + 1);
        if (!each(brace, open)) return;
        open = pattern.find('{', open + brace.size());
    }
}

bool Known(const std::string& brace) {
    for (const char* p : kPlaceholders)
        if (brace == p) return true;
    return false;
}

}  // namespace

std::string CameraLabel::Prefix() const {
    return port + " (serial " + (serial ? EscapeControls(*serial) : std::string("unknown")) + ")";
}

std::string PatternError(const std::string& pattern) {
    std::string error;
    bool any = false;
    ForEachBrace(pattern, [&](const std::string& brace, size_t) {
        if (!Known(brace)) error = "unknown placeholder " + brace + " in " + pattern;
        any = true;
        return error.empty();
    });
    if (!error.empty()) return error;
    if (!any)
        return pattern +
               " would be the same file for every camera: put {serial}, {port}, {n} or {model} "
               "in the name";
    return {};
}

std::string MissingPlaceholder(const std::string& pattern, const CameraLabel& camera) {
    std::string missing;
    ForEachBrace(pattern, [&](const std::string& brace, size_t) {
        if (Known(brace) && !ValueOf(brace, camera)) missing = brace;
        return missing.empty();
    });
    return missing;
}

std::string ExpandPattern(const std::string& pattern, const CameraLabel& camera) {
    std::string name;
    size_t done = 0;
    ForEachBrace(pattern, [&](const std::string& brace, size_t at) {
        // For "line-{serial}.cam" and serial "AB 12", `at` is 5, so "line-" is copied, then
        // "AB_12"; `done` becomes 5 + 8 = 13, and the tail ".cam" is added after the scan.
        name += pattern.substr(done, at - done);
        const std::optional<std::string> value =
            Known(brace) ? ValueOf(brace, camera) : std::nullopt;
        name += value ? SafePiece(*value) : brace;
        done = at + brace.size();
        return true;
    });
    return name + pattern.substr(done);
}

std::string PortToken(const std::string& devicePath, Transport mode, int portIndex) {
    static const char* const kClNames[] = {"COM", "cl2000-", "cl2001-", "cl11-"};
    if (!devicePath.empty()) {
        const std::string dev = "/dev/";
        return SafePiece(devicePath.starts_with(dev) ? devicePath.substr(dev.size()) : devicePath);
    }
    if (!ValidTransport(mode)) return SafePiece(std::to_string(portIndex));
    // COM names count from 1, so port index 0 gives "COM1", while Camera Link names keep the
    // index, as in "cl11-0".
    return kClNames[TransportIndex(mode)] +
           std::to_string(mode == Transport::ComPort ? portIndex + 1 : portIndex);
}

std::string SameName(const std::vector<std::string>& names,
                     const std::vector<const CameraLabel*>& cameras) {
    std::map<std::string, size_t> first;
    for (size_t i = 0; i < names.size(); ++i) {
        // Normalizing makes "out/./a.cam" and "out/a.cam" the same key. It works on the text alone
        // and does not consult the disk, so links are not resolved.
        const std::string key = std::filesystem::path(names[i]).lexically_normal().string();
        const auto [at, fresh] = first.emplace(key, i);
        if (!fresh) return names[i] + ": " + cameras[at->second]->port + " and " + cameras[i]->port;
    }
    return {};
}

}  // namespace cam::cli
