// The single-player dice table: the shaking cup, the bets on the 26 areas,
// the throw request and the reveal of the server's dice.
#include "features/tablegames/vq_dice_handle.h"

#include <cstdlib>
#include <span>
#include <vector>

#include "base/file_log.h"
#include "features/professions/important_mes.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/jpeg_entry.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/pell_functions.h"
#include "ui/text_input_form.h"
#include "windows/control/sys_button.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace vq_dice_detail {

constexpr uint16_t kYellow = 0xFFE0, kWhite = 0xFFFF;
constexpr int32_t kLineHeight = 30;
// The cup steps 3 pixels per drawn frame, not per timer tick: from 0 it first passes -80 at -81,
// after 27 frames.
constexpr int32_t kShakeStepMs = 100, kResultDelayMs = 2000, kCupLiftStep = 3, kCupLiftEnd = -80;
constexpr int32_t kMoneyX = 660, kMoneyY = 255, kTotalX = 660, kTotalY = 344;

struct TDiceAreaDef {
  int32_t Left, Top, Right, Bottom, Odds;
};
// Left, top, right, bottom and odds. The position in this table is also the area number that Throw
// sends, so reordering rows changes what a bet means.
constexpr std::array<TDiceAreaDef, TVQ_DiceHandle::kAreas> kDiceAreaDefs{{
    {253, 162, 317, 198, 200}, {322, 162, 386, 198, 60},  {393, 162, 457, 198, 30},  {460, 162, 524, 198, 20},
    {248, 202, 313, 241, 12},  {320, 202, 385, 241, 8},   {395, 202, 460, 241, 7},   {464, 202, 529, 241, 7},
    {242, 245, 313, 287, 7},   {316, 245, 387, 287, 7},   {392, 245, 463, 287, 8},   {466, 245, 537, 287, 12},
    {237, 292, 308, 338, 20},  {314, 292, 385, 338, 30},  {392, 292, 463, 338, 60},  {469, 292, 540, 338, 200},
    {150, 342, 221, 390, 200}, {231, 342, 302, 390, 200}, {310, 342, 381, 390, 200}, {393, 342, 464, 390, 200},
    {472, 342, 543, 390, 200}, {553, 342, 624, 390, 200}, {191, 155, 247, 235, 1},   {170, 245, 230, 338, 1},
    {539, 182, 607, 242, 1},   {548, 244, 611, 336, 1},
}};

// The first name with simplified characters (asked with the setting), else the second.
std::string DiceEntryName(const char* Simplified, const char* Other) {
  return IsSimplifiedChinese(false) ? Simplified : Other;
}

// Without a role the money reads 0, so any stake above 0 is refused.
uint32_t DiceMoney() { return vr_Role1 ? vr_Role1->FMoney : 0; }
void DiceAddMoney(int64_t Delta) {
  // Added in 64 bits so that a negative Delta works on the unsigned field. Nothing stops a result
  // below zero here; callers compare with DiceMoney before they take a stake.
  if (vr_Role1) vr_Role1->FMoney = static_cast<uint32_t>(int64_t{vr_Role1->FMoney} + Delta);
}

void DiceText16(int32_t X, int32_t Y, int32_t Wrap, uint16_t Colour, const std::string& Text) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic16(X, Y, 0, Colour, 0, Wrap, kLineHeight, Text, BackBuffer, true);
}
void DiceText24(int32_t X, int32_t Y, int32_t Wrap, uint16_t Colour, const std::string& Text) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic24(X, Y, 0, Colour, 0, Wrap, kLineHeight, Text, BackBuffer, true);
}
void DiceSprite(const std::unique_ptr<Tvr_Mem8bit>& Pic, int32_t X, int32_t Y) {
  if (Pic) BackBuffer.DrawPic(X, Y, *Pic, 1);
}

}  // namespace vq_dice_detail

using namespace vq_dice_detail;

void DiceTableShowChrome(bool Show) {
  if (!MenuHandler) return;
  for (Tvr_SysButton* b : vr_SysButtons)
    if (b) Show ? MenuHandler->QueueShow(b) : MenuHandler->QueueHide(b);
  if (vr_ImportantMes) Show ? MenuHandler->QueueShow(vr_ImportantMes) : MenuHandler->QueueHide(vr_ImportantMes);
}

std::unique_ptr<Tvr_PlainPic> LoadDiceBackground(const std::string& Archive, const std::string& Entry) {
  // Must hold the decoded picture: 800 x 600 pixels at 3 bytes are 1440000 bytes.
  constexpr size_t kDecodeBufferBytes = 1920010;
  auto archive = Tvr_MrgFile::OpenOrEmpty(Archive);
  const int32_t index = archive->IndexOf(Entry);
  if (index < 0) {
    if (WarningLog) WarningLog->WriteLine("dice table: no background " + Entry + " in " + Archive, true);
    return nullptr;
  }
  TIJL_JpgToBmp jpeg;
  jpeg.LoadFromMrg(index, *archive);
  std::vector<uint8_t> buffer(kDecodeBufferBytes);
  const TRect region{0, 0, kBackBufferWidth, kBackBufferHeight};
  // The order matters, as decoding is tried only on a loaded image. Other channel counts are
  // refused because the conversion below reads three bytes per pixel.
  if (!jpeg.Loaded || jpeg.Channels != 3 || !jpeg.DecodeRect(buffer, region)) {
    if (WarningLog) WarningLog->WriteLine("dice table: background " + Entry + " cannot be decoded", true);
    return nullptr;
  }
  auto pic = std::make_unique<Tvr_PlainPic>(kBackBufferWidth, kBackBufferHeight);
  pic->LoadFromRgb24(buffer, TIJL_JpgToBmp::RowBytes(kBackBufferWidth, 3));
  return pic;
}

// The call changes its own timers: A running out starts B, and B running out starts A again. Draw
// asks only in the betting phase, so the timers are left alone in the others.
bool TDiceBlink::Due() {
  if (A.IntervalPassed(1500)) B.StartInterval();
  if (!B.IntervalPassed(500)) return false;
  A.StartInterval();
  return true;
}

bool TDiceButton::Holds(int32_t X, int32_t Y) const { return Rect.Contains(X, Y); }

void TDiceButton::Draw() const { DiceSprite(Pressed ? Down : Normal, Rect.Left, Rect.Top); }

TVQ_DiceHandle::TVQ_DiceHandle() {
  FBackground = LoadDiceBackground("pic\\GambleBG.mrg", DiceEntryName("DiceBG1s", "DiceBG"));
  auto archive = Tvr_MrgFile::OpenOrEmpty("pic\\Gamble1.mrg");
  const auto load = [&archive](const std::string& Entry) { return Pell::LoadMrgPicture8(*archive, Entry); };
  for (int32_t i = 0; i < 6; ++i) {
    FFaces[static_cast<size_t>(i)] = load("Dice" + std::to_string(i + 1));
    FShakeFrames[static_cast<size_t>(i)] = load("Cup" + std::to_string(i + 1));
  }
  const auto button = [&load](TDiceButton& B, TRect R, const char* NormalS, const char* Normal, const char* DownS,
                              const char* Down) {
    B.Rect = R;
    B.Normal = load(DiceEntryName(NormalS, Normal));
    B.Down = load(DiceEntryName(DownS, Down));
  };
  button(FThrowButton, TRect{120, 400, 258, 443}, "BtnDice1bs", "BtnDice1a", "BtnDice1as", "BtnDice1b");
  button(FRepeatButton, TRect{310, 400, 448, 443}, "BtnDice2bs", "BtnDice2a", "BtnDice2as", "BtnDice2b");
  button(FLeaveButton, TRect{510, 400, 648, 443}, "Leaveas", "Leavea", "Leavebs", "Leaveb");
  FCup = load("Cup");
  FCupBase = load("CupBase");
  FChip = load("5o");
  for (size_t i = 0; i < FAreas.size(); ++i) {
    const TDiceAreaDef& d = kDiceAreaDefs[i];
    // Filled by position in the order of the struct's fields: the first 0 is Hover, the last is
    // Bet.
    FAreas[i] = DiceBetArea{d.Left, d.Top, d.Right, d.Bottom, 0, d.Odds, 0};
  }
}

TVQ_DiceHandle::~TVQ_DiceHandle() = default;

// --- Drawing -------------------------------------------------------------------

void TVQ_DiceHandle::DrawCupAndDice(bool Dice) {
  DiceSprite(FCupBase, 535, 85);
  // Centres the chip with fixed offsets of 26 and 20. For area 0 (253, 162 to 317, 198) that gives
  // 253 + 32 - 26 = 259 and 162 + 18 - 20 = 160.
  for (const DiceBetArea& a : FAreas)
    if (a.Bet > 0)
      DiceSprite(FChip, a.Left + (a.Right - a.Left) / 2 - 26, a.Top + (a.Bottom - a.Top) / 2 - 20);
  if (!Dice) return;
  static constexpr std::array<std::array<int32_t, 2>, 3> kDiePlaces{{{588, 95}, {565, 115}, {615, 120}}};
  for (size_t i = 0; i < 3; ++i) {
    const int32_t face = FDice[i];
    // A face outside 1 to 6 draws nothing, which also guards the index into FFaces.
    if (face >= 1 && face <= 6) DiceSprite(FFaces[static_cast<size_t>(face - 1)], kDiePlaces[i][0], kDiePlaces[i][1]);
  }
}

// Also drives the game: shaking ends in betting by itself, betting ends only when ApplyThrow
// brings the dice, and revealing ends in the question whose answer starts a new throw or leaves.
void TVQ_DiceHandle::Draw() {
  if (FBackground) BackBuffer.DrawPic(0, 0, *FBackground, 0);
  FThrowButton.Draw();
  FRepeatButton.Draw();
  FLeaveButton.Draw();
  switch (FPhase) {
    case phShaking: {
      bool ended = false;
      FStepTimer.StartInterval();
      // The frame number advances only when the step time has passed. Six frames make a cycle and
      // the third cycle ends the shaking, so it lasts 18 steps of 100 ms. FCupValue is back at 0
      // by then, where the cup's lift later starts.
      if (FStepTimer.IntervalPassed(kShakeStepMs) && ++FCupValue > 5) {
        FCupValue = 0;
        if (++FCycleCount > 2) {
          FCycleCount = 0;
          ended = true;
        }
      }
      if (!ended) {
        DiceSprite(FShakeFrames[static_cast<size_t>(FCupValue)], 486, 5);
        break;
      }
      // Draws the resting cup in the frame that changes phase; otherwise the cup would vanish for
      // one frame.
      DiceSprite(FCupBase, 535, 85);
      DiceSprite(FCup, 485, 5);
      FPhase = phBetting;
      break;
    }
    case phBetting:
      DrawCupAndDice(false);
      DiceSprite(FCup, 485, 5);
      if (FPromptOpen) break;
      for (const DiceBetArea& a : FAreas) {
        if (!a.Hover) continue;
        DiceText16(FMouseX + 20, FMouseY + 10, 200, kWhite, GBK("倍    率:1:") + std::to_string(a.Odds));
        DiceText16(FMouseX + 20, FMouseY + 30, 200, kWhite, GBK("下注金额:") + std::to_string(a.Bet));
      }
      break;
    case phRevealing:
      DrawCupAndDice(true);
      if (FCupOn) {
        // FCupValue, the frame number while shaking, is now the cup's vertical offset. It keeps
        // its last value afterwards, so the lifted cup stays in place through the result and the
        // question.
        FCupValue -= kCupLiftStep;
        DiceSprite(FCup, 487, FCupValue + 5);
        if (FCupValue < kCupLiftEnd) {
          FCupOn = 0;
          FResultTimer.StartInterval();
        }
        break;
      }
      DiceSprite(FCup, 487, FCupValue + 5);
      if (!FResultTimer.IntervalPassed(kResultDelayMs)) break;
      DiceText24(330, 90, 300, kYellow, ResultText());
      FPhase = phAsking;
      // The stakes are settled in the role's money by now. Clearing the total keeps a press on the
      // leave button during the question from paying them back.
      FTotalBet = 0;
      if (vr_OKCancelForm)
        vr_OKCancelForm->Confirm(0, GBK("要再试一下手气吗"), [](bool OK, int32_t Tag) {
          // Looked up again when the answer comes, since the table may be gone by then. The local
          // copy is needed as well: Leave clears vr_DiceHandle, and the object is freed only after
          // OnPlayAgain has returned.
          TVQ_DiceHandle* game = vr_DiceHandle;
          if (!game) return;
          game->OnPlayAgain(OK, Tag);
          ReleaseIfLeft(game);
        });
      break;
    case phAsking:
      DrawCupAndDice(true);
      DiceSprite(FCup, 487, FCupValue + 5);
      DiceText24(330, 90, 300, kYellow, ResultText());
      break;
    default:
      break;
  }
  if (FPhase == phBetting && FBlink.Due()) DiceText24(330, 90, 200, kYellow, GBK("请 下 注"));
  DiceText16(kTotalX, kTotalY, 100, kYellow, std::to_string(FTotalBet));
  DiceText16(kMoneyX, kMoneyY, 100, kYellow, std::to_string(DiceMoney()));
}

std::string TVQ_DiceHandle::ResultText() const {
  // Negated in 64 bits, because the lowest 32-bit value has no positive counterpart. A net of 0
  // takes the other branch and reads as a win of 0.
  if (FNetResult < 0) return GBK("你输了") + std::to_string(-int64_t{FNetResult}) + GBK("元");
  return GBK("你赢了") + std::to_string(FNetResult) + GBK("元");
}

// --- Input ---------------------------------------------------------------------

void TVQ_DiceHandle::MouseMove(uint32_t /*Shift*/, int32_t X, int32_t Y) {
  // Kept in every phase, so the hint is at the right place as soon as betting begins.
  FMouseX = X;
  FMouseY = Y;
  if (FPhase != phBetting) return;
  for (DiceBetArea& a : FAreas) a.Hover = a.Holds(X, Y) ? 1 : 0;
}

void TVQ_DiceHandle::MouseUp(int32_t /*Button*/, uint32_t /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {
  FThrowButton.Pressed = 0;
  FRepeatButton.Pressed = 0;
}

void TVQ_DiceHandle::MouseDown(int32_t Button, uint32_t /*Shift*/, int32_t X, int32_t Y) {
  if (Button == 1) {
    if (FPhase != phBetting) return;
    for (DiceBetArea& a : FAreas) {
      if (!a.Holds(X, Y)) continue;
      // Taking a bet back keeps the rule of the betting phase: FTotalBet is the sum of all area
      // bets, and that much has already left the role's money. Bet is cleared last because both
      // lines above read it.
      DiceAddMoney(a.Bet);
      FTotalBet -= a.Bet;
      a.Bet = 0;
    }
    return;
  }
  if (Button != 0 || FPromptOpen) return;
  if (FLeaveButton.Holds(X, Y)) {
    // While the dice are revealed the server's money is already applied but FTotalBet still holds
    // the stakes, so giving them back would pay twice.
    Leave(FPhase != phRevealing);
    return;
  }
  if (FPhase != phBetting) return;
  if (FThrowButton.Holds(X, Y) && FTotalBet > 0) Throw();
  // Repeating works only until the bets of this round have been changed, by an entered amount or
  // by a repeat; NewThrow allows it again.
  if (FRepeatButton.Holds(X, Y) && !FBetsChanged) RepeatBets();
  for (size_t i = 0; i < FAreas.size(); ++i) {
    if (!FAreas[i].Holds(X, Y)) continue;
    // Remembered for OnBetAmount, as the prompt's answer carries only the number.
    FSelectedArea = static_cast<int32_t>(i);
    if (FPromptOpen || !vr_TextInputForm) continue;
    FPromptOpen = 1;
    vr_TextInputForm->AskNumber(GBK("请输入下注金额"), 0, [](bool OK, int32_t Value) {
      if (vr_DiceHandle) vr_DiceHandle->OnBetAmount(OK, Value);
    });
  }
}

// Sends one record per area with a bet: the area number in one byte, then the stake in two, so 300
// on area 5 becomes 05 2C 01. kMaxBet keeps the stake within 16 bits. The phase stays at betting
// until the answer arrives.
void TVQ_DiceHandle::Throw() {
  FThrowButton.Pressed = 1;
  std::string bets;
  for (size_t i = 0; i < FAreas.size(); ++i) {
    const int32_t bet = FAreas[i].Bet;
    // Areas without a bet are stored as 0, so a repeat lays exactly this throw and nothing from
    // earlier ones.
    FLastBets[i] = bet > 0 ? bet : 0;
    if (bet <= 0) continue;
    bets += static_cast<char>(i);
    bets += WordToLEStr(static_cast<uint16_t>(bet));
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd126(bets);
}

void TVQ_DiceHandle::RepeatBets() {
  FBetsChanged = 1;
  FRepeatButton.Pressed = 1;
  DiceAddMoney(FTotalBet);
  FTotalBet = 0;
  for (size_t i = 0; i < FAreas.size(); ++i) {
    FAreas[i].Bet = 0;
    const int32_t last = FLastBets[i];
    // A stake the remaining money cannot cover is skipped, and later ones are still tried. With
    // 500 in hand and last bets of 300, 300 and 100, the first and third are laid and 100 is left.
    if (last == 0 || DiceMoney() < static_cast<uint32_t>(last)) continue;
    FAreas[i].Bet = last;
    DiceAddMoney(-int64_t{last});
    FTotalBet += last;
  }
}

void TVQ_DiceHandle::OnBetAmount(bool OK, int32_t Value) {
  // Cleared before any return, for a cancelled or refused amount too; left set, it would block
  // every later left-button press.
  FPromptOpen = 0;
  if (!OK || Value < 0 || static_cast<uint32_t>(Value) > DiceMoney()) return;
  if (Value > kMaxBet) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("每次下注不可超过一万元"), 0);
    return;
  }
  if (Value < 1 || FSelectedArea < 0 || FSelectedArea >= kAreas) return;
  DiceBetArea& a = FAreas[static_cast<size_t>(FSelectedArea)];
  FBetsChanged = 1;
  // The new amount replaces the old one. With 1000 in hand and 300 on the area, entering 500
  // leaves 800 and raises the total by 200.
  DiceAddMoney(a.Bet);
  FTotalBet -= a.Bet;
  a.Bet = Value;
  FTotalBet += Value;
  DiceAddMoney(-int64_t{Value});
}

void TVQ_DiceHandle::OnPlayAgain(bool OK, int32_t /*Tag*/) {
  if (OK)
    NewThrow();
  else
    Leave(false);
  // Leave has already done this when the answer was no, and FEffectPopped makes the second call
  // harmless. The object still exists here, because Leave does not free it.
  PopEffectOnce();
}

// FLastBets is kept for the repeat button. FTotalBet needs no reset, as Draw cleared it before
// asking the question.
void TVQ_DiceHandle::NewThrow() {
  FBetsChanged = 0;
  FCupValue = 0;
  FCycleCount = 0;
  FCupOn = 1;
  for (DiceBetArea& a : FAreas) a.Bet = 0;
  FPhase = phShaking;
}

void TVQ_DiceHandle::ApplyThrow(int32_t Die1, int32_t Die2, int32_t Die3, int32_t Money) {
  FPhase = phRevealing;
  FDice = {Die1, Die2, Die3};
  // Compares with the money before betting, which is the money in hand plus the stakes, and so
  // must come before the new amount is stored. With 700 in hand and 300 staked, 1300 from the
  // server is a win of 300 and 700 a loss of 300.
  const int64_t net = int64_t{Money} - (int64_t{DiceMoney()} + FTotalBet);
  FNetResult = static_cast<int32_t>(net);
  if (vr_Role1) vr_Role1->SetAttribute(60, Money);
}

void TVQ_DiceHandle::PopEffectOnce() {
  if (FEffectPopped) return;
  FEffectPopped = 1;
  if (vr_SceneCtrl) vr_SceneCtrl->PopPendingEffect();
}

void TVQ_DiceHandle::Leave(bool GiveBack) {
  // A second call would give the stakes back again and send the message twice.
  if (FLeft) return;
  if (GiveBack) DiceAddMoney(FTotalBet);
  FLeaveButton.Pressed = 1;
  if (vr_SceneCtrl) vr_SceneCtrl->FSceneKind = FKeptSceneKind;
  if (vr_MsgSender) vr_MsgSender->SendDiceTable(0);
  FLeft = 1;
  // Callbacks that look the game up now find none. The object itself lives on, since this method
  // and its callers are still running in it.
  if (vr_DiceHandle == this) vr_DiceHandle = nullptr;
  DiceTableShowChrome(true);
  PopEffectOnce();
}

// Call it only after the table's own methods have returned, and do not use Game afterwards. Null
// and a table still in play are left alone.
void TVQ_DiceHandle::ReleaseIfLeft(TVQ_DiceHandle* Game) {
  if (Game && Game->FLeft) delete Game;
}
