/*
 * Plays one lottery draw as a chain of callbacks, with the player's tickets listed beside it. The
 * end of the machine's fill launches a ball, the ball's last waypoint reveals its number, and the
 * end of the landed frame starts the next fill until seven balls are out. Painting then holds the
 * finished draw for a while, writes the result lines and hides both windows. Both windows are
 * reached through global pointers. A draw needs Recreate, then SetResult, then Show, since Show
 * resets neither the ball count nor the revealed numbers.
 */
#include "features/tablegames/b_lottery_anim.h"

#include "battle/engine/qm_fight.h"
#include "features/tablegames/b_lottery_lines.h"
#include "platform/code_page.h"
#include "ui/b_animation.h"
#include "ui/b_list_box.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"

namespace lottery_anim_detail {

// Frame numbers of the machine strip while it fills, then while it spins.
const std::vector<uint16_t> kMachineFill{3, 4, 5, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 0};
const std::vector<uint16_t> kMachineSpin{3, 4, 5, 6, 7, 8, 9};
constexpr TPoint kBallStart{49, -30};
// Seven waypoints, so the last index is 6; kLastWaypoint and the cases of BallWaypoint must follow
// when a point is added or removed.
const std::vector<TPoint> kBallPath{{49, 1}, {22, 3}, {20, 31}, {143, 54}, {142, 83}, {80, 95}, {8, 97}};
constexpr int32_t kLastWaypoint = 6;
constexpr int32_t kLastBall = 6;
constexpr uint32_t kLandedMs = 1000;

void LotteryHistoryLine(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->AddLine(Text, 12, -1, true);
}

// Frees a lottery window: queued when the window manager runs (the window
// may be inside its own handler), at once without one.
template <class T>
void FreeLotteryGlobal(T*& Global) {
  T* form = Global;
  if (!form) return;
  // Emptied before the window goes, so nothing reaches a window already queued for freeing and a
  // successor can take the place at once.
  Global = nullptr;
  form->Visible = 0;
  if (MenuHandler) {
    if (MenuHandler->FModalForm == form) MenuHandler->SetModal(false, form);
    MenuHandler->QueueFree(form);
  } else {
    delete form;
  }
}

template <class T>
T& RegisteredLotteryGlobal(T*& Global) {
  // Overwrites the pointer without freeing the old window, so both callers run FreeWindow first.
  Global = new T();
  if (MenuHandler) MenuHandler->RegisterForm(Global);
  return *Global;
}

}  // namespace lottery_anim_detail

using namespace lottery_anim_detail;

void WriteLotteryResultLines(uint16_t Period, const std::array<uint8_t, 7>& Numbers) {
  LotteryHistoryLine(GBK("乐透讯息:第") + std::to_string(Period) + GBK("期乐透彩开奖结果"));
  std::string line;
  for (size_t i = 0; i < 6; ++i) line += std::to_string(Numbers[i]) + ",";
  LotteryHistoryLine(line + GBK("特别号:") + std::to_string(Numbers[6]));
}

// A kind outside 1..5 gives no lines at all. The header shows Count as announced, while only
// complete records are listed: kind 3 with Count 3 and 100 bytes gives two records of 49, ignores
// the last 2 bytes and gets no closing empty line.
std::vector<std::string> LotteryTicketListLines(uint8_t Kind, uint16_t Count, const std::string& Records) {
  using namespace lottery_lines;
  std::vector<std::string> lines;
  if (Kind < 1 || Kind > 5) return lines;
  const size_t size = TicketRecordSize(Kind);
  lines.push_back(TicketHeader(Kind) + std::to_string(Count) + GBK("组_"));
  size_t taken = 0;
  for (; taken < Count && (taken + 1) * size <= Records.size(); ++taken) {
    const std::string_view rec(Records.data() + taken * size, size);
    const std::string r = std::to_string(taken + 1);
    switch (Kind) {
      case 1:
      case 2:
        AppendNumberLines(lines, FieldNumbers(rec, 0, 6, kEveryByte), kNoBreak, kNoBreak, kCommaKeptAtBreak);
        break;
      case 3: {
        const auto nums = FieldNumbers(rec, 0, 49, kUpToZero);
        lines.push_back(GBK("第") + r + GBK("组有") + std::to_string(nums.size()) + GBK("个数字："));
        AppendNumberLines(lines, nums, 8, 8, kCommaKeptAtBreak);
        break;
      }
      case 4: {
        const auto priority = FieldNumbers(rec, 0, 5, kUpToZero);
        const auto others = FieldNumbers(rec, 5, 48, kUpToZero);
        lines.push_back(GBK("第") + r + GBK("组号码："));
        lines.push_back(GBK("优先使用的号码数：") + std::to_string(priority.size()));
        AppendNumberLines(lines, priority, kNoBreak, kNoBreak, kCommaKeptAtBreak);
        lines.push_back(GBK("其他可使用的号码数：") + std::to_string(others.size()));
        AppendNumberLines(lines, others, 9, 8, kCommaKeptAtBreak);
        lines.emplace_back();
        break;
      }
      default: {
        const auto first = FieldNumbers(rec, 2, 48, kUpToZero);
        const auto second = FieldNumbers(rec, 50, 48, kUpToZero);
        lines.push_back(GBK("第") + r + GBK("组号码："));
        lines.push_back(GBK("第一组数字数:") + std::to_string(first.size()) + GBK("个:"));
        // The cast keeps a byte above 127 from printing as a negative number where char is signed.
        lines.push_back(GBK("第一组数字使用数:") + std::to_string(static_cast<uint8_t>(rec[0])));
        AppendNumberLines(lines, first, 9, 8, kCommaKeptAtBreak);
        lines.push_back(GBK("第二组数字数:") + std::to_string(second.size()) + GBK("个:"));
        AppendNumberLines(lines, second, 9, 8, kCommaKeptAtBreak);
        lines.emplace_back();
        break;
      }
    }
  }
  // A wheel list cut short ends with its last record.
  if (taken == Count || Kind <= 2) lines.emplace_back();
  return lines;
}

// --- The ticket list -------------------------------------------------------------------

TB_DataForm& TB_DataForm::Recreate() {
  FreeWindow();
  TB_DataForm& form = RegisteredLotteryGlobal(vr_DataForm);
  form.Visible = 0;
  return form;
}

void TB_DataForm::FreeWindow() {
  FreeLotteryGlobal(vr_DataForm);
}

TB_DataForm::TB_DataForm() {
  Visible = 0;
  SetBounds(520, 120, 200, 200);
  Picture = -1;
  FList = MakeChild<TB_ListBox>(this);
  FList->MoveTo(0, 0);
}

TB_DataForm::~TB_DataForm() {
  // A window queued for freeing may die after its successor was registered; the comparison keeps
  // it from clearing the new window's pointer.
  if (vr_DataForm == this) vr_DataForm = nullptr;
}

void TB_DataForm::ShowTickets(uint8_t Kind, uint16_t Count, const std::string& Records) {
  // Lines are added to what the list already holds, so a second call without Recreate shows both
  // sets.
  for (const std::string& line : LotteryTicketListLines(Kind, Count, Records)) FList->AddItem(line);
}

void TB_DataForm::Hide() {
  if (MenuHandler)
    MenuHandler->QueueHide(this);
  else
    Visible = 0;
}

// --- The draw ---------------------------------------------------------------------------

TB_LotteryAnim& TB_LotteryAnim::Recreate() {
  FreeWindow();
  TB_LotteryAnim& anim = RegisteredLotteryGlobal(vr_LotteryAnim);
  // The old list is already gone through FreeWindow above, so this call only makes the new one.
  TB_DataForm::Recreate();
  return anim;
}

void TB_LotteryAnim::FreeWindow() {
  TB_DataForm::FreeWindow();
  FreeLotteryGlobal(vr_LotteryAnim);
}

TB_LotteryAnim::TB_LotteryAnim() {
  Visible = 0;
  SetBounds(320, 170, 199, 172);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("lote10");
  FNumberStrip = c.PictureId("lote_k1");
  FMachine = MakeChild<TB_Animation>(this);
  FMachine->SetBounds(0, 0, 84, 63);
  FMachine->SetupFrames(1, 10, {c.PictureId("lote07")}, 150);
  FMachine->OnEnd = [this](int32_t) { LaunchBall(); };
  FBall = MakeChild<TB_Animation>(this);
  FBall->SetBounds(0, 0, 35, 35);
  FBall->Id = 0;
  FBall->Visible = 0;
}

TB_LotteryAnim::~TB_LotteryAnim() {
  if (vr_LotteryAnim == this) vr_LotteryAnim = nullptr;
}

void TB_LotteryAnim::Show() {
  Visible = 1;
  // A hide still queued from an earlier Close would otherwise take the window away again.
  if (MenuHandler) MenuHandler->CancelHide(this);
  StartBall();
  if (vr_DataForm) {
    vr_DataForm->Visible = 1;
    if (MenuHandler) MenuHandler->CancelHide(vr_DataForm);
  }
}

void TB_LotteryAnim::SetResult(uint16_t Period, const std::array<uint8_t, 7>& Numbers) {
  FDrawPeriod = Period;
  FDrawnNums = Numbers;
}

void TB_LotteryAnim::Close() {
  if (MenuHandler) {
    if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
    MenuHandler->QueueHide(this);
  } else {
    Visible = 0;
  }
  if (vr_DataForm) vr_DataForm->Hide();
}

// Undoes what the previous landing left on the ball (size 37 x 24, no loop) and runs the fill
// once. The fill must not loop, because its end is what calls LaunchBall.
void TB_LotteryAnim::StartBall() {
  FBall->Visible = 0;
  FBall->SetBounds(FBall->Left, FBall->Top, 35, 35);
  FBall->OnReachPoint = [this](int32_t Tag, int32_t Index) { BallWaypoint(Tag, Index); };
  FBall->Stop();
  FBall->Loop = 1;
  FMachine->SetFrameList(kMachineFill);
  FMachine->Loop = 0;
  FMachine->Rewind();
}

void TB_LotteryAnim::LaunchBall() {
  FBall->SetupFrames(1, 8, {WidgetCanvas().PictureId("lote09")}, 40);
  // Still holds the BallLanded hook of the previous ball, which must not fire while this one
  // rolls.
  FBall->OnEnd = nullptr;
  FBall->Reverse = 0;
  FBall->SetX(kBallStart.X);
  FBall->SetY(kBallStart.Y);
  // The path from kBallStart is about 375 pixels long, so at 130 pixels a second a ball rolls for
  // just under three seconds.
  FBall->SetSpeed(kBallSpeed);
  FBall->SetPath(kBallPath);
  FBall->StartMoving();
  FBall->FramePos = 0;
  FBall->Visible = 1;
  FMachine->SetFrameList(kMachineSpin);
  FMachine->Loop = 1;
  FMachine->Rewind();
}

// Turns the frame order with the direction of travel: backwards while the ball goes left
// (waypoints 0 to 2 and 4 to 6), forwards on the way right between 2 and 4. The frames start at
// waypoint 0, after the drop.
void TB_LotteryAnim::BallWaypoint(int32_t Tag, int32_t Index) {
  switch (Index) {
    case 0:
      FBall->Reverse = 1;
      FBall->Play();
      break;
    case 2:
      FBall->Reverse = 0;
      break;
    case 4:
      FBall->Reverse = 1;
      break;
    case kLastWaypoint:
      FBall->SetBounds(FBall->Left, FBall->Top, 37, 24);
      // A single frame without loop serves as the pause: its end after kLandedMs calls BallLanded.
      FBall->SetupFrames(1, 1, {WidgetCanvas().PictureId("lote08")}, kLandedMs);
      FBall->Reverse = 0;
      FBall->Loop = 0;
      FBall->OnEnd = [this](int32_t) { BallLanded(); };
      FBall->Play();
      FBall->StopMoving();
      if (Tag >= 0 && Tag <= kLastBall) FShownNums[static_cast<size_t>(Tag)] = FDrawnNums[static_cast<size_t>(Tag)];
      break;
    default:
      break;
  }
}

void TB_LotteryAnim::BallLanded() {
  FBall->Visible = 0;
  // Ids 0 to 5 are the six numbers and 6 is the special one; after it the hold time starts instead
  // of another ball.
  if (FBall->Id < kLastBall) {
    ++FBall->Id;
    StartBall();
    return;
  }
  FFinishTick = vr_NowTime;
  FFinished = 1;
}

void TB_LotteryAnim::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  for (size_t i = 0; i < 7; ++i) {
    const uint8_t n = FShownNums[i];
    // Zero marks a number not yet revealed. A 7 as the third number (i = 2) is drawn at Left + 60
    // from strip pixels 175 to 199.
    if (n == 0) continue;
    const int32_t x = i < 6 ? Left + 10 + 25 * static_cast<int32_t>(i) : Left + 165;
    c.DrawPictureRect(FNumberStrip, x, Top + 135, Bounds(25 * n, 0, 25, 24), true);
  }
}

void TB_LotteryAnim::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  PaintWindow(Manager);
  if (FEnded) return;
  // The unsigned difference stays right when the tick counter wraps. A battle ends the draw even
  // with balls still to come; the lines are complete all the same, as they use FDrawnNums and not
  // the revealed numbers.
  if (QMFight || (FFinished && vr_NowTime - FFinishTick > FHoldMs)) {
    FEnded = true;
    WriteResultLines();
    Close();
  }
}

void TB_LotteryAnim::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (!FEnded) WriteResultLines();
  FEnded = true;
  // Has to stay last: without a window manager it deletes this object on the spot.
  FreeWindow();
}
