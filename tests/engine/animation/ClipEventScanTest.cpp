// Which clip events a step of local time passes: forward, backwards, across loop passes, the
// starting point of a first evaluation, and the ends of clips that do not loop.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipEventScan.h"

using namespace engine;

namespace {
// A 1 s clip with events "a" at 0, "b" at 0.5 and "c" at 1.
std::shared_ptr<AnimationClip> ClipWithEvents(bool loop) {
    // The events stand out of time order here, while the expected strings read in time order, so
    // loading has to sort them: index 0 becomes "a", 1 "b" and 2 "c".
    Json json = {{"length", 1.0},
                 {"loop", loop},
                 {"events", Json::array({{{"time", 0.5}, {"function", "b"}},
                                         {{"time", 1.0}, {"function", "c"}},
                                         {{"time", 0.0}, {"function", "a"}}})}};
    return AnimationClip::FromJson(json, "test");
}

// Joins the names in the order Run reports the indexes, so one string comparison checks which
// events passed, how often, and in what order.
std::string Scan(const AnimationClip& clip, double from, double to, bool first) {
    std::vector<uint32_t> passed;
    ClipEventScan{&clip, from, to, first}.Run(passed);
    std::string names;
    for (uint32_t i : passed) names += clip.EventByIndex(i).functionName;
    return names;
}
}  // namespace

TEST(ClipEventScan, PassedEventsInTheOrderTheyArePassed) {
    struct Case {
        const char* what;
        bool loop;
        double from, to;
        bool first;
        const char* expected;
    };
    // A step takes the event at its end and leaves out the one at its start, unless it is the
    // first step. From 0.2 to 2.2 that gives b at 0.5, c and a at 1, b at 1.5, c and a at 2.
    // Backwards from -0.1 to -1.1 it gives b at -0.5, then a and c at -1, where two passes meet.
    const Case cases[] = {
        {"first step takes its starting point", true, 0.0, 0.1, true, "a"},
        {"later steps leave out where they start", true, 0.0, 0.1, false, ""},
        {"a step ending on an event takes it", true, 0.4, 0.5, false, "b"},
        {"a step starting on an event leaves it", true, 0.5, 0.6, false, ""},
        {"the end of a pass and the start of the next", true, 0.9, 1.1, false, "ca"},
        {"a long step takes every pass once", true, 0.2, 2.2, false, "bcabca"},
        {"standing still passes nothing", true, 0.3, 0.3, false, ""},
        {"a first step at speed 0 still starts", true, 0.0, 0.0, true, "a"},
        {"a clip that does not loop ends once", false, 0.9, 1.5, false, "c"},
        {"and passes nothing after its end", false, 1.5, 2.5, false, ""},
        {"backwards from the start begins at the end", true, 0.0, -0.1, true, "c"},
        {"backwards through a whole pass", true, -0.1, -1.1, false, "bac"},
        {"backwards without loop plays the mirror pass once", false, 0.0, -2.0, true, "cba"},
        {"backwards after the start passes nothing", false, -2.0, -3.0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary shared pointer lives until the end of this full expression, so the
        // reference Scan holds stays valid.
        EXPECT_EQ(Scan(*ClipWithEvents(c.loop), c.from, c.to, c.first), c.expected);
    }
}

TEST(ClipEventScan, EventsAddedLaterKeepTimeOrderAndAreClampedIntoTheClip) {
    auto clip = ClipWithEvents(false);
    ASSERT_TRUE(clip->AddEvent({0.25f, "late", ""}));
    ASSERT_TRUE(clip->AddEvent({-3.0f, "early", ""}));  // a fade longer than the clip lands at 0
    ASSERT_TRUE(clip->AddEvent({7.0f, "past", ""}));    // and one past its end at the end
    // NaN has no place in the time order and cannot be clamped, so AddEvent refuses it, and the
    // scan below shows no trace of it.
    EXPECT_FALSE(clip->AddEvent({std::nanf(""), "nan", ""}));
    // An added event goes behind those already at its time: "early" is clamped to 0 and follows
    // "a", "past" is clamped to 1 and follows "c".
    EXPECT_EQ(Scan(*clip, 0.0, 1.0, true), "aearlylatebcpast");
    EXPECT_EQ(clip->GetEvent(1).functionName, "early");
}

TEST(ClipEventScan, ClipWithoutLengthSendsItsEventsWhenItStarts) {
    auto clip = AnimationClip::FromJson({{"length", 0.0}, {"loop", true}, {"events", Json::array({{{"time", 0.0}, {"function", "x"}}})}},
                                        "instant");
    // With length 0 there is no pass to repeat, so the first step sends "x" once and later steps
    // send nothing, even though loop is true.
    EXPECT_EQ(Scan(*clip, 0.0, 0.5, true), "x");
    EXPECT_EQ(Scan(*clip, 0.5, 1.5, false), "");
}
