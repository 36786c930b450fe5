// The stage controller's small services: thin wrappers that send chat and
// movement requests, the walk throttle, the character choice, the play-time
// reminders, the referrer prompt, the points confirmation, the cart and boat
// buttons, and the cleaners of names and chat lines.
#include <limits>

#include "app/stage_ctrl.h"
#include "app/stage_services.h"
#include "base/frame_tick.h"
#include "data/banned_name_chars.h"
#include "features/sea/boat_manager.h"
#include "features/sea/ctrl_boat.h"
#include "features/transport/cart_manager.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "text/gb_big5.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/text_input_form.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/weather_manager.h"

namespace {

// A walk is sent at most once in this many milliseconds.
constexpr uint32_t kWalkIntervalMs = 600;
// The first reminder comes after 50 minutes, the next ones hourly.
constexpr uint64_t kFirstReminderMs = 3000000;
// Added once for each reminder already given: with a count of 0 the limit is 3000000 ms, with 1 it
// is 6600000 ms (110 minutes) and with 2 it is 10200000 ms.
constexpr uint64_t kReminderStepMs = 3600000;
// The message-log kind of system lines.
constexpr uint8_t kSystemLineKind = 12;

// Both outputs are set to 0 first, because callers pass in uninitialised variables and there may
// be no own man yet; the position is then 0, 0.
void OwnPosition(int32_t& x, int32_t& y) {
  x = 0;
  y = 0;
  if (vr_Mans && vr_Mans->MyRole) {
    x = vr_Mans->MyRole->GetX();
    y = vr_Mans->MyRole->GetY();
  }
}

// Single bytes a typed name may not hold besides NUL and blank.
bool IsForbiddenPunctuation(uint8_t b) {
  // The doubled backslash stands for one character. The view ends before the literal's closing
  // zero, so a zero byte is not found here.
  static constexpr std::string_view kForbidden = "!#$%&()+/<=?[\\]{}";
  return kForbidden.find(static_cast<char>(b)) != std::string_view::npos;
}

// The two bytes have no terminator, so the length is passed explicitly.
bool IsBig5(uint8_t lead, uint8_t trail) {
  const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  return IsBig5Pair(std::string_view(pair, 2));
}

}  // namespace

// -- Chat and movement wrappers --------------------------------------------------

void Tvr_StageCtrl::SayWorld(const std::string& Text) {
  // Without a message sender the text is dropped, not kept for later; the other wrappers behave
  // the same way.
  if (vr_MsgSender) vr_MsgSender->SendChannelTalk(1, Text);
}
void Tvr_StageCtrl::SayImmortal(const std::string& Text) {
  if (vr_MsgSender) vr_MsgSender->SendChannelTalk(2, Text);
}
void Tvr_StageCtrl::SaySect(const std::string& Text) {
  if (vr_MsgSender) vr_MsgSender->SendChannelTalk(4, Text);
}
void Tvr_StageCtrl::SayOrg(const std::string& Text) {
  if (vr_MsgSender) vr_MsgSender->SendChannelTalk(5, Text);
}
void Tvr_StageCtrl::SayTeam(const std::string& Text) {
  if (vr_MsgSender) vr_MsgSender->SendChannelTalk(6, Text);
}
void Tvr_StageCtrl::SayLover(const std::string& Text) {
  if (vr_MsgSender) vr_MsgSender->SendChannelTalk(11, Text);
}
void Tvr_StageCtrl::SayWish(const std::string& Text) {
  if (vr_MsgSender) vr_MsgSender->SendChannelTalk(13, Text);
}
void Tvr_StageCtrl::SayService(const std::string& Text) {
  if (vr_MsgSender) vr_MsgSender->SendServiceTalk(Text);
}
void Tvr_StageCtrl::SayPrivate(int32_t Id, const std::string& Text) {
  if (vr_MsgSender) vr_MsgSender->SendPrivateTalk(Id, Text);
}

void Tvr_StageCtrl::SayNearby(int32_t Count, std::span<const int32_t> Ids, const std::string& Text) {
  // The count names how many of the ids travel; it never reaches past them.
  vd::CheckIndex(Count, 0, static_cast<int64_t>(Ids.size()));
  // The braces make a string of two bytes, the code 4 and the count. With parentheses the same
  // arguments would mean four copies of the count byte. The ids, the link block and the text
  // follow in that order.
  std::string request{4, static_cast<char>(vd::Narrow<uint8_t>(Count))};
  for (int32_t i = 0; i < Count; ++i) request += Tvr_MsgSender::PackDWord(Ids[static_cast<size_t>(i)]);
  // Without the control bar a single zero byte takes the place of the link block, so something
  // always stands between the ids and the text.
  request += vr_ControlForm ? vr_ControlForm->ChatEdit.GetLinkBlock() : std::string(1, '\0');
  request += Text;
  if (FCommute) FCommute->QueueMessage(request);
}

void Tvr_StageCtrl::CallForHelp(int32_t Count, std::span<const int32_t> Ids) {
  vd::CheckIndex(Count, 0, static_cast<int64_t>(Ids.size()));
  // Taking more ids than the span holds would be undefined, so the check of Count must stay ahead
  // of this.
  if (vr_MsgSender) vr_MsgSender->SendHelpCall(Ids.first(static_cast<size_t>(Count)));
}

void Tvr_StageCtrl::ReportStandAt(int32_t X, int32_t Y, int32_t Direction) {
  if (vr_MsgSender) vr_MsgSender->SendStandAt(X, Y, Direction);
}

void Tvr_StageCtrl::RequestChangeScene(int32_t Map, int32_t A, int32_t B, int32_t Direction) {
  if (vr_MsgSender) vr_MsgSender->SendChangeScene(Map, A, B, Direction);
}

void Tvr_StageCtrl::RequestWalk(int32_t X, int32_t Y) {
  // The interval must be exceeded: after a walk at tick 1000, a request at 1600 is still held back
  // and one at 1601 is sent.
  if (FrameTick - LastWalkTick > kWalkIntervalMs) {
    int32_t fromX = PendingWalkFromX, fromY = PendingWalkFromY;
    // The value -1 marks that no walk is held, and only then does the own man's position serve as
    // the start.
    if (PendingWalkFromX == -1) OwnPosition(fromX, fromY);
    if (vr_MsgSender) vr_MsgSender->SendWalk(fromX, fromY, X, Y);
    WalkPending = false;
    PendingWalkFromX = -1;
    LastWalkTick = FrameTick;
  } else {
    // Only the newest held request survives, as each one overwrites the last. SendPendingWalk
    // sends it once the interval is over.
    PendingWalkFromX = X;
    PendingWalkFromY = Y;
    PendingWalkToX = X;
    PendingWalkToY = Y;
    WalkPending = true;
  }
}

void Tvr_StageCtrl::SendPendingWalk() {
  // Uses the same limit as RequestWalk, and both restart the interval, so the two paths together
  // keep to one walk per interval.
  if (!WalkPending || FrameTick - LastWalkTick <= kWalkIntervalMs) return;
  int32_t fromX, fromY;
  // The start is read afresh, since the own man may have moved while the walk was held.
  OwnPosition(fromX, fromY);
  if (vr_MsgSender) vr_MsgSender->SendWalk(fromX, fromY, PendingWalkToX, PendingWalkToY);
  WalkPending = false;
  PendingWalkFromX = -1;
  LastWalkTick = FrameTick;
}

void Tvr_StageCtrl::CreateCharacter(const std::string& Text) {
  // The description is kept for the first two slots only, but the request goes out for any count.
  // With SlotCount 1 the text becomes SecondDescription and slot 2 is asked for. SlotCount itself
  // is not raised here.
  if (SlotCount == 0)
    FirstDescription = Text;
  else if (SlotCount == 1)
    SecondDescription = Text;
  ChosenSlot = SlotCount + 1;
  if (vr_MsgSender) vr_MsgSender->SendNewCharacter(ChosenSlot, Text);
}

void Tvr_StageCtrl::EnterGame(int32_t Slot, const std::string& Text) {
  ChosenSlot = Slot;
  if (!vr_MsgSender) return;
  // The identification is sent before the request to enter; keep this order.
  vr_MsgSender->SendIdentification();
  vr_MsgSender->SendEnterGame(Slot, Text);
}

// -- Further services --------------------------------------------------------------

void Tvr_StageCtrl::PlayTimeReminder() {
  // At most one reminder is given per call, so after a long gap the overdue ones follow on later
  // calls. The count rises even when there is no note form to show the line.
  const uint64_t due = static_cast<uint64_t>(ReminderCount) * kReminderStepMs + kFirstReminderMs;
  if (static_cast<uint64_t>(FrameTick - GameEntryTick) <= due) return;
  const int32_t n = ReminderCount;
  ReminderCount = n + 1;
  if (vr_NoteForm) vr_NoteForm->AddLine(PlayTimeReminderText(n), kSystemLineKind, -1, true);
}

void Tvr_StageCtrl::ShowReferrerPrompt() {
  if (!vr_TextInputForm) return;
  vr_TextInputForm->AskText(GBK("请输入给你正式版游戏光碟的玩家ID"),
                            [this](bool Ok, const std::string& Text) { AskReferrer(Ok, Text); });
}

void Tvr_StageCtrl::AskReferrer(bool Typed, const std::string& Text) {
  FReferralDone = false;
  if (!Typed) {
    // Without an answer the player names himself. An account that is no
    // decimal number has no id to send.
    int32_t own = 0;
    // At most ten digits keep std::stoll from overflowing, and the test for an empty account keeps
    // it from throwing. Ten digits can still exceed 32 bits: 3000000000 passes here and is stopped
    // by the limit below.
    bool digits = !Account.empty() && Account.size() <= 10;
    for (char c : Account) digits = digits && c >= '0' && c <= '9';
    if (!digits) return;
    const int64_t value = std::stoll(Account);
    if (value > std::numeric_limits<int32_t>::max()) return;
    own = static_cast<int32_t>(value);
    if (vr_MsgSender) vr_MsgSender->SendReferrer(own, ReferralValue);
    return;
  }
  int32_t referrer = 0;
  if (Tvr_MsgSender::ReferrerIdFromAnswer(Text, referrer)) {
    if (vr_MsgSender) vr_MsgSender->SendReferrer(referrer, ReferralValue);
    return;
  }
  // A typed answer that gives no id opens the prompt again, so the question returns until an id is
  // typed or the prompt is cancelled.
  ShowReferrerPrompt();
}

void Tvr_StageCtrl::ConfirmPointsUse(bool Ok) {
  if (Ok && vr_MsgSender) vr_MsgSender->SendPointsCommand(2);
}

void Tvr_StageCtrl::LeaveVehicle() {
  Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  // The cart view is tested first and only one of the two views is left per call. The button
  // hiding and the weather update below run in either case, even when neither view was open.
  if (vr_CartManager && vr_CartManager->FInsideView != 0) {
    vr_CartManager->FInsideView = 0;
    vr_CartManager->CenterOnOwnCart();
    if (vr_Role1 && vr_Role1->FGetOnCartID > 500) vr_CartManager->SetRideView(2);
  } else if (vr_BoatManager && vr_BoatManager->FDeckView) {
    if (own) own->StopMove();
    if (vr_KeldDraw) {
      // The map must be loaded before its size is read. Each cell counts 48, so a map 100 cells
      // wide gives 4800.
      vr_KeldDraw->LoadMap(std::to_string(own ? own->NowMap : 0));
      if (vr_MapCtrl) {
        vr_MapCtrl->SetMapSize(vr_KeldDraw->MapWidth * 48, vr_KeldDraw->MapHeight * 48);
        vr_MapCtrl->CenterViewOn(vr_BoatManager->OwnShipX(), vr_BoatManager->OwnShipY());
      }
    }
    // The deck view is the sea view itself: leaving it is the way back ashore.
    vr_BoatManager->FDeckView = 0;
    if (vr_Cursor) vr_Cursor->Reset();
    if (vr_CtrlBoat) vr_CtrlBoat->FPending = 0;
  }
  if (MenuHandler)
    for (Tvr_GrBasic* button : CartButtons)
      if (button) MenuHandler->QueueHide(button);
  if (own) {
    UpdateMapWeather(own->NowMap);
    if (MapWeather) MapWeather->MapHasWeather = HasMapWeather(own->NowMap);
  }
}

void Tvr_StageCtrl::GetOffCart() {
  if (!vr_CartManager || !vr_Role1) return;
  // A negative index means the cart is not in the list. This only asks to alight; the view itself
  // is left in LeaveVehicle.
  if (vr_CartManager->IndexOfCart(vr_Role1->FGetOnCartID) >= 0 && vr_CartManager->FInsideView != 0)
    vr_CartManager->AskAlight();
}

// -- Name and chat cleaners ------------------------------------------------------

// The pair tests read each double-byte character in the Big5 code the glyph
// sets draw it with (GlyphBig5Form), so that they judge the character shown,
// not its GBK bytes.
std::string Tvr_StageCtrl::ReplaceBadChars(const std::string& Text) {
  std::string out = Text;
  // One index walks both strings, so the Big5 form must keep each character at the same byte
  // position, and a pair's substitute must be two bytes long.
  const std::string big5 = GlyphBig5Form(Text);
  size_t i = 0;
  while (i < out.size()) {
    const uint8_t lead = static_cast<uint8_t>(out[i]);
    if (lead >= 0x80) {
      // A lone lead byte at the end discards the whole text, not just that byte.
      if (i + 1 >= out.size()) return std::string();  // the text ends inside a pair
      const uint8_t b = static_cast<uint8_t>(big5[i]), t = static_cast<uint8_t>(big5[i + 1]);
      if (IsBannedNameChar(2, b, t) || !IsBig5(b, t)) out.replace(i, 2, BadCharSubstitutes(b, t));
      i += 2;
    } else {
      // For a single byte the lead is passed as 0 and the second byte of the substitute is taken.
      if (IsBannedNameChar(1, lead)) out[i] = BadCharSubstitutes(0, lead)[1];
      ++i;
    }
  }
  return out;
}

// Judges like ReplaceBadChars but refuses instead of repairing, and is stricter through the extra
// ranges and punctuation below. An empty text passes, so a caller that needs a name must test for
// that itself.
bool Tvr_StageCtrl::HasOnlyAllowedChars(const std::string& Text) {
  const std::string big5 = GlyphBig5Form(Text);
  size_t i = 0;
  while (i < Text.size()) {
    const uint8_t b = static_cast<uint8_t>(big5[i]);
    // The original text decides whether a character has one or two bytes; the Big5 form is only
    // used to judge it.
    if (static_cast<uint8_t>(Text[i]) >= 0x80) {
      if (i + 1 >= Text.size()) return false;
      const uint8_t t = static_cast<uint8_t>(big5[i + 1]);
      if (IsBannedNameChar(2, b, t) || !IsBig5(b, t)) return false;
      if (b == 0xA1 || b == 0xFA) return false;
      if (b == 0xC7 && t >= 0x89) return false;
      // Both ends are refused: after C8, trail bytes 2B and D3 fail, while D4 passes this test.
      if (b == 0xC8 && t >= 0x2B && t <= 0xD3) return false;
      i += 2;
    } else {
      if (IsBannedNameChar(1, b) || IsForbiddenPunctuation(b)) return false;
      ++i;
    }
  }
  return true;
}
