// Where each camera set of a stage stands and what it looks at.
#include "tools/stagebuild/StageCameras.h"

#include <cmath>

namespace stagebuild {

namespace {

constexpr double DEFAULT_BACK = 6.5;       // metres behind the player the default camera follows
constexpr double DEFAULT_UP = 7.0;         // and above its feet
constexpr double DEFAULT_FOV = 55.0;       // degrees, vertical
constexpr double LOOK_AHEAD = 2.0;         // metres ahead of the player it looks (CameraTarget in Player.json)
constexpr double LOOK_AHEAD_UP = 0.5;
constexpr double RESULT_AIM_HEIGHT = 2.3;  // metres above the player's feet the result camera aims

Json Vec(double x, double y, double z) {
    auto n = [](double v) { return NumberJson(std::round(v * 10000.0) / 10000.0); };
    return Json::array({n(x), n(y), n(z)});
}

// A fixed view of a doorway: out from the train over the platform, along it, and up.
Json DoorwayView(const StageTrainView& view, double out, double along, double up) {
    const Point o = Forward(view.outwardYaw), a = Forward(view.outwardYaw + 90);
    return Vec(view.doorway.x + o.x * out + a.x * along, up, view.doorway.z + o.z * out + a.z * along);
}

}  // namespace

std::vector<CameraSetSpec> StageCameraSets(Point start, double startYaw, const std::optional<StageTrainView>& stepOff,
                                           const std::optional<StageTrainView>& ride) {
    // The default one follows the player from behind and above, turning the way its figure
    // faces, and looks at a point a little ahead: the player stands a little below the middle
    // of the picture (above the TURN button, also when a fall has pushed it back towards the
    // camera) with the way ahead above it. The result one looks at the player from in front,
    // aiming above it (the goal run makes the player its look-at target, so the aim offset
    // places it): the player stands in the lower half of the picture, clear of the result
    // panel in the upper half. Their first place is where the player sets out.
    auto around = [&](double forward, double up) {
        const Point p = Rotate({0, forward}, startYaw);
        return Vec(start.x + p.x, up, start.z + p.z);
    };
    std::vector<CameraSetSpec> sets = {
        {"default", 0,
         {{"name", "DefaultCameraSet"}, {"follow", "@Player#follow"}, {"lookAt", "@Player#lookAhead"}, {"position", around(-DEFAULT_BACK, DEFAULT_UP)},
          {"offset", Vec(0, DEFAULT_UP, -DEFAULT_BACK)}, {"binding", 1}, {"damping", Vec(0.5, 0.5, 0.5)}, {"aimDamping", 0.15},
          {"fov", DEFAULT_FOV}}},
        {"result", 1,
         {{"name", "ResultCameraSet"}, {"follow", "@Player"}, {"lookAt", "@Player"}, {"position", around(8, 3)},
          {"offset", Vec(0, 3, 8)}, {"binding", 1}, {"aimOffset", Vec(0, RESULT_AIM_HEIGHT, 0)}, {"fov", 40}}},
    };
    if (stepOff) {
        // Where the default view will be once the player walks off: behind it and above,
        // looking at the same point ahead.
        const Point back = Rotate({0, -DEFAULT_BACK}, stepOff->setOutYaw), ahead = Rotate({0, LOOK_AHEAD}, stepOff->setOutYaw);
        sets.push_back({"intro", -1,
                        {{"name", "StepOffIntroCameraSet"}, {"lookAt", "@StepOffPoint"}, {"live", false}, {"priority", 20},
                         {"position", Vec(stepOff->doorway.x + back.x, DEFAULT_UP, stepOff->doorway.z + back.z)},
                         {"aimOffset", Vec(ahead.x, LOOK_AHEAD_UP, ahead.z)}, {"fov", DEFAULT_FOV}}});
    }
    if (stepOff)
        sets.push_back({"stepoff", 3,
                        {{"name", "StepOffCameraSet"}, {"lookAt", "@" + stepOff->train + "#boardDoor"},
                         {"position", DoorwayView(*stepOff, 6.0, -3.5, 3.8)}, {"fov", 45}}});
    if (ride)
        sets.push_back({"ride", 2,
                        {{"name", "StartTrainCameraSet"}, {"lookAt", "@" + ride->train + "#boardDoor"},
                         {"position", DoorwayView(*ride, 7.0, 3.5, 4.5)}, {"fov", 48}}});
    return sets;
}

}  // namespace stagebuild
