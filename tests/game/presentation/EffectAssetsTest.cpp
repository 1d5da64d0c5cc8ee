// The game's effect assets: each pooled one loads cleanly, shows particles and ends by
// itself; the foot dust keeps coming while played; no name begins another. The screenshots
// show each effect mid-play from the game's camera distance (written under $RAILWALK_SHOTS_DIR
// when set, else under a folder of this test process in the temporary directory).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "game/presentation/background/FullScreenQuad.h"
#include "game/presentation/effects/EffectFootSmoke.h"
#include "game/presentation/effects/EffectManager.h"
#include "game/presentation/effects/EffectParticle.h"

using namespace engine;
using engine::testing::TestWorld;
using game::Effect;
using game::EffectManager;

namespace {

// The names serve both as requests to the manager and as the file names of the assets under
// Effects.
const std::vector<std::string> POOLED = {"HitEffect", "GetBonusEffect", "FX_Confetti_01", "StepOffPuff"};
// Loaded directly as a prefab and hung on a runner, so it never goes through the manager's pool.
constexpr const char* FOOT_SMOKE = "Effects/FootSmoke";

// The cast is unchecked, so the effect must be an EffectParticle. Empty entries in its particle
// list are skipped.
size_t LiveParticles(const Effect& effect) {
    size_t count = 0;
    for (const auto& system : static_cast<const game::EffectParticle&>(effect).particles)
        if (system) count += system->ParticleCount();
    return count;
}

// Instance is read without a frame in between, so the manager must be available as soon as the
// component is added.
EffectManager* AddManager(TestWorld& t) {
    t.Create("EffectManager")->AddComponent<EffectManager>();
    return EffectManager::Instance();
}

// Returns null when the prefab can't be loaded; the callers assert on that before using the
// object.
GameObject* AddFootSmoke(TestWorld& t, Transform* parent) {
    auto prefab = Resources::LoadPrefab(FOOT_SMOKE);
    return prefab ? t.world.Instantiate(*prefab, parent) : nullptr;
}

}  // namespace

TEST(EffectAssets, EachPooledEffectLoadsCleanlyShowsParticlesAndEndsByItself) {
    for (const std::string& name : POOLED) {
        SCOPED_TRACE(name);
        // A new world per name keeps the log counts and the pool of one effect out of the next
        // one's checks.
        TestWorld t;
        game::RegisterGameComponents();
        EffectManager* manager = AddManager(t);
        Effect* effect = manager->Create(name);
        ASSERT_NE(effect, nullptr);
        // Read before the effect plays, so the count covers setting up the manager and loading the
        // asset.
        EXPECT_EQ(t.log.Count(LogLevel::Error) + t.log.Count(LogLevel::Warning), 0);
        effect->Play(glm::vec3(0, 1, 0));
        t.StepSeconds(0.2f);
        EXPECT_GT(LiveParticles(*effect), 5u);
        // Together with the 0.2 s above this allows 4.2 s, the longest a pooled effect may last
        // here before it must have ended and been freed.
        t.StepSeconds(4.0f);
        EXPECT_TRUE(effect->IsEnd());
        EXPECT_FALSE(manager->Cache()->IsInUse(effect));
    }
}

TEST(EffectAssets, FootSmokeKeepsComingWhileRunningAndFadesOutAfter) {
    TestWorld t;
    game::RegisterGameComponents();
    GameObject* runner = t.Create("Runner");
    GameObject* feet = AddFootSmoke(t, &runner->GetTransform());
    ASSERT_NE(feet, nullptr);
    auto* smoke = feet->GetComponent<game::EffectFootSmoke>();
    ASSERT_NE(smoke, nullptr);
    ParticleSystem* system = smoke->effect.Get();
    ASSERT_NE(system, nullptr);
    // 90 frames are three seconds, long enough to show that the dust doesn't stop after one cycle.
    // The squared speed is 16, above the limit of 5.
    for (int frame = 0; frame < 90; ++frame) {
        smoke->FollowMotion(true, {0, 0, 4});
        t.Step();
    }
    EXPECT_TRUE(system->IsEmitting());
    EXPECT_GT(system->ParticleCount(), 3u);
    // The agent is still on, but a squared speed of 1 is below the limit, so emission stops. The
    // second that follows is for the dust already in the air to die.
    smoke->FollowMotion(true, {0, 0, 1});
    t.StepSeconds(1.0f);
    EXPECT_FALSE(system->IsAlive());
}

// The pool lets a free effect serve any request that begins with its name. If one asset were
// called Spark and another SparkBig, a request for SparkBig could be answered with a used Spark.
TEST(EffectAssets, NoEffectNameBeginsAnother) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(RAILWALK_DEFAULT_ASSET_DIR) + "/Effects"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // Guards against a wrong or empty folder, where the loops below would pass without comparing
    // anything. The four pooled names and the foot smoke make at least five.
    ASSERT_GE(names.size(), POOLED.size() + 1);
    // Both orders of a pair are tried, since starts_with only looks one way.
    for (const std::string& a : names)
        for (const std::string& b : names)
            if (a != b) EXPECT_FALSE(b.starts_with(a)) << a << " begins " << b;
}

namespace {

// A stretch of platform seen from the game's camera distance (about 10 m), under the day
// background, with a stand-in for the player at the origin.
class EffectShots : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterGameComponents();
        // Skipping returns from SetUp and leaves out the test body, but TearDown still runs.
        // Removing a folder that was never created does no harm there.
        if (!t.EnableRendering(540, 960, TestWorld::Drawing::OnCapture)) GTEST_SKIP() << "no offscreen GL here";
        // A fixed seed makes the random draws, and with them the pixel counts, repeat from run to
        // run.
        Random::InitState(12);
        std::filesystem::create_directories(dir);
        GameObject* camera = t.Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>()->fieldOfView = 52.0f;
        camera->GetTransform().SetPosition({0.9f, 4.4f, -9.0f});
        camera->GetTransform().LookAt({0.0f, 1.0f, 0.5f});
        auto* sun = t.Create("Sun")->AddComponent<Light>();
        sun->GetTransform().SetEulerAngles({48, -35, 0});
        sun->ambientColor = {0.498f, 0.553f, 0.651f, 1};
        t.Create("Background")->AddComponent<game::FullScreenQuad::FullScreenQuad>();
        // Centred at -0.4 and 0.8 high, so its top face lies at y = 0, the floor the effects stand
        // on.
        AddBox("Platform", {0, -0.4f, 4}, {4.4f, 0.8f, 34}, {0.608f, 0.639f, 0.682f, 1});
        AddBox("Edge", {2.05f, 0.01f, 4}, {0.3f, 0.8f, 34}, {1, 0.824f, 0.247f, 1});
        AddBox("Track", {4.2f, -0.7f, 4}, {3.6f, 0.2f, 34}, {0.49f, 0.463f, 0.431f, 1});
        // The capsule is 1.6 high and centred at 0.8, which puts its lowest point on the floor.
        player = AddMesh("Player", Primitives::Capsule(0.3f, 1.6f), {0, 0.8f, 0}, {0.3f, 0.5f, 0.95f, 1});
        manager = AddManager(t);
    }

    void AddBox(const char* name, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
        AddMesh(name, Primitives::Box(size), at, color);
    }
    GameObject* AddMesh(const char* name, MeshData mesh, glm::vec3 at, glm::vec4 color) {
        GameObject* object = t.Create(name);
        object->GetTransform().SetPosition(at);
        object->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
        auto* renderer = object->AddComponent<MeshRenderer>();
        // A material of its own for each mesh, because setting the colour on a shared one would
        // tint the others too.
        renderer->sharedMaterial = std::make_shared<Material>(name);
        renderer->sharedMaterial->SetColor(Material::COLOR, color);
        return object;
    }

    // Writes the frame and says how many pixels differ clearly from the frame before play.
    void TearDown() override {
        if (!std::getenv("RAILWALK_SHOTS_DIR")) std::filesystem::remove_all(dir);  // kept only when asked for
    }

    // Captures the frame, reads the file back and compares it with the earlier one. A pixel counts
    // when its red, green and blue differences add up to more than 40: 15 + 15 + 10 is not enough,
    // 15 + 15 + 11 is. Alpha is ignored. Both images must have the same size.
    int Shoot(const std::string& name, const Image& before) {
        const std::string path = (dir / (name + ".png")).string();
        // EXPECT and not ASSERT, since gtest's fatal checks can't be used in a function that
        // returns a value.
        EXPECT_TRUE(t.CaptureFrame(path));
        auto shot = Image::LoadPng(path);
        // Zero fails the callers' minimum, so an unreadable picture can't pass as a visible
        // effect.
        if (!shot) return 0;
        int changed = 0;
        for (int y = 0; y < shot->Height(); ++y)
            for (int x = 0; x < shot->Width(); ++x) {
                auto a = shot->Pixel(x, y);
                auto b = before.Pixel(x, y);
                changed += std::abs(int(a[0]) - int(b[0])) + std::abs(int(a[1]) - int(b[1])) + std::abs(int(a[2]) - int(b[2])) > 40;
            }
        return changed;
    }
    // Must be called before an effect is created, as its picture is the baseline for Shoot. The
    // step runs the scene for one frame first.
    std::optional<Image> Plain() {
        t.Step();
        // Named by test: tests run in parallel processes and each reads its own frame back.
        const std::string path = (dir / (std::string("plain-") + CurrentTest() + ".png")).string();
        EXPECT_TRUE(t.CaptureFrame(path));
        return Image::LoadPng(path);
    }

    // Valid only while a test is running; outside one gtest has no current test info.
    static const char* CurrentTest() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
    static std::filesystem::path ShotsDir() {
        if (const char* shots = std::getenv("RAILWALK_SHOTS_DIR")) return shots;
        // The process id keeps parallel runs apart, so the clean-up of one can't delete pictures
        // another is still reading.
        return std::filesystem::path(::testing::TempDir()) / ("railwalk-effects-" + std::to_string(getpid()));
    }

    TestWorld t;
    // Set when the fixture is constructed, so it is known to TearDown even if SetUp skips early.
    std::filesystem::path dir = ShotsDir();
    GameObject* player = nullptr;
    EffectManager* manager = nullptr;
};

}  // namespace

TEST_F(EffectShots, HitBonusAndStepOffPuffMidPlay) {
    struct Shot {
        const char* name;
        glm::vec3 at;
        // Moments counted from the start of play, in rising order, because only the difference to
        // the previous one is stepped.
        std::vector<float> seconds;
    };
    const Shot shots[] = {
        {"HitEffect", {0, 1, 0}, {0.1f, 0.3f}},
        {"GetBonusEffect", {0.9f, 1.4f, 1.0f}, {0.15f, 0.45f}},  // an item beside the path
        {"StepOffPuff", {0, 0, 0}, {0.15f, 0.4f}},
    };
    auto plain = Plain();
    ASSERT_TRUE(plain);
    for (const Shot& shot : shots) {
        Effect* effect = manager->Create(shot.name);
        ASSERT_NE(effect, nullptr);
        effect->Play(shot.at);
        float played = 0.0f;
        for (float seconds : shot.seconds) {
            // For HitEffect this steps 0.1 s and then 0.2 s, which gives pictures at 0.1 and 0.3
            // s.
            t.StepSeconds(seconds - played);
            played = seconds;
            EXPECT_GT(Shoot(std::string(shot.name) + "_" + std::to_string(int(seconds * 1000)) + "ms", *plain), 150)
                << shot.name << " at " << seconds << " s";
        }
        // Lets the effect die out, so that the next one is compared with the plain frame without
        // leftovers in view.
        t.StepSeconds(4.0f);
    }
}

TEST_F(EffectShots, ConfettiAfterTheGoal) {
    auto plain = Plain();
    ASSERT_TRUE(plain);
    const glm::vec3 from = player->GetTransform().Position();
    // The four rounds take two seconds, and the last burst is half a second old when the picture
    // is taken.
    for (int round = 0; round < 4; ++round) {  // one every 0.5 s, as the goal loop does
        // The player's centre is at 0.8, so with 1 to 2 added and an offset of up to 1 either way,
        // bursts start between heights 0.8 and 3.8. A failed creation is skipped here and shows up
        // only as too few changed pixels.
        if (Effect* confetti = manager->Create("FX_Confetti_01"))
            confetti->Play(from + glm::vec3(0, Random::Range(1.0f, 2.0f), 0) + Random::InsideUnitSphere());
        t.StepSeconds(0.5f);
    }
    EXPECT_GT(Shoot("FX_Confetti_01", *plain), 300);
}

TEST_F(EffectShots, FootSmokeBehindARunner) {
    auto plain = Plain();
    ASSERT_TRUE(plain);
    GameObject* feet = AddFootSmoke(t, &player->GetTransform());
    ASSERT_NE(feet, nullptr);
    // Local to the player's centre at 0.8, so the dust starts at y = 0.
    feet->GetTransform().SetLocalPosition({0, -0.8f, 0});  // on the floor
    auto* smoke = feet->GetComponent<game::EffectFootSmoke>();
    // Sideways to the camera, so the trail is spread across the picture. Its squared speed of 16
    // keeps the dust on.
    const glm::vec3 velocity(4, 0, 0);
    player->GetTransform().SetPosition({-2.5f, 0.8f, 0});
    for (int frame = 0; frame < 30; ++frame) {
        // Nothing else moves the player, so it is shifted by hand before the frame runs. In 30
        // frames it covers 4 m, from x = -2.5 to 1.5.
        player->GetTransform().SetPosition(player->GetTransform().Position() + velocity * Time::HEADLESS_FRAME);
        smoke->FollowMotion(true, velocity);
        t.Step();
    }
    EXPECT_GT(Shoot("FootSmoke", *plain), 150);
}
