// Leaving a table game of the game hall.
#include "features/tablegames/table_game_kit.h"

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/note_form.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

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

void TableGamePlayerQuit(const std::string& Body, bool BoardExists) {
  if (Body.size() < 6) throw vd::RangeError("table game quit: record cut short");
  const auto at = [&Body](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(Body[i])); };
  const int32_t id = static_cast<int32_t>(at(1) | at(2) << 8 | at(3) << 16 | at(4) << 24);
  const uint8_t reason = static_cast<uint8_t>(Body[5]);
  const char* text = reason == 1 ? "筹码不足，无法进行游戏..." : reason == 2 ? "离开游戏" : nullptr;
  if (text && vr_PlayerManager && vr_NoteForm)
    if (const Tvr_Player* player = vr_PlayerManager->PlayerOfId(id))
      vr_NoteForm->ShowNotice(player->GetName() + platform::Utf8ToGbk(text), 0);
  if (BoardExists) LeaveTableGame();
}

void BoardPlayerLeft(const std::string& Payload, const std::function<std::string(int32_t Id)>& NameOnBoard,
                     bool Running) {
  if (Payload.size() < 6) throw vd::RangeError("board player left: record cut short");
  const auto at = [&Payload](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(Payload[i])); };
  const int32_t id = static_cast<int32_t>(at(1) | at(2) << 8 | at(3) << 16 | at(4) << 24);
  if (id < 0) throw vd::RangeError("board player left: negative player id");
  const uint8_t reason = static_cast<uint8_t>(Payload[5]);
  std::string text = Running && NameOnBoard ? NameOnBoard(id) : std::string();
  if (text.empty() && vr_PlayerManager)
    if (const Tvr_Player* player = vr_PlayerManager->PlayerOfId(id)) text = player->GetName();
  if (reason == 1) text += GBK("筹码不足，无法进行游戏...");
  if (reason == 2) text += GBK("离开游戏");
  if (!text.empty() && vr_NoteForm) vr_NoteForm->ShowNotice(text, 0);
  if (Running) LeaveTableGame();
}

void DrawTableTip(const std::string& Text, int32_t X, int32_t Y) {
  if (!vr_Chinese) return;
  const int32_t width = 8 * static_cast<int32_t>(Text.size()) + 4;
  if (X + width > 800) X = 800 - width;
  vr_Chinese->DrawTextOnPic16(X + 2, Y + 2, 0, 0x0841, 0xFFE0, width, 19, Text, BackBuffer, false);
}

std::string StakeCoinName() {
  const uint8_t stake = vr_SceneCtrl ? vr_SceneCtrl->FTableRule : 0;
  return stake == 2 ? GBK("娱乐币") : GBK("苍岚币");
}

int32_t TableOwnId() {
  return vr_Role1 ? vr_Role1->FMyId : 0;
}

uint8_t TableNumber() {
  return vr_SceneCtrl ? vr_SceneCtrl->FTableNo : 0;
}
