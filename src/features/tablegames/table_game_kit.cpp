// Leaving a table game of the game hall.
#include "features/tablegames/table_game_kit.h"

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/note_form.h"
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
