// The stage list's rows from the real screen asset and stage table: which rows show, which
// carry the not-cleared mark, and the hearts and coins of the last clear.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "game/core/data/GameDataManager.h"
#include "game/core/master/MasterManager.h"
#include "game/ui/framework/UIViewManager.h"
#include "game/ui/screens/StageListView.h"
#include "tests/support/TestFiles.h"

using engine::testing::TestWorld;
using game::StagePlayData;

namespace {

// Fills a new player's stage records from a table of cases, moves the progress on, opens the real
// stage list and compares its active rows with the case. The components are registered and the
// root object created before the stage table and player data are loaded, and the records and
// current stage are in place before the list's Init. Rows are collected in list order, so the
// expected vectors check order as well as content.
struct Record {
    int id;
    int state;
    int hearts = 0;
    int coins = 0;
};

struct Case {
    const char* what;
    int current;
    std::vector<Record> records;
    std::vector<int> visible;  // in list order
    std::vector<int> marked;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class StageList : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        game::RegisterGameComponents();
        t.Create("RootUI");
        game::Master::MasterManager::Instance().Init();
        game::GameDataManager::Instance().Init();
    }
    TestWorld t;
    // Built with the fixture, so it is in place before SetUp initialises the game data.
    test::SaveSandbox sandbox;
};

TEST_P(StageList, RowsShowReachedStagesHighestIdFirstWithTheMarkUntilCleared) {
    const Case& c = GetParam();
    game::GamePlayerData& player = game::GameDataManager::Instance().PlayerData();
    for (const Record& r : c.records) {
        // A reference into the player's own data, so the writes below take effect there. Stages
        // the case doesn't name are left untouched.
        StagePlayData& record = player.GetStagePlayData(r.id);
        record.state = r.state;
        record.hearts = r.hearts;
        record.coins = r.coins;
    }
    player.Progress(c.current);

    auto* list = game::UIViewManager::Instance().AddView<game::StageListView>("StageListView", true);
    ASSERT_NE(list, nullptr);
    list->Init(nullptr);

    std::vector<int> visible, marked;
    for (const auto& handle : list->Items()) {
        game::StageListItem* row = handle.Get();
        ASSERT_NE(row, nullptr);
        // Rows of unreached stages exist but are inactive: a fresh player's list has eight items
        // and only row 1 showing.
        if (!row->GetGameObject().ActiveSelf()) continue;
        visible.push_back(row->MasterStageId());
        if (row->newMark->ActiveSelf()) marked.push_back(row->MasterStageId());
        const StagePlayData& record = player.GetStagePlayData(row->MasterStageId());
        EXPECT_EQ(row->heartNumValue->text, std::to_string(record.hearts)) << c.what;
        EXPECT_EQ(row->coinNumValue->text, std::to_string(record.coins)) << c.what;
    }
    EXPECT_EQ(list->Items().size(), 8u) << c.what;
    EXPECT_EQ(visible, c.visible) << c.what;
    EXPECT_EQ(marked, c.marked) << c.what;
    // The table's own list was sorted in place.
    EXPECT_EQ(game::Master::MasterManager::Instance().Stage().GetAll().front()->id, 8) << c.what;
}

const Record CLEARED_ONE{1, StagePlayData::CLEAR, 2, 4};

// In the second case stage 1 is cleared and 2 is current, so rows 2 and 1 show and only 2 is
// marked. The last case sets the current stage back to 1 with everything cleared: all eight rows
// must stay, none marked.
INSTANTIATE_TEST_SUITE_P(
    Progress, StageList,
    ::testing::Values(
        Case{"fresh player", 1, {}, {1}, {1}},
        Case{"stage 1 cleared, stage 2 current", 2, {CLEARED_ONE}, {2, 1}, {2}},
        Case{"a failed stage that is no longer current keeps its mark", 3,
             {CLEARED_ONE, {2, StagePlayData::PLAYED}}, {3, 2, 1}, {3, 2}},
        Case{"every stage cleared, stage 1 current again", 1,
             {CLEARED_ONE, {2, StagePlayData::CLEAR, 3, 1}, {3, StagePlayData::CLEAR}, {4, StagePlayData::CLEAR},
              {5, StagePlayData::CLEAR}, {6, StagePlayData::CLEAR}, {7, StagePlayData::CLEAR}, {8, StagePlayData::CLEAR, 1, 9}},
             {8, 7, 6, 5, 4, 3, 2, 1}, {}}));

}  // namespace
