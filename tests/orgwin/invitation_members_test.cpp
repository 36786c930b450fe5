// Joining an organisation on invitation, and the list of its members online.
#include <gtest/gtest.h>

#include <algorithm>

#include "features/sea/ctrl_boat.h"
#include "platform/code_page.h"
#include "support/log_capture.h"
#include "support/org_payloads.h"
#include "support/org_window_world.h"
#include "support/request_pattern.h"
#include "support/temp_dir.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/label.h"
#include "windows/social/ask_join_org_form.h"
#include "windows/social/org_man_on_line.h"

namespace orgwin_invitation {

using vdtest::NumberedMembers;
using vdtest::OrgInviteFields;
using vdtest::OrgInviteRecord;
using vdtest::OrgMembersPayload;
using vdtest::OrgWindowWorld;
using vdtest::P;

// The literals here are UTF-8 while the client's text is GBK, so expected strings must be
// converted before they are compared.
std::string U(const char* utf8) {
  return ::platform::Utf8ToGbk(utf8);
}

// The three numbers differ so that a mix-up shows: b is negative, and c exceeds 4,294,967,295, so
// reading it as 32 bits would spoil it. Rules 2 to 14 stay empty, leaving the first and last to
// mark the ends of the list.
OrgInviteFields Fields() {
  OrgInviteFields f;
  f.name = "Blades";
  f.officers = {"Chief", "Two", "Three"};
  f.a = 42;
  f.b = -7;
  f.c = 12345678901LL;
  f.rules = {"be kind"};
  f.rules.resize(15);
  f.rules[14] = "last rule";
  return f;
}

TEST(Invitation, ShowsTheRecordAndAnswersWithTheInvitersName) {
  OrgWindowWorld w;
  // The record holds no id for the inviter. The answer must carry 77, which is found through the
  // name given here.
  w.AddPlayer(77, "Inviter", 0);
  Tvr_AskJoinOrgForm* form = w.OpenInvitation("Inviter", OrgInviteRecord(Fields()) + "tail");
  ASSERT_NE(form, nullptr);
  // The four bytes of "tail" are accepted but not kept: the stored record is exactly 1807 bytes.
  EXPECT_EQ(form->FRecordBytes.size(), 1807u);
  EXPECT_EQ(w.ui.menus().FModalForm, form);
  w.ui.Frame();
  EXPECT_EQ(form->FNameLabel->Caption, "Blades");
  // The caption is centred in a box 144 wide: six letters at 8 pixels make 48, so the label starts
  // at 237 + 48 = 285.
  EXPECT_EQ(form->FNameLabel->Left, 237 + (144 - 48) / 2);
  const vdtest::RecordingCanvas& canvas = w.ui.canvas();
  // Gives the place where a text was first drawn, or (-1, -1) if it was not drawn, so a missing
  // text fails the comparison instead of indexing ops with a negative number.
  auto at = [&](const std::string& text) {
    const int i = canvas.FirstIndexOfText(text);
    return i < 0 ? TPoint{-1, -1} : TPoint{canvas.ops[static_cast<size_t>(i)].x, canvas.ops[static_cast<size_t>(i)].y};
  };
  EXPECT_EQ(at("Chief"), (TPoint{109 + 120, 49 + 96}));
  EXPECT_EQ(at("Two"), (TPoint{109 + 120, 49 + 114}));
  EXPECT_EQ(at("Three"), (TPoint{109 + 256, 49 + 114}));
  // The numbers end at x 543: A at y 94, C at 113, B at 132.
  EXPECT_EQ(at("42"), (TPoint{109 + 543 - 16, 49 + 94}));
  // Right alignment again at 8 pixels a character: eleven digits take 88, so drawing starts 88
  // before the common right edge.
  EXPECT_EQ(at("12345678901"), (TPoint{109 + 543 - 88, 49 + 113}));
  EXPECT_EQ(at("-7"), (TPoint{109 + 543 - 16, 49 + 132}));
  EXPECT_EQ(at("1.be kind"), (TPoint{109 + 56, 49 + 286}));
  EXPECT_EQ(at("Inviter" + U("邀请是否愿意加入组织？")), (TPoint{109 + (620 - 7) / 2 - 109, 49 + 346}));

  // Either answer sends a single request whose second byte is 1 for accepting and 0 for refusing.
  // Accepting must also clear the global pointer and release the modal slot, and the invitation
  // can then be opened again.
  w.ClickControl(*form->FAcceptButton);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(79).Byte(1).DWord(77).Build()});
  EXPECT_EQ(vr_AskJoinOrgForm, nullptr);
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);

  form = w.OpenInvitation("Inviter", OrgInviteRecord(Fields()));
  w.ui.Frame();
  w.ClickControl(*form->FRefuseButton);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(79).Byte(0).DWord(77).Build()});
}

TEST(Invitation, RuleArrowsStopAtOneAndFifteen) {
  OrgWindowWorld w;
  Tvr_AskJoinOrgForm* form = w.OpenInvitation("Inviter", OrgInviteRecord(Fields()));
  ASSERT_NE(form, nullptr);
  w.ui.Frame();
  // The window starts at rule 1, so this click has nowhere to go and must not bring the number to
  // 0.
  w.ClickControl(*form->FPrevRuleButton);
  EXPECT_EQ(form->FRuleNumber, 1);
  // From rule 1, twenty steps would lead to 21; fourteen of them count and the other six must
  // leave the number at 15.
  for (int i = 0; i < 20; ++i) {
    form->NextRuleClick();
  }
  EXPECT_EQ(form->FRuleNumber, 15);
  w.ui.Frame();
  EXPECT_GE(w.ui.canvas().FirstIndexOfText("15.last rule"), 0);
  form->PrevRuleClick();
  w.ui.Frame();
  EXPECT_GE(w.ui.canvas().FirstIndexOfText("14."), 0) << "an empty rule shows its number alone";
}

TEST(Invitation, ShortRecordsAreRefusedAndLongLengthsCut) {
  // Declared before the world, so the log is already captured while the world is built and is
  // released after the world is gone.
  vdtest::TempDir dir;
  vdtest::LogCapture log;
  OrgWindowWorld w;
  const std::string record = OrgInviteRecord(Fields());
  // One byte short of the full 1807 is enough for refusal: no window, nothing modal, and an error
  // in the log.
  EXPECT_EQ(w.OpenInvitation("Inviter", record.substr(0, 1806)), nullptr);
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
  EXPECT_NE(log.ErrorText().find("invitation refused"), std::string::npos);

  OrgInviteFields f = Fields();
  f.name = std::string(20, 'n');
  // The stated lengths, 255 and 40, are larger than the texts' room of 20 and 16 bytes. Reading
  // must cut them to that room; the second officer and NumberC, still correct, show that a false
  // length does not shift the fields after it.
  f.nameLengthOverride = 255;
  f.officers[0] = std::string(16, 'o');
  f.firstOfficerLengthOverride = 40;
  TOrgInviteRecord read;
  ASSERT_TRUE(read.Read(OrgInviteRecord(f)));
  EXPECT_EQ(read.Name, std::string(20, 'n'));
  EXPECT_EQ(read.Officers[0], std::string(16, 'o'));
  EXPECT_EQ(read.Officers[1], "Two");
  EXPECT_EQ(read.NumberC, 12345678901LL);
}

class MembersOnline : public ::testing::Test {
 protected:
  // Draws one frame after opening. The tests likewise draw a frame after turning a page before
  // they read whether the arrow buttons are visible.
  Tvr_OrgManOnLine* Open(int count) {
    Tvr_OrgManOnLine* form = w.OpenMembers(OrgMembersPayload(NumberedMembers(count)));
    w.ui.Frame();
    return form;
  }
  OrgWindowWorld w;
};

TEST_F(MembersOnline, PagesOfNine) {
  // The last row is the smaller of count and 9, less one, so an empty list gives -1 and no pages.
  // Pages round up: 10 members need two, and 18 still need two, not three.
  struct Row {
    int count;
    int16_t last, pages;
    bool next;
  } rows[] = {{0, -1, 0, false}, {9, 8, 1, false}, {10, 8, 2, true}, {18, 8, 2, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.count);
    Tvr_OrgManOnLine* form = Open(row.count);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->FFirstRow, 0);
    EXPECT_EQ(form->FLastRow, row.last);
    EXPECT_EQ(form->FPageCount, row.pages);
    EXPECT_FALSE(form->FPrevButton->Visible);
    EXPECT_EQ(form->FNextButton->Visible != 0, row.next);
    EXPECT_EQ(w.ui.menus().FModalForm, form);
    // Closes the list and runs a frame, so that the next row opens a fresh one in the same world.
    form->CloseClick();
    w.ui.Frame();
  }
}

TEST_F(MembersOnline, TheNextPageShowsTheRestAndHidesItsButton) {
  Tvr_OrgManOnLine* form = Open(10);
  w.ClickControl(*form->FNextButton);
  // Rows count from 0 across the whole list, so the second page of ten members holds just row 9,
  // which is Member10.
  EXPECT_EQ(form->FFirstRow, 9);
  EXPECT_EQ(form->FLastRow, 9);
  w.ui.Frame();
  EXPECT_FALSE(form->FNextButton->Visible);
  EXPECT_TRUE(form->FPrevButton->Visible);
  EXPECT_GE(w.ui.canvas().FirstIndexOfText("Member10"), 0);
  EXPECT_LT(w.ui.canvas().FirstIndexOfText("Member9"), 0);
  form->CloseClick();
  w.ui.Frame();

  // Here the last page is full, rows 9 to 17, and the next button must still disappear because
  // nothing follows.
  form = Open(18);
  form->NextPageClick();
  EXPECT_EQ(form->FFirstRow, 9);
  EXPECT_EQ(form->FLastRow, 17);
  w.ui.Frame();
  EXPECT_FALSE(form->FNextButton->Visible);
  form->PrevPageClick();
  EXPECT_EQ(form->FFirstRow, 0);
  EXPECT_EQ(form->FLastRow, 8);
  w.ui.Frame();
  EXPECT_FALSE(form->FPrevButton->Visible);
  EXPECT_TRUE(form->FNextButton->Visible);
}

TEST_F(MembersOnline, AClickOnAKnownMemberSetsTheWhisperPartnerAndCloses) {
  // The list gives names without ids, so a click looks the name up among the known players.
  // Member2 is the one that leads to id 61.
  w.AddPlayer(61, "Member2");
  Tvr_OrgManOnLine* form = Open(3);
  // Member 1 is no longer known, Member 3 is the own character: the list stays.
  w.AddPlayer(OrgWindowWorld::kOwnId, "Member3");
  // Row n, counted from 1, starts 85 + 20 * n below the window's top; the extra 5 puts the pointer
  // inside it. This is Member1, at 105 to 124.
  w.ui.Click(form->Left + 100, form->Top + 85 + 20 + 5);
  EXPECT_EQ(vr_OrgManOnLine, form);
  w.ui.Click(form->Left + 100, form->Top + 85 + 60 + 5);
  EXPECT_EQ(vr_OrgManOnLine, form);
  // Below the last row's box: nothing.
  w.ui.Click(form->Left + 100, form->Top + 85 + 80 + 5);
  EXPECT_EQ(vr_OrgManOnLine, form);
  // The hovered row is drawn again lit.
  w.ui.Hover(form->Left + 100, form->Top + 85 + 40 + 5);
  const auto& ops = w.ui.canvas().ops;
  // The name is drawn in the ordinary way too, so the colour has to be part of the search to prove
  // the lit drawing.
  EXPECT_TRUE(
      std::any_of(ops.begin(), ops.end(), [](const auto& op) { return op.text == "Member2" && op.fore == 0x07E0; }));
  w.ui.Click(form->Left + 100, form->Top + 85 + 40 + 5);
  EXPECT_EQ(vr_OrgManOnLine, nullptr);
  EXPECT_EQ(w.world.controlBar.FTalkTargetId, 61);
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
}

TEST_F(MembersOnline, TheShipPanelTakesTheWhisperPartnerWhileShown) {
  TMarn_CtrlBoat boat;
  boat.Visible = 1;
  // The global points at a local object, so it must be cleared before the test returns. The checks
  // in between are EXPECTs, which carry on after a failure; an ASSERT would return early and leave
  // the pointer dangling.
  vr_CtrlBoat = &boat;
  w.AddPlayer(62, "Member1");
  Tvr_OrgManOnLine* form = Open(1);
  w.ui.Click(form->Left + 100, form->Top + 85 + 20 + 5);
  // The panel sets the bar's whisper partner itself, with its own log line (kind 3).
  EXPECT_EQ(w.world.controlBar.FTalkTargetId, 62);
  EXPECT_EQ(boat.Channel(), 0) << "a bare panel has no channel button to switch";
  vr_CtrlBoat = nullptr;
}

TEST_F(MembersOnline, APayloadCutInsideAMemberIsRefused) {
  vdtest::TempDir dir;
  vdtest::LogCapture log;
  const std::string good = OrgMembersPayload(NumberedMembers(2));
  // The first payload loses its final byte; the second adds a length of 5 with two characters
  // behind it; the third begins another member and breaks off. The complete members in front do
  // not save the list: it is refused whole.
  for (const std::string& payload : {good.substr(0, good.size() - 1), good + std::string(1, '\x05') + "ab",
                                     good + OrgMembersPayload({{"x", 1, "title"}}).substr(0, 5)}) {
    EXPECT_EQ(w.OpenMembers(payload), nullptr);
    EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
  }
  EXPECT_NE(log.ErrorText().find("members online refused"), std::string::npos);
  // Post and title read through.
  Tvr_OrgManOnLine* form = w.OpenMembers(OrgMembersPayload({{"Lin", 2, "Blade"}}));
  ASSERT_NE(form, nullptr);
  // The post arrives as the number 2 and is kept as text.
  EXPECT_EQ(form->FPosts, std::vector<std::string>{"2"});
  EXPECT_EQ(form->FTitles, std::vector<std::string>{"Blade"});
}

}  // namespace orgwin_invitation
