// Analytics start-up and progression events.
#include "game/core/services/GameAnalyticsManager.h"

#include "engine/core/Handle.h"
#include "game/core/save/LocalStoragePath.h"
#include "sdk/DesktopAnalyticsSdk.h"

namespace game {

namespace {
// The files directory the saves use, asked for again at every event.
class SaveFilesDirectory : public sdk::FilesDirectory {
public:
    std::filesystem::path GetPath() override { return LocalStoragePath::GetPersistentDataPath(); }
};

// Returned by reference so that Sdk can fill and ReplaceSdk can overwrite the same slot.
std::shared_ptr<sdk::AnalyticsSdk>& SdkSlot() {
    static std::shared_ptr<sdk::AnalyticsSdk> slot;
    return slot;
}
bool g_runningOnIos = false;
}  // namespace

sdk::AnalyticsSdk& GameAnalyticsManager::Sdk() {
    auto& slot = SdkSlot();
    // Built on first use, so a replacement set beforehand means the desktop SDK is not created at
    // all.
    if (!slot) slot = std::make_shared<sdk::DesktopAnalyticsSdk>(std::make_shared<SaveFilesDirectory>());
    return *slot;
}

// Passing null makes the next Sdk() call build a new desktop SDK. A reference taken from Sdk()
// earlier dangles if the slot was the last owner of the old object.
void GameAnalyticsManager::ReplaceSdk(std::shared_ptr<sdk::AnalyticsSdk> replacement) { SdkSlot() = std::move(replacement); }
void GameAnalyticsManager::SetRunningOnIos(bool value) { g_runningOnIos = value; }

void GameAnalyticsManager::Init() {
    if (!g_runningOnIos) {
        Sdk().Initialize();
        return;
    }
    // The answer may come after this component is gone: reach it through a handle.
    engine::Handle<GameAnalyticsManager> self(this);
    Sdk().RequestTrackingAuthorization([self](sdk::TrackingAuthorization answer) {
        GameAnalyticsManager* listener = self.Get();
        if (!listener) {
            // With the component gone its listener methods cannot be called, but the SDK must
            // still start; Sdk() is static and needs no component.
            Sdk().Initialize();
            return;
        }
        switch (answer) {
            case sdk::TrackingAuthorization::NotDetermined: listener->OnNotDetermined(); break;
            case sdk::TrackingAuthorization::Restricted: listener->OnRestricted(); break;
            case sdk::TrackingAuthorization::Denied: listener->OnDenied(); break;
            case sdk::TrackingAuthorization::Authorized: listener->OnAuthorized(); break;
        }
    });
}

// Goes to whichever SDK is in the slot now, and creates one if Init has not run yet. A start has
// no turn count, unlike the two endings below.
void GameAnalyticsManager::StartStage(const std::string& stageName) {
    Sdk().AddProgressionEvent(sdk::ProgressionStatus::Start, stageName);
}

void GameAnalyticsManager::CompleteStage(const std::string& stageName, int32_t turnCount) {
    Sdk().AddProgressionEvent(sdk::ProgressionStatus::Complete, stageName, turnCount);
}

void GameAnalyticsManager::FailStage(const std::string& stageName, int32_t turnCount) {
    Sdk().AddProgressionEvent(sdk::ProgressionStatus::Fail, stageName, turnCount);
}

}  // namespace game
