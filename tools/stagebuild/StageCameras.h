// StageCameras: the camera sets a stage gets and their defaults (a layout's `camera` statement
// changes any of them): the default and result sets on every stage, a step-off set on step-off
// stages and "StartTrainCameraSet" on ride stages. Step-off stages also get
// "StepOffIntroCameraSet", which the camera manager does not list: their "Start" timeline
// switches it on from the hand-over to the play's start, so the intro looks the way the player
// sets out (the player still faces the doorway it came out of, and the default view turns with
// the player).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/stagebuild/Expression.h"
#include "tools/stagebuild/InstanceGeometry.h"

namespace stagebuild {

struct CameraSetSpec {
    std::string kind;  // the layout's word: default, result, stepoff, ride, intro
    int type = 0;      // the camera manager's type: 0 default, 1 result, 2 ride, 3 step-off; -1 not listed
    Json params;       // CameraSet template parameters; "name" is the set's object name
};

struct StageTrainView {
    std::string train;  // the element name of the train the player steps off or boards
    WorldPoint doorway;  // its step-off point, on the platform in front of the doorway
    double outwardYaw = 0.0;
    double setOutYaw = 0.0;  // step-off stages: the way the player sets out from there
};

// start and startYaw: where and how the player sets out. stepOff and ride: the train of a
// step-off or a ride stage.
std::vector<CameraSetSpec> StageCameraSets(Point start, double startYaw, const std::optional<StageTrainView>& stepOff,
                                           const std::optional<StageTrainView>& ride);

}  // namespace stagebuild
