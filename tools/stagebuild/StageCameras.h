// StageCameras: the camera sets a stage gets and their defaults (a layout's `camera` statement
// changes any of them): the default and result sets on every stage, a step-off set on step-off
// stages and "StartTrainCameraSet" on ride stages.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/stagebuild/Expression.h"
#include "tools/stagebuild/InstanceGeometry.h"

namespace stagebuild {

struct CameraSetSpec {
    std::string kind;  // the layout's word: default, result, stepoff, ride
    int type = 0;      // the camera manager's type: 0 default, 1 result, 2 ride, 3 step-off
    Json params;       // CameraSet template parameters; "name" is the set's object name
};

struct StageTrainView {
    std::string train;  // the element name of the train the player steps off or boards
    WorldPoint doorway;  // its step-off point, on the platform in front of the doorway
    double outwardYaw = 0.0;
};

// start and startYaw: where and how the player sets out. stepOff and ride: the train of a
// step-off or a ride stage.
std::vector<CameraSetSpec> StageCameraSets(Point start, double startYaw, const std::optional<StageTrainView>& stepOff,
                                           const std::optional<StageTrainView>& ride);

}  // namespace stagebuild
