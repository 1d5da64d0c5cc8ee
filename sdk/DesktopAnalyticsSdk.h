// Desktop analytics: every progression event becomes one JSON line appended to
// analytics.jsonl in the app's files directory.
#pragma once

#include "sdk/AnalyticsSdk.h"
#include "sdk/FilesDirectory.h"

#include <memory>

namespace sdk {

class DesktopAnalyticsSdk final : public AnalyticsSdk {
public:
    static constexpr const char* EVENTS_FILE = "analytics.jsonl";

    // trackingAnswer is what the authorisation request answers (at once).
    explicit DesktopAnalyticsSdk(std::shared_ptr<FilesDirectory> directory,
                                 TrackingAuthorization trackingAnswer = TrackingAuthorization::Authorized);

    void Initialize() override { initialized = true; }
    bool IsInitialized() const override { return initialized; }
    void RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> OnAnswer) override;
    // Writes {"status":1,"name":"..."} plus "score" when given, as one whole line: a line that
    // cannot be written whole (a full disk) is taken back, logged as a warning and dropped, so
    // the file always ends at its last complete line.
    void AddProgressionEvent(ProgressionStatus status, std::string_view name,
                             std::optional<std::int32_t> score = std::nullopt) override;

private:
    std::shared_ptr<FilesDirectory> directory;
    TrackingAuthorization trackingAnswer;
    bool initialized = false;
};

}  // namespace sdk
