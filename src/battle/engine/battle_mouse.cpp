// The mouse on the battle view: the selected cell follows the mouse, a left
// click goes to the command bar, the open sub-list or the field, a right
// click cancels what is pending, and command-bar buttons are dragged with
// the right button.
#include <cstdlib>
#include <string>

#include "battle/engine/battle_kind_sets.h"
#include "battle/engine/battle_own_man.h"
#include "battle/engine/qm_fight.h"
#include "features/events/arena/arena_players.h"
#include "features/events/arena/arena_receiver.h"
#include "features/events/arena/warkind_19_form.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/note_form.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"

namespace {

// Turns mouse moves, presses and releases on the battle view into battle actions. Moves keep the
// pointed command and the hovered cell up to date, and a left click acts on that stored state. A
// right click cancels what is pending and may start dragging a bar button; later moves carry the
// button and the release saves the layout. In kind 19 both clicks go on to the arena form, which
// holds the watched player, the order mode and an item waiting for a minimap point.
constexpr int32_t kMouseHoverSlackPx = 15;
constexpr int32_t kMouseDragFloorY = 500;
constexpr int32_t kMouseButtonHalf = 24;
constexpr size_t kMouseWatchNameBytes = 28;

bool MouseInBox(int32_t X, int32_t Y, int32_t X0, int32_t X1, int32_t Y0, int32_t Y1) {
  return X >= X0 && X <= X1 && Y >= Y0 && Y <= Y1;
}

bool MouseOnMinimap(int32_t X, int32_t Y) {
  // The edges count as inside, so offsets from the corner (729, 19) run from 0 to 60 across and 0
  // to 150 down.
  return MouseInBox(X, Y, 729, 789, 19, 169);
}

}  // namespace

void TQM_Fight::MouseMoveOnView(int32_t X, int32_t Y) {
  if (X != MouseX || Y != MouseY) {
    MouseX = X;
    MouseY = Y;
    if (Command.CommandBarLevel == 1) Command.PointedCommand = HoveredCommand();
  }
  // Small moves keep the hovered cell: with the label at X 100, a mouse at 115 changes nothing,
  // while 116 looks the cell up again.
  if (std::abs(X - HoverLabelX) > kMouseHoverSlackPx || std::abs(Y - HoverLabelY) > kMouseHoverSlackPx) {
    MarkReach(0, 0);
    if (HoverRow != PrevHoverRow || HoverCol != PrevHoverCol) FollowHoveredCell();
  }
  // Below the floor line the button stays at its last place, though the drag goes on.
  if (DraggingButton != 0 && Y < kMouseDragFloorY && DraggedButton < kCommandEntries) {
    TableStructure& entry = CommandBar[DraggedButton];
    entry.ButtonX = X - kMouseButtonHalf;
    entry.ButtonY = Y - kMouseButtonHalf;
  }
}

void TQM_Fight::ClickBattleView(int32_t X, int32_t Y, uint8_t Button) {
  ClickPending = 1;
  ClickButton = Button;
  Human& own = PlayerTable[0];
  Tsivo_Warkind_19_Form* hud = BattleKind == 19 ? vr_Warkind19Form : nullptr;
  // Slot 0 stands for no arena player, which is also the value outside kind 19.
  const int32_t ownSlot = hud ? arena_msg::SlotOfPlayer(BattleOwnManId()) : 0;
  if (Button == 0) {
    MarkReach(0, 0);
    // Comes before the readiness test, so the end button still answers when the own fighter cannot
    // act.
    ClickEndButton(X, Y);
    if (OwnFighterReady()) {
      // A hidden bar sends the click to the field. With the bar shown, its level picks the branch,
      // and a click with nothing pointed does nothing.
      if (Command.CommandBarShown == 0)
        IssueActionAtCell();
      else if (Command.CommandBarLevel == 2 && SubEntryUnderMouse() != 0)
        ChooseSubEntry();
      else if (Command.CommandBarLevel == 1 && Command.PointedCommand != 0)
        RunSelectedCommand(true);
    }
    if (!hud) return;
    if (hud->FOrderMode == Tsivo_Warkind_19_Form::OrderNone) {
      for (int32_t i = 0; i < MergedCount && i < kMergedSize; ++i) {
        const Human& h = MergedTable[static_cast<size_t>(i)];
        if (h.Present == 0 || h.ManId >= 100000000 || h.Row != HoverRow || h.Col != HoverCol) continue;
        const int32_t slot = arena_msg::SlotOfPlayer(h.TypeId);
        // Skipping the player already watched lets repeated clicks switch between two on one cell:
        // with slots 2 and 5 there, watching 2 picks 5, and the next click picks 2.
        if (slot == 0 || slot == hud->FWatchedPlayer) continue;
        hud->FWatchedPlayer = static_cast<uint8_t>(slot);
        if (slot != ownSlot && vr_NoteForm)
          vr_NoteForm->ShowNotice(GBK("锁定观看") + h.Name.substr(0, vd::GbkCutPoint(h.Name, kMouseWatchNameBytes)), 0);
        break;
      }
    } else if (hud->FOrderMode == Tsivo_Warkind_19_Form::OrderSkill && ownSlot != 0 && hud->FWatchedPlayer == ownSlot &&
               (own.ActionId == 408901 || own.ActionId == 409101) && MouseOnMinimap(X, Y)) {
      SendMinimapStrike(X - 729, Y - 19);
    }
    // An item waiting for the minimap goes out with a strike at the clicked
    // point; a click anywhere else gives the choice up.
    if (hud->FItemTargetSlot != 0) {
      if (MouseOnMinimap(X, Y)) SendMinimapStrike(X - 729, Y - 19);
      // Cleared after the strike, so the slot is still set while SendMinimapStrike runs.
      hud->FItemTargetSlot = 0;
    }
    return;
  }
  if (Button != 1) return;
  CenterView(own.DrawX, own.DrawY);
  CancelCompanionAuto();
  CancelContinuousAction();
  DragCommandButton(X, Y);
  ReleaseArmedItem();
  UpdateMarkFlags();
  UpdateSeeThroughObjects();
  ItemTargeting = 0;
  Command.RepeatPending = 0;
  if (own.ManId == BattleOwnManId() && own.WeaponId >= 14901 && own.WeaponId <= 14911 && own.ManId < 100000000 &&
      own.FirearmState && own.FirearmState->FRunning == 0) {
    // Old marks are wiped before the reach is prepared again, so none are left over from the
    // cancelled aim.
    for (int32_t i = 0; i <= GridMax && i < kGridSide; ++i)
      for (int32_t j = 0; j <= GridMax && j < kGridSide; ++j) {
        BattleCellRecord& rec = CellRecord(i, j);
        rec.ReachMark2 = rec.ReachMark3 = 0;
      }
    PrepareActionReach(0, 0, 0);
    MarkReach(2, 0);
    MarkReach(5, 0);
    own.FirearmAiming = 0;
  }
  if (!hud) return;
  hud->FItemTargetSlot = 0;
  // With no order pending, a right click brings the watch back to the own player. With one pending
  // it only drops the order and its marks, so returning the view takes a second click.
  if (hud->FOrderMode == Tsivo_Warkind_19_Form::OrderNone) {
    if (ownSlot != 0 && hud->FWatchedPlayer != ownSlot) {
      hud->FWatchedPlayer = static_cast<uint8_t>(ownSlot);
      const TArenaPlayer& p = ArenaPlayerAt(ownSlot);
      for (int32_t k = 1; k <= 4; ++k) {
        // Skills count from 1 on the form but from 0 in the array, and a level of 0 is passed on
        // as 1.
        const uint8_t level = p.FSkillLevels[static_cast<size_t>(k - 1)];
        hud->SetSkillLevel(k, level == 0 ? 1 : level);
      }
    }
    return;
  }
  for (int32_t i = 0; i <= GridMax && i < kGridSide; ++i)
    for (int32_t j = 0; j <= GridMax && j < kGridSide; ++j) {
      BattleCellRecord& rec = CellRecord(i, j);
      rec.ReachMark1 = rec.ReachMark2 = rec.ReachMark3 = 0;
    }
  hud->FOrderMode = Tsivo_Warkind_19_Form::OrderNone;
}

void TQM_Fight::MouseUpOnView() {
  ClickPending = 0;
  // The layout is saved only when a drag was under way, not on each release.
  if (DraggingButton != 0) {
    DraggingButton = 0;
    SaveButtonLayout();
  }
  if (!BattleKindAmong(BattleKind, {5, 7, 11, 13, 15})) EndCheckOnArrival = 1;
}

void TQM_Fight::ClickEndButton(int32_t X, int32_t Y) {
  if (ViewMode == 6 && MouseInBox(X, Y, 316, 452, 6, 21)) {
    EndCode = 33;
    EndCheckWanted = 1;
    CheckBattleEnd();
  }
  // This box encloses the one above, so a click there can also confirm the result at once if
  // EndCode is still set and no command is pointed at.
  if (EndCode != 0 && MouseInBox(X, Y, 301, 499, 6, 21) && (Command.PointedCommand == 0 || PlayerTable[0].Dead != 0)) {
    ResultConfirmed = 1;
    CheckBattleEnd();
  }
}

void TQM_Fight::DragCommandButton(int32_t /*X*/, int32_t Y) {
  if (Command.CommandBarShown == 0 || Command.CommandBarLevel != 1 || Command.PointedCommand == 0) return;
  DraggedButton = HoveredCommand();
  // Entry 0 means no button, and the upper test keeps the index inside CommandBar for this method
  // and for later moves.
  if (DraggedButton == 0 || DraggedButton >= kCommandEntries) return;
  DraggingButton = 1;
  // A press at Y 500 or more starts the drag but leaves the button in place until the mouse rises
  // above that line.
  if (Y < kMouseDragFloorY) {
    TableStructure& entry = CommandBar[DraggedButton];
    entry.ButtonX = MouseX - kMouseButtonHalf;
    entry.ButtonY = MouseY - kMouseButtonHalf;
  }
}
