// The sky-lantern window: the theme and wish lists, sending by name and by a
// click on the map, the request's theme field and the three log lines.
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
#include "ui/qe_general_memo.h"
#include "windows/social/air_light_texts.h"
#include "windows/social/qe_air_light_form.h"
#include "windows/social/qe_air_light_list.h"
#include "windows/social/qe_text_input_form.h"
#include "world/people/man.h"

namespace socialwin_lantern {

using vdtest::P;
using vdtest::SocialWindowWorld;

// The window is kept between calls, so Reset comes first to clear what an earlier use left, and
// the item is set after it. That item number ends up in the lantern request.
Tqe_AirLightForm& OpenLantern(SocialWindowWorld& w, uint16_t item = 40498) {
  if (!vr_AirLightForm) {
    vr_AirLightForm = new Tqe_AirLightForm();
    w.ui.menus().RegisterForm(vr_AirLightForm);
  }
  vr_AirLightForm->Reset();
  vr_AirLightForm->FItem = item;
  vr_AirLightForm->ShowMode();
  w.ui.Frame();
  return *vr_AirLightForm;
}

// Lines and LineCount are separate fields of the memo and have to be set together. Each line
// carries its closing '\r', which the wish text must not pass on.
void SetWish(Tqe_AirLightForm& f, const std::vector<std::string>& lines) {
  f.FMemo->Lines.clear();
  for (const std::string& l : lines) f.FMemo->Lines.push_back(l + '\r');
  f.FMemo->LineCount = static_cast<int32_t>(lines.size());
}

// The theme goes in raw, so the caller must pass it already filled out to its final length.
std::string Lantern(int32_t id, uint16_t item, const std::string& theme8) {
  return P().Byte(152).Byte(1).DWord(id).Word(item).Raw(theme8).Build();
}

// The button opens the shared name dialog, and its OK answers back into the lantern window. The
// tests read the result straight afterwards without drawing a frame, so the sending has to happen
// inside OkClick.
void SendByName(SocialWindowWorld& w, Tqe_AirLightForm& f, const std::string& name) {
  f.SendByNameClick();
  w.names->FEdit->SetText(name);
  w.names->OkClick();
}

// The request fills a theme of six bytes or fewer out to 8 with blanks and
// sends a theme of 7 or 8 bytes as it is; the window passes the typed theme
// on, so a 7-byte theme leaves the window unpadded.
TEST(Lantern, ThemesGoAsTheRequestPadsThem) {
  SocialWindowWorld w;
  // The name typed later is looked up among the known players, and that is where the id 70002 in
  // the request comes from.
  w.AddPlayer(70002, "Rose");
  Tqe_AirLightForm& f = OpenLantern(w);
  EXPECT_EQ(w.ui.menus().FModalForm, &f);
  f.FThemeEdit->SetText("abcdefg");
  // Each line loses its outer blanks and one blank joins the lines, so these two become "wish one
  // two".
  SetWish(f, {"  wish one ", " two  "});
  SendByName(w, f, "Rose");
  // The chat line comes first: it sits in the priority queue.
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{vdtest::ChannelLine(13, P().DWord(70002).Build() + "wish one two"),
                                                Lantern(70002, 40498, "abcdefg")}));
  EXPECT_EQ(w.LogLines().back(), GBK("<愿>") + "Me: Rose,wish one two");
  f.FThemeEdit->Clear();
  SetWish(f, {"x"});
  SendByName(w, f, "Rose");
  // An empty theme is still sent as a full field of 8 blanks.
  EXPECT_EQ(w.Sent().back(), Lantern(70002, 40498, "        "));
  // Six bytes are filled out; eight go as they are.
  for (const std::string& theme : {std::string("abcdef"), std::string("abcdefgh")}) {
    f.FThemeEdit->SetText(theme);
    SendByName(w, f, "Rose");
    EXPECT_EQ(w.Sent().back(), Lantern(70002, 40498, theme == "abcdef" ? "abcdef  " : "abcdefgh")) << theme;
  }
}

TEST(Lantern, AnEmptyWishSaysNothingInTheLog) {
  SocialWindowWorld w;
  w.AddPlayer(70002, "Rose");
  // The own player is added as well, so that typing "Me" finds a target with the own id.
  w.AddPlayer(SocialWindowWorld::kOwnId, "Me");
  Tqe_AirLightForm& f = OpenLantern(w);
  SendByName(w, f, "Rose");
  // An empty wish still produces the chat line, which then holds nothing but the target's id.
  EXPECT_EQ(w.Sent().front(), vdtest::ChannelLine(13, P().DWord(70002).Build()));
  EXPECT_EQ(w.LogLines().back(), GBK("<愿>你默然不语地送了一个天灯给") + "Rose");
  // Lines of blanks count as an empty wish, because the text is trimmed before it is tested.
  SetWish(f, {"   ", ""});
  SendByName(w, f, "Me");
  // Sent() holds what went out since it was last read, so front() is the second lantern's chat
  // line and not the first one's.
  EXPECT_EQ(w.Sent().front(), vdtest::ChannelLine(13, P().DWord(SocialWindowWorld::kOwnId).Build()));
  // With the own id as target the log says 自己 instead of the player's name.
  EXPECT_EQ(w.LogLines().back(), GBK("<愿>你默然不语地送了一个天灯给自己"));
}

TEST(Lantern, RefusedTargetsSendNothing) {
  SocialWindowWorld w;
  Tqe_AirLightForm& f = OpenLantern(w);
  SendByName(w, f, "Nobody");
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("无此玩家或玩家未上线，所以无法送天灯")});
  f.SendByClickClick();
  w.ui.Frame();
  EXPECT_FALSE(f.Visible);
  // The window hides itself and leaves the cursor waiting for a pick. ASSERT stops here if it does
  // not, since the picks below would then prove nothing.
  ASSERT_EQ(w.ui.cursor().PickPending, 1);
  w.HoverOn(nullptr);
  // OnPick is called directly in place of a mouse click; the target is whatever HoverOn set just
  // before. With nobody there a notice appears and nothing is sent.
  w.ui.cursor().OnPick(1, 0);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("赠送天灯请点选玩家")});
  EXPECT_TRUE(w.Sent().empty());
  // Lily is a figure on the map and was not added with AddPlayer, so the id and the name have to
  // come from the figure under the cursor.
  Tvr_Man& man = w.AddMan(80001, "Lily");
  w.HoverOn(&man);
  w.ui.cursor().OnPick(1, 0);
  EXPECT_EQ(w.Sent().back(), Lantern(80001, 40498, "        "));
  EXPECT_EQ(w.LogLines().back(), GBK("<愿>你默然不语地送了一个天灯给") + "Lily");
}

TEST(Lantern, ThemeToggleTwiceAndAPick) {
  SocialWindowWorld w;
  Tqe_AirLightForm& f = OpenLantern(w);
  f.ThemeToggleClick();
  // A toggle takes effect on screen with the next frame, so each one is followed by Frame() before
  // Visible is read.
  w.ui.Frame();
  ASSERT_NE(f.FThemeList, nullptr);
  Tqe_AirLightList& list = *f.FThemeList;
  EXPECT_TRUE(list.Visible);
  EXPECT_EQ(list.LineCount(), 26);
  EXPECT_EQ(list.FShownRows, 6);
  EXPECT_EQ(list.Left, 80 + 123);
  EXPECT_EQ(list.Top, 100 + 87);
  // The open list takes the modal state away from the window.
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
  f.ThemeToggleClick();
  w.ui.Frame();
  EXPECT_FALSE(list.Visible);
  f.ThemeToggleClick();
  w.ui.Frame();
  const TRect row = list.RowBox(3);
  w.ui.Click(row.Left + 20, row.Top + 3);
  EXPECT_EQ(f.FThemeEdit->Text, AirLightThemeTable()[3]);
  EXPECT_EQ(f.FThemeLabel->Caption, AirLightThemeTable()[3]);
  // The pick clears the open flag at once, while the list itself is hidden by the next frame.
  EXPECT_EQ(f.FThemeListOpen, 0);
  w.ui.Frame();
  EXPECT_FALSE(list.Visible);
  // The send buttons free the lists.
  f.SendByClickClick();
  // The reference "list" points to a freed object from here on, so nothing may be read through it.
  EXPECT_EQ(f.FThemeList, nullptr);
}

TEST(Lantern, AWishPickPutsTheWholeWishInTheMemo) {
  SocialWindowWorld w;
  Tqe_AirLightForm& f = OpenLantern(w);
  f.WishToggleClick();
  w.ui.Frame();
  ASSERT_NE(f.FWishList, nullptr);
  EXPECT_EQ(f.FWishList->LineCount(), kAirLightWishCount);
  EXPECT_EQ(f.FWishList->Top, 100 + 112);
  // The pick is called directly with index 101. The index selects the full wish from the table for
  // the memo, while the passed text, which may be cut, goes to the label alone.
  f.WishPicked(101, "shown");
  EXPECT_EQ(f.FWishLabel->Caption, "shown");
  ASSERT_EQ(f.FMemo->Lines.size(), 1u);
  EXPECT_EQ(f.FMemo->Lines[0], AirLightWishTable()[101] + " ") << "the blank stands for the line's end";
}

TEST(Lantern, TheWishesAreWrittenGreetingsOf8To140Bytes) {
  const auto& wishes = AirLightWishTable();
  size_t shortest = 1000, longest = 0;
  for (const std::string& wish : wishes) {
    shortest = std::min(shortest, wish.size());
    // The search goes byte by byte and still cannot hit half a character: the second byte of a GBK
    // pair is 0x40 or higher, above '?' and the digits.
    longest = std::max(longest, wish.size());
    // A character GBK lacks would have become '?'; a digit marks a numbered stand-in.
    EXPECT_EQ(wish.find_first_of("?0123456789"), std::string::npos) << platform::GbkToUtf8(wish);
  }
  EXPECT_EQ(shortest, 8u);
  EXPECT_EQ(longest, 140u);
  // 56 bytes is the most the list shows of a wish, so these 16 are the ones that appear cut there.
  EXPECT_EQ(std::count_if(wishes.begin(), wishes.end(), [](const std::string& t) { return t.size() > 56; }), 16);
  // A set drops duplicates, so equal sizes mean that no wish occurs twice.
  EXPECT_EQ(std::set<std::string>(wishes.begin(), wishes.end()).size(), wishes.size());
}

TEST(Lantern, AWrittenWishIsShownCutAndSentWhole) {
  SocialWindowWorld w;
  w.AddPlayer(70002, "Rose");
  Tqe_AirLightForm& f = OpenLantern(w);
  f.WishToggleClick();
  w.ui.Frame();
  EXPECT_GE(w.ui.canvas().FirstIndexOfText(GBK("万事如意")), 0);
  const std::string& wish = AirLightWishTable()[3];
  ASSERT_GT(wish.size(), 56u);
  // GbkCutPoint keeps the cut off the middle of a two-byte character, so a cut text may be shorter
  // than 56 bytes. For this wish the limit falls between two characters.
  const std::string shown = wish.substr(0, vd::GbkCutPoint(wish, 56));
  EXPECT_EQ(shown.size(), 56u);
  EXPECT_GE(w.ui.canvas().FirstIndexOfText(shown), 0);
  // A negative index means the text was not drawn, so the whole wish must not appear beside its
  // cut form.
  EXPECT_LT(w.ui.canvas().FirstIndexOfText(wish), 0);
  const TRect row = f.FWishList->RowBox(3);
  w.ui.Click(row.Left + 20, row.Top + 3);
  EXPECT_EQ(f.FWishLabel->Caption, shown);
  SendByName(w, f, "Rose");
  // The label keeps the cut text, but the chat line has to carry the whole wish, which shows that
  // sending reads the memo.
  EXPECT_EQ(w.Sent().front(), vdtest::ChannelLine(13, P().DWord(70002).Build() + wish));
}

}  // namespace socialwin_lantern
