/*
 * Answers the input routing's questions from the game's global objects and passes its commands on
 * to them. The class has no fields, so an answer reflects the game at the moment of the call and
 * nothing needs resetting between scenes or battles. The stage controller, scene, battle and
 * windows can be absent, so a pointer is tested before it is followed; a missing object gives 0,
 * false, null or empty text, or the command does nothing. Mouse and key events go on to the scene,
 * while the window commands also touch the focus, the message sender and the main form's repeat
 * state.
 */
#include "app/game_input_world.h"

#include <string_view>

#include "app/form1.h"
#include "app/stage_ctrl.h"
#include "base/frame_tick.h"
#include "base/settings.h"
#include "base/text_helpers.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "features/economy/gm/vq_gm_forms.h"
#include "features/economy/pages/pell_map_form.h"
#include "features/events/arena/warkind_19_form.h"
#include "features/events/zad_sel_party.h"
#include "features/growth/show_map.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "platform/host.h"
#include "tools/form3.h"
#include "ui/dlg_button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/text_input_form.h"
#include "windows/control/control_form.h"
#include "windows/control/sys_button.h"
#include "windows/items/keld_map_form.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/scene/keld_event_pack.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace {
// The own character is reached through the man manager, so null means either no manager or no own
// man yet; callers turn both into 0.
const Tvr_Man* OwnMan() {
  return vr_Mans ? vr_Mans->MyRole : nullptr;
}
}  // namespace

bool Tvr_GameInputWorld::HasStageCtrl() {
  return vr_StageCtrl != nullptr;
}

bool Tvr_GameInputWorld::ServerSwitching() {
  return vr_StageCtrl && vr_StageCtrl->SwitchPending;
}

// 0 also stands for a missing controller; HasStageCtrl tells the two apart.
int32_t Tvr_GameInputWorld::Stage() {
  return vr_StageCtrl ? vr_StageCtrl->Stage : 0;
}

void Tvr_GameInputWorld::LeaveStage() {
  if (vr_StageCtrl) vr_StageCtrl->LeaveStage();
}

bool Tvr_GameInputWorld::HasScene() {
  return vr_SceneCtrl != nullptr;
}

int32_t Tvr_GameInputWorld::SceneKind() {
  return vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
}

// The fight object's existence decides, not its EndCode, so a fight that already has an end code
// still counts while the object stays.
bool Tvr_GameInputWorld::InBattle() {
  return QMFight != nullptr;
}

bool Tvr_GameInputWorld::GameMaster() {
  return GameMasterFlag != 0;
}

int32_t Tvr_GameInputWorld::OwnManId() {
  const Tvr_Man* man = OwnMan();
  return man ? man->FId : 0;
}

int32_t Tvr_GameInputWorld::OwnRoleId() {
  return vr_StageCtrl ? vr_StageCtrl->OwnId : 0;
}

std::string Tvr_GameInputWorld::ClipboardText() {
  return platform::GetHost().ClipboardText();
}

Tvr_Editor* Tvr_GameInputWorld::ChatEditor() {
  return vr_ControlForm ? &vr_ControlForm->ChatEdit : nullptr;
}

bool Tvr_GameInputWorld::ControlBarVisible() {
  return vr_ControlForm && vr_ControlForm->Visible;
}

void Tvr_GameInputWorld::SetCtrlHeld(bool Held) {
  if (vr_ControlForm) vr_ControlForm->FCtrlHeld = Held ? 1 : 0;
}

// Alt+F4: the quit that follows keeps no resume record.
void Tvr_GameInputWorld::SetAltF4() {
  if (vr_StageCtrl) vr_StageCtrl->QuickQuit = true;
}

void Tvr_GameInputWorld::SetCameraScroll(int32_t Direction) {
  if (vr_MapCtrl) vr_MapCtrl->FScrollDir = Direction;
}

// The own character's busy value: the public vehicle he rides (0 none;
// lines below 500 are carts, from 500 on ferries).
int32_t Tvr_GameInputWorld::BusyValue() {
  return vr_Role1 ? vr_Role1->FGetOnCartID : 0;
}

bool Tvr_GameInputWorld::ArrowKeysScroll() {
  return Tvr_MapCtrl::ViewLeadOn();
}

void Tvr_GameInputWorld::ClearHistory() {
  if (vr_NoteForm) vr_NoteForm->ClearHistory();
}

// The null test on Control matters: a map window that does not exist is null too, and a null
// Control would otherwise match it.
bool Tvr_GameInputWorld::WorldMapWindow(const Tvr_GrBasic* Control) {
  // The map windows themselves, not their scroll buttons, which the map
  // window lets take the hover where they lie.
  return Control && (Control == vr_KeldMapForm || Control == vr_PellMapForm);
}

bool Tvr_GameInputWorld::MazeMapWindow(const Tvr_GrBasic* Control) {
  return vr_ShowMap && Control && vr_ShowMap->Contains(Control);
}

Tvr_GrBasic* Tvr_GameInputWorld::WorldMapForm() {
  return vr_KeldMapForm;
}

Tvr_GrBasic* Tvr_GameInputWorld::MazeMapForm() {
  return vr_ShowMap;
}

// The order counts for the second log: the extra step is decided on its state before the usual
// step runs.
void Tvr_GameInputWorld::EscToggle() {
  if (QMFight && QMFight->BattleKind == 19 && vr_Warkind19Form) vr_Warkind19Form->CancelLearning();
  // The buttons all receive the same FrameTick, so their slides share one start time; empty slots
  // are skipped.
  for (Tvr_SysButton* b : vr_SysButtons)
    if (b) b->Toggle(FrameTick);
  Tvr_ControlForm* bar = vr_ControlForm;
  // Without the control bar the system buttons have still toggled; only the bar's own steps are
  // left out.
  if (!bar) return;
  bar->ToggleUpperPanel();
  bar->ToggleCompactBar();
  // At state 1 the log is cycled here and again below, two steps for one key press; at other
  // states it moves once.
  if (bar->FSecondLogState == 1) bar->CycleSecondLog();
  bar->CycleSecondLog();
}

// Index counts from 1 and Tags from 0, so 1 reads Tags[0] and 8 reads Tags[7]. Anything outside 1
// to 8, or a missing bar, gives -1 before the array is touched.
int32_t Tvr_GameInputWorld::TagButtonCommand(int32_t Index) {
  if (!vr_ControlForm || Index < 1 || Index > 8) return -1;
  return vr_ControlForm->Tags[static_cast<size_t>(Index - 1)].FCommand;
}

void Tvr_GameInputWorld::PressTagButton(int32_t Index) {
  if (!vr_ControlForm || Index < 1 || Index > 8) return;
  // The key goes through the tag's own mouse press handler, with zeros for the mouse arguments, so
  // key and click share one path.
  vr_ControlForm->Tags[static_cast<size_t>(Index - 1)].LeftButtonDown(0, 0, 0);
}

// Only the sign of Delta counts: a negative value goes back one page, and zero or any positive
// value goes forward one.
void Tvr_GameInputWorld::StepTagPage(int32_t Delta) {
  if (!vr_ControlForm) return;
  if (Delta < 0)
    vr_ControlForm->PrevTagPage();
  else
    vr_ControlForm->NextTagPage();
}

// The shortcut page functions are static, so unlike StepTagPage this needs no control bar to
// exist.
void Tvr_GameInputWorld::StepShortcutPage(int32_t Delta) {
  if (Delta < 0)
    Tvr_ControlForm::PrevShortcutPage();
  else
    Tvr_ControlForm::NextShortcutPage();
}

void Tvr_GameInputWorld::ShortcutPageEnd(bool Last) {
  if (Last)
    Tvr_ControlForm::LastShortcutPage();
  else
    Tvr_ControlForm::FirstShortcutPage();
}

void Tvr_GameInputWorld::StepLogDisplayMode() {
  Tvr_NoteForm* log = vr_NoteForm;
  if (!log) return;
  // The remainder makes the modes wrap: 1 gives 2, 2 gives 3, and 3 gives 0 + 1 = 1.
  log->FDisplayMode = static_cast<uint8_t>(log->FDisplayMode % 3 + 1);
  // Derived from the new mode, so it must follow the line above; otherwise the frame would lag one
  // key press behind.
  log->FFramed = log->FDisplayMode == 2 ? 1 : 0;
}

int32_t Tvr_GameInputWorld::OwnMapNumber() {
  const Tvr_Man* man = OwnMan();
  return man ? man->NowMap : 0;
}

bool Tvr_GameInputWorld::AssistantHotKey(uint16_t Key, TShiftState Shift) {
  return Form3 && Form3->HandleHotKey(Key, Shift);
}

void Tvr_GameInputWorld::OpenWorldMap() {
  if (!vr_KeldMapForm) return;
  if (MenuHandler) MenuHandler->SetFocus(vr_KeldMapForm);
  // The server answers request 122 with the marks of the moment (code 149).
  vr_KeldMapForm->FMarkCount = 0;
  // Sent after the count is cleared, so marks from an earlier opening do not stand while the
  // answer is awaited.
  if (vr_MsgSender) vr_MsgSender->SendCmd122();
}

int32_t Tvr_GameInputWorld::GmTarget() {
  return vr_GmTools.JumpTarget;
}

std::string Tvr_GameInputWorld::GmText() {
  return vr_GmTools.NameText;
}

void Tvr_GameInputWorld::FlipGmFlag() {
  if (QM) QM->FGmTraceOn = QM->FGmTraceOn != 0 ? 0 : 1;
}

void Tvr_GameInputWorld::OpenGmWindow() {
  // F9 ends the monitoring.
  if (Form1) {
    // With this at 0, TForm1::GameMasterRepeat returns before its interval check, so it sends no
    // further command.
    Form1->GmRepeatOn = 0;
    Form1->GmRepeatState = 0;
  }
  // The window is built and registered on first use only; later calls reopen the same object
  // through vr_GMForm.
  if (!vr_GMForm) {
    vr_GMForm = new TVQ_GMForm();
    if (MenuHandler) MenuHandler->RegisterForm(vr_GMForm);
  }
  vr_GMForm->Open();
}

std::string Tvr_GameInputWorld::GmCommandName(uint8_t Command) {
  // The first table line with this code wins. Its first caption is converted from UTF-8 to the GBK
  // text used here, and an unknown code gives an empty text.
  for (const TGmCommandLine& line : TVQ_GMForm::kCommands)
    if (line.Code == Command) return platform::Utf8ToGbk(line.Captions[0]);
  return {};
}

void Tvr_GameInputWorld::GmBattleRepeat(int32_t Target) {
  TVQ_GMForm::Spectate(true, Target);
}

void Tvr_GameInputWorld::GmDisplayRepeat(bool) {
  TVQ_GMForm::ToggleGroundTransparency();
}

std::string Tvr_GameInputWorld::DateTimeText() {
  // This is the host's clock, not the ServerDateTime that the frame timer advances.
  return DateTimeToGBText(EncodeDateTime(platform::GetHost().Now()));
}

std::string Tvr_GameInputWorld::ServerAddress() {
  if (!vr_Commute || !vr_Commute->FGameConnected) return {};
  return vr_Commute->GetServerAddress();
}

bool Tvr_GameInputWorld::SecondServer() {
  return vr_Commute && vr_Commute->FSecondServer;
}

void Tvr_GameInputWorld::F12Key() {
  // Only this step depends on the game master flag; the assistant toggles for any player.
  if (GameMasterFlag != 0) LoadSettingIni();
  if (Form3) Form3->ToggleShow(true);
}

void Tvr_GameInputWorld::StageMouseDown(int32_t Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (vr_SceneCtrl) vr_SceneCtrl->StageGameMouseDown(Button, Shift, X, Y);
}

void Tvr_GameInputWorld::StageMouseUp(int32_t Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (vr_SceneCtrl) vr_SceneCtrl->StageGameMouseUp(Button, Shift, X, Y);
}

void Tvr_GameInputWorld::StageMouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  if (vr_SceneCtrl) vr_SceneCtrl->StageGameMouseMove(Shift, X, Y);
}

// Nothing here looks at the scene kind: the caller chooses between the dice handlers and the stage
// ones.
void Tvr_GameInputWorld::DiceMouseDown(int32_t Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (vr_SceneCtrl) vr_SceneCtrl->DiceMouseDown(Button, Shift, X, Y);
}

void Tvr_GameInputWorld::DiceMouseUp(int32_t Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (vr_SceneCtrl) vr_SceneCtrl->DiceMouseUp(Button, Shift, X, Y);
}

void Tvr_GameInputWorld::DiceMouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  if (vr_SceneCtrl) vr_SceneCtrl->DiceMouseMove(Shift, X, Y);
}

// Key is the caller's own variable; passing a copy would cut off any change the scene makes to it.
void Tvr_GameInputWorld::StageKeyDown(uint16_t& Key, TShiftState Shift) {
  if (vr_SceneCtrl) vr_SceneCtrl->StageGameKeyDown(Key, Shift);
}

void Tvr_GameInputWorld::StageKeyUp(uint16_t& Key, TShiftState Shift) {
  if (vr_SceneCtrl) vr_SceneCtrl->StageGameKeyUp(Key, Shift);
}

// Joins the three numbers with hyphens, so scene 3 at 10, 20 arrives as "3-10-20".
void Tvr_GameInputWorld::GotoScenePoint(int32_t Scene, int32_t X, int32_t Y) {
  // The prompt has split the answer already; the scene takes it as typed.
  if (vr_SceneCtrl)
    vr_SceneCtrl->OnJumpTargetEntered(true, std::to_string(Scene) + "-" + std::to_string(X) + "-" + std::to_string(Y));
}

void Tvr_GameInputWorld::RunEventByNumber(int32_t Number) {
  // The event pack checks the game-master rights and the number itself.
  if (Keld_Event) Keld_Event->RunEventByNumber(std::to_string(Number));
}

// True holds the click back. Without a table, or while the text prompt is visible, the answer is
// false whatever lies under the mouse.
bool Tvr_GameInputWorld::ActivityClick(int32_t, TShiftState, int32_t, int32_t) {
  const TSivo_ZADSelParty* table = vr_ZADSelParty;
  if (!table || (vr_TextInputForm && vr_TextInputForm->Visible)) return false;
  const Tvr_GrBasic* hover = MenuHandler ? MenuHandler->HoverControl() : nullptr;
  // A click over no control is held back, so it cannot reach the map. From here hover is not null,
  // so a button that does not exist cannot match it below.
  if (!hover) return true;
  const bool channel = vr_ControlForm && hover == vr_ControlForm->FChannelButton;
  return !(hover == table || hover == table->FLeaveButton || hover == table->FStartButton ||
           hover == table->FMapSizeButton || channel);
}
