// The Q-pet shop: its controls, the list of kinds on sale, the choice, the
// purchase request, the scrolling and the drawing.
#include "windows/social/qe_pet_store_form.h"

#include <string>

#include "data/item_table.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "windows/social/pet_window_kit.h"
#include "windows/social/qe_pet_item_image.h"
#include "windows/social/qe_pet_store.h"
#include "world/own/role.h"

namespace pet_store_window {

using pet_window_kit::TFigurePlace;
// Shows the kinds on sale in a grid and turns a click into a purchase request. OpenPetStore makes
// the window once and calls Open, which clears the last choice before it refills the shared
// PetStoreList from the item records. SelectEntry copies a list entry into FSelection, FAppearance
// and FPrice, and the drawing and Buy then work from those. FTopRow and the thumb's Top describe
// one scroll position, so a change to either is carried over to the other.
constexpr TFigurePlace kFigurePlaces[] = {
    {20501, 395, 167}, {20502, 397, 175}, {20503, 401, 177}, {20504, 402, 181}, {20505, 395, 171}, {20506, 399, 172},
    {20507, 403, 160}, {20508, 399, 144}, {20509, 400, 170}, {20510, 401, 186}, {20511, 397, 188}, {20512, 403, 149},
    {20513, 392, 147}, {20514, 399, 160}, {20515, 397, 188}, {20516, 397, 148}, {20517, 400, 167}, {20518, 400, 193},
};

constexpr uint16_t kHintColour = 0xA815;
constexpr uint16_t kCaptionColour = 0x001F;

uint32_t OwnMoney() {
  return vr_Role1 ? vr_Role1->FMoney : 0;
}

}  // namespace pet_store_window

Tqe_PetStoreForm::Tqe_PetStoreForm() {
  using pet_window_kit::PictureButton;
  SetBounds(130, 60, 536, 425);
  Visible = 1;
  Picture = WidgetCanvas().PictureId("pad017");
  FListUpButton = PictureButton(this, "pad018", 249, 135, 17, 20, [this] { ScrollUp(); });
  FListDownButton = PictureButton(this, "pad019", 249, 274, 17, 20, [this] { ScrollDown(); });
  FListThumb = pet_window_kit::Thumb(this, 1, 245, kThumbMin, kThumbMin, kThumbMax);
  FListThumb->OnMove = [this] { ListThumbMoved(); };
  FListThumb->OnRelease = [this] { PlaceListThumb(); };
  FBuyButton = PictureButton(this, "pad020", 136, 348, 74, 30, [this] { Buy(); });
  FClearButton = PictureButton(this, "pad021", 324, 348, 74, 30, [this] { ClearSelection(); });
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = WidgetCanvas().PictureId("cls002");
  FCloseButton->SetBounds(471, 44, 16, 16);
  FMoneyLabel = pet_window_kit::AmountLabel(this, 110, 91);
  FPriceLabel = pet_window_kit::AmountLabel(this, 355, 270);
  PetStoreList();
  // Reset writes to both labels, so it has to run after they are made above.
  Reset();
  for (int32_t r = 0; r < kRows; ++r)
    for (int32_t c = 0; c < kColumns; ++c) {
      auto* cell = MakeChild<Tqe_PetItemImage>(this);
      cell->SetBounds(45 + 40 * c, 133 + 40 * r, 36, 36);
      cell->FColumn = c;
      cell->FRow = r;
      cell->FCellKind = 0;
      cell->FClickKind = 0;
      cell->Visible = 1;
      FCells[static_cast<size_t>(r * kColumns + c)] = cell;
    }
}

Tqe_PetStoreForm::~Tqe_PetStoreForm() {
  if (vr_PetStoreForm == this) vr_PetStoreForm = nullptr;
}

void Tqe_PetStoreForm::Open() {
  Reset();
  LoadEntries();
  if (MenuHandler) {
    // Close only queues the hiding, so a reopening before the manager's next pass has to take that
    // request back, or the window would vanish again.
    MenuHandler->CancelHide(this);
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

void Tqe_PetStoreForm::Reset() {
  FTopRow = 0;
  FSelection = 0;
  FAppearance = 0;
  FFrameInterval = 150;
  FLastFrameTick = vr_NowTime;
  FFrame = 0;
  FDirection = 5;
  FPrice = 0;
  FMoneyLabel->SetCaption(std::to_string(pet_store_window::OwnMoney()));
  FPriceLabel->SetCaption(std::string());
}

void Tqe_PetStoreForm::LoadEntries() {
  Tqe_PetStore& list = PetStoreList();
  // The list outlives each opening; without clearing, the same fourteen kinds would be appended
  // again until its 100 places were full.
  list.Clear();
  for (uint16_t kind : kKindsOnSale) {
    const Item3Record& r = ItemRecordOfId(kind);
    list.AddEntry(kind, 0, r.Price, r.FullDurability);
  }
  // Fourteen kinds give 14 / 5 = 2 with 4 left over, so 2 + 4 = 6 rows in all; with 4 visible,
  // FTopRow runs from 0 to 2, and at 2 the last row of kinds is the top one.
  FVisibleRows = kRows;
  // The list's rows and three more, so that its last row can reach the top.
  FRowTotal = list.FCount / kColumns + (list.FCount % kColumns != 0 ? 4 : 3);
}

void Tqe_PetStoreForm::SelectEntry(int32_t Position) {
  // EntryAt also answers a negative or too large position with an empty entry, so one test on Kind
  // covers blank cells and positions outside the list.
  const PetStoreEntry e = PetStoreList().EntryAt(Position);
  // A cell past the kinds on sale holds nothing to buy.
  if (e.Kind == 0) return;
  FAppearance = QPetAppearanceOfKind(e.Kind);
  FPrice = e.Price;
  FPriceLabel->SetCaption(std::to_string(FPrice));
  // Shifted by one because 0 means no choice: position 0 is kept as 1. The list's limit of 100
  // keeps the result within a byte.
  FSelection = static_cast<uint8_t>(Position + 1);
}

void Tqe_PetStoreForm::Buy() {
  if (FSelection != 0) {
    const PetStoreEntry e = PetStoreList().EntryAt(FSelection - 1);
    // The request carries the kind's distance from 52000, so 52019 goes out as 19; the test keeps
    // that number above zero.
    if (e.Kind > 52000 && vr_MsgSender) vr_MsgSender->SendPetStore(1, e.Kind - 52000);
  }
  Close();
}

void Tqe_PetStoreForm::ClearSelection() {
  FAppearance = 0;
  FSelection = 0;
  FPriceLabel->SetCaption(std::string());
}

void Tqe_PetStoreForm::Close() {
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  MenuHandler->QueueHide(this);
}

// -- Scrolling -----------------------------------------------------------------------------

void Tqe_PetStoreForm::ScrollUp() {
  if (FTopRow >= 1) --FTopRow;
  PlaceListThumb();
}

void Tqe_PetStoreForm::ScrollDown() {
  if (FTopRow < FRowTotal - FVisibleRows) ++FTopRow;
  PlaceListThumb();
}

void Tqe_PetStoreForm::PlaceListThumb() {
  const int32_t span = FRowTotal - FVisibleRows;
  if (span == 0) return;
  // Multiplied before dividing, as dividing first would lose the fraction: with a span of 2, row 1
  // puts the thumb at 155 + 100 * 1 / 2 = 205.
  FListThumb->Top = kThumbMin + (kThumbMax - kThumbMin) * FTopRow / span;
}

void Tqe_PetStoreForm::ListThumbMoved() {
  // The reverse of PlaceListThumb, rounded down: with a span of 2, a thumb at 230 gives 75 * 2 /
  // 100 = 1. The release then calls PlaceListThumb, which snaps it to 205.
  const int32_t top = (FListThumb->Top - kThumbMin) * (FRowTotal - FVisibleRows) / (kThumbMax - kThumbMin);
  FTopRow = top < 0 ? 0 : top;
}

// -- Drawing -------------------------------------------------------------------------------

TPoint Tqe_PetStoreForm::FigurePosition(int32_t Appearance) {
  return pet_window_kit::FigurePlaceOf(pet_store_window::kFigurePlaces, Appearance, TPoint{395, 170});
}

void Tqe_PetStoreForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void Tqe_PetStoreForm::DrawFigure() {
  if (FAppearance <= 0) return;
  pet_window_kit::StepFigureFrame(FFrameInterval, FLastFrameTick, FFrame);
  const TPoint p = FigurePosition(FAppearance);
  pet_window_kit::DrawPetFigure(Left + p.X, Top + p.Y, FAppearance, FDirection, FFrame);
}

void Tqe_PetStoreForm::DrawTexts() {
  using pet_store_window::kCaptionColour;
  using pet_window_kit::SmallText;
  // Widths here are 12 pixels for each GBK byte: ten Chinese characters and two letters make 22
  // bytes, hence 264.
  SmallText(Left + 170, Top + 33, GBK("欲购买Q宝请点选Q宝小图"), 264, pet_store_window::kHintColour);
  SmallText(Left + 73, Top + 91, GBK("钱财"), 48, kCaptionColour);
  SmallText(Left + 216, Top + 91, GBK("两"), 24, kCaptionColour);
  if (FSelection == 0) return;
  SmallText(Left + 320, Top + 270, GBK("价钱"), 48, kCaptionColour);
  SmallText(Left + 464, Top + 270, GBK("两"), 24, kCaptionColour);
}

void Tqe_PetStoreForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  DrawFigure();
  DrawTexts();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void OpenPetStore() {
  if (!vr_PetStoreForm) {
    vr_PetStoreForm = new Tqe_PetStoreForm();
    // Done only when the window is made, so later openings don't register it again.
    if (MenuHandler) MenuHandler->RegisterForm(vr_PetStoreForm);
  }
  vr_PetStoreForm->Open();
}
