// Appending analytics events as JSON lines.
#include "sdk/DesktopAnalyticsSdk.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <utility>

namespace sdk {

DesktopAnalyticsSdk::DesktopAnalyticsSdk(std::shared_ptr<FilesDirectory> directory, TrackingAuthorization trackingAnswer)
    : directory(std::move(directory)), trackingAnswer(trackingAnswer) {}

void DesktopAnalyticsSdk::RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> OnAnswer) {
    if (OnAnswer) OnAnswer(trackingAnswer);
}

void DesktopAnalyticsSdk::AddProgressionEvent(ProgressionStatus status, std::string_view name,
                                              std::optional<std::int32_t> score) {
    nlohmann::ordered_json line;
    line["status"] = static_cast<std::int32_t>(status);
    line["name"] = std::string(name);
    if (score) line["score"] = *score;
    try {
        const auto path = directory->GetPath() / EVENTS_FILE;
        std::ofstream out(path, std::ios::app);
        out << line.dump() << '\n';
        out.flush();
        if (!out) throw std::runtime_error("cannot append to " + path.string());
    } catch (const std::exception& failure) {
        engine::Log::Write(engine::LogLevel::Warning, std::string("analytics event dropped: ") + failure.what());
    }
}

}  // namespace sdk
