// The characters on a stretch of platform, headless, seen from the game's camera distance: the
// player walks on, turns on the turn key, runs into a bench, falls and gets up; a walker, a
// runner and a wanderer go their ways. Frames are written to the test temp directory
// ("railwalk-characters") for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/render/Light.h"
#include "game/characters/DemoNPC.h"
#include "game/characters/LoopNPC.h"
#include "game/characters/PlayableCharacter.h"
#include "game/characters/WanderNPC.h"
#include "game/input/InputManager.h"
#include "game/presentation/background/FullScreenQuad.h"
#include "game/stage/NPCLoopPointList.h"
#include "tests/game/characters/CharacterFixture.h"

using namespace engine;

namespace {

// Sums how far its object has moved.
struct Odometer : Component {
    float metres = 0.0f;
    glm::vec3 last{0.0f};
    bool started = false;
    // Adds up the path and not the displacement, so a runner that comes back round its loop still
    // gains metres. The first call just notes the place; otherwise the distance from the world
    // origin would be counted as walked.
    void LateUpdate() override {
        const glm::vec3 p = GetTransform().Position();
        if (started) metres += glm::distance(p, last);
        last = p;
        started = true;
    }
};

class CharacterScene : public test::CharacterStage {
protected:
    void SetUp() override {
        // The result is kept so that Shoot can skip its captures where rendering is not available,
        // while the checks on movement and states still run.
        rendering = t.EnableRendering(540, 960, engine::testing::TestWorld::Drawing::OnCapture);
        std::filesystem::create_directories(dir);
        camera = t.Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>()->fieldOfView = 52.0f;
        auto* sun = t.Create("Sun")->AddComponent<Light>();
        sun->GetTransform().SetEulerAngles({48, -35, 0});
        sun->ambientColor = {0.498f, 0.553f, 0.651f, 1};
        t.Create("Background")->AddComponent<game::FullScreenQuad::FullScreenQuad>();
        Paint(floor, {0.608f, 0.639f, 0.682f, 1});
        // The strip is 0.3 m wide around x = 4.85, so it covers 4.7 to 5.0, the outer rim of the
        // floor. "Untagged" keeps it from counting as an obstacle.
        Paint(Box("EdgeLine", {4.85f, 0.005f, 0}, {0.3f, 0.01f, 40}, "Untagged"), {1, 0.824f, 0.247f, 1});
    }
    // Makes a new material for the object, since colouring one that is shared would recolour its
    // other users too. The object must have a MeshRenderer, as the floor and the boxes do.
    static void Paint(GameObject* o, glm::vec4 color) {
        auto* renderer = o->GetComponent<MeshRenderer>();
        renderer->sharedMaterial = std::make_shared<Material>(o->name);
        renderer->sharedMaterial->SetColor(Material::COLOR, color);
    }
    void Look(glm::vec3 from, glm::vec3 at) {
        camera->GetTransform().SetPosition(from);
        camera->GetTransform().LookAt(at);
    }
    void Shoot(const std::string& name) {
        if (rendering) EXPECT_TRUE(t.CaptureFrame((dir / (name + ".png")).string()));
    }
    GameObject* Point(glm::vec3 at) {
        GameObject* p = t.Create("Point");
        p->GetTransform().SetPosition(at);
        return p;
    }

    bool rendering = false;
    GameObject* camera = nullptr;
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "railwalk-characters";
};

}  // namespace

TEST_F(CharacterScene, ThePlayerWalksTurnsFallsAndGetsUpWhileBystandersGoTheirWays) {
    Look({1.5f, 5.5f, -12.5f}, {0.5f, 0.5f, 1.0f});
    Paint(Box("Bench", {3.0f, 0.25f, 0.5f}, {0.4f, 0.5f, 3.0f}), {0.55f, 0.33f, 0.2f, 1});
    auto* player = Spawn<game::PlayableCharacter>("Player", {0, 0, -6});
    auto* walker = Spawn<game::DemoNPC>("DemoNPC", {-3, 0, 4});
    // The path starts where the walker stands, then runs 8 m along z and 2.5 m across.
    for (glm::vec3 p : {glm::vec3(-3, 0, 4), glm::vec3(-3, 0, 12), glm::vec3(-0.5f, 0, 12)})
        walker->pathList.emplace_back(Point(p));
    auto* loop = t.Create("Loop")->AddComponent<game::NPCLoopPointList>();
    // Six points 60 degrees apart on a circle of radius 2.5 around (1.5, 10). For i = 0 that is
    // (1.5, 12.5), the spot where the runner is spawned.
    for (int i = 0; i < 6; ++i) {
        const float a = glm::radians(60.0f * static_cast<float>(i));
        loop->loopPathList.emplace_back(&Point({1.5f + 2.5f * std::sin(a), 0, 10 + 2.5f * std::cos(a)})->GetTransform());
    }
    auto* runner = Spawn<game::LoopNPC>("LoopNPC", {1.5f, 0, 12.5f});
    // The point list has to be assigned before Init, so that the runner has its loop when Init
    // runs.
    runner->loopPathList = Handle<game::NPCLoopPointList>(loop);
    runner->Init();
    auto* wanderer = Spawn<game::WanderNPC>("WanderNPC", {-2, 0, 16});
    // Spawn moves the instance after Instantiate, so Awake is called here, once the final position
    // is set.
    wanderer->Awake();  // its centre is where it stands
    ASSERT_TRUE(player && walker && runner && wanderer);
    auto* walked = walker->GetGameObject().AddComponent<Odometer>();
    auto* ran = runner->GetGameObject().AddComponent<Odometer>();
    auto* wandered = wanderer->GetGameObject().AddComponent<Odometer>();

    game::InputManager::Instance().Init();
    t.Step();
    player->StartGame();
    t.StepSeconds(1.2f);
    Shoot("1-walking");
    EXPECT_GT(player->GetTransform().Position().z, -4.5f);
    // Walks on until the player is level with the bench, which covers z from -1 to 2 and x from
    // 2.8 to 3.2; a right turn here leads straight into it. The cap of 90 frames ends the loop if
    // the player never arrives.
    for (int frame = 0; frame < 90 && player->GetTransform().Position().z < 0.0f; ++frame) t.Step();

    t.PressKey("space");
    t.StepSeconds(0.5f);
    Shoot("2-turned");
    EXPECT_NEAR(player->GetMoveDir().x, 1.0f, 1e-4f);

    std::set<std::string> states;
    // 150 frames are 5 s. A state is added to the set at the end of a pass, so the two pictures
    // are taken just the first time their state is seen.
    for (int frame = 0; frame < 150; ++frame) {
        t.Step();
        const std::string s = StateOf(player->Anim());
        if (s == "ShirimochiLoop" && !states.contains(s)) Shoot("3-down");
        if (s == "ShirimochiEnd" && !states.contains(s)) {
            // Eight more frames let the getting-up motion progress before the picture. The name in
            // s was read before them, so "ShirimochiEnd" is still what gets recorded.
            t.Step(8);
            Shoot("4-getting-up");
        }
        states.insert(s);
    }
    for (const char* s : {"ShirimochiStart", "ShirimochiLoop", "ShirimochiEnd"}) EXPECT_TRUE(states.contains(s)) << s;
    EXPECT_EQ(player->StateMachine()->CurrentState()->State(), game::EnumCharacterState::Move);
    t.StepSeconds(1.0f);
    Shoot("5-at-the-edge");
    // The floor ends at x = 5 and the bench's far side is at 3.2, so this also shows that the
    // player got past the bench.
    EXPECT_NEAR(player->GetTransform().Position().x, 4.6f, 0.1f);  // the platform edge holds it

    // Each bystander walked its own way meanwhile.
    EXPECT_GT(walked->metres, 4.0f);
    EXPECT_GT(ran->metres, 8.0f);
    EXPECT_GT(wandered->metres, 1.0f);
    Look({1.0f, 5.5f, 1.0f}, {0.0f, 0.5f, 11.0f});
    t.Step();
    Shoot("6-bystanders");
}

TEST_F(CharacterScene, TheFourFiguresSideBySideStandingAndDown) {
    Look({0.0f, 4.4f, -9.0f}, {0.0f, 0.9f, 0.0f});
    const char* kinds[] = {"Player", "DemoNPC", "LoopNPC", "WanderNPC"};
    std::vector<game::NavCharacter*> figures;
    // The four stand 1.3 m apart at x = -1.95, -0.65, 0.65 and 1.95, centred on the camera, and a
    // yaw of 180 turns them towards it.
    for (int i = 0; i < 4; ++i)
        figures.push_back(Spawn<game::NavCharacter>(kinds[i], {-1.95f + 1.3f * static_cast<float>(i), 0, 0}, 180.0f));
    t.Step();
    // The unchecked cast relies on "Player" being the first of the kinds.
    static_cast<game::PlayableCharacter*>(figures[0])->StopMove(true);
    t.StepSeconds(0.5f);
    Shoot("lineup");
    for (game::NavCharacter* figure : figures) figure->PlayShirimochi(figure->GetTransform().Position() - glm::vec3(0, 0, 1));
    t.StepSeconds(1.0f);
    for (game::NavCharacter* figure : figures) EXPECT_EQ(StateOf(figure->Anim()), "ShirimochiLoop");
    Shoot("lineup-down");
    static_cast<game::PlayableCharacter*>(figures[0])->PlayAnim("Dance", nullptr);
    t.StepSeconds(2.5f);
    Shoot("lineup-dance");
}
