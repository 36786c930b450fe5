// Who holds which officer place, shown by the rank view; the entry of a
// member's title or rank and its pop-up of ranks.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/code_page.h"
#include "support/log_capture.h"
#include "support/org_payloads.h"
#include "support/org_window_world.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/temp_dir.h"
#include "ui/close_button.h"
#include "ui/editor.h"
#include "ui/label.h"
#include "windows/social/org_rank_form.h"
#include "windows/social/rank_pop.h"
#include "windows/social/view_org_rank_form.h"

namespace orgwin_rank_view {

using vdtest::OrgRankEntries;
using vdtest::OrgRankRow;
using vdtest::OrgWindowWorld;
using vdtest::P;

// Expected texts are written as UTF-8 literals and converted, because the notices and the drawn
// texts they are compared with are GBK bytes.
std::string U(const char* utf8) {
  return ::platform::Utf8ToGbk(utf8);
}

// Each test gets a fresh world. Reading w.Sent() or w.Notices() also empties it, so a later read
// in the same test returns just what came since, and the order of the reads matters.
class RankView : public ::testing::Test {
 protected:
  // The rank view over one frame.
  Tvr_ViewOrgRankForm* Open(const std::vector<OrgRankRow>& rows, uint16_t a = 1, int64_t b = 2, uint16_t c = 3) {
    // OpenRankView gives null for a refused list, and the frame still runs then, so a test has to
    // check the pointer before it uses the form.
    Tvr_ViewOrgRankForm* form = w.OpenRankView(a, b, c, OrgRankEntries(rows));
    w.ui.Frame();
    return form;
  }
  // Empty captions are kept and the order is that of the labels, so comparing the whole vector
  // also proves that the labels without an entry are blank.
  std::vector<std::string> Captions(const Tvr_ViewOrgRankForm& form) {
    std::vector<std::string> out;
    for (const TMarn_Label* label : form.FPostLabels) out.push_back(label->Caption);
    return out;
  }
  OrgWindowWorld w;
};

TEST_F(RankView, NoEntriesShowsTheNameAndNumbersOnly) {
  w.OwnOrgAt(1);
  Tvr_ViewOrgRankForm* form = Open({}, 42, 350, 7);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->Visible);
  EXPECT_EQ(w.ui.menus().FModalForm, form);
  EXPECT_EQ(form->FNameLabel->Caption, "Seven");
  // The name is centred in an area 144 wide that starts at x 266. "Seven" is 5 characters of 8
  // pixels, 40 in all, so it starts at 266 + 52 = 318.
  EXPECT_EQ(form->FNameLabel->Left, 266 + (144 - 40) / 2);
  EXPECT_EQ(Captions(*form), std::vector<std::string>(15));
  // The numbers end at x 615: 42, 350 and 7 start at 599, 591 and 607.
  EXPECT_EQ(form->FNumberLabels[0]->Caption, "42");
  // A digit is 8 pixels wide, so the start is the right edge less 8 per digit: 615 - 16 = 599, 615
  // - 24 = 591 and 615 - 8 = 607.
  EXPECT_EQ(form->FNumberLabels[0]->Left, 599);
  EXPECT_EQ(form->FNumberLabels[1]->Left, 591);
  EXPECT_EQ(form->FNumberLabels[2]->Left, 607);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{});
}

TEST_F(RankView, NamesAreCentredBySpacesUntilTheyFillTheLabel) {
  struct Row {
    size_t length;
    size_t spaces;
  } rows[] = {{2, 7}, {10, 3}, {16, 0}, {17, 0}, {18, 0}, {30, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.length);
    // Half of the free width is filled with whole spaces of 8 pixels, rounded down: length 2
    // leaves (140 - 16) / 2 = 62, which is 7 spaces, and length 16 leaves 6, which is none. From
    // length 18 on the name is wider than the label (144 against 140) and the padding has to stay
    // empty instead of going negative.
    EXPECT_EQ(Tvr_ViewOrgRankForm::SpacePad(Tvr_ViewOrgRankForm::CentreOffset(static_cast<int32_t>(row.length), 140)),
              std::string(row.spaces, ' '));
  }
  w.OwnOrgAt(1);
  Tvr_ViewOrgRankForm* form = Open({{std::string(18, 'n'), 1, "tip"}, {"ab", 2, ""}});
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->FPostLabels[0]->Caption, std::string(18, 'n'));
  EXPECT_EQ(form->FPostLabels[0]->Hint, "tip");
  EXPECT_EQ(form->FPostLabels[1]->Caption, std::string(7, ' ') + "ab");
}

TEST_F(RankView, EntriesTakeTheFirstFreeLabelOfTheirPostKind) {
  w.OwnOrgAt(1);
  // The order is mixed on purpose: the label follows from the post kind, not from the position in
  // the list. Kind 1 has label 0, kind 2 has labels 1 and 2, kind 3 starts at 3 and kind 4 at 7.
  // Kind 9 has no label, and the entry with the empty name leaves label 3 free for "K3a".
  std::vector<OrgRankRow> rows = {{"K2a", 2, "t1"}, {"K4a", 4, ""}, {"K2b", 2, ""}, {"K2c", 2, "extra"},
                                  {"K9", 9, ""},    {"", 3, ""},    {"K1", 1, ""},  {"K3a", 3, ""}};
  Tvr_ViewOrgRankForm* form = Open(rows);
  ASSERT_NE(form, nullptr);
  std::vector<std::string> expected(15);
  auto padded = [](const std::string& name) {
    // The size is cast to a signed type before the subtraction, since an unsigned one would wrap
    // for a name wider than the label. "K2a" gives (140 - 24) / 2 / 8 = 7 spaces.
    return std::string(static_cast<size_t>((140 - 8 * static_cast<int32_t>(name.size())) / 2 / 8), ' ') + name;
  };
  expected[0] = padded("K1");
  expected[1] = padded("K2a");
  expected[2] = padded("K2b");  // a third holder of post kind 2 finds no place
  expected[3] = padded("K3a");
  expected[7] = padded("K4a");
  EXPECT_EQ(Captions(*form), expected);
  // The third holder of kind 2 has the tooltip "extra", which must not replace that of a label
  // already taken.
  EXPECT_EQ(form->FPostLabels[1]->Hint, "t1");
}

TEST_F(RankView, AtMostFifteenEntriesAreRead) {
  w.OwnOrgAt(1);
  std::vector<OrgRankRow> rows(16, OrgRankRow{"x", 4, ""});
  std::vector<Tvr_ViewOrgRankForm::TOrgRankEntry> entries;
  // The sixteenth is not read, even cut short.
  std::string bytes = OrgRankEntries(rows) + std::string(1, '\x09');
  // The parser stops after the fifteenth entry and succeeds although bytes are left over. Reading
  // on would meet a length of 9 with nothing behind it, which is the kind of cut that gets a list
  // refused.
  ASSERT_TRUE(Tvr_ViewOrgRankForm::ParseEntries(bytes, entries));
  EXPECT_EQ(entries.size(), 15u);
}

TEST_F(RankView, AListCutInsideAnEntryIsRefusedWhole) {
  vdtest::TempDir dir;
  vdtest::LogCapture log;
  w.OwnOrgAt(1);
  // An entry begins with the length of the name, followed by the name, the post kind and the
  // tooltip. The last two cases put this complete entry in front of the broken one, to show that
  // it is not displayed on its own.
  const std::string good = OrgRankEntries({{"Lead", 1, "tip"}});
  const std::string cases[] = {
      good.substr(0, good.size() - 1),             // inside the tooltip
      good.substr(0, 3),                           // inside the name
      good + OrgRankEntries({{"ab", 2, "", 40}}),  // a name length running past the end
      good + std::string(1, '\x02') + "ab",        // no post kind
  };
  for (const std::string& entries : cases) {
    // The captured text grows from case to case, so the search is limited to what this case has
    // added.
    const std::string before = log.ErrorText();
    EXPECT_EQ(w.OpenRankView(1, 2, 3, entries), nullptr);
    w.ui.Frame();
    EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
    const std::string added = log.ErrorText().substr(before.size());
    EXPECT_NE(added.find("rank list refused"), std::string::npos);
    // The first and the last occurrence being the same means exactly one. Two failed searches
    // would be equal too, which is why the check above comes first.
    EXPECT_EQ(added.find("rank list refused"), added.rfind("rank list refused")) << "logged once";
  }
}

TEST_F(RankView, TheLeaderGetsTheRankEntryOthersANotice) {
  // Post 2 (place 2): the notice, the window goes and the dialog's end is still sent.
  w.OwnOrgAt(2);
  Tvr_ViewOrgRankForm* form = Open({});
  ASSERT_NE(form, nullptr);
  w.ClickControl(*form->FChangeRankButton);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{U("第一位阶才能修改")});
  EXPECT_EQ(vr_ViewOrgRankForm, nullptr);
  EXPECT_EQ(vr_OrgRankForm, nullptr);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(36).Byte(5).Byte(1).Build()});
  // The global is already null here, while the check that the menus have let the form go follows a
  // frame. From then on the pointer serves as a key and is not followed.
  w.ui.Frame();
  EXPECT_FALSE(w.ui.menus().IsRegistered(form));

  // The leader: the rank entry opens in mode 2, modal.
  w.OwnOrgAt(1);
  form = Open({});
  w.ClickControl(*form->FChangeRankButton);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{});
  ASSERT_NE(vr_OrgRankForm, nullptr);
  // Mode 2 is the variant with a rank button and a value of one character, which the RankEntry
  // tests below go through.
  EXPECT_EQ(vr_OrgRankForm->FMode, 2);
  EXPECT_EQ(w.ui.menus().FModalForm, vr_OrgRankForm);
  EXPECT_EQ(w.ui.menus().FFocus, vr_OrgRankForm->FNameEditor);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(36).Byte(5).Byte(1).Build()});
}

TEST_F(RankView, RulesButtonAsksForTheRulesAndCloseEndsTheDialog) {
  w.OwnOrgAt(4);
  Tvr_ViewOrgRankForm* form = Open({});
  w.ClickControl(*form->FViewRulesButton);
  // Asking for the rules also closes the window, but this way out does not send 36/5/1, the end of
  // the dialog, as the close button does.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(81).Byte(3).Build()});
  EXPECT_EQ(vr_ViewOrgRankForm, nullptr);
  w.ui.Frame();

  form = Open({});
  w.ClickControl(*form->FCloseButton);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(36).Byte(5).Byte(1).Build()});
  EXPECT_EQ(vr_ViewOrgRankForm, nullptr);
  w.ui.Frames(20);
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
}

TEST_F(RankView, HolyBeastQueriesAtCreation) {
  w.OwnOrgAt(1);
  struct Row {
    const char* name;
    std::vector<int16_t> sites;
    int32_t feedValue;
    std::vector<std::string> sent;
    // The position in the list is the site number less one, and 7 is the own organisation, so a 7
    // in the ninth place means owning site 9. A feeding value of -1 means that its message is not
    // dispatched. The rows share one world, so the row with the unknown value has to stand before
    // the first one that delivers a value.
    bool beast;
  } rows[] = {
      {"no site", {}, -1, {}, false},
      {"site 9 owner, value unknown", {0, 0, 0, 0, 0, 0, 0, 0, 7}, -1, {P().Byte(166).Byte(4).Build()}, false},
      {"site 9 owner, value known", {0, 0, 0, 0, 0, 0, 0, 0, 7}, 3, {}, false},
      {"sites 2 and 5", {0, 7, 0, 0, 7}, 3, {P().Byte(155).Byte(33).Build()}, true},
      {"another's site", {8}, 3, {}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The headquarters owners (157/6), every site given.
    std::vector<int16_t> owners(Tvr_OrgManager::kSites, 0);
    // The row's short list is laid over zeros, so the message names an owner for each site and
    // nothing of the previous row's ownership remains.
    std::copy(row.sites.begin(), row.sites.end(), owners.begin());
    vdtest::ReceiveSiteOwners(owners);
    // The sea headquarters' state message brings the feeding value.
    if (row.feedValue != -1)
      w.world.stage.DispatchMessage(194, vdtest::PayloadBuilder().Byte(4).Byte(0).Int(0).Int(row.feedValue));
    // The last feeding contribution (169/53) is what one unit costs.
    w.world.stage.DispatchMessage(169, vdtest::PayloadBuilder().Byte(53).Int(125).Int(0));
    // The queries go out while the form is created, so the owners, the feeding value and the cost
    // must have been received before this call.
    Tvr_ViewOrgRankForm* form = Open({});
    EXPECT_EQ(w.Sent(), row.sent);
    EXPECT_EQ(form->FBeastFlag, row.beast);
    w.ui.Frame();
    const auto texts = w.ui.canvas().Texts();
    const bool shown = std::find(texts.begin(), texts.end(), U("圣兽每单位喂养金额")) != texts.end();
    EXPECT_EQ(shown, row.beast);
    if (row.beast) {
      const int i = w.ui.canvas().FirstIndexOfText("125");
      ASSERT_GE(i, 0);
      // The amount is right-aligned to 623 within the window: "125" is three digits of 8 pixels
      // and starts 24 further left.
      EXPECT_EQ(w.ui.canvas().ops[static_cast<size_t>(i)].x, form->Left + 623 - 24);
    }
    // Closing sends the end of the dialog. The frame and the discarded read keep the window and
    // its request out of the next row.
    form->CloseClick();
    w.ui.Frame();
    w.Sent();
  }
}

// -- The rank entry --------------------------------------------------------------

class RankEntry : public ::testing::Test {
 protected:
  // The form is built by hand, without the rank view. It is registered with the menus and put into
  // the global because closing it clears the global, and the mode is set before it is opened.
  Tvr_OrgRankForm* Make(uint8_t mode) {
    auto* form = new Tvr_OrgRankForm();
    w.ui.menus().RegisterForm(form);
    vr_OrgRankForm = form;
    form->SetMode(mode);
    form->Open([this](bool Ok, const std::string& Text) { answers.push_back({Ok, Text}); });
    w.ui.Frame();
    return form;
  }
  void Type(const std::string& text) {
    // Each byte arrives as its own character event at the control that has the focus. The cast
    // keeps bytes from 0x80 up from turning negative.
    for (char c : text) w.ui.Char(static_cast<uint8_t>(c));
  }
  OrgWindowWorld w;
  std::vector<std::pair<bool, std::string>> answers;
};

TEST_F(RankEntry, OkJoinsTheTrimmedNameLengthNameAndValue) {
  Tvr_OrgRankForm* form = Make(1);
  EXPECT_EQ(form->FValueEditor->MaxLength, 10);
  EXPECT_EQ(form->FRankButton, nullptr);
  Type("  ab  ");
  w.ui.KeyDown(13);  // Enter moves on to the value
  EXPECT_EQ(w.ui.menus().FFocus, form->FValueEditor);
  Type("xyz");
  w.ClickControl(*form->FOkButton);
  ASSERT_EQ(answers.size(), 1u);
  // The answer is the byte length of the trimmed name, the mark "@#@", the name and the value.
  // Name and value follow each other without a separator, so the length is what tells them apart:
  // 2 splits "abxyz" into "ab" and "xyz".
  EXPECT_EQ(answers[0], std::make_pair(true, std::string("2@#@abxyz")));
  EXPECT_EQ(vr_OrgRankForm, nullptr);
  w.ui.Frame();
  EXPECT_FALSE(w.ui.menus().IsRegistered(form));

  form = Make(2);
  EXPECT_EQ(form->FValueEditor->MaxLength, 1);
  ASSERT_NE(form->FRankButton, nullptr);
  form->FNameEditor->SetText(" ab ");
  form->FValueEditor->SetText("3");
  w.ClickControl(*form->FOkButton);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1], std::make_pair(true, std::string("2@#@ab3")));
}

TEST_F(RankEntry, CancelAnswersFalse) {
  Tvr_OrgRankForm* form = Make(2);
  form->FNameEditor->SetText("ab");
  w.ClickControl(*form->FCancelButton);
  ASSERT_EQ(answers.size(), 1u);
  // Cancelling drops what was entered: the answer still comes, but with an empty text.
  EXPECT_EQ(answers[0], std::make_pair(false, std::string()));
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
}

TEST_F(RankEntry, PopUpRowsPickOnlyInsideTheirClickBoxes) {
  Tvr_OrgRankForm* form = Make(2);
  w.ClickControl(*form->FRankButton);
  w.ui.Frame();
  Tvr_RankPop& pop = *form->FRankPop;
  ASSERT_TRUE(pop.Visible);
  // Between the first two click boxes: the first row is lit, nothing is picked.
  w.ui.Hover(pop.Left + 20, pop.Top + 20);
  const int lit = w.ui.canvas().FirstIndexOfText(U("第二位阶"));
  ASSERT_GE(lit, 0);
  EXPECT_EQ(w.ui.canvas().ops[static_cast<size_t>(lit)].fore, 0x07E0);
  w.ui.Click(pop.Left + 20, pop.Top + 20);
  // The value editor stays empty with this Id, so lighting a row by its height and picking it by
  // its click box are separate tests in the pop-up.
  EXPECT_EQ(pop.Id, 5);
  EXPECT_EQ(form->FValueEditor->Text, "");
  // The third row's box picks rank 4.
  w.ui.Frames(15);  // the rank button's pressed frame
  w.ClickControl(*form->FRankButton);
  w.ui.Frame();
  // The offset is 8 down to the first row, 36 for two rows and 5 into the box. The rows begin with
  // rank 2, so the third one is rank 4.
  w.ui.Click(pop.Left + 20, pop.Top + 8 + 36 + 5);
  EXPECT_EQ(pop.Id, 4);
  EXPECT_EQ(form->FValueEditor->Text, "4");
  EXPECT_FALSE(pop.Visible);
}

TEST_F(RankEntry, FreeingTheEntryFreesItsPopUp) {
  Tvr_OrgRankForm* form = Make(2);
  Tvr_RankPop* pop = form->FRankPop;
  EXPECT_TRUE(w.ui.menus().IsRegistered(pop));
  form->CancelClick();
  w.ui.Frame();
  // The pop-up is registered apart from its entry, so it has to leave the menus as well, or they
  // would keep a pointer to a form whose owner is gone.
  EXPECT_FALSE(w.ui.menus().IsRegistered(pop));
}

}  // namespace orgwin_rank_view
