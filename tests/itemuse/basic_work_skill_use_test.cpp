// The work items that need a basic work skill read the eleven records of
// message 189 sub-code 37, not the life skills of the character sheet.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/item_use_world.h"
#include "support/own_value_messages.h"
#include "ui/now_time.h"

namespace {

class BasicWorkSkillUse : public ::testing::Test {
 public:
  BasicWorkSkillUse()
      : w({vdtest::MakeUseItem(45405, 18), vdtest::MakeUseItem(45406, 18), vdtest::MakeUseItem(16121, 34)}) {
    w.PlaceOwnMan(400, 300);
    w.scene.FMapId = 1000;
    vr_NowTime = 100000;
    w.Take();
  }
  ~BasicWorkSkillUse() override {
    vr_NowTime = 0;
    delete vr_ComChooseForm2;
    vr_ComChooseForm2 = nullptr;
  }

  platform::ScopedHeadlessHost host;
  vdtest::ItemUseWorld w;
};

// Only the one basic work skill of the row: w8 农夫, w9 捕鱼.
std::array<uint8_t, 11> OnlyBasicSkill(size_t W) {
  std::array<uint8_t, 11> levels{};
  levels[W] = 1;
  return levels;
}

TEST_F(BasicWorkSkillUse, TheToolsAskTheBasicWorkSkillsOfTheServiceMessage) {
  struct Row {
    const char* name;
    uint16_t item;
    std::function<void()> skills;
    std::vector<std::string> notices;
    uint16_t heldTool;  // the tool in hand after the use (0 none)
    bool productWindow;
  } rows[] = {
      {"the basic fishing rod with basic fishing", 45405, [] { vdtest::ReceiveBasicWorkSkills(OnlyBasicSkill(9)); },
       {}, 45405, false},
      {"a basic fishing craft with basic fishing", 45406, [] { vdtest::ReceiveBasicWorkSkills(OnlyBasicSkill(9)); },
       {}, 45406, true},
      {"a farming material with basic farming", 16121, [] { vdtest::ReceiveBasicWorkSkills(OnlyBasicSkill(8)); }, {},
       16121, false},
      {"a farming material with the life skill only", 16121, [] { vdtest::ReceiveLifeSkillPractice(8, 5); },
       {GBK("技能等级不足..")}, 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    w.role.FToolId = 0;
    vdtest::ReceiveBasicWorkSkills({});
    vdtest::ReceiveLifeSkillPractice(8, 0);
    r.skills();
    w.Notices();
    w.Take();
    const auto [bag, index] = w.Give(r.item);
    w.RightClick(bag, index);
    EXPECT_EQ(w.Notices(), r.notices);
    EXPECT_EQ(w.role.FToolId, r.heldTool);
    EXPECT_EQ(vr_ComChooseForm2 != nullptr && vr_ComChooseForm2->FCategory == r.item, r.productWindow);
    delete vr_ComChooseForm2;
    vr_ComChooseForm2 = nullptr;
  }
}

}  // namespace
