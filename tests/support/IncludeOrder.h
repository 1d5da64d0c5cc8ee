// Test tooling for the include order: the #include lines of a tree of sources, and a check of
// each against the declared order of the trees (engine, sdk, game) and of the folders inside one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test {

struct IncludeLine {
    std::string file;    // from the repository root: "engine/ui/Canvas.cpp"
    int line = 0;        // 1-based
    std::string target;  // as written: "engine/core/World.h"
    bool quoted = true;  // "..." rather than <...>
};

// The #include lines of one file's text, in line order.
std::vector<IncludeLine> ParseIncludes(const std::string& file, const std::string& text);
// Every #include of the sources and headers under root/tree, by path then line.
std::vector<IncludeLine> ReadIncludes(const std::filesystem::path& root, const std::string& tree);

// Folders of one tree in layers, lowest first. A file may include its own folder and the layers
// before its own. "" names the files at the top of the tree (not in a folder).
struct FolderLayer {
    std::vector<std::string> folders;
    bool oneLayer = false;          // its folders may include one another
    bool onFirstLayerAlone = false;  // its folders may include the first layer, no other before it
};

struct FolderOrder {
    std::string tree;  // "engine"
    std::vector<FolderLayer> layers;
};

struct IncludeRules {
    std::vector<std::string> trees;  // lowest first; a tree may include itself and those before it
    std::vector<FolderOrder> orders;  // a tree without one may include any of its own files
};

// One line per include against the rules ("file:line: #include "x": why"). Empty when all is
// well.
std::vector<std::string> CheckIncludes(const std::vector<IncludeLine>& includes, const IncludeRules& rules);

}  // namespace test
