/*
 * Draws scrolled 12-row lists and runs a game master's commands from them. A click goes from
 * LeftButtonDown through RowAt to the window's RowAction; in the command window that is
 * RunCommand, which checks the player's own id, stores the command's code in FCommand and opens a
 * prompt. The answer comes back through GmAnswer to one of the Entered methods, which reads
 * FCommand to choose between a further prompt and sending. Values that must last from one prompt
 * to the next sit in vr_GmTools, so each step has to store its value before it opens the next
 * prompt. The id list leads on to a small choice window that jumps to or watches the picked
 * player.
 */
#include "features/economy/gm/vq_gm_forms.h"

#include <algorithm>

#include "app/form1.h"
#include "battle/client/qm.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/scroll_bar.h"
#include "ui/shared_dialogs.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/npc_manager.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"

namespace gm_forms_detail {

// Rows start 80 px below the window's top, 21 px apart, so the twelfth starts at 80 + 21 * 11 =
// 311. The last constant is the thumb's smallest Y, its place while the first line is on top.
constexpr int32_t kGmFirstRow = 80, kGmRowStep = 21, kGmThumbLowest = 78;

// Without a role the id is 0, which lies outside 70..400, so Permitted refuses the commands.
int32_t GmOwnId() { return vr_Role1 ? vr_Role1->FMyId : 0; }

bool GmWithin(int32_t V, int32_t Lo, int32_t Hi) { return V >= Lo && V <= Hi; }

void GmNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// The text in vr_GmTools.NameText goes out with the command, so a caller with a new name must
// store it before calling, as TextEntered does.
void GmSend(int32_t Target, int32_t Code) {
  if (vr_MsgSender) vr_MsgSender->SendGmCommand(Target, Code, vr_GmTools.NameText);
}

// With a menu handler the form takes the focus and becomes modal; without one it is merely made
// visible.
void GmFocus(Tvr_Form* Form) {
  if (MenuHandler) {
    MenuHandler->SetFocus(Form);
    MenuHandler->SetModal(true, Form);
  } else {
    Form->SetVisible(true);
  }
}

// A list window of a global, made and registered when missing.
template <class T>
T& GmListWindow(T*& Global) {
  // The windows' destructors empty their global, so a null test is enough to know that a new one
  // must be made.
  if (!Global) {
    Global = new T();
    if (MenuHandler) MenuHandler->RegisterForm(Global);
  }
  return *Global;
}

// The global is emptied first, so code that runs during the teardown no longer finds the window.
// Callers such as RunCommand and the choice window's click run inside the form being freed; with a
// handler it is therefore queued, and without one it is gone on return. Either way the caller must
// touch no member afterwards.
template <class T>
void GmFreeForm(T*& Global) {
  T* form = Global;
  if (!form) return;
  Global = nullptr;
  form->Visible = 0;
  if (MenuHandler) {
    MenuHandler->SetModal(false, form);
    MenuHandler->UnregisterForm(form);
    MenuHandler->QueueFree(form);
  } else {
    delete form;
  }
}

// N must be a valid index of the prompt array. An empty place falls back to the shared prompt,
// which may itself be missing, so callers test the result.
Tvr_TextInputForm* GmPrompt(size_t N) { return vr_GmTextInputForms[N] ? vr_GmTextInputForms[N] : vr_TextInputForm; }

// The men of the own map, in man-table order.
std::vector<const Tvr_Man*> GmMenOfOwnMap() {
  // ListSceneIds writes its lines from this order and PickMan turns a clicked line back into a man
  // by the same order, so both have to keep using this function.
  std::vector<const Tvr_Man*> men;
  if (!vr_Mans || !vr_Mans->MyRole) return men;
  const uint16_t map = vr_Mans->MyRole->NowMap;
  for (int32_t slot = 0; slot < Tvr_ManManager::kCapacity; ++slot)
    if (const Tvr_Man* man = vr_Mans->ManAt(slot); man && man->NowMap == map) men.push_back(man);
  return men;
}

// A prompt's answer goes to the command window while it exists.
template <class M>
auto GmAnswer(M Method) {
  // The window is looked up when the answer arrives and not captured when the question is asked,
  // so an answer that comes after the window was freed is dropped.
  return [Method](bool Ok, const auto& V) {
    if (vr_GMForm) (vr_GMForm->*Method)(Ok, V);
  };
}

// The position is the choice number: LeftButtonDown jumps on 0 and spectates on 1. The texts are
// UTF-8 here and turned into GBK where they are measured or drawn.
const std::array<const char*, 2> kGmChoices = {"1.跳到玩家身边", "2.观战"};

}  // namespace gm_forms_detail

using namespace gm_forms_detail;

// -- List family ------------------------------------------------------------------------------

TVQ_ListForm::TVQ_ListForm(int32_t CloseX) {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Visible = 0;
  SetBorder(8);
  LoadFrame2();
  SetBounds(300, 64, 280, 368);
  FBackground = c.PictureId("add015");
  FTrack = c.PictureId("scr004");
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = c.PictureId("cls002");
  FCloseButton->SetBounds(CloseX, 5, 16, 16);
  FUpButton = MakeChild<Tvr_Button>(this);
  FUpButton->Picture = c.PictureId("scr007");
  FUpButton->SetBounds(230, 60, 12, 12);
  FUpButton->OnClick = [this] { ScrollUp(); };
  FDownButton = MakeChild<Tvr_Button>(this);
  FDownButton->Picture = c.PictureId("scr008");
  // Height is read here and for the thumb's range, so SetBounds has to come before the children
  // are placed.
  FDownButton->SetBounds(230, Height - 32, 12, 12);
  FDownButton->OnClick = [this] { ScrollDown(); };
  FThumb = MakeChild<Tvr_ScrollButton>(this);
  FThumb->Picture = c.PictureId("scr005");
  FThumb->Axis = 1;
  FThumb->SetBounds(231, kGmThumbLowest, 10, 10);
  FThumb->MinPos = kGmThumbLowest;
  // With a height of 368 the thumb travels from 78 to 318, a span of 240 px that ThumbMoved and
  // UpdateThumb convert to and from rows.
  FThumb->MaxPos = Height - 50;
  FThumb->OnMove = [this] { ThumbMoved(); };
  // While dragged, the thumb stays under the mouse; on release it snaps to the exact place of the
  // row it reached.
  FThumb->OnRelease = [this] { UpdateThumb(); };
}

TVQ_ListForm::~TVQ_ListForm() = default;

void TVQ_ListForm::Open() {
  // With the top row in range this is the smaller of the count and 12: 5 lines show 5 rows, 22
  // lines show 12. A top row out of range would break it (20 lines with top row 10 give 20), which
  // is why Fill clamps FTopRow before calling Open.
  FShown = FCount < FTopRow + kRows ? FCount : kRows;
  GmFocus(this);
}

void TVQ_ListForm::Fill(const std::vector<std::string>& Lines, int32_t Count) {
  FLines = Lines;
  // A negative count takes all the lines, and a count above the number of lines is cut to it, so
  // FCount set here stays within FLines.
  FCount = std::clamp(Count < 0 ? static_cast<int32_t>(FLines.size()) : Count, 0, static_cast<int32_t>(FLines.size()));
  // A shorter list than before brings the top row back into range.
  FTopRow = std::clamp(FTopRow, 0, std::max(FCount - kRows, 0));
  UpdateThumb();
  Open();
}

void TVQ_ListForm::ScrollUp() {
  if (FTopRow >= 1) --FTopRow;
  UpdateThumb();
}

void TVQ_ListForm::ScrollDown() {
  // The last possible top row is FCount - 12, so 22 lines stop at top row 10 with the last line at
  // the bottom.
  if (FTopRow < FCount - kRows) ++FTopRow;
  UpdateThumb();
}

void TVQ_ListForm::ThumbMoved() {
  // A list that fits has nothing to scroll, and the test on span keeps the division below from a
  // zero divisor.
  if (FCount <= kRows) return;
  const int32_t span = FThumb->MaxPos - FThumb->MinPos;
  if (span <= 0) return;
  // With 22 lines and the thumb at 200, this is 10 * 122 / 240 = 5. The clamp catches a thumb
  // dragged past its ends.
  FTopRow = std::clamp((FCount - kRows) * (FThumb->Top - FThumb->MinPos) / span, 0, FCount - kRows);
}

void TVQ_ListForm::UpdateThumb() {
  // The inverse of ThumbMoved: 22 lines with top row 5 give 78 + 240 * 5 / 10 = 198. The first
  // case also keeps the divisor above zero, since FCount - kRows is at least 1 in the other.
  FThumb->Top = FCount <= kRows ? FThumb->MinPos
                                : FThumb->MinPos + (FThumb->MaxPos - FThumb->MinPos) * FTopRow / (FCount - kRows);
}

// A row answers on 16 of its 21 px, so the gap below it belongs to no row: Top + 80 to Top + 95 is
// row 0, Top + 96 to Top + 100 gives -1, and Top + 101 starts row 1.
int32_t TVQ_ListForm::RowAt(int32_t X, int32_t Y) const {
  if (X < Left + 10 || X > Left + 224) return -1;
  for (int32_t i = 0; i < FShown; ++i) {
    const int32_t y = Top + kGmFirstRow + kGmRowStep * i;
    if (Y >= y && Y < y + 16) return i;
  }
  return -1;
}

void TVQ_ListForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  // FShown is set in Open and not by scrolling, so the line is checked against FCount once more.
  if (row < 0 || FTopRow + row >= FCount) return;
  FSelected = FTopRow + row;
  // This comes last because the action may free the window, as RunCommand does for codes 9 and 16.
  RowAction(FSelected);
}

void TVQ_ListForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(FBackground, Left, Top, true);
  // The track is put together from two pieces of one picture: its first 40 px, then the 196 px
  // from its row 100 on. They meet at Top + 125.
  c.DrawPictureRect(FTrack, Left + 239, Top + 85, TRect{0, 0, 10, 40}, true);
  c.DrawPictureRect(FTrack, Left + 239, Top + 125, TRect{0, 100, 10, 296}, true);
  DrawHeader();
}

void TVQ_ListForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const int32_t hover = RowAt(Manager.FMouseX, Manager.FMouseY);
  for (int32_t i = 0; i < FShown; ++i) {
    const int32_t line = FTopRow + i;
    // FCount and FLines are separate fields, so both limits are checked before the line is read.
    if (line >= FCount || line >= static_cast<int32_t>(FLines.size())) break;
    const int32_t y = Top + kGmFirstRow + kGmRowStep * i;
    const bool under = i == hover;
    c.DrawText(0, Left + 10, y, 0, under ? 0xFFE0 : 0xFFFF, under ? 0xF800 : 0, 300, 20, FLines[static_cast<size_t>(line)],
               !under);
    // The selected line is drawn a second time over its first text, in the colour the hovered row
    // uses. A selected row under the mouse keeps the hover look.
    if (!under && line == FSelected)
      c.DrawText(0, Left + 10, y, 0, 0xFFE0, 0, 300, 20, FLines[static_cast<size_t>(line)], true);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

// -- Command window ---------------------------------------------------------------------------

const std::array<TGmCommandLine, 22> TVQ_GMForm::kCommands = {{
    {{"禁言", "禁言", "禁言(无此权限)"}, 1},
    {{"解言", "解言", "解言(无此权限)"}, 2},
    {{"跳到身边", "跳到身边", "跳到身边"}, 3},
    {{"断线", "断线", "断线"}, 4},
    {{"锁帐号", "锁帐号", "锁帐号(无此权限)"}, 5},
    {{"查询同场景玩家ID", "查询同场景玩家ID", "查询同场景玩家ID"}, 22},
    {{"查玩家IP", "查玩家IP", "查玩家IP"}, 6},
    {{"抓某人到身边", "抓某人到身边", "抓某人到身边"}, 7},
    {{"帮玩家改名字(无此权限)", "帮玩家改名字", "帮玩家改名字(无此权限)"}, 8},
    {{"查询玩家被锁状况", "查询玩家被锁状况", "查询玩家被锁状况(无此权限)"}, 9},
    {{"关人", "关人", "关人(无此权限)"}, 10},
    {{"放人", "放人", "放人(无此权限)"}, 11},
    {{"要物品", "无", "无"}, 12},
    {{"删组织", "无", "无"}, 13},
    {{"查玩家ID", "查玩家ID", "查玩家ID"}, 14},
    {{"查玩家属性", "查玩家属性", "查玩家属性"}, 15},
    {{"查玩家被关状况", "查玩家被关状况", "查玩家被关状况"}, 16},
    {{"观战", "观战", "观战"}, 17},
    {{"秆玛", "秆玛", "秆玛(无此权限)"}, 18},
    {{"地表透明", "地表透明", "地表透明"}, 19},
    {{"驹矮础佳", "驹矮础佳", "驹矮础佳"}, 20},
    {{"查询实战经验", "查询实战经验", "查询实战经验"}, 21},
}};

// The group picks the caption column in the constructor and the refusal list in Permitted. The
// single ids of group 1 are tested before the ranges; 101, which is in neither set, ends up in
// group 2.
int32_t TVQ_GMForm::CommandGroup(int32_t Id) {
  if (!GmWithin(Id, 70, 400)) return -1;
  if (Id == 81 || Id == 82 || Id == 86 || Id == 89 || Id == 90 || Id == 96 || GmWithin(Id, 157, 159)) return 1;
  if (GmWithin(Id, 70, 80) || GmWithin(Id, 83, 85) || Id == 87 || Id == 88 || GmWithin(Id, 91, 95) || GmWithin(Id, 97, 100))
    return 0;
  return 2;
}

bool TVQ_GMForm::Permitted(int32_t Id, int32_t N, bool& Silent) {
  Silent = false;
  // The table applies to every character; the server decides in the end.
  const int32_t group = CommandGroup(Id);
  if (group < 0) return false;
  if (GmWithin(Id, 351, 360) && N != 3 && N != 6 && N != 7 && N != 16) {
    Silent = true;
    return false;
  }
  static constexpr std::array<int32_t, 7> kRefusedB = {1, 2, 5, 10, 11, 12, 19};
  static constexpr std::array<int32_t, 8> kRefusedOthers = {1, 2, 5, 9, 10, 11, 12, 19};
  if (group == 1) return std::find(kRefusedB.begin(), kRefusedB.end(), N) == kRefusedB.end();
  return std::find(kRefusedOthers.begin(), kRefusedOthers.end(), N) == kRefusedOthers.end();
}

TVQ_GMForm::TVQ_GMForm() : TVQ_ListForm(223) {
  const int32_t own = GmOwnId();
  // An id outside the groups gives -1, which cannot index the captions, so it is shown column 0.
  // Permitted still refuses its commands.
  const int32_t group = std::max(CommandGroup(own), 0);
  for (const TGmCommandLine& line : kCommands) FLines.push_back(platform::Utf8ToGbk(line.Captions[static_cast<size_t>(group)]));
  FCount = static_cast<int32_t>(FLines.size());
  // Settled once, when the window is made; it decides whether code 15 asks for minutes before the
  // player id.
  FMonitorMode = GmWithin(own, 300, 400);
}

TVQ_GMForm::~TVQ_GMForm() {
  // GmFreeForm has already emptied the global by now, and a newer window may have taken it, so it
  // is cleared just when it still points here.
  if (vr_GMForm == this) vr_GMForm = nullptr;
}

void TVQ_GMForm::FreeWindow() { GmFreeForm(vr_GMForm); }

void TVQ_GMForm::DrawHeader() {
  WidgetCanvas().DrawText(2, Left + 35, Top + 15, 0, 0x07FF, 0, 300, 20, GBK("苍岚GM特异功能"), true);
}

// Commands that need a value return with the window still open. The prompt's answer continues them
// later, so nothing here waits for the player.
void TVQ_GMForm::RunCommand(int32_t Line) {
  const int32_t n = Line + 1;
  if (n < 1 || n > static_cast<int32_t>(kCommands.size())) return;
  const int32_t own = GmOwnId();
  bool silent = false;
  if (!Permitted(own, n, silent)) {
    if (!silent) GmNotice(GBK("无此权限"));
    return;
  }
  // From here on the code counts, not the line. It stays in the window because the answer methods
  // receive nothing but the typed value.
  FCommand = kCommands[static_cast<size_t>(Line)].Code;
  Tvr_TextInputForm* prompt = vr_TextInputForm;
  auto askId = [prompt](const char* Text) {
    if (prompt) prompt->AskNumber(platform::Utf8ToGbk(Text), 0, GmAnswer(&TVQ_GMForm::IdEntered));
  };
  switch (FCommand) {
    // These two ask for nothing: the row index goes out in the target's place and the window is
    // freed at once.
    case 9:
    case 16:
      GmSend(Line, FCommand);
      FreeWindow();
      return;
    case 12:
      if (prompt) prompt->AskNumber(GBK("请输入ID"), 0, GmAnswer(&TVQ_GMForm::NumberEntered));
      return;
    case 13:
      if (prompt)
        prompt->AskText(GBK("请输入组织名称"), GmAnswer(&TVQ_GMForm::OrgNameEntered));
      return;
    case 14:
      if (prompt) prompt->AskText(GBK("请输入玩家姓名"), GmAnswer(&TVQ_GMForm::TextEntered));
      return;
    case 15:
      // In monitor mode the minutes come first and SecondNumberEntered then asks for the id;
      // otherwise the id is asked directly. Both ways end in IdEntered.
      if (FMonitorMode) {
        if (prompt)
          prompt->AskNumber(GBK("请输入监控时间(分钟)"), 0,
                            GmAnswer(&TVQ_GMForm::SecondNumberEntered));
      } else {
        askId("请输入玩家ID");
      }
      return;
    case 17:
      // Spectate is static and needs no command window, so this answer is used even if the window
      // has gone by then, unlike those that pass through GmAnswer.
      if (prompt) prompt->AskNumber(GBK("请输入玩家ID"), 0, [](bool Ok, int32_t V) { Spectate(Ok, V); });
      return;
    case 19:
      ToggleGroundTransparency();
      return;
    case 20:
      // Ids from 70 to 89 pass Permitted but get no prompt here and no notice.
      if (GmWithin(own, 90, 400)) askId("请输入场次号码");
      return;
    case 22:
      if (GmWithin(own, 300, 400)) ListSceneIds();
      return;
    default:
      askId("请输入玩家ID");
      return;
  }
}

void TVQ_GMForm::ToggleGroundTransparency() {
  const int32_t own = GmOwnId();
  // Noted before the id is checked, so it is set for whoever reaches this function.
  if (MenuHandler) MenuHandler->FGmLastCommand = 19;
  // Two levels of effect: ids 90 to 400 flip the display of men, and just 300 to 400 go on to the
  // scene's upper layers and the NPC flag. An id of 200 therefore stops at the next line.
  if (GmWithin(own, 90, 400)) vr_GmManDisplay ^= 1;
  if (!GmWithin(own, 300, 400)) return;
  if (vr_SceneHandle) vr_SceneHandle->ShowUpperLayers = !vr_SceneHandle->ShowUpperLayers;
  vr_HideNPC41 ^= 1;
  // Called after the flag is flipped, so the manager works with the new value.
  if (vr_NPCManager) vr_NPCManager->RefreshVisibility();
}

// Codes 5, 8 and 10 need a second value: the id is kept in TargetId and another prompt follows.
// The other codes are complete with the id and are sent from here.
void TVQ_GMForm::IdEntered(bool Ok, int32_t V) {
  if (!Ok) return;
  switch (FCommand) {
    case 8:
      vr_GmTools.TargetId = V;
      if (Tvr_TextInputForm* p = GmPrompt(0))
        p->AskText(GBK("请输入新名字"), GmAnswer(&TVQ_GMForm::TextEntered));
      return;
    case 10:
      vr_GmTools.TargetId = V;
      if (vr_TextInputForm)
        vr_TextInputForm->AskNumber(GBK("请输入天数(3 or 7)"), 0, GmAnswer(&TVQ_GMForm::NumberEntered));
      return;
    case 5:
      vr_GmTools.TargetId = V;
      if (vr_TextInputForm)
        vr_TextInputForm->AskNumber(GBK("请输入锁帐号时间(分钟)"), 0,
                                    GmAnswer(&TVQ_GMForm::LockMinutesEntered));
      return;
    default:
      break;
  }
  // A copy, because the code sent may differ from the command chosen and FCommand is tested again
  // at the end.
  int32_t code = FCommand;
  if (code == 15 && Form1) {
    Form1->GmRepeatOn = 1;
    Form1->GmRepeatTarget = V;
  }
  if (code == 3) vr_GmTools.JumpTarget = V;
  // Two pairs share a request code: command 18 is sent as 17 and command 21 as 20.
  if (code == 18) code = 17;
  if (code == 21) code = 20;
  // The request builders send nothing for a negative id.
  if (V >= 0) GmSend(V, code);
  // This tests FCommand and not the copy, so command 21, though sent as 20, does not send this
  // second message.
  if (FCommand == 20 && vr_MsgSender) vr_MsgSender->SendCmd150Id(3, V);
}

void TVQ_GMForm::TextEntered(bool Ok, const std::string& Text) {
  if (!Ok) return;
  // Stored before sending because GmSend reads the name from here. Code 8 comes with the id typed
  // a step earlier; code 14 asks for no id and sends TargetId as it stands.
  vr_GmTools.NameText = Text;
  if (vr_GmTools.TargetId >= 0) GmSend(vr_GmTools.TargetId, FCommand);
}

// For code 10 this is the last step, for code 12 the first of three: target here, item number in
// SecondNumberEntered, amount in QuantityEntered.
void TVQ_GMForm::NumberEntered(bool Ok, int32_t V) {
  if (!Ok) return;
  if (FCommand == 10) {
    // The number of days has to fit 0 to 255, and a negative id sends nothing.
    if (V < 0 || V > 255 || vr_GmTools.TargetId < 0) return;
    if (vr_MsgSender) vr_MsgSender->SendGmJail(vr_GmTools.TargetId, 10, V);
    return;
  }
  if (FCommand == 12) {
    vr_GmTools.ItemTarget = V;
    if (Tvr_TextInputForm* p = GmPrompt(2))
      p->AskNumber(GBK("请输入物品名称"), 0, GmAnswer(&TVQ_GMForm::SecondNumberEntered));
  }
}

void TVQ_GMForm::SecondNumberEntered(bool Ok, int32_t V) {
  if (!Ok) return;
  // For code 15 V is the minutes, and FCommand is still 15 when the id arrives, so IdEntered
  // starts the repeat with both values.
  if (FCommand == 15) {
    if (Form1) Form1->GmRepeatMinutes = V;
    if (Tvr_TextInputForm* p = GmPrompt(1))
      p->AskNumber(GBK("    请输入玩家ID        （Monitor）"), 0, GmAnswer(&TVQ_GMForm::IdEntered));
    return;
  }
  // ItemNumber has 16 bits, so a larger number would wrap (65536 would become 0) and name another
  // item.
  if (V < 0 || V > 65535) return;
  vr_GmTools.ItemNumber = static_cast<uint16_t>(V);
  if (Tvr_TextInputForm* p = GmPrompt(1))
    p->AskNumber(GBK("请选择数量"), 0, GmAnswer(&TVQ_GMForm::QuantityEntered));
}

void TVQ_GMForm::QuantityEntered(bool Ok, int32_t Q) {
  // NumberEntered stores the target unchecked, so a negative one is stopped here, before the
  // request is built.
  if (!Ok || Q < 0 || Q > 255 || vr_GmTools.ItemTarget < 0) return;
  if (vr_MsgSender) vr_MsgSender->SendCmd115(vr_GmTools.ItemTarget, 12, vr_GmTools.ItemNumber, Q);
}

void TVQ_GMForm::OrgNameEntered(bool Ok, const std::string& Text) {
  if (!Ok || vr_GmTools.TargetId < 0) return;
  // The name travels as an argument and NameText stays as it was, so later command requests do not
  // carry it.
  if (vr_MsgSender) vr_MsgSender->SendCmd115_v2(vr_GmTools.TargetId, 13, Text);
}

void TVQ_GMForm::LockMinutesEntered(bool Ok, int32_t Minutes) {
  // Minutes are limited to what 16 bits hold, 0 to 65535.
  if (!Ok || Minutes < 0 || Minutes > 65535 || vr_GmTools.TargetId < 0) return;
  if (vr_MsgSender) vr_MsgSender->SendGmCommandWord(vr_GmTools.TargetId, 5, Minutes);
}

void TVQ_GMForm::Spectate(bool Ok, int32_t Player) {
  if (!Ok || Player < 0) return;
  if (MenuHandler) {
    // Target and command are remembered before the scene objects are checked, so they are kept
    // even when no battle start can be sent.
    MenuHandler->FGmLastTarget = Player;
    MenuHandler->FGmLastCommand = 17;
  }
  if (!vr_SceneCtrl || !QM || !vr_MsgSender) return;
  int32_t target = Player;
  vr_SceneCtrl->SetBattleOrigin(target, 1, 1, 2, 6, 1);
  const TQM& q = *QM;
  SendBattleStart(target, {q.FReqAction, q.FReqOptB, q.FReqOptA, q.FReqKind, q.FReqFlagA, q.FReqFlagB}, q.FBattleMap,
                  q.FReqSeed, 0, 0);
}

void TVQ_GMForm::ListSceneIds() {
  std::vector<std::string> lines;
  for (const Tvr_Man* man : GmMenOfOwnMap())
    lines.push_back(GBK("玩家ID:") + std::to_string(man->FId) + GBK("  际嘿:") + man->GetName());
  // The list window is made if needed, and Fill with no count shows all the lines and opens it.
  GmListWindow(vr_ShowAtrForm).Fill(lines);
}

// -- Lock list and attribute list -------------------------------------------------------------

TVQ_LockForm::TVQ_LockForm() : TVQ_ListForm(253) {}

TVQ_LockForm::~TVQ_LockForm() {
  if (vr_LockForm == this) vr_LockForm = nullptr;
}

void TVQ_LockForm::DrawHeader() {
  WidgetCanvas().DrawText(0, Left + 15, Top + 15, 0, 0x07FF, 0, 300, 20, GBK("玩家ID    被锁原因    剩余时间"), true);
}

TVQ_ShowAtrForm::TVQ_ShowAtrForm() : TVQ_ListForm(253) {}

TVQ_ShowAtrForm::~TVQ_ShowAtrForm() {
  if (vr_ShowAtrForm == this) vr_ShowAtrForm = nullptr;
}

void TVQ_ShowAtrForm::PickMan(int32_t Line) {
  // The list is built anew instead of keeping pointers from the time the lines were written, so no
  // pointer to a man outlives this call.
  const std::vector<const Tvr_Man*> men = GmMenOfOwnMap();
  // A line that stands for no man of the map picks nobody.
  if (Line < 0 || Line >= static_cast<int32_t>(men.size())) return;
  vr_GmTools.PickedId = men[static_cast<size_t>(Line)]->FId;
  GmListWindow(vr_SivoSelForm).ShowModal();
}

// -- Special-function choice ------------------------------------------------------------------

TSIVO_SelForm::TSIVO_SelForm() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Visible = 0;
  SetBorder(8);
  SetBounds(330, 150, 196, 144);
  FBackground = c.PictureId("add004");
  auto* close = MakeChild<Tvr_Button>(this);
  close->Picture = c.PictureId(IsSimplifiedChinese(false) ? "flw003s" : "flw003");
  close->SetBounds(66, 100, 48, 20);
  close->OnClick = [this] { CloseWindow(); };
}

TSIVO_SelForm::~TSIVO_SelForm() {
  if (vr_SivoSelForm == this) vr_SivoSelForm = nullptr;
}

void TSIVO_SelForm::ShowModal() { GmFocus(this); }

void TSIVO_SelForm::CloseWindow() { GmFreeForm(vr_SivoSelForm); }

int32_t TSIVO_SelForm::ChoiceAt(int32_t X, int32_t Y) const {
  for (int32_t k = 0; k < static_cast<int32_t>(kGmChoices.size()); ++k) {
    // The right edge is 12 px per GBK byte, counted from Left. The second text has 2 + 2 * 2 = 6
    // bytes, so it answers from Left + 28 to Left + 72.
    const int32_t width = 12 * static_cast<int32_t>(platform::Utf8ToGbk(kGmChoices[static_cast<size_t>(k)]).size());
    const int32_t y = Top + 45 + 23 * k;
    if (X >= Left + 28 && X <= Left + width && Y >= y && Y <= y + 16) return k;
  }
  return -1;
}

void TSIVO_SelForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t choice = ChoiceAt(X, Y);
  if (choice == 0) GmSend(vr_GmTools.PickedId, 3);
  if (choice == 1) TVQ_GMForm::Spectate(true, vr_GmTools.PickedId);
  // A click that hits neither choice also ends here, so all three windows close whatever was
  // clicked. PickedId is used before this call, and what follows works on globals, since this form
  // may already be gone.
  CloseWindow();
  GmFreeForm(vr_ShowAtrForm);
  TVQ_GMForm::FreeWindow();
}

void TSIVO_SelForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(FBackground, Left, Top, true);
  c.DrawText(0, Left + 38, Top + 20, 0, 31, 0, 192, 12, GBK("请选择此特殊功能"), true);
}

void TSIVO_SelForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  PaintWindow(Manager);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const int32_t hover = ChoiceAt(Manager.FMouseX, Manager.FMouseY);
  for (int32_t k = 0; k < static_cast<int32_t>(kGmChoices.size()); ++k) {
    const std::string text = platform::Utf8ToGbk(kGmChoices[static_cast<size_t>(k)]);
    // Offset 28, first row 45 and step 23 are the figures ChoiceAt tests, so text and click area
    // must be changed together.
    c.DrawText(0, Left + 28, Top + 45 + 23 * k, 0, k == hover ? 0xF800 : 31, 0,
               12 * static_cast<int32_t>(text.size()), 16, text, true);
  }
}
