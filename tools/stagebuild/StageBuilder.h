// StageBuilder: turns one stage layout into the engine's scene file. Each kind of layout
// statement maps to a stage template (the table at the top of StageBuilder.cpp); the
// builder places the instances, cuts the walkable floor around props, adds the parts every
// stage has (managers, main camera with its camera sets, light, ground, markers, player)
// and checks the intended route before anything is written.
#pragma once

#include <string>
#include <vector>

#include "game/core/master/MasterStageCollection.h"
#include "tools/stagebuild/Expression.h"
#include "tools/stagebuild/LayoutFile.h"
#include "tools/stagebuild/TemplateLibrary.h"

namespace stagebuild {

struct StageBuildResult {
    std::string sceneName;  // the scene the layout builds ("Stage01")
    Json scene;           // {"roots": [...]}, ready to write
    std::string summary;  // one line: the route's length and times against the limit
};

// The stage master table ({"masterList": [rows]}), read by the game's own reader: a row with
// a field of the wrong type or a clear or train type out of range is a StageError naming it.
class StageTable {
public:
    using Row = game::Master::MasterStageCollection::Row;
    explicit StageTable(const Json& asset);
    const std::vector<Row>& Rows() const { return rows; }

private:
    std::vector<Row> rows;
};

class StageBuilder {
public:
    // masterTable: the stage table; each layout names its row by its scene. Throws StageError
    // when the table cannot be read.
    StageBuilder(TemplateLibrary& templates, const Json& masterTable) : templates(templates), master(masterTable) {}

    // Throws StageError naming the layout file and line (or the template) of the first problem.
    StageBuildResult Build(const LayoutFile& layout);

private:
    TemplateLibrary& templates;
    StageTable master;
};

}  // namespace stagebuild
