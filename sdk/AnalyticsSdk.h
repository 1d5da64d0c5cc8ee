// The analytics service the game reports progression to: start-up, the tracking
// authorisation request and progression events.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace sdk {

enum class ProgressionStatus : std::int32_t { Start = 1, Complete = 2, Fail = 3 };

// The four answers of the tracking authorisation request, in this order.
enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

// Failures stay inside the service: nothing here throws or reports back to the game.
class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;

    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    // OnAnswer receives exactly one answer.
    virtual void RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> OnAnswer) = 0;
    // A score is sent only when given; a start event has none.
    virtual void AddProgressionEvent(ProgressionStatus status, std::string_view name,
                                     std::optional<std::int32_t> score = std::nullopt) = 0;
};

}  // namespace sdk
