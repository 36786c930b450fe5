// The pet trade window: its controls, the trade's lists and money, the
// settlement and cancellation, the release of reserved bag entries, the
// players' actions and the scrolling. The drawing is in
// qe_pet_trade_form_draw.cpp.
#include "windows/social/qe_pet_trade_form.h"

#include <algorithm>

#include "data/item_table.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/social/pet_window_kit.h"
#include "windows/social/qe_item_select_form.h"
#include "windows/social/qe_pet_item_image.h"
#include "world/own/item_kind_lists.h"
#include "world/own/role.h"
#include "world/people/people_ops.h"

namespace pet_trade_window {

// Keeps one trade's state in two lists, FOffered for goods and FPets for pet kinds, plus FMoney,
// and turns button clicks into requests. Asking to offer or withdraw something leaves the lists
// and money alone; AddTradeEntry, RemoveOfferedItem and SetMoney change them when they are called.
// FMode decides whose bags follow: the partner's goods leave his bags as they are entered and come
// back on removal or cancellation, while the owner receives them only in Settle. A change to the
// offered goods ends in RecountRows, whose row total the list scrolling works from.
void Notice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

const std::string& OwnerRefusal() {
  return GBK("拥有Q宝的交易方,无法使用此按钮!");
}

// One item group of request 151, 23: id and value low byte first, the byte, 1.
std::string ItemGroup(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  // An item id of 52001 (0xCB21) starts the group as 21 CB. The cast adds Byte as one raw
  // character, so the group is six bytes long.
  return Tvr_MsgSender::PackWord(ItemId) + Tvr_MsgSender::PackWord(Value) + static_cast<char>(Byte) + '\x01';
}

// The first free place (id 0) at or below Count, within the list; -1 when the
// list is full.
int32_t FirstFreePlace(const std::array<Rqe_ItemType, Tqe_PetTradeForm::kOfferCapacity>& List, int32_t Count) {
  // Removals leave gaps, so the filled places need not be the first ones. Among the first Count +
  // 1 places one must be free: with places 1 and 2 filled and Count 2, the scan covers 0 to 2 and
  // returns 0. At Count 350 the limit stays at 349, the last index.
  const int32_t last = std::min(std::max(Count, 0), Tqe_PetTradeForm::kOfferCapacity - 1);
  for (int32_t i = 0; i <= last; ++i)
    if (List[static_cast<size_t>(i)].ItemId == 0) return i;
  return -1;
}

// Every filled entry of the list (pets left out when asked) goes into the own
// bags and is cleared.
void ListIntoBags(std::array<Rqe_ItemType, Tqe_PetTradeForm::kOfferCapacity>& List, bool SkipPets) {
  for (Rqe_ItemType& e : List) {
    if (e.ItemId == 0 || (SkipPets && IsQPetKindItem(e.ItemId))) continue;
    if (vr_Role1) vr_Role1->AddBagItem(e.ItemId, e.Value, e.Byte, 0);
    // Clearing the entry keeps a second pass from adding the same goods again; skipped pets stay
    // in the list.
    e = Rqe_ItemType{};
  }
}

}  // namespace pet_trade_window

Tqe_PetTradeForm::Tqe_PetTradeForm() {
  using pet_window_kit::PictureButton;
  SetBounds(150, 50, 536, 425);
  Visible = 1;
  Picture = WidgetCanvas().PictureId("pad012");
  FTrackPicture = WidgetCanvas().PictureId("scr004");
  FCloseButton = PictureButton(this, "cls002", 477, 45, 16, 16, [this] { CancelTrade(); });
  FPageLeftButton = PictureButton(this, "pad013", 73, 329, 21, 17, [this] { PageLeft(); });
  FPageRightButton = PictureButton(this, "pad014", 280, 329, 21, 17, [this] { PageRight(); });
  FConfirmButton = PictureButton(this, "pad015", 145, 368, 76, 30, [this] { ConfirmTrade(); });
  FWithdrawButton = PictureButton(this, "pad016", 322, 367, 76, 30, [this] { WithdrawConfirmation(); });
  FMoneyButton = PictureButton(this, pet_window_kit::PairPicture("sil001"), 417, 329, 38, 23, [this] { AskMoney(); });
  FPageThumb = pet_window_kit::Thumb(this, 0, kPageThumbMin, 330, kPageThumbMin, kPageThumbMax);
  FPageThumb->OnMove = [this] { PageThumbMoved(); };
  FPageThumb->OnRelease = [this] { PlacePageThumb(); };
  FItemsButton = PictureButton(this, "pad23", 443, 74, 24, 38, [this] { OpenItemPicker(); });
  FListUpButton = PictureButton(this, "pad018", 445, 116, 17, 20, [this] { ScrollUp(); });
  FListDownButton = PictureButton(this, "pad019", 445, 301, 17, 20, [this] { ScrollDown(); });
  FListThumb = pet_window_kit::Thumb(this, 1, 443, kListThumbMin, kListThumbMin, kListThumbMax);
  FListThumb->OnMove = [this] { ListThumbMoved(); };
  FListThumb->OnRelease = [this] { PlaceListThumb(); };
  FMoneyLabel = pet_window_kit::AmountLabel(this, 313, 333);
  Reset();
  for (int32_t r = 0; r < kRows; ++r)
    for (int32_t c = 0; c < kColumns; ++c) {
      auto* cell = MakeChild<Tqe_PetItemImage>(this);
      cell->SetBounds(358 + 40 * c, 76 + 40 * r, 36, 36);
      cell->FColumn = c;
      cell->FRow = r;
      cell->FCellKind = 2;
      cell->FClickKind = 2;
      cell->Visible = 1;
      FCells[static_cast<size_t>(r * kColumns + c)] = cell;
    }
}

Tqe_PetTradeForm::~Tqe_PetTradeForm() {
  // AskMoney's pending answer compares this pointer with its window, so the pointer must not
  // outlive the window.
  if (vr_PetTradeForm == this) vr_PetTradeForm = nullptr;
}

// -- The trade's state ---------------------------------------------------------------------

void Tqe_PetTradeForm::Reset() {
  FTopRow = 0;
  FPet = TTradedPet{};
  FPage = 1;
  FPageCount = 3;
  FAppearance = 0;
  FFrameInterval = 150;
  FLastFrameTick = vr_NowTime;
  FFrame = 0;
  FDirection = 5;
  FMoney = 0;
  FOffered.fill(Rqe_ItemType{});
  FOfferCount = 0;
  FPets.fill(Rqe_ItemType{});
  FPetCount = 0;
  FPartnerConfirmed = 0;
  FMoneyLabel->SetCaption(std::string());
  FTradeInProgress = 1;
  FEditing = 1;
}

void Tqe_PetTradeForm::Open(uint8_t Mode) {
  // Wipes the pet, lists and money, so SetPet and the entries of a new trade have to come after
  // Open. FMode is not part of Reset and is set here.
  Reset();
  FMode = Mode;
  if (MenuHandler) {
    MenuHandler->CancelHide(this);
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

void Tqe_PetTradeForm::SetPet(int32_t Kind, uint8_t Tameness, int32_t Growth, uint8_t Satiety, uint8_t Fatigue,
                              uint8_t Learning, uint8_t Strength, uint8_t Stamina, uint8_t Speed, uint8_t Condition,
                              uint8_t State, uint8_t GrowthPoints, const std::string& OwnerName,
                              const std::string& PartnerName) {
  FPet.Kind = Kind;
  FPet.Tameness = Tameness;
  FPet.Growth = Growth;
  FPet.Satiety = Satiety;
  FPet.Fatigue = Fatigue;
  FPet.Learning = Learning;
  FPet.Strength = Strength;
  FPet.Stamina = Stamina;
  FPet.Speed = Speed;
  FPet.Condition = Condition;
  FPet.GrowthPoints = GrowthPoints;
  FPet.Mood = PetMoodClass(Condition);
  FPet.State = IsValueOne(State);
  FAppearance = QPetAppearanceOfKind(Kind);
  FOwnerName = OwnerName;
  FPartnerName = PartnerName;
}

void Tqe_PetTradeForm::OfferOwnPet() {
  const int32_t kind = GetCurQPetKind();
  // The id travels as a 16-bit word, so a larger kind is refused rather than cut short; zero or
  // below counts as no pet.
  if (kind <= 0 || kind > 0xFFFF || !vr_MsgSender) return;
  const auto id = static_cast<uint16_t>(kind);
  vr_MsgSender->SendCmd151_23(1, pet_trade_window::ItemGroup(id, 0, ItemRecordOfId(id).FullDurability));
}

void Tqe_PetTradeForm::AddTradeEntry(uint16_t ItemId, uint16_t Value, const std::string& Text, int32_t Number,
                                     uint8_t Byte) {
  const bool pet = IsQPetKindItem(ItemId);
  auto& list = pet ? FPets : FOffered;
  int32_t& count = pet ? FPetCount : FOfferCount;
  const int32_t place = pet_trade_window::FirstFreePlace(list, count);
  // A full list takes nothing more from the server.
  if (place < 0) return;
  list[static_cast<size_t>(place)] = Rqe_ItemType{ItemId, Value, Byte, Number, Text, 0, 0};
  ++count;
  // The partner's goods leave his bags on entry, not at settlement; RemoveOfferedItem and
  // Cancelled give them back, and Settle relies on them being gone already.
  if (!pet && FMode == 2 && vr_Role1) vr_Role1->RemoveBagItem(ItemId, Value, Byte, 0);
  RecountRows();
}

void Tqe_PetTradeForm::RemoveOfferedItem(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  for (Rqe_ItemType& e : FOffered) {
    // A cleared place has id 0 and is passed over, so a call with id 0 removes nothing and doesn't
    // lower the count.
    if (e.ItemId == 0 || e.ItemId != ItemId || e.Value != Value || e.Byte != Byte) continue;
    e.ItemId = 0;
    e.Value = 0;
    e.Byte = 0;
    e.Flag = 0;
    --FOfferCount;
    if (FMode == 2 && vr_Role1) vr_Role1->AddBagItem(ItemId, Value, Byte, 0);
    break;
  }
  RecountRows();
}

void Tqe_PetTradeForm::RecountRows() {
  // Five offered items give 5 / 2 + 6 = 8 rows and four give 4 / 2 + 5 = 7; with 6 visible, the
  // top row can reach 2 and 1, the last row of items in both cases.
  FVisibleRows = kRows;
  // The list's rows and five more, so that its last row can reach the top.
  FRowTotal = FOfferCount / kColumns + (FOfferCount % 2 != 0 ? 6 : 5);
}

void Tqe_PetTradeForm::SetMoney(uint32_t Amount) {
  FMoney = Amount;
  FMoneyLabel->SetCaption(std::to_string(FMoney));
}

void Tqe_PetTradeForm::Settle() {
  if (FMode == 1) {
    if (vr_Role1) vr_Role1->FMoney += FMoney;
    // The owner's goods enter his bags only now. AddTradeEntry has already sent pet kinds to
    // FPets, so skipping them here is a second guard.
    pet_trade_window::ListIntoBags(FOffered, true);
  } else if (FMode == 2) {
    if (vr_Role1) vr_Role1->FMoney -= FMoney;
    pet_trade_window::ListIntoBags(FPets, false);
  }
  FTradeInProgress = 1;
}

void Tqe_PetTradeForm::Cancelled() {
  if (FMode == 2) {
    pet_trade_window::ListIntoBags(FOffered, false);
    FOffered.fill(Rqe_ItemType{});
    FOfferCount = 0;
  }
  FTradeInProgress = 0;
}

void Tqe_PetTradeForm::Close() {
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  MenuHandler->QueueHide(this);
}

int32_t Tqe_PetTradeForm::ReleaseReservedBagEntry(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  if (!vr_Role1) return -1;
  const int32_t kind = ItemRecordOfId(ItemId).Kind;
  int32_t list = 0;
  if (IsItemKindOfList1(kind))
    list = 1;
  else if (IsItemKindOfList2(kind))
    list = 2;
  else if (IsItemKindOfList3(kind))
    list = 3;
  else if (IsItemKindOfList4(kind))
    list = 4;
  if (list == 0) return -1;
  Tvr_Role::TBag& bag = vr_Role1->FBags[static_cast<size_t>(list - 1)];
  // Keeps the loop within the entry array even if the stored length is out of range.
  const int32_t used = std::clamp(bag.UsedLength, 0, Tvr_Role::kBagEntries);
  for (int32_t i = 0; i < used; ++i) {
    BagEntry& e = bag.Entries[static_cast<size_t>(i)];
    // The state is part of the match: an equal item that isn't reserved is left alone, and one
    // call releases at most one entry.
    if (e.State != kReservedState || e.ItemId != ItemId || e.Value != Value || e.Durability != Byte) continue;
    e.State = 0;
    return i;
  }
  return -1;
}

Rqe_ItemType Tqe_PetTradeForm::OfferAt(int32_t Index) const {
  if (Index < 0 || Index >= kOfferCapacity) return Rqe_ItemType{};
  return FOffered[static_cast<size_t>(Index)];
}

// -- The players' actions ----------------------------------------------------------------

void Tqe_PetTradeForm::CancelTrade() {
  // The window stays until the server answers.
  if (vr_MsgSender) vr_MsgSender->SendCmd151_22(0);
}

void Tqe_PetTradeForm::ConfirmTrade() {
  // From here AskMoney and OpenItemPicker do nothing for the partner until FEditing is 1 again, as
  // Reset sets it.
  FEditing = 0;
  if (vr_MsgSender) vr_MsgSender->SendCmd151_22(1);
}

void Tqe_PetTradeForm::WithdrawConfirmation() {
  if (vr_MsgSender) vr_MsgSender->SendCmd151_22(2);
}

void Tqe_PetTradeForm::AskMoney() {
  if (FMode == 1) return pet_trade_window::Notice(pet_trade_window::OwnerRefusal());
  if (FEditing != 1 || !vr_TextInputForm) return;
  vr_TextInputForm->AskNumber(GBK("请输入交易金额"), 0, [this](bool Ok, int32_t Amount) {
    // Answered after the trade window was freed: nothing to offer for.
    if (vr_PetTradeForm == this) MoneyEntered(Ok, Amount);
  });
}

void Tqe_PetTradeForm::MoneyEntered(bool Ok, int32_t Amount) {
  if (!Ok || Amount < 0) return;
  if (vr_MsgSender) vr_MsgSender->SendCmd151_24(Amount);
}

void Tqe_PetTradeForm::OpenItemPicker() {
  if (FMode == 1) return pet_trade_window::Notice(pet_trade_window::OwnerRefusal());
  if (FEditing != 1) return;
  if (!FItemPicker) {
    // This window owns the picker and the manager gets a plain pointer; it is made and registered
    // once, then reused.
    FItemPicker = std::make_unique<Tqe_ItemSelectForm>();
    if (MenuHandler) MenuHandler->RegisterForm(FItemPicker.get());
  }
  FItemPicker->ShowPicker(0);
}

void Tqe_PetTradeForm::WithdrawItem(int32_t Index) {
  if (FMode == 1) return;
  // An id of 0 in the copy stands for an empty place or an index outside the list. The entry
  // itself stays until RemoveOfferedItem takes it out.
  const Rqe_ItemType e = OfferAt(Index);
  if (e.ItemId == 0 || !vr_MsgSender) return;
  vr_MsgSender->SendCmd151_23(2, pet_trade_window::ItemGroup(e.ItemId, e.Value, e.Byte));
}

// -- Scrolling -----------------------------------------------------------------------------

void Tqe_PetTradeForm::PageLeft() {
  if (FPage > 1) --FPage;
  PlacePageThumb();
}

void Tqe_PetTradeForm::PageRight() {
  if (FPage < 3) ++FPage;
  PlacePageThumb();
}

void Tqe_PetTradeForm::PlacePageThumb() {
  // Three pages share a travel of 165: page 1 is at 97, page 2 at 97 + 165 / 2 = 179, page 3 at
  // 262.
  FPageThumb->Left = kPageThumbMin + (kPageThumbMax - kPageThumbMin) * (FPage - 1) / 2;
}

void Tqe_PetTradeForm::PageThumbMoved() {
  // Rounds down, so a thumb at 200 gives 103 * 2 / 165 + 1 = 2, and the release snaps it to 179;
  // page 3 needs the full travel, 262.
  const int32_t page = (FPageThumb->Left - kPageThumbMin) * 2 / (kPageThumbMax - kPageThumbMin) + 1;
  FPage = static_cast<uint8_t>(std::clamp(page, 1, 3));
}

void Tqe_PetTradeForm::ScrollUp() {
  if (FTopRow >= 1) --FTopRow;
  PlaceListThumb();
}

void Tqe_PetTradeForm::ScrollDown() {
  if (FTopRow < FRowTotal - FVisibleRows) ++FTopRow;
  PlaceListThumb();
}

void Tqe_PetTradeForm::PlaceListThumb() {
  const int32_t span = FRowTotal - FVisibleRows;
  // One or two offered items make 6 rows, all visible, so the span is 0 and can't be a divisor.
  if (span == 0) return;
  FListThumb->Top = kListThumbMin + (kListThumbMax - kListThumbMin) * FTopRow / span;
}

void Tqe_PetTradeForm::ListThumbMoved() {
  // With five items the span is 2: a thumb at 220 gives 84 * 2 / 153 = 1, and the release puts it
  // at 212.
  const int32_t top = (FListThumb->Top - kListThumbMin) * (FRowTotal - FVisibleRows) / (kListThumbMax - kListThumbMin);
  // Before the first recount, or with no items, the span is negative and the result can be too; it
  // is then held at row 0.
  FTopRow = top < 0 ? 0 : top;
}
