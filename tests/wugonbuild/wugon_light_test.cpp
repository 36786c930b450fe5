// The light and sound choice: the offer by power level, the seeded sound
// draw, paging, dragging the icons into the slots, the drawn page, and the
// finishing, preview and cancel requests of each build mode.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "features/activities/events/build_light.h"
#include "features/activities/events/kf_demo.h"
#include "features/activities/events/light_form.h"
#include "features/activities/events/sivo_edit_light.h"
#include "features/activities/skills/main_wugon.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "resources/plain_pic.h"
#include "support/handler_messages.h"
#include "support/payload_builder.h"
#include "support/ui_recording_canvas.h"
#include "support/wugon_fixtures.h"
#include "ui/now_time.h"
#include "windows/control/command_form.h"

namespace wugon_light_test {

using vdtest::PayloadBuilder;

// Checks the choice of four light effects and one sound, from the power level that limits the
// offer to the requests that finish, preview or cancel it. A TMarn_BuildLight holds the page,
// slots and animation, and OpenLightChoice joins it to a TMarn_LightForm that holds the offered
// sounds. Both are reached through vr_BuildLight and vr_LightForm, which are null again once the
// choice ends. Tests open a choice, drag icons into the slots, pick a sound by its index in the
// offer, and read w.Requests(), which is emptied beforehand where earlier requests would disturb
// the comparison.
constexpr int32_t kOwnId = 500;

std::string G(const char* Utf8) {
  return platform::Utf8ToGbk(Utf8);
}

class WugonLight : public ::testing::Test {
 protected:
  WugonLight() { w.PlaceOwn(kOwnId, 100, 100); }
  // The light choice of an art in Mode, at power Power (through the reference level).
  TMarn_LightForm& Open(uint8_t Mode, uint16_t RefLevel = 90) {
    // The set is handed to OpenLightChoice and not deleted here; after the choice ends
    // vr_BuildLight is null, so a test must not keep using it.
    auto* set = new TMarn_BuildLight();
    // The 2 before Mode is the byte that follows the art ids in the finishing requests, and the
    // second id 1301 is given in mode 2 alone.
    set->Setup(kSwordRef, RefLevel, 100, G("新剑"), 2, Mode, Mode == 2 ? 1301 : 0);
    return *OpenLightChoice(set);
  }
  // Calls the three drag steps directly, without input or frames. Icon is the position on the
  // shown page, from 1, and equals the effect number only while the page starts at effect 1.
  void DragTo(int32_t Icon, int32_t Slot) {
    const TRect i = TMarn_BuildLight::IconRect(Icon), s = TMarn_BuildLight::SlotRect(Slot);
    vr_BuildLight->ClickLightIcon(i.Left + 5, i.Top + 5);
    vr_BuildLight->TrackDrag(s.Left + 10, s.Top + 10);
    vr_BuildLight->DropLightIcon(s.Left + 10, s.Top + 10);
  }
  void FillSlots() {
    // Slot s takes icon s + 1, so the first page gives the lights 2, 3, 4, 5 and a mix-up of slot
    // and effect numbers would show.
    for (int32_t s = 1; s <= 4; ++s) DragTo(s + 1, s);
  }
  static constexpr uint16_t kSwordRef = 1201;
  vdtest::WugonWorld w;
};

// The first two rows stand on either side of a step: level 65 gives 34.25, so power 34 with 8
// pages and 30 sounds, while level 66 gives 34.7, so power 35 with 9 pages and 40 sounds. Level 0
// leaves power 5 and still offers 8 pages and 30 sounds.
TEST_F(WugonLight, TheOfferByPowerLevel) {
  struct Row {
    uint16_t RefLevel;  // inner power 100 and base 100 add 5
    int32_t Power, Pages, Sounds;
  };
  // 0.45 * 65 + 5 = 34.25; 0.45 * 66 + 5 = 34.7; 0.45 * 150 + 5 = 72.5 (to even); 0.45 * 178 + 5 = 85.1.
  const Row rows[] = {{65, 34, 8, 30}, {66, 35, 9, 40}, {150, 72, 16, 110}, {178, 85, 18, 120}, {0, 5, 8, 30}};
  for (const Row& r : rows) {
    TMarn_LightForm& form = Open(1, r.RefLevel);
    EXPECT_EQ(vr_BuildLight->FPowerLevel, r.Power) << r.RefLevel;
    EXPECT_EQ(vr_BuildLight->FPages, r.Pages);
    EXPECT_EQ(vr_BuildLight->FSoundCount, r.Sounds);
    EXPECT_EQ(form.FOffered.size(), static_cast<size_t>(r.Sounds));
    form.Close();
  }
  // Halves go to the even neighbour: 0.025 * 20 + 0.025 * 0 + 0.45 * 5 = 2.75 -> 3;
  // 0.025 * 100 + 0 + 0 = 2.5 -> 2; 0.025 * 140 = 3.5 -> 4.
  TMarn_BuildLight set;
  // With this level at 0 and no reference level set, only the base term is left, so the two
  // results show the rounding alone.
  w.role.FBasicSkills[5].Level = 0;
  set.FBaseLevel = 100;
  EXPECT_EQ(set.PowerLevel(), 2);
  set.FBaseLevel = 140;
  EXPECT_EQ(set.PowerLevel(), 4);
  // Editing takes the own level of the edited art.
  w.role.FSkills[0].Level = 40;
  // The level 40 set on the first own skill becomes the power as it is, without the weighted sum.
  set.SetSkill(kSwordRef);
  EXPECT_EQ(set.FPowerLevel, 40);
  EXPECT_EQ(set.FPages, 10);
}

TEST_F(WugonLight, TheSoundsSortAsTextAndAreNumberedInThatOrder) {
  // The form draws from the shared generator, so a second one with the same seed can repeat its
  // draw. Anything else drawing between the seeding and Open would shift the sequence and break
  // the comparison.
  vd::Rng().Seed(2024);
  vd::Random copy(2024);
  std::vector<int32_t> drawn;
  while (drawn.size() < 30) {
    const int32_t n = static_cast<int32_t>(copy.Next(120)) + 1;
    // A number drawn twice is dropped and another is drawn, so the copy uses up as many draws as
    // it needs to reach 30 different sounds.
    if (std::find(drawn.begin(), drawn.end(), n) == drawn.end()) drawn.push_back(n);
  }
  std::vector<std::string> expected;
  for (int32_t n : drawn) expected.push_back(std::to_string(n));
  // The numbers are sorted as strings, so "10" stands before "2"; the label's leading number is
  // the place in this order, not the sound's number.
  std::sort(expected.begin(), expected.end());
  TMarn_LightForm& form = Open(1, 65);
  EXPECT_EQ(form.FOffered, expected);
  ASSERT_EQ(form.Pop->FItems.size(), 30u);
  EXPECT_EQ(form.Pop->FItems[0], "1." + WugonSoundName(std::stoi(expected[0])));
  EXPECT_EQ(form.Pop->FItems[29], "30." + WugonSoundName(std::stoi(expected[29])));
  // ChooseSound takes an index into the offer, from 0, while FSound keeps the sound number found
  // there.
  form.ChooseSound(2);
  EXPECT_EQ(form.FSound, std::stoi(expected[2]));
  EXPECT_EQ(form.FSoundFile, WugonSoundFile(form.FSound));
  EXPECT_EQ(form.FSoundText, form.Pop->FItems[2]);
  EXPECT_EQ(WugonSoundFile(1), "100602A");
  EXPECT_EQ(WugonSoundFile(60), "101302B");
  EXPECT_EQ(WugonSoundFile(120), "100709B");
}

TEST_F(WugonLight, PagingMovesTheIconsByARowFromThirdPage) {
  // Level 65 gives 8 pages, the last of which the loop below has to stop at.
  TMarn_LightForm& form = Open(1, 65);
  form.PageUp();
  EXPECT_EQ(vr_BuildLight->FPage, 1);
  form.PageDown();
  EXPECT_EQ(vr_BuildLight->FPage, 2);
  EXPECT_EQ(vr_BuildLight->FFirstIcon, 1);
  form.PageDown();
  // Pages 1 and 2 both start at effect 1, and each later page moves on by 8: page 3 starts at 9
  // and page 8 at 1 + 6 * 8 = 49, whose 16 icons end at 64.
  EXPECT_EQ(vr_BuildLight->FFirstIcon, 9);
  for (int i = 0; i < 10; ++i) form.PageDown();
  EXPECT_EQ(vr_BuildLight->FPage, 8);
  EXPECT_EQ(vr_BuildLight->FFirstIcon, 49) << "the last page ends at effect 64";
  form.PageUp();
  EXPECT_EQ(vr_BuildLight->FFirstIcon, 41);
  DragTo(16, 1);
  // Page 7 starts at effect 41, so its icon 16 is effect 41 + 15 = 56.
  EXPECT_EQ(vr_BuildLight->FLights[0], 56);
}

TEST_F(WugonLight, DraggingFillsAndOverwritesSlots) {
  Open(1);
  DragTo(3, 2);
  EXPECT_EQ(vr_BuildLight->FLights, (std::array<int32_t, 4>{0, 3, 0, 0}));
  DragTo(12, 2);
  EXPECT_EQ(vr_BuildLight->FLights[1], 12);
  // A drop outside the slots changes nothing and ends the drag.
  vr_BuildLight->ClickLightIcon(TMarn_BuildLight::IconRect(5).Left + 1, 210);
  // FDragSlot holds the icon being dragged, not a slot, and 0 means that no drag is on.
  EXPECT_EQ(vr_LightForm->FDragSlot, 5);
  vr_BuildLight->TrackDrag(400, 50);
  EXPECT_EQ(vr_BuildLight->FDragX, 400);
  vr_BuildLight->DropLightIcon(400, 50);
  EXPECT_EQ(vr_LightForm->FDragSlot, 0);
  EXPECT_EQ(vr_BuildLight->FDragX, 0);
  EXPECT_EQ(vr_BuildLight->FLights, (std::array<int32_t, 4>{0, 12, 0, 0}));
}

TEST_F(WugonLight, TheDrawnPageAndItsAnimation) {
  Open(1);
  DragTo(7, 3);
  BackBuffer.SetSize(kBackBufferWidth, kBackBufferHeight);
  vr_NowTime = 1000;
  // The first call at 1000 shows frame 1 and sets the mark. The next step needs more than 200 ms
  // since that mark, so 1200 changes nothing and 1201 does.
  vr_BuildLight->Animate();
  EXPECT_EQ(vr_BuildLight->FFrame, 1);
  vr_NowTime = 1200;
  vr_BuildLight->Animate();
  EXPECT_EQ(vr_BuildLight->FFrame, 1) << "200 ms are not more than 200";
  vr_NowTime = 1201;
  vr_BuildLight->Animate();
  EXPECT_EQ(vr_BuildLight->FFrame, 2);
  vr_BuildLight->Draw();
  EXPECT_EQ(BackBuffer.PixelAt(5, 5), vdtest::kWugonBackColour);
  const TRect icon9 = TMarn_BuildLight::IconRect(9), slot3 = TMarn_BuildLight::SlotRect(3);
  EXPECT_EQ(icon9.Left, 66);
  EXPECT_EQ(icon9.Top, 288);
  // Both the page and the filled slot show frame 2: the page's icon 9 and, in slot 3, the effect 7
  // dropped there.
  EXPECT_EQ(BackBuffer.PixelAt(icon9.Left + 40, icon9.Top + 40), vdtest::WugonIconColour(9, 2));
  EXPECT_EQ(BackBuffer.PixelAt(slot3.Left + 40, slot3.Top + 40), vdtest::WugonIconColour(7, 2));
  // Five steps from frame 2 run through 3, 4, 5 and 6 and wrap to 1; the count starts again at 1,
  // not 0.
  for (int i = 0; i < 5; ++i) {
    vr_NowTime += 201;
    vr_BuildLight->Animate();
  }
  EXPECT_EQ(vr_BuildLight->FFrame, 1) << "after frame 6 back to 1";
}

TEST_F(WugonLight, FinishingRequestsByMode) {
  struct Row {
    uint8_t Mode;
    bool OK;
    std::string Request;
  };
  const std::string lights = PayloadBuilder().Byte(2).Byte(3).Byte(4).Byte(5);
  auto req = [&](uint8_t Sub, std::string Fields) {
    return std::string(PayloadBuilder().Byte(150).Byte(Sub)) + Fields;
  };
  // Mode 1 finishes with sub-code 4, mode 2 with 9 and a second art id, and mode 3 with 12 without
  // the weapon byte and the name. Declining the question sends sub-code 10 whatever the mode.
  const Row rows[] = {
      {1, true, req(4, PayloadBuilder().Word(kSwordRef).Byte(2).Raw(lights).Byte(0).Raw(G("新剑")))},
      {2, true, req(9, PayloadBuilder().Word(kSwordRef).Word(1301).Byte(2).Raw(lights).Byte(0).Raw(G("新剑")))},
      {3, true, req(12, PayloadBuilder().Word(kSwordRef).Raw(lights).Byte(0))},
      {3, false, req(10, "")},
      {1, false, req(10, "")},
  };
  for (const Row& r : rows) {
    // The question form is shared by the rows, so it is hidden first; otherwise the check that no
    // question shows without a sound could see an earlier one.
    w.okCancel.SetVisible(false);
    TMarn_LightForm& form = Open(r.Mode);
    form.OkClick();
    EXPECT_EQ(w.Notices().back(), G("请挑选武功光影"));
    FillSlots();
    form.OkClick();
    EXPECT_FALSE(w.okCancel.Visible) << "no sound chosen";
    form.ChooseSound(0);
    std::string expected = r.Request;
    // The rows hold 0 where the drawn sound belongs, and it is filled in here. Its offset is 8 in
    // mode 3 (two header bytes, a two-byte id, four lights), 9 in mode 1 with the weapon byte, and
    // 11 in mode 2 with the second id.
    if (r.OK) expected[r.Mode == 3 ? 8 : r.Mode == 1 ? 9 : 11] = static_cast<char>(form.FSound);
    form.OkClick();
    EXPECT_EQ(w.okCancel.Prompt, G("确定要完成此自创「新剑」武功？"));
    w.Requests();
    r.OK ? w.okCancel.OkClick() : w.okCancel.CancelClick();
    EXPECT_EQ(w.Requests(), std::vector<std::string>{expected}) << int(r.Mode);
    EXPECT_EQ(vr_LightForm, nullptr);
    EXPECT_EQ(vr_BuildLight, nullptr);
  }
  // The cancel button sends the cancel in modes 1 and 2 only.
  for (uint8_t mode : {1, 2, 3}) {
    // In mode 3 the cancel button sends nothing, unlike a declined finishing question in the same
    // mode, which sends sub-code 10.
    Open(mode).Cancel();
    EXPECT_EQ(w.Requests(), mode == 3 ? std::vector<std::string>{} : std::vector<std::string>{req(10, "")});
  }
}

TEST_F(WugonLight, PreviewLocallyOrThroughTheServer) {
  // A start value other than 0 shows that the kind is really restored. The light choice saves 4
  // and sets 11, the preview sets 10, and each gives back the kind it replaced.
  w.scene.FSceneKind = 4;
  TMarn_LightForm& form = Open(1);
  EXPECT_EQ(w.scene.FSceneKind, 11);
  // Preview checks the slots before the sound, and with either missing it opens no stage.
  form.Preview();
  EXPECT_EQ(vr_EditLight, nullptr) << "slots empty";
  FillSlots();
  form.Preview();
  EXPECT_EQ(w.Notices().back(), G("请选择音效"));
  form.ChooseSound(0);
  form.Preview();
  ASSERT_NE(vr_EditLight, nullptr);
  EXPECT_FALSE(form.Visible);
  EXPECT_EQ(w.scene.FSceneKind, 10);
  EXPECT_EQ(vr_EditLight->FCreatorId, kOwnId);
  ASSERT_NE(vr_KFDemo, nullptr);
  // The leave button works here because the own role is the preview's creator.
  vr_KFDemo->LeaveClick();
  EXPECT_EQ(vr_EditLight, nullptr);
  EXPECT_TRUE(form.Visible);
  EXPECT_EQ(w.scene.FSceneKind, 11);
  form.Cancel();
  EXPECT_EQ(w.scene.FSceneKind, 4) << "the saved scene kind comes back";
  // A combined art asks the server for the shared preview.
  w.command.FWugonPartner = 812;
  TMarn_LightForm& pair = Open(2);
  FillSlots();
  pair.ChooseSound(0);
  w.Requests();
  pair.Preview();
  EXPECT_EQ(w.Requests(),
            std::vector<std::string>{PayloadBuilder().Byte(150).Byte(8).Int(812).Byte(2).Byte(3).Byte(4).Byte(5).Byte(
                static_cast<uint8_t>(pair.FSound))});
  // No stage opens on the request itself; for a combined art it comes with the server's preview
  // message.
  EXPECT_EQ(vr_EditLight, nullptr);
}

TEST_F(WugonLight, EverySoundHasAWrittenFourCharacterName) {
  std::set<std::string> names;
  for (int32_t n = 1; n <= kWugonSounds; ++n) {
    const std::string name = WugonSoundName(n);
    ASSERT_EQ(name.size(), 8u) << n;
    // A GBK character takes two bytes with a lead byte of at least 0x81, so this rules out ASCII,
    // and eight bytes make four characters.
    for (size_t at = 0; at < name.size(); at += 2)
      EXPECT_GE(static_cast<uint8_t>(name[at]), 0x81) << n << ": four double-byte characters";
    EXPECT_EQ(name.find('?'), std::string::npos) << n;
    names.insert(name);
  }
  // The set drops equal names, so a size of 120 proves that no two sounds share one.
  EXPECT_EQ(names.size(), 120u);
  EXPECT_THROW(WugonSoundName(0), vd::RangeError);
  EXPECT_THROW(WugonSoundName(121), vd::RangeError);
}

TEST_F(WugonLight, TheSoundListShowsTheWrittenNames) {
  vdtest::RecordingCanvas canvas;
  TMarn_LightForm& form = Open(1, 178);  // power 85: all 120 sounds, "1", "10", "100", ... in text order
  form.ListButton->OnClick();
  w.Queues();
  ASSERT_TRUE(form.Pop->Visible);
  form.Pop->Draw();
  EXPECT_GE(canvas.FirstIndexOfText("1." + G("剑气破空")), 0);
  EXPECT_GE(canvas.FirstIndexOfText("2." + G("烈火焚天")), 0);
  const TRect second = form.Pop->RowRect(1);
  form.Pop->LeftButtonDown(TShiftState{}, second.Left + 2, second.Top + 2);
  // Row 1 counts from 0, and in text order the second entry is "10", so the click picks sound 10
  // and not sound 2.
  EXPECT_EQ(form.FSound, 10);
  canvas.Clear();
  form.Draw();
  const std::vector<vdtest::RecordingCanvas::Op> texts = canvas.OfKind(vdtest::RecordingCanvas::OpKind::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].text, "2." + G("烈火焚天"));
  EXPECT_EQ(texts[1].x, 170);
  EXPECT_EQ(texts[1].y, 380 + 21);
}

// A battle start cancels the light choice drawn over the map: the editing of
// an art's lights (mode 3) sends nothing for it, the new art's choice handed
// over by the builder (mode 1) sends its cancel; either way the battle's
// scene kind stands and no window outlives the choice.
TEST_F(WugonLight, ABattleStartCancelsTheLightChoice) {
  struct Row {
    const char* What;
    std::function<void()> Open;
    std::vector<std::string> Sent;
  };
  const Row rows[] = {
      {"editing the lights", [&] { ASSERT_TRUE(w.Send(182, PayloadBuilder().Byte(12).Byte(1))); }, {}},
      {"the builder's hand-over",
       [&] {
         TMarn_MainWugon* builder = OpenMainWugon(3, 2);
         builder->SetPartner(std::string());
         builder->Choose(0);
         builder->NameEdit->SetText(G("新剑"));
         builder->Finish();
       },
       {std::string(PayloadBuilder().Byte(150).Byte(10))}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.What);
    r.Open();
    ASSERT_NE(vr_LightForm, nullptr);
    ASSERT_EQ(w.scene.FSceneKind, 11);
    // vr_LightForm is cleared by the battle start, so the form's own pointer is kept, and FClosed
    // is read through it before the queues run.
    TMarn_LightForm* form = vr_LightForm;
    w.Requests();
    ASSERT_TRUE(w.Send(209, vdtest::BattleEntryPayload(1, 100)));
    EXPECT_EQ(vr_LightForm, nullptr);
    EXPECT_EQ(vr_BuildLight, nullptr);
    EXPECT_TRUE(form->FClosed);
    // The battle has set kind 2, and the cancelled choice must not put its saved kind back over
    // it.
    EXPECT_EQ(w.scene.FSceneKind, 2);
    std::vector<std::string> light;
    // The battle start may send requests of its own, so only those of type 150 are compared.
    for (const std::string& req : w.Requests())
      if (!req.empty() && static_cast<uint8_t>(req[0]) == 150) light.push_back(req);
    EXPECT_EQ(light, r.Sent);
    w.Queues();
    EXPECT_EQ(w.menus.FModalForm, nullptr);
    // The next row opens a light choice and expects kind 11, so the battle has to end first.
    w.qm.LeaveBattle();
  }
}

}  // namespace wugon_light_test
