// Master tables: the shipped content, lookups, duplicates, group pages and load failures.
#include "game/core/master/MasterManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using game::Master::MasterManager;
using game::Master::MasterStage;
using game::Master::MasterStageClearType;
using game::Master::MasterStageCollection;
using game::Master::MasterStageTrainType;
using game::Master::MasterTutorialCollection;
using Json = nlohmann::ordered_json;

// Names follow the position of a row and not its id, so rows with equal ids can be told apart: ids
// 1, 2, 2 get "stage 0", "stage 1" and "stage 2". The size is read before the push, so the first
// name ends in 0. Init runs after ReadAsset because it needs the rows.
MasterStageCollection StageTable(std::initializer_list<int> ids) {
    Json asset = {{"masterList", Json::array()}};
    for (int id : ids) {
        asset["masterList"].push_back(
            {{"id", id}, {"next", -1}, {"stageName", "stage " + std::to_string(asset["masterList"].size())}});
    }
    MasterStageCollection table;
    table.ReadAsset(asset);
    table.Init();
    return table;
}

// Points the asset root at a temporary directory while it lives.
class AssetRootSandbox {
public:
    // The old root is stored by the initializer, before the body replaces it.
    AssetRootSandbox() : previous(engine::Resources::Root()) { engine::Resources::SetRoot(dir.Path().string()); }
    // The destructor body runs before the members are destroyed, so the root is put back while the
    // temporary directory still exists.
    ~AssetRootSandbox() { engine::Resources::SetRoot(previous); }
    void Write(const std::string& key, const std::string& text) {
        // A key such as "MasterData/MasterStage" contains a directory, which has to exist before
        // the stream can open the file. The stream is a temporary, so the text is flushed and
        // closed when the next statement ends.
        std::filesystem::create_directories((dir.Path() / key).parent_path());
        std::ofstream(dir.Path() / (key + ".json")) << text;
    }

private:
    test::TempDir dir;
    std::string previous;
};

// What the game relies on of the shipped content, whatever the stages are: stage 1 exists,
// the stages form one chain from stage 1 to a last stage (next -1) that passes every row
// once, every row can be shown and played, and both tutorials have pages.
TEST(MasterManager, ShippedTablesHoldWhatTheGameReliesOn) {
    MasterManager::Instance().Init();
    MasterStageCollection& stages = MasterManager::Instance().Stage();
    std::set<int> ids;
    for (const auto& row : stages.GetAll()) {
        EXPECT_TRUE(ids.insert(row->id).second) << "repeated id " << row->id;
        EXPECT_GT(row->time, 0) << row->id;
        EXPECT_FALSE(row->stageSceneName.empty() || row->stageName.empty() || row->goalDesc.empty()) << row->id;
    }
    std::set<int> chain;
    // The walk ends at next -1, without looking that id up, or at an id that has no row.
    for (auto row = stages.Get(1); row; row = row->next == -1 ? nullptr : stages.Get(row->next)) {
        // This must be an ASSERT: in a loop such as 1, 2, 1 the walk would not end, and returning
        // at the first repeated id stops it.
        ASSERT_TRUE(chain.insert(row->id).second) << "the chain loops at " << row->id;
    }
    // Equal sets mean that no row lies outside the chain that starts at stage 1.
    EXPECT_EQ(chain, ids);

    MasterTutorialCollection& tutorial = MasterManager::Instance().Tutorial();
    for (const char* group : {"how_to_play_1", "how_to_play_2"}) EXPECT_FALSE(tutorial.GetByGroupId(group).empty()) << group;
    for (const auto& page : tutorial.GetAll()) EXPECT_FALSE(page->imagePath.empty() || page->title.empty()) << page->id;
}

TEST(MasterStageCollection, RepeatedIdKeepsTheFirstRowAndTheListKeepsAll) {
    MasterStageCollection table = StageTable({1, 2, 2});
    // Position 1 holds the first row with id 2. The later one remains in the list but cannot be
    // reached by id.
    EXPECT_EQ(table.Get(2)->stageName, "stage 1");
    EXPECT_EQ(table.GetAll().size(), 3u);
}

TEST(MasterStageCollection, MissingIdGivesNullAndAWarning) {
    const MasterStageCollection table = StageTable({1, 2});
    // The capture starts after the table is built, so the warning can only come from the lookup.
    LogCapture capture;
    EXPECT_EQ(table.Get(99), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "99 not found"));
}

TEST(MasterStageCollection, SortingTheLiveListKeepsLookupsRight) {
    MasterStageCollection table = StageTable({1, 2, 3});
    auto& rows = table.GetAll();
    // GetAll hands out the live list, so this reverses the table itself. Lookups must therefore
    // not depend on positions: id 3 still leads to "stage 2", the name it got as the third row.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->id > b->id; });
    EXPECT_EQ(table.GetAll().front()->id, 3);
    EXPECT_EQ(table.Get(1)->id, 1);
    EXPECT_EQ(table.Get(3)->stageName, "stage 2");
}

TEST(MasterStageCollection, LoadFromJsonDropsRepeatedIdsWithAnError) {
    LogCapture capture;
    MasterStageCollection table = MasterStageCollection::LoadFromJson(
        R"({"masterArray":[{"id":1,"stageName":"a"},{"id":2,"stageName":"b"},{"id":1,"stageName":"c"}]})");
    // Here the repeated row is removed from the list too, unlike in a table read with ReadAsset,
    // where it stays. Three rows become two, with one error for the one dropped.
    ASSERT_EQ(table.GetAll().size(), 2u);
    EXPECT_EQ(table.GetAll()[0]->id, 1);
    EXPECT_EQ(table.GetAll()[1]->id, 2);
    EXPECT_EQ(table.Get(1)->stageName, "a");
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "key duplicated:1"));
}

TEST(MasterStageCollection, LoadFromJsonOfAnotherShapeThrowsAndLeavesTheTableAlone) {
    const char* texts[] = {
        "not json",
        "[]",
        R"({})",
        R"({"masterList":[{"id":1}]})",
        R"({"masterArray":{"id":1}})",
        R"({"masterArray":null})",
        R"({"masterArray":[1]})",
        R"({"masterArray":[{"id":1},{"id":"2"}]})",
    };
    // LoadFromJson expects the key masterArray, so even the masterList form that ReadAsset takes
    // counts as another shape. In the last text the first row is good and the second is bad, which
    // would show a table filled row by row before the failure.
    for (const char* text : texts) {
        // Each text gets a new table with row 7, so damage done by one cannot hide in the next.
        MasterStageCollection table = MasterStageCollection::LoadFromJson(R"({"masterArray":[{"id":7}]})");
        EXPECT_ANY_THROW(MasterStageCollection::LoadFromJson(table, text)) << text;
        ASSERT_EQ(table.GetAll().size(), 1u) << text;
        EXPECT_EQ(table.Get(7)->id, 7) << text;
    }
    try {
        MasterStageCollection::LoadFromJson(R"({"masterArray":[{"id":1},{"id":"2"}]})");
        ADD_FAILURE();
    } catch (const std::runtime_error& failure) {
        // The index in the message counts from 0, so the second row is [1].
        EXPECT_STREQ(failure.what(), "table text: field 'masterArray[1].id': expected a whole number");
    }
}

TEST(MasterStageCollection, LoadFromJsonIgnoresKeysTheRowsDoNotHave) {
    LogCapture capture;
    MasterStageCollection table = MasterStageCollection::LoadFromJson(
        R"({"version":2,"masterArray":[{"id":1,"stageName":"a","difficulty":3,"next":2},{"id":2,"extra":{"x":1}}]})");
    // Unknown keys are ignored both beside masterArray and inside a row, even when they hold an
    // object. ReadAsset is stricter and fails on an unknown key in a row.
    ASSERT_EQ(table.GetAll().size(), 2u);
    EXPECT_EQ(table.Get(1)->stageName, "a");
    EXPECT_EQ(table.Get(1)->next, 2);
    EXPECT_EQ(table.Get(2)->next, MasterStage().next);  // a missing key keeps the default
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    MasterTutorialCollection pages = MasterTutorialCollection::LoadFromJson(R"({"masterArray":[{"id":1,"note":"x"}]})");
    EXPECT_EQ(pages.GetAll().size(), 1u);
}

TEST(MasterTutorialCollection, GroupPagesComeInTableOrder) {
    MasterTutorialCollection table = MasterTutorialCollection::LoadFromJson(
        R"({"masterArray":[{"id":1,"groupId":"how_to_play_1"},{"id":2,"groupId":"how_to_play_2"},)"
        R"({"id":3,"groupId":"how_to_play_1"},{"id":4,"groupId":"How_to_play_1"}]})");
    // The comparison respects case: the row with id 4 starts with a capital H and is left out, so
    // ids 1 and 3 remain.
    const auto pages = table.GetByGroupId("how_to_play_1");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0]->id, 1);
    EXPECT_EQ(pages[1]->id, 3);
    EXPECT_TRUE(table.GetByGroupId("how_to_play_9").empty());
}

TEST(MasterStageCollection, BadRowsFailNamingTheField) {
    struct Case { const char* row; const char* field; };
    // The rows cover an unknown key, text in place of a number, and enum numbers just above and
    // just below the accepted range.
    const Case cases[] = {
        {R"({"id":1,"nxt":2})", "nxt"},
        {R"({"id":1,"time":"90"})", "time"},
        {R"({"id":1,"clearType":2})", "clearType"},
        {R"({"id":1,"trainType":-1})", "trainType"},
    };
    for (const Case& c : cases) {
        MasterStageCollection table;
        try {
            table.ReadAsset(Json::parse(std::string(R"({"masterList":[)") + c.row + "]}"));
            ADD_FAILURE() << c.row;
        } catch (const std::runtime_error& failure) {
            // Only the field name is looked for, so the rest of the message may change freely.
            EXPECT_NE(std::string(failure.what()).find(c.field), std::string::npos) << failure.what();
        }
    }
}

TEST(MasterManager, MissingTableFailsNamingItsKey) {
    AssetRootSandbox assets;
    struct Case { bool withStage; const char* missingKey; };
    // The order of the cases matters because Init loads the stage table first. With an empty root
    // it fails there; once that file is written, it gets as far as the tutorial table.
    for (const Case c : {Case{false, "MasterData/MasterStage"}, Case{true, "MasterData/MasterTutorial"}}) {
        if (c.withStage) assets.Write("MasterData/MasterStage", R"({"masterList":[{"id":1,"next":-1}]})");
        try {
            MasterManager::Instance().Init();
            ADD_FAILURE() << c.missingKey;
        } catch (const std::runtime_error& failure) {
            EXPECT_NE(std::string(failure.what()).find(c.missingKey), std::string::npos) << failure.what();
        }
    }
    // The second Init failed at the tutorial table, but the stage table it had already read stays
    // in place with its one row.
    EXPECT_EQ(MasterManager::Instance().Stage().GetAll().size(), 1u);
    // The file now exists but has no masterList, which must fail just as a missing file does.
    assets.Write("MasterData/MasterTutorial", R"({"rows":[]})");
    EXPECT_THROW(MasterManager::Instance().Init(), std::runtime_error);
}

}  // namespace
