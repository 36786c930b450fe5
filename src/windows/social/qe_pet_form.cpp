// The Q-pet window's controls, its opening, the copy of the pet's values, the
// feed list and its scrolling. The commands are in qe_pet_form_commands.cpp,
// the drawing in qe_pet_form_draw.cpp.
#include "windows/social/qe_pet_form.h"

#include <algorithm>

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "windows/social/qe_pet_item_image.h"
#include "windows/social/qe_pet_point_form.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace pet_window {

// A picture name with the trailing "s" of the simplified-character set when
// that set is configured.
std::string SetPicture(const std::string& Name) {
  return IsSimplifiedChinese(false) ? Name + "s" : Name;
}

// Picture is turned into an id once, here, so the name must already carry the suffix of the
// configured character set: callers pass it through SetPicture where the set has its own picture,
// and plain where it has not.
Tvr_Button* WindowButton(Tvr_GrBasic* Parent, const std::string& Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* b = MakeChild<Tvr_Button>(Parent);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->SetBounds(X, Y, W, H);
  return b;
}

// Axis 1 is the list thumb, whose Top is read back, and axis 0 the page thumb, whose Left is. Min
// and Max are in the same window coordinates as X and Y, because the placing and moving methods
// below compute with them directly.
Tvr_ScrollButton* Thumb(Tvr_GrBasic* Parent, uint8_t Axis, int32_t X, int32_t Y, int32_t Min, int32_t Max) {
  auto* t = MakeChild<Tvr_ScrollButton>(Parent);
  t->Picture = WidgetCanvas().PictureId("scr003");
  t->Axis = Axis;
  t->SetBounds(X, Y, 10, 10);
  t->SetMinPos(Min);
  t->SetMaxPos(Max);
  return t;
}

}  // namespace pet_window

Tqe_PetForm::Tqe_PetForm() {
  SetBounds(135, 58, 535, 421);
  Visible = 1;
  Picture = WidgetCanvas().PictureId("pad001");
  BuildControls();
  Reset();
  for (int32_t r = 0; r < kFeedRows; ++r)
    for (int32_t c = 0; c < kFeedColumns; ++c) {
      // The cells are stored row by row: row 2, column 1 is cell 2 * 4 + 1 = 9 and lies at (98,
      // 305). The step of 40 leaves 4 pixels between cells of 36.
      auto* cell = MakeChild<Tqe_PetItemImage>(this);
      cell->SetBounds(58 + 40 * c, 225 + 40 * r, 36, 36);
      cell->FColumn = c;
      cell->FRow = r;
      cell->FCellKind = 1;
      cell->FClickKind = 1;
      cell->Visible = 1;
      FFeedCells[static_cast<size_t>(r * kFeedColumns + c)] = cell;
    }
}

Tqe_PetForm::~Tqe_PetForm() {
  // Freed late after CloseAndForget, this window may find a newer one in vr_PetForm; the test
  // keeps that pointer from being cleared.
  if (vr_PetForm == this) vr_PetForm = nullptr;
}

// The handlers capture the bare window pointer, so the window has to outlive any handler that is
// running. CloseAndForget therefore queues the freeing instead of deleting at once.
void Tqe_PetForm::BuildControls() {
  using pet_window::SetPicture;
  using pet_window::WindowButton;
  const bool simplified = IsSimplifiedChinese(false);
  FScoldButton = WindowButton(this, SetPicture("pad006"), 72, 364, 48, 20);
  FScoldButton->OnClick = [this] { Scold(); };
  FPunishButton = WindowButton(this, SetPicture("pad007"), 138, 364, 48, 20);
  FPunishButton->OnClick = [this] { Punish(); };
  FAbandonButton = WindowButton(this, SetPicture("pad008"), 205, 364, 48, 20);
  FAbandonButton->OnClick = [this] { Abandon(); };
  FRenameButton = WindowButton(this, SetPicture("pad022"), 280, 364, 48, 20);
  FRenameButton->OnClick = [this] { Rename(); };
  // The simplified set's pictures of these two sit two pixels higher.
  FSkillsButton = WindowButton(this, SetPicture("pad010"), 351, simplified ? 362 : 364, 48, 20);
  FSkillsButton->OnClick = [this] { OpenSkills(); };
  FPointsButton = WindowButton(this, SetPicture("pad011"), 419, simplified ? 362 : 364, 48, 20);
  FPointsButton->OnClick = [this] { OpenPoints(); };
  FPetBankButton = WindowButton(this, SetPicture("pet002"), 172, 390, 48, 20);
  FPetBankButton->OnClick = [this] { OpenPetBank(); };
  FTimedActionButton = WindowButton(this, SetPicture("pet003"), 314, 390, 48, 20);
  FTimedActionButton->OnClick = [this] { StartTimedAction(); };
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = WidgetCanvas().PictureId("cls002");
  FCloseButton->SetBounds(463, 36, 16, 16);
  FListUpButton = WindowButton(this, "pad002", 222, 226, 16, 20);
  FListUpButton->OnClick = [this] { ScrollUp(); };
  FListDownButton = WindowButton(this, "pad003", 222, 323, 16, 20);
  FListDownButton->OnClick = [this] { ScrollDown(); };
  // While dragged, a thumb only sets the row or page; on release it jumps to the exact place of
  // that row or page. With 4 rows to scroll, a thumb dropped at 270 selects row 20 * 4 / 58 = 1
  // and settles at 250 + 58 / 4 = 264.
  FListThumb = pet_window::Thumb(this, 1, 218, kListThumbMin, kListThumbMin, kListThumbMax);
  FListThumb->OnMove = [this] { ListThumbMoved(); };
  FListThumb->OnRelease = [this] { PlaceListThumb(); };
  FPageLeftButton = WindowButton(this, "pad004", 269, 322, 21, 18);
  FPageLeftButton->OnClick = [this] { PageLeft(); };
  FPageRightButton = WindowButton(this, "pad005", 465, 322, 21, 18);
  FPageRightButton->OnClick = [this] { PageRight(); };
  FPageThumb = pet_window::Thumb(this, 0, kPageThumbMin, 320, kPageThumbMin, kPageThumbMax);
  FPageThumb->OnMove = [this] { PageThumbMoved(); };
  FPageThumb->OnRelease = [this] { PlacePageThumb(); };
}

void Tqe_PetForm::Reset() {
  FDirection = 5;
  // Counting from now holds the first figure frame for a full interval.
  FLastFrameTick = vr_NowTime;
  FFrameInterval = 150;
  // No figure is drawn until LoadPetValues has copied an appearance above 0.
  FAppearance = 0;
  FFrame = 0;
  FPage = 1;
  FPageCount = 1;
  FTopRow = 0;
  FRowTotal = 0;
  FVisibleRows = 3;
  FFeedCount = 0;
}

void Tqe_PetForm::Open() {
  LoadPetValues();
  RefreshFeedList();
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
  // A health of 50 gives no notice, 49 does. The value is asked for directly, since FHealth keeps
  // its old content when LoadPetValues returns early.
  if (GetCurQPetHealth() < 50 && vr_NoteForm) vr_NoteForm->ShowNotice(GBK("Q宝心情不好，无法用心帮你做事"), 0);
}

// Runs on Open and again from DrawValues on each paint, so changed values show without reopening
// the window. Without a companion it returns before touching anything, and the last copy stays on
// display. Fields cast to uint8_t can hold 0 to 255; growth and skills keep 32 bits.
void Tqe_PetForm::LoadPetValues() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  if (!own || !own->FPet) return;
  FAppearance = own->FPet->FAppearance;
  FKind = GetCurQPetKind();
  const std::string name = GetCurQPetName();
  // Ten bytes are five double-byte characters. One letter followed by five such characters is 11
  // bytes and is cut to 9, not 10, so that no character is split.
  FName = name.substr(0, vd::GbkCutPoint(name, 10));
  FLearning = static_cast<uint8_t>(GetCurQPetLearning());
  FStamina = static_cast<uint8_t>(GetCurQPetStamina());
  FStrength = static_cast<uint8_t>(GetCurQPetStrength());
  FSpeed = static_cast<uint8_t>(GetCurQPetSpeed());
  FTameness = static_cast<uint8_t>(GetCurQPetTameness());
  FGrowth = GetCurQPetGrowth();
  FSatiety = static_cast<uint8_t>(GetCurQPetSatiety());
  FFatigue = static_cast<uint8_t>(GetCurQPetFatigue());
  FHealth = static_cast<uint8_t>(GetCurQPetHealth());
  FMood = static_cast<uint8_t>(GetCurQPetMood());
  FState = static_cast<uint8_t>(GetCurQPetState());
  FGrowthPoints = static_cast<uint8_t>(GetCurQPetGrowthPoints());
  FKindItem = vr_Role1 ? static_cast<uint16_t>(vr_Role1->GetCurQPetKindItem()) : 0;
  // Skills are numbered from 1, the array from 0.
  for (int32_t n = 1; n <= 7; ++n) FSkills[static_cast<size_t>(n - 1)] = GetCurQPetSkill(n);
}

// Rebuilds the list from nothing in bag order. An index into FFeedList is therefore not a bag
// position, and it may name another item after the next refresh.
void Tqe_PetForm::RefreshFeedList() {
  FFeedCount = 0;
  if (vr_Role1) {
    const Tvr_Role::TBag& bag = vr_Role1->FBags[2];
    // The stored length is held between 0 and the array's size, so the loop cannot read outside
    // Entries.
    const int32_t used = bag.UsedLength < 0 ? 0 : std::min(bag.UsedLength, Tvr_Role::kBagEntries);
    for (int32_t i = 0; i < used && FFeedCount < kFeedCapacity; ++i) {
      const BagEntry& e = bag.Entries[static_cast<size_t>(i)];
      if (e.ItemId < kFirstFeed || e.ItemId > kLastFeed) continue;
      // The values are matched by position with the fields of PetFeedEntry: Durability goes to
      // Byte and Extra to Price. Reordering that struct would mix them up silently.
      FFeedList[static_cast<size_t>(FFeedCount++)] = PetFeedEntry{e.ItemId, e.Value, e.Durability, e.Extra};
    }
  }
  // Nine feeds give 9 / 4 + 3 = 5 rows and, with 3 visible, a highest top row of 2, which is the
  // row of the ninth feed. One to four feeds give 3 rows and nothing to scroll; an empty list
  // gives 2.
  FVisibleRows = 3;
  // The list's rows plus two, so that the last row can scroll to the top.
  FRowTotal = FFeedCount / 4 + (FFeedCount % 4 != 0 ? 3 : 2);
}

PetFeedEntry Tqe_PetForm::FeedAt(int32_t Index) const {
  // The empty entry has item id 0, below kFirstFeed, so Feed ignores a click on a cell past the
  // end of the list.
  if (Index < 0 || Index >= FFeedCount) return PetFeedEntry{};
  return FFeedList[static_cast<size_t>(Index)];
}

// -- Scrolling -----------------------------------------------------------------------------

void Tqe_PetForm::ScrollUp() {
  if (FTopRow >= 1) --FTopRow;
  PlaceListThumb();
}

void Tqe_PetForm::ScrollDown() {
  // For an empty list the right side is 2 - 3 = -1, so the top row stays at 0. The comparison has
  // to remain signed for this.
  if (FTopRow < FRowTotal - FVisibleRows) ++FTopRow;
  PlaceListThumb();
}

// Inverse of ListThumbMoved: row 1 of a span of 2 puts the thumb at 250 + 58 * 1 / 2 = 279. A span
// of 0, as with one to four feeds, would divide by zero, so the thumb is left where it is.
void Tqe_PetForm::PlaceListThumb() {
  const int32_t span = FRowTotal - FVisibleRows;
  if (span == 0 || !FListThumb) return;
  FListThumb->Top = kListThumbMin + (kListThumbMax - kListThumbMin) * FTopRow / span;
}

void Tqe_PetForm::ListThumbMoved() {
  // The division truncates, so with a span of 2 the thumb selects row 0 up to 278, row 1 from 279
  // and row 2 only at 308. For an empty list the span is -1 and the result can be negative, hence
  // the clamp to 0.
  const int32_t top = (FListThumb->Top - kListThumbMin) * (FRowTotal - FVisibleRows) / (kListThumbMax - kListThumbMin);
  FTopRow = top < 0 ? 0 : top;
}

void Tqe_PetForm::PageLeft() {
  if (FPage > 1) --FPage;
  PlacePageThumb();
}

void Tqe_PetForm::PageRight() {
  if (FPage < FPageCount) ++FPage;
  PlacePageThumb();
}

void Tqe_PetForm::PlacePageThumb() {
  if (!FPageThumb) return;
  // A single page would make the divisor below 0; the thumb rests at the left end instead.
  if (FPageCount <= 1) {
    FPageThumb->Left = kPageThumbMin;
    return;
  }
  FPageThumb->Left = kPageThumbMin + (kPageThumbMax - kPageThumbMin) * (FPage - 1) / (FPageCount - 1);
}

void Tqe_PetForm::PageThumbMoved() {
  // With three pages, a thumb at 371 gives 78 * 2 / 155 + 1 = 2. The result is limited to
  // 1..FPageCount as an int, before it is narrowed to the byte field.
  const int32_t page = (FPageThumb->Left - kPageThumbMin) * (FPageCount - 1) / (kPageThumbMax - kPageThumbMin) + 1;
  FPage = static_cast<uint8_t>(page < 1 ? 1 : page > FPageCount ? FPageCount : page);
}

// -- Opening -------------------------------------------------------------------------------

void OpenQPetWindow() {
  if (!vr_PetForm) {
    vr_PetForm = new Tqe_PetForm();
    if (MenuHandler) MenuHandler->RegisterForm(vr_PetForm);
  }
  // The answer is not awaited: the window opens with the values at hand, and the copy made on each
  // paint picks up later ones.
  if (vr_MsgSender) vr_MsgSender->SendCmd151_25();
  vr_PetForm->Open();
}
