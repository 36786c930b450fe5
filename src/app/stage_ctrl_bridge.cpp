// What the rest of the game asks of the stage controller through hooks: the
// code-93 receiver's notices and questions, the window manager's routing
// into the game and the dialogs' mini-game test.
#include <algorithm>
#include <array>

#include "app/game_input_world.h"
#include "app/game_set.h"
#include "app/receive_server_code93.h"
#include "app/stage_ctrl.h"
#include "base/text_helpers.h"
#include "features/professions/item_npc.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "platform/host.h"
#include "ui/cursor.h"
#include "ui/dialog_form.h"
#include "ui/menu_handler.h"
#include "ui/note_form2.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

// Maps on which no duel card is accepted.
constexpr std::array<int32_t, 15> kNoDuelMaps = {1206, 2106, 2206, 2446, 2505, 3102, 4103, 4306,
                                                 4385, 5102, 5202, 6460, 6461, 6462, 17108};

bool FigureCannotDuel(uint8_t Code) {
  return (Code >= 11 && Code <= 18) || (Code >= 138 && Code <= 145);
}

}  // namespace

void Tvr_StageCtrl::AnswerDuelCard(bool OK, int32_t Tag) {
  FDuelQuestionOpen = false;
  int32_t answer = OK ? 1 : 2;
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  // The scene's current map decides; the own man stands on it as well.
  auto noDuel = [](int32_t Map) { return std::find(kNoDuelMaps.begin(), kNoDuelMaps.end(), Map) != kNoDuelMaps.end(); };
  if ((vr_SceneCtrl && noDuel(vr_SceneCtrl->FMapId)) || (own && noDuel(own->NowMap))) answer = 2;
  if (own && Tag == own->FId && FigureCannotDuel(own->GetFigureCode())) answer = 2;
  SendDuelCardReply(Tag, answer);
}

void Tvr_StageCtrl::BindCode93Hooks() {
  FCode93Bound = true;
  code93::StageHooks.ShowSystemNotice = [this](uint8_t Kind, const std::string& Text) { ShowSystemNotice(Kind, Text); };
  code93::StageHooks.AskFreePkConsent = [this] { AskFreePkConsent(); };
  code93::StageHooks.NoteDuelQuestion = [this] { FDuelQuestionOpen = true; };
  code93::StageHooks.AnswerDuelCard = [this](bool OK, int32_t Tag) { AnswerDuelCard(OK, Tag); };
}

void Tvr_StageCtrl::UnbindCode93Hooks() {
  if (!FCode93Bound) return;
  FCode93Bound = false;
  code93::StageHooks = TCode93StageHooks{};
}

void Tvr_StageCtrl::BindGameHooks() {
  FFreePkAsked = false;
  FInputWorld = std::make_unique<Tvr_GameInputWorld>();
  if (MenuHandler) MenuHandler->World = FInputWorld.get();
  vr_InStageMiniGame = [] { return vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 3; };
  // A cursor reset during a drag drops the carried ground item or remains.
  if (vr_Cursor) vr_Cursor->World.DropHeld = [](int32_t, int32_t) { Tvr_GameInputWorld::DropHeldThing(); };
  // The cursor's actions reach the placed map object under the mouse.
  if (vr_Cursor)
    vr_Cursor->World.PlacedObjectAtMouse = []() -> TMarn_ItemNpc* {
      return vr_ItemNpcManager && MenuHandler ? vr_ItemNpcManager->FindObject(MenuHandler->FHoverObject) : nullptr;
    };
}

void Tvr_StageCtrl::UnbindGameHooks() {
  if (!FInputWorld) return;
  if (MenuHandler && MenuHandler->World == FInputWorld.get()) MenuHandler->World = nullptr;
  FInputWorld.reset();
  vr_InStageMiniGame = nullptr;
  if (vr_Cursor) vr_Cursor->World.DropHeld = nullptr;
  if (vr_Cursor) vr_Cursor->World.PlacedObjectAtMouse = nullptr;
}
