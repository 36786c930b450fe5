/*
 * Shows the alchemy stove window and drives a run of refinings against the server. A grade picked
 * in the shared list window goes to ChooseRecipe, which checks level, money and materials, asks
 * for a number, and hands the answer to AnswerCount and then StartRefining. Each server result
 * enters RefiningResult, which counts the run down and starts the next refining or stops. The
 * count, grade and product of the run live in vr_HighLevelSkill, while FProduct, FPossibleCount
 * and the repeat timing live in the window. A hired servant and the server mode each relax some of
 * the checks, so those conditions recur through the whole chain.
 */
#include "features/professions/gold_stove_form.h"

#include "app/form1.h"
#include "base/text_helpers.h"
#include "data/item_table.h"
#include "features/economy/synthesis/keld_com_pos.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/profession_window.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/cursor.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"

namespace gold_stove_form_detail {

// The minimum alchemy level of grades 1..6.
constexpr std::array<int32_t, 6> kGradeLevels = {1, 6, 26, 51, 76, 100};
// The money a hired servant needs, grades 1..4, tools and pills.
constexpr std::array<std::array<int32_t, 2>, 4> kServantMoney = {{{220, 340}, {220, 370}, {320, 420}, {320, 470}}};
constexpr std::array<int32_t, 6> kSidePictureY = {38, 69, 100, 130, 161, 192};
constexpr uint16_t kEndlessItem = 23062;
constexpr int32_t kEndlessCount = 144;

void StoveNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

uint8_t AlchemyMode() {
  return vr_Role1 ? vr_Role1->FServantKind : 0;
}

uint8_t AlchemyLevel() {
  return vr_Role1 ? vr_Role1->FAlchemyLevel : 0;
}

bool PorterHired() {
  return vr_HighLevelSkill && vr_HighLevelSkill->FPorterHired == 1;
}

// The server mode flag (the first server-kind flag, which event 50/11 and the
// login reply set).
bool ServerMode() {
  // This flag alone changes only the question ChooseRecipe asks; skipping the material checks also
  // needs the low level tested in ServerRefinesFreely.
  return Form1 && Form1->FServerKind[0];
}

// The server mode with an alchemy level of at most 20: the server refines
// without materials.
bool ServerRefinesFreely() {
  return ServerMode() && AlchemyLevel() <= 20;
}

bool StoveMouseIn(const TRect& R) {
  if (!MenuHandler) return false;
  const int32_t x = MenuHandler->FMouseX, y = MenuHandler->FMouseY;
  return x >= R.Left && x < R.Right && y >= R.Top && y < R.Bottom;
}

std::string ItemNameOfProduct(int32_t Id) {
  // The item lookup takes 16 bits. Without the range test a larger id would be cut down and name
  // some other item.
  return Id > 0 && Id <= 0xFFFF ? ItemRecordOfId(static_cast<uint16_t>(Id)).Name.str() : std::string();
}

}  // namespace gold_stove_form_detail

using namespace gold_stove_form_detail;

Ttolv_GoldStoveForm::Ttolv_GoldStoveForm() {
  SetBounds(280, 120, 236, 312);
  SetBorder(8);
  Visible = 0;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("lote02");
  FRecipeButton = MakeChild<Tvr_Button>(this);
  FRecipeButton->Picture = c.PictureId(IsSimplifiedChinese(false) ? "gstove4s" : "gstove4");
  FRecipeButton->SetBounds(82, 292, 90, 40);
  FRecipeButton->OnClick = [this] { OpenRecipeList(); };
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = c.PictureId("cls002");
  FCloseButton->SetBounds(232, 0, 16, 16);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { Close(); };
  // The order matters: Draw uses entries 0, 3 and 4 by number, and Paint uses 1 and 2. The list
  // must also be as long as FPictures.
  const char* names[] = {"gstove", "gstove1", "gstove2", "life05", "life06"};
  for (size_t i = 0; i < FPictures.size(); ++i) FPictures[i] = c.PictureId(names[i]);
  // Stored in screen points, so SetBounds has to come first: with the window at (280, 120) the
  // area is 297..527 by 316..342.
  FLevelArea = TRect{Left + 17, Top + 196, Left + 247, Top + 222};
  TakeModeLabel();
  GetRecipeBook();
}

Ttolv_GoldStoveForm::~Ttolv_GoldStoveForm() {
  // The global is cleared only when it still points at this window, so destroying an old one
  // cannot hide a newer one.
  if (vr_GoldStoveForm == this) vr_GoldStoveForm = nullptr;
}

Ttolv_GoldStoveForm& Ttolv_GoldStoveForm::Open() {
  return OpenProfessionWindow(vr_GoldStoveForm);
}

void Ttolv_GoldStoveForm::ShowModal() {
  ShowProfessionModal(this);
}

void Ttolv_GoldStoveForm::Close() {
  CloseProfessionWindow(vr_GoldStoveForm, this);
}

void Ttolv_GoldStoveForm::TakeModeLabel() {
  const uint8_t mode = AlchemyMode();
  FModeLabel = mode == 1 ? GBK("<<炼工具>> ") : mode == 2 ? GBK("<<炼丹>> ") : std::string();
}

int32_t Ttolv_GoldStoveForm::ServantMoney(int32_t Grade, int32_t Mode) {
  // Anything outside grades 1..4 and modes 1..2 costs 0, which makes the callers' money tests
  // pass. Grade 3 in mode 2 gives 420.
  if (Grade < 1 || Grade > 4 || Mode < 1 || Mode > 2) return 0;
  return kServantMoney[static_cast<size_t>(Grade - 1)][static_cast<size_t>(Mode - 1)];
}

int32_t Ttolv_GoldStoveForm::ProductOf(int32_t Grade, int32_t Mode) {
  // Tools take ids 61538..61543 and pills 61532..61537 for grades 1..6, so the two ranges touch
  // but do not overlap. The grade is not checked here; 0 means no product for the mode.
  if (Mode == 1) return 61537 + Grade;
  if (Mode == 2) return 61531 + Grade;
  return 0;
}

bool Ttolv_GoldStoveForm::IsDigits(const std::string& Text) {
  return IsAsciiDigits(Text);
}

void Ttolv_GoldStoveForm::OpenRecipeList() {
  if (!vr_MarnForm) return;
  TMarn_Form& w = *vr_MarnForm;
  w.SetBounds(280, 120, 238, 210);
  // The list's ground; the side picture "add004" is drawn by the hover of a
  // grade, beside its materials.
  w.FPicName = "add005";
  w.FTitle = GBK("炼金术") + FModeLabel;
  w.FTitleColor = 2113;
  w.FTitleY = 14;
  w.FLineColor = 31;
  // Both callbacks look the stove up when they fire instead of capturing this, so a list that is
  // still open after the stove has closed does nothing. The choice is taken as a grade 1..6, the
  // hover as a row 0..5 to which ShowRecipeMaterials adds one.
  w.OnChoose = [](int32_t Line) {
    if (vr_GoldStoveForm) vr_GoldStoveForm->ChooseRecipe(Line);
  };
  w.OnHoverLine = [](int32_t Line) {
    if (vr_GoldStoveForm) vr_GoldStoveForm->ShowRecipeMaterials(Line);
  };
  for (const char* line :
       {"第一级虚拟宝物", "第二级虚拟宝物", "第三级虚拟宝物", "第四级虚拟宝物", "第五级虚拟宝物", "第六级虚拟宝物"})
    w.AddLine(platform::Utf8ToGbk(line));
  w.ShowChoice(kMarnTextMode);
  w.SetVisibleRows(28);
  w.SetTextTop(40);
}

void Ttolv_GoldStoveForm::ShowRecipeMaterials(int32_t Line) {
  if (Line < 0 || Line > 5 || !vr_MarnForm) return;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const int32_t y = kSidePictureY[static_cast<size_t>(Line)];
  const int32_t left = vr_MarnForm->Left, top = vr_MarnForm->Top;
  c.DrawPicture(c.PictureId("add004"), left + 175, top + y, true);
  const int32_t product = ProductOf(Line + 1, AlchemyMode());
  if (product == 0) return;
  TKeld_ComPos& book = GetRecipeBook();
  const TKeld_ComPos::TComposeRecipe* r = book.Recipe(book.RecipeNumber(static_cast<uint16_t>(product)));
  if (!r) return;
  int32_t n = 0;
  for (const TKeld_ComPos::TMaterial& m : r->Materials) {
    // A count of 0 ends the material list; entries after it are not read.
    if (m.Count == 0) break;
    ++n;
    const std::string text = ItemRecordOfId(m.MaterialId).Name.str() + "x" + std::to_string(m.Count);
    // Rows are 20 pixels apart below the side picture's top: for the first grade, at y 38, the
    // first material stands at top + 68. The width allows 10 pixels per byte of GBK text.
    c.DrawText(0, left + 185, top + y + 10 + 20 * n, 0, 31, 0, 10 * static_cast<int32_t>(text.size()), 16, text, true);
  }
}

void Ttolv_GoldStoveForm::ChooseRecipe(int32_t Grade) {
  if (!vr_HighLevelSkill || !vr_Role1) return;
  Ttolv_HighLevelSkill& skill = *vr_HighLevelSkill;
  Tvr_Role& role = *vr_Role1;
  skill.FStoveGrade = static_cast<uint8_t>(Grade);
  if (Grade < 1 || Grade > 6 || AlchemyLevel() < kGradeLevels[static_cast<size_t>(Grade - 1)]) {
    StoveNotice(GBK("等级不足"));
    return;
  }
  const uint8_t mode = AlchemyMode();
  if (PorterHired()) {
    // Servant prices exist for grades 1..4 only. Without this refusal ServantMoney would return 0
    // for grade 5 or 6 and the money test would let it through.
    if (Grade >= 5) {
      StoveNotice(GBK("请先取消雇用仆人才能练制5级以上虚拟宝物"));
      return;
    }
    if (role.FMoney < static_cast<uint32_t>(ServantMoney(Grade, mode))) {
      StoveNotice(GBK("雇用仆人状态下 金钱不足"));
      return;
    }
  }
  const int32_t product = ProductOf(Grade, mode);
  if (product == 0) return;
  FProduct = product;
  skill.FStoveProduct = product;
  TKeld_ComPos& book = GetRecipeBook();
  const TKeld_ComPos::TComposeRecipe* recipe = book.Recipe(book.RecipeNumber(static_cast<uint16_t>(product)));
  // Holds, per material, how many refinings the carried stock allows; the smallest decides.
  std::array<int32_t, TKeld_ComPos::kMaterialCount> possible{};
  size_t materials = 0;
  if (recipe) {
    for (const TKeld_ComPos::TMaterial& m : recipe->Materials) {
      if (m.Count == 0) break;
      // Whole portions only: 7 entries with 3 needed per refining give 2. The loop has already
      // left on a count of 0, so the division is defined.
      possible[materials] = role.CountItemEntries(m.MaterialId) / m.Count;
      ++materials;
      // In these two cases a shortage is no obstacle, so the loop leaves after the first material,
      // before the test that would refuse.
      if (ServerRefinesFreely() || PorterHired()) break;
      // The merchant tool or a worn kEndlessItem replaces the materials. This is tested before the
      // shortage below, so the run starts without a question even when nothing is carried.
      bool endless = role.FMerchantTool == 1;
      for (const EquipSlot& slot : role.FEquip) endless = endless || slot.ItemId == kEndlessItem;
      if (endless) {
        FPossibleCount = kEndlessCount;
        AnswerCount(true, std::to_string(kEndlessCount));
        return;
      }
      if (possible[materials - 1] == 0) {
        StoveNotice(GBK("原料不够"));
        return;
      }
    }
  }
  // Takes the minimum: 5, 2 and 4 portions allow 2 refinings. With no recipe or an empty one the
  // result is 0, and AnswerCount then turns down a typed number unless materials are not required.
  FPossibleCount = materials > 0 ? possible[0] : 0;
  for (size_t k = 1; k < materials && possible[k] != 0; ++k)
    if (possible[k] < FPossibleCount) FPossibleCount = possible[k];
  std::string question;
  // The number of portions is left out of the question where it would tell the player nothing:
  // with a servant, or in server mode when it is 0.
  if ((ServerMode() && FPossibleCount == 0) || PorterHired())
    question = GBK("你要系统自动帮你合成吗？");
  else
    question = GBK("目前身上有") + std::to_string(FPossibleCount) + GBK("份原料可以合成「") +
               ItemNameOfProduct(product) + GBK("」，你要系统自动帮你合成吗？");
  if (vr_TextInputForm)
    vr_TextInputForm->AskText(question, [](bool OK, const std::string& Text) {
      if (vr_GoldStoveForm) vr_GoldStoveForm->AnswerCount(OK, Text);
    });
}

// Also called directly by ChooseRecipe for an endless run, with OK true and "144", so it must not
// assume that the input window was open.
void Ttolv_GoldStoveForm::AnswerCount(bool OK, const std::string& Text) {
  if (!IsDigits(Text)) {
    StoveNotice(GBK("请输入正确数字"));
    return;
  }
  if (!OK || !vr_HighLevelSkill) return;
  Ttolv_HighLevelSkill& skill = *vr_HighLevelSkill;
  if (PorterHired()) {
    // The typed number is not used with a servant. RefiningResult does not count such a run down,
    // so the value only has to be non-zero to keep it going.
    skill.FStoveCount = kEndlessCount;
  } else {
    // No number, or one of 0, refines nothing: the count would never reach 0
    // again once the results count it down.
    if (Text.empty()) return;
    // Nine digits at most, since 999999999 still fits an int; std::stoi throws on a number that
    // does not.
    if (Text.size() > 9) {
      StoveNotice(GBK("请输入正确数字"));
      return;
    }
    skill.FStoveCount = std::stoi(Text);
    if (skill.FStoveCount <= 0) {
      skill.FStoveCount = 0;
      return;
    }
  }
  // These runs use no stock, so FPossibleCount, which may be 0 here, must not limit them.
  if (ServerRefinesFreely() || PorterHired()) {
    StartRefining();
    return;
  }
  if (skill.FStoveCount > FPossibleCount) {
    StoveNotice(GBK("超过可合成数量数量"));
    // The count is reset because AutoRepeat and RefiningResult take a non-zero one as a run in
    // progress.
    skill.FStoveCount = 0;
    return;
  }
  StartRefining();
}

void Ttolv_GoldStoveForm::StartRefining() {
  // Tested before every refining and not just the first, since RefiningResult comes back here. A
  // load exactly at the limit is already refused.
  if (vr_Role1 && vr_Role1->CarriedWeight() < vr_Role1->MaxLoad()) {
    const uint16_t recipe =
        FProduct > 0 && FProduct <= 0xFFFF ? GetRecipeBook().RecipeNumber(static_cast<uint16_t>(FProduct)) : 0;
    if (vr_MsgSender) vr_MsgSender->SendCmd160_29(recipe);
    // Each refining may ask for its repeat once: one that was interrupted
    // after asking gets no result that would allow it again.
    FRepeatReady = 1;
    if (vr_Cursor) {
      vr_Cursor->LoadSlotFile(kBusyCursor, "cursor\\Cur64_02.ani");
      vr_Cursor->SetKind(kBusyCursor);
      vr_Cursor->SetActionMode(true);
    }
    return;
  }
  StoveNotice(GBK("负重超载,无法合成"));
  FLastRequestTime = 0;
  // Overweight ends the whole run: the remaining count is dropped, not kept for later.
  if (vr_HighLevelSkill) vr_HighLevelSkill->FStoveCount = 0;
  StopCursor();
}

void Ttolv_GoldStoveForm::StopCursor() {
  // Goes through the global and not through this, because a result may arrive after the window has
  // closed. Clearing the time also stops AutoRepeat and hides the progress bar.
  if (vr_GoldStoveForm) vr_GoldStoveForm->FLastRequestTime = 0;
  if (!vr_Cursor) return;
  vr_Cursor->SetKind(0);
  vr_Cursor->SetActionMode(false);
}

void Ttolv_GoldStoveForm::RefiningResult(uint16_t ProductId) {
  Ttolv_HighLevelSkill* skill = vr_HighLevelSkill;
  if (skill && PorterHired()) {
    const uint32_t money = vr_Role1 ? vr_Role1->FMoney : 0;
    // Money is tested again after each result, as it may have run short since the choice. With a
    // servant this is what ends the run here, because the count stays as it is.
    if (money < static_cast<uint32_t>(ServantMoney(skill->FStoveGrade, AlchemyMode()))) {
      StopCursor();
      StoveNotice(GBK("雇用仆人状态下 金钱不足"));
      return;
    }
  } else if (skill) {
    // A count of 3 goes to 2, 1 and 0 over three results, and the third one stops the run, so
    // exactly three refinings are sent.
    --skill->FStoveCount;
    // A count that fell below 0 stops as one that reached it.
    if (skill->FStoveCount < 0) skill->FStoveCount = 0;
  }
  // The next refining is started from the window, which holds FProduct; with the window closed,
  // the result ends the run instead.
  if (skill && skill->FStoveCount != 0 && vr_GoldStoveForm) {
    vr_GoldStoveForm->StartRefining();
  } else {
    StopCursor();
    // The last result of a counted run: the merchant tool that gave the run
    // its 144 refinings is spent, and the tool items may be used again.
    if (skill && vr_Role1) vr_Role1->FMerchantTool = 0;
  }
  // Product id 0 is the server's sign for a failed refining. A failure has used up one of the
  // count like a success.
  StoveNotice(ProductId != 0 ? GBK("得到") + ItemNameOfProduct(ProductId) : GBK("合成失败"));
  if (vr_GoldStoveForm) vr_GoldStoveForm->FRepeatReady = 1;
}

void Ttolv_GoldStoveForm::AutoRepeat() {
  // Does nothing while FLastRequestTime is 0, which is how StopCursor and an overweight start
  // switch the repeat off.
  if (FLastRequestTime == 0 || !vr_HighLevelSkill || vr_HighLevelSkill->FStoveCount == 0) return;
  const uint32_t period = Form1 && Form1->FFastMode != 0 ? kFastRepeatMs : kRepeatMs;
  if (vr_NowTime - FLastRequestTime < period) return;
  // FRepeatReady lets one repeat request out per refining; StartRefining and RefiningResult allow
  // the next. Without it a slow answer would draw a further request after every period.
  if (FRepeatReady == 1) {
    if (vr_MsgSender) vr_MsgSender->SendCmd160_30();
    FRepeatReady = 0;
  }
  // Renewed even when nothing was sent, so the progress bar in Draw starts over with each period.
  FLastRequestTime = vr_NowTime;
}

void Ttolv_GoldStoveForm::DrawLevelText() {
  // The text moves down 3 pixels per frame and stops at 27, the first step past 25. Paint puts it
  // back to 0 when the mouse leaves the area.
  if (FTextSlide < 25) FTextSlide = static_cast<uint8_t>(FTextSlide + 3);
  TakeModeLabel();
  const std::string text = FModeLabel + "Lv:" + std::to_string(AlchemyLevel()) +
                           " Exp:" + std::to_string(vr_Role1 ? vr_Role1->FAlchemyExp : 0);
  // Centres the text around x 132 at 8 pixels per byte: 20 bytes start at 52. GBK characters have
  // two bytes and so count as 16 pixels.
  const int32_t x = 132 - static_cast<int32_t>(text.size()) * 8 / 2;
  WidgetCanvas().DrawText(0, Left + x, Top + 210 + FTextSlide, 0, 31, 0, 210, 20, text, true);
}

void Ttolv_GoldStoveForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  // Two strips cut from the ground picture are drawn again below it, which lengthens the window's
  // face to Top + 353, past the 312 pixels set as its height.
  c.DrawPictureRect(Picture, Left, Top + 288, TRect{0, 10, 262, 60}, true);
  c.DrawPictureRect(Picture, Left, Top + 333, TRect{0, 292, 262, 312}, true);
  c.DrawPicture(FPictures[0], Left + 11, Top + 12, true);
  c.DrawPictureRect(FPictures[3], Left + 11, Top + 260, TRect{0, 0, 230, 26}, true);
  c.DrawPictureRect(FPictures[3], Left + 240, Top + 260, TRect{292, 0, 302, 26}, true);
  if (FLastRequestTime != 0) {
    // The bar grows in steps of 1.5 seconds, since the division comes first: 15 seconds make 10
    // steps, and 10 * 110 / 100 gives 11 pixels.
    const int32_t w = static_cast<int32_t>((vr_NowTime - FLastRequestTime) / 1500) * 110 / 100;
    c.DrawPictureRect(FPictures[4], Left + 22, Top + 266, TRect{0, 0, w, 26}, true);
  }
}

void Ttolv_GoldStoveForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  // The level text is drawn before the pictures below, so where they overlap they cover it and it
  // seems to slide out from under them.
  if (StoveMouseIn(FLevelArea))
    DrawLevelText();
  else
    FTextSlide = 0;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(FPictures[1], Left + 11, Top + 190, true);
  // Level 100 fills the gauge's 230 pixels; level 50 shows 115.
  c.DrawPictureRect(FPictures[2], Left + 17, Top + 196, TRect{0, 0, AlchemyLevel() * 230 / 100, 26}, true);
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
