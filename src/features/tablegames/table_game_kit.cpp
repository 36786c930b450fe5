// Leaving a table game of the game hall.
#include "features/tablegames/table_game_kit.h"

#include <cstdio>

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/note_form.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

// Handles leaving a hall table and supplies the small lookups its games share. A player-left
// record goes through BoardPlayerLeft, which shows the notice and, if the board is running, goes
// on to LeaveTableGame; that sends both leave requests and then ends the stage game. The remaining
// functions turn the scene's table data, coin kinds and face codes into names and numbers, and
// fall back to a default when the scene or role object is absent.
void SendTableLeave() {
  const uint8_t table = vr_SceneCtrl ? vr_SceneCtrl->FTableNo : 0;
  if (!vr_MsgSender) return;
  vr_MsgSender->SendActivityCommand(190, std::string{static_cast<char>(table), 3});
  vr_MsgSender->SendActivityCommand(22, std::string{5, 0});
}

void LeaveTableGame() {
  SendTableLeave();
  if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
}

void ShowPlayerLeftNotice(const std::string& Payload, const std::function<std::string(int32_t Id)>& NameOnBoard) {
  // Byte 0 is not read here; bytes 1 to 4 hold the id, low byte first, and byte 5 the reason. Id
  // bytes 39 30 00 00 (hex) give 12345.
  if (Payload.size() < 6) throw vd::RangeError("player left: record cut short");
  const auto at = [&Payload](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(Payload[i])); };
  const int32_t id = static_cast<int32_t>(at(1) | at(2) << 8 | at(3) << 16 | at(4) << 24);
  if (id < 0) throw vd::RangeError("player left: negative player id");
  const uint8_t reason = static_cast<uint8_t>(Payload[5]);
  std::string text = NameOnBoard ? NameOnBoard(id) : std::string();
  if (text.empty() && vr_PlayerManager)
    if (const Tvr_Player* player = vr_PlayerManager->PlayerOfId(id)) text = player->GetName();
  if (reason == 1) text += GBK("筹码不足，无法进行游戏...");
  if (reason == 2) text += GBK("离开游戏");
  if (!text.empty() && vr_NoteForm) vr_NoteForm->ShowNotice(text, 0);
}

void BoardPlayerLeft(const std::string& Payload, const std::function<std::string(int32_t Id)>& NameOnBoard,
                     bool Running) {
  // A board that is not running hands over no name function at all, so a callback that needs the
  // game object is never called without one.
  ShowPlayerLeftNotice(Payload, Running ? NameOnBoard : nullptr);
  if (Running) LeaveTableGame();
}

void DrawTableTip(const std::string& Text, int32_t X, int32_t Y) {
  if (!vr_Chinese) return;
  // A two-byte GBK character takes 16 pixels. Ten bytes make a box 84 wide, so X = 750 moves back
  // to 716.
  const int32_t width = 8 * static_cast<int32_t>(Text.size()) + 4;
  if (X + width > 800) X = 800 - width;
  vr_Chinese->DrawTextOnPic16(X + 2, Y + 2, 0, 0x0841, 0xFFE0, width, 19, Text, BackBuffer, false);
}

std::string StakeCoinName() {
  const uint8_t stake = vr_SceneCtrl ? vr_SceneCtrl->FStakeKind : 0;
  return stake == 2 ? GBK("娱乐币") : GBK("苍岚币");
}

std::string TableCoinName(uint8_t Kind) {
  if (Kind == 1) return GBK("苍岚币");
  if (Kind == 2) return GBK("娱乐币");
  return std::string();
}

int32_t TableOwnId() {
  return vr_Role1 ? vr_Role1->FMyId : 0;
}

uint8_t TableNumber() {
  return vr_SceneCtrl ? vr_SceneCtrl->FTableNo : 0;
}

int32_t TablePortraitOfFace(uint8_t FaceCode) {
  // The four code ranges close up into 1..18: 11 becomes 10, 128 becomes 5, 138 becomes 14 and 142
  // becomes 18.
  if (FaceCode >= 1 && FaceCode <= 4) return FaceCode;
  if (FaceCode >= 11 && FaceCode <= 14) return FaceCode - 1;
  if (FaceCode >= 128 && FaceCode <= 132) return FaceCode - 123;
  if (FaceCode >= 138 && FaceCode <= 142) return FaceCode - 124;
  return 0;
}

std::string TablePortraitEntry(int32_t Portrait) {
  const auto entry = [](const char* Stem, int32_t N) {
    char number[8];
    std::snprintf(number, sizeof number, "%.2d", N);
    return std::string(Stem) + number;
  };
  // Each group counts from 01 again, so portrait 12 is "bman03" and 18 is "bwoman05".
  if (Portrait >= 1 && Portrait <= 4) return entry("man", Portrait);
  if (Portrait >= 5 && Portrait <= 9) return entry("woman", Portrait - 4);
  if (Portrait >= 10 && Portrait <= 13) return entry("bman", Portrait - 9);
  if (Portrait >= 14 && Portrait <= 18) return entry("bwoman", Portrait - 13);
  return std::string();
}
