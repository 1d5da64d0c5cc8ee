// Walking the intended route in small steps against the floor, the hazards and the clock.
#include "tools/stagebuild/RouteCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "tools/stagebuild/StageError.h"

namespace stagebuild {

namespace {

// Samples the intended route every STEP metres and throws at the first place that breaks a rule.
// CheckRoute first has CheckTurns settle the shape of the route, then walks each leg against
// floor, obstacles and dangers, adding up length and gate waits, and finally tests items and the
// time limit. The walk relies on CheckTurns having refused repeated points, because it divides by
// the length of each leg. CheckBanAreasCanBeLeft is independent of the route and tests straight
// lines across each ban-turn area.
constexpr double STEP = 0.1;        // metres between the places tested along a leg
constexpr double TOLERANCE = 0.02;  // metres, for points placed exactly at the player's radius from a wall

std::string At(Point p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", p.x, p.z);
    return text;
}

bool OnFloor(Point p, const std::vector<Rect>& floor) {
    for (const Rect& r : floor)
        if (r.Contains(p)) return true;
    return false;
}

// The player's disc at p lies on the floor: its centre and eight points of its rim.
bool DiscOnFloor(Point p, const std::vector<Rect>& floor) {
    if (!OnFloor(p, floor)) return false;
    // The rim is tested at 0.35 - 0.02 = 0.33 m, so a point exactly 0.35 m from a wall survives
    // rounding. Each rim point may lie in a different rectangle, which lets the disc cross seams
    // in the floor.
    const double r = PLAYER_RADIUS - TOLERANCE;
    for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4.0;
        if (!OnFloor({p.x + r * std::cos(a), p.z + r * std::sin(a)}, floor)) return false;
    }
    return true;
}

// x goes first into atan2, so yaw 0 points along +z and 90 along +x: a leg from (0, 0) to (5, 0)
// gives 90.
double YawOfLeg(Point a, Point b) { return NormalYaw(std::atan2(b.x - a.x, b.z - a.z) * 180.0 / std::numbers::pi); }

double SegmentDistance(Point a, Point b, Point p) {
    const double dx = b.x - a.x, dz = b.z - a.z;
    const double len2 = dx * dx + dz * dz;
    // t is the projection of p on the segment, as a share of its length. From (0, 0) to (10, 0), p
    // at (12, 0) gives t = 1.2, clamped to 1, and a distance of 2. A segment of no length uses its
    // start point.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / len2 : 0.0;
    t = std::fmax(0.0, std::fmin(1.0, t));
    return std::hypot(p.x - (a.x + t * dx), p.z - (a.z + t * dz));
}

void CheckTurns(const Statement& walk, const std::vector<Point>& points, const RouteWorld& world) {
    double heading = NormalYaw(world.startYaw);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Point a = points[i], b = points[i + 1];
        // A leg may change x or z but not both. A repeated point passes this test, so it has its
        // own below, before a yaw is taken from it.
        if (std::fabs(a.x - b.x) > 1e-6 && std::fabs(a.z - b.z) > 1e-6)
            walk.Fail("leg " + std::to_string(i + 1) + " from " + At(a) + " to " + At(b) + " is not straight north, east, south or west");
        if (std::hypot(a.x - b.x, a.z - b.z) < 1e-6) walk.Fail("point " + std::to_string(i + 2) + " repeats the one before");
        const double yaw = YawOfLeg(a, b);
        // The first leg must match the start yaw; each later one must be 90 degrees further on, so
        // after heading 270 the next leg must head 0.
        const double expected = i == 0 ? heading : NormalYaw(heading + 90.0);
        // Two equal yaws can differ by a hair under 360 after wrapping, so a difference near 0 or
        // near 360 counts as equal.
        if (std::fabs(NormalYaw(yaw - expected)) > 1e-3 && std::fabs(NormalYaw(yaw - expected) - 360.0) > 1e-3)
            walk.Fail(i == 0 ? "the first leg must go the way the player starts (yaw " + std::to_string(static_cast<int>(heading)) + ")"
                             : "the turn at " + At(a) + " is not one right turn");
        heading = yaw;
        // The route's first point is not a turn, so it may lie in a ban-turn area.
        if (i > 0)
            for (const auto& ban : world.bans)
                if (ban.rect.Distance(a) < PLAYER_RADIUS) walk.Fail("the turn at " + At(a) + " is inside the ban-turn area " + ban.name);
    }
}

bool FacesGoal(Point a, Point b, const RouteWorld& world) { return std::fabs(NormalYaw(YawOfLeg(a, b) - world.goalYaw)) < 1e-3; }

// The place where the player first touches the goal's trigger on the last leg, if it does
// (going through it the way it faces).
std::optional<Point> GoalEntry(Point a, Point b, const RouteWorld& world) {
    if (!FacesGoal(a, b, world)) return std::nullopt;
    const double len = std::hypot(b.x - a.x, b.z - a.z);
    // Needs a leg of nonzero length and a goal that is set; CheckRoute sees to both. The result is
    // a sampled place, so it can lie up to one STEP past the exact first touch.
    for (double d = 0.0; d <= len + 1e-9; d += STEP) {
        const Point p{a.x + (b.x - a.x) * d / len, a.z + (b.z - a.z) * d / len};
        if (world.goal->rect.Distance(p) < PLAYER_RADIUS) return p;
    }
    return std::nullopt;
}

}  // namespace

void CheckBanAreasCanBeLeft(const RouteWorld& world) {
    static const Point DIRECTIONS[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (const auto& ban : world.bans) {
        const Rect& r = ban.rect;
        for (const Point d : DIRECTIONS) {
            // Lines across the area in direction d, from just outside its entry side.
            const bool alongZ = d.x == 0;
            const double from = alongZ ? r.x0 : r.z0, to = alongZ ? r.x1 : r.z1;
            // For an area 2 m wide, the lines heading along z run at about 0, 0.1, 0.2 and so on
            // up to 2 m from its low x side.
            for (double across = from; across <= to + 1e-9; across += STEP) {
                Point p = alongZ ? Point{across, d.z > 0 ? r.z0 - PLAYER_RADIUS : r.z1 + PLAYER_RADIUS}
                                 : Point{d.x > 0 ? r.x0 - PLAYER_RADIUS : r.x1 + PLAYER_RADIUS, across};
                if (!DiscOnFloor(p, world.walkable)) continue;  // nobody walks in from here
                // The walk starts exactly one player radius outside the area; the small margin
                // makes that place count as touching, so rounding cannot end the loop before it
                // enters. It ends once the disc has cleared the far side.
                while (r.Distance(p) < PLAYER_RADIUS + 1e-9) {
                    if (!DiscOnFloor(p, world.walkable)) {
                        std::string message = "the ban-turn area " + ban.name + " reaches the floor's edge at " + At(p) +
                                              ": a player walking into that edge inside it could never turn again";
                        // An area without a layout statement still fails, only without a line to
                        // point to.
                        if (ban.from) ban.from->Fail(message);
                        throw StageError(message);
                    }
                    p = {p.x + d.x * STEP, p.z + d.z * STEP};
                }
            }
        }
    }
}

RouteReport CheckRoute(const Statement& walk, const RouteWorld& world) {
    const std::vector<Point> points = walk.BarePoints();
    if (points.size() < 2) walk.Fail("a route needs at least two points");
    if (std::hypot(points[0].x - world.start.x, points[0].z - world.start.z) > 0.3)
        walk.Fail("the route starts at " + At(points[0]) + " but the player starts at " + At(world.start));
    // Must come before the walk below, which divides by the length of each leg.
    CheckTurns(walk, points, world);

    RouteReport report;
    std::vector<const RouteWorld::Zone*> passed;
    bool reachedGoal = false;
    for (size_t i = 0; i + 1 < points.size() && !reachedGoal; ++i) {
        const Point a = points[i], b = points[i + 1];
        const double len = std::hypot(b.x - a.x, b.z - a.z);
        double until = len;
        std::optional<Point> entry;
        // Only the last leg may reach the goal. Its walk then stops at the entry place, so the
        // floor beyond is left to the goal run test.
        if (world.goal && i + 2 == points.size()) entry = GoalEntry(a, b, world);
        if (entry) until = std::hypot(entry->x - a.x, entry->z - a.z);
        for (double d = 0.0; d <= until + 1e-9; d += STEP) {
            const Point p{a.x + (b.x - a.x) * d / len, a.z + (b.z - a.z) * d / len};
            if (!DiscOnFloor(p, world.walkable)) walk.Fail("leg " + std::to_string(i + 1) + " leaves the walkable floor at " + At(p));
            for (const auto& o : world.obstacles)
                if (o.rect.Distance(p) < PLAYER_RADIUS) walk.Fail("leg " + std::to_string(i + 1) + " runs into " + o.name + " at " + At(p));
            for (const auto& z : world.dangers)
                if (z.rect.Distance(p) < PLAYER_RADIUS) walk.Fail("leg " + std::to_string(i + 1) + " enters the danger area " + z.name + " at " + At(p));
        }
        if (world.goal && i + 2 == points.size() && !entry)
            walk.Fail(FacesGoal(a, b, world) ? "the route ends without reaching the goal"
                                             : "the last leg must pass through the goal the way it faces (yaw " +
                                                   std::to_string(static_cast<int>(world.goalYaw)) + ")");
        reachedGoal = entry.has_value();
        // Counts the last leg only as far as the goal: a 10 m leg, then an 8 m leg that touches
        // the goal after 6 m, gives 16 m.
        report.length += until;
        for (const auto& gate : world.gates) {
            // Treats the gate as a circle around its centre with half its longer side as radius. A
            // gate of 3 by 0.5 m counts when the leg passes within 0.35 + 1.5 = 1.85 m of the
            // centre.
            const bool crosses = SegmentDistance(a, b, gate.rect.Centre()) < PLAYER_RADIUS + std::fmax(gate.rect.Width(), gate.rect.Depth()) * 0.5;
            // Gates are told apart by address, so one that several legs pass adds its wait once.
            if (crosses && !std::count(passed.begin(), passed.end(), &gate)) {
                passed.push_back(&gate);
                report.waitSeconds += gate.waitSeconds;
            }
        }
        if (reachedGoal) {
            const Point dir = Forward(world.goalYaw);
            const Point from{a.x + (b.x - a.x) * until / len, a.z + (b.z - a.z) * until / len};
            for (double d = 0.0; d <= world.winningRun; d += STEP)
                if (!DiscOnFloor({from.x + dir.x * d, from.z + dir.z * d}, world.walkable))
                    walk.Fail("the goal run needs " + std::to_string(static_cast<int>(world.winningRun)) + " m of floor past " + At(from));
        }
    }
    for (const auto& item : world.items) {
        double nearest = 1e9;
        for (size_t i = 0; i + 1 < points.size(); ++i) nearest = std::fmin(nearest, SegmentDistance(points[i], points[i + 1], item.centre));
        // With the default item radius, the route must pass within 0.5 + 0.35 - 0.02 = 0.83 m of
        // the centre.
        if (nearest > item.radius + PLAYER_RADIUS - TOLERANCE) walk.Fail("the route misses the item at " + At(item.centre));
    }
    report.slowSeconds = report.length / SLOWEST_SPEED + report.waitSeconds;
    report.fastSeconds = report.length / FASTEST_SPEED + report.waitSeconds;
    // For 100 m and 10 s of waiting, the slow time is 100 / 2 + 10 = 60 s. A limit of 80 s allows
    // 64 and passes; 70 s allows 56 and fails.
    if (report.slowSeconds > (1.0 - SPARE_SHARE) * world.timeLimit) {
        char text[200];
        std::snprintf(text, sizeof text, "the route is %.1f m with %.0f s at gates: %.1f s at %.0f m/s leaves less than a fifth of the %.0f s limit",
                      report.length, report.waitSeconds, report.slowSeconds, SLOWEST_SPEED, world.timeLimit);
        walk.Fail(text);
    }
    return report;
}

}  // namespace stagebuild
