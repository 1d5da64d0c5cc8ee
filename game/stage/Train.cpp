// Door slides, walks, step-off puffs and marker reception of a train.
#include "game/stage/Train.h"

#include <functional>
#include <memory>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/characters/PlayableCharacter.h"
#include "game/stage/PlayerShowMarker.h"
#include "game/stage/StageManager.h"
#include "game/stage/TrainDoorMarker.h"
#include "game/stage/TrainRideMarker.h"
#include "game/stage/TrainStepOffMarker.h"

namespace game {

namespace {
// Moves door leaves and the player with tweens, started either by direct calls or by timeline
// markers arriving at OnNotify. Both door operations go through Slide with signed distances, and
// both walks pair a tween with the "Walk" animation and end in Idle. Tween callbacks run long
// after the method that created them has returned, so they hold handles and resolve them on use.
constexpr float WALK_LOOK_AHEAD = 0.05f;  // fraction of the path's length
constexpr int WALK_PATH_RESOLUTION = 10;

// A tween's OnComplete that stops the walker where the walk left it.
std::function<void()> IdleWhenDone(engine::Handle<PlayableCharacter> walker) {
    // The handle is captured by value, so a player destroyed during the walk is simply skipped.
    return [walker] {
        if (PlayableCharacter* player = walker.Get()) player->Idle();
    };
}
}  // namespace

// Each leaf gets its own slide, which adds what it has covered since its last update to the
// leaf's local z: slides that overlap in time add up instead of overwriting each other.
void Train::Slide(const std::vector<engine::Handle<engine::Transform>>& doors, float distance) {
    for (const engine::Handle<engine::Transform>& door : doors) {
        engine::Transform* leaf = door.Get();
        if (!leaf) continue;
        // The running total must outlive this call and change between updates; a plain value
        // captured by this lambda would be const.
        auto covered = std::make_shared<float>(0.0f);
        engine::Tweens::Float(0.0f, distance, DOOR_SLIDE_TIME,
                              [door, covered](float value) {
                                  engine::Transform* t = door.Get();
                                  if (!t) return;
                                  glm::vec3 p = t->LocalPosition();
                                  // Only the step since the last update is added: with -0.6
                                  // covered and a new value of -0.9, z changes by -0.3. If a
                                  // closing of +1.5 starts while an opening to -1.5 is still
                                  // running, both add their full distance and the leaf ends where
                                  // it began.
                                  p.z += value - *covered;
                                  *covered = value;
                                  t->SetLocalPosition(p);
                              })
            .SetEase(engine::Ease::InOutQuad)
            .SetLink(leaf);
    }
}

// With reverse false, right leaves move by -1.5 and left ones by +1.5; with true the signs swap.
void Train::OpenDoors(bool reverse) {
    const float s = reverse ? -1.0f : 1.0f;
    Slide(rightDoorList, s * OPEN_SLIDE_RIGHT_DOOR);
    Slide(leftDoorList, s * OPEN_SLIDE_LEFT_DOOR);
}

// Undoing the opening relies on the two slide constants being exact opposites, and on the same
// reverse value. Right leaves opened with true stand at +1.5; closing with true adds -1.5 and
// returns them to 0, while closing with false would take them to +3.0.
void Train::CloseDoors(bool reverse) {
    const float s = reverse ? -1.0f : 1.0f;
    Slide(rightDoorList, s * OPEN_SLIDE_LEFT_DOOR);
    Slide(leftDoorList, s * OPEN_SLIDE_RIGHT_DOOR);
}

// The stage's midpoint is optional, so the path has one or two points, and the order they are
// pushed in is the order they are walked.
void Train::RideTrain() {
    PlayableCharacter* player = playerCharacter.Get();
    const engine::Transform* ride = rideTransform.Get();
    if (!player || !ride) return;
    std::vector<glm::vec3> points;
    if (const StageManager* stage = StageManager::Instance())
        if (const engine::Transform* midpoint = stage->RideMidpoint()) points.push_back(midpoint->Position());
    points.push_back(ride->Position());
    engine::Tweens::Path(player->GetTransform(), std::move(points), WALK_TIME, WALK_PATH_RESOLUTION)
        .SetLookAt(WALK_LOOK_AHEAD)
        .OnComplete(IdleWhenDone(engine::Handle<PlayableCharacter>(player)));
    player->PlayAnim("Walk", nullptr);
}

// The target position is read once, so moving stepOffTransform during the walk does not change
// where it ends. Unlike the boarding path, this tween is given no look-ahead, so it sets no facing
// of its own.
void Train::StepOffTrain() {
    PlayableCharacter* player = playerCharacter.Get();
    const engine::Transform* stepOff = stepOffTransform.Get();
    if (!player || !stepOff) return;
    engine::Tweens::Move(player->GetTransform(), stepOff->Position(), WALK_TIME)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete(IdleWhenDone(engine::Handle<PlayableCharacter>(player)));
    player->PlayAnim("Walk", nullptr);
}

void Train::StepOff() {
    for (const engine::Handle<engine::ParticleSystem>& handle : stepOffEffectList) {
        engine::ParticleSystem* effect = handle.Get();
        if (!effect) continue;
        effect->Play();
        // Detached so that the effect no longer follows the train's movement; true keeps its world
        // placement.
        effect->GetTransform().SetParent(nullptr, true);
    }
}

// Every marker is offered to all four handlers, and each one ignores types it does not handle. A
// marker of another type is therefore only logged, and a new marker type needs its own handler
// called here.
void Train::OnNotify(engine::PlayableDirector& /*origin*/, const engine::TimelineMarker& notification) {
    engine::Log::Info("{0} on '{1}' at {2} s", notification.Id(), GetGameObject().name, notification.Time());
    ExecTrainDoorMarker(notification);
    ExecTrainStepOffMarker(notification);
    ExecTrainRideMarker(notification);
    ExecPlayerShowMarker(notification);
}

void Train::ExecTrainDoorMarker(const engine::TimelineMarker& notification) {
    const auto* marker = dynamic_cast<const TrainDoorMarker*>(&notification);
    if (!marker) return;
    if (marker->open) OpenDoors(false);
    else CloseDoors(false);
}

void Train::ExecTrainStepOffMarker(const engine::TimelineMarker& notification) {
    if (dynamic_cast<const TrainStepOffMarker*>(&notification)) StepOff();
}

void Train::ExecTrainRideMarker(const engine::TimelineMarker& notification) {
    if (dynamic_cast<const TrainRideMarker*>(&notification)) RideTrain();
}

// dynamic_cast gives null for other marker types, so both that and a missing player end the call
// before anything changes.
void Train::ExecPlayerShowMarker(const engine::TimelineMarker& notification) {
    const auto* marker = dynamic_cast<const PlayerShowMarker*>(&notification);
    PlayableCharacter* player = playerCharacter.Get();
    if (!marker || !player) return;
    player->GetGameObject().SetActive(marker->show);
    player->SetAlive(marker->show);
}

void Train::Serialize(engine::Fields& fields) {
    fields.Field("rightDoorList", rightDoorList);
    fields.Field("leftDoorList", leftDoorList);
    fields.Field("stepOffEffectList", stepOffEffectList);
    fields.Field("rideTransform", rideTransform);
    fields.Field("stepOffTransform", stepOffTransform);
    fields.Field("playerCharacter", playerCharacter);
}

}  // namespace game
