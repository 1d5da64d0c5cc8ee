// The stage build: layout statements to template instances, the parts every stage has, the
// walkable floor and the route check. Adding a component to every train (or gate, goal, ...)
// is an edit of its template; adding a kind of statement is a line in HANDLERS below.
#include "tools/stagebuild/StageBuilder.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include "tools/stagebuild/IdAllocator.h"
#include "tools/stagebuild/InstanceGeometry.h"
#include "tools/stagebuild/RouteCheck.h"
#include "tools/stagebuild/SceneAssembler.h"
#include "tools/stagebuild/StageCameras.h"
#include "tools/stagebuild/StageError.h"
#include "tools/stagebuild/StageTypes.h"

namespace stagebuild {

namespace {

// Turns a short template name into its library key: "Track" becomes "Prefabs/Stage/Track".
// Lookups, placements and error texts all need the same key, so build it here.
std::string T(const std::string& name) { return "Prefabs/Stage/" + name; }

// Rounds to four decimals so that floating-point noise stays out of the scene: 0.1 + 0.2 is
// written as 0.3, and 1.23456 as 1.2346.
Json Num(double v) { return NumberJson(std::round(v * 10000.0) / 10000.0); }
Json Vec(double x, double y, double z) { return Json::array({Num(x), Num(y), Num(z)}); }

// The groups under which elements go, in the order they appear in the scene file.
const char* const GROUPS[] = {"CameraSets", "Station", "Walkable", "Trains", "Gates", "Obstacles",
                              "Areas", "Items", "Bystanders", "Markers"};

// What a train needs to know of its track: the axis and the one coordinate that stays fixed along
// it. The coordinate along the track comes from the train's own at=.
struct TrackInfo {
    bool alongZ = true;
    double line = 0.0;  // x of a track along z, z of a track along x
};

struct TrainInfo {
    // Both points are measured on the train after it has been placed, so they are stage
    // coordinates and can be used without adding the train's position.
    WorldPoint ride, stepOff;
    double outwardYaw = 0.0;  // from the doors onto the platform
};

// A rectangle that grows to enclose what is added. Until the first Add, r means nothing, so test
// any before reading it.
struct Bounds {
    bool any = false;
    Rect r;
    void Add(const Rect& o) {
        // The first rectangle is taken whole. Merging it with the default r instead could stretch
        // the bounds towards a place where nothing stands.
        r = any ? Rect{std::min(r.x0, o.x0), std::min(r.z0, o.z0), std::max(r.x1, o.x1), std::max(r.z1, o.z1)} : o;
        any = true;
    }
};

// One build of one layout. Handlers fill the members statement by statement, and Run then derives
// the floor, markers and cameras from them. It keeps references to its inputs and pointers to
// statements, so the layout must outlive it, and Assemble moves nodes out, so an object can run
// only once.
class StageBuild {
public:
    StageBuild(TemplateLibrary& templates, const StageTable& master, const LayoutFile& layout)
        : templates(templates), master(master), layout(layout) {}

    StageBuildResult Run();

private:
    using Handler = void (StageBuild::*)(const Statement&);
    static const std::map<std::string, Handler>& Handlers();
    void Handle(const Statement& st);

    // statements
    void Stage(const Statement& st);
    void Platform(const Statement& st);
    void Walkway(const Statement& st);
    void Floor(const Statement& st, const std::string& kind, const Rect& r, Json fixed);
    void Track(const Statement& st);
    void Train(const Statement& st);
    void Prop(const Statement& st);
    void Obstacle(const Statement& st);
    void Coins(const Statement& st);
    void Goal(const Statement& st);
    void Gate(const Statement& st);
    void Area(const Statement& st);
    void Route(const Statement& st);
    void Npc(const Statement& st);
    void Player(const Statement& st);
    // Only remembered here, because the camera sets depend on the start and the trains, which may
    // come later in the layout. AddCameras reads the keys. A second statement for the same set
    // replaces the first.
    void Camera(const Statement& st) { cameraStatements[st.name] = &st; }
    void Light(const Statement& st) { lightStatement = &st; }
    void Walk(const Statement& st) { walkStatement = &st; }

    // the parts every stage has
    void AddFloor();
    void AddMarkers();
    void AddCameras();
    void CheckCompleteness() const;
    RouteReport CheckTheRoute() const;
    Json Assemble();

    // helpers
    Json Place(const std::string& key, const Json& params, const WorldPoint& at);
    // Merges the keys of st that the handler has not read into fixed, the values the build has
    // worked out, using the template's declared parameters as the schema.
    Json Params(const Statement& st, const std::string& key, Json fixed) const;
    std::string KindTemplate(const Statement& st, const std::string& prefix) const;
    // A prop or an obstacle: the template named after its kind, placed, named by name= or counted.
    Json PlaceKind(const Statement& st, const std::string& prefix, Point& at, double& yaw);
    // Counts separately for each base and starts at 1, so the names run Coin1, Coin2, while the
    // first floor piece is still Floor1.
    std::string AutoName(const std::string& base) { return base + std::to_string(++counters[base]); }
    // Returns the group's child list itself, so a push_back on it changes the scene. It works only
    // after MakeGroups; before that, at() throws for every name.
    Json& Group(const std::string& name) { return groups.at(name)["children"]; }
    void MakeGroups();
    Json MakeGroup(const std::string& name) {
        return Json{{"name", name}, {"id", ids.Next()}, {"transform", {{"position", {0, 0, 0}}}}, {"children", Json::array()}};
    }
    const TrainInfo& TrainNamed(const Statement& st, const std::string& key) const;
    Json SideFlags(const Statement& st, const std::string& key, const std::string& prefix) const;
    std::vector<Point> PointsOf(const Statement& st) const;

    TemplateLibrary& templates;
    const StageTable& master;
    const LayoutFile& layout;
    IdAllocator ids;

    // Empty until the stage statement has been handled. Stage also uses it to tell that a second
    // stage statement has come.
    StageTable::Row row;  // the stage's master row
    ClearType clear = ClearType::Goal;
    TrainType train = TrainType::None;
    std::map<std::string, Json> groups;
    std::map<std::string, int> counters;
    // Platforms and walkways as laid out. AddFloor cuts the holes out of them to make floorPieces,
    // the floor that the bystander and route checks use.
    std::vector<Rect> floorRects;
    std::vector<Rect> floorPieces;
    std::vector<Rect> holes;
    Bounds bounds;
    std::map<std::string, TrackInfo> tracks;
    std::map<std::string, TrainInfo> trains;
    // The trains in layout order, which the map, sorted by name, does not keep. Markers, cameras
    // and managers take the first entry as the stage's train.
    std::vector<std::string> trainOrder;
    std::vector<RouteWorld::Zone> obstacles, dangers, bans, gates;
    std::vector<RouteWorld::Item> items;
    std::optional<RouteWorld::Zone> goalZone;
    double goalYaw = 0.0;
    // The goal and the player are held outside the groups because Assemble adds them as roots of
    // their own.
    std::optional<Json> goalNode;
    std::optional<Json> playerNode;
    Point start;
    double startYaw = 0.0;
    std::optional<WorldPoint> stepOffPoint;
    std::string playerTrain;
    // Points that must lie on walkable floor, with the statement to blame. They can be checked
    // only once AddFloor has cut the floor, so they are collected until CheckCompleteness.
    std::vector<std::pair<const Statement*, Point>> npcPlaces;
    std::map<std::string, const Statement*> cameraStatements;
    const Statement* lightStatement = nullptr;
    const Statement* walkStatement = nullptr;
    std::vector<Json> extraRoots;  // managers, main camera, light: built at the end
};

// Maps the first word of a statement to its method. "coin" and "coins" share one handler, since
// one place and many are read the same way.
const std::map<std::string, StageBuild::Handler>& StageBuild::Handlers() {
    static const std::map<std::string, Handler> HANDLERS = {
        {"stage", &StageBuild::Stage},       {"platform", &StageBuild::Platform}, {"walkway", &StageBuild::Walkway},
        {"track", &StageBuild::Track},       {"train", &StageBuild::Train},       {"prop", &StageBuild::Prop},
        {"obstacle", &StageBuild::Obstacle}, {"coin", &StageBuild::Coins},        {"coins", &StageBuild::Coins},
        {"goal", &StageBuild::Goal},         {"gate", &StageBuild::Gate},         {"area", &StageBuild::Area},
        {"route", &StageBuild::Route},       {"npc", &StageBuild::Npc},           {"player", &StageBuild::Player},
        {"camera", &StageBuild::Camera},     {"light", &StageBuild::Light},       {"walk", &StageBuild::Walk},
    };
    return HANDLERS;
}

// ---- placing template instances ------------------------------------------------------

Json StageBuild::Place(const std::string& key, const Json& params, const WorldPoint& at) {
    // Expands the template with its parameters, drawing ids from this build's allocator, then
    // rebuilds the object so that its identifying fields and transform are inserted before the
    // rest.
    Json node = templates.Expand(key, params, ids);
    Json ordered = Json::object();
    for (const char* first : {"name", "tag", "active", "id"})
        if (node.contains(first)) ordered[first] = node[first];
    // The template's own root placement, if any, adds to the element's place.
    Json transform = node.value("transform", Json::object());
    const Json p = transform.value("position", Json::array({0, 0, 0}));
    const Json r = transform.value("rotation", Json::array({0, 0, 0}));
    // The template's own offset is added along the world axes and is not turned by the yaw: an
    // offset of 1 in x on an element at x = 10 gives 11 even when the element faces 90.
    transform["position"] = Vec(at.x + p[0].get<double>(), at.y + p[1].get<double>(), at.z + p[2].get<double>());
    // Only the yaw is combined: a template turned by 90 and placed at 90 ends at 180. The other
    // two angles stay as the template has them.
    transform["rotation"] = Vec(r[0].get<double>(), at.yaw + r[1].get<double>(), r[2].get<double>());
    ordered["transform"] = transform;
    // Copies what is left. Keys already present are skipped, which keeps the template's old
    // transform from replacing the one just worked out.
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!ordered.contains(it.key())) ordered[it.key()] = it.value();
    return ordered;
}

Json StageBuild::Params(const Statement& st, const std::string& key, Json fixed) const {
    const Json declared = templates.Params(key);
    // Only keys nobody has read yet are seen here, so a handler must read its own keys (at, face,
    // name and so on) before calling this. Otherwise they would be taken for template parameters
    // and refused, or passed on to the template.
    for (const std::string& k : st.UnusedKeys()) {
        if (!declared.contains(k)) {
            std::string known;
            // Parameters the build fills in are left out of the list, so the message offers only
            // what a layout is meant to set.
            for (auto it = declared.begin(); it != declared.end(); ++it)
                if (!fixed.contains(it.key())) known += (known.empty() ? "" : ", ") + it.key();
            st.FailKey(k, "unknown key (" + key + " also takes: " + (known.empty() ? "nothing" : known) + ")");
        }
        // The type of the template's default decides how the text is read, so a new template
        // parameter needs no code here as long as its default has the right type.
        const Json& fallback = declared[k];
        if (fallback.is_boolean()) {
            const std::string word = st.Word(k, "");
            if (word != "true" && word != "false" && word != "yes" && word != "no") st.FailKey(k, "expected yes or no, got '" + word + "'");
            // Writes over a value already in fixed, as the other branches do. AddCameras relies on
            // this: it passes a set's computed parameters as fixed and lets the camera statement
            // replace some of them.
            fixed[k] = word == "true" || word == "yes";
        } else if (fallback.is_number()) {
            fixed[k] = Num(st.Number(k, 0.0));
        } else if (fallback.is_array() && !fallback.empty() && fallback[0].is_number()) {
            std::vector<double> n = st.Numbers(k);
            // The length of the default is the length required: with a default of three numbers,
            // key=1,2 fails because 2 is not 3.
            if (n.size() != fallback.size()) st.FailKey(k, "expected " + std::to_string(fallback.size()) + " numbers separated by commas");
            Json v = Json::array();
            for (double d : n) v.push_back(Num(d));
            fixed[k] = v;
        } else if (fallback.is_string() || fallback.is_null()) {
            fixed[k] = st.Word(k, "");
        } else {
            // Reached for defaults such as an object or an empty list, which have no form as a
            // layout value.
            st.FailKey(k, "is set by the stage build, not by the layout");
        }
    }
    return fixed;
}

std::string StageBuild::KindTemplate(const Statement& st, const std::string& prefix) const {
    if (st.name.empty()) st.Fail("name the kind of " + st.kind + " after the word " + st.kind);
    // The kind is simply part of the template name: prefix "Prop" and name "Bench" ask for
    // "Prefabs/Stage/PropBench". A new kind therefore needs a template and no code.
    const std::string key = T(prefix + st.name);
    if (!templates.Find(key)) st.Fail("no " + st.kind + " of kind " + st.name + " (there is no template " + key + ")");
    return key;
}

Json StageBuild::SideFlags(const Statement& st, const std::string& key, const std::string& prefix) const {
    // All four flags are always passed, as 0 or 1, so a side that is not listed is explicitly off
    // whatever the template's default says.
    Json flags = {{prefix + "N", 0}, {prefix + "E", 0}, {prefix + "S", 0}, {prefix + "W", 0}};
    for (const std::string& word : st.Words(key)) {
        double yaw = 0.0;
        if (word == "all") {
            for (auto it = flags.begin(); it != flags.end(); ++it) it.value() = 1;
        } else if (ParseYaw(word, yaw) && IsRightAngle(yaw) && !std::isdigit(static_cast<unsigned char>(word[0]))) {
            static const char* const SIDES[] = {"N", "E", "S", "W"};
            // The yaw in quarter turns is the index into SIDES: 90 / 90 = 1 gives E and 270 / 90 =
            // 3 gives W. Rounding keeps a value just under a quarter turn from falling to the side
            // before.
            flags[prefix + SIDES[std::lround(NormalYaw(yaw) / 90.0)]] = 1;
        } else {
            st.FailKey(key, "expected sides north, east, south, west or all, got '" + word + "'");
        }
    }
    return flags;
}

std::vector<Point> StageBuild::PointsOf(const Statement& st) const {
    std::vector<Point> points;
    // The at= point comes first, then the bare points, so both "coin at=1,2" and "coins 1,2 3,4"
    // work. The result may be empty, and the caller decides whether that is an error.
    if (auto at = st.OptionalPoint("at")) points.push_back(*at);
    for (const Point& p : st.BarePoints()) points.push_back(p);
    return points;
}

const TrainInfo& StageBuild::TrainNamed(const Statement& st, const std::string& key) const {
    const std::string name = st.Word(key, "");
    auto it = trains.find(name);
    // Statements are handled in order, so a train is found only if it stands above the line that
    // names it.
    if (it == trains.end()) st.FailKey(key, "no train named '" + name + "' above this line");
    return it->second;
}

// ---- statements ------------------------------------------------------------------------

void StageBuild::Stage(const Statement& st) {
    // Handles the first statement and fixes the clear and train types that later handlers branch
    // on. The stage table is the authority: time, clear and train in the layout only repeat its
    // values, and a mismatch stops the build.
    if (row) st.Fail("a layout has one stage statement");
    if (st.name.empty()) st.Fail("name the stage's scene: stage Stage01 ...");
    for (const StageTable::Row& r : master.Rows())
        if (r->stageSceneName == st.name) row = r;
    if (!row) st.Fail("the stage table has no row whose scene is " + st.name);
    clear = row->clearType;
    train = row->trainType;
    if (st.Has("time") && st.Number("time", 0) != row->time) st.FailKey("time", "the stage table says " + std::to_string(row->time));
    if (st.Has("clear") && st.Word("clear", "") != NameOf(clear))
        st.FailKey("clear", "the stage table says " + std::string(NameOf(clear)));
    if (st.Has("train") && st.Word("train", "") != NameOf(train))
        st.FailKey("train", "the stage table says " + std::string(NameOf(train)));
}

// A platform or a footway: its template over the rectangle, and that rectangle as walkable floor.
void StageBuild::Floor(const Statement& st, const std::string& kind, const Rect& r, Json fixed) {
    // Width runs along x and length along z. The template is placed unturned at the rectangle's
    // centre, so these two numbers alone give it its shape.
    fixed["width"] = Num(r.Width());
    fixed["length"] = Num(r.Depth());
    Json node = Place(T(kind), Params(st, T(kind), fixed), {r.Centre().x, 0, r.Centre().z, 0});
    node["name"] = st.name.empty() ? AutoName(kind) : st.name;
    Group("Station").push_back(std::move(node));
    // Only recorded for now: a prop further down the layout may still take a hole out of this
    // floor.
    floorRects.push_back(r);
    bounds.Add(r);
}

void StageBuild::Platform(const Statement& st) {
    const Rect r = Rect::FromCorners(st.RequiredPoint("from"), st.RequiredPoint("to"));
    // Edges and fences are read before Floor calls Params, which would otherwise meet them as
    // unread keys. Their prefixes differ, so update adds the fence flags without touching the edge
    // flags.
    Json fixed = SideFlags(st, "edges", "edge");
    fixed.update(SideFlags(st, "fences", "fence"));
    Floor(st, "Platform", r, fixed);
}

void StageBuild::Walkway(const Statement& st) {
    const Rect r = Rect::FromCorners(st.RequiredPoint("from"), st.RequiredPoint("to"));
    // The longer side sets the direction: 12 wide by 3 deep gives alongX = 1, and 3 by 12 gives 0.
    // A square counts as running along x.
    Floor(st, "Walkway", r, {{"alongX", r.Width() >= r.Depth() ? 1 : 0}});
}

void StageBuild::Track(const Statement& st) {
    if (st.name.empty()) st.Fail("name the track (trains name the track they stand on)");
    const Point a = st.RequiredPoint("from"), b = st.RequiredPoint("to");
    // Equal x means the track runs along z. Two identical points also land here, and the length
    // test below then turns them away.
    const bool alongZ = std::fabs(a.x - b.x) < 1e-6;
    if (!alongZ && std::fabs(a.z - b.z) > 1e-6) st.Fail("a track runs straight north-south or east-west");
    const double length = alongZ ? std::fabs(b.z - a.z) : std::fabs(b.x - a.x);
    if (length <= 0) st.Fail("a track needs a length");
    tracks[st.name] = {alongZ, alongZ ? a.x : a.z};
    const Rect r = Rect::FromCorners(a, b);
    Json node = Place(T("Track"), Params(st, T("Track"), {{"length", Num(length)}}),
                      {r.Centre().x, 0, r.Centre().z, alongZ ? 0.0 : 90.0});
    node["name"] = st.name;
    Group("Station").push_back(std::move(node));
    // Allows 2 units on each side of the centre line, so a track at x = 5 takes 3 to 7 of the
    // ground. It is not added to floorRects, so a track is never walkable.
    bounds.Add(alongZ ? Rect{a.x - 2, r.z0, a.x + 2, r.z1} : Rect{r.x0, a.z - 2, r.x1, a.z + 2});
}

void StageBuild::Train(const Statement& st) {
    if (st.name.empty()) st.Fail("name the train");
    const std::string trackName = st.Word("track", "");
    auto track = tracks.find(trackName);
    if (track == tracks.end()) st.FailKey("track", "no track named '" + trackName + "' above this line");
    const double along = st.RequiredNumber("at");
    if (!st.Has("doors")) st.FailKey("doors", "missing: the side the doors open to (north, east, south or west)");
    const double doorsYaw = st.Yaw("doors", 0);
    WorldPoint at = track->second.alongZ ? WorldPoint{track->second.line, 0, along, 0} : WorldPoint{along, 0, track->second.line, 90};
    const Point right = Rotate({1, 0}, at.yaw), out = Forward(doorsYaw);
    // The dot product of the train's right and the door direction tells which side opens: 1 for
    // the right, -1 for the left. Doors pointing along the track give 0 and fail below. Rounding
    // clears the tiny remainders of sine and cosine.
    const double side = std::round(right.x * out.x + right.z * out.z);
    if (std::fabs(side) != 1.0) st.FailKey("doors", "the doors open across the track, to one of its sides");
    // On ride stages the train is away until its arrival timeline brings it in.
    Json node = Place(T("Train"), Params(st, T("Train"), {{"side", Num(side)}, {"present", train != TrainType::Ride}}), at);
    node["name"] = st.name;
    SceneAssembler::MarkElement(node, st.name, "train");
    // Measured after placing, so the labelled points are already in stage coordinates.
    const InstanceGeometry geometry = Measure(node);
    // Checked here so that a template lacking a label fails by name. The lookups below need ride
    // and stepOff; boardDoor is only required to exist.
    for (const char* label : {"ride", "stepOff", "boardDoor"})
        if (!geometry.labelled.count(label)) throw StageError(T("Train") + ": no object labelled " + label);
    trains[st.name] = {geometry.labelled.at("ride"), geometry.labelled.at("stepOff"), NormalYaw(doorsYaw)};
    trainOrder.push_back(st.name);
    Group("Trains").push_back(std::move(node));
}

// Reads at, face and name before Params, so that they are not taken for template parameters. The
// place and yaw go back to the caller, as Prop needs them for the footprint.
Json StageBuild::PlaceKind(const Statement& st, const std::string& prefix, Point& at, double& yaw) {
    const std::string key = KindTemplate(st, prefix);
    at = st.RequiredPoint("at");
    yaw = st.Yaw("face", 0);
    const std::string name = st.Word("name", "");
    Json node = Place(key, Params(st, key, Json::object()), {at.x, 0, at.z, yaw});
    node["name"] = name.empty() ? AutoName(st.name) : name;
    return node;
}

void StageBuild::Prop(const Statement& st) {
    Point at;
    double yaw = 0;
    Json node = PlaceKind(st, "Prop", at, yaw);
    if (node.contains("$footprint")) {
        const Json& f = node["$footprint"];
        if (!f.is_array() || f.size() != 2 || !f[0].is_number() || !f[1].is_number())
            throw StageError(T("Prop" + st.name) + ": $footprint must be [width, depth]");
        // Turns width and depth by the prop's yaw into a rectangle along the axes. There is no
        // result when that cannot be done, hence the demand for one of the four directions.
        auto hole = Footprint(at, f[0].get<double>(), f[1].get<double>(), yaw);
        if (!hole) st.FailKey("face", "a prop that takes floor must face north, east, south or west");
        holes.push_back(*hole);
    }
    Group("Station").push_back(std::move(node));
}

void StageBuild::Obstacle(const Statement& st) {
    Point at;
    double yaw = 0;
    Json node = PlaceKind(st, "Obstacle", at, yaw);
    // Obstacles cut no hole in the floor; they reach the route check as zones. Only colliders
    // tagged "Obstacle" count, and one obstacle may add several zones, each carrying its layout
    // line for messages.
    for (const ColliderShape& c : Measure(node).colliders)
        if (c.tag == "Obstacle") obstacles.push_back({c.rect, node["name"].get<std::string>() + " (line " + std::to_string(st.line) + ")", &st});
    Group("Obstacles").push_back(std::move(node));
}

void StageBuild::Coins(const Statement& st) {
    const std::vector<Point> points = PointsOf(st);
    if (points.empty()) st.Fail("give the coins' places: coins x,z x,z ...");
    // Read once, before the loop: afterwards the keys count as used, and a second call would
    // return without them. All coins of a statement share these values.
    const Json params = Params(st, T("Coin"), Json::object());
    for (const Point& p : points) {
        Json node = Place(T("Coin"), params, {p.x, 0, p.z, 0});
        node["name"] = AutoName("Coin");
        for (const ColliderShape& c : Measure(node).colliders)
            if (c.tag == "Item") items.push_back({c.centre, c.round ? c.radius : c.rect.Width() * 0.5});
        Group("Items").push_back(std::move(node));
    }
}

void StageBuild::Goal(const Statement& st) {
    if (clear == ClearType::ItemComplete) st.Fail("an item-collection stage is cleared by its items; it has no goal");
    if (goalNode) st.Fail("a stage has one goal");
    const Point at = st.RequiredPoint("at");
    if (!st.Has("face")) st.FailKey("face", "missing: the way the player passes through the goal");
    goalYaw = NormalYaw(st.Yaw("face", 0));
    Json node = Place(T("Goal"), Params(st, T("Goal"), Json::object()), {at.x, 0, at.z, goalYaw});
    node["name"] = "Goal";
    SceneAssembler::MarkElement(node, "Goal", "goal");
    const InstanceGeometry geometry = Measure(node);
    if (geometry.colliders.empty()) throw StageError(T("Goal") + ": the goal needs a trigger collider");
    // Only the first collider counts as the goal for the route check, so the template's trigger
    // must come first among its colliders.
    goalZone = RouteWorld::Zone{geometry.colliders[0].rect, "Goal"};
    goalNode = std::move(node);
}

void StageBuild::Gate(const Statement& st) {
    const Point at = st.RequiredPoint("at");
    const double yaw = st.Yaw("face", 0);
    const Json params = Params(st, T("Gate"), Json::object());
    Json node = Place(T("Gate"), params, {at.x, 0, at.z, yaw});
    const std::string name = st.name.empty() ? AutoName("Gate") : st.name;
    node["name"] = name;
    // The route check sees a gate as one rectangle around all its colliders. A gate template
    // without colliders adds no zone there but is still placed in the scene.
    Bounds extent;
    for (const ColliderShape& c : Measure(node).colliders) extent.Add(c.rect);
    // The closing value is the layout's if given, otherwise the template's default. Anything that
    // is not a number becomes 0.
    const Json closed = params.contains("close") ? params["close"] : templates.Params(T("Gate")).value("close", Json(0));
    if (extent.any) gates.push_back({extent.r, name, &st, closed.is_number() ? closed.get<double>() : 0.0});
    SceneAssembler::MarkElement(node, name, "gate");
    Group("Gates").push_back(std::move(node));
}

void StageBuild::Area(const Statement& st) {
    static const std::map<std::string, std::string> KINDS = {{"ban", "AreaBanTurn"}, {"danger", "AreaDanger"}, {"speed", "AreaSpeedUp"}};
    auto kind = KINDS.find(st.name);
    if (kind == KINDS.end()) st.Fail("an area is ban, danger or speed, got '" + st.name + "'");
    const Rect r = Rect::FromCorners(st.RequiredPoint("from"), st.RequiredPoint("to"));
    Json fixed = {{"width", Num(r.Width())}, {"length", Num(r.Depth())}};
    // dir is read only for speed areas. On a ban or danger area it stays unread, so Params refuses
    // it unless the template declares such a parameter.
    if (st.name == "speed") fixed["arrowYaw"] = Num(NormalYaw(st.Yaw("dir", 0)));
    const std::string key = T(kind->second);
    const std::string name = st.Word("name", "");
    Json node = Place(key, Params(st, key, fixed), {r.Centre().x, 0, r.Centre().z, 0});
    // Dropping the first four letters, "Area", and adding it at the end turns "AreaBanTurn" into
    // BanTurnArea1.
    node["name"] = name.empty() ? AutoName(kind->second.substr(4) + "Area") : name;
    const std::vector<ColliderShape> shapes = Measure(node).colliders;
    if (shapes.empty()) throw StageError(key + ": an area needs a trigger collider");
    const RouteWorld::Zone zone{shapes[0].rect, node["name"].get<std::string>() + " (line " + std::to_string(st.line) + ")", &st};
    // Ban and danger areas go to the route check. Speed areas are placed in the scene but take no
    // part in it.
    if (st.name == "ban") bans.push_back(zone);
    if (st.name == "danger") dangers.push_back(zone);
    Group("Areas").push_back(std::move(node));
}

void StageBuild::Route(const Statement& st) {
    if (st.name.empty()) st.Fail("name the route (looping bystanders name the route they run)");
    const std::vector<Point> points = st.BarePoints();
    if (points.size() < 2) st.Fail("a route needs at least two points");
    Json list = Json::array();
    for (const Point& p : points) {
        list.push_back(Vec(p.x, 0, p.z));
        // Each point of the route must be on the floor, which CheckCompleteness tests once the
        // floor exists.
        npcPlaces.emplace_back(&st, p);
    }
    // Placed at the origin, so the points in the list keep their stage coordinates. The same holds
    // for a walking bystander's path.
    Json node = Place(T("NpcRoute"), Params(st, T("NpcRoute"), {{"points", list}}), {});
    node["name"] = st.name;
    SceneAssembler::MarkElement(node, st.name, "route");
    Group("Bystanders").push_back(std::move(node));
}

void StageBuild::Npc(const Statement& st) {
    static const std::map<std::string, std::string> KINDS = {{"walk", "BystanderWalk"}, {"loop", "BystanderLoop"}, {"wander", "BystanderWander"}};
    auto kind = KINDS.find(st.name);
    if (kind == KINDS.end()) st.Fail("a bystander walks, loops or wanders: npc walk|loop|wander ..., got '" + st.name + "'");
    const std::string key = T(kind->second);
    const std::string given = st.Word("name", "");
    // Drops the nine letters of "Bystander", so an unnamed walker becomes WalkNpc1. The name is
    // settled early because the path's name is built from it.
    const std::string name = given.empty() ? AutoName(kind->second.substr(9) + "Npc") : given;
    Json fixed = Json::object();
    std::optional<Point> at = st.OptionalPoint("at");
    if (st.name == "walk") {
        const std::vector<Point> points = st.BarePoints();
        if (points.empty()) st.Fail("a walking bystander needs its points: npc walk x,z x,z ...");
        Json list = Json::array();
        for (const Point& p : points) {
            list.push_back(Vec(p.x, 0, p.z));
            npcPlaces.emplace_back(&st, p);
        }
        // A walker gets a path object of its own, tied to it by name: a bystander called Ann
        // refers to AnnPath. Without at= it starts at the first point.
        Json path = Place(T("NpcPath"), {{"points", list}}, {});
        path["name"] = name + "Path";
        SceneAssembler::MarkElement(path, name + "Path", "path");
        Group("Bystanders").push_back(std::move(path));
        fixed["path"] = name + "Path";
        if (!at) at = points[0];
    } else if (st.name == "loop") {
        const std::string route = st.Word("route", "");
        bool known = false;
        // Looks for the route among the elements already in the group, so the route must stand
        // above its loopers.
        for (const Json& n : Group("Bystanders")) known = known || n.value("$element", std::string()) == route;
        if (!known) st.FailKey("route", "no route named '" + route + "' above this line");
        fixed["route"] = route;
    }
    if (!at) st.FailKey("at", "missing: where the bystander starts");
    npcPlaces.emplace_back(&st, *at);
    const double yaw = st.Yaw("face", 0);
    Json node = Place(key, Params(st, key, fixed), {at->x, 0, at->z, yaw});
    node["name"] = name;
    SceneAssembler::MarkElement(node, name, "npc");
    Group("Bystanders").push_back(std::move(node));
}

// Sets where the player stands and, separately, where the route begins. On a step-off stage they
// differ: the player stands at the train's ride point facing out of the doors, while the route
// check starts at the step-off point with the yaw from face=.
void StageBuild::Player(const Statement& st) {
    if (playerNode) st.Fail("a stage has one player");
    WorldPoint at;
    if (st.Has("train")) {
        if (train != TrainType::StepOff) st.FailKey("train", "only a step-off stage starts the player in a train");
        playerTrain = st.Word("train", "");
        const TrainInfo& info = TrainNamed(st, "train");
        if (!st.Has("face")) st.FailKey("face", "missing: the way the player sets out after stepping off");
        startYaw = NormalYaw(st.Yaw("face", 0));
        at = {info.ride.x, 0, info.ride.z, info.outwardYaw};
        start = info.stepOff.Ground();
        // Kept for AddMarkers: the step-off point turned the way the player sets out, not the way
        // the doors open.
        stepOffPoint = WorldPoint{info.stepOff.x, 0, info.stepOff.z, startYaw};
    } else {
        if (train == TrainType::StepOff) st.Fail("on a step-off stage the player starts in a train: player train=Name face=...");
        start = st.RequiredPoint("at");
        if (!st.Has("face")) st.FailKey("face", "missing: the way the player starts walking");
        startYaw = NormalYaw(st.Yaw("face", 0));
        at = {start.x, 0, start.z, startYaw};
    }
    Json node = Place(T("Player"), Params(st, T("Player"), {{"trainType", static_cast<int>(train)}}), at);
    node["name"] = "Player";
    SceneAssembler::MarkElement(node, "Player", "player");
    playerNode = std::move(node);
}

// ---- the parts every stage has ---------------------------------------------------------

void StageBuild::AddFloor() {
    // Runs after all statements, so a prop cuts the floor wherever it stands in the layout. Each
    // piece becomes a floor object and is also kept for the checks.
    for (const Rect& r : floorRects)
        for (const Rect& piece : Subtract(r, holes)) {
            floorPieces.push_back(piece);
            Json node = Place(T("WalkableFloor"), {{"width", Num(piece.Width())}, {"length", Num(piece.Depth())}},
                              {piece.Centre().x, 0, piece.Centre().z, 0});
            node["name"] = AutoName("Floor");
            Group("Walkable").push_back(std::move(node));
        }
    // One ground plate lies under everything that was added to bounds: platforms, walkways and
    // tracks with their margin. A layout with none of these gets no ground.
    if (bounds.any) {
        Json ground = Place(T("Ground"), {{"width", Num(bounds.r.Width())}, {"length", Num(bounds.r.Depth())}},
                            {bounds.r.Centre().x, 0, bounds.r.Centre().z, 0});
        ground["name"] = "Ground";
        Group("Station").push_back(std::move(ground));
    }
}

void StageBuild::AddMarkers() {
    auto marker = [this](const std::string& name, const WorldPoint& at) {
        Json node = Place(T("Marker"), Json::object(), at);
        node["name"] = name;
        SceneAssembler::MarkElement(node, name, "marker");
        Group("Markers").push_back(std::move(node));
    };
    if (stepOffPoint) marker("StepOffPoint", *stepOffPoint);
    if (train == TrainType::Ride && !trainOrder.empty()) {
        const TrainInfo& info = trains.at(trainOrder[0]);
        // Stands at the step-off point but faces back at the train: doors opening towards 90 give
        // a yaw of 270.
        marker("RideMidpoint", {info.stepOff.x, 0, info.stepOff.z, NormalYaw(info.outwardYaw + 180)});
    }
    if (clear == ClearType::ItemComplete) marker("GoalPose", {start.x, 0, start.z, 180});  // faces the default camera
}

void StageBuild::AddCameras() {
    std::optional<StageTrainView> stepOff, ride;
    if (train == TrainType::StepOff && !playerTrain.empty()) {
        const TrainInfo& info = trains.at(playerTrain);
        stepOff = StageTrainView{playerTrain, info.stepOff, info.outwardYaw, startYaw};
    }
    if (train == TrainType::Ride && !trainOrder.empty()) {
        const TrainInfo& info = trains.at(trainOrder[0]);
        ride = StageTrainView{trainOrder[0], info.stepOff, info.outwardYaw};
    }
    // The list of sets depends on the start and the train type, so it is worked out first and each
    // camera statement is then matched against it by kind.
    const std::vector<CameraSetSpec> sets = StageCameraSets(start, startYaw, stepOff, ride);
    for (const auto& [kind, st] : cameraStatements) {
        bool known = false;
        for (const CameraSetSpec& set : sets) known = known || set.kind == kind;
        if (!known) st->Fail("this stage has no camera set '" + kind + "' (default, result, and stepoff or ride by its train type)");
    }
    Json list = Json::array();
    Json mainPosition;
    for (const CameraSetSpec& set : sets) {
        Json params = set.params;
        // The statement's keys replace the computed values, and unknown keys are caught here,
        // since Handle leaves camera statements alone.
        if (auto it = cameraStatements.find(set.kind); it != cameraStatements.end()) params = Params(*it->second, T("CameraSet"), params);
        Json node = Place(T("CameraSet"), params, {});
        const std::string name = params["name"].get<std::string>();
        node["name"] = name;
        SceneAssembler::MarkElement(node, name, "camera");
        Group("CameraSets").push_back(std::move(node));
        // A negative type keeps a set out of the rig's list, though the set is still placed. The
        // "@" reference is resolved when the scene is finished.
        if (set.type >= 0) list.push_back({{"type", set.type}, {"set", "@" + name}});
        // Taken after the layout's changes, so moving the default set also moves the main camera.
        // The sets must include a default one, as the rig's position is read from this.
        if (set.kind == "default") mainPosition = params["position"];
    }
    Json rig = Place(T("MainCamera"), {{"cameraList", list}},
                     {mainPosition[0].get<double>(), mainPosition[1].get<double>(), mainPosition[2].get<double>(), 0});
    rig["name"] = "MainCamera";
    SceneAssembler::MarkElement(rig, "MainCamera", "camera-rig");
    extraRoots.push_back(std::move(rig));
    Json light = Place(T("MainLight"), lightStatement ? Params(*lightStatement, T("MainLight"), Json::object()) : Json::object(), {});
    light["name"] = "MainLight";
    SceneAssembler::MarkElement(light, "MainLight", "light");
    extraRoots.push_back(std::move(light));
}

// Runs after AddFloor, because the bystander test needs the cut floor, and before the steps that
// rely on its results: the route check uses walkStatement and Assemble uses playerNode without
// testing them again.
void StageBuild::CheckCompleteness() const {
    const std::string file = layout.file + ": ";
    if (!playerNode) throw StageError(file + "no player statement");
    if (!walkStatement) throw StageError(file + "no walk statement: give the intended route as its turn points");
    if (clear == ClearType::Goal && !goalNode) throw StageError(file + "a goal stage needs a goal statement");
    if (clear == ClearType::ItemComplete && items.empty()) throw StageError(file + "an item-collection stage needs coins");
    if (train != TrainType::None && trainOrder.size() != 1)
        throw StageError(file + "a ride or step-off stage has exactly one train (every listed train walks the player)");
    for (const auto& [st, p] : npcPlaces) {
        bool onFloor = false;
        // Tests the cut pieces rather than the platforms, so a point inside a prop's footprint
        // fails too.
        for (const Rect& r : floorPieces) onFloor = onFloor || r.Contains(p);
        if (!onFloor) st->Fail("the point (" + std::to_string(p.x) + ", " + std::to_string(p.z) + ") is not on the walkable floor");
    }
}

RouteReport StageBuild::CheckTheRoute() const {
    RouteWorld world;
    world.walkable = floorPieces;
    world.obstacles = obstacles;
    world.dangers = dangers;
    world.bans = bans;
    world.gates = gates;
    // Coins matter to the route only when collecting them clears the stage. On other stages the
    // walk may pass them by.
    if (clear == ClearType::ItemComplete) world.items = items;
    world.goal = goalZone;
    world.goalYaw = goalYaw;
    world.start = start;
    world.startYaw = startYaw;
    world.timeLimit = row->time;
    CheckBanAreasCanBeLeft(world);
    return CheckRoute(*walkStatement, world);
}

// Moves the collected nodes out of the members, so it can be called only once and must come last.
// The roots are camera rig, light, managers, the groups in GROUPS order, then the player.
Json StageBuild::Assemble() {
    SceneAssembler scene;
    Json managers = Place(T("StageManagers"),
                          {{"trainType", static_cast<int>(train)},
                           {"clearType", static_cast<int>(clear)},
                           {"train", trainOrder.empty() || train == TrainType::None ? std::string() : trainOrder[0]},
                           {"scene", row->stageSceneName}},
                          {});
    managers["name"] = "StageManagers";
    SceneAssembler::MarkElement(managers, "StageManagers", "managers");
    // The camera rig comes first: its manager's start makes the default cameras live, and the
    // step-off opening, which starts after it, switches to its own.
    for (Json& extra : extraRoots) scene.AddRoot(std::move(extra));
    scene.AddRoot(std::move(managers));
    for (const std::string name : GROUPS) {
        Json& group = groups.at(name);
        // The goal takes its place just before Items, even when the Items group itself is left
        // out.
        if (name == "Items" && goalNode) scene.AddRoot(std::move(*goalNode));
        // Empty groups are left out of the scene, but Items always stays on an item-collection
        // stage, since its template carries the clear type.
        const bool keep = !group["children"].empty() || (name == "Items" && clear == ClearType::ItemComplete);
        if (keep) scene.AddRoot(std::move(group));
    }
    scene.AddRoot(std::move(*playerNode));
    return scene.Finish();
}

void StageBuild::Handle(const Statement& st) {
    auto handler = Handlers().find(st.kind);
    if (handler == Handlers().end()) {
        std::string kinds;
        for (const auto& [k, h] : Handlers()) kinds += (kinds.empty() ? "" : ", ") + k;
        st.Fail("unknown statement (" + kinds + ")");
    }
    (this->*handler->second)(st);
    // Every key must have been read by the handler or by Params by now, so a misspelt key stops
    // the build instead of being ignored.
    if (st.kind != "camera" && st.kind != "light") {  // those two are read at the end
        const std::vector<std::string> unused = st.UnusedKeys();
        if (!unused.empty()) st.FailKey(unused[0], "unknown key");
    }
}

void StageBuild::MakeGroups() {
    for (const char* name : GROUPS) groups[name] = MakeGroup(name);
    // Items is a template instance because it needs the clear type, so it replaces the plain group
    // made by the loop. Its child list is reset so that it holds only what the layout adds.
    groups["Items"] = Place(T("Items"), {{"clearType", static_cast<int>(clear)}}, {});
    groups["Items"]["name"] = "Items";
    groups["Items"]["children"] = Json::array();
    SceneAssembler::MarkElement(groups["Items"], "Items", "items");
}

// The order matters: the stage statement sets the types, the statements fill the lists, the floor
// is cut, completeness is checked, and only then come the parts and checks that rely on a complete
// stage.
StageBuildResult StageBuild::Run() {
    if (layout.statements.empty() || layout.statements[0].kind != "stage")
        throw StageError(layout.file + ":1: a layout starts with its stage statement: stage Stage01 ...");
    Handle(layout.statements[0]);
    MakeGroups();  // the stage's types are known from here
    for (size_t i = 1; i < layout.statements.size(); ++i) Handle(layout.statements[i]);
    AddFloor();
    CheckCompleteness();
    AddMarkers();
    AddCameras();
    const RouteReport report = CheckTheRoute();
    StageBuildResult result;
    result.sceneName = row->stageSceneName;
    result.scene = Assemble();
    char text[200];
    // snprintf stops at the size of the buffer, so a very long scene name shortens the summary and
    // nothing else.
    std::snprintf(text, sizeof text, "%s: route %.1f m (+%.0f s at gates), %.1f s at %.0f m/s and %.1f s at %.0f m/s of %d s",
                  row->stageSceneName.c_str(), report.length, report.waitSeconds, report.slowSeconds, SLOWEST_SPEED,
                  report.fastSeconds, FASTEST_SPEED, row->time);
    result.summary = text;
    return result;
}

}  // namespace

StageTable::StageTable(const Json& asset) {
    // Any failure while reading the table is turned into a StageError, so callers have one error
    // type to handle and the message says which input was at fault.
    try {
        game::Master::MasterStageCollection table;
        table.ReadAsset(asset);
        rows = table.GetAll();
    } catch (const std::exception& e) {
        throw StageError(std::string("the stage table: ") + e.what());
    }
}

// Each call makes a new StageBuild, so ids and name counters start again for every layout. Only
// the templates and the stage table are shared between builds.
StageBuildResult StageBuilder::Build(const LayoutFile& layout) { return StageBuild(templates, master, layout).Run(); }

}  // namespace stagebuild
