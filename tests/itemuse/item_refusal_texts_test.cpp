// The refusals of items that only one school may use, and of the item that
// needs the talisman's effect on the own character, used from a bag slot:
// each is a sentence that says why the item cannot be used.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/item_use_world.h"
#include "support/own_value_messages.h"
#include "ui/now_time.h"

namespace item_refusal_texts_test {

using vdtest::MakeUseItem;

TEST(ItemRefusalTexts, SchoolItemsNameTheirSchoolAndTheTalismanItemSpeaksOfItsEffect) {
  struct Case {
    const char* name;
    uint16_t item;
    std::function<void()> situation;  // through the server's messages
    std::vector<std::string> notices;
    bool hidden;
  };
  const Case cases[] = {
      {"40420 outside school 26",
       40420,
       [] { vdtest::ReceiveAttribute(65, 21); },
       {GBK("只有赤霞庄弟子才能使用此物品")},
       true},
      {"58098 outside school 19",
       58098,
       [] { vdtest::ReceiveAttribute(65, 25); },
       {GBK("只有烈焰教弟子才能使用此物品")},
       true},
      {"58099 outside school 19",
       58099,
       [] { vdtest::ReceiveAttribute(65, 36); },
       {GBK("只有烈焰教弟子才能使用此物品")},
       true},
      {"58099 in school 19 asks for the medicine level",
       58099,
       [] { vdtest::ReceiveAttribute(65, 19); },
       {GBK("基本医术必须80级以上")},
       true},
      {"28169 without the talisman's effect", 28169, [] {}, {GBK("你身上没有符咒之效，用不上") + "item28169"}, false},
      {"28169 under the talisman's effect", 28169, [] { vdtest::ReceiveStatusCounter(12, 30); }, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ScopedHeadlessHost host;
    vdtest::ItemUseWorld w(
        {MakeUseItem(40420, 18), MakeUseItem(58098, 18), MakeUseItem(58099, 18), MakeUseItem(28169, 18)});
    w.PlaceOwnMan(400, 300);
    w.scene.FMapId = 1000;
    vr_NowTime = 100000;
    c.situation();
    w.Take();
    w.Notices();
    const auto [bag, index] = w.Give(c.item);
    w.RightClick(bag, index);
    EXPECT_EQ(w.Notices(), c.notices);
    if (!c.notices.empty()) {
      EXPECT_TRUE(w.Take().empty()) << "nothing is sent after a refusal";
    }
    if (c.hidden) {
      EXPECT_TRUE(w.HideQueued());
    }
    vr_NowTime = 0;
  }
}

}  // namespace item_refusal_texts_test
