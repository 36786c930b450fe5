// The group dice table: the leader's stake, the members' confirmations, the
// throws in turn with the own turn's countdown, and the bout's result.
#include "features/tablegames/vq_multi_dice_handle.h"

#include <algorithm>
#include <cstdlib>

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/note_form.h"
#include "ui/pell_functions.h"
#include "ui/text_input_form.h"
#include "world/own/role.h"
#include "world/people/group.h"
#include "world/people/group_manager.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace vq_multi_dice_detail {

constexpr uint16_t kMultiYellow = 0xFFE0, kMultiRed = 0xF800;
constexpr int32_t kMultiLineHeight = 30;
constexpr uint32_t kFrameStepMs = 50, kBoutOverMs = 5000;

std::string MultiEntryName(const char* Simplified, const char* Other) {
  return IsSimplifiedChinese(false) ? Simplified : Other;
}
uint32_t MultiMoney() { return vr_Role1 ? vr_Role1->FMoney : 0; }
int32_t MultiOwnId() { return vr_Role1 ? vr_Role1->FMyId : 0; }
Tvr_Group* MultiOwnGroup() { return vr_GroupManager ? vr_GroupManager->FOwnGroup : nullptr; }
// Reads the own man's live leader flag, whereas IsLeader compares ids against the roster NewBout
// took. The two can differ once the group changes during a bout.
bool MultiOwnManLeads() {
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  return own && own->FGroupLeader != 0;
}
void MultiNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}
void MultiText16(int32_t X, int32_t Y, uint16_t Colour, const std::string& Text) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic16(X, Y, 0, Colour, 0, 200, kMultiLineHeight, Text, BackBuffer, true);
}
void MultiText24(int32_t X, int32_t Y, int32_t Wrap, const std::string& Text) {
  if (vr_Chinese)
    vr_Chinese->DrawTextOnPic24(X, Y, 0, kMultiYellow, 0, Wrap, kMultiLineHeight, Text, BackBuffer, true);
}
void MultiSprite(const std::unique_ptr<Tvr_Mem8bit>& Pic, int32_t X, int32_t Y) {
  if (Pic) BackBuffer.DrawPic(X, Y, *Pic, 1);
}

// Where the state line stands: x and wrap width by state.
struct TMultiStateLine {
  int32_t X, Wrap;
};

}  // namespace vq_multi_dice_detail

using namespace vq_multi_dice_detail;

// NewBout runs first, so the roster and money snapshot exist before any drawing. The opening state
// is 0 for the group's leader and 1 for everyone else, including a player without a group.
TVQ_MultiDiceHandle::TVQ_MultiDiceHandle() {
  NewBout();
  FBackground = LoadDiceBackground("pic\\GambleB2.mrg", "BG2");
  auto archive = Tvr_MrgFile::OpenOrEmpty("pic\\Gamble2.mrg");
  const auto load = [&archive](const std::string& Entry) { return Pell::LoadMrgPicture8(*archive, Entry); };
  FConfirmButton.Rect = TRect{140, 400, 278, 443};
  FConfirmButton.Normal = load(MultiEntryName("Con1s", "Con1"));
  FConfirmButton.Down = load(MultiEntryName("Con2s", "Con2"));
  FThrowButton.Rect = TRect{340, 400, 478, 443};
  FThrowButton.Normal = load(MultiEntryName("Throw1s", "Throw1"));
  FThrowButton.Down = load(MultiEntryName("Throw2s", "Throw2"));
  // The throw frames are the archive entries "100" to "112", all drawn at the same place.
  for (int32_t n = 0; n < kThrowFrames; ++n) {
    TLabel& f = FThrowFrames[static_cast<size_t>(n)];
    f.X = 265;
    f.Y = 0;
    f.Pic = load(std::to_string(100 + n));
  }
  for (int32_t i = 0; i < 6; ++i) FFaces[static_cast<size_t>(i)] = load(std::to_string(i + 1));
  // The labels go in pairs, a caption with a "Space" field 30 pixels below it. DrawStatus writes
  // the figures into the fields at y 90, 190 and 290, 10 pixels under each field's top, so the two
  // sets of coordinates must move together.
  const std::array<std::string, 6> labels{MultiEntryName("Bets", "Bet"),     "Space",
                                          MultiEntryName("Totals", "Total"), "Space",
                                          MultiEntryName("Moneys", "Money"), "Space"};
  static constexpr std::array<int32_t, 6> kLabelY{50, 80, 150, 180, 250, 280};
  for (size_t i = 0; i < FLabels.size(); ++i) {
    FLabels[i].X = 640;
    FLabels[i].Y = kLabelY[i];
    FLabels[i].Pic = load(labels[i]);
  }
  auto leaveArchive = Tvr_MrgFile::OpenOrEmpty("pic\\Gamble1.mrg");
  FLeaveButton.Rect = TRect{540, 400, 678, 443};
  FLeaveButton.Normal = Pell::LoadMrgPicture8(*leaveArchive, MultiEntryName("Leaveas", "Leavea"));
  FLeaveButton.Down = Pell::LoadMrgPicture8(*leaveArchive, MultiEntryName("Leavebs", "Leaveb"));
  const Tvr_Group* group = MultiOwnGroup();
  FState = group && group->FLeaderId == MultiOwnId() ? 0 : 1;
  FFrameIndex = 1;
  FCountdownSeconds = 1;
}

TVQ_MultiDiceHandle::~TVQ_MultiDiceHandle() = default;

// Clears the bout and takes the roster anew: slot 0 is the leader and slot i + 1 is group member
// i. FPlayers, FConfirmed and FPoints share this index. FState is left alone, so the caller has to
// set it afterwards. Without a group all slots stay 0.
void TVQ_MultiDiceHandle::NewBout() {
  // The money at the start of the bout is what StateText later compares with FFinalMoney to tell a
  // win from a loss.
  FStartMoney = static_cast<int32_t>(MultiMoney());
  FThrowReported = 0;
  FFrameIndex = 1;
  FCountdownSeconds = 1;
  FConfirmed = {};
  FPoints = {};
  FFinalMoney = 0;
  FLastDice = {1, 1};
  FPot = 0;
  FStake = 0;
  FPlayers = {};
  const Tvr_Group* group = MultiOwnGroup();
  if (!group) return;
  FPlayers[0] = group->FLeaderId;
  // Slot i + 1 must stay inside the seven roster slots, which holds only while kMaxMembers is at
  // most 6.
  const int32_t count = std::min(group->FCount, Tvr_Group::kMaxMembers);
  for (int32_t i = 0; i < count; ++i) {
    // A missing member keeps an empty slot with id 0, so the members after it do not shift.
    const Tvr_Man* m = group->FMembers[static_cast<size_t>(i)];
    FPlayers[static_cast<size_t>(i + 1)] = m ? m->FId : 0;
  }
}

bool TVQ_MultiDiceHandle::IsLeader() const { return MultiOwnId() == FPlayers[0]; }

// Starts at slot 1 because the leader's own flag says nothing about the members.
bool TVQ_MultiDiceHandle::NoMemberConfirmed() const {
  for (size_t i = 1; i < kMembers; ++i)
    if (FConfirmed[i]) return false;
  return true;
}

// From is 0 to search everybody and 1 to leave out the leader's slot. An Id of 0 matches the first
// empty slot, so callers should pass a real id.
int32_t TVQ_MultiDiceHandle::PlayerIndex(int32_t Id, size_t From) const {
  for (size_t i = From; i < kMembers; ++i)
    if (FPlayers[i] == Id) return static_cast<int32_t>(i);
  return -1;
}

// --- Drawing -------------------------------------------------------------------

void TVQ_MultiDiceHandle::DrawFace(int32_t Die, int32_t X, int32_t Y) {
  if (Die >= 1 && Die <= 6) MultiSprite(FFaces[static_cast<size_t>(Die - 1)], X, Y);
}

// Drawing also moves the game on: the turn's countdown, the throw animation and the return to a
// new bout are all checked here, so none of them advances while the table is not drawn.
void TVQ_MultiDiceHandle::Draw() {
  if (FBackground) BackBuffer.DrawPic(0, 0, *FBackground, 0);
  FConfirmButton.Draw();
  FThrowButton.Draw();
  FLeaveButton.Draw();
  for (const TLabel& l : FLabels) MultiSprite(l.Pic, l.X, l.Y);
  switch (FState) {
    case 4:
    case 5:
    case 8:
      DrawFace(FLastDice[0], 332, 207);
      DrawFace(FLastDice[1], 394, 221);
      if (FState == 5) {
        // A loop rather than a single step lets the counter catch up after a gap between draws.
        // With 3200 ms elapsed it goes from 1 to 4, and CountdownText then shows 11.
        while (FCountdownSeconds < kTurnSeconds && FCountdownTimer.ElapsedMs() >= FCountdownSeconds * 1000)
          ++FCountdownSeconds;
        // A player who lets the turn run out throws automatically, with the same command as the
        // throw button. Leaving state 5 keeps it from being sent again on the next draw.
        if (FCountdownTimer.IntervalPassed(kTurnSeconds * 1000)) {
          FCountdownSeconds = kTurnSeconds;
          if (vr_MsgSender) vr_MsgSender->SendCmd135_v2(3);
          FState = 7;
        }
      }
      if (FState == 8) {
        // This runs on every draw of state 8, so it relies on StartInterval not restarting an
        // interval that is already running. Otherwise the 5000 ms would never pass.
        FBoutOverTimer.StartInterval();
        if (FBoutOverTimer.IntervalPassed(kBoutOverMs)) {
          NewBout();
          // IsLeader reads the roster, so it has to be asked after NewBout has refilled it.
          FState = IsLeader() ? 0 : 1;
        }
      }
      break;
    case 6:
    case 7: {
      if (FFrameIndex >= 0 && FFrameIndex < kThrowFrames) {
        const TLabel& f = FThrowFrames[static_cast<size_t>(FFrameIndex)];
        MultiSprite(f.Pic, f.X, f.Y);
      }
      FFrameTimer.StartInterval();
      // The index moves on only once 50 ms have passed, and the pass ends when it reaches 12.
      // Starting from 1 that takes 11 steps, at least 550 ms.
      if (!FFrameTimer.IntervalPassed(kFrameStepMs) || ++FFrameIndex <= 11) break;
      // State 6 plays one pass and goes back to waiting. State 7, the own throw, repeats the
      // animation until the own points are above 0, that is until the result has arrived.
      if (FState == 6) {
        FState = 4;
      } else {
        const int32_t own = PlayerIndex(MultiOwnId(), 0);
        if (own >= 0 && FPoints[static_cast<size_t>(own)] > 0) {
          FState = 4;
          // The flag is cleared only by NewBout here, so command 4 goes out once per bout however
          // often state 7 ends.
          if (!FThrowReported) {
            FThrowReported = 1;
            if (vr_MsgSender) vr_MsgSender->SendCmd135_v2(4);
          }
        }
      }
      FFrameIndex = 0;
      break;
    }
    default:
      break;
  }
  DrawStatus();
}

// States 6 and 7 have no text, which makes DrawStatus skip the line. In state 8 a player who did
// not confirm sees only that the bout is over, and a bout that left the money unchanged shows
// nothing.
std::string TVQ_MultiDiceHandle::StateText() const {
  switch (FState) {
    case 0:
      return GBK("确认赌注后请掷骰子");
    case 1:
      return GBK("等待队长输入赌注");
    case 2:
      return GBK("请先确认赌注");
    case 3:
      return GBK("等待赌局开始");
    case 4:
      return GBK("等待他人掷骰子");
    case 5:
      return GBK("请 掷 骰 子");
    case 8: {
      const int32_t own = PlayerIndex(MultiOwnId(), 0);
      if (own < 0 || !FConfirmed[static_cast<size_t>(own)]) return GBK("此赌局结束");
      // The difference is taken in 64 bits, so it cannot overflow. For example, a start of 1000
      // and an end of 1500 reports a win of 500.
      if (FStartMoney < FFinalMoney)
        return GBK("你赢了") + std::to_string(int64_t{FFinalMoney} - FStartMoney) + GBK("元");
      if (FFinalMoney < FStartMoney) return GBK("你输了") + std::to_string(std::llabs(FStake)) + GBK("元");
      return std::string();
    }
    default:
      return std::string();
  }
}

// FCountdownSeconds starts at 1, so the first figure is 14. It reaches 0 after 14 seconds, one
// second before Draw throws for the player.
std::string TVQ_MultiDiceHandle::CountdownText() const {
  if (FState != 5) return std::string();
  return GBK("剩余时间: ") + std::to_string(kTurnSeconds - FCountdownSeconds);
}

void TVQ_MultiDiceHandle::DrawStatus() {
  const Tvr_Group* group = MultiOwnGroup();
  if (!group) return;
  MultiText16(655, 90, kMultiYellow, std::to_string(FStake));
  MultiText16(655, 190, kMultiYellow, std::to_string(FPot));
  MultiText16(655, 290, kMultiYellow, std::to_string(MultiMoney()));
  // Points appear in yellow once that player has confirmed the stake and in red before.
  const auto points = [this](size_t Index, int32_t X) {
    MultiText16(X, 40, FConfirmed[Index] ? kMultiYellow : kMultiRed, std::to_string(FPoints[Index]) + GBK("点"));
  };
  points(0, 8);
  const int32_t count = std::min(group->FCount, Tvr_Group::kMaxMembers);
  for (int32_t i = 0; i < count; ++i) {
    const Tvr_Man* m = group->FMembers[static_cast<size_t>(i)];
    // The column follows the member's place in the live group, but the points are looked up by id
    // in the bout's roster. Somebody who joined after NewBout is not found and gets no figure.
    const int32_t at = m ? PlayerIndex(m->FId, 1) : -1;
    if (at >= 0) points(static_cast<size_t>(at), 46 + 38 * i);
  }
  // One entry per state 0 to 8. States 6 and 7 are placeholders, as they have no text.
  static constexpr std::array<TMultiStateLine, 9> kLines{
      {{295, 350}, {300, 300}, {330, 300}, {330, 300}, {325, 300}, {330, 200}, {0, 0}, {0, 0}, {330, 200}}};
  if (FState >= kLines.size()) return;
  const TMultiStateLine& line = kLines[FState];
  const std::string text = StateText();
  if (text.empty()) return;
  const bool blinking = FState <= 5;
  // The prompts of states 0 to 5 blink, while the result in state 8 stays steady and does not ask
  // the blink timer.
  if (!blinking || FBlink.Due()) MultiText24(line.X, 90, line.Wrap, text);
  if (FState == 5) MultiText24(330, 130, 200, CountdownText());
}

// --- Input ---------------------------------------------------------------------

void TVQ_MultiDiceHandle::MouseUp(int32_t /*Button*/, uint32_t /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {
  // All buttons pop up wherever the mouse is released, because the actions already ran in
  // MouseDown.
  FConfirmButton.Pressed = 0;
  FThrowButton.Pressed = 0;
  FLeaveButton.Pressed = 0;
}

void TVQ_MultiDiceHandle::MouseDown(int32_t /*Button*/, uint32_t /*Shift*/, int32_t X, int32_t Y) {
  if (FLeaveButton.Holds(X, Y)) {
    // The leader may go before a stake is set, before the first throw or after the result. Members
    // may leave in any state.
    if (MultiOwnManLeads() && FState != 0 && FState != 3 && FState != 8) {
      MultiNotice(GBK("队长于赌局开始后不得离开赌局"));
      return;
    }
    Leave();
    return;
  }
  const bool confirm = FConfirmButton.Holds(X, Y), throwing = FThrowButton.Holds(X, Y);
  // Shared by states 0 and 3. The button goes down for everyone, but only the leader is asked, and
  // only while no member has confirmed the current stake.
  const auto askStake = [this] {
    FConfirmButton.Pressed = 1;
    if (!IsLeader()) return;
    if (!NoMemberConfirmed()) {
      MultiNotice(GBK("队员已确认赌注,不可变更赌注"));
      return;
    }
    // The answer may come after the table has closed, so the callback looks the game up through
    // the global instead of holding this.
    if (vr_TextInputForm)
      vr_TextInputForm->AskNumber(GBK("请输入下注金额"), 0, [](bool OK, int32_t Value) {
        if (vr_MultiDiceHandle) vr_MultiDiceHandle->OnStakeAmount(OK, Value);
      });
  };
  switch (FState) {
    case 0:
      if (confirm) askStake();
      else if (throwing) MultiNotice(GBK("请先设定赌注"));
      break;
    case 1:
      if (confirm || throwing) MultiNotice(GBK("等待队长输入赌注"));
      break;
    case 2:
      if (confirm) {
        FConfirmButton.Pressed = 1;
        // The sign is tested first because a negative stake cast to unsigned would become a huge
        // amount.
        if (FStake >= 0 && MultiMoney() < static_cast<uint32_t>(FStake))
          MultiNotice(GBK("钱不够"));
        else if (vr_MsgSender)
          vr_MsgSender->SendCmd135_v2(2);
      } else if (throwing) {
        MultiNotice(GBK("请先确认赌注"));
      }
      break;
    case 3:
      if (confirm) {
        askStake();
      } else if (throwing && IsLeader()) {
        // The leader's throw opens the bout, so at least one member must have confirmed.
        if (NoMemberConfirmed()) {
          MultiNotice(GBK("需有队员确认赌注"));
        } else {
          FThrowButton.Pressed = 1;
          if (vr_MsgSender) vr_MsgSender->SendCmd135_v2(3);
          FState = 7;
        }
      }
      break;
    case 4:
    case 6:
      if (confirm) {
        FConfirmButton.Pressed = 1;
        MultiNotice(GBK("赌局已开始"));
      }
      break;
    case 5:
      if (throwing) {
        FThrowButton.Pressed = 1;
        if (vr_MsgSender) vr_MsgSender->SendCmd135_v2(3);
        // Going to state 7 at once starts the animation without waiting for a reply and ends the
        // countdown, so the timeout cannot throw a second time.
        FState = 7;
      }
      break;
    default:
      break;
  }
}

// Checks the state again because it may have changed while the input form was open. It only sends
// the request and does not set FStake itself.
void TVQ_MultiDiceHandle::OnStakeAmount(bool OK, int32_t Value) {
  if (!OK) return;
  const int64_t money = MultiMoney();
  if (FState == 0 && Value > 0 && money >= Value) {
    // Command 1 sets the first stake. The change in state 3 uses 5 and counts the old stake as
    // available: with 300 in hand and 200 staked, up to 500 is accepted.
    if (vr_MsgSender) vr_MsgSender->SendCmd135(1, Value);
  } else if (FState == 3 && Value > 0 && money + FStake >= Value) {
    if (vr_MsgSender) vr_MsgSender->SendCmd135(5, Value);
  } else {
    MultiNotice(GBK("设定赌注失败"));
  }
}

// Called from MouseDown, so the object must not be deleted here. It marks itself as left and
// clears the global, and ReleaseIfLeft frees it later. The input hook therefore has to keep its
// own pointer from before the call.
void TVQ_MultiDiceHandle::Leave() {
  if (FLeft) return;
  FLeaveButton.Pressed = 1;
  if (vr_SceneCtrl) vr_SceneCtrl->FSceneKind = FKeptSceneKind;
  if (vr_MsgSender) {
    vr_MsgSender->SendDiceTable(0);
    // A member who leaves the table also leaves the team, while the leader keeps the group.
    if (!MultiOwnManLeads()) vr_MsgSender->SendLeaveTeam();
  }
  DiceTableShowChrome(true);
  FLeft = 1;
  if (vr_MultiDiceHandle == this) vr_MultiDiceHandle = nullptr;
}

void TVQ_MultiDiceHandle::ReleaseIfLeft(TVQ_MultiDiceHandle* Game) {
  if (Game && Game->FLeft) delete Game;
}

// Deletes the game at once, so it must not be reached from one of the game's own methods. The kept
// scene kind is read before the delete, and the global is cleared first so nobody finds a dying
// object.
void TVQ_MultiDiceHandle::CloseByMessage(const std::string& Notice) {
  TVQ_MultiDiceHandle* game = vr_MultiDiceHandle;
  if (!game) return;
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Notice, 0);
  if (vr_SceneCtrl) vr_SceneCtrl->FSceneKind = game->FKeptSceneKind;
  DiceTableShowChrome(true);
  vr_MultiDiceHandle = nullptr;
  delete game;
}
