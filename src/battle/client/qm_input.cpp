// The battle-mode keys and the mouse on the battle view: command keys (Ctrl
// + letter), arrow scrolling, the martial-art hot keys, the game-master keys
// and the hand-over of presses, releases, moves and double clicks to the
// battle state.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/stage_ctrl.h"
#include "battle/client/battle_request.h"
#include "battle/client/qm.h"
#include "battle/engine/battle_own_man.h"
#include "battle/engine/qm_fight.h"
#include "data/kf_manager.h"
#include "features/events/arena/warkind_19_form.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/text_input_form.h"
#include "windows/control/wugon_form.h"
#include "windows/social/qe_mercenary_form.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace {

// These are Windows virtual-key codes. Letter keys have the codes of their capitals (90 is 'Z'),
// which lets CommandOfKey switch on character constants.
constexpr uint16_t kKeyPause = 19, kKeyCtrl = 17, kKeyInsert = 45, kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39,
                   kKeyDown = 40, kKeyF1 = 112, kKeyF11 = 122, kKeyF12 = 123, kKeyZ = 90;
constexpr int32_t kNoStepMap = 2807;
constexpr int32_t kUniqueArtList = 16;
constexpr int32_t kFirstNpcId = 100000000;

void InputNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

bool WaitsForTarget(const TQM_Fight& F) {
  return F.Command.CommandMode >= 12 && F.Command.CommandMode <= 15;
}

// The art hot keys act only while the own fighter is idle, no target is being
// chosen, outside battle kinds 9 and 19 and not in a restricted role.
bool ArtHotkeyAllowed(const TQM_Fight& F) {
  const Human& own = F.PlayerTable[0];
  return !WaitsForTarget(F) && own.PendingAction == 0 && F.BattleKind != 9 && F.BattleKind != 19 &&
         own.Kind5Stage != 1 && own.Kind5Stage != 2;
}

void AnnounceArt(int32_t Art) {
  // Without the martial-arts manager the notice shows the prefix alone.
  InputNotice(GBK("选用") + (vr_KFManager ? vr_KFManager->GetSkillName(Art) : std::string()));
}

// A whole decimal number of 0..2,147,483,647: digits only, nothing else.
bool ReadDecimalId(std::string_view Text, int32_t& Value) {
  if (Text.empty()) return false;
  int64_t v = 0;
  for (char c : Text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    // Checking after each digit keeps the 64-bit sum far from overflow however long the text is:
    // "2147483648" fails at its last digit. Value is written only on success.
    if (v > INT32_MAX) return false;
  }
  Value = static_cast<int32_t>(v);
  return true;
}

// The unique art of the own learned-art slot: the art when it fits the weapon
// in hand, 0 for an empty slot, -1 when it does not fit.
int32_t UniqueArtOfSlot(const TQM_Fight& F, int32_t Slot) {
  // A missing role or a slot out of range counts as an empty slot, so the caller gives the same
  // notice for all three.
  if (!vr_Role1 || Slot < 0 || Slot >= Tvr_Role::kLearnedSkillCount) return 0;
  const int32_t art = vr_Role1->FSkills[static_cast<size_t>(Slot)].SkillId;
  if (art == 0) return 0;
  return F.HotkeySkillFits(Slot) == 0 ? -1 : art;
}

}  // namespace

// Returns 0 for a key without a command. Z, X, C and V give 30 to 33, which RunCommandKey turns
// into special moves 1 to 4 by subtracting 29.
uint8_t TQM::CommandOfKey(uint16_t Key) {
  switch (Key) {
    case 'W': return 1;
    case 'A': return 2;
    case 'S': return 3;
    case 'T': return 4;
    case 'P': return 5;
    case 'M': return 6;
    case 'G': return 7;
    case 'R': return 9;
    case 'E': return 10;
    case 'D': return 16;
    case 'I': return 17;
    case 'J': return 18;
    case 'H': return 19;
    case 'F': return 27;
    case 'Z': return 30;
    case 'X': return 31;
    case 'C': return 32;
    case 'V': return 33;
    case 'L': return 34;
    default: return 0;
  }
}

bool TQM::BattleGameMaster(int32_t Id) {
  // Without the menu handler nobody counts as a game master.
  return MenuHandler && MenuHandler->StaffSets.G.Contains(Id);
}

void TQM::BattleKeyDown(uint16_t Key, bool /*ShiftA*/) {
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  Human& own = f.PlayerTable[0];
  if (Key == kKeyCtrl) {
    f.CtrlHeld = 1;
    // Ctrl arms the continuous mode only when the cell under the pointer carries ReachMark2;
    // BattleKeyUp disarms it when Ctrl is released.
    if (f.ContinuousArmed == 0 && f.CellRecord(f.HoverRow, f.HoverCol).ReachMark2 != 0) f.ContinuousArmed = 1;
    // For an own fighter holding one of these weapons the arming just done is taken back. If the
    // firearm's timer is not running, the reach marks of the whole grid are wiped as well.
    if (own.ManId == BattleOwnManId() && own.WeaponId >= 14901 && own.WeaponId <= 14911 && own.ManId < kFirstNpcId &&
        own.FirearmState) {
      f.ContinuousArmed = 0;
      if (own.FirearmState->FRunning == 0)
        for (int32_t r = 0; r <= f.GridMax && r < TQM_Fight::kGridSide; ++r)
          for (int32_t c = 0; c <= f.GridMax && c < TQM_Fight::kGridSide; ++c) {
            BattleCellRecord& rec = f.CellRecord(r, c);
            rec.ReachMark2 = rec.ReachMark3 = 0;
          }
    }
  }
  if (Key == kKeyLeft) f.KeyScrollLeft = 1;
  if (Key == kKeyUp) f.KeyScrollUp = 1;
  if (Key == kKeyRight) f.KeyScrollRight = 1;
  if (Key == kKeyDown) f.KeyScrollDown = 1;
  static constexpr std::string_view kArenaHudKeys = "ABDFGIOSW";
  // The bound on Key comes before the cast to char, so a larger code cannot be cut down to one of
  // these letters. A key given to the arena form does not also run as a command.
  if (f.BattleKind == 19 && Key < 128 && kArenaHudKeys.find(static_cast<char>(Key)) != std::string_view::npos) {
    if (vr_Warkind19Form) vr_Warkind19Form->HandleKey(Key);
  } else {
    RunCommandKey(Key);
  }
  // The battle state may have gone with the command (the own fighter left).
  if (QMFight != &f) return;
  // Once an end code is set, any key press asks for the end check, except in battle kind 14.
  if (f.EndCode != 0 && f.BattleKind != 14) {
    f.EndUpgrade = 1;
    f.CheckBattleEnd();
  }
  if (Key == kKeyF11 && f.ViewMode == 6) {
    f.EndCode = 33;
    f.EndCheckWanted = 1;
    f.CheckBattleEnd();
  }
  // The game-master view's figures while the game-master flag is on, and the
  // configured game-master accounts.
  if (Tvr_StageCtrl::IsGmInfoMap(own.ManId) || BattleGameMaster(own.ManId)) {
    if (Key == kKeyInsert) SendBattleRequest(245, 1, 0);
    // Pause switches the view on and off locally, while Insert sends a request.
    if (Key == kKeyPause) f.GmView = f.GmView != 0 ? 0 : 1;
  }
}

void TQM::BattleKeyUp(uint16_t Key) {
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  if (Key == kKeyLeft) f.KeyScrollLeft = 0;
  if (Key == kKeyUp) f.KeyScrollUp = 0;
  if (Key == kKeyRight) f.KeyScrollRight = 0;
  if (Key == kKeyDown) f.KeyScrollDown = 0;
  // Letting go of Ctrl ends both the command keys and the continuous mode.
  if (Key == kKeyCtrl) {
    f.CtrlHeld = 0;
    f.ContinuousArmed = 0;
  }
}

void TQM::RunCommandKey(uint16_t Key) {
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  Human& own = f.PlayerTable[0];
  // When one of these conditions fails, the key still goes on to GmTargetIdKey. The plain returns
  // inside the block skip that step, whereas setting c to 0 only drops the command.
  if (f.ViewMode != 6 && f.OwnFighterReady() && own.PendingAction == 0 && f.CtrlHeld != 0 &&
      f.Command.CommandBarLevel == 1 && !WaitsForTarget(f)) {
    uint8_t c = CommandOfKey(Key);
    const int32_t map = vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
    // On this map T, P, M, R and E do nothing.
    if (map == kNoStepMap && (c == 4 || c == 5 || c == 6 || c == 9 || c == 10)) return;
    if (f.BattleKind == 19 && c != 1 && c != 2) return;
    // Z asks for special move 1 and V for move 4; a move that is not usable drops the command.
    if (c >= 30 && c <= 33 && !f.SpecialMoveUsable(c - 29)) c = 0;
    if (c == 27 && !f.OwnHasUniqueArt()) c = 0;
    if (c != 0 && own.ArmedItem != 0) {
      InputNotice(GBK("此状态下无法使用热键"));
      c = 0;
    }
    // In battle kind 15 only W, A, S, T and E pass.
    if (f.BattleKind == 15 && !((c >= 1 && c <= 4) || c == 10)) return;
    // In these two stages W, S and E pass, and so does a command already dropped to 0, which runs
    // nothing.
    if ((own.Kind5Stage == 1 || own.Kind5Stage == 2) && c != 1 && c != 3 && c != 10) return;
    if (c != 0) {
      // The mode is 0 while the reach is marked anew, and the chosen command is set only
      // afterwards, before it is run.
      f.Command.CommandMode = 0;
      f.MarkReach(3, 0);
      f.Command.PointedCommand = c;
      f.Command.CommandMode = c;
      f.RunSelectedCommand(true);
      // The command can take the battle state with it; f must not be touched then, so only its
      // address is compared.
      if (QMFight != &f) return;
    }
  }
  GmTargetIdKey(Key);
}

void TQM::GmTargetIdKey(uint16_t Key) {
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  if (!BattleGameMaster(f.PlayerTable[0].ManId)) return;
  // A WatchedId of 1 means that an id was asked for and is awaited. Each later key reads the
  // editor again until the text is a valid number, which then replaces the 1.
  if (f.WatchedId == 1 && vr_TextInputForm && vr_TextInputForm->Edit) {
    Tvr_Editor& edit = *vr_TextInputForm->Edit;
    // Drops one leading character that is not a digit, so "Z123" is read as 123. Anything else
    // wrong in the text leaves the 1 in place and gives the notice.
    if (!edit.Text.empty() && (edit.Text[0] < '0' || edit.Text[0] > '9')) edit.SetText(edit.Text.substr(1));
    int32_t id = 0;
    if (ReadDecimalId(edit.Text, id))
      f.WatchedId = id;
    else
      InputNotice(GBK("输入ID不正确"));
  }
  // This stands after the reading step, so the key press that opens the question does not also try
  // to read an answer. Clearing CtrlHeld keeps the keys typed next from running as commands.
  if (f.CtrlHeld != 0 && Key == kKeyZ) {
    if (vr_TextInputForm) vr_TextInputForm->AskText(GBK("输入目标者ID"), [](bool, const std::string&) {});
    f.WatchedId = 1;
    f.CtrlHeld = 0;
  }
}

void TQM::UseWeaponArtHotkey(uint16_t Key) {
  if (!QMFight || Key < kKeyF1 || Key > kKeyF12) return;
  TQM_Fight& f = *QMFight;
  if (!ArtHotkeyAllowed(f)) return;
  // F1 to F12 give slots 0 to 11.
  const int32_t slot = Key - kKeyF1;
  // The key takes the entry of the martial-arts window's list of the weapon
  // in hand and makes it that list's active art, as a click on its line does.
  const int32_t weaponClass = f.OwnWeaponClass();
  const int32_t art = vr_WugonForm ? vr_WugonForm->HotkeyArt(weaponClass, slot) : 0;
  if (art == 0) {
    InputNotice(GBK("无此武功热键"));
    return;
  }
  AnnounceArt(art);
  if (vr_MsgSender) vr_MsgSender->SendSelectWugon(weaponClass, art);
  // Until this flag is cleared, BattleMouseDown ignores presses, so a click cannot overtake the
  // newly chosen art.
  f.RerunSpecialWanted = 1;
}

void TQM::UseSkillHotkey(uint16_t Key, int32_t Selector) {
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  if (!ArtHotkeyAllowed(f) || !f.OwnHasUniqueArt()) return;
  int32_t slot = -1;
  // Selector 0 takes the slot from the function key, F1 being slot 0. Selectors 1 to 3 name slots
  // 0 to 2 directly, whatever the key; any other combination leaves slot at -1 and does nothing.
  if (Selector == 0 && Key >= kKeyF1 && Key <= kKeyF12) slot = Key - kKeyF1;
  if (Selector >= 1 && Selector <= 3) slot = Selector - 1;
  if (slot < 0) return;
  const int32_t art = UniqueArtOfSlot(f, slot);
  if (art == 0) {
    InputNotice(GBK("无此武功热键"));
    return;
  }
  if (art < 0) {
    InputNotice(GBK("手上武器不符"));
    return;
  }
  AnnounceArt(art);
  if (vr_MsgSender) vr_MsgSender->SendSelectWugon(kUniqueArtList, art);
  f.RerunUniqueWanted = 1;
}

void TQM::BattleMouseDown(int32_t X, int32_t Y, uint8_t Button) {
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  // The art a hot key chose runs first; presses wait until it has.
  if (f.RerunSpecialWanted != 0 || f.RerunUniqueWanted != 0) return;
  if (Button == 0) {
    // The selection is cleared first, so a click on a cell without a living NPC leaves none
    // selected. If several share the cell, the first in the table wins.
    f.SelectedNpc = -1;
    for (int32_t i = 0; i < f.NpcCount && i < TQM_Fight::kTableSize; ++i) {
      const Human& n = f.NpcTable[static_cast<size_t>(i)];
      if (n.Present != 0 && n.Dead == 0 && n.Col == f.HoverCol && n.Row == f.HoverRow) {
        f.SelectedNpc = i;
        break;
      }
    }
  }
  // The fight gets the press for every button, after the selection has been updated.
  f.ClickBattleView(X, Y, Button);
}

void TQM::BattleMouseUp() {
  if (QMFight) QMFight->MouseUpOnView();
}

void TQM::BattleMouseMove(int32_t X, int32_t Y) {
  if (QMFight) QMFight->MouseMoveOnView(X, Y);
}

void TQM::BattleDblClick() {
  if (!QMFight) return;
  const TQM_Fight& f = *QMFight;
  // Relies on the NPC that BattleMouseDown selected; -1 means that the last left press hit none.
  if (f.SelectedNpc < 0 || f.SelectedNpc >= TQM_Fight::kTableSize) return;
  const Human& n = f.NpcTable[static_cast<size_t>(f.SelectedNpc)];
  // The pointer must still be on that NPC's cell, as either may have moved since the press.
  if (n.Col != f.HoverCol || n.Row != f.HoverRow) return;
  Tqe_MercenaryForm* window = Tqe_MercenaryForm::Instance().get();
  // The mercenary data is requested only when there is a window to show it.
  if (!window || !window->FListForm) return;
  window->FListForm->ShowModes();
  if (vr_MsgSender) vr_MsgSender->SendMercenaryInfo();
}
