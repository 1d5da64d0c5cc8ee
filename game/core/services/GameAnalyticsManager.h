// GameAnalyticsManager: starts the analytics SDK and sends one progression event when a stage
// starts, is cleared or fails. It sits in the boot scene.
#pragma once

#include <memory>
#include <string>

#include "game/core/SingletonComponent.h"
#include "sdk/AnalyticsSdk.h"

namespace game {

class GameAnalyticsManager : public SingletonComponent<GameAnalyticsManager> {
public:
    // On iOS the SDK starts once the tracking-authorisation request is answered (any answer);
    // everywhere else at once.
    void Init();
    void StartStage(const std::string& stageName);
    void CompleteStage(const std::string& stageName, int32_t turnCount);
    void FailStage(const std::string& stageName, int32_t turnCount);

    // The tracking-authorisation listener: each answer starts the SDK.
    void OnNotDetermined() { Sdk().Initialize(); }
    void OnRestricted() { Sdk().Initialize(); }
    void OnDenied() { Sdk().Initialize(); }
    void OnAuthorized() { Sdk().Initialize(); }

    // The SDK in use: the desktop stand-in writing to the app's files directory unless replaced.
    static sdk::AnalyticsSdk& Sdk();
    static void ReplaceSdk(std::shared_ptr<sdk::AnalyticsSdk> replacement);
    // The platform query; false on the desktop, settable for tests.
    static void SetRunningOnIos(bool value);
};

}  // namespace game
