// The Q-pet window: feeding by the kind table through a right click on a
// feed cell, the feed list's rows, the name checks, the sick pet's refusals,
// the colour scales, the figure's animation and the window without a
// companion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/qpet_window_world.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "windows/social/qe_pet_form.h"
#include "windows/social/qe_pet_item_image.h"
#include "windows/social/sivo_pet_bank_form.h"
#include "windows/social/tolv_pet_skill_form.h"
#include "world/own/qe_pet.h"
#include "world/people/man.h"
#include "world/scene/scene_ctrl.h"

namespace qpet_window {

using vdtest::PayloadBuilder;
using OpKind = vdtest::RecordingCanvas::OpKind;

// Exercises the Q-pet window in a simulated world, where clicks, frames and time are produced by
// hand and the outcome is read from queued requests, notices, message boxes and recorded drawing.
// A test gives the role a pet and items, opens the window, acts, and then takes what was sent.
// While a companion exists, the window copies the pet's values again on each frame, so a changed
// entry shows after the next frame. Leaving for the skills, the bank or the outing clears
// vr_PetForm at once, but the object itself lives until a later frame. Request builds the expected
// bytes: 151, the sub-command and an optional word.
std::string Request(uint8_t sub, int32_t word = -1) {
  PayloadBuilder b;
  b.Byte(151).Byte(sub);
  // The default of -1 leaves the word out, as in Request(14), which is two bytes long; a word of 0
  // would still be written.
  if (word >= 0) b.Word(static_cast<uint16_t>(word));
  return b.Bytes();
}

// The feed table: a right click on the first feed cell with one item of the
// given id, for a pet of the given kind.
struct FeedCase {
  uint16_t item;
  int32_t kind;
  std::string request;  // empty: refused with the wrong-feed notice
};

TEST(QPetWindow, AFeedCellsRightClickFeedsByTheKindTable) {
  // The same feed can suit one kind and not another: 54002 is taken by 52009 and 52002 but refused
  // by 52001. The feed also picks the sub-command: 13 and 15 carry the item id, 14 for 54010
  // carries none.
  const std::vector<FeedCase> cases = {
      {54002, 52009, Request(13, 54002)},
      {54002, 52002, Request(13, 54002)},
      {54002, 52001, ""},
      {54001, 52019, Request(13, 54001)},
      {54009, 52001, Request(15, 54009)},
      {54010, 52005, Request(14)},
      {54006, 52012, Request(13, 54006)},
      {54008, 52002, ""},
      {54017, 52014, Request(13, 54017)},
  };
  for (const FeedCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " to " + std::to_string(c.kind));
    vdtest::QPetWindowWorld w;
    w.GivePet(c.kind);
    w.GiveMany(c.item, 1);
    w.OpenWindow();
    // Drops any notice raised by the opening, such as the bad mood one, so that the later check
    // sees only the click's own.
    w.Notices();
    // Without this the final check for a null FModalForm could pass although the click did
    // nothing.
    ASSERT_NE(w.ui.menus().FModalForm, nullptr);
    const TPoint p = w.FeedCellPoint(0);
    w.ui.Click(p.X, p.Y, platform::MouseButton::Right);
    const std::vector<std::string> sent = w.Take();
    if (c.request.empty()) {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("你喂错饲料啦....")});
    } else {
      EXPECT_EQ(sent, std::vector<std::string>{c.request});
      EXPECT_TRUE(w.Notices().empty());
    }
    // Every right click on a feed cell ends the modality.
    EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
  }
}

TEST(QPetWindow, AnEmptyFeedCellsRightClickSendsAndShowsNothing) {
  vdtest::QPetWindowWorld w;
  w.GivePet(52009);
  w.GiveMany(54002, 2);
  w.OpenWindow();
  w.Notices();
  // Two items fill cells 0 and 1, so cell 2 is the first empty one.
  const TPoint p = w.FeedCellPoint(2);
  w.ui.Click(p.X, p.Y, platform::MouseButton::Right);
  EXPECT_TRUE(w.Take().empty());
  EXPECT_TRUE(w.Notices().empty());
}

TEST(QPetWindow, OnlyFeedItemsOfTheThirdBagBelowItsMarkAreListed) {
  vdtest::QPetWindowWorld w;
  w.GivePet(52001);
  w.GiveMany(vdtest::kQPetWorldScroll, 2);
  w.GiveMany(54005, 1, 7, 9);
  w.GiveMany(vdtest::kQPetWorldHerb, 1);
  w.GiveMany(54013, 1);
  // The two scrolls take entries 0 and 1 of the bag, so the first feed item sits in entry 2. Its
  // price must therefore be 4321; 1234 would mean that the list reads the bag by the feed's own
  // index.
  w.role.FBags[2].Entries[1].Extra = 1234;
  w.role.FBags[2].Entries[2].Extra = 4321;
  Tqe_PetForm& f = w.OpenWindow();
  ASSERT_EQ(f.FFeedCount, 2);
  EXPECT_EQ(f.FeedAt(0).ItemId, 54005);
  EXPECT_EQ(f.FeedAt(0).Value, 7);
  EXPECT_EQ(f.FeedAt(0).Byte, 9);
  EXPECT_EQ(f.FeedAt(0).Price, 4321);
  EXPECT_EQ(f.FeedAt(1).ItemId, 54013);
  EXPECT_EQ(f.FeedAt(2).ItemId, 0) << "past the list";
  // An entry past the bag's high-water mark is not walked.
  w.role.FBags[2].Entries[w.role.FBags[2].UsedLength + 3].ItemId = 54001;
  f.RefreshFeedList();
  EXPECT_EQ(f.FFeedCount, 2);
}

TEST(QPetWindow, TheFeedListKeepsItsFirst350Entries) {
  vdtest::QPetWindowWorld w;
  w.GivePet(52001);
  w.GiveMany(54001, 360);
  Tqe_PetForm& f = w.OpenWindow();
  EXPECT_EQ(f.FFeedCount, Tqe_PetForm::kFeedCapacity);
  // Whole division: 350 / 4 is 87, which makes 90 rows.
  EXPECT_EQ(f.FRowTotal, 350 / 4 + 3);
}

// With n feed items the top row ranges over 0 .. (n + 3) div 4 - 1.
TEST(QPetWindow, TheFeedListScrollsOverItsRowsOnly) {
  struct Case {
    int32_t items;
    int32_t lastTop;
  };
  // 13 items give (13 + 3) div 4 - 1 = 3, and 4 items still fit row 0. For no items the formula
  // yields -1, where the top row has to stay at 0.
  for (const Case& c : {Case{0, 0}, Case{4, 0}, Case{5, 1}, Case{8, 1}, Case{9, 2}, Case{13, 3}}) {
    SCOPED_TRACE(c.items);
    vdtest::QPetWindowWorld w;
    w.GivePet(52001);
    w.GiveMany(54001, c.items);
    Tqe_PetForm& f = w.OpenWindow();
    // Six steps are more than the longest case needs (3), so the surplus ones test the stop at the
    // last row; the upward loop below does the same at row 0.
    for (int i = 0; i < 6; ++i) f.ScrollDown();
    EXPECT_EQ(f.FTopRow, c.lastTop);
    // The thumb dragged to its end gives the same row; back to its start row 0.
    f.FListThumb->GrabOffset = 0;
    // Far beyond the end of the track, so the thumb has to be held at its limit for the row to
    // come out right.
    f.FListThumb->DragTo(10000);
    EXPECT_EQ(f.FTopRow, c.lastTop);
    f.FListThumb->DragTo(0);
    EXPECT_EQ(f.FTopRow, 0);
    for (int i = 0; i < 6; ++i) f.ScrollUp();
    EXPECT_EQ(f.FTopRow, 0);
  }
}

TEST(QPetWindow, TheListThumbFollowsTheTopRow) {
  vdtest::QPetWindowWorld w;
  w.GivePet(52001);
  w.GiveMany(54001, 13);  // rows 0..3
  Tqe_PetForm& f = w.OpenWindow();
  EXPECT_EQ(f.FListThumb->Top, Tqe_PetForm::kListThumbMin);
  f.ScrollDown();
  // Row 1 of 3 over 58 pixels of travel: 58 * 1 / 3 is 19 in whole numbers, so the thumb stands at
  // 269.
  EXPECT_EQ(f.FListThumb->Top, 250 + 58 * 1 / 3);
  f.ScrollDown();
  f.ScrollDown();
  EXPECT_EQ(f.FListThumb->Top, Tqe_PetForm::kListThumbMax);
  // The second row shown reads entries 4.. of the list.
  f.ScrollUp();
  f.ScrollUp();
  EXPECT_EQ(f.FTopRow, 1);
  w.ui.canvas().Clear();
  w.ui.Frame();
  EXPECT_EQ(w.ui.canvas().OfKind(OpKind::Icon).size(), 9u) << "entries 4..12";
}

TEST(QPetWindow, WithOnePageThePageControlsStayPut) {
  vdtest::QPetWindowWorld w;
  w.GivePet(52001);
  Tqe_PetForm& f = w.OpenWindow();
  f.PageRight();
  // Pages count from 1, so with a single page both buttons and the thumb have to leave FPage at 1.
  EXPECT_EQ(f.FPage, 1);
  f.PageLeft();
  EXPECT_EQ(f.FPage, 1);
  EXPECT_EQ(f.FPageThumb->Left, Tqe_PetForm::kPageThumbMin);
  f.FPageThumb->GrabOffset = 0;
  f.FPageThumb->DragTo(400);
  EXPECT_EQ(f.FPage, 1);
  // With three pages the thumb and the buttons step through them.
  f.FPageCount = 3;
  f.FPageThumb->DragTo(Tqe_PetForm::kPageThumbMax);
  EXPECT_EQ(f.FPage, 3);
  f.PageRight();
  EXPECT_EQ(f.FPage, 3);
  f.PageLeft();
  EXPECT_EQ(f.FPage, 2);
  // Page 2 of 3 is half way along the 155 pixels: 155 / 2 is 77, so the thumb stands at 370.
  EXPECT_EQ(f.FPageThumb->Left, 293 + 155 / 2);
}

TEST(QPetWindow, NamesOfTenBytesAreSentLongerAndEmptyOnesAskAgain) {
  vdtest::QPetWindowWorld w;
  w.GivePet(52001);
  w.SetDirtyWords({"bad"});
  Tqe_PetForm& f = w.OpenWindow();
  f.Rename();
  EXPECT_EQ(w.textInput.FPrompt, GBK("请输入新的名字"));

  const std::string five = GBK("五个中文字");
  // The limit counts GBK bytes, not characters: five Chinese characters are exactly ten bytes and
  // pass, and one more letter makes eleven.
  ASSERT_EQ(five.size(), 10u);
  w.textInput.Confirm(five);
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(151).Byte(8).Raw(five).Bytes()});

  f.Rename();
  // Read after Rename has asked its own question, so the increase by one below is the repeated
  // question alone.
  const int32_t asked = w.textInput.FAskCount;
  w.textInput.Confirm(five + "x");
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.textInput.FAskCount, asked + 1);
  EXPECT_EQ(w.textInput.FPrompt, GBK("名称最长五个中文字(十个英文字)!请输入新的名字"));
  w.textInput.Confirm("");
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.textInput.FPrompt, GBK("名字不可为空白!请输入新的名字"));
  // The question asked again has the same answer routine.
  w.textInput.Confirm("Bao");
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(151).Byte(8).Raw("Bao").Bytes()});

  f.Rename();
  // The listed word is only a part of this name, and that is enough to refuse it. The refusal
  // comes as a message box, unlike the length and empty checks, which change the prompt.
  w.textInput.Confirm("badboy");
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.MessageBoxes(), std::vector<std::string>{GBK("请输入正确名称")});

  f.Rename();
  // Cancel must not count as an empty name: the question isn't asked again.
  const int32_t before = w.textInput.FAskCount;
  w.textInput.Cancel();
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.textInput.FAskCount, before);
}

TEST(QPetWindow, ASickPetRefusesScoldAndPunishOnly) {
  vdtest::QPetWindowWorld w;
  w.GivePet(52001, "Bao").State = 1;
  w.role.FQPets[0].Skills[2] = 5;
  Tqe_PetForm& f = w.OpenWindow();
  w.Notices();
  f.Scold();
  f.Punish();
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.Notices(),
            (std::vector<std::string>{GBK("生病的Q宝,对你的责骂毫无反应"), GBK("生病的Q宝,对你的处罚毫无反应")}));
  f.Rename();
  w.textInput.Confirm("Bo");
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(151).Byte(8).Raw("Bo").Bytes()});

  // No frame runs between this change and the calls, so Scold and Punish must read the state from
  // the pet's entry and not from a value kept since the last frame.
  w.role.FQPets[0].State = 0;
  f.Scold();
  f.Punish();
  EXPECT_EQ(w.Take(), (std::vector<std::string>{Request(17), Request(16)}));
}

TEST(QPetWindow, AbandonIsRefusedWithMoneyOrStoredItemsAndAsksWithTheNameCut) {
  vdtest::QPetWindowWorld w;
  // Six characters, twelve bytes, so the confirmation can show the cut after ten bytes, which
  // drops the last character.
  QPetEntry& pet = w.GivePet(52001, GBK("小小宝宝贝贝"));
  pet.Money = 5;
  Tqe_PetForm& f = w.OpenWindow();
  w.Notices();
  f.Abandon();
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("目前Q宝还有金钱或物品,无法抛弃")});
  pet.Money = 0;
  // The money is back at 0, so this one stored item has to be enough for the refusal.
  w.stage.FQPetStore[3][24].ItemId = 20010;
  f.Abandon();
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("目前Q宝还有金钱或物品,无法抛弃")});
  w.stage.FQPetStore[3][24].ItemId = 0;

  f.Abandon();
  ASSERT_TRUE(w.confirm.Visible);
  // "确定要抛弃" and the name as the window keeps it: its first ten bytes.
  EXPECT_EQ(w.confirm.Prompt, GBK("确定要抛弃小小宝宝贝"));
  // Refusing the question sends nothing; the request goes out only from OkClick.
  w.confirm.CancelClick();
  EXPECT_TRUE(w.Take().empty());
  f.Abandon();
  w.confirm.OkClick();
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(151).Byte(12).Byte(1).Bytes()});
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
  w.ui.Frames(2);
  EXPECT_FALSE(f.Visible);
  EXPECT_EQ(vr_PetForm, &f) << "abandoning only hides the window";
}

TEST(QPetWindow, SkillsNeedALearnedSkillAndLeaveTheWindow) {
  vdtest::QPetWindowWorld w;
  // Ten bytes of name and fourteen of text make up the 24 of the message.
  w.GivePet(52001, GBK("一二三四五"));
  Tqe_PetForm& f = w.OpenWindow();
  f.OpenSkills();
  // The longest name and the text fill the 24 bytes.
  EXPECT_EQ(w.MessageBoxes(), std::vector<std::string>{GBK("一二三四五未学会任何技能")});
  EXPECT_EQ(vr_PetForm, &f);

  w.role.FQPets[0].Skills[6] = 1;
  w.ui.Frame();  // the values are read again each frame
  f.OpenSkills();
  // The window has given up its place but isn't freed yet, so the address of f may still be used
  // here; after the frame that closes this test it may not.
  EXPECT_EQ(vr_PetForm, nullptr);
  EXPECT_FALSE(w.ui.menus().IsRegistered(&f));
  ASSERT_NE(vr_PetSkillForm, nullptr);
  EXPECT_TRUE(w.ui.menus().IsRegistered(vr_PetSkillForm));
  EXPECT_EQ(w.ui.menus().FModalForm, vr_PetSkillForm);
  // Skill 6 of the pet's entry appears at index 5 of the skill window's values.
  EXPECT_EQ(vr_PetSkillForm->FLifeValues[5], 1);
  w.ui.Frame();  // the old window is freed here
}

TEST(QPetWindow, ThePetBankOpensOnceAndOnlyWithACompanion) {
  vdtest::QPetWindowWorld w;
  w.GivePet(52001);
  Tqe_PetForm& f = w.OpenWindow();
  // Takes the companion away but leaves the role's entry, which shows that the bank depends on the
  // companion; the refusal also keeps this window open.
  w.ownMan.FPet.reset();
  f.OpenPetBank();
  EXPECT_EQ(vr_PetBankForm, nullptr);
  EXPECT_EQ(vr_PetForm, &f);
  SetManQPet(w.ownMan, 52001, "pet");
  f.OpenPetBank();
  ASSERT_NE(vr_PetBankForm, nullptr);
  EXPECT_TRUE(w.ui.menus().IsRegistered(vr_PetBankForm));
  EXPECT_TRUE(vr_PetBankForm->Visible);
  EXPECT_EQ(vr_PetForm, nullptr);
  w.ui.Frame();
}

TEST(QPetWindow, TheTimedOutingStartsThePlayErrandAndLeavesTheWindow) {
  vdtest::QPetWindowWorld w;
  w.GivePet(52001);
  w.OpenWindow();
  Tqe_Pet& pet = *w.ownMan.FPet;
  // Any value but 0 would do: it makes the reset by StartTimedAction visible.
  pet.FErrandElapsed = 777;
  // Moves the clock on from the opening, so FPetTime can match only if it is set by the action
  // itself.
  w.ui.Advance(1000);
  vr_PetForm->StartTimedAction();
  EXPECT_EQ(w.scene.FPetTime, vr_NowTime);
  EXPECT_EQ(pet.FPlayFlags[0], 1);
  EXPECT_EQ(pet.FErrandElapsed, 0u);
  EXPECT_EQ(w.Take(), std::vector<std::string>{Request(35)});
  EXPECT_EQ(vr_PetForm, nullptr);
  w.ui.Frame();
}

TEST(QPetWindow, OpeningTellsOfABadMoodBelowCondition50) {
  // The two sides of the border: 49 gives the notice, 50 doesn't.
  for (uint8_t health : {49, 50}) {
    vdtest::QPetWindowWorld w;
    w.GivePet(52001).Health = health;
    w.OpenWindow();
    const std::vector<std::string> notices = w.Notices();
    if (health < 50)
      EXPECT_EQ(notices, std::vector<std::string>{GBK("Q宝心情不好，无法用心帮你做事")});
    else
      EXPECT_TRUE(notices.empty());
  }
}

// The colour a value is drawn in (the value text at x 340 of the window).
uint16_t ValueColour(vdtest::QPetWindowWorld& w, int32_t y) {
  // The frame both reads the pet's values again and draws them, so a caller can change the entry
  // and ask for the colour straight away. Clearing first keeps texts of earlier frames out of the
  // search.
  w.ui.canvas().Clear();
  w.ui.Frame();
  const Tqe_PetForm& f = *vr_PetForm;
  for (const auto& op : w.ui.canvas().OfKind(OpKind::Text))
    if (op.x == f.Left + 340 && op.y == f.Top + y) return static_cast<uint16_t>(op.fore);
  ADD_FAILURE() << "no value drawn at " << y;
  // 0 is none of the colours the tests expect, so the caller's comparison fails too.
  return 0;
}

TEST(QPetWindow, ValuesAreDrawnInTheColoursOfTheirScales) {
  vdtest::QPetWindowWorld w;
  QPetEntry& pet = w.GivePet(52001);
  w.OpenWindow();
  // The cases stand on both sides of each border. Fatigue gets worse upwards: 0xFFFF to 121,
  // 0xFFE0 from 122 to 181, 0xF800 from 182.
  for (auto [fatigue, colour] : {std::pair{121, 0xFFFF}, {122, 0xFFE0}, {181, 0xFFE0}, {182, 0xF800}, {0, 0xFFFF}}) {
    pet.Fatigue = static_cast<uint8_t>(fatigue);
    EXPECT_EQ(ValueColour(w, 125), colour) << "fatigue " << fatigue;
  }
  // Tameness runs the other way, worst at the bottom: 0xF800 to 40, 0xFFE0 to 50, 0xFFFF above.
  // Satiety below does the same with its first border at 30.
  for (auto [tameness, colour] : {std::pair{40, 0xF800}, {41, 0xFFE0}, {50, 0xFFE0}, {51, 0xFFFF}}) {
    pet.Tameness = static_cast<uint8_t>(tameness);
    EXPECT_EQ(ValueColour(w, 65), colour) << "tameness " << tameness;
  }
  for (auto [satiety, colour] : {std::pair{30, 0xF800}, {31, 0xFFE0}, {50, 0xFFE0}, {51, 0xFFFF}}) {
    pet.Satiety = static_cast<uint8_t>(satiety);
    EXPECT_EQ(ValueColour(w, 105), colour) << "satiety " << satiety;
  }
  // Mood is a set of codes and not a scale: 3 has the strongest warning colour and 4 the middle
  // one.
  for (auto [mood, colour] : {std::pair{0, 0xFFFF}, {2, 0xFFFF}, {3, 0xF800}, {4, 0xFFE0}}) {
    pet.Mood = static_cast<uint8_t>(mood);
    EXPECT_EQ(ValueColour(w, 225), colour) << "mood " << mood;
  }
  pet.State = 1;
  EXPECT_EQ(ValueColour(w, 245), 0xF800);
  EXPECT_NE(w.ui.canvas().FirstIndexOfText(GBK("生病")), -1);
  // Only the first page shows the values.
  vr_PetForm->FPage = 2;
  w.ui.canvas().Clear();
  w.ui.Frame();
  EXPECT_EQ(w.ui.canvas().FirstIndexOfText(GBK("驯服度")), -1);
}

TEST(QPetWindow, WithoutACompanionAFreshWindowShowsZerosAndNoFigure) {
  vdtest::QPetWindowWorld w;
  // The last argument leaves out the companion: the role owns the pet, but nothing follows the
  // player, so the window takes no values from the entry.
  QPetEntry& pet = w.GivePet(52001, "Bao", false);
  pet.Learning = 9;
  pet.Fatigue = 40;
  Tqe_PetForm& f = w.OpenWindow();
  EXPECT_EQ(f.FLearning, 0);
  EXPECT_EQ(f.FName, "");
  EXPECT_TRUE(w.ui.canvas().OfKind(OpKind::Figure).empty());
  EXPECT_EQ(ValueColour(w, 145), 0xFFFF);
  EXPECT_NE(w.ui.canvas().FirstIndexOfText("0"), -1);
  EXPECT_EQ(w.ui.canvas().FirstIndexOfText("9"), -1);

  // A reused window keeps what it showed last.
  SetManQPet(w.ownMan, 52001, "Bao");
  w.ui.Frame();
  EXPECT_EQ(f.FLearning, 9);
  // The entry changes to 20 after the companion is gone; 9 staying on show proves that the frame
  // no longer copies it.
  w.ownMan.FPet.reset();
  pet.Learning = 20;
  w.ui.Frame();
  EXPECT_EQ(f.FLearning, 9);
  EXPECT_EQ(f.FName, "Bao");
}

TEST(QPetWindow, TheFigureStepsItsFramesByStateAndMood) {
  struct Case {
    uint8_t state, mood;
    uint32_t interval;
  };
  // State 1 goes before the mood: mood 2 steps after 400 ms when sick but after 100 ms when
  // healthy.
  for (const Case& c : {Case{1, 2, 400}, Case{0, 2, 100}, Case{0, 3, 50}, Case{0, 4, 300}, Case{0, 0, 150}}) {
    SCOPED_TRACE(std::to_string(c.state) + "/" + std::to_string(c.mood));
    vdtest::QPetWindowWorld w;
    QPetEntry& pet = w.GivePet(52009);
    pet.State = c.state;
    pet.Mood = c.mood;
    Tqe_PetForm& f = w.OpenWindow();
    // One frame change settles the start; then the frame changes once more
    // than the interval has passed, never at exactly the interval.
    w.ui.Frames(30);
    const uint8_t frame = f.FFrame;
    const uint32_t since = vr_NowTime - f.FLastFrameTick;
    // Brings the time since the last change to exactly the interval. With an interval of 400 and
    // 30 ms already gone, this frame takes 370 ms; the next one adds the single millisecond that
    // makes the figure step.
    w.ui.Frame(c.interval - since);
    EXPECT_EQ(f.FFrame, frame) << "exactly the interval";
    w.ui.Frame(1);
    EXPECT_EQ(f.FFrame, (frame + 1) % 8);
    EXPECT_EQ(f.FFrameInterval, c.interval);
    const auto figures = w.ui.canvas().OfKind(OpKind::Figure);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].id, 20507);
    EXPECT_EQ(figures[0].x, f.Left + 150);
    EXPECT_EQ(figures[0].y, f.Top + 125);
    EXPECT_EQ(figures[0].direction, 5);
    EXPECT_EQ(figures[0].action, 2);
    EXPECT_EQ(figures[0].frame, f.FFrame);
  }
}

TEST(QPetWindow, FramesRunFrom0To7) {
  vdtest::QPetWindowWorld w;
  w.GivePet(52001);
  Tqe_PetForm& f = w.OpenWindow();
  std::vector<int> seen;
  for (int i = 0; i < 9; ++i) {
    w.ui.Frame(151);
    seen.push_back(f.FFrame);
  }
  // The first sample has no fixed value, so only the steps between samples are compared. Nine
  // samples make eight steps, a full round that includes the wrap from 7 to 0.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], (seen[i - 1] + 1) % 8);
}

TEST(QPetWindow, FigurePlacesByAppearance) {
  EXPECT_EQ(Tqe_PetForm::FigurePosition(20500), (TPoint{145, 132}));
  EXPECT_EQ(Tqe_PetForm::FigurePosition(20508), (TPoint{146, 105}));
  EXPECT_EQ(Tqe_PetForm::FigurePosition(20518), (TPoint{147, 150}));
  EXPECT_EQ(Tqe_PetForm::FigurePosition(20519), (TPoint{145, 145}));
  // An id of 0 gets the same place as 20519, so a figure without an appearance of its own still
  // has a position.
  EXPECT_EQ(Tqe_PetForm::FigurePosition(0), (TPoint{145, 145}));
}

}  // namespace qpet_window
