// What a new player of the demo sees and gets over TCP with the real client:
// a character made with any figure the new-character form offers is drawn
// in that figure, in the form's preview and in the world; the command
// panel's pictures name their own commands; an emote aimed at oneself is
// answered by the demo gateway and written in the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "e2e/demo_session.h"
#include "platform/code_page.h"
#include "support/demo_pictures.h"
#include "support/demo_world.h"
#include "support/payload_builder.h"
#include "ui/editor.h"
#include "ui/note_form.h"
#include "ui/tab_button.h"
#include "ui/widget_colours.h"
#include "windows/control/add_button.h"
#include "windows/control/command_button.h"
#include "windows/control/command_form.h"
#include "windows/control/new_role_form.h"
#include "windows/control/sys_button.h"
#include "world/people/emote_sentences.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"

namespace e2e {

class DemoLook : public DemoSession {
 protected:
  static bool LogShows(const std::string& Text) {
    if (!vr_NoteForm) return false;
    for (int32_t i = 0; i < vr_NoteForm->FMessageCount; ++i)
      if (vr_NoteForm->Message(i) == Text) return true;
    return false;
  }

  // Pixels of Area whose red, green and blue lie within 24 (of 255) of Colour's.
  static int32_t CountNear(const vdtest::ScreenProbe& Screen, const TRect& Area, uint16_t Colour) {
    auto channels = [](uint16_t C) {
      return std::array<int32_t, 3>{(C >> 11) << 3, ((C >> 5) & 63) << 2, (C & 31) << 3};
    };
    const std::array<int32_t, 3> want = channels(Colour);
    int32_t n = 0;
    for (int32_t y = Area.Top; y < Area.Bottom; ++y)
      for (int32_t x = Area.Left; x < Area.Right; ++x) {
        const std::array<int32_t, 3> got = channels(Screen.At(x, y));
        bool near = true;
        for (size_t c = 0; c < 3; ++c) near = near && std::abs(got[c] - want[c]) <= 24;
        n += near ? 1 : 0;
      }
    return n;
  }

  // A new character of the demo account with the figure the form's figure
  // steps reach (the woman's side first when Female), looked at in the
  // preview and then in the world.
  void MakeCharacterWithFigure(bool Female, int32_t ForwardSteps, uint8_t Figure) {
    SCOPED_TRACE(static_cast<int>(Figure));
    const uint16_t coat = vdtest::DemoFigureCoat(Figure);
    ASSERT_NE(coat, 0) << "a figure of the demo";
    ASSERT_NO_FATAL_FAILURE(StartAndLogIn(false));
    ASSERT_TRUE(Until([] { return vr_StageCtrl->Stage == 2 && vr_NewRoleForm; }));
    ClickAt(742, 87);  // a birth place of the map
    ASSERT_FALSE(vr_NewRoleForm->FMapPhase);
    if (Female) Click(vr_NewRoleForm->FemaleButton);
    for (int32_t i = 0; i < ForwardSteps; ++i) {
      // The pointer leaves the button between presses, as a hand's does.
      Input(platform::InputKind::MouseMove, 700, 550);
      for (int k = 0; k < 5; ++k) Frame(true);
      host->Advance(300);
      Click(vr_NewRoleForm->FigureForwardButton);
    }
    ASSERT_EQ(vr_NewRoleForm->FFigure, Figure);
    Click(vr_NewRoleForm->NameEdit);
    Type("Lin");
    Key(13);
    Type("ll");
    Frame();
    for (int i = 0; i < 3; ++i) Frame(true);
    const vdtest::ScreenProbe form = vdtest::ScreenProbe::OfLastFrame();
    ASSERT_NO_FATAL_FAILURE(Shot("07-new-character-figure-" + std::to_string(Figure)));
    // The preview box on the right plays the chosen figure in its own coat.
    EXPECT_GT(form.Count(Bounds(520, 205, 132, 150), coat), 200) << "the figure in the preview";
    for (int i = 0; i < 10 && vr_NewRoleForm->FFreePoints > 0; ++i) Click(vr_NewRoleForm->PlusButtons[0]);
    Click(vr_NewRoleForm->CreateButton);
    ASSERT_TRUE(Until([] { return vr_StageCtrl->Stage == 3 && vr_Mans && vr_Mans->MyRole; }));
    ASSERT_TRUE(Until([] { return vr_SceneCtrl && vr_SceneCtrl->FWaitWorld == 0 && vr_Mans->IndexOfId(77) >= 0; }));
    host->Advance(2000);
    const vdtest::ScreenProbe inWorld = Screen();
    ASSERT_NO_FATAL_FAILURE(Shot("02-world-figure-" + std::to_string(Figure)));
    // The own man stands at (300, 200) of the map, drawn in the figure's coat.
    const int32_t x = vdtest::kDemoOwnX - vr_MapCtrl->FViewX, y = vdtest::kDemoOwnY - vr_MapCtrl->FViewY;
    // The world's daylight shades the colours a little: the coat's pixels are
    // those within a few steps of it.
    const TRect own{x - 30, y - 80, x + 30, y + 10};
    EXPECT_GT(CountNear(inWorld, own, coat), 150) << "the own man in the world";
    EXPECT_EQ(CountNear(inWorld, own, vdtest::kDemoManCloth), 0) << "not in the first figure's coat";
  }
};

TEST_F(DemoLook, AManOfTheSecondFigureIsDrawnInThePreviewAndTheWorld) {
  ASSERT_NO_FATAL_FAILURE(MakeCharacterWithFigure(false, 1, 2));
}

TEST_F(DemoLook, AWomanOfTheThirdFigureIsDrawnInThePreviewAndTheWorld) {
  ASSERT_NO_FATAL_FAILURE(MakeCharacterWithFigure(true, 2, 130));
}

// Every cell of every tab: the picture's label is made of the words of the
// cell's own command (its hint), never another command's; a picture
// without a label is one that commands of different names share. Tab 6's
// 每日登入好礼 shares its picture with 捐献物资 and no longer says 捐献.
TEST_F(DemoLook, CommandPanelPicturesNameTheirOwnCommands) {
  ASSERT_NO_FATAL_FAILURE(EnterDemoWorld());
  Click(vr_SysButtons[3]);
  ASSERT_TRUE(Until([] { return vr_CommandForm && vr_CommandForm->Visible; })) << "the command panel opens";
  Tvr_CommandForm& panel = *vr_CommandForm;
  auto shared = [&](int32_t Tab, int32_t Index) {
    for (int32_t t = 1; t <= Tvr_CommandForm::kTabCount; ++t)
      for (int32_t i = 0; i < Tvr_CommandForm::kCommandCounts[static_cast<size_t>(t - 1)]; ++i)
        if ((t != Tab || i != Index) && panel.CellPicture(t, i) == panel.CellPicture(Tab, Index) &&
            Tvr_CommandForm::CellName(t, i) != Tvr_CommandForm::CellName(Tab, Index))
          return true;
    return false;
  };
  for (int32_t tab = 1; tab <= Tvr_CommandForm::kTabCount; ++tab) {
    Click(panel.FTabButtons[static_cast<size_t>(tab - 1)]);
    ASSERT_TRUE(Until([&] { return panel.Id == tab; }, 20)) << "tab " << tab;
    const vdtest::ScreenProbe screen = Screen();
    if (tab == 6) {
      ASSERT_NO_FATAL_FAILURE(Shot("13-commands-tab6"));
    }
    for (int32_t index = 0; index < Tvr_CommandForm::TabCommandCount(tab); ++index) {
      const std::string name = Tvr_CommandForm::CellName(tab, index);
      SCOPED_TRACE(std::to_string(tab) + "/" + std::to_string(index) + " " + platform::GbkToUtf8(name));
      const std::vector<std::string> label = vdtest::DemoCommandLabel(tab, index);
      if (label.empty()) {
        EXPECT_TRUE(shared(tab, index)) << "only a shared picture goes without words";
      }
      const Tvr_CommandButton* cell = panel.FButtons[static_cast<size_t>(
          Tvr_CommandForm::kRows * (index % Tvr_CommandForm::kColumns) + index / Tvr_CommandForm::kColumns)];
      for (const std::string& line : label) {
        for (size_t at = 0; at < line.size();) {
          const size_t width = static_cast<uint8_t>(line[at]) >= 0x80 ? 2 : 1;
          EXPECT_NE(name.find(line.substr(at, width)), std::string::npos)
              << "\"" << platform::GbkToUtf8(line) << "\" is made of the command's own words";
          at += width;
        }
        EXPECT_SHOWS_TEXT(screen, line, cell->ScreenRect(), 0xFFFF) << "the label on the cell";
      }
    }
  }
  // 每日登入好礼 (tab 6, cell 16): its hint, and no other command's name on it.
  const Tvr_CommandButton* daily = panel.FButtons[static_cast<size_t>(Tvr_CommandForm::kRows * 0 + 2)];
  Input(platform::InputKind::MouseMove, daily->ScreenRect().Left + 18, daily->ScreenRect().Top + 18);
  for (int i = 0; i < 3; ++i) Serve(), Frame(true);
  host->Advance(500);  // the hint shows once the pointer rests
  const vdtest::ScreenProbe hover = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("13-commands-hint"));
  EXPECT_EQ(Tvr_CommandForm::CellName(6, 16), GBK("每日登入好礼"));
  EXPECT_SHOWS_TEXT(hover, GBK("每日登入好礼"), daily->ScreenRect(), widget_colour::kDarkText) << "the hint";
  EXPECT_NO_TEXT(hover, GBK("捐献"), daily->ScreenRect(), 0xFFFF) << "no other command's name";
}

// An emote aimed at oneself: the panel's 生气, then a click on the own man;
// the gateway shows it back (code 19) and the log writes the own sentence.
TEST_F(DemoLook, AnEmoteAimedAtOneselfIsAnsweredAndWritten) {
  ASSERT_NO_FATAL_FAILURE(EnterDemoWorld());
  Click(vr_SysButtons[3]);
  ASSERT_TRUE(Until([] { return vr_CommandForm && vr_CommandForm->Visible; })) << "the command panel opens";
  Click(vr_CommandForm->FTabButtons[3]);
  ASSERT_TRUE(Until([] { return vr_CommandForm->Id == 4; }, 20)) << "the emotes' tab";
  Click(vr_CommandForm->FButtons[0]);
  ASSERT_TRUE(Until([] { return !vr_CommandForm->Visible; }, 30)) << "the panel hides for the pick";
  for (int i = 0; i < 10; ++i) Serve(), Frame(true);
  const std::string sentence = EmoteSentences()[0][7];
  ASSERT_FALSE(sentence.empty());
  EXPECT_FALSE(LogShows(sentence));
  const Tvr_Man& own = *vr_Mans->MyRole;
  ClickFigure(own.GetX() - vr_MapCtrl->FViewX, own.GetY() - vr_MapCtrl->FViewY - 30);
  ASSERT_TRUE(Until([] { return LogShows(EmoteSentences()[0][7]); }, 100)) << "the own sentence of the emote";
  const auto emote =
      std::find_if(seen.begin(), seen.end(), [](const vdtest::DecodedRequest& r) { return r.code == 17; });
  ASSERT_NE(emote, seen.end());
  EXPECT_EQ(emote->payload.substr(0, 5), vdtest::PayloadBuilder().Int(vdtest::kDemoOwnId).Byte(0).Bytes())
      << "aimed at the own man";
}

}  // namespace e2e
