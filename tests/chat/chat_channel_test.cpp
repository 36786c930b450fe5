/*
 * Drives the chat channel dialog and the window for picking a talk partner with clicks and keys,
 * and checks the requests, stored options and drawn texts that come of them. The dialog works on
 * its own copy of the switches: Show loads it from the game set, clicks toggle it, and Apply
 * stores it back and sends request 42. The tests call Take before Apply so that the requests
 * compared are the ones Apply sent. The partner tests follow a name from the recent list through
 * the edit box to the talk callback.
 */
#include <gtest/gtest.h>

#include "app/game_set.h"
#include "platform/code_page.h"
#include "support/request_world.h"
#include "support/ui_driver.h"
#include "ui/channel_form.h"
#include "ui/editor.h"
#include "ui/select_talker_form.h"
#include "ui/talker_pop.h"

namespace {

struct ChannelFixture {
  vdtest::UiDriver ui;
  vdtest::RequestWorld world;
  Tvr_GameSet gameSet;
  // Read before the constructor body replaces the global, so the destructor can put the old one
  // back; gameSet dies with the fixture and vr_GameSet must not go on pointing at it.
  Tvr_GameSet* oldGameSet = vr_GameSet;
  Tvr_ChannelForm* form = new Tvr_ChannelForm();
  ChannelFixture() {
    vr_GameSet = &gameSet;
    ui.menus().RegisterForm(form);
  }
  ~ChannelFixture() { vr_GameSet = oldGameSet; }
  // Clicks shown item i of the dialog.
  void ClickItem(int32_t i) {
    // ItemRect is relative to the dialog, so Left and Top are added; one more pixel each way puts
    // the click inside the item's corner.
    const TRect r = Tvr_ChannelForm::ItemRect(i);
    form->LeftButtonDown(0, form->Left + r.Left + 1, form->Top + r.Top + 1);
  }
};

// Request 42 for the switches of chat channels 1..13: pair k carries the
// switch of chat channel k.
std::string Request42(const std::array<uint8_t, 14>& switches) {
  std::string r(1, static_cast<char>(42));
  // After the leading 42 each pair takes two bytes, so the switch of channel k sits at byte 2k:
  // channel 9's is byte 18.
  for (int k = 1; k <= 13; ++k) {
    r += static_cast<char>(k);
    r += static_cast<char>(switches[static_cast<size_t>(k)]);
  }
  return r;
}

TEST(ChannelForm, OkWithoutChangeSendsAllThirteenPairs) {
  ChannelFixture f;
  // Switches 3, 6, 9 and 12 are off and the others on, so values that slipped by one channel would
  // not compare equal.
  for (size_t k = 1; k <= 13; ++k) f.gameSet.ChannelSwitches[k] = k % 3 == 0 ? 0 : 1;
  f.form->Show();
  f.world.Take();
  f.form->Apply();
  const auto sent = f.world.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Request42(f.gameSet.ChannelSwitches));
  EXPECT_EQ(sent[0].size(), 27u);
}

TEST(ChannelForm, TheDialogAndTheStartUpReportNumberTheSwitchesByChatChannel) {
  ChannelFixture f;
  f.gameSet.ResetToDefaults();
  // A fresh character hears neither 轻声细语 (chat channel 7) nor 字花频道 (10).
  f.form->Show();
  EXPECT_EQ(f.form->Switches[7], 0);
  EXPECT_EQ(f.form->Switches[10], 0);
  EXPECT_EQ(f.form->Switches[3], 1);
  f.ClickItem(2);  // 天外飞仙, chat channel 2
  f.ClickItem(8);  // 拍卖资讯, chat channel 8
  f.world.Take();
  f.form->Apply();
  const std::vector<std::string> fromDialog = f.world.Take();
  ASSERT_EQ(fromDialog.size(), 1u);
  // The saved options, loaded at the next start, and the start-up report.
  f.gameSet.ApplyBlock1(f.gameSet.BuildOptionsFile().substr(0, 492));
  f.gameSet.SendOptions();
  std::string fromStart;
  for (const std::string& r : f.world.Take())
    if (r[0] == 42) fromStart = r;
  std::string want(1, static_cast<char>(42));
  for (int k = 1; k <= 13; ++k) {
    want += static_cast<char>(k);
    // Channels 7 and 10 are off by default, 2 and 8 through the two clicks.
    want += static_cast<char>(k == 2 || k == 7 || k == 8 || k == 10 ? 0 : 1);
  }
  EXPECT_EQ(fromDialog[0], want);
  EXPECT_EQ(f.gameSet.ChannelSwitches[3], 1) << "the whisper reminder's switch";
  // The start-up report puts channel 9 in the server's state of its own.
  want[18] = 2;
  EXPECT_EQ(fromStart, want);
}

// With every switch on, 天外飞仙 clicked off goes out as pair 2 alone; the
// whisper reminder still finds channel 3 on.
TEST(ChannelForm, AnItemGoesOutAsThePairOfItsChatChannel) {
  ChannelFixture f;
  f.gameSet.ChannelSwitches.fill(1);
  f.form->Show();
  f.ClickItem(2);
  f.world.Take();
  f.form->Apply();
  std::string want(1, static_cast<char>(42));
  for (int k = 1; k <= 13; ++k) {
    want += static_cast<char>(k);
    want += static_cast<char>(k == 2 ? 0 : 1);
  }
  EXPECT_EQ(f.world.Take(), std::vector<std::string>{want});
  EXPECT_EQ(f.gameSet.ChannelSwitches[3], 1);
}

TEST(ChannelForm, ItemsToggleShownSwitchesAndRumourKeepsStoredState) {
  ChannelFixture f;
  f.gameSet.ChannelSwitches.fill(1);
  f.gameSet.ChannelSwitches[9] = 0;
  f.form->Show();
  for (int32_t i = 1; i <= 12; ++i) f.ClickItem(i);  // every shown item off
  f.world.Take();
  f.form->Apply();
  std::array<uint8_t, 14> expected{};
  expected[0] = 1;  // not a channel: untouched
  EXPECT_EQ(f.world.Take().at(0), Request42(expected));
  EXPECT_EQ(f.gameSet.ChannelSwitches, expected);

  // Item 9 is channel 10; nothing reaches channel 9.
  f.ClickItem(9);
  // The item was switched off above, so this click turns it on again. The dialog has no item for
  // channel 9, which is why item 9 lands on index 10.
  EXPECT_EQ(f.form->Switches[10], 1);
  EXPECT_EQ(f.form->Switches[9], 0);
  // Outside every item nothing changes.
  const auto before = f.form->Switches;
  f.form->LeftButtonDown(0, f.form->Left + 5, f.form->Top + 5);
  EXPECT_EQ(f.form->Switches, before);
}

TEST(ChannelForm, CancelKeepsStoredSwitches) {
  ChannelFixture f;
  f.gameSet.ChannelSwitches.fill(1);
  f.form->Show();
  f.ClickItem(1);
  EXPECT_EQ(f.form->Switches[1], 0);
  // No Apply ran, so the click changed the form's copy alone, and Show overwrites that copy from
  // the game set.
  f.form->Show();  // reopened after Cancel: the stored state again
  EXPECT_EQ(f.form->Switches[1], 1);
  EXPECT_EQ(f.gameSet.ChannelSwitches[1], 1);
}

TEST(ChannelForm, DrawsLabelsInStateColours) {
  ChannelFixture f;
  f.gameSet.ChannelSwitches.fill(1);
  f.gameSet.ChannelSwitches[2] = 0;
  f.form->Show();
  // Text i - 1 belongs to item i. Item 4 is on, but under the mouse its text takes 0x001F instead
  // of the 0x0841 of other items that are on.
  f.ui.Hover(f.form->Left + 140, f.form->Top + 50);  // item 4
  f.ui.canvas().Clear();
  f.form->Draw();
  const auto texts = f.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text);
  ASSERT_EQ(texts.size(), 12u);
  EXPECT_EQ(texts[0].text, GBK("千里传音 开"));
  EXPECT_EQ(texts[0].fore, 0x0841);
  EXPECT_EQ(texts[1].text, GBK("天外飞仙 关"));
  EXPECT_EQ(texts[1].fore, 0xF800);
  EXPECT_EQ(texts[3].fore, 0x001F);
  EXPECT_EQ(texts[8].text, GBK("字花频道 开"));
  EXPECT_EQ(texts[11].x, f.form->Left + 130);
  EXPECT_EQ(texts[11].y, f.form->Top + 25 + 100);
}

TEST(TalkerPop, KeepsTenMostRecentPartners) {
  vdtest::RecordingCanvas canvas;
  Tvr_TalkerPop pop;
  for (int32_t id = 1; id <= 10; ++id) pop.AddTalker(id, "p" + std::to_string(id));
  pop.AddTalker(3, "renamed");  // listed already: keeps place and name
  ASSERT_EQ(pop.Talkers.size(), 10u);
  EXPECT_EQ(pop.Talkers[2].Name, "p3");
  pop.AddTalker(11, "p11");
  ASSERT_EQ(pop.Talkers.size(), 10u);
  // The eleventh partner pushes out the oldest, id 1. Adding id 3 again did not move it, so the
  // order is still that of the first adding.
  EXPECT_EQ(pop.Talkers.front().PlayerId, 2);
  EXPECT_EQ(pop.Talkers.back().PlayerId, 11);
}

TEST(TalkerPop, ShownNameCutsAtElevenBytesWithoutSplitting) {
  // The limit counts bytes. After ten letters this character would need bytes 11 and 12, so it is
  // left out and ten bytes show; after nine it takes bytes 10 and 11 and just fits.
  const std::string z = GBK("中");
  struct Case {
    std::string name, shown;
  } cases[] = {
      {std::string(11, 'a'), std::string(11, 'a')},
      {std::string(20, 'a'), std::string(11, 'a')},
      {std::string(10, 'a') + z + "bbbbbbbb", std::string(10, 'a')},
      {std::string(9, 'a') + z + "bbbbbbbbb", std::string(9, 'a') + z},
  };
  for (const auto& c : cases) EXPECT_EQ(Tvr_TalkerPop::ShownName(c.name), c.shown) << c.name;
}

TEST(SelectTalker, ListClickFillsWholeNameAndConfirmHandsItOn) {
  vdtest::UiDriver ui;
  Tvr_SelectTalkerForm* form = new Tvr_SelectTalkerForm();
  Tvr_TalkerPop* pop = new Tvr_TalkerPop();
  ui.menus().RegisterForm(form);
  ui.menus().RegisterForm(pop);
  auto* oldForm = vr_SelectTalkerForm;
  auto* oldPop = vr_TalkerPop;
  // The globals point at this test's windows so that a click in the list reaches this form; they
  // are put back at the end.
  vr_SelectTalkerForm = form;
  vr_TalkerPop = pop;

  // Sixteen bytes: more than the 11 the list shows and just what the edit box holds, so a name
  // taken from the shown text would come out short.
  const std::string longName = std::string(15, 'n') + "x";
  pop->AddTalker(7, "short");
  pop->AddTalker(8, longName);
  const TRect r = pop->EntryRect(1);
  pop->LeftButtonDown(0, r.Left + 2, r.Top + 2);
  EXPECT_EQ(form->NameEdit->Text, longName);

  std::string target;
  form->OnTalkTarget = [&](const std::string& name) { target = name; };
  form->Confirm();
  EXPECT_EQ(target, longName);

  // The box holds at most 16 bytes.
  form->FocusInput();
  EXPECT_EQ(form->NameEdit->Text, "");
  for (int i = 0; i < 17; ++i) form->NameEdit->CharInput('a');
  EXPECT_EQ(form->NameEdit->Text, std::string(16, 'a'));

  vr_SelectTalkerForm = oldForm;
  vr_TalkerPop = oldPop;
}

}  // namespace
