// RouteCheck: proves a stage can be cleared by turning right alone. The layout's `walk`
// statement gives the intended route as its turn points; the check walks it with the
// player's radius and fails, naming the walk's line, when the route turns left, leaves the
// walkable floor, touches an obstacle or a danger area, turns inside a ban-turn area, misses
// an item or the goal, or takes more than four fifths of the time limit at the slowest speed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/stagebuild/FloorPlan.h"
#include "tools/stagebuild/LayoutFile.h"

namespace stagebuild {

struct RouteWorld {
    struct Zone {
        Rect rect;
        std::string name;
        const Statement* from = nullptr;  // the layout line that made it
        double waitSeconds = 0.0;         // gates: how long they stay closed
    };
    struct Item {
        Point centre;
        double radius = 0.5;
    };
    std::vector<Rect> walkable;
    std::vector<Zone> obstacles;
    std::vector<Zone> dangers;
    std::vector<Zone> bans;
    std::vector<Zone> gates;      // a route through one allows for waiting out its closed spell
    std::vector<Item> items;      // every one must be picked (item-collection stages)
    std::optional<Zone> goal;     // the goal's trigger (goal stages)
    double goalYaw = 0.0;         // the way through it
    double winningRun = 5.0;      // metres of floor the goal run needs past the goal
    Point start;
    double startYaw = 0.0;
    double timeLimit = 0.0;       // seconds
};

struct RouteReport {
    double length = 0.0;       // metres until the goal (or the last item)
    double waitSeconds = 0.0;  // at the gates on the way
    double slowSeconds = 0.0;  // at the lowest walking speed
    double fastSeconds = 0.0;  // at the highest
};

constexpr double PLAYER_RADIUS = 0.35;  // metres
constexpr double SLOWEST_SPEED = 2.0;   // m/s
constexpr double FASTEST_SPEED = 4.0;   // m/s
constexpr double SPARE_SHARE = 0.2;     // of the time limit, left at the slowest speed

// Throws StageError naming the walk statement's line.
RouteReport CheckRoute(const Statement& walk, const RouteWorld& world);
// A player walking into a ban-turn area must come out of it: one that reaches the edge of the
// floor would hold a player pressing against that edge for ever. Throws naming the area's line.
void CheckBanAreasCanBeLeft(const RouteWorld& world);

}  // namespace stagebuild
