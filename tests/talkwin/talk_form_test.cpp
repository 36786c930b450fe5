// The NPC talk window: speaker sides, paging over empty pages, replies and
// their rectangles, sequence mode, closing, and the range errors of its
// fillers.
#include "windows/items/talk_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "data/npc_table.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/trigger_world.h"
#include "ui/button.h"

namespace {

using vdtest::RecordingCanvas;

// The talk window of a trigger world with its pictures: background, arrows,
// the own portrait (face 2 of a man) and the portrait "s7" of an NPC.
struct TalkFixture {
  // Each picture is registered with the canvas before its id is stored. Face 2 and gender 1 have
  // to match the portrait name built with sex 0, group 0, index 2, and FRecord23 = 7 has to match
  // "s7". If either pair drifts apart, the window looks up a picture that Drawn is not asked
  // about.
  TalkFixture() {
    RecordingCanvas& c = w.ui.canvas();
    background = c.AddPicture("tlk002", 591, 339);
    const int32_t arrow = c.AddPicture("arr202", 36, 20);
    talk.Picture = background;
    talk.FUpperNext->Picture = arrow;
    talk.FLowerNext->Picture = arrow;
    ownPortrait = c.AddPicture(RecordingCanvas::PortraitName(0, 0, 2), 120, 120);
    npcPortrait = c.AddPicture("s7", 120, 120);
    w.ownPlayer.FFaceCode = 2;
    w.ownPlayer.SetName("me");
    w.role.FGender = 1;
    npc = &w.AddNpc(39010, 1, GBK("王老五"));
    npc->FRecord23 = 7;
    npc->FFigure = 44091;
  }

  // One frame; the texts drawn at a point.
  std::vector<std::string> TextsAt(int32_t x, int32_t y) {
    // Both coordinates must match exactly. Results keep drawing order and repeats, so comparing
    // with a one-element vector also proves that the text was drawn just once at that point.
    std::vector<std::string> out;
    for (const auto& op : w.ui.canvas().OfKind(RecordingCanvas::OpKind::Text))
      if (op.x == x && op.y == y) out.push_back(op.text);
    return out;
  }
  bool Drawn(int32_t picture, int32_t x, int32_t y) {
    for (const auto& op : w.ui.canvas().PicturesDrawn(picture))
      if (op.x == x && op.y == y) return true;
    return false;
  }
  bool Shown() const { return talk.Visible != 0; }
  // Kept apart from Shown because closing ends modality at once, while Visible changes only with
  // the next frame.
  bool ModalHere() { return w.ui.menus().FModalForm == &talk; }

  vdtest::TriggerWorld w;
  // Bound to w.talk, so w must stay declared above it: members are initialised in declaration
  // order, and the constructor body uses both.
  Tvr_TalkForm& talk = w.talk;
  Tvr_NPC* npc = nullptr;
  int32_t background = -1, ownPortrait = -1, npcPortrait = -1;
};

// The two text areas and the arrows' screen points.
constexpr int32_t kNpcAreaX = 305, kNpcAreaY = 148;
constexpr int32_t kOwnAreaX = 305, kOwnAreaY = 328;
constexpr int32_t kUpperX = 600, kUpperY = 300, kLowerX = 600, kLowerY = 410;

// In an ordinary talk the page number picks the side: even pages belong to the own character, odd
// ones to the NPC. Each page is turned with the arrow of its own side.
TEST(TalkForm, ConversationAlternatesSidesAndTheLastNextCloses) {
  TalkFixture f;
  // Gives the closing something to drop; the count is asserted to be 1 just before the last click
  // and 0 right after it.
  f.w.scene.AddPendingEffect(f.npc);
  f.talk.Clear();
  f.talk.SetSpeakerNpc(f.npc);
  f.talk.SetSpeakerName(GBK("王老五"));
  f.talk.SetPages(3, {"own one", "npc two", "own three"});
  EXPECT_TRUE(f.ModalHere());
  f.w.ui.Frame();
  ASSERT_TRUE(f.Shown());
  // Page 0: the own character, lower area and lower button, own portrait and name.
  EXPECT_EQ(f.TextsAt(kOwnAreaX, kOwnAreaY), std::vector<std::string>{"own one"});
  EXPECT_TRUE(f.Drawn(f.ownPortrait, 150, 158));
  EXPECT_FALSE(f.Drawn(f.npcPortrait, 150, 158));
  // The name is centred on x = 202 by subtracting half its estimated width: 2 bytes give 6.8, cut
  // to 6, so it starts at 196.
  EXPECT_EQ(f.TextsAt(100 + 102 - 6, 311), std::vector<std::string>{"me"});  // trunc(2 x 3.4) = 6
  EXPECT_FALSE(f.talk.FUpperNext->Visible);
  EXPECT_TRUE(f.talk.FLowerNext->Visible);

  f.w.ui.Click(kLowerX, kLowerY);
  f.w.ui.Frame();
  EXPECT_EQ(f.talk.FCurrentPage, 1);
  EXPECT_EQ(f.TextsAt(kNpcAreaX, kNpcAreaY), std::vector<std::string>{"npc two"});
  EXPECT_TRUE(f.Drawn(f.npcPortrait, 150, 158));
  EXPECT_EQ(f.TextsAt(f.talk.FNameX, 311), std::vector<std::string>{GBK("王老五")});
  // Pins the value that the line above only read back: three double-byte characters are 6 bytes,
  // so the name starts at 182.
  EXPECT_EQ(f.talk.FNameX, 100 + 102 - 20);  // 6 bytes: trunc(20.4)
  EXPECT_TRUE(f.talk.FUpperNext->Visible);
  EXPECT_FALSE(f.talk.FLowerNext->Visible);

  f.w.ui.Frames(15);  // past the pressed frame of the arrow
  f.w.ui.Click(kUpperX, kUpperY);
  f.w.ui.Frame();
  EXPECT_EQ(f.talk.FCurrentPage, 2);
  EXPECT_EQ(f.TextsAt(kOwnAreaX, kOwnAreaY), std::vector<std::string>{"own three"});
  // Raised by hand so that the check after the click proves the closing cleared it.
  f.w.pack->CloseFight = true;
  ASSERT_EQ(f.w.scene.FEffectCount, 1);
  f.w.ui.Frames(15);
  f.w.ui.Click(kLowerX, kLowerY);
  // Closing: modality off at once, hidden at the next queue pass, the talk
  // flag cleared and the trigger's effect dropped.
  EXPECT_FALSE(f.ModalHere());
  EXPECT_FALSE(f.w.pack->CloseFight);
  EXPECT_EQ(f.w.scene.FEffectCount, 0);
  f.w.ui.Frame();
  EXPECT_FALSE(f.Shown());
}

// Only pages 1 and 3 have text. The first draw moves from 0 to 1, NextPage passes over 2 to reach
// 3, and the next call runs over 4 and 5 to 6, which equals the page count and closes the talk.
TEST(TalkForm, EmptyPagesAreSkippedAndTrailingOnesClose) {
  TalkFixture f;
  f.talk.SetSpeakerNpc(f.npc);
  f.talk.SetPages(6, {"", "first", "", "second", "", ""});
  f.w.ui.Frame();
  EXPECT_EQ(f.talk.FCurrentPage, 1) << "the first draw skips the empty page 0";
  f.talk.NextPage();
  EXPECT_EQ(f.talk.FCurrentPage, 3);
  EXPECT_TRUE(f.talk.FUpperNext->Visible) << "page 3 is odd: the NPC's";
  EXPECT_FALSE(f.talk.FLowerNext->Visible);
  f.talk.NextPage();
  EXPECT_EQ(f.talk.FCurrentPage, 6);
  f.w.ui.Frame();
  EXPECT_FALSE(f.Shown());
}

TEST(TalkForm, SixLongRepliesAndAClickOnTheSecond) {
  TalkFixture f;
  f.w.scene.AddPendingEffect(f.npc);
  std::vector<int32_t> chosen;
  f.talk.Clear();
  f.talk.SetSpeakerName(GBK("王老五"));
  f.talk.SetSpeakerNpc(f.npc);
  // Long enough to make each rectangle 30 pixels high, twice the 15 of a one-line reply. With the
  // 2-pixel gap the replies start 32 pixels apart, so the second covers y 362 to 392.
  const std::string reply(80, 'r');
  f.talk.SetReplies(6, std::vector<std::string>(6, reply));
  f.talk.SetFirstPage("question");
  f.talk.ShowWithCallback([&chosen](int32_t i) { chosen.push_back(i); });
  EXPECT_TRUE(f.Shown()) << "shown and focused at once";
  EXPECT_TRUE(f.ModalHere());
  for (int32_t i = 0; i < 6; ++i) {
    const TRect r = f.talk.FReplyRects[static_cast<size_t>(i)];
    EXPECT_EQ(r, (TRect{305, 330 + 32 * i, 620, 360 + 32 * i})) << i;
  }
  // The point lies inside the second rectangle. The texts are read without another Frame call, so
  // Hover itself has to produce the drawing.
  f.w.ui.Hover(400, 370);
  EXPECT_EQ(f.TextsAt(305, 362), std::vector<std::string>{"2."});
  // The number stands at x = 305 and the reply text 18 pixels to its right. Asserting both keeps
  // the colour loop below from passing merely because nothing was drawn at y = 362.
  ASSERT_EQ(f.TextsAt(323, 362).size(), 1u);
  for (const auto& op : f.w.ui.canvas().OfKind(RecordingCanvas::OpKind::Text)) {
    if (op.y == 362) {
      EXPECT_EQ(op.fore, 0xF800) << "the reply under the mouse is red";
    } else if (op.y == 330) {
      EXPECT_EQ(op.fore, 0xFFFF);
    }
  }
  EXPECT_FALSE(f.talk.FUpperNext->Visible);
  EXPECT_FALSE(f.talk.FLowerNext->Visible);
  // The gap of 2 pixels between two replies chooses nothing.
  f.w.ui.Click(400, 361);
  // y = 361 is below the first rectangle's bottom, 360, and above the second's top, 362.
  EXPECT_TRUE(chosen.empty());
  f.w.ui.Click(400, 370);
  // The callback receives a zero-based index, so the reply labelled "2." reports 1.
  EXPECT_EQ(chosen, std::vector<int32_t>{1});
  EXPECT_EQ(f.w.scene.FEffectCount, 0);
  EXPECT_FALSE(f.ModalHere());
  f.w.ui.Frame();
  EXPECT_FALSE(f.Shown());
}

// Once a reply is set, page 0 stays on screen in the NPC area whatever the current page is, yet
// NextPage still has to reach the last page before the replies appear.
TEST(TalkForm, RepliesShowPageZeroAndOnlyOnTheLastPage) {
  TalkFixture f;
  f.talk.SetSpeakerNpc(f.npc);
  // Set before the pages on purpose: SetPages must leave existing replies in place.
  f.talk.SetReply(0, "answer");
  f.talk.SetPages(3, {"p0", "p1", "p2"});
  std::vector<int32_t> chosen;
  f.talk.FOnReply = [&chosen](int32_t i) { chosen.push_back(i); };
  for (int32_t page = 0; page < 3; ++page) {
    f.w.ui.Frame();
    // A reply not yet drawn cannot be chosen.
    if (page < 2) f.talk.LeftButtonDown(0, 310, 335);
    // The click on the undrawn reply must not turn the page either.
    EXPECT_EQ(f.talk.FCurrentPage, page);
    EXPECT_EQ(f.TextsAt(kNpcAreaX, kNpcAreaY), std::vector<std::string>{"p0"}) << page;
    EXPECT_EQ(f.TextsAt(323, 330).size(), page == 2 ? 1u : 0u) << page;
    if (page < 2) f.talk.NextPage();
  }
  // A reply rectangle of a one-line reply is 15 pixels high.
  EXPECT_EQ(f.talk.FReplyRects[0], (TRect{305, 330, 620, 345}));
  EXPECT_TRUE(chosen.empty());
  // The same point that did nothing on pages 0 and 1 now lies in a drawn rectangle and chooses
  // reply 0.
  f.talk.LeftButtonDown(0, 310, 335);
  EXPECT_EQ(chosen, std::vector<int32_t>{0});
}

TEST(TalkForm, SequencePageOfTheOwnCharacter) {
  TalkFixture f;
  f.w.AddNpcRecord(39010, GBK("老师傅"));
  // The record has to be added first, since the index is looked up by its id. Portrait 7 leads to
  // the picture "s7".
  NpcRecord& r = NpcTable[NpcIndexOfId(39010)];
  r.Portrait = 7;
  r.TalkValue = 4321;
  f.talk.Clear();
  f.talk.FSequence = 1;
  // In sequence mode the id list names each page's speaker instead of the page's parity: page 0 is
  // the NPC 39010 here, and id 0 on page 1 stands for the own character.
  f.talk.ShowNpcSequence(2, {39010, 0}, {"npc says", "own says"});
  f.w.ui.Frame();
  EXPECT_EQ(f.talk.FSpeakerName, GBK("老师傅"));
  EXPECT_EQ(f.TextsAt(kNpcAreaX, kNpcAreaY), std::vector<std::string>{"npc says"});
  EXPECT_TRUE(f.Drawn(f.npcPortrait, 150, 158));
  // The figure id is filled from TalkValue even though this speaker is drawn with a portrait.
  EXPECT_EQ(f.talk.FFigureId, 4321);
  f.talk.NextPage();
  f.w.ui.Frame();
  EXPECT_TRUE(f.Drawn(f.ownPortrait, 150, 158));
  EXPECT_FALSE(f.Drawn(f.npcPortrait, 150, 158));
  EXPECT_EQ(f.TextsAt(196, 311), std::vector<std::string>{"me"});
  EXPECT_EQ(f.TextsAt(kOwnAreaX, kOwnAreaY), std::vector<std::string>{"own says"});
  EXPECT_TRUE(f.talk.FLowerNext->Visible);
  EXPECT_FALSE(f.talk.FUpperNext->Visible);
  f.talk.NextPage();
  EXPECT_EQ(f.talk.FSequence, 0) << "closing ends sequence mode";
}

TEST(TalkForm, SpeakersPortraitsAndFigures) {
  TalkFixture f;
  // No speaker: the figure; an NPC without portrait number: its figure.
  f.talk.SetSpeakerNpc(TKeld_EventSource());
  EXPECT_EQ(f.talk.FPortrait, Tvr_TalkForm::kPortraitFigure);
  // Zero means that the NPC has no portrait number, so the window falls back to its FFigure.
  f.npc->FRecord23 = 0;
  f.talk.SetSpeakerNpc(f.npc);
  EXPECT_EQ(f.talk.FPortrait, Tvr_TalkForm::kPortraitFigure);
  EXPECT_EQ(f.talk.FFigureId, 44091);
  f.talk.SetReply(0, "x");
  f.talk.ShowWithCallback(nullptr);
  f.w.ui.Frame();
  const auto figures = f.w.ui.canvas().OfKind(RecordingCanvas::OpKind::Figure);
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].id, 44091);
  // The figure is anchored at the horizontal middle of the 120 by 120 portrait box, 20 pixels
  // above its bottom edge, and clipped to that box.
  EXPECT_EQ(figures[0].x, 210);
  EXPECT_EQ(figures[0].y, 258);
  EXPECT_EQ(figures[0].rect, (TRect{150, 158, 270, 278}));
  // A man: the own portrait and the own name on the NPC side.
  f.talk.SetSpeakerNpc(&f.w.ownMan);
  EXPECT_EQ(f.talk.FPortrait, Tvr_TalkForm::kPortraitOwn);
  f.w.ui.Frame();
  EXPECT_TRUE(f.Drawn(f.ownPortrait, 150, 158));
  // A reply chosen without a callback only closes the talk.
  EXPECT_TRUE(f.ModalHere());
  f.w.ui.Click(330, 331);
  EXPECT_FALSE(f.ModalHere());
}

TEST(TalkForm, OwnPortraitByFaceCode) {
  TalkFixture f;
  // Expected name parts for a face code. Gender 1 gives sex 0 and gender 2 gives sex 1. The index
  // is not a plain offset from the code: 11 gives 1, but 15 gives 7. For the pairs 3/130, 15/142
  // and 18/145, a woman's code is 127 above the man's with the same group and index.
  struct Case {
    uint8_t face, gender;
    int32_t sex, group, index;
  } cases[] = {
      {11, 1, 0, 4, 1}, {139, 2, 1, 4, 3}, {15, 1, 0, 4, 7},  {142, 2, 1, 4, 7},
      {3, 1, 0, 0, 3},  {130, 2, 1, 0, 3}, {18, 1, 0, 4, 10}, {145, 2, 1, 4, 10},
  };
  for (const Case& c : cases) {
    f.w.ownPlayer.FFaceCode = c.face;
    f.w.role.FGender = c.gender;
    // Every case registers a new name, so a wrong group or index cannot return the id expected
    // here.
    const int32_t id = f.w.ui.canvas().AddPicture(RecordingCanvas::PortraitName(c.sex, c.group, c.index), 4, 4);
    EXPECT_EQ(Tvr_TalkForm::OwnPortraitId(), id) << int{c.face};
  }
}

TEST(TalkForm, FillersRefuseBadCountsAndCutLongPages) {
  TalkFixture f;
  // A valid talk comes first, so that the refused call has a state it could damage.
  f.talk.SetPages(2, {"a", "b"});
  EXPECT_THROW(f.talk.SetPages(65, std::vector<std::string>(65, "x")), vd::RangeError);
  EXPECT_EQ(f.talk.FPageCount, 2) << "a refused count changes nothing";
  EXPECT_THROW(f.talk.SetPages(3, {"a"}), vd::RangeError);
  EXPECT_THROW(f.talk.ShowNpcSequence(1, {}, {"a"}), vd::RangeError);
  EXPECT_THROW(f.talk.ShowNpcSequence(1, {70000}, {"a"}), vd::RangeError);
  // Valid reply indexes run from 0 to 5, so 6 is the first one refused.
  EXPECT_THROW(f.talk.SetReply(6, "x"), vd::RangeError);
  f.talk.SetPages(64, std::vector<std::string>(64, "x"));
  EXPECT_EQ(f.talk.FPageCount, 64);
  // 249 bytes and a double-byte character: the character is not split.
  const std::string longPage = std::string(249, 'a') + GBK("中");
  // The text is 251 bytes against a limit of 250. Cutting at 250 would leave half a character, so
  // the page ends at 249.
  f.talk.SetFirstPage(longPage);
  EXPECT_EQ(f.talk.FPages[0], std::string(249, 'a'));
  f.talk.SetFirstPage(std::string(300, 'b'));
  EXPECT_EQ(f.talk.FPages[0].size(), 250u);
}

TEST(TalkForm, TalkTextMessageReplacesPageZeroOnly) {
  TalkFixture f;
  f.talk.SetPages(2, {"first", "second"});
  f.w.stage.HandleNpcTalkText(GBK("新的话"));
  EXPECT_EQ(f.talk.Pages(), (std::vector<std::string>{GBK("新的话"), "second"}));
  // After a Clear the page survives for the next question's page 0.
  f.talk.Clear();
  // The server's text can arrive before the talk that uses it is opened, and opening starts with a
  // Clear, so page 0 must outlive that call.
  f.w.stage.HandleNpcTalkText("asked");
  f.talk.Clear();
  EXPECT_EQ(f.talk.FPages[0], "asked");
}

}  // namespace
