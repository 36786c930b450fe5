// The boarded Q-pet list: its buttons, the days in board and what they
// change, taking a pet back, and the drawing.
#include "windows/social/qe_pet_list_form.h"

#include <algorithm>
#include <string>

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/social/game_date_text.h"
#include "windows/social/pet_window_kit.h"
#include "windows/social/qe_pet_form.h"
#include "world/own/role.h"
#include "world/people/people_ops.h"
#include "world/scene/scene_ctrl.h"

namespace pet_list_window {

using pet_window_kit::TFigurePlace;
// Each entry is an appearance followed by the figure's offset from the window's corner. With the
// window at (100, 60), appearance 20501 is drawn at (470, 279). FigurePosition hands the lookup a
// fallback of (370, 222), so an appearance added without an entry here depends on that.
constexpr TFigurePlace kFigurePlaces[] = {
    {20501, 370, 219}, {20502, 372, 227}, {20503, 376, 229}, {20504, 377, 233}, {20505, 370, 223}, {20506, 374, 224},
    {20507, 378, 212}, {20508, 374, 196}, {20509, 375, 222}, {20510, 376, 238}, {20511, 372, 245}, {20512, 378, 212},
    {20513, 367, 210}, {20514, 374, 212}, {20515, 372, 240}, {20516, 372, 209}, {20517, 375, 219}, {20518, 375, 232},
};

constexpr uint16_t kLabelColour = 0xFFE0;
constexpr uint16_t kValueColour = 0xFFFF;
constexpr uint16_t kRed = 0xF800;

void Label(int32_t X, int32_t Y, const std::string& Text) {
  // The width is counted from GBK text, two bytes to a Chinese character and 24 for each: a label
  // of four characters has 8 bytes and gets 96. Word counts 12 for each byte instead, which suits
  // digits and Latin text, so "1/3" gets 36.
  pet_window_kit::SmallText(X, Y, Text, 24 * static_cast<int32_t>(Text.size() / 2), kLabelColour);
}

void Word(int32_t X, int32_t Y, const std::string& Text, uint16_t Colour) {
  pet_window_kit::SmallText(X, Y, Text, 12 * static_cast<int32_t>(Text.size()), Colour);
}

// The scene's game calendar count now.
uint32_t CurrentGameDate() {
  // A negative count becomes 0 before the cast; -1 would otherwise turn into 4294967295 and decode
  // as a date far ahead.
  return static_cast<uint32_t>(std::max(vr_GameTime, 0));
}

}  // namespace pet_list_window

Tqe_PetListForm::Tqe_PetListForm() {
  using pet_window_kit::PictureButton;
  SetBounds(100, 60, 599, 422);
  Picture = WidgetCanvas().PictureId("alf001");
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = WidgetCanvas().PictureId("cls002");
  FCloseButton->SetBounds(552, 30, 16, 16);
  FOkButton = PictureButton(this, "saf001", 165, 350, 56, 30, [this] { TakeBack(); });
  FCancelButton = PictureButton(this, "saf002", 365, 350, 56, 30, [this] { Cancel(); });
  FPrevButton = PictureButton(this, "map011", 30, 310, 25, 25, [this] { Prev(); });
  FNextButton = PictureButton(this, "map012", 545, 310, 25, 25, [this] { Next(); });
}

Tqe_PetListForm::~Tqe_PetListForm() {
  // Clears the global only if it points at this window, so destroying another instance leaves the
  // registered one reachable.
  if (vr_PetListForm == this) vr_PetListForm = nullptr;
}

// Slots count from 1 and the array from 0, so slot 5 is element 4. The pointer leads into the
// role's own data, not a copy, and the slot may be untaken: callers check for null and, where it
// matters, Taken.
const QPetEntry* Tqe_PetListForm::SlotEntry(int32_t Slot) {
  if (!vr_Role1 || Slot < 1 || Slot > kSlots) return nullptr;
  return &vr_Role1->FQPets[static_cast<size_t>(Slot - 1)];
}

void Tqe_PetListForm::Open() {
  // Comes before the handler test, so the slot and count are renewed even when the window cannot
  // be shown. CancelHide then precedes the focus because Cancel only queues its hide, and a hide
  // still waiting would act on the reopened window.
  Reset();
  if (!MenuHandler) return;
  MenuHandler->CancelHide(this);
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

// Does not look at Taken, unlike Reset. It relies on Prev and Next keeping FSlot within 1 to
// FCount, and so on the taken slots filling the list from slot 1 without gaps.
void Tqe_PetListForm::ShowSlotFigure() {
  const QPetEntry* e = SlotEntry(FSlot);
  FAppearance = e ? QPetAppearanceOfKind(e->Kind) : 0;
}

void Tqe_PetListForm::Reset() {
  FSlot = 1;
  FCount = 0;
  FAppearance = 0;
  FFrameInterval = 150;
  FLastFrameTick = vr_NowTime;
  FFrame = 0;
  FDirection = 5;
  const QPetEntry* first = SlotEntry(1);
  if (first && first->Taken != 0) FAppearance = QPetAppearanceOfKind(first->Kind);
  for (int32_t s = 1; s <= kSlots; ++s) {
    const QPetEntry* e = SlotEntry(s);
    if (e && e->Taken == 1) ++FCount;
  }
}

void Tqe_PetListForm::Prev() {
  if (FSlot <= 1) return;
  --FSlot;
  ShowSlotFigure();
}

void Tqe_PetListForm::Next() {
  // With no pets FCount is 0 and FSlot is 1, so this also stops the step on an empty list.
  if (FSlot >= FCount) return;
  ++FSlot;
  ShowSlotFigure();
}

void Tqe_PetListForm::TakeBack() {
  const QPetEntry* e = SlotEntry(FSlot);
  // Worked out afresh at the click, since the game date may have moved on since the window opened.
  // After 12 days the fee is 120: money of 120 is enough, 119 brings the notice.
  FFee = TakeBackFee(e ? e->BoardDate : 0);
  const int64_t money = vr_Role1 ? vr_Role1->FMoney : 0;
  if (FFee < 0 || money >= FFee) {
    // The request carries just the slot. Neither the money nor the slot is changed here.
    if (vr_MsgSender) vr_MsgSender->SendCmd151_11(FSlot);
  } else if (vr_NoteForm) {
    vr_NoteForm->ShowNotice(GBK("银两不足,无法领取Q宝"), 0);
  }
  Cancel();
}

void Tqe_PetListForm::Cancel() {
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  MenuHandler->QueueHide(this);
}

// -- Days in board -------------------------------------------------------------------------

int32_t Tqe_PetListForm::DaysInBoard(uint32_t BoardDate) {
  // Counts in a calendar of 30-day months and 12-month years, borrowing as in written subtraction.
  // Boarded in year 2, month 11, day 25 and seen in year 3, month 1, day 5: the day becomes 35 and
  // the month 0, then the month becomes 12 and the year 2, which leaves 1 * 30 + 10 = 40 days.
  const TGameDate b = DecodeGameDate(BoardDate);
  const TGameDate c = DecodeGameDate(pet_list_window::CurrentGameDate());
  // Signed and wide, because a borrow can take the month to 0 or the year below the boarding year,
  // and the tests below must see that.
  int64_t year = c.Year, month = c.Month, day = c.Day;
  // Borrow a month of 30 days, then a year of 12 months.
  if (day < b.Day) {
    day += 30;
    --month;
  }
  if (month < b.Month) {
    month += 12;
    --year;
  }
  // A boarding day after today would charge and grow by -1: it counts as none.
  if (year < static_cast<int64_t>(b.Year)) return 0;
  const int64_t days = (year - b.Year) * 360 + (month - b.Month) * 30 + (day - b.Day);
  // The upper limit leaves room for TakeBackFee to multiply by 10 without overflowing: 214748364 *
  // 10 still fits in an int32_t. Change the limit together with the daily fee.
  return static_cast<int32_t>(std::clamp<int64_t>(days, 0, INT32_MAX / 10));
}

int32_t Tqe_PetListForm::TakeBackFee(uint32_t BoardDate) {
  return DaysInBoard(BoardDate) * 10;
}

int32_t Tqe_PetListForm::TamenessGain(uint32_t BoardDate) {
  return std::min(DaysInBoard(BoardDate), 50);
}

int32_t Tqe_PetListForm::ConditionGain(uint32_t BoardDate) {
  return std::min(DaysInBoard(BoardDate), 65);
}

// -- Drawing -------------------------------------------------------------------------------

TPoint Tqe_PetListForm::FigurePosition(int32_t Appearance) {
  return pet_window_kit::FigurePlaceOf(pet_list_window::kFigurePlaces, Appearance, TPoint{370, 222});
}

void Tqe_PetListForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void Tqe_PetListForm::DrawValues() {
  namespace lw = pet_list_window;
  using pet_window_kit::NumberText;
  using pet_window_kit::SmallText;
  const QPetEntry* e = SlotEntry(FSlot);
  // An untaken slot leaves just the background, with no name, values or fee.
  if (!e || e->Taken == 0) return;
  const auto nameLen = static_cast<int32_t>(e->Name.size());
  // Centres the name in a field 168 wide that starts 290 from the window's left edge, counting 14
  // for each byte. A name of 8 bytes starts at (168 - 112) / 2 + 290 = 318; beyond 12 bytes the
  // first term turns negative and the name spreads evenly past both sides.
  WidgetCanvas().DrawText(2, Left + (168 - 14 * nameLen) / 2 + 290, Top + 275, 1, 0x07FF, 0, 24 * nameLen, 24, e->Name,
                          true);
  SmallText(Left + 206, Top + 44, GBK("请选择你要领取的Q宝"), 228, 0xFD55);
  lw::Word(Left + 488, Top + 90, std::to_string(FSlot) + "/" + std::to_string(FCount), 0x07E0);
  const int32_t lx = Left + 80, vx = Left + 140;
  // Days in board lift tameness to 50 at most and never lower it: 30 after 12 days shows 42, 30
  // after 40 days shows 50, and 70 stays 70. The sum is for display; the entry itself is not
  // changed.
  const int32_t tameness = e->Tameness > 49 ? e->Tameness : std::min(e->Tameness + TamenessGain(e->BoardDate), 50);
  lw::Label(lx, Top + 95, GBK("驯服度"));
  NumberText(vx, Top + 95, tameness, lw::kValueColour);
  lw::Label(lx, Top + 115, GBK("成长值"));
  NumberText(vx, Top + 115, e->Growth, lw::kValueColour);
  lw::Label(lx, Top + 135, GBK("饱食度"));
  NumberText(vx, Top + 135, e->Satiety, lw::kValueColour);
  lw::Label(lx, Top + 155, GBK("疲劳值"));
  NumberText(vx, Top + 155, e->Fatigue, lw::kValueColour);
  lw::Label(lx, Top + 175, GBK("学习力"));
  NumberText(vx, Top + 175, e->Learning, lw::kValueColour);
  lw::Label(lx, Top + 195, GBK("力量"));
  NumberText(vx, Top + 195, e->Strength, lw::kValueColour);
  lw::Label(lx, Top + 215, GBK("体能"));
  NumberText(vx, Top + 215, e->Stamina, lw::kValueColour);
  lw::Label(lx, Top + 235, GBK("速度"));
  NumberText(vx, Top + 235, e->Speed, lw::kValueColour);
  // Same rule as tameness with a limit of 65: 40 after 10 days gives 50. The result is not shown
  // as a number but picks the mood word and is clamped before the narrowing cast, where 300 would
  // otherwise wrap to 44.
  const int32_t condition = e->Health > 64 ? e->Health : std::min(e->Health + ConditionGain(e->BoardDate), 65);
  lw::Label(lx, Top + 255, GBK("情绪"));
  uint16_t moodColour = lw::kValueColour;
  const std::string& mood =
      pet_window_kit::MoodText(PetMoodClass(static_cast<uint8_t>(std::clamp(condition, 0, 255))), moodColour);
  lw::Word(vx, Top + 255, mood, moodColour);
  lw::Label(lx, Top + 275, GBK("状态"));
  const bool sick = e->State == 1;
  lw::Word(vx, Top + 275, sick ? GBK("生病") : GBK("正常"), sick ? lw::kRed : lw::kValueColour);
  lw::Label(lx, Top + 295, GBK("成长点数"));
  // Set 20 further right than the values above, because this label has four characters where those
  // have two or three.
  NumberText(Left + 160, Top + 295, e->GrowthPoints, lw::kValueColour);
  lw::Label(Left + 280, Top + 95, GBK("寄养时间"));
  lw::Word(Left + 360, Top + 95, GameDateText(e->BoardDate, 1), lw::kValueColour);
  lw::Label(Left + 280, Top + 115, GBK("领取金额"));
  NumberText(Left + 360, Top + 115, TakeBackFee(e->BoardDate), lw::kValueColour);
}

void Tqe_PetListForm::DrawFigure() {
  if (FAppearance <= 0) return;
  const QPetEntry* e = SlotEntry(FSlot);
  // Takes the stored state and mood, not the condition grown by days that DrawValues shows, so the
  // animation speed and the mood word come from different values. It must be set before
  // StepFigureFrame, which is given the interval with the last tick and the frame.
  FFrameInterval = e ? Tqe_PetForm::FrameInterval(e->State, e->Mood) : 150;
  pet_window_kit::StepFigureFrame(FFrameInterval, FLastFrameTick, FFrame);
  const TPoint p = FigurePosition(FAppearance);
  pet_window_kit::DrawPetFigure(Left + p.X, Top + p.Y, FAppearance, FDirection, FFrame);
}

void Tqe_PetListForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // The background goes first, since it would cover the values and the figure if drawn after them.
  // The base Paint comes last, so what it draws lies on top.
  Draw();
  DrawValues();
  DrawFigure();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
