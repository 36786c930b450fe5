// The assistant window: showing and hiding, the item rows with their counts,
// the self-study list and the per-character settings file.
#include "tools/form3.h"

#include <array>
#include <string>
#include <utility>

#include "base/data_root.h"
#include "base/file_log.h"
#include "base/text_helpers.h"
#include "data/kf_manager.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/desktop_form.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "tools/assistant/assistant_items.h"
#include "tools/form4.h"
#include "ui/note_form.h"
#include "world/own/role.h"

namespace {

constexpr const char* kAssistantSection = "AutoUse";
constexpr uint32_t kAssistantCountRed = 0xFF0000;

// The settings file's keys in reading and writing order, with their controls.
std::array<std::pair<const char*, int>, 27> AssistantSettingKeys(const TForm3& f) {
  // Reset, reading and writing all walk this one list and act on the kind of each control, so a
  // pair added here takes part in all three. The array length must grow with it.
  return {{{"RunTime_Medicine", f.Edit[1]},  {"Check_Rest", f.CheckBox[1]},    {"Value_Rest_Low", f.Edit[2]},
           {"Value_Rest_High", f.Edit[3]},   {"Check_Life", f.CheckBox[2]},    {"Item_Life", f.ComboBox[1]},
           {"Value_Life_Low", f.Edit[4]},    {"Check_InPower", f.CheckBox[3]}, {"Item_InPower", f.ComboBox[2]},
           {"Value_InPower_Low", f.Edit[5]}, {"Check_Kill", f.CheckBox[4]},    {"Item_Kill", f.ComboBox[3]},
           {"Value_Kill_Low", f.Edit[6]},    {"Check_Spirit", f.CheckBox[5]},  {"Item_Spirit", f.ComboBox[4]},
           {"Value_Spirit_Low", f.Edit[7]},  {"Check_God", f.CheckBox[6]},     {"Item_God", f.ComboBox[5]},
           {"Value_God_Low", f.Edit[8]},     {"Check_Escape", f.CheckBox[7]},  {"Value_Escape_Low", f.Edit[9]},
           {"Check_UseItm1", f.CheckBox[8]}, {"Time_UseItm1", f.Edit[10]},     {"Item_UseItm1", f.ComboBox[6]},
           {"Check_UseItm2", f.CheckBox[9]}, {"Time_UseItm2", f.Edit[11]},     {"Item_UseItm2", f.ComboBox[7]}}};
}

// The character the assistant serves now: the own man's id, 0 outside the game.
int32_t AssistantCharacterId() {
  // The 0 also marks "no owner" in FSettingsOwner, for which nothing is written.
  return vr_Role1 ? vr_Role1->FMyId : 0;
}

}  // namespace

// Code 8 is the backspace, let through so that typed digits can be erased.
bool TForm3::DigitFilter(char Key) {
  return (Key >= '0' && Key <= '9') || Key == 8;
}

// The text must pass both the parse and the digit test; anything else, such as an empty box,
// counts as 0.
int32_t TForm3::EditValue(int Control) const {
  int32_t value = 0;
  return platform::ParseInteger((*this)[Control].Text, value) && IsDigitsOnly((*this)[Control].Text) ? value : 0;
}

int32_t TForm3::ChosenItemId(int Row) const {
  if (Row < 0 || Row >= kItemRows) return 0;
  const auto ids = AssistantRowItems(Row);
  // Rows count from 0 but their boxes from 1, so row 5 reads ComboBox[6]. The position is checked
  // against the id table as well, and no choice (-1) gives id 0.
  const int at = (*this)[ComboBox[static_cast<size_t>(Row + 1)]].ItemIndex;
  if (at < 0 || static_cast<size_t>(at) >= ids.size()) return 0;
  return ids[static_cast<size_t>(at)];
}

// A negative count is shown as 0, in red like a true zero.
void TForm3::ShowCount(int Label, int32_t Count) {
  platform::DeskControl& label = (*this)[Label];
  const int32_t shown = Count > 0 ? Count : 0;
  label.Text = ToDisplayText(GBK("数量:") + std::to_string(shown));
  label.FontColor = Count > 0 ? 0 : kAssistantCountRed;
}

// With Use false this only refreshes the label and the tick. After a use the count is lowered here
// instead of being asked for again, so 3 shows as 2 at once.
void TForm3::UseRowItem(int Row, bool Use) {
  const int32_t id = ChosenItemId(Row);
  int32_t count = id < 1 || !vr_Role1 ? 0 : vr_Role1->CountItemEntries(static_cast<uint16_t>(id));
  if (Use && count > 0) {
    vr_Role1->UseItemById(AssistantRowBagKind(Row), static_cast<uint16_t>(id));
    --count;
  }
  ShowCount(lbl[static_cast<size_t>(Row + 1)], count);
  // Using the last item, having none or having chosen none all end here and switch the row off.
  // CheckBox[7] belongs to the escape setting and has no item row, hence the step from row 4 (box
  // 6) to row 5 (box 8).
  if (count == 0) {
    // The rows' boxes: CheckBox2..6, then CheckBox8 and 9.
    const int box = Row < 5 ? CheckBox[static_cast<size_t>(Row + 2)] : CheckBox[static_cast<size_t>(Row + 3)];
    (*this)[box].Checked = false;
  }
}

// Entries with skill id 0 are left out, so a list position is not an index into FSkills: with ids
// 5, 0, 9 position 1 is the third entry. Each refresh also puts the choice back to the first name.
void TForm3::RefreshSkillList() {
  platform::DeskControl& list = (*this)[ComboBox[16]];
  list.Items.clear();
  if (vr_Role1 && vr_KFManager)
    for (const LearnedSkillEntry& entry : vr_Role1->FSkills)
      if (entry.SkillId != 0) list.Items.push_back(ToDisplayText(vr_KFManager->GetSkillName(entry.SkillId)));
  list.ItemIndex = list.Items.empty() ? -1 : 0;
}

// With Show false the settings and the skill list are still brought up to date, but the window is
// neither shown nor hidden. With Show true a visible window is hidden.
void TForm3::ToggleShow(bool Show) {
  if (PlugInEnabled == 0) {
    if (Show && vr_NoteForm) vr_NoteForm->ShowNotice(GBK("内挂功能暂时未开放"), 0);
    return;
  }
  // The settings are read at the first use, and again for another
  // character, so that one character's settings never reach another's file.
  const int32_t character = AssistantCharacterId();
  // LoadSettings stores the new owner, which keeps this test false until the character changes
  // again.
  if (FFirstUse || character != FSettingsOwner) {
    FFirstUse = false;
    FirstUseInit();
  }
  if (Show) {
    // Docked at the game window's right edge.
    int left = 0, top = 0, width = 0, height = 0;
    // When the game window's bounds cannot be had, the window keeps its last position.
    if (platform::GameWindowBounds(left, top, width, height)) {
      Left = left + width;
      Top = top;
    }
    if (Visible)
      Hide();
    else
      DeskForm::Show();
  }
  RefreshSkillList();
}

// The settings come first because UseRowItem and ChosenItemId work from the boxes that
// ReadSettings fills. A tick restored from the file can therefore be cleared again when the row's
// item has run out.
void TForm3::FirstUseInit() {
  LoadSettings();
  RefreshCounts();
}

// Called for the first use and again after a change of character, so the timers are started anew
// each time.
void TForm3::RefreshCounts() {
  UseLifeItem(false);
  UseInPowerItem(false);
  UseKillItem(false);
  UseSpiritItem(false);
  UseGodItem(false);
  UseTimedItem1(false);
  UseTimedItem2(false);
  ShowMaterialCount();
  FCheckTimer.Start();
  FItem1Timer.Start();
  FItem2Timer.Start();
  FRestTimer.Start();
  FSynthTimer.Start();
}

void TForm3::FormShow() {
  // Above every other window, at its own place and size.
  KeepAbove = true;
}

// The file written is that of FSettingsOwner, even if another character has entered the game since
// the settings were read.
void TForm3::FormClose() {
  SaveSettings();
}

void TForm3::N3Click() {
  if (Form4) Form4->Show();
}

void TForm3::SendFastWalk() {
  if (vr_MsgSender) vr_MsgSender->SendUseForce((*this)[CheckBox[14]].Checked ? 12 : 13);
}

void TForm3::Button6Click() {
  // Remembered before the loop, which clears CheckBox[14] too. SendFastWalk then finds the box
  // unticked and sends 13.
  const bool fastWalk = (*this)[CheckBox[14]].Checked;
  for (int i = 12; i <= 24; ++i) (*this)[CheckBox[static_cast<size_t>(i)]].Checked = false;
  // Clearing a ticked "快速行走" changes its tick as a click would.
  if (fastWalk) SendFastWalk();
}

std::string TForm3::SettingsPath(int32_t CharacterId) {
  // One file per character: id 42 gives mainpic\PlugIn_42.ini under the data root.
  return DataRoot + "mainpic\\PlugIn_" + std::to_string(CharacterId) + ".ini";
}

void TForm3::ResetSettingControls() {
  for (const auto& [key, control] : AssistantSettingKeys(*this)) {
    platform::DeskControl& c = (*this)[control];
    if (c.Kind == platform::DeskKind::ComboBox) c.ItemIndex = c.Items.empty() ? -1 : 0;
    if (c.Kind == platform::DeskKind::CheckBox) c.Checked = false;
  }
  // Edits 2 and 3 get "0" and 4 to 9 become empty, which EditValue also reads as 0.
  for (int i = 2; i <= 9; ++i) (*this)[Edit[static_cast<size_t>(i)]].Text = i <= 3 ? "0" : "";
  (*this)[Edit[1]].Text = "300";
  (*this)[Edit[10]].Text = "60";
  (*this)[Edit[11]].Text = "60";
}

void TForm3::LoadSettings() {
  const int32_t character = AssistantCharacterId();
  // Another character starts from the creation values, not from the
  // settings of the one before.
  if (FSettingsOwner != 0 && character != FSettingsOwner) ResetSettingControls();
  // Set after the reset, which compares with the previous owner, and before ReadSettings, which
  // builds the file path from it.
  FSettingsOwner = character;
  ReadSettings();
}

// Each control's present value serves as the default for a missing key, so the controls must hold
// their starting values before this runs.
void TForm3::ReadSettings() {
  const platform::IniFile ini(SettingsPath(FSettingsOwner));
  for (const auto& [key, control] : AssistantSettingKeys(*this)) {
    platform::DeskControl& c = (*this)[control];
    switch (c.Kind) {
      case platform::DeskKind::Edit:
        // An empty edit whose key is missing ends up as "0", since its default goes through
        // EditValue.
        c.Text = std::to_string(ini.ReadInteger(kAssistantSection, key, EditValue(control)));
        break;
      case platform::DeskKind::CheckBox:
        // Only a 1 changes the box; any other value leaves the tick as it was, so
        // ResetSettingControls has to clear the previous character's ticks first.
        if (ini.ReadInteger(kAssistantSection, key, c.Checked ? 1 : 0) == 1) c.Checked = true;
        break;
      case platform::DeskKind::ComboBox: {
        const int32_t at = ini.ReadInteger(kAssistantSection, key, c.ItemIndex);
        // A stored position outside the list becomes "no choice": with 6 entries 5 is kept and 6
        // turns into -1, for which ChosenItemId returns 0.
        c.ItemIndex = at >= 0 && static_cast<size_t>(at) < c.Items.size() ? at : -1;
        break;
      }
      default:
        break;
    }
  }
}

void TForm3::SaveSettings() {
  WriteSettings();
}

void TForm3::WriteSettings() {
  // The file of the character whose settings the window holds.
  if (FSettingsOwner == 0) return;
  // The folder has to exist before the first value is written into a file inside it.
  if (!platform::DirectoryExists(DataRoot + "mainpic")) platform::CreateDirectory(DataRoot + "mainpic");
  platform::IniFile ini(SettingsPath(FSettingsOwner));
  for (const auto& [key, control] : AssistantSettingKeys(*this)) {
    const platform::DeskControl& c = (*this)[control];
    int32_t value = 0;
    // Edits are stored through EditValue, so text that is not a plain number is saved as 0.
    if (c.Kind == platform::DeskKind::Edit) value = EditValue(control);
    if (c.Kind == platform::DeskKind::CheckBox) value = c.Checked ? 1 : 0;
    if (c.Kind == platform::DeskKind::ComboBox) value = c.ItemIndex;
    // The first failed write ends the loop, so the error is logged once and the remaining keys are
    // not tried.
    if (!ini.WriteInteger(kAssistantSection, key, value)) {
      WriteErrorLog("assistant settings not written: " + ini.FileName());
      return;
    }
  }
}
