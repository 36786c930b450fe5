// The channel-switch window and the chat colour windows: working copies
// stored only on OK, the click rows, the defaults of "重设", and the colour
// picker's fields, limits and preview.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/game_set.h"
#include "features/family/marn_channel_hot_key.h"
#include "features/family/marn_set_note_color.h"
#include "platform/code_page.h"
#include "resources/cache_pic_db.h"
#include "resources/plain_pic.h"
#include "support/archive_writer.h"
#include "support/menu_pic_writer.h"
#include "support/name_list_world.h"
#include "ui/editor.h"

namespace {

class ChatSettingsWindows : public ::testing::Test {
 protected:
  void ClickAt(const Tvr_GrBasic& window, int32_t x, int32_t y) { w.social.ui.Click(window.Left + x, window.Top + y); }
  vdtest::NameListWorld w;
};

TEST_F(ChatSettingsWindows, ChannelSwitchStoresOnlyOnOkAndIsFreedWhenHidden) {
  w.gameSet.ChannelCycle.fill(1);
  vr_ChannelHotKey = new TMarn_ChannelHotKey();
  w.social.ui.menus().RegisterForm(vr_ChannelHotKey);
  vr_ChannelHotKey->ShowModal();
  TMarn_ChannelHotKey& window = *vr_ChannelHotKey;
  w.social.ui.Frame();
  struct Row {
    int32_t x, y;
    int32_t toggled;  // -1: none
  } rows[] = {{25, 46, 0}, {135, 46, 1}, {25, 106, 6}, {135, 106, 7}, {25, 63, -1}, {120, 50, -1}, {135, 125, -1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.y);
    const auto before = window.FChannelFlags;
    ClickAt(window, r.x, r.y);
    for (int32_t i = 0; i < 8; ++i)
      EXPECT_EQ(window.FChannelFlags[static_cast<size_t>(i)],
                before[static_cast<size_t>(i)] ^ (i == r.toggled ? 1 : 0));
  }
  EXPECT_EQ(w.gameSet.ChannelCycle[0], 1) << "nothing stored before OK";
  ClickAt(window, 25, 46);  // item 0 back on
  w.social.ClickControl(*window.FOkButton);
  EXPECT_EQ(std::vector<uint8_t>(w.gameSet.ChannelCycle.begin(), w.gameSet.ChannelCycle.begin() + 8),
            (std::vector<uint8_t>{1, 0, 1, 1, 1, 1, 0, 0}));
  w.social.ui.Frames(20);
  EXPECT_EQ(vr_ChannelHotKey, nullptr) << "the hidden window is freed";

  // Cancel drops the changes.
  vr_ChannelHotKey = new TMarn_ChannelHotKey();
  w.social.ui.menus().RegisterForm(vr_ChannelHotKey);
  vr_ChannelHotKey->ShowModal();
  w.social.ui.Frame();
  EXPECT_EQ(vr_ChannelHotKey->FChannelFlags[1], 0);
  ClickAt(*vr_ChannelHotKey, 135, 46);
  w.social.ClickControl(*vr_ChannelHotKey->FCancelButton);
  w.social.ui.Frames(20);
  EXPECT_EQ(w.gameSet.ChannelCycle[1], 0);
  EXPECT_EQ(vr_ChannelHotKey, nullptr);
}

TEST_F(ChatSettingsWindows, ColourWindowPickerAndDefaults) {
  w.gameSet.Colors.fill(0x1234);
  TMarn_SetNoteColor::OpenWindow();
  ASSERT_NE(vr_SetNoteColor, nullptr);
  TMarn_SetNoteColor& window = *vr_SetNoteColor;
  w.social.ui.Frame();
  ClickAt(window, 120, 72 + 20 * 3);
  ASSERT_NE(vr_SelectColor, nullptr);
  EXPECT_EQ(window.FSelectedChannel, 3);
  TMarn_SelectColor& picker = *vr_SelectColor;
  EXPECT_EQ(w.social.ui.menus().FModalForm, &picker);
  // 0x1234: red 2, green 17, blue 20.
  EXPECT_EQ(picker.FRedEdit->Text, "2");
  EXPECT_EQ(picker.FGreenEdit->Text, "17");
  EXPECT_EQ(picker.FBlueEdit->Text, "20");

  // Field limits, checked once a frame.
  struct Row {
    std::string red, green, blue;
    std::string redAfter, greenAfter, blueAfter;
    uint16_t colour;
  } rows[] = {
      {"45", "17", "20", "", "17", "20", 0x1234},      // red over 31 emptied; the colour waits
      {"", "45", "20", "", "45", "20", 45 * 32 + 20},  // green takes 45; joins with red 0
      {"31", "63", "31", "31", "63", "31", 0xFFFF},   {"32", "64", "32", "", "", "", 0xFFFF},
      {"1", "", "0", "1", "", "0", 0x0800},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.red + "/" + r.green + "/" + r.blue);
    picker.FRedEdit->SetText(r.red);
    picker.FGreenEdit->SetText(r.green);
    picker.FBlueEdit->SetText(r.blue);
    w.social.ui.Frame();
    w.social.ui.Frame();
    EXPECT_EQ(picker.FRedEdit->Text, r.redAfter);
    EXPECT_EQ(picker.FGreenEdit->Text, r.greenAfter);
    EXPECT_EQ(picker.FBlueEdit->Text, r.blueAfter);
    EXPECT_EQ(picker.FColor, r.colour);
  }

  // The preview on a 5-5-5 display: red kept, the lowest green bit dropped.
  struct Preview {
    uint16_t colour, display555;
  } previews[] = {{0xF800, 0x7C00}, {0x07E0, 0x03E0}, {0x001F, 0x001F}, {0x0020, 0x0000}, {0xFFFF, 0x7FFF}};
  for (const Preview& p : previews) {
    EXPECT_EQ(TMarn_SelectColor::PreviewColor(p.colour, true), p.display555) << p.colour;
    EXPECT_EQ(TMarn_SelectColor::PreviewColor(p.colour, false), p.colour);
  }
  // The palette: the colour field and the 5 x 6 swatches, nothing between them.
  EXPECT_TRUE(TMarn_SelectColor::OnPalette(75, 71));
  EXPECT_FALSE(TMarn_SelectColor::OnPalette(277, 100));
  EXPECT_TRUE(TMarn_SelectColor::OnPalette(310 + 160, 70 + 200 + 32));
  EXPECT_FALSE(TMarn_SelectColor::OnPalette(310 + 33, 70));

  // Cancel keeps the channel's colour; OK stores it.
  w.social.ClickControl(*picker.FCancelButton);
  w.social.ui.Frame();
  EXPECT_EQ(vr_SelectColor, nullptr);
  EXPECT_EQ(w.gameSet.Colors[3], 0x1234);
  EXPECT_EQ(w.social.ui.menus().FModalForm, &window);
  ClickAt(window, 120, 72 + 20 * 5);
  vr_SelectColor->FColor = 0xF800;
  vr_SelectColor->Accept();
  EXPECT_EQ(w.gameSet.Colors[5], 0xF800);

  // "重设" restores all eight at once: the starting colours of the options.
  // The friends' and the auction news' rows keep theirs in colours 7 and 8.
  w.social.ui.Frame();
  ClickAt(window, 245, 60);
  EXPECT_EQ(std::vector<uint16_t>(w.gameSet.Colors.begin(), w.gameSet.Colors.begin() + 9),
            (std::vector<uint16_t>{0x07FE, 0x07D2, 0x07E0, 0x9FE0, 0xFE04, 0xF01F, 0x1234, 0xFFE0, 0xF816}));
  Tvr_GameSet started;
  started.ResetToDefaults();
  for (int32_t i = 0; i < TMarn_SetNoteColor::kChannels; ++i)
    EXPECT_EQ(w.gameSet.ChannelColor(i), started.ChannelColor(i)) << i;
  EXPECT_EQ(w.gameSet.Colors[9], 0x1234);

  // The friends' row picks and stores colour 7.
  ClickAt(window, 120, 72 + 20 * 6);
  ASSERT_NE(vr_SelectColor, nullptr);
  EXPECT_EQ(vr_SelectColor->FColor, 0xFFE0);
  vr_SelectColor->FColor = 0x0010;
  vr_SelectColor->Accept();
  EXPECT_EQ(w.gameSet.Colors[7], 0x0010);
  EXPECT_EQ(w.gameSet.Colors[6], 0x1234);
}

TEST_F(ChatSettingsWindows, PaletteClicksPickThePicturesPixelAndThePreviewFollowsTheDisplay) {
  // The palette picture: pixel (x, y) is 1 + x + 577 y (16 bits).
  w.dir.WriteFile("pic/menu.mrg", vdtest::ArchiveWriter().Add("clr001", vdtest::NumberedMenuPic(577, 412, 1)).Build());
  Tvr_CachePicDB cache(w.dir.Path() + "pic/menu.mrg");
  Tvr_CachePicDB* oldCache = vr_CachePicDB;
  vr_CachePicDB = &cache;
  Tvr_PlainPic scratch;
  scratch.SetSize(8, 8);
  cache.DrawToPic(cache.GetPictureId("clr001"), scratch, 0, 0, false);  // the picture is loaded as drawn

  w.gameSet.Colors[0] = 0x0001;
  vr_SelectColor = new TMarn_SelectColor();
  w.social.ui.menus().RegisterForm(vr_SelectColor);
  TMarn_SelectColor& picker = *vr_SelectColor;
  picker.Open(0);
  struct Row {
    int32_t x, y;
    bool picks;
  } rows[] = {{75, 71, true},   {276, 229, true},  {277, 100, false}, {310, 70, true},
              {342, 102, true}, {343, 102, false}, {470, 302, true},  {300, 60, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.x) + "," + std::to_string(r.y));
    picker.FColor = 0x0001;
    picker.LeftButtonDown(0, picker.Left + r.x, picker.Top + r.y);
    const uint16_t expected = r.picks ? static_cast<uint16_t>(1 + r.x + 577 * r.y) : 0x0001;
    EXPECT_EQ(picker.FColor, expected);
    EXPECT_EQ(picker.FBlueEdit->Text, std::to_string(expected & 31)) << "every click splits";
  }

  // The preview's fill on a 5-5-5 display; the colour itself stays 5-6-5.
  picker.FColor = 0xF800;
  picker.SplitColor();
  for (bool display555 : {false, true}) {
    Display555 = display555;
    w.social.ui.Frame();
    const auto fills = w.social.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Fill);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.back().colour, display555 ? 0x7C00 : 0xF800);
  }
  Display555 = false;
  picker.Accept();
  EXPECT_EQ(w.gameSet.Colors[0], 0xF800);
  vr_CachePicDB = oldCache;
}

}  // namespace
