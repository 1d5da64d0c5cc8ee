// SceneAssembler: the roots of a generated scene file and the references between its parts.
// Stage elements (a train, the player, a camera set) are marked with a name and a kind; any
// component field may then say "@Name" (the element's root object), "@Name?" (the same, or
// null when the stage has no such element), "@Name#label" / "@Name#label*" (labelled objects
// inside it) or "@all:kind" (every element of a kind, in layout order).
#pragma once

#include <string>
#include <vector>

#include "tools/stagebuild/Expression.h"

namespace stagebuild {

class SceneAssembler {
public:
    void AddRoot(Json node) { roots.push_back(std::move(node)); }
    // Makes node findable as "@name" and as one of "@all:kind".
    static void MarkElement(Json& node, const std::string& name, const std::string& kind);

    // {"roots": [...]} with every "@" reference resolved and the template directives dropped.
    Json Finish();

private:
    std::vector<Json> roots;
};

// The scene file's text: objects indented, short lists of numbers kept on one line.
std::string WriteSceneText(const Json& scene);

}  // namespace stagebuild
