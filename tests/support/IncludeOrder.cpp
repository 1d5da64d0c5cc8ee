// Reading #include lines and judging them against the declared order.
#include "tests/support/IncludeOrder.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace test {

namespace fs = std::filesystem;

namespace {

// "engine/render/gl/GLRenderer.cpp" -> tree "engine", folder "render"; a file at the top of
// its tree has the folder "".
struct Place {
    // Empty when the path has no slash at all, as in <vector>.
    std::string tree;
    std::string folder;
};

// Only the first two slashes count, so "engine/render/gl/A.h" and "engine/render/B.h" are in the
// same folder, while "engine/A.h" is at the top of its tree.
Place PlaceOf(const std::string& path) {
    const auto first = path.find('/');
    if (first == std::string::npos) return {"", ""};
    const auto second = path.find('/', first + 1);
    return {path.substr(0, first), second == std::string::npos ? "" : path.substr(first + 1, second - first - 1)};
}

// An empty folder gets words of its own, since "engine/" with nothing after it would read badly in
// a message.
std::string Describe(const std::string& tree, const std::string& folder) {
    return folder.empty() ? tree + "'s top-level files" : tree + "/" + folder;
}

// Index of the first layer that lists the folder, 0 being the lowest; a folder listed twice counts
// as being in the lower layer. No value means the folder was never declared, which the caller
// reports instead of letting it through.
std::optional<size_t> LayerOf(const FolderOrder& order, const std::string& folder) {
    for (size_t i = 0; i < order.layers.size(); ++i) {
        const auto& folders = order.layers[i].folders;
        if (std::find(folders.begin(), folders.end(), folder) != folders.end()) return i;
    }
    return std::nullopt;
}

// Why a file of `from` may not include one of `to` (same tree), or nothing when it may.
std::optional<std::string> AgainstFolderOrder(const FolderOrder& order, const std::string& from, const std::string& to) {
    // Stands before the layer lookups, so files of one folder may include one another even when
    // that folder is in no declared layer.
    if (from == to) return std::nullopt;
    const auto fromLayer = LayerOf(order, from);
    if (!fromLayer) return Describe(order.tree, from) + " is in no layer of the declared order";
    const auto toLayer = LayerOf(order, to);
    if (!toLayer) return Describe(order.tree, to) + " is in no layer of the declared order";
    const FolderLayer& layer = order.layers[*fromLayer];
    const std::string a = Describe(order.tree, from);
    const std::string b = Describe(order.tree, to);
    // With the layers core, then ui and assets, then app (0, 1, 2), ui including app is 2 > 1 and
    // is refused here, while ui including core is 0 < 1 and goes on to the last check.
    if (*toLayer > *fromLayer) return a + " may not include " + b + ", which comes after it";
    if (*toLayer == *fromLayer) {
        if (layer.oneLayer) return std::nullopt;
        return a + " may not include " + b + ": they share a layer, and neither knows the other";
    }
    // The target is in a lower layer by now. A layer at index 3 with this flag may reach layer 0,
    // but not 1 or 2.
    if (layer.onFirstLayerAlone && *toLayer != 0)
        return a + " stands on the first layer alone and may not include " + b;
    return std::nullopt;
}

// Why this include goes against the rules, or nothing when it follows them.
std::optional<std::string> Judge(const IncludeLine& include, const IncludeRules& rules) {
    // Both paths are taken as starting at the repository root, which is what makes their trees and
    // folders comparable.
    const Place from = PlaceOf(include.file);
    const Place to = PlaceOf(include.target);
    const auto treeIndex = [&rules](const std::string& tree) -> std::optional<size_t> {
        auto it = std::find(rules.trees.begin(), rules.trees.end(), tree);
        if (it == rules.trees.end()) return std::nullopt;
        return static_cast<size_t>(it - rules.trees.begin());
    };
    const auto toTree = treeIndex(to.tree);
    // A target outside the declared trees is accepted in angle brackets only. A quoted "Canvas.h"
    // is reported even if it lies beside the including file, because its path names no tree.
    if (!toTree) {
        if (!include.quoted) return std::nullopt;  // a library's header
        std::string trees;
        for (const std::string& tree : rules.trees) trees += (trees.empty() ? "" : ", ") + tree + "/";
        return "a quoted include names a file of " + trees + " from the repository root";
    }
    const auto fromTree = treeIndex(from.tree);
    // A file outside the declared trees has no rank, so it may include none of them. With the
    // trees engine, sdk, game, a file of engine including sdk is 1 > 0 and is refused.
    if (!fromTree || *toTree > *fromTree) return from.tree + "/ may not include " + to.tree + "/";
    if (*toTree < *fromTree) return std::nullopt;
    // Both files are in the same tree from here on. The first order declared for that tree decides
    // alone.
    for (const FolderOrder& order : rules.orders)
        if (order.tree == from.tree) return AgainstFolderOrder(order, from.folder, to.folder);
    return std::nullopt;
}

}  // namespace

// Matches text line by line and does not run the preprocessor, so an include under a false #if is
// listed too. One behind // is not, since only blanks may stand before the #. Group 1 is the
// opening mark, which tells quotes from angle brackets, and group 2 is the path. Lines that do not
// match are counted as well, so the number is the line's place in the file.
std::vector<IncludeLine> ParseIncludes(const std::string& file, const std::string& text) {
    static const std::regex INCLUDE(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<IncludeLine> out;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch match;
        if (std::regex_search(line, match, INCLUDE)) out.push_back({file, number, match[2].str(), match[1].str() == "\""});
    }
    return out;
}

std::vector<IncludeLine> ReadIncludes(const fs::path& root, const std::string& tree) {
    static const std::set<std::string> SOURCES = {".h", ".hpp", ".inl", ".cpp", ".cc"};
    // Kept relative to the root and with forward slashes on every platform, the form PlaceOf can
    // split.
    std::vector<std::string> files;
    // Throws when root/tree does not exist, so a misspelt tree does not pass as one without
    // includes.
    for (const auto& entry : fs::recursive_directory_iterator(root / tree))
        if (entry.is_regular_file() && SOURCES.count(entry.path().extension().string()))
            files.push_back(entry.path().lexically_relative(root).generic_string());
    // Directory iteration has no set order; sorting keeps the list the same from run to run and
    // from machine to machine.
    std::sort(files.begin(), files.end());
    std::vector<IncludeLine> out;
    for (const std::string& file : files) {
        std::ifstream in(root / file);
        std::stringstream text;
        text << in.rdbuf();
        auto includes = ParseIncludes(file, text.str());
        out.insert(out.end(), includes.begin(), includes.end());
    }
    return out;
}

// Goes on after a problem, so one run reports all of them in the order of the input. The target is
// put back into its quotes or brackets to show the include as it was written.
std::vector<std::string> CheckIncludes(const std::vector<IncludeLine>& includes, const IncludeRules& rules) {
    std::vector<std::string> problems;
    for (const IncludeLine& include : includes) {
        const auto why = Judge(include, rules);
        if (!why) continue;
        problems.push_back(include.file + ":" + std::to_string(include.line) + ": #include " +
                           (include.quoted ? "\"" + include.target + "\"" : "<" + include.target + ">") + ": " + *why);
    }
    return problems;
}

}  // namespace test
