/*
 * Runs the product window from list line to chosen recipe. A click turns into an absolute index,
 * SelectProduct stores the product, and ShowRecipe fills both FRecipe and the text box from the
 * shared recipe book. CopyRecipe looks the record up again for a compose. The window ends through
 * CloseClick or Finish, which free the book and empty the global before the form itself is
 * released. OilAnswer stands apart from the window and handles the reply to the violet-oil
 * question.
 */
#include "features/economy/synthesis/keld_com_choose_form2.h"

#include "base/file_log.h"
#include "data/item_table.h"
#include "features/economy/synthesis/keld_com_choose_form1.h"
#include "features/professions/high_level_skill.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/cursor_compose_time.h"
#include "ui/keld_list_box3.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "windows/items/item_form.h"
#include "world/own/role.h"

TKeld_ComChooseForm2* vr_ComChooseForm2 = nullptr;

namespace keld_com_form2_detail {

// Under simplified Chinese the picture name gets an "s", so "ivt003" becomes "ivt003s".
std::string ProductWindowPicture(const std::string& Name) {
  return IsSimplifiedChinese(false) ? Name + "s" : Name;
}

Tvr_Button* ProductWindowButton(Tvr_Form* Parent, int32_t X, int32_t Y, int32_t W, const std::string& Picture,
                                TNotifyEvent Click) {
  auto* b = MakeChild<Tvr_Button>(Parent);
  b->SetBounds(X, Y, W, 20);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->OnClick = std::move(Click);
  return b;
}

}  // namespace keld_com_form2_detail

using namespace keld_com_form2_detail;

TKeld_ComChooseForm2::TKeld_ComChooseForm2() {
  GetRecipeBook();
  Picture = WidgetCanvas().PictureId("Get003");
  SetBounds(290, 64, 400, 360);
  Visible = 0;
  ProductList = MakeChild<TKeld_ListBox3>(this);
  ProductList->SetBounds(40, 44, 180, 260);
  ProductList->SetLineHeight(18);
  ProductList->SetAutoSize(0);
  // The row counts within the shown page, so page 2, row 3 gives 2 * 14 + 3 = 31. A negative row
  // means no selection and keeps the chosen product.
  ProductList->OnSelect = [this](int32_t Row) {
    if (Row >= 0) SelectProduct(int64_t{FPage} * RowsPerPage + Row);
  };
  RecipeList = MakeChild<TKeld_ListBox4>(this);
  RecipeList->SetBounds(180, 154, 200, 150);
  RecipeList->SetLineHeight(18);
  RecipeList->SetAutoSize(0);
  ComposeButton = ProductWindowButton(this, 96, 327, 48, ProductWindowPicture("ivt003"), [this] { DoCompose(); });
  AutoButton = ProductWindowButton(this, 178, 327, 48, ProductWindowPicture("ato001"), [this] { AutoClick(); });
  CloseButton = ProductWindowButton(this, 260, 327, 48, ProductWindowPicture("ivt004"), [this] { CloseClick(); });
  PageUpButton = ProductWindowButton(this, 357, 43, 17, "Scr001", [this] { PageUpClick(); });
  PageDownButton = ProductWindowButton(this, 357, 305, 17, "Scr002", [this] { PageDownClick(); });
}

TKeld_ComChooseForm2::~TKeld_ComChooseForm2() {
  FreeRecipeBook();
  if (vr_ComChooseForm2 == this) vr_ComChooseForm2 = nullptr;
}

void TKeld_ComChooseForm2::SelectProduct(int64_t Index) {
  // Choosing the same line again skips the lookup; the recipe box still holds its text, even after
  // a page turn hid it.
  if (Index == FLastSelected) return;
  FProductId = ProductAt(Index);
  FLastSelected = static_cast<int32_t>(Index);
  ShowRecipe(static_cast<uint16_t>(FProductId));
}

uint16_t TKeld_ComChooseForm2::ProductAt(int64_t Index) const {
  // An index outside the array gives 0, the value that RecipeNumber and DoCompose treat as no
  // product.
  return Index >= 0 && Index < kMaxProducts ? FProductIds[static_cast<size_t>(Index)] : 0;
}

uint8_t TKeld_ComChooseForm2::ProductAttrAt(int64_t Index) const {
  return Index >= 0 && Index < kMaxProducts ? FProductAttrs[static_cast<size_t>(Index)] : 0;
}

void TKeld_ComChooseForm2::ShowRecipe(uint16_t ProductId) {
  FProductId = ProductId;
  const TKeld_ComPos& book = GetRecipeBook();
  const TKeld_ComPos::TComposeRecipe* r = book.Recipe(book.RecipeNumber(ProductId));
  // A product without a recipe leaves an empty record here, so no materials of the former product
  // remain.
  FRecipe = r ? *r : TKeld_ComPos::TComposeRecipe{};
  RecipeList->Clear();
  for (const std::string& line : book.RecipeText(ProductId)) RecipeList->AddItem(line);
}

// Looks the product up afresh, which also reloads the book if it was freed meanwhile. The number
// returned is the one the compose request carries.
uint16_t TKeld_ComChooseForm2::CopyRecipe() {
  const TKeld_ComPos& book = GetRecipeBook();
  const uint16_t number = book.RecipeNumber(static_cast<uint16_t>(FProductId));
  const TKeld_ComPos::TComposeRecipe* r = book.Recipe(number);
  if (!r) {
    WriteErrorLog("synthesis: no recipe makes product " + std::to_string(FProductId));
    return 0;
  }
  FRecipe = *r;
  return number;
}

void TKeld_ComChooseForm2::PageDownClick() {
  const int32_t lines = static_cast<int32_t>(ProductList->Items.size());
  // Rounds the pages up and counts from 0: 30 lines give 2 + 1 - 1 = 2, 28 lines give 1. An empty
  // list gives -1, so the page never advances.
  const int32_t last = lines / RowsPerPage + (lines % RowsPerPage != 0 ? 1 : 0) - 1;
  if (FPage >= last) return;
  ++FPage;
  // The selected row is relative to the page and would mark another product after the turn; -1
  // also makes Paint hide the recipe.
  ProductList->Selected = -1;
}

void TKeld_ComChooseForm2::PageUpClick() {
  if (FPage <= 0) return;
  ProductList->Selected = -1;
  --FPage;
}

// Unlike Finish, this keeps the last compose time as it is and resets the work skill selector and
// the result entry.
void TKeld_ComChooseForm2::CloseClick() {
  FreeRecipeBook();
  if (vr_ComChooseForm2 == this) vr_ComChooseForm2 = nullptr;
  RefreshRememberedBeltSlot();
  if (vr_Role1) vr_Role1->FWorkSkillSelector = 0;
  if (vr_HighLevelSkill) vr_HighLevelSkill->FResultEntry = 0;
  ReleaseWindow();
}

void TKeld_ComChooseForm2::Finish() {
  FreeRecipeBook();
  // DoCompose measures its 1500 pause from this time.
  vr_CursorLastComposeTime = vr_NowTime;
  if (vr_ComChooseForm2 == this) vr_ComChooseForm2 = nullptr;
  RefreshRememberedBeltSlot();
  // Comes last, because without a window manager the form is freed at once and no member may be
  // touched afterwards.
  ReleaseWindow();
}

void TKeld_ComChooseForm2::Paint(Tvr_MenuHandler& Manager) {
  // The recipe shows only while a product line is selected.
  RecipeList->Visible = ProductList->Selected != -1 ? 1 : 0;
  PaintSynthesis(Manager);
}

TKeld_ComChooseForm2& OpenComChooseForm2(int32_t Category) {
  if (!vr_ComChooseForm2) {
    vr_ComChooseForm2 = new TKeld_ComChooseForm2();
    if (MenuHandler) MenuHandler->RegisterForm(vr_ComChooseForm2);
  }
  // Runs for a window already open too, so opening it again switches its category.
  vr_ComChooseForm2->SelectCategory(Category);
  if (MenuHandler)
    MenuHandler->QueueShow(vr_ComChooseForm2);
  else
    vr_ComChooseForm2->Visible = 1;
  return *vr_ComChooseForm2;
}

// The violet oil shortens an ultimate-art practice; the item window's check
// decides whether the book is used, with the oil or without it.
void OilAnswer(bool OK, int32_t /*Tag*/) {
  Tvr_OKCancelForm* form = vr_ConfirmForm;
  if (!form || !vr_Role1 || !vr_ItemForm) return;
  const uint16_t id = form->FOilItemId, value = form->FOilItemValue;
  const uint8_t byte = form->FOilItemByte;
  const uint16_t art = ItemRecordOfId(id).ItemValue;
  // Set before the check and taken back when the practice is refused.
  if (OK) form->FOilUsed = 1;
  if (!vr_ItemForm->BeginUltimateArtPractice(art)) {
    if (OK) form->FOilUsed = 0;
    return;
  }
  // The question kept no position, so the book is found again by id, value and durability
  // together; the first match is used.
  const auto& entries = vr_Role1->FBags[2].Entries;
  int32_t index = -1;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].ItemId == id && entries[i].Value == value && entries[i].Durability == byte) {
      index = static_cast<int32_t>(i);
      break;
    }
  if (index < 0) {
    WriteErrorLog("violet oil: the book is no longer in the bag");
    return;
  }
  vr_Role1->UseBagEntry(7, index, OK ? 28408 : 0);
  if (vr_CommandForm) {
    vr_CommandForm->FItemId = id;
    vr_CommandForm->FItemValue = value;
    vr_CommandForm->FItemByte = byte;
  }
}
