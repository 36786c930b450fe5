// The choice menus of NPC commands 208, 214, 215, 216 and 227 on the shared
// choice window, and the requests their picks send.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/const_tables.h"
#include "features/economy/mail/keld_edit_mail_form.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "platform/code_page.h"
#include "support/data_writers.h"
#include "support/npc_command_rows.h"
#include "ui/menu_handler.h"
#include "windows/items/confession_board.h"
#include "windows/items/marn_form.h"
#include "world/people/npc_services.h"

namespace events_menu_test {

using vdtest::NpcCommandRow;
using vdtest::TriggerWorld;

// Takes ints so that bytes above 127, such as 0xAF, can be listed without a narrowing error in the
// braces; each is cast to one char. Being built byte by byte, the string would also keep a zero
// byte that a plain literal would end at.
std::string Raw(std::initializer_list<int> bytes) {
  std::string r;
  for (int b : bytes) r.push_back(static_cast<char>(b));
  return r;
}

// The choice window of the row, registered as the shell registers it.
void MakeChoiceWindow(TriggerWorld& w) {
  // The global owns the form until FreeChoiceWindow deletes it, so call this once per row; a
  // second call would lose the first form.
  vr_MarnForm = new TMarn_Form();
  w.ui.menus().RegisterForm(vr_MarnForm);
}

void FreeChoiceWindow(TriggerWorld& w) {
  // Rows whose setup is nullptr never make a window, yet the same cleanup is handed to the runner
  // for them.
  if (!vr_MarnForm) return;
  // Unregister while the form still exists, so the menu handler is not left with a pointer to a
  // deleted form. The null afterwards lets a later row without a window really start without one.
  w.ui.menus().UnregisterForm(vr_MarnForm);
  delete vr_MarnForm;
  vr_MarnForm = nullptr;
}

void ExpectBounds(const TMarn_Form& f, int32_t left, int32_t top, int32_t width, int32_t height) {
  EXPECT_EQ(f.Left, left);
  EXPECT_EQ(f.Top, top);
  EXPECT_EQ(f.Width, width);
  EXPECT_EQ(f.Height, height);
}

// Picks line n (1-based) as the window's click does: closed first.
void Pick(TMarn_Form& f, int32_t n) {
  // A failed ASSERT leaves only this helper, not the calling check, but it does stop an unset
  // handler from being called. Some rows pick twice on one form, so they rely on OnChoose
  // surviving CloseChoice.
  ASSERT_TRUE(f.OnChoose);
  f.CloseChoice();
  f.OnChoose(n);
}

// The order fixes the pill numbers used in the requests: pill n has item id 37308 + n, so 37310 is
// pill 2 and 37312 is pill 4.
std::vector<Item3Record> Pills() {
  return {vdtest::MakeItem(37309, GBK("金丹")), vdtest::MakeItem(37310, GBK("木丹")),
          vdtest::MakeItem(37311, GBK("水丹")), vdtest::MakeItem(37312, GBK("火丹")),
          vdtest::MakeItem(37313, GBK("土丹"))};
}

void Hold(TriggerWorld& w, uint16_t pill) {
  ASSERT_EQ(w.role.AddBagItem(pill, 0, 1, 0), 1);
}

void RunMenuRows(const std::vector<NpcCommandRow>& rows) {
  // Must be a named local: an unnamed temporary would be destroyed before the rows run.
  vdtest::ScopedItemRecords items(Pills());
  vdtest::RunNpcCommandRows(rows, {}, FreeChoiceWindow);
}

TEST(EventMenus, NoticeBoard208) {
  RunMenuRows({
      {"menu, counts emptied, both lists asked for",
       208,
       [](TriggerWorld& w) {
         MakeChoiceWindow(w);
         // Both counts start above zero so that the zeros checked later prove the command cleared
         // them.
         vr_NoticeBoardRankCount = 12;
         vr_NoticeBoardListCount = 40;
       },
       {},
       [](TriggerWorld&) {
         return std::vector<std::string>{Raw({49, 170, 1}), Raw({49, 170, 3})};
       },
       false,
       [](TriggerWorld& w) {
         TMarn_Form& f = *vr_MarnForm;
         ExpectBounds(f, 280, 120, 238, 210);
         EXPECT_EQ(f.FPicName, "add005");
         EXPECT_EQ(f.FTitle, GBK("您要使用下列哪一项功能"));
         EXPECT_EQ(f.FTitleColor, 1397);
         EXPECT_EQ(f.FLineColor, 31);
         EXPECT_EQ(f.FIndent, 0);
         EXPECT_EQ(f.FLines, (std::vector<std::string>{GBK("观赏告白功能"), GBK("我要刊登告白"), GBK("我要帮人加油"),
                                                       GBK("我要删除告白")}));
         EXPECT_TRUE(f.FShown);
         EXPECT_EQ(f.FMode, kMarnTextMode);
         EXPECT_EQ(f.FRowHeight, 30);
         EXPECT_EQ(f.FTextTop, 70);
         EXPECT_EQ(vr_NoticeBoardRankCount, 0);
         EXPECT_EQ(vr_NoticeBoardListCount, 0);
         // The pick runs the board's menu: publishing without the ticket is refused.
         Pick(f, 2);
         // Pick closes the window before the handler runs, so this also shows that the refused
         // choice did not open it again.
         EXPECT_FALSE(f.FShown);
         EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("您的条件不符合，请参考月老的刊登告白教学。")});
         // Only what the pick itself sends matters here; the two list requests belong to the row's
         // own expectation.
         EXPECT_TRUE(w.Take().empty());
         EXPECT_EQ(vr_EditMailForm, nullptr) << "no confession editor opens";
       }},
      {"without a choice window the lists are still asked for",
       208,
       nullptr,
       {},
       [](TriggerWorld&) {
         // The requests do not depend on the window, unlike command 214, which does nothing
         // without one.
         return std::vector<std::string>{Raw({49, 170, 1}), Raw({49, 170, 3})};
       }},
  });
}

TEST(EventMenus, WeaponCraft214) {
  RunMenuRows({
      {"two lines of the menu texts",
       214,
       MakeChoiceWindow,
       {},
       {},
       false,
       [](TriggerWorld&) {
         TMarn_Form& f = *vr_MarnForm;
         ExpectBounds(f, 302, 228, 196, 144);
         EXPECT_EQ(f.FPicName, "add004");
         EXPECT_TRUE(f.FTitle.empty());
         EXPECT_EQ(f.FLineColor, 31);
         EXPECT_EQ(f.FLines, (std::vector<std::string>{NpcMenuText(0), NpcMenuText(1)}));
         // The line above compares against the same text table the menu may draw on, so a wrong
         // table could still match; the literal pins the first entry.
         EXPECT_EQ(f.FLines[0], GBK("制作天勤武器"));
         EXPECT_EQ(f.FMode, kMarnTextMode);
         EXPECT_EQ(f.FRowHeight, 30);
         EXPECT_EQ(f.FTextTop, 50);
         Pick(f, 1);
         // Line 1 opens the synthesis window on the crafted weapons.
         ASSERT_NE(vr_ComChooseForm2, nullptr);
         // FreeChoiceWindow releases only the choice window, so the row must delete this second
         // window itself.
         EXPECT_EQ(vr_ComChooseForm2->FCategory, 201);
         delete vr_ComChooseForm2;
       }},
      {"without a choice window: nothing", 214, nullptr, {}, {}},
  });
}

TEST(EventMenus, ElementPills215) {
  RunMenuRows({
      {"the five pills; line 3 asks for pill 3",
       215,
       MakeChoiceWindow,
       {},
       {},
       false,
       [](TriggerWorld& w) {
         TMarn_Form& f = *vr_MarnForm;
         ExpectBounds(f, 280, 120, 238, 210);
         EXPECT_EQ(f.FPicName, "add005");
         EXPECT_EQ(f.FTitle, GBK("选择五行内丹"));
         EXPECT_EQ(f.FTitleColor, 2113);
         EXPECT_EQ(f.FTitleY, 16);
         EXPECT_EQ(f.FLineColor, 31);
         EXPECT_EQ(f.FLines,
                   (std::vector<std::string>{GBK("金丹"), GBK("木丹"), GBK("水丹"), GBK("火丹"), GBK("土丹")}));
         EXPECT_EQ(f.FMode, kMarnTextMode);
         EXPECT_EQ(f.FRowHeight, 30);
         EXPECT_EQ(f.FTextTop, 50);
         Pick(f, 3);
         EXPECT_EQ(w.Take(), std::vector<std::string>{Raw({0x31, 0xAF, 0x01, 0x03})});
       }},
  });
}

// Held pills are dropped from this menu, so a line number is not always a pill number. The rows
// check that the request carries the pill, with 0x07 as third byte where command 215 has 0x01.
TEST(EventMenus, PillConversion216) {
  RunMenuRows({
      {"charged in effect slot 4",
       216,
       [](TriggerWorld& w) {
         MakeChoiceWindow(w);
         // The icons are indexed from zero, so slot 4 is index 3. The window is made first so the
         // row can show that it exists but stays closed.
         w.ownMan.FStatusIcons[3].On = 1;
       },
       {{GBK("请先卸劲"), 0}},
       {},
       false,
       [](TriggerWorld&) { EXPECT_FALSE(vr_MarnForm->FShown); }},
      {"charged in effect slot 6",
       216,
       [](TriggerWorld& w) {
         MakeChoiceWindow(w);
         w.ownMan.FStatusIcons[5].On = 1;
       },
       {{GBK("请先卸劲"), 0}},
       {}},
      {"holding pill 37310: four lines, the third converts into pill 4",
       216,
       [](TriggerWorld& w) {
         MakeChoiceWindow(w);
         w.ownMan.FStatusIcons[0].On = 1;  // slot 1 and 7 do not count
         w.ownMan.FStatusIcons[6].On = 1;
         Hold(w, 37310);
       },
       {},
       {},
       false,
       [](TriggerWorld& w) {
         TMarn_Form& f = *vr_MarnForm;
         EXPECT_EQ(f.FTitle, GBK("选择要转换的五行内丹"));
         EXPECT_EQ(f.FTitleColor, 2113);
         EXPECT_EQ(f.FTitleY, 16);
         ExpectBounds(f, 280, 120, 238, 210);
         EXPECT_EQ(f.FLines, (std::vector<std::string>{GBK("金丹"), GBK("水丹"), GBK("火丹"), GBK("土丹")}));
         // Matches the number of the held pill: 37310 is pill 2.
         EXPECT_EQ(f.FContext, 2);
         EXPECT_EQ(f.FRowHeight, 30);
         EXPECT_EQ(f.FTextTop, 50);
         Pick(f, 3);
         EXPECT_EQ(w.Take(), std::vector<std::string>{Raw({0x31, 0xAF, 0x07, 0x04})});
         Pick(f, 1);
         EXPECT_EQ(w.Take(), std::vector<std::string>{Raw({0x31, 0xAF, 0x07, 0x01})});
       }},
      {"holding two pills: each line still names its own pill",
       216,
       [](TriggerWorld& w) {
         MakeChoiceWindow(w);
         Hold(w, 37309);
         Hold(w, 37310);
       },
       {},
       {},
       false,
       [](TriggerWorld& w) {
         TMarn_Form& f = *vr_MarnForm;
         EXPECT_EQ(f.FLines, (std::vector<std::string>{GBK("水丹"), GBK("火丹"), GBK("土丹")}));
         Pick(f, 2);
         EXPECT_EQ(w.Take(), std::vector<std::string>{Raw({0x31, 0xAF, 0x07, 0x04})});
       }},
      {"holding none: five lines, line 1 is pill 1",
       216,
       MakeChoiceWindow,
       {},
       {},
       false,
       [](TriggerWorld& w) {
         TMarn_Form& f = *vr_MarnForm;
         EXPECT_EQ(f.FLines.size(), 5u);
         Pick(f, 1);
         EXPECT_EQ(w.Take(), std::vector<std::string>{Raw({0x31, 0xAF, 0x07, 0x01})});
         // One past the last of five lines, so the handler must check the upper bound.
         Pick(f, 6);
         EXPECT_TRUE(w.Take().empty()) << "no such line";
       }},
  });
}

TEST(EventMenus, PillConvertPickOfAPillHeldMeanwhileSendsNothing) {
  // Declared before the world, so the records are destroyed after it.
  vdtest::ScopedItemRecords items(Pills());
  TriggerWorld w;
  TMarn_Form f;
  f.FValues = {3};
  Hold(w, 37311);
  f.OnElementPillConvert(1);
  EXPECT_TRUE(w.Take().empty());
}

TEST(EventMenus, ItemUseQuery227) {
  RunMenuRows({
      {"two tokens in list mode",
       227,
       MakeChoiceWindow,
       {},
       {},
       false,
       [](TriggerWorld& w) {
         TMarn_Form& f = *vr_MarnForm;
         ExpectBounds(f, 280, 140, 295, 326);
         EXPECT_EQ(f.FPicName, "cwugon2");
         EXPECT_EQ(f.FTitle, GBK("请点选要查询的物品效用"));
         EXPECT_EQ(f.FTitleColor, 2113);
         EXPECT_EQ(f.FTitleY, 42);
         EXPECT_EQ(f.FLineColor, 31);
         EXPECT_EQ(f.FLines, (std::vector<std::string>{GBK("根骨令牌"), GBK("胆识令牌")}));
         EXPECT_EQ(f.FMode, kMarnListMode);
         Pick(f, 2);
         // The last byte is the 1-based line picked.
         EXPECT_EQ(w.Take(), std::vector<std::string>{Raw({0x31, 0xBD, 0x02})});
         // Lines count from 1, so 0 is below the range and must send nothing.
         Pick(f, 0);
         EXPECT_TRUE(w.Take().empty());
       }},
  });
}

}  // namespace events_menu_test
