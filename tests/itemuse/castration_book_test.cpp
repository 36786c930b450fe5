// Item 58005 from a bag slot: the refusal that names the book when its art is
// already known, and the question asked before the castration its art needs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/data_world_binding.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/item_use_world.h"
#include "support/own_value_messages.h"
#include "ui/now_time.h"
#include "world/own/role.h"

namespace castration_book_test {

TEST(CastrationBook, TheRefusalNamesTheBookAndTheQuestionSaysWhatYesDoes) {
  struct Case {
    const char* name;
    std::function<void(Tvr_Role&)> situation;
    std::vector<std::string> notices;
    std::string question;
  };
  const auto meetsEveryNeed = [](Tvr_Role& r) {
    r.FCourage = 30;
    r.FWit = 40;
    r.FAgility = 50;
    r.FWorldExp = 46000;
    r.FBasicSkills[5].Level = 100;
    vdtest::ReceivePlayTime(216000);  // 4,500 hours online
  };
  const Case cases[] = {
      {"art known",
       [](Tvr_Role& r) {
         r.FSkills[0] = LearnedSkillEntry{0, 1, 0, 3004};
         r.FSkillCount = 1;
       },
       {GBK("你已学会") + "item58005" + GBK("中的武功了")},
       ""},
      {"every need met", meetsEveryNeed, {}, GBK("修炼此书的武功须先自宫，确定要自宫吗？")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ScopedHeadlessHost host;
    vdtest::ItemUseWorld w({vdtest::MakeUseItem(58005, 18)});
    BindDataWorld();  // the online time is asked through it, as in the game
    w.PlaceOwnMan(400, 300);
    w.scene.FMapId = 1000;
    vr_NowTime = 100000;
    c.situation(w.role);
    const auto [bag, index] = w.Give(58005);
    w.RightClick(bag, index);
    EXPECT_EQ(w.Notices(), c.notices);
    EXPECT_EQ(w.Question(), c.question);
    EXPECT_TRUE(w.Take().empty());
    EXPECT_TRUE(w.HideQueued());
    vr_NowTime = 0;
  }
}

}  // namespace castration_book_test
