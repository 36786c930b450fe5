// The costume list (kinds, layouts, choosing, the preview, OK for the own
// character and for a child, Cancel) and the castration warning passing on
// to the protected confirmation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/mercenary_world.h"
#include "support/payload_builder.h"
#include "ui/button.h"
#include "windows/control/delete_role_form.h"
#include "windows/social/tolv_castrate_info.h"
#include "windows/social/tolv_cut_bb_info_form.h"

namespace costume_castrate_test {

using vdtest::PayloadBuilder;
using OpKind = vdtest::RecordingCanvas::OpKind;

// Gives each test its own world and a helper that opens the costume list the way the tests need
// it: stored item byte first, then the form, then ShowFor.
class CostumeList : public ::testing::Test {
 protected:
  // The item byte is set before the form opens and comes back as the last byte of the message sent
  // on OK. The closing Take empties the sent messages, so a test sees just what it causes itself.
  // The returned reference must not be used once OK or Cancel has closed the form.
  Ttolv_CutBBInfoForm& Open(int32_t code, int32_t target, uint8_t itemByte = 9) {
    w.commandPanel.FItemByte = itemByte;
    vr_CutBBInfoForm = new Ttolv_CutBBInfoForm();
    w.ui.menus().RegisterForm(vr_CutBBInfoForm);
    vr_CutBBInfoForm->ShowFor(code, target);
    w.ui.Frame();
    w.Take();
    return *vr_CutBBInfoForm;
  }
  // Clicks the middle of the entry's hit rectangle.
  void ClickEntry(const Ttolv_CutBBInfoForm& f, int32_t entry) {
    // The hit rectangle is relative to the form, so the form's position is added to get a screen
    // point.
    const TRect r = Ttolv_CutBBInfoForm::EntryHitRect(f.FKind, entry);
    w.ui.Click(f.Left + (r.Left + r.Right) / 2, f.Top + (r.Top + r.Bottom) / 2);
  }
  vdtest::MercenaryWorld w;
};

TEST_F(CostumeList, KindsAndTheirEntries) {
  // Number of entries for kinds 1 to 7; kinds and entries both count from 1.
  const int32_t counts[] = {6, 12, 13, 13, 9, 7, 6};
  for (int32_t k = 1; k <= 7; ++k) {
    EXPECT_EQ(Ttolv_CutBBInfoForm::EntryCount(k), counts[k - 1]);
    for (int32_t e = 1; e <= counts[k - 1]; ++e) {
      EXPECT_FALSE(Ttolv_CutBBInfoForm::EntryText(k, e).empty()) << k << "/" << e;
      EXPECT_NE(Ttolv_CutBBInfoForm::AppearanceOf(k, e), 0) << k << "/" << e;
    }
    // An appearance of 0 marks an entry past the end of its kind, which is why the real entries
    // above must not have it.
    EXPECT_EQ(Ttolv_CutBBInfoForm::AppearanceOf(k, counts[k - 1] + 1), 0);
  }
  EXPECT_EQ(Ttolv_CutBBInfoForm::EntryText(6, 7), GBK("男主角7"));
  // The appearance is a number of its own and not the entry's position: the fifth entry here has
  // appearance 6.
  EXPECT_EQ(Ttolv_CutBBInfoForm::AppearanceOf(6, 5), 6);
  EXPECT_EQ(Ttolv_CutBBInfoForm::AppearanceOf(7, 6), 134);
  EXPECT_EQ(Ttolv_CutBBInfoForm::AppearanceOf(4, 13), 10089);
}

TEST_F(CostumeList, LayoutsOfTheKinds) {
  // A column holds eight entries, so entry 9 starts the second one at the height of entry 1. Rows
  // are 25 pixels apart: entry 13 is the fifth of its column, at 120 + 4 * 25 = 220.
  EXPECT_EQ(Ttolv_CutBBInfoForm::EntryDrawPoint(2, 9), (TPoint{190, 120}));
  EXPECT_EQ(Ttolv_CutBBInfoForm::EntryDrawPoint(2, 1), (TPoint{80, 120}));
  EXPECT_EQ(Ttolv_CutBBInfoForm::EntryDrawPoint(3, 13), (TPoint{190, 220}));
  EXPECT_EQ(Ttolv_CutBBInfoForm::EntryDrawPoint(5, 1), (TPoint{80, 105}));
  EXPECT_EQ(Ttolv_CutBBInfoForm::EntryDrawPoint(6, 7), (TPoint{80, 270}));
  EXPECT_EQ(Ttolv_CutBBInfoForm::EntryDrawPoint(4, 9), (TPoint{230, 120}));
  const TRect villain = Ttolv_CutBBInfoForm::EntryHitRect(4, 9);
  // The hit rectangle starts 5 pixels left of the text drawn at 230. Its width counts 9 pixels per
  // byte of the GBK text, so a two byte character adds 18.
  EXPECT_EQ(villain.Left, 225);
  const TRect first = Ttolv_CutBBInfoForm::EntryHitRect(4, 1);
  EXPECT_EQ(first.Right - first.Left, 9 * static_cast<int32_t>(Ttolv_CutBBInfoForm::EntryText(4, 1).size()));
  EXPECT_EQ(first.Bottom - first.Top, 16);
}

TEST_F(CostumeList, AManSeesTheHeroinesAndTheThirdSendsKindSevenEntryTen) {
  w.role.FGender = 1;
  // The last argument equals the item byte that Open stores by default, which is how the form
  // finds the entry to remove.
  w.Give(48018, 0, 9);
  Ttolv_CutBBInfoForm& f = Open(200, 0);
  EXPECT_EQ(f.FKind, 7);
  std::vector<std::string> texts;
  for (const auto& op : w.ui.canvas().OfKind(OpKind::Text)) texts.push_back(op.text);
  for (int32_t i = 1; i <= 6; ++i)
    EXPECT_NE(std::find(texts.begin(), texts.end(), GBK("女主角") + std::to_string(i)), texts.end()) << i;
  ClickEntry(f, 3);
  EXPECT_EQ(f.FChosen, 3);
  f.Confirm();
  // The message does not carry the position on screen: FChosen is 3, but entry 10 of kind 7 is
  // sent. The final 9 is the stored item byte.
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(152).Byte(150).Byte(7).Byte(10).Byte(9).Bytes()});
  EXPECT_EQ(w.EntriesIn(48018, 0), 0) << "the item of the stored byte left the bag";
  EXPECT_EQ(vr_CutBBInfoForm, nullptr);
  w.ui.Frame();
}

TEST_F(CostumeList, AChildsCostumeTakesTheChildsItem) {
  // The same item is given to both the player and the child, so the checks can tell whose copy was
  // taken.
  w.Give(58013, 0, 200);
  w.children.AddChildItem(58013, 0, 200);
  Ttolv_CutBBInfoForm& f = Open(2, Ttolv_CutBBInfoForm::kChildTarget, 4);
  ClickEntry(f, 9);
  EXPECT_EQ(f.FChosen, 9);
  f.FOk->OnClick();
  // For a child the second byte is 176 instead of 150. The third is the code plus one, so code 2
  // goes out as 3.
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(152).Byte(176).Byte(3).Byte(9).Byte(4).Bytes()});
  EXPECT_EQ(w.children.CountChildItems(58013, 200), 0);
  EXPECT_EQ(w.EntriesIn(58013, 0), 1) << "the own item stays";
}

TEST_F(CostumeList, AnItemFromTheBeltClearsItsSlot) {
  w.Give(58012, 0, 200, 20);
  // The belt slot is kept in two cursor objects, and both are set so that they agree.
  w.cursor.BeltSlot = 2;
  w.ui.cursor().BeltSlot = 2;
  Ttolv_CutBBInfoForm& f = Open(1, 0, 200);
  ClickEntry(f, 6);
  f.Confirm();
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(152).Byte(150).Byte(2).Byte(6).Byte(200).Bytes()});
}

TEST_F(CostumeList, HoverColoursAnEntryRedAndOnlyAClickShowsThePreview) {
  Ttolv_CutBBInfoForm& f = Open(2, 0);
  const TPoint p = Ttolv_CutBBInfoForm::EntryDrawPoint(2, 9);
  w.ui.Hover(f.Left + p.X + 4, f.Top + p.Y + 4);
  w.ui.Frame();
  // Starts false, so the check also fails if the entry's text is not drawn at all.
  bool red = false;
  for (const auto& op : w.ui.canvas().OfKind(OpKind::Text))
    if (op.text == Ttolv_CutBBInfoForm::EntryText(2, 9)) red = op.fore == 0xF800;
  EXPECT_TRUE(red);
  // FChosen is 0 until an entry is clicked, and without a choice no figure is drawn.
  EXPECT_EQ(f.FChosen, 0);
  EXPECT_TRUE(w.ui.canvas().OfKind(OpKind::Figure).empty());
  ClickEntry(f, 9);
  w.ui.Frame();
  const auto figures = w.ui.canvas().OfKind(OpKind::Figure);
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].id, 10177);
  EXPECT_EQ(figures[0].x, 525);
  EXPECT_EQ(figures[0].y, 300);
  // A click outside every entry keeps the choice.
  w.ui.Click(f.Left + 400, f.Top + 300);
  EXPECT_EQ(f.FChosen, 9);
}

TEST_F(CostumeList, PlayerFiguresPreviewAsRoleFigures) {
  Ttolv_CutBBInfoForm& f = Open(100, 0);
  EXPECT_EQ(f.FKind, 6);
  ClickEntry(f, 5);
  w.ui.Frame();
  // This kind is previewed with a RoleFigure call rather than a Figure call. Its id is the
  // appearance of entry 5, which is 6.
  const auto roles = w.ui.canvas().OfKind(OpKind::RoleFigure);
  ASSERT_EQ(roles.size(), 1u);
  EXPECT_EQ(roles[0].id, 6);
  EXPECT_EQ(roles[0].colour, 0xFFFF);
  EXPECT_EQ(roles[0].direction, 4);
}

TEST_F(CostumeList, CancelAndOkWithoutAChoiceSendNothingAndKeepTheItem) {
  w.Give(58014, 0, 200);
  Ttolv_CutBBInfoForm& f = Open(3, 0);
  // With FChosen still 0, OK returns without sending, closing or taking the item.
  f.Confirm();
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(vr_CutBBInfoForm, &f) << "nothing happens until an entry is chosen";
  EXPECT_EQ(w.EntriesIn(58014, 0), 1);
  // An entry is chosen first, so the empty result below comes from Cancel and not from a missing
  // choice.
  ClickEntry(f, 2);
  f.FCancel->OnClick();
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.EntriesIn(58014, 0), 1);
  EXPECT_EQ(vr_CutBBInfoForm, nullptr);
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
  // Paints once more after the close, so the menus have to run without the form that is gone.
  w.ui.Frame();
}

// OK on the warning does not act itself: it closes the warning and hands over to the delete-role
// form, where FAction 4 tells which action is to be confirmed.
TEST(CastrationWarning, OkOpensTheProtectedConfirmationForActionFour) {
  vdtest::MercenaryWorld w;
  w.role.FGender = 1;
  OpenCastration();
  ASSERT_NE(vr_CastrateInfo, nullptr);
  EXPECT_EQ(w.ui.menus().FModalForm, vr_CastrateInfo);
  w.ui.Frame();
  bool warned = false;
  // Text and wrap width must match in the same drawing call, so the sentence drawn elsewhere
  // without the 136 pixel wrap would not count.
  for (const auto& op : w.ui.canvas().OfKind(OpKind::Text))
    warned = warned || (op.text == GBK("请慎重决定执行自宫后的后果及影响。") && op.wrap == 136);
  EXPECT_TRUE(warned);
  vr_CastrateInfo->FOk->OnClick();
  EXPECT_EQ(vr_CastrateInfo, nullptr);
  // ASSERT stops the test here on null, before the next line reads through the pointer.
  ASSERT_NE(vr_DeleteRoleForm, nullptr);
  EXPECT_EQ(vr_DeleteRoleForm->FAction, 4);
  w.ui.Frame();
}

TEST(CastrationWarning, CancelClosesAndRefusalsComeFirst) {
  vdtest::MercenaryWorld w;
  // Each refusal gives a notice and opens no window. The states are tried one at a time, so each
  // notice has a single cause.
  w.role.FGender = 2;
  OpenCastration();
  EXPECT_EQ(vr_CastrateInfo, nullptr);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("女生无法使用此功能")});
  w.role.FGender = 1;
  w.role.FCastrated = 1;
  OpenCastration();
  // Just the new notice is expected, so reading Notices also empties it.
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("你已自宫过了")});
  w.role.FCastrated = 0;
  OpenCastration();
  ASSERT_NE(vr_CastrateInfo, nullptr);
  // Cancel ends the path here: the confirmation form must not exist, and the modal slot is free
  // again.
  vr_CastrateInfo->FCancel->OnClick();
  EXPECT_EQ(vr_CastrateInfo, nullptr);
  EXPECT_EQ(vr_DeleteRoleForm, nullptr);
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
  w.ui.Frame();
}

}  // namespace costume_castrate_test
