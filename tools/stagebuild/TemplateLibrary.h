// TemplateLibrary: the stage templates (assets/Prefabs/Stage/*.json) and their expansion.
// A template is a prefab node tree with parameters: "$params" (names and defaults) on its
// root, "${expr}" in any string value, and the node directives "$let", "$if", "$repeat", "$template"
// (with "$with"), "$prefab" (with "$prefabComponents" and "$keep"), "$label" and "$footprint";
// a component entry may carry "$if" as well. Every expression also sees the stage types by
// name (TrainType.StepOff, ClearType.ItemComplete; StageTypes.h). Strings
// "#label" and "#label*" in component fields become the ids of labelled objects of the same
// instance; "@Name..." strings are left for the scene (see SceneAssembler). docs/stages.md
// describes the format.
#pragma once

#include <map>
#include <string>

#include "tools/stagebuild/Expression.h"
#include "tools/stagebuild/IdAllocator.h"

namespace stagebuild {

class TemplateLibrary {
public:
    explicit TemplateLibrary(std::string assetRoot) : root(std::move(assetRoot)) {}

    const std::string& AssetRoot() const { return root; }
    // The JSON of an asset key ("Prefabs/Stage/Coin"), read once; null when there is no file.
    const Json* Find(const std::string& key);
    const Json& Get(const std::string& key);  // throws StageError when there is no file
    // The parameters a template declares, with their defaults.
    Json Params(const std::string& key);
    // The template as a node tree with ids, its parameters set (the rest keep their defaults).
    // A parameter it does not declare, or a value of another type than its default, is an error.
    Json Expand(const std::string& key, const Json& params, IdAllocator& ids);

private:
    std::string root;
    std::map<std::string, Json> files;
    std::map<std::string, bool> missing;
};

// Keeps only what the engine reads: drops "$label", "$footprint" and the other "$" keys.
void StripDirectives(Json& node);

}  // namespace stagebuild
