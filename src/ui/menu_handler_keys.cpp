// The window manager's routing of the keyboard: the assistant's hot keys,
// then the global hot keys of the game window (with the game-master keys),
// then the focused control, and what is left to the map (arrow keys scroll,
// Delete clears the log, typing starts a chat line).
#include <charconv>

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/input_world.h"
#include "ui/keld_memo.h"
#include "ui/marn_memo.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/text_input_form.h"

namespace {

// These are bits of one mask and are tested with &, so a combination such as Ctrl+Shift still
// counts as Ctrl. Nothing below asks for a modifier to be held alone.
constexpr TShiftState kShift = 1, kAlt = 2, kCtrl = 4;
constexpr uint16_t kKeyTab = 9, kKeyEsc = 27, kKeySpace = 32, kKeyPageUp = 33, kKeyPageDown = 34, kKeyEnd = 35,
                   kKeyHome = 36, kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40, kKeyDelete = 46,
                   kKeyCtrl = 17, kKeyF1 = 112, kKeyF4 = 115, kKeyF6 = 117, kKeyF8 = 119, kKeyF9 = 120, kKeyF10 = 121,
                   kKeyF11 = 122, kKeyF12 = 123;
constexpr int32_t kKeysSceneBattlefield = 2, kKeysSceneStageGame = 3, kKeysSceneShipyard = 5, kKeysScenePreview = 10;

void KeyNotice(const std::string& Text, int32_t Colour = 0) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, Colour);
}

// A null control gives false, because dynamic_cast of a null pointer is null. KeyDown relies on
// this when nothing has the focus.
bool IsTextControl(const Tvr_GrBasic* Control) {
  return dynamic_cast<const Tvr_Editor*>(Control) || dynamic_cast<const TKeld_Memo*>(Control) ||
         dynamic_cast<const TMarn_Memo*>(Control);
}

// Splits "a-b-c..." into decimal numbers; false when a part is not one.
bool ParseDashNumbers(const std::string& Text, std::vector<int32_t>& Out) {
  // "12-30-45" gives 12, 30, 45. A minus sign cannot be entered: "-5" starts with an empty part
  // and fails, as do "" and "12-". After a failure Out may still hold the parts read so far, so
  // callers must test the result first.
  Out.clear();
  size_t start = 0;
  while (true) {
    size_t dash = Text.find('-', start);
    std::string part = Text.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
    int32_t value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops quietly at the first character that is no digit, so the end has to be
    // compared as well: "12a" would otherwise pass as 12. A number too large for int32_t is
    // reported through error.
    if (part.empty() || error != std::errc() || end != part.data() + part.size()) return false;
    Out.push_back(value);
    if (dash == std::string::npos) return true;
    start = dash + 1;
  }
}

}  // namespace

// Returns true when the key is used up; false lets KeyDown offer it to the windows and the map.
// World must be set, which KeyDown checks first. The order of the tests matters, and some branches
// act without returning, so the key goes on to the tests after them.
bool Tvr_MenuHandler::HandleHotKey(uint16_t& Key, TShiftState Shift) {
  Tvr_InputWorld& w = *World;
  bool alt = Shift & kAlt, ctrl = Shift & kCtrl;
  bool scene = w.HasScene();
  bool battle = w.InBattle();
  bool gm = w.GameMaster();
  int32_t man = w.OwnManId();

  if (Key == kKeyEsc) {
    if (w.Stage() == 3) w.EscToggle();
    return true;
  }
  if (alt && Key == kKeyF4) w.SetAltF4();
  if (alt && Key == kKeySpace) {
    w.StepLogDisplayMode();
    return true;
  }
  if (ctrl && Key == 'M' && !battle) {
    // Integer division puts map numbers 9500 to 9599 in this group; they get the notice instead of
    // the map.
    if (w.OwnMapNumber() / 100 == 95) {
      KeyNotice(GBK("农场内无法使用地图"));
    } else {
      FWorldMapOpen = 1;
      w.OpenWorldMap();
    }
    return true;
  }
  if (alt && Key == 'P' && scene) {
    const Tvr_PlainPic* frame = ScreenshotFrame;
    if (frame) SaveScreenshot(*frame);
    return true;
  }
  // The light-skill jump is armed only from a free hand: no modal window and
  // no cursor action waiting for its target.
  if (alt && Key == 'J' && scene) {
    if (!FModal && !(vr_Cursor && vr_Cursor->PickPending)) w.TryJump();
    return true;
  }
  if (alt && Key == 'T' && gm && scene) {
    int32_t target = w.GmTarget();
    if (target != 0 && vr_MsgSender) vr_MsgSender->SendGmCommand(target, 3, w.GmText());
    return true;
  }
  if (alt && Key == 'Z' && gm && StaffSets.A.Contains(man)) RepeatGmCommand();
  // Holding Ctrl turns cursor kind 10 into kind 2, and KeyUp turns it back. The two places must be
  // changed together.
  if (Key == kKeyCtrl && vr_Cursor && vr_Cursor->Kind == 10) {
    vr_Cursor->SetKind(2);
    return true;
  }
  // The skill index counts from 0: Alt+F3 gives 114 - 112 = 2. This test and the Ctrl one stand
  // before the plain F1 to F8 branch, which ignores modifiers and would otherwise press a tag
  // button in battle.
  if (alt && Key >= kKeyF1 && Key <= kKeyF12 && battle) {
    w.UseSkillHotkey(Key - kKeyF1);
    return true;
  }
  if (ctrl && Key >= kKeyF1 && Key <= kKeyF12 && battle) {
    w.SelectSkillHotkey(Key - kKeyF1);
    return true;
  }
  // Tag buttons count from 1, unlike the skill indexes above: F1 is 1 and F8 is 8.
  if (Key >= kKeyF1 && Key <= kKeyF8) {
    int32_t index = Key - kKeyF1 + 1;
    int32_t command = w.TagButtonCommand(index);
    const bool always = command == 1010 || command == 2024;
    // The shown ship panel (which hides the bar) keeps F1..F6 for its six
    // command buttons; a channel-switch or game-hall tag still takes its key.
    if (Key <= kKeyF6 && !always && w.ShipPanelShown()) return false;
    // Without a cursor object this is false, so just the two commands accepted above still work.
    // The key is used up even when the button is not pressed.
    bool idle = vr_Cursor && !vr_Cursor->PickPending && !vr_Cursor->ActionMode && vr_Cursor->Kind != 22;
    if (always || (idle && !FModal && w.ControlBarVisible())) w.PressTagButton(index);
    return true;
  }
  // Members of set B end here, so the flag below is flipped only for someone in C who is not also
  // in B.
  if (Key == kKeyF9 && gm && StaffSets.B.Contains(man)) {
    w.OpenGmWindow();
    return true;
  }
  if (Key == kKeyF9 && gm && StaffSets.C.Contains(man)) w.FlipGmFlag();
  if (Key == kKeyF10) {
    if (gm && scene && StaffSets.D.Contains(w.OwnRoleId()) && vr_TextInputForm)
      vr_TextInputForm->AskText(GBK("场景号码-X-Y"), [this](bool Ok, const std::string& Text) {
        // The callback tests World again through this instead of using the local reference w,
        // which ends with HandleHotKey. Exactly three numbers are needed: "100-20-30" calls
        // GotoScenePoint(100, 20, 30), while a cancelled or malformed answer does nothing.
        std::vector<int32_t> parts;
        if (Ok && World && ParseDashNumbers(Text, parts) && parts.size() == 3)
          World->GotoScenePoint(parts[0], parts[1], parts[2]);
      });
    return true;
  }
  if (Key == kKeyF11) {
    if (gm && scene && StaffSets.D.Contains(w.OwnRoleId()) && vr_TextInputForm)
      vr_TextInputForm->AskText(GBK("EvtNO:"), [this](bool Ok, const std::string& Text) {
        std::vector<int32_t> parts;
        if (Ok && World && ParseDashNumbers(Text, parts) && parts.size() == 1) World->RunEventByNumber(parts[0]);
      });
    // In battle the key is not used up here, so KeyDown can still hand F11 to the battle.
    if (!battle) return true;
  }
  if (Key == kKeyF12) {
    if (w.Stage() == 3) w.F12Key();
    return true;
  }
  if (alt && Key >= '1' && Key <= '8') {
    if (w.Stage() == 3 && w.ControlBarVisible()) w.UseItemShortcut(Key - '0', FMouseX, FMouseY);
    return true;
  }
  // When one of these conditions fails the key stays unused and goes on through KeyDown, whereas
  // Alt+1 to Alt+8 above are used up in any case.
  if (ctrl && Key >= '1' && Key <= '5' && !battle && !w.PracticeWindowOpen() && !FModal) {
    w.PressBarButton(Key - '0', FMouseX, FMouseY);
    return true;
  }
  return false;
}

// Sends the last game-master command again from the saved FGmLast fields. Commands 10, 17 and 19
// have their own calls and return at once; the others build a request of the head byte, a target,
// a command byte and any extra data, which is sent at the end. Only 1 to 21 are accepted.
void Tvr_MenuHandler::RepeatGmCommand() {
  if (!World || !vr_MsgSender) return;
  uint8_t command = FGmLastCommand;
  if (command == 0 || command >= 22) return;
  auto announce = [this, command] { KeyNotice(GBK("使用了GM 特异功能 ") + World->GmCommandName(command), 2); };
  std::string head(1, static_cast<char>(115));
  std::string target = Tvr_MsgSender::PackDWord(FGmLastTarget);
  auto byte = [](int32_t v) { return std::string(1, static_cast<char>(v & 0xFF)); };
  std::string request;
  switch (command) {
    case 10:
      announce();
      vr_MsgSender->SendGmCommandWord(FGmLastTarget, 10, FGmLastValue);
      return;
    case 17:
      announce();
      World->GmBattleRepeat(FGmLastTarget);
      return;
    case 19:
      announce();
      World->GmDisplayRepeat(StaffSets.A2.Contains(World->OwnManId()));
      return;
    case 5:
      request = head + target + byte(5) + Tvr_MsgSender::PackWord(FGmLastValue) + byte(1);
      break;
    case 8:
      request = head + target + byte(8) + FGmLastText;
      break;
    case 9:
      // Commands 9, 14 and 16 put a fixed number in the target's place and ignore the saved
      // target.
      request = head + Tvr_MsgSender::PackDWord(8) + byte(9);
      break;
    case 12:
    case 13:
      if (!StaffSets.A1.Contains(World->OwnManId())) return;
      request = head + target + byte(command) +
                (command == 12 ? Tvr_MsgSender::PackWord(FGmLastValue) + byte(FGmLastByte) : FGmLastText);
      break;
    case 14:
      request = head + Tvr_MsgSender::PackDWord(0) + byte(14) + FGmLastText;
      break;
    case 16:
      request = head + Tvr_MsgSender::PackDWord(15) + byte(16);
      break;
    case 18:
    case 21:
      // These two go out under the number below their own, 18 as 17 and 21 as 20, while the notice
      // still uses the saved number.
      request = head + target + byte(command - 1);
      break;
    default:
      request = head + target + byte(command);
      break;
  }
  // Announced only after the switch, so that a command 12 or 13 refused for lack of membership in
  // A1 shows no notice.
  announce();
  vr_MsgSender->SendRaw(request);
}

void Tvr_MenuHandler::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (!World) {
    // The windows alone: the modal window's focus, or a text control.
    if (FModal) {
      if (FFocus && FModalForm && FModalForm->Contains(FFocus)) FFocus->KeyDown(Key, Shift);
      return;
    }
    if (IsTextControl(FFocus)) FFocus->KeyDown(Key, Shift);
    return;
  }
  Tvr_InputWorld& w = *World;
  if (!w.HasStageCtrl() || w.ServerSwitching()) return;
  if (w.Stage() == 0) {
    w.LeaveStage();
    return;
  }
  // Any key closes an open map and is used up by that, so no hot key, not even Esc, works on the
  // same press. With both maps open, each press closes one.
  if (FWorldMapOpen) {
    FWorldMapOpen = 0;
    if (Tvr_GrBasic* map = w.WorldMapForm()) QueueHide(map);
    return;
  }
  if (FMazeMapOpen) {
    FMazeMapOpen = 0;
    if (Tvr_GrBasic* map = w.MazeMapForm()) QueueHide(map);
    return;
  }
  if (w.AssistantHotKey(Key, Shift)) return;
  if (HandleHotKey(Key, Shift)) return;

  bool ctrl = Shift & kCtrl;
  bool gm = w.GameMaster();
  bool battle = w.InBattle();
  int32_t scene = w.HasScene() ? w.SceneKind() : -1;
  if ((Key == kKeyEnd || Key == kKeyHome) && gm && StaffSets.E.Contains(w.OwnManId()) && !battle) {
    if (Key == kKeyEnd && vr_TextInputForm) {
      vr_TextInputForm->AskText(GBK("总坛场景-秒数"), [this](bool Ok, const std::string& Text) {
        if (World) World->HeadquartersTimeEntered(Ok, Text);
      });
    } else if (Key == kKeyHome && vr_MsgSender) {
      vr_MsgSender->SendCmd149();
    }
  }
  // This comes before the modal test, so the relay sees the key even while a modal window is open.
  w.BattleRelayKeyDown(Key, Shift);
  if (scene == kKeysScenePreview) w.PreviewKeyScroll(Key);
  if (FModal) {
    Tvr_Editor* chat = w.ChatEditor();
    // While a cursor action runs under a modal window, typing goes to the chat line and not to
    // that window, unless SuspendMode is 3.
    if (vr_Cursor && vr_Cursor->ActionMode && vr_Cursor->SuspendMode != 3 && chat) {
      if (FFocus != chat) SetFocus(chat);
      chat->KeyDown(Key, Shift);
    } else if (FFocus && FModalForm && FModalForm->Contains(FFocus)) {
      FFocus->KeyDown(Key, Shift);
    }
    return;
  }
  if (scene == kKeysSceneStageGame) {
    w.StageKeyDown(Key, Shift);
    if (Key == kKeyDelete) {
      w.ClearHistory();
      KeyNotice(GBK("荧幕对话清除"));
    }
    return;
  }
  if (scene == kKeysSceneBattlefield && battle) w.BattleKeyDown(Key, (Shift & kShift) && Key == 'A');
  if (ctrl && w.HasScene()) w.SetCtrlHeld(true);
  if (w.ShipPanelKeyDown(Key, Shift)) return;
  // A focused text control takes everything that is left, so the arrows and Delete below act on
  // the map only when no text is being edited.
  if (IsTextControl(FFocus)) {
    FFocus->KeyDown(Key, Shift);
    return;
  }
  bool arrow = Key >= kKeyLeft && Key <= kKeyDown;
  if (ctrl && (arrow || Key == kKeyPageUp || Key == kKeyPageDown)) {
    if (w.ControlBarVisible()) {
      if (Key == kKeyUp) w.StepTagPage(-1);
      if (Key == kKeyDown) w.StepTagPage(1);
      if (Key == kKeyLeft) w.StepShortcutPage(-1);
      if (Key == kKeyRight) w.StepShortcutPage(1);
      if (Key == kKeyPageUp) w.ShortcutPageEnd(false);
      if (Key == kKeyPageDown) w.ShortcutPageEnd(true);
    }
    return;
  }
  if (arrow) {
    if (scene == kKeysSceneShipyard) {
      w.StockKey(Key);
      return;
    }
    // Busy values 1 to 499 block scrolling; 0 and values from 500 up let it through.
    int32_t busy = w.BusyValue();
    if (busy >= 1 && busy <= 499) return;
    static constexpr int32_t kDirections[4] = {4, 3, 2, 1};  // Left, Up, Right, Down
    // Both tables are indexed by the key's distance from Left: Up is 38 - 37 = 1, which gives
    // camera direction 3 and editor direction 1. Direction 0 stops the scroll, as KeyUp does on
    // release.
    w.SetCameraScroll(w.ArrowKeysScroll() ? kDirections[Key - kKeyLeft] : 0);
    // The furnishing editors and the sea editor scroll their view: 1 up, 2 down, 3 left, 4 right.
    static constexpr int32_t kEditorDirections[4] = {3, 1, 4, 2};  // Left, Up, Right, Down
    if (scene == 7 || scene == 9 || scene == 12) w.EditorScroll(kEditorDirections[Key - kKeyLeft]);
    return;
  }
  if (Key == kKeyDelete) {
    w.ClearHistory();
    KeyNotice(GBK("荧幕对话清除"));
    return;
  }
  // Only the focus moves here. The character itself arrives through KeyPress, which gives it to
  // the newly focused chat line, so the first letter typed is kept.
  if (!ctrl && scene != kKeysSceneShipyard && w.ControlBarVisible())
    if (Tvr_Editor* chat = w.ChatEditor()) SetFocus(chat);
}

void Tvr_MenuHandler::KeyUp(uint16_t& Key, TShiftState Shift) {
  const bool heldKey = Key == kKeyCtrl || (Key >= kKeyLeft && Key <= kKeyDown);
  bool battle = false;
  if (World) {
    if (!World->HasStageCtrl()) return;
    if (Key == kKeyCtrl && World->HasScene()) World->SetCtrlHeld(false);
    if (Key == kKeyCtrl && vr_Cursor && vr_Cursor->Kind == 2) vr_Cursor->SetKind(10);
    // Releasing any arrow stops the scroll, even if another arrow is still held.
    if (Key >= kKeyLeft && Key <= kKeyDown) World->SetCameraScroll(0);
    battle = World->HasScene() && World->SceneKind() == kKeysSceneBattlefield && World->InBattle();
    // The battle's held Ctrl and arrows follow their release like the map's
    // above, under a modal window too: a key let go while a prompt is open
    // must not stay held in the battle (a stale Ctrl arms continuous action
    // and turns plain letters into command keys, a stale arrow scrolls on).
    if (battle && heldKey) World->BattleKeyUp(Key, Shift);
  }
  if (FModal) {
    if (FFocus && FModalForm && FModalForm->Contains(FFocus)) FFocus->KeyUp(Key, Shift);
    return;
  }
  if (FFocus) FFocus->KeyUp(Key, Shift);
  if (!World || !World->HasScene()) return;
  if (battle) {
    // Ctrl and the arrows were already passed on above, so they are left out here to keep the
    // battle from getting the same release twice.
    if (!heldKey) World->BattleKeyUp(Key, Shift);
    return;
  }
  if (World->SceneKind() == kKeysSceneStageGame) World->StageKeyUp(Key, Shift);
}

// Characters reach only the three kinds of text control; with any other focus, or none, they are
// dropped.
void Tvr_MenuHandler::KeyPress(uint8_t Char) {
  if (World && !World->HasStageCtrl()) return;
  if (auto* editor = dynamic_cast<Tvr_Editor*>(FFocus))
    editor->CharInput(Char);
  else if (auto* keld = dynamic_cast<TKeld_Memo*>(FFocus))
    keld->CharInput(Char);
  else if (auto* marn = dynamic_cast<TMarn_Memo*>(FFocus))
    marn->CharInput(static_cast<uint16_t>(Char));
}
