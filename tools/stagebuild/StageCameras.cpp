// Where each camera set of a stage stands and what it looks at.
#include "tools/stagebuild/StageCameras.h"

#include <cmath>

namespace stagebuild {

namespace {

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
    // Both follow the player with offsets that turn with it: the default one from behind and
    // above, looking at a point ahead of it; the result one from in front. Their first place
    // is where the player sets out.
    auto around = [&](double forward, double up) {
        const Point p = Rotate({0, forward}, startYaw);
        return Vec(start.x + p.x, up, start.z + p.z);
    };
    std::vector<CameraSetSpec> sets = {
        {"default", 0,
         {{"name", "DefaultCameraSet"}, {"follow", "@Player"}, {"lookAt", "@Player#lookAhead"}, {"position", around(-7.5, 9)},
          {"offset", Vec(0, 9, -7.5)}, {"binding", 1}, {"damping", Vec(0.5, 0.5, 0.5)}, {"aimDamping", 0.15}, {"fov", 55}}},
        {"result", 1,
         {{"name", "ResultCameraSet"}, {"follow", "@Player"}, {"lookAt", "@Player"}, {"position", around(5.5, 2.4)},
          {"offset", Vec(0, 2.4, 5.5)}, {"binding", 1}, {"aimOffset", Vec(0, 0.9, 0)}, {"fov", 40}}},
    };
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
