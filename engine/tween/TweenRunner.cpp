// Advancing tweens and dropping the ended ones.
#include "engine/tween/TweenRunner.h"

#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr size_t PREFETCH_AHEAD = 8;  // tweens

// A tween's track and target lie apart on the heap: the walk asks for those of a tween a few
// places ahead, so they are in cache when it gets there.
void Prefetch(const detail::TweenPlay& play) {
    __builtin_prefetch(play.track);
    if (const Object* target = ObjectRegistry::Resolve(play.target.RawIndex(), play.target.RawGeneration())) {
        __builtin_prefetch(target);
        __builtin_prefetch(reinterpret_cast<const char*>(target) + 63);
    }
}
}  // namespace

TweenRunner::Entry::Entry(const detail::TweenPlay& p, std::shared_ptr<detail::TweenState> s)
    : play(p), state(std::move(s)) {
    if (!play.track) return;
    if (detail::TweenTrack* copy = play.track->CopyInto(local)) {
        // The copy is the track from now on; the original holds nothing worth keeping.
        play.track = copy;
        state->track.reset();
    }
}

TweenRunner::Entry::Entry(Entry&& other) noexcept : play(other.play), state(std::move(other.state)) { TakeTrackOf(other); }

TweenRunner::Entry& TweenRunner::Entry::operator=(Entry&& other) noexcept {
    DropLocalTrack();
    play = other.play;
    state = std::move(other.state);
    TakeTrackOf(other);
    return *this;
}

TweenRunner::Entry::~Entry() { DropLocalTrack(); }

void TweenRunner::Entry::TakeTrackOf(const Entry& other) {
    if (other.HoldsTrack()) play.track = other.play.track->CopyInto(local);
}

void TweenRunner::Entry::DropLocalTrack() {
    if (!HoldsTrack()) return;
    play.track->~TweenTrack();
    play.track = nullptr;
}

TweenRunner::~TweenRunner() {
    // Callbacks may hold handles to their own tween; release them so nothing is kept alive.
    JoinMade();
    for (Entry& entry : running) Detach(entry);
    for (Entry& entry : running) entry.state->Release();
}

Tween TweenRunner::Add(std::shared_ptr<detail::TweenState> state) {
    state->play.createdFrame = Time::FrameCount();
    state->play.track = state->track.get();
    state->runner = this;
    state->queued = true;
    state->slot = static_cast<uint32_t>(made.size());
    made.emplace_back(state->play, state);
    return Tween(std::move(state));
}

void TweenRunner::JoinMade() {
    for (Entry& entry : made) {
        entry.state->queued = false;
        entry.state->slot = static_cast<uint32_t>(running.size());
        running.push_back(std::move(entry));
    }
    made.clear();
}

// The state takes its play back: handles read it there from now on.
void TweenRunner::Detach(Entry& entry) {
    entry.state->play = entry.play;
    if (entry.HoldsTrack()) entry.state->play.track = nullptr;  // it goes with the entry
    entry.state->runner = nullptr;
}

void TweenRunner::Update() {
    float deltaTime = Time::DeltaTime();
    int64_t frame = Time::FrameCount();
    JoinMade();
    // Callbacks may add tweens (they wait in made for the next frame) or kill any tween, so
    // running neither grows nor shrinks during the walk.
    const size_t count = running.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + PREFETCH_AHEAD < count) Prefetch(running[i + PREFETCH_AHEAD].play);
        Entry& entry = running[i];
        if (entry.play.createdFrame >= frame || !entry.play.active) continue;
        entry.state->Advance(entry.play, deltaTime);
    }
    JoinMade();
    // Ended tweens leave the list first; their callbacks are dropped after that, outside
    // any of them and with the list already consistent.
    std::vector<std::shared_ptr<detail::TweenState>> ended;
    size_t kept = 0;
    for (size_t i = 0; i < running.size(); ++i) {
        Entry& entry = running[i];
        if (entry.play.active) {
            if (kept != i) {
                running[kept] = std::move(entry);
                running[kept].state->slot = static_cast<uint32_t>(kept);
            }
            ++kept;
        } else {
            Detach(entry);
            ended.push_back(std::move(entry.state));
        }
    }
    running.erase(running.begin() + static_cast<std::ptrdiff_t>(kept), running.end());
    for (auto& state : ended) state->Release();
}

}  // namespace engine
