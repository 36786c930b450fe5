// What the command families share: the target pick, the cursor from a
// file, the shared choice window that keeps its previous user's colours, and
// the windows made once.
#include <gtest/gtest.h>

#include "features/family/marn_channel_hot_key.h"
#include "support/command_panel_world.h"
#include "support/cursor_writer.h"
#include "support/temp_dir.h"
#include "windows/items/marn_form.h"

namespace {

using vdtest::CommandPanelWorld;

TEST(CommandConventions, TargetPickArmsTheCursorAndTheClickCallsTheHandler) {
  CommandPanelWorld w;
  int32_t picked = 0;
  // The lambda stores the button plus 10, so the 11 expected below shows that button 1 of the
  // click reached this handler.
  Tvr_CommandForm::TargetPick(31, [&](int32_t Button, uint32_t) { picked = Button + 10; });
  EXPECT_EQ(w.ui.cursor().Kind, 31);
  ASSERT_TRUE(w.ui.cursor().OnPick);
  w.ui.cursor().OnPick(1, 0);
  EXPECT_EQ(picked, 11);
  Tvr_CommandForm::ArmActionMode();
  EXPECT_EQ(w.ui.cursor().ActionMode, 1);
}

TEST(CommandConventions, CursorFromFileFillsItsSlotUnderTheDataRoot) {
  vdtest::TempDir dir;
  vdtest::CursorPicture picture;
  picture.rows = {"kk", "kw"};
  dir.WriteFile("cursor\\Cur25_02.cur", vdtest::WriteCurFile(picture));
  CommandPanelWorld w;
  // The relative path is the one written under the temporary directory above, so a cursor in slot
  // 61 shows that it was resolved against that directory.
  Tvr_CommandForm::CursorFromFile("cursor\\Cur25_02.cur", 61);
  EXPECT_EQ(w.ui.cursor().Kind, 61);
  EXPECT_NE(w.ui.cursor().SlotCursor(61), nullptr);
  // A missing file leaves the slot without a cursor of its own.
  Tvr_CommandForm::CursorFromFile("cursor\\none.cur", 62);
  EXPECT_EQ(w.ui.cursor().Kind, 62);
  EXPECT_EQ(w.ui.cursor().SlotCursor(62), nullptr);
}

TEST(CommandConventions, TheChoiceWindowKeepsWhatItsPreviousUserSet) {
  CommandPanelWorld w;
  TMarn_Form choice;
  vr_MarnForm = &choice;
  w.ui.menus().RegisterForm(&choice);
  // Set before the request. The TChoiceWindow filled in below names no colours, so finding 0xF800
  // and 0x07E0 afterwards shows that ShowChoiceWindow left them alone.
  choice.FTitleColor = 0xF800;
  choice.FLineColor = 0x07E0;
  int32_t chosen = 0;
  Tvr_CommandForm::TChoiceWindow c;
  c.Left = 100;
  c.Top = 80;
  c.Width = 300;
  c.Height = 200;
  c.Title = "T";
  c.Lines = {"one", "two"};
  c.OnChoose = [&](int32_t Line) { chosen = Line; };
  Tvr_CommandForm::ShowChoiceWindow(c);
  EXPECT_TRUE(choice.FShown);
  EXPECT_EQ(choice.Left, 100);
  EXPECT_EQ(choice.FTitle, "T");
  EXPECT_EQ(choice.FLines, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(choice.FTitleColor, 0xF800);
  EXPECT_EQ(choice.FLineColor, 0x07E0);
  ASSERT_TRUE(choice.OnChoose);
  choice.OnChoose(2);
  EXPECT_EQ(chosen, 2);
  // The form is a local, so it is closed, unregistered and taken out of vr_MarnForm while it still
  // exists; otherwise the menus and the global would point at a destroyed object.
  choice.CloseChoice();
  w.ui.menus().UnregisterForm(&choice);
  vr_MarnForm = nullptr;
}

TEST(CommandConventions, CreateOnce) {
  CommandPanelWorld w;
  TMarn_ChannelHotKey* first = Tvr_CommandForm::CreateOnce(vr_ChannelHotKey);
  EXPECT_TRUE(w.ui.menus().IsRegistered(first));
  EXPECT_EQ(Tvr_CommandForm::CreateOnce(vr_ChannelHotKey), first);
  // Deleted through the local pointer, so the null found next in vr_ChannelHotKey comes from the
  // window's own teardown and not from an assignment here.
  delete first;
  EXPECT_EQ(vr_ChannelHotKey, nullptr);
}

}  // namespace
