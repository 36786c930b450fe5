// The flower window: the message from the memo, the phrase list, sending by
// name and by a click on the map, and the memo's scrolling.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/social_window_world.h"
#include "ui/editor.h"
#include "ui/label.h"
#include "ui/scroll_bar.h"
#include "windows/social/flower_phrase_table.h"
#include "windows/social/qe_give_flower_form.h"
#include "windows/social/qe_list_box_form.h"
#include "windows/social/qe_text_input_form.h"
#include "world/people/man.h"

namespace socialwin_flower {

using vdtest::P;
using vdtest::SocialWindowWorld;

// Drives the flower window in a test world: text is put in the memo or picked from the phrase
// list, BuildMessage joins the memo's lines, and the receiver is typed by name or picked on the
// map. A delivery then shows as two requests, the chat line before the flower itself, and as a
// line in the log. OpenFlower creates and registers the global window only when there is none, but
// resets it with the given item on each call. The other tests follow the scroll thumbs and the
// closing of the window.
Tqe_GiveFlowerForm& OpenFlower(SocialWindowWorld& w, uint16_t item = 40305) {
  if (!vr_GiveFlowerForm) {
    vr_GiveFlowerForm = new Tqe_GiveFlowerForm();
    w.ui.menus().RegisterForm(vr_GiveFlowerForm);
  }
  vr_GiveFlowerForm->FItem = item;
  vr_GiveFlowerForm->Reset();
  w.ui.Frame();
  return *vr_GiveFlowerForm;
}

// Writes the lines straight into the memo, past its wrapping. LineCount is a separate field and
// has to be set by hand to match, and each line gets the '\r' that ends it.
void SetMemoLines(Tqe_GiveFlowerForm& f, const std::vector<std::string>& lines) {
  f.FMemo->Lines.clear();
  for (const std::string& l : lines) f.FMemo->Lines.push_back(l + '\r');
  f.FMemo->LineCount = static_cast<int32_t>(lines.size());
}

// Builds the expected flower request; only the item and the receiver's id vary.
std::string Flower(uint16_t item, int32_t id) {
  return P().Byte(128).Word(item).Word(0).Byte(200).DWord(id).Build();
}

TEST(Flower, EachMemoLineTrimmedThenOneBlank) {
  SocialWindowWorld w;
  Tqe_GiveFlowerForm& f = OpenFlower(w);
  SetMemoLines(f, {"ab ", "cd"});
  EXPECT_EQ(f.BuildMessage(), "ab cd ");
  // An empty line still adds its blank: "x ", " " and "y " join to "x  y ", with two blanks in the
  // middle.
  SetMemoLines(f, {"  x  ", "", "y"});
  EXPECT_EQ(f.BuildMessage(), "x  y ");
}

TEST(Flower, SentByNameAsRequestThenTheLoversLineAndTheLog) {
  SocialWindowWorld w;
  w.AddPlayer(70002, "Rose");
  Tqe_GiveFlowerForm& f = OpenFlower(w);
  EXPECT_TRUE(f.Visible);
  SetMemoLines(f, {"ab ", "cd"});
  f.TypeNameClick();
  EXPECT_EQ(w.names->FPrompt, GBK("请输入收花的玩家姓名(可点选下拉按钮使用玩家名单)"));
  EXPECT_EQ(w.names->FKind, Tqe_TextInputForm::kFriends);
  // The window's hiding is checked only after a frame has run.
  w.ui.Frame();
  EXPECT_FALSE(f.Visible);
  w.names->FEdit->SetText(" Rose ");
  w.names->OkClick();
  EXPECT_TRUE(w.Sent().empty()) << "the table holds Rose, not \" Rose \"";
  // Notices() and Sent() empty what they return, so the checks after Cancel can expect nothing at
  // all.
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("无此玩家或玩家未上线，所以无法送花")});

  f.TypeNameClick();
  w.names->FEdit->SetText("Rose");
  w.names->OkClick();
  // The chat line comes first: it sits in the priority queue.
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{vdtest::ChannelLine(11, P().DWord(70002).Build() + "ab cd "),
                                                Flower(40305, 70002)}));
  const std::vector<std::string> log = w.LogLines();
  ASSERT_FALSE(log.empty());
  // The log shows the same text as the chat line, with the blank after the last memo line.
  EXPECT_EQ(log.back(), GBK("<情>") + "Me: Rose,ab cd ");
  EXPECT_EQ(f.FReceiverName, "Rose");

  // Cancel sends nothing.
  f.TypeNameClick();
  w.names->CancelClick();
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_TRUE(w.Notices().empty());
}

TEST(Flower, PickModeTakesTheManUnderTheMouse) {
  SocialWindowWorld w;
  Tqe_GiveFlowerForm& f = OpenFlower(w, 40304);
  SetMemoLines(f, {"hi"});
  f.PickTargetClick();
  EXPECT_EQ(w.ui.cursor().PickPending, 1);
  // Nothing under the mouse.
  w.HoverOn(nullptr);
  // OnPick is called directly, and HoverOn decides what lies under the mouse. The miss leaves the
  // handler in place, so the second pick works without another PickTargetClick.
  w.ui.cursor().OnPick(1, 0);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("欲送花请点选玩家!")});
  EXPECT_TRUE(w.Sent().empty());
  // A man on the map.
  Tvr_Man& man = w.AddMan(80001, "Lily");
  w.HoverOn(&man);
  w.ui.cursor().OnPick(1, 0);
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{vdtest::ChannelLine(11, P().DWord(80001).Build() + "hi "),
                                                Flower(40304, 80001)}));
  EXPECT_EQ(w.LogLines().back(), GBK("<情>") + "Me: Lily,hi ");
  // The name mode ignores the pick.
  f.FMode = Tqe_GiveFlowerForm::kTypeName;
  f.TargetPicked();
  EXPECT_TRUE(w.Sent().empty());
}

TEST(Flower, PhraseListToggleAndTheBottomOfTheList) {
  SocialWindowWorld w;
  Tqe_GiveFlowerForm& f = OpenFlower(w);
  f.PhraseListClick();
  w.ui.Frame();
  ASSERT_NE(f.FPhraseList, nullptr);
  EXPECT_TRUE(f.FPhraseList->Visible);
  EXPECT_EQ(f.FPhraseList->FListBox->Count(), kFlowerPhraseCount);
  // The same click closes the open list; its Visible flag is checked after a frame.
  f.PhraseListClick();
  w.ui.Frame();
  EXPECT_FALSE(f.FPhraseList->Visible);
  EXPECT_EQ(f.FPhraseListOpen, 0);
  f.PhraseListClick();
  w.ui.Frame();
  Tqe_ListBoxForm& list = *f.FPhraseList;
  // More clicks than there are rows to scroll, to show that the top row stops at 50.
  for (int i = 0; i < 60; ++i) list.ScrollDownClick();
  EXPECT_EQ(list.FListBox->FTopRow, 50);
  // The thumb starts at 17 and travels 50 pixels over 50 rows, one pixel a row: 17 + 50 = 67.
  EXPECT_EQ(list.FThumb->Top, 67);
  w.ui.Frame();
  const auto& phrases = FlowerPhraseTable();
  EXPECT_GE(w.ui.canvas().FirstIndexOfText(phrases[50]), 0);
  EXPECT_GE(w.ui.canvas().FirstIndexOfText(phrases[52]), 0);
  EXPECT_LT(w.ui.canvas().FirstIndexOfText(phrases[49]), 0);
  // The second row picks phrase 51.
  const TRect row = list.FListBox->RowClickBox(1);
  w.ui.Click(row.Left + 2, row.Top + 2);
  EXPECT_EQ(list.FListBox->Selected, 51);
  EXPECT_EQ(f.FHintLabel->Caption, phrases[51]);
  EXPECT_EQ(f.BuildMessage(), phrases[51] + " ");
  w.ui.Frame();
  EXPECT_FALSE(list.Visible);
  // The pick has hidden the list, yet it keeps its place and can still be scrolled: 50 goes to 49
  // and the thumb to 66.
  list.ScrollUpClick();
  EXPECT_EQ(list.FListBox->FTopRow, 49);
  EXPECT_EQ(list.FThumb->Top, 17 + 49 * 50 / 50);
}

TEST(Flower, AMissedClickReappliesTheChosenPhraseOnly) {
  SocialWindowWorld w;
  Tqe_GiveFlowerForm& f = OpenFlower(w);
  f.PhraseListClick();
  w.ui.Frame();
  Tqe_ListBox& box = *f.FPhraseList->FListBox;
  // The point (0, 0) lies outside the rows. With nothing chosen before, the memo keeps its one
  // empty line, which gives the single blank.
  box.LeftButtonDown(0, 0, 0);
  EXPECT_EQ(box.Selected, -1);
  EXPECT_EQ(f.BuildMessage(), " ");
  const TRect row = box.RowClickBox(2);
  box.LeftButtonDown(0, row.Left + 1, row.Top + 1);
  EXPECT_EQ(box.Selected, 2);
  SetMemoLines(f, {"typed"});
  // This second miss keeps choice 2 and writes its phrase into the memo again, so "typed" is lost.
  box.LeftButtonDown(0, 0, 0);
  EXPECT_EQ(box.Selected, 2);
  EXPECT_EQ(f.BuildMessage(), FlowerPhraseTable()[2] + " ");
}

TEST(Flower, MemoScrollsUntilItsLastLineIsTheFourth) {
  SocialWindowWorld w;
  Tqe_GiveFlowerForm& f = OpenFlower(w);
  // 147 letters fill six lines of 24 and leave three for a seventh. With four lines in view the
  // top line can reach 7 - 4 = 3.
  f.FMemo->SetText(std::string(24 * 6 + 3, 'a') + ' ');
  ASSERT_EQ(f.FMemo->LineCount, 7);
  for (int i = 0; i < 10; ++i) f.ScrollDownClick();
  EXPECT_EQ(f.FMemo->TopLine, 3);
  EXPECT_EQ(f.FMemoThumb->Top, 152);
  f.ScrollUpClick();
  EXPECT_EQ(f.FMemo->TopLine, 2);
  // The thumb runs from 100 to 152 in whole pixels: 2 * 52 / 3 is 34, so it stands at 134.
  EXPECT_EQ(f.FMemoThumb->Top, 100 + 2 * 52 / 3);
  f.FMemoThumb->Top = 100 + 26;
  f.ThumbMoved();
  EXPECT_EQ(f.FMemo->TopLine, 1);
  // Four lines or fewer: the thumb stays at 100.
  f.FMemo->SetText(std::string(30, 'b') + ' ');
  f.ScrollDownClick();
  EXPECT_EQ(f.FMemo->TopLine, 0);
  EXPECT_EQ(f.FMemoThumb->Top, 100);
}

// Typing past the fourth row scrolls the memo by itself; the thumb follows it,
// for a line opened with Enter as for one made by the wrap.
TEST(Flower, TheThumbFollowsTheMemoScrolledByTyping) {
  SocialWindowWorld w;
  Tqe_GiveFlowerForm& f = OpenFlower(w);
  const TPoint o = f.GetClientOrigin();
  // The click gives the memo the focus, which the typed keys below need.
  w.ui.Click(o.X + f.FMemo->Left + 20, o.Y + f.FMemo->Top + 20);  // into the memo
  ASSERT_EQ(w.ui.menus().FFocus, f.FMemo);
  // Five letters, each followed by Enter, leave five lines and an empty sixth. The top line
  // becomes 6 - 4 = 2, already the last position, so the thumb stands at 152.
  for (int i = 0; i < 5; ++i) {
    w.ui.Char('a');
    w.ui.KeyDown(13);
  }
  ASSERT_EQ(f.FMemo->LineCount, 6);
  ASSERT_EQ(f.FMemo->TopLine, 2);
  EXPECT_EQ(f.FMemoThumb->Top, 100 + 2 * 52 / 2);
  // A line takes 24 bytes, so the 25th letter wraps. The thumb stays at 152, now as 100 + 3 * 52 /
  // 3.
  for (int i = 0; i < 25; ++i) w.ui.Char('b');  // the wrap opens a seventh line
  ASSERT_EQ(f.FMemo->LineCount, 7);
  ASSERT_EQ(f.FMemo->TopLine, 3);
  EXPECT_EQ(f.FMemoThumb->Top, 152);
}

TEST(Flower, CloseFreesBothWindows) {
  SocialWindowWorld w;
  Tqe_GiveFlowerForm& f = OpenFlower(w);
  f.PhraseListClick();
  w.ui.Frame();
  f.CloseClick();
  // The global pointer is cleared at once, while the removal from the menus is checked after a
  // frame. From then on only the address of f is used, as the window may be gone.
  EXPECT_EQ(vr_GiveFlowerForm, nullptr);
  w.ui.Frame();
  EXPECT_EQ(w.ui.menus().FForms.IndexOf(&f), -1);
}

TEST(Flower, ThePhrasesAreWrittenLoveMessagesOf12To218Bytes) {
  const auto& phrases = FlowerPhraseTable();
  size_t shortest = 1000, longest = 0;
  for (const std::string& p : phrases) {
    shortest = std::min(shortest, p.size());
    longest = std::max(longest, p.size());
    // A character GBK lacks would have become '?'; a digit marks a numbered stand-in.
    EXPECT_EQ(p.find_first_of("?0123456789"), std::string::npos) << platform::GbkToUtf8(p);
  }
  EXPECT_EQ(shortest, 12u);
  EXPECT_EQ(longest, 218u);
  // A set drops duplicates, so equal sizes mean that no phrase occurs twice.
  EXPECT_EQ(std::set<std::string>(phrases.begin(), phrases.end()).size(), phrases.size());
}

TEST(Flower, AChosenPhraseIsShownCutAndSentWhole) {
  struct Case {
    int index;
    std::string message;  // the phrase as the memo's lines of 24 bytes give it back
  };
  const std::string& longest = FlowerPhraseTable()[46];
  ASSERT_EQ(longest.size(), 218u);
  std::string spaced;
  // 218 bytes make nine pieces of 24 and one of 2, each followed by a blank, as BuildMessage joins
  // wrapped lines.
  for (size_t at = 0; at < longest.size(); at += 24) spaced += longest.substr(at, 24) + " ";
  const Case cases[] = {{0, GBK("心里只有你。") + " "}, {46, spaced}};
  for (const Case& c : cases) {
    SocialWindowWorld w;
    w.AddPlayer(70002, "Rose");
    Tqe_GiveFlowerForm& f = OpenFlower(w);
    f.PhraseListClick();
    // Scrolling by the index brings the phrase to the top row, which is clicked below. This holds
    // for indexes up to 50, where the list stops.
    for (int i = 0; i < c.index; ++i) f.FPhraseList->ScrollDownClick();
    w.ui.Frame();
    const std::string& phrase = FlowerPhraseTable()[static_cast<size_t>(c.index)];
    // The list and the hint label show the phrase cut for a limit of 52 bytes, but the message
    // sent must hold all of it.
    const std::string shown = phrase.substr(0, vd::GbkCutPoint(phrase, 52));
    EXPECT_GE(w.ui.canvas().FirstIndexOfText(shown), 0) << c.index;
    const TRect row = f.FPhraseList->FListBox->RowClickBox(0);
    w.ui.Click(row.Left + 2, row.Top + 2);
    EXPECT_EQ(f.FHintLabel->Caption, shown);
    f.TypeNameClick();
    w.names->FEdit->SetText("Rose");
    w.names->OkClick();
    const std::vector<std::string> sent = w.Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], vdtest::ChannelLine(11, P().DWord(70002).Build() + c.message)) << c.index;
  }
}

}  // namespace socialwin_flower
