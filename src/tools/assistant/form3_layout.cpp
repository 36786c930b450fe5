// The assistant window's creation: its tabs, controls and captions.
#include <string>

#include "base/text_helpers.h"
#include "data/item_table.h"
#include "data/plug_in_common.h"
#include "platform/code_page.h"
#include "tools/assistant/assistant_items.h"
#include "tools/assistant/plug_in_data.h"
#include "tools/form3.h"

using platform::DeskKind;

namespace {

// A caption of the layout, written here in UTF-8, as the window shows it.
std::string AssistantCaption(const char* utf8) {
  // ToDisplayText is fed GBK text throughout this window, so the UTF-8 literal is converted first.
  return ToDisplayText(platform::Utf8ToGbk(utf8));
}

// Stand-ins: texts of this client's own where the game's are not known, kept
// here together. The self-practice group's caption names a martial-arts
// manual that is not known, and is shown without it.
struct TAssistantStandIns {
  const char* SelfPracticeCaption;
};
constexpr TAssistantStandIns kStandIns{"武功自修（可单人自修）"};

}  // namespace

// Adds a box of fixed height 20 with the digit filter and returns its control index. Boxes meant
// for free text or key chords are made with AddControl directly, without the filter.
int TForm3::AddEdit(const char* Name, int Parent, int Left, int Top, int Width, const std::string& Text) {
  const int i = AddControl(DeskKind::Edit, Name, Parent, Left, Top, Width, 20, Text);
  (*this)[i].KeyFilter = &TForm3::DigitFilter;
  return i;
}

TForm3::TForm3() {
  FormCreate();
}

TForm3::~TForm3() {
  // The shared object is deleted only if this window made it. Setting the pointer to null lets a
  // later window see that it has to make a new one.
  if (FMadePlugInCommon) {
    delete vr_PlugInCommon;
    vr_PlugInCommon = nullptr;
  }
}

// The order matters: the tabs come first because the build methods use their indices as parents,
// and the lists are filled and the games tab disabled only when their controls exist.
void TForm3::FormCreate() {
  if (!vr_PlugInCommon) {
    vr_PlugInCommon = new TPlugIn_Common();
    // Records ownership for the destructor; an object that was already there is left to whoever
    // made it.
    FMadePlugInCommon = true;
  }
  MaximizeBox = false;
  Left = 565;
  Top = 194;
  Width = 572;
  Height = 482;
  FontName = "MS Sans Serif";
  FontPixels = 11;
  Caption = AssistantCaption("内挂");
  Menu.push_back({AssistantCaption("指令"), AssistantCaption("批量冲卡"), [this] { N3Click(); }});
  OnShow = [this] { FormShow(); };
  OnClose = [this] { FormClose(); };

  // The page control at (0, 8), 553 x 409; "自动加药" in front, three tabs hidden.
  auto tab = [&](const char* name, const char* caption, bool shown) {
    // Parent -1 marks a control without a parent, a case DisableGamesTab relies on. The six tabs
    // share one rectangle, and the returned index becomes the parent of the controls on the page.
    const int i = AddControl(DeskKind::TabSheet, name, -1, 0, 8, 553, 409, AssistantCaption(caption));
    (*this)[i].FontName = "宋体";
    (*this)[i].FontPixels = 12;
    (*this)[i].Visible = shown;
    return i;
  };
  TabSheet1 = tab("TabSheet1", "自动加药", true);
  TabSheet2 = tab("TabSheet2", "移动地图", true);
  ts1 = tab("ts1", "自动合成", true);
  // The hidden tabs are still built in full, so the indices of their controls are valid for code
  // that reads or sets them.
  TabSheet3 = tab("TabSheet3", "战斗一", false);
  TabSheet4 = tab("TabSheet4", "热键一", false);
  TabSheet5 = tab("TabSheet5", "小游戏/自修/猜谜", false);
  // The active tab is given as a control index, not as a position among the tabs.
  ActiveTab = TabSheet1;

  FFirstUse = true;
  BuildAutoUseTab();
  BuildMoveMapTab();
  BuildSynthesisTab();
  BuildBattleTab();
  BuildHotKeysTab();
  BuildGamesTab();
  // Needs the combo boxes of BuildAutoUseTab, whose indices it looks up.
  FillItemChoices();
  // Walks the finished control list, so group children added after this call would stay enabled.
  DisableGamesTab();
  LoadMoveMap();
}

// Builds the rows that BattleAndItemTick reads. The numbers in the CheckBox, Edit, ComboBox and
// lbl arrays follow the control names, and the tick code reaches a row by fixed offsets from its
// number.
void TForm3::BuildAutoUseTab() {
  const int t = TabSheet1;
  // Child positions count from the corner of the parent, so a child at (24, 32) of this group lies
  // at (39, 48) on the tab.
  const int g = AddControl(DeskKind::GroupBox, "GroupBox1", t, 15, 16, 514, 263, AssistantCaption("战斗内自动"));
  AddControl(DeskKind::Label, "Label1", g, 24, 32, 0, 0, AssistantCaption("设定侦测速度"));
  // Milliseconds between two battle checks, used for both resting and the five potion rows.
  Edit[1] = AddEdit("Edit1", g, 99, 28, 61, "300");
  AddControl(DeskKind::Label, "Label2", g, 164, 32, 0, 0,
             AssistantCaption("毫秒(1秒=1000毫秒，请勿设太低，以免影响游戏逻辑效率)"));
  CheckBox[1] = AddControl(DeskKind::CheckBox, "CheckBox1", g, 24, 64, 0, 0, AssistantCaption("自动休"));
  AddControl(DeskKind::Label, "Label3", g, 102, 66, 0, 0, AssistantCaption("血低于"));
  // Rest starts when qi is below this value. At the starting 0 a role with qi of 0 or more does
  // not rest, even with the box ticked.
  Edit[2] = AddEdit("Edit2", g, 164, 64, 61, "0");
  AddControl(DeskKind::Label, "Label4", g, 235, 66, 0, 0, AssistantCaption("休"));
  AddControl(DeskKind::Label, "Label5", g, 289, 68, 0, 0, AssistantCaption("直到血多于"));
  // Must not be empty for resting to work. BattleAndItemTick empties it when it exceeds the role's
  // maximum qi.
  Edit[3] = AddEdit("Edit3", g, 353, 64, 61, "0");
  AddControl(DeskKind::Label, "Label6", g, 435, 66, 0, 0, AssistantCaption("停"));

  // The rows are not evenly spaced and the controls of one row differ by a few pixels, so each
  // column has its own table of tops.
  static const int kRowTop[5] = {96, 129, 161, 193, 225};
  static const int kListTop[5] = {94, 127, 159, 192, 225};
  static const int kCountTop[5] = {95, 127, 162, 194, 228};
  static const int kBelowTop[5] = {99, 131, 166, 197, 231};
  static const int kEditTop[5] = {96, 128, 159, 191, 223};
  static const int kUseTop[5] = {94, 128, 164, 194, 226};
  static const char* const kBelow[5] = {"血低于", "内低于", "杀气低于", "精低于", "神低于"};
  // Listed by name because the numbering jumps from 7 to 13, while the labels behind the boxes run
  // on from Label8 to Label12.
  static const char* const kBelowName[5] = {"Label7", "Label13", "Label14", "Label15", "Label16"};
  // Row 2, for example, is made of CheckBox4, ComboBox3, lbl3 and Edit6. The captions stand in the
  // same order as the values array in BattleAndItemTick, so a row moved here has to move there
  // too.
  for (int r = 0; r < 5; ++r) {
    const std::string n = std::to_string(r + 2);
    CheckBox[r + 2] =
        AddControl(DeskKind::CheckBox, ("CheckBox" + n).c_str(), g, 24, kRowTop[r], 0, 0, AssistantCaption("自动使用"));
    ComboBox[r + 1] =
        AddControl(DeskKind::ComboBox, ("ComboBox" + std::to_string(r + 1)).c_str(), g, 100, kListTop[r], 125, 20, {});
    lbl[r + 1] = AddControl(DeskKind::Label, ("lbl" + std::to_string(r + 1)).c_str(), g, 233, kCountTop[r], 0, 0,
                            AssistantCaption("数量:0"));
    AddControl(DeskKind::Label, kBelowName[r], g, 289, kBelowTop[r], 0, 0, AssistantCaption(kBelow[r]));
    // The first box is 73 wide from 341 and the others 75 from 339, so all five end at 414. They
    // start empty, and a row with an empty box uses nothing even when ticked.
    Edit[r + 4] = r == 0 ? AddEdit("Edit4", g, 341, 96, 73, {})
                         : AddEdit(("Edit" + std::to_string(r + 4)).c_str(), g, 339, kEditTop[r], 75, {});
    AddControl(DeskKind::Label, ("Label" + std::to_string(r + 8)).c_str(), g, 423, kUseTop[r], 0, 0,
               AssistantCaption("使用"));
  }
  // The escape row is kept in the settings only.
  CheckBox[7] = AddControl(DeskKind::CheckBox, "CheckBox7", g, 360, 246, 0, 0, AssistantCaption("自动逃离"));
  Edit[9] = AddEdit("Edit9", g, 464, 244, 0, {});
  const int l17 = AddControl(DeskKind::Label, "Label17", g, 431, 248, 0, 0, AssistantCaption("血低于"));
  const int l18 = AddControl(DeskKind::Label, "Label18", g, 486, 247, 0, 0, AssistantCaption("逃离"));
  // The four controls are created and then hidden, so CheckBox[7] and Edit[9] hold valid indices
  // like their neighbours.
  for (int i : {CheckBox[7], Edit[9], l17, l18}) (*this)[i].Visible = false;

  // The periodic rows lie on the tab itself.
  static const int kPeriodTop[2] = {293, 325};
  static const int kIntervalTop[2] = {295, 326};
  static const int kSecondsTop[2] = {300, 326};
  static const int kPeriodListTop[2] = {296, 325};
  static const int kPeriodListWidth[2] = {119, 117};
  static const int kPeriodCountTop[2] = {301, 329};
  static const int kButtonTop[2] = {295, 322};
  // These two rows continue the item rows as 5 and 6: ComboBox6 and ComboBox7 with lbl6 and lbl7.
  // Button1Click and Button2Click pass those row numbers.
  for (int r = 0; r < 2; ++r) {
    CheckBox[r + 8] = AddControl(DeskKind::CheckBox, r == 0 ? "CheckBox8" : "CheckBox9", t, 24, kPeriodTop[r], 0, 0,
                                 AssistantCaption("每隔几秒自动使用物品"));
    // Counted in seconds, unlike Edit1: the starting 60 becomes 60000 ms in AssistSecondsMs.
    Edit[r + 10] = AddEdit(r == 0 ? "Edit10" : "Edit11", t, 173, kIntervalTop[r], 70, "60");
    AddControl(DeskKind::Label, r == 0 ? "Label19" : "Label20", t, 251, kSecondsTop[r], 0, 0, AssistantCaption("秒"));
    ComboBox[r + 6] = AddControl(DeskKind::ComboBox, r == 0 ? "ComboBox6" : "ComboBox7", t, 276, kPeriodListTop[r],
                                 kPeriodListWidth[r], 20, {});
    lbl[r + 6] = AddControl(DeskKind::Label, r == 0 ? "lbl6" : "lbl7", t, 401, kPeriodCountTop[r], 0, 0,
                            AssistantCaption("数量:0"));
  }
  // The button uses one item at once and does not look at the row's tick or restart its timer.
  Button1 = AddControl(DeskKind::Button, "Button1", t, 453, kButtonTop[0], 67, 23, AssistantCaption("使用物品"));
  Button2 = AddControl(DeskKind::Button, "Button2", t, 453, kButtonTop[1], 67, 23, AssistantCaption("使用物品"));
  AddControl(DeskKind::Label, "Label21", t, 41, 354, 0, 0,
             AssistantCaption("可使用的物品有:宝典,秘本,残张，XX之心，清心丸，寒冰丹....."));

  // A changed choice shows the count of the new item.
  for (int r = 0; r < kItemRows; ++r) (*this)[ComboBox[r + 1]].OnChange = [this, r] { UseRowItem(r, false); };
  (*this)[Button1].OnClick = [this] { Button1Click(); };
  (*this)[Button2].OnClick = [this] { Button2Click(); };
}

// Only the tree's index is kept in a member; the labels, boxes and buttons of this page are made
// without storing theirs.
void TForm3::BuildMoveMapTab() {
  const int t = TabSheet2;
  TreeView1 = AddControl(DeskKind::TreeView, "TreeView1", t, 16, 24, 321, 337, {});
  (*this)[TreeView1].ReadOnly = true;
  (*this)[TreeView1].OnDblClick = [this] { TreeView1DblClick(); };
  AddControl(DeskKind::Label, "Label23", t, 380, 68, 0, 0, AssistantCaption("目前场景:"));
  AddControl(DeskKind::Label, "Label22", t, 448, 68, 0, 0, "1111");
  AddControl(DeskKind::Label, "Label24", t, 380, 92, 0, 0, AssistantCaption("X轴:"));
  AddControl(DeskKind::Label, "Label25", t, 448, 92, 0, 0, "1111");
  AddControl(DeskKind::Label, "Label26", t, 380, 116, 0, 0, AssistantCaption("Y轴:"));
  AddControl(DeskKind::Label, "Label27", t, 448, 116, 0, 0, "1111");
  // Made with AddControl because the place description is free text, which the digit filter of
  // AddEdit is not meant for.
  AddControl(DeskKind::Edit, "Edit12", t, 376, 141, 105, 20, AssistantCaption("地点说明"));
  AddControl(DeskKind::Button, "Button3", t, 390, 174, 81, 25, AssistantCaption("记录此地点"));
  const int move = AddControl(DeskKind::Button, "Button4", t, 382, 24, 81, 25, AssistantCaption("移动"));
  (*this)[move].Visible = false;
  AddControl(DeskKind::Label, "Label28", t, 372, 244, 0, 0, AssistantCaption("场景:"));
  AddControl(DeskKind::Edit, "Edit13", t, 408, 241, 56, 20, "0");
  AddControl(DeskKind::Label, "Label29", t, 349, 276, 0, 0, AssistantCaption("X轴:"));
  AddControl(DeskKind::Edit, "Edit14", t, 377, 273, 56, 20, "0");
  AddControl(DeskKind::Label, "Label30", t, 441, 276, 0, 0, AssistantCaption("Y轴:"));
  AddControl(DeskKind::Edit, "Edit15", t, 469, 273, 56, 20, "0");
  // The index is needed only to disable the button right after it is made.
  const int fly = AddControl(DeskKind::Button, "Button5", t, 392, 312, 81, 25, AssistantCaption("直接飞"));
  (*this)[fly].Enabled = false;
}

// Builds the fifteen chord boxes and connects them to HotKeyDown. HandleHotKey later reads the
// chords back from the text of these boxes, so the text itself is the stored setting.
void TForm3::BuildHotKeysTab() {
  const int t = TabSheet4;
  static const int kSlotTop[kHotKeySlots] = {7, 32, 56, 80, 105, 130, 154, 178, 203, 228, 252, 276, 301, 326, 350};
  static const char* const kSlotLabel[kHotKeySlots] = {
      "移动热键", "特功热键", "绝学热键-Ctrl+F", "逃离热键", "防御热键", "轻功热键", "放毒热键",
      "封穴热键", "内功热键", "医术热键",        "休息热键", "绝学热键-Alt+F1", "绝学热键-Alt+F2",
      "绝学热键-Alt+F3", "暗器热键"};
  // One slot number ties everything together: slot 6 is Edit23 with Label40, and its command is
  // entry 6 of kHotKeySlotTable. Tops, captions and that table must keep the same order.
  for (int i = 0; i < kHotKeySlots; ++i) {
    // The label is set 4 pixels below the top of its box to line up with the text inside.
    AddControl(DeskKind::Label, ("Label" + std::to_string(34 + i)).c_str(), t, 16, kSlotTop[i] + 4, 0, 0,
               AssistantCaption(kSlotLabel[i]));
    // The box is read-only, so its text comes from the key-down handler and not from typing.
    // Releasing a key, whichever it is, ends the chord by clearing the remembered first modifier.
    const int box = AddControl(DeskKind::Edit, ("Edit" + std::to_string(17 + i)).c_str(), t, 127, kSlotTop[i], 112,
                               20, {});
    (*this)[box].ReadOnly = true;
    (*this)[box].OnKeyDown = [this, i](uint16_t Key, uint32_t Shift) { HotKeyDown(i, Key, Shift); };
    (*this)[box].OnKeyUp = [this] { HotKeyFirstModifier = 0; };
    // CaptureChord, RemoveDuplicateChord and HandleHotKey all find the box through this array.
    HotKeyEdit[static_cast<size_t>(i)] = box;
  }
  AddControl(DeskKind::CheckBox, "CheckBox34", t, 244, 49, 0, 0, AssistantCaption("绝学是否自动出招"));
  AddControl(DeskKind::Label, "Label49", t, 247, 81, 0, 0, AssistantCaption("绝学快招调整"));
  ComboBox[11] = AddControl(DeskKind::ComboBox, "ComboBox11", t, 327, 77, 73, 20, {});
  ComboBox[12] = AddControl(DeskKind::ComboBox, "ComboBox12", t, 406, 77, 73, 20, {});
  AddControl(DeskKind::Label, "Label50", t, 247, 296, 0, 0, AssistantCaption("使用物品热键"));
  AddControl(DeskKind::Edit, "Edit32", t, 325, 291, 73, 20, {});
  ComboBox[13] = AddControl(DeskKind::ComboBox, "ComboBox13", t, 405, 291, 73, 20, {});
}

// Builds the synthesis group, the material hand-in and the organisation money. The state of the
// first lives in fields that ShowSynthesisState copies to the controls on each tick.
void TForm3::BuildSynthesisTab() {
  const int t = ts1;
  const int g1 = AddControl(DeskKind::GroupBox, "grp1", t, 48, 16, 449, 145, AssistantCaption("总坛合成物品"));
  // The box mirrors FChk1Checked: a click is copied to the field, and each tick writes the field
  // back. Code that changes only the control loses its change on the next tick.
  chk1 = AddControl(DeskKind::CheckBox, "chk1", g1, 16, 52, 0, 0, AssistantCaption("开始自动合成"));
  cbb1 = AddControl(DeskKind::ComboBox, "cbb1", g1, 117, 51, 113, 20, {});
  AddControl(DeskKind::Label, "lbl8", g1, 261, 55, 0, 0, AssistantCaption("合成速度："));
  // Starts empty, and SynthesisTick sends nothing until it holds at least 1000.
  edt1 = AddEdit("edt1", g1, 321, 51, 81, {});
  AddControl(DeskKind::Label, "lbl9", g1, 409, 54, 0, 0, AssistantCaption("毫秒"));
  lbl[10] = AddControl(DeskKind::Label, "lbl10", g1, 88, 92, 0, 0, AssistantCaption("成功：0"));
  lbl[11] = AddControl(DeskKind::Label, "lbl11", g1, 211, 92, 0, 0, AssistantCaption("失败：0"));
  // The fields take over the starting captions here. Left empty, they would blank both labels on
  // the first tick.
  FLbl10Caption = (*this)[lbl[10]].Text;
  FLbl11Caption = (*this)[lbl[11]].Text;
  const int g2 = AddControl(DeskKind::GroupBox, "grp2", t, 63, 208, 169, 113, AssistantCaption("捐物资"));
  cbb2 = AddControl(DeskKind::ComboBox, "cbb2", g2, 16, 24, 73, 20, {});
  // Shows no number until ShowMaterialCount or a hand-in writes one.
  lbl[12] = AddControl(DeskKind::Label, "lbl12", g2, 103, 27, 0, 0, AssistantCaption("数量"));
  // The number of units for btn1Click, which lowers it to what the role holds.
  Edit16 = AddEdit("Edit16", g2, 16, 64, 73, {});
  btn1 = AddControl(DeskKind::Button, "btn1", g2, 102, 63, 42, 23, AssistantCaption("捐"));
  const int g3 = AddControl(DeskKind::GroupBox, "grp3", t, 300, 210, 169, 113, AssistantCaption("捐钱给组织"));
  btn2 = AddControl(DeskKind::Button, "btn2", g3, 24, 32, 41, 25, AssistantCaption("捐钱"));
  btn3 = AddControl(DeskKind::Button, "btn3", g3, 92, 31, 41, 25, AssistantCaption("领钱"));
  // One amount box serves both buttons: btn2 pays in the number entered here and btn3 draws it
  // out.
  edt2 = AddEdit("edt2", g3, 16, 70, 137, {});

  // Each product adds exactly one line, in list order, because SynthesisTick uses the chosen line
  // as an index into the same list. Sorting or leaving out a line would synthesise a different
  // item.
  for (uint16_t id : PlugInSynthesisProducts())
    (*this)[cbb1].Items.push_back(ToDisplayText(ItemRecordOfId(id).Name.str()));
  // The same rule holds here: ChosenMaterialId turns the line number straight into an entry of
  // PlugInMaterialNames.
  for (const PlugInMaterial& m : PlugInMaterialNames()) (*this)[cbb2].Items.push_back(ToDisplayText(m.Name));
  (*this)[chk1].OnChange = [this] { FChk1Checked = (*this)[chk1].Checked; };
  (*this)[cbb1].OnChange = [this] { cbb1Change(); };
  (*this)[cbb2].OnChange = [this] { cbb2Change(); };
  (*this)[btn1].OnClick = [this] { btn1Click(); };
  (*this)[btn2].OnClick = [this] { btn2Click(); };
  (*this)[btn3].OnClick = [this] { btn3Click(); };
}

// Builds the first battle page, which FormCreate keeps hidden. Its controls are numbered in runs,
// so each loop adds a fixed offset to reach the index that matches the control's name.
void TForm3::BuildBattleTab() {
  const int t = TabSheet3;
  const int g2 = AddControl(DeskKind::GroupBox, "GroupBox2", t, 24, 17, 225, 137, AssistantCaption("遇敌功能"));
  static const char* const kMeet[5] = {"正常遇敌", "原地遇敌", "一步遇敌", "不遇敌", "快速遇敌"};
  // Fills RadioButton 1 to 5, one below the other with 20 pixels between tops, from 16 to 96.
  // Numbers 6 to 10 belong to GroupBox5.
  for (int i = 0; i < 5; ++i)
    RadioButton[i + 1] = AddControl(DeskKind::RadioButton, ("RadioButton" + std::to_string(i + 1)).c_str(), g2, 16,
                                    16 + 20 * i, 0, 0, AssistantCaption(kMeet[i]));
  // These two keep the captions of the layout as they stand.
  CheckBox[10] = AddControl(DeskKind::CheckBox, "CheckBox10", g2, 120, 16, 0, 0, platform::Utf8ToGbk("战斗逃离"));
  CheckBox[11] = AddControl(DeskKind::CheckBox, "CheckBox11", g2, 120, 36, 0, 0, platform::Utf8ToGbk("被P逃离"));

  const int g3 = AddControl(DeskKind::GroupBox, "GroupBox3", t, 24, 184, 226, 176, AssistantCaption("普通功能"));
  static const char* const kCommon[13] = {"快速修炼", "快速聚气",     "快速行走", "瞬移(不断线)", "Npc点穴",
                                          "GM看世界", "总坛特攻穿透", "战斗快退", "穿跃",         "PK休息",
                                          "隐形",     "海上防追杀",   "自动修内"};
  // Fills CheckBox 12 to 24 in two columns, left to right and then down: i = 5 lands at left 116,
  // top 56. CheckBox 14, whose change calls SendFastWalk, is therefore the third caption, so
  // reordering the captions would detach it from its handler.
  for (int i = 0; i < 13; ++i)
    CheckBox[i + 12] = AddControl(DeskKind::CheckBox, ("CheckBox" + std::to_string(i + 12)).c_str(), g3,
                                  8 + 108 * (i % 2), 16 + 20 * (i / 2), 0, 0, AssistantCaption(kCommon[i]));
  (*this)[CheckBox[14]].OnChange = [this] { SendFastWalk(); };
  // Stands at the right of the last row, where the thirteenth box leaves the second column free.
  Button6 = AddControl(DeskKind::Button, "Button6", g3, 116, 136, 90, 23, AssistantCaption("清除设定"));
  (*this)[Button6].OnClick = [this] { Button6Click(); };

  const int g4 = AddControl(DeskKind::GroupBox, "GroupBox4", t, 288, 19, 233, 190, AssistantCaption("特殊功能"));
  static const char* const kSpecial[9] = {
      "快速出招", "战斗瞬移A(移动不卡画面)", "战斗瞬移B", "Npc防追杀", "无敌烙跑", "流血无效", "混乱无效", "封穴无效",
      "麻痹无效"};
  // Fills CheckBox 25 to 33 in one column with a step of 16. The last top is 16 + 16 * 8 = 144,
  // just above the label at 164.
  for (int i = 0; i < 9; ++i)
    CheckBox[i + 25] = AddControl(DeskKind::CheckBox, ("CheckBox" + std::to_string(i + 25)).c_str(), g4, 8, 16 + 16 * i,
                                  0, 0, AssistantCaption(kSpecial[i]));
  AddControl(DeskKind::Label, "Label22", g4, 8, 164, 0, 0, AssistantCaption("战斗移动速度调整"));
  ComboBox[8] = AddControl(DeskKind::ComboBox, "ComboBox8", g4, 120, 160, 100, 20, {});
  AddControl(DeskKind::Label, "Label23", g4, 8, 180, 0, 0, AssistantCaption("数值越高移动速度越快"));

  const int g5 = AddControl(DeskKind::GroupBox, "GroupBox5", t, 288, 232, 233, 129, AssistantCaption("快出调整"));
  // Fills RadioButton 6 to 10 side by side, at lefts 8 to 168 in steps of 40, with the captions 1
  // to 5. The caption is thus the button's number less 5.
  for (int i = 0; i < 5; ++i)
    RadioButton[i + 6] = AddControl(DeskKind::RadioButton, ("RadioButton" + std::to_string(i + 6)).c_str(), g5,
                                    8 + 40 * i, 16, 0, 0, std::to_string(i + 1));
  ComboBox[9] = AddControl(DeskKind::ComboBox, "ComboBox9", g5, 8, 44, 100, 20, {});
  ComboBox[10] = AddControl(DeskKind::ComboBox, "ComboBox10", g5, 120, 44, 100, 20, {});
  // The carriage return splits the caption into two lines. Each part is converted on its own and
  // the break is added between the results.
  AddControl(
      DeskKind::Label, "Label24", g5, 8, 76, 0, 0,
      AssistantCaption("快速调整项内，数值越低，速度越") + "\r" + AssistantCaption("快，请自行配合电脑速度微调"));
}

// Builds the games and self-practice page. DisableGamesTab later picks its groups by their names,
// so renaming a GroupBox here changes what stays usable.
void TForm3::BuildGamesTab() {
  const int t = TabSheet5;
  const int g6 = AddControl(DeskKind::GroupBox, "GroupBox6", t, 24, 16, 241, 153, AssistantCaption("小游戏过关"));
  // The condor-riding game is called as the house game board calls it.
  static const char* const kGames[16] = {"拼图",   "抓麻雀", "骑神雕", "找错误", "比快刀", "气功打鱼",
                                         "下楼梯", "点穴",   "接人",   "刺苍蝇", "比内力", "切纸",
                                         "闪身",   "抓毒物", "刺字",   "杀刺客"};
  // Fills CheckBox 35 to 50 in three columns: i = 7 is column 1 of row 2, at left 84 and top 56.
  // The sixteenth box stands alone in the last row at top 116.
  for (int i = 0; i < 16; ++i)
    CheckBox[i + 35] = AddControl(DeskKind::CheckBox, ("CheckBox" + std::to_string(i + 35)).c_str(), g6,
                                  8 + 76 * (i % 3), 16 + 20 * (i / 3), 0, 0, AssistantCaption(kGames[i]));

  const int g7 = AddControl(DeskKind::GroupBox, "GroupBox7", t, 24, 192, 241, 169,
                            AssistantCaption(kStandIns.SelfPracticeCaption));
  CheckBox[51] = AddControl(DeskKind::CheckBox, "CheckBox51", g7, 8, 20, 0, 0, AssistantCaption("自修中.."));
  // A new choice rebuilds the skill list and removes the tick of CheckBox51, so a running
  // self-practice does not carry over to the new choice.
  ComboBox[16] = AddControl(DeskKind::ComboBox, "ComboBox16", g7, 96, 18, 130, 20, {});
  (*this)[ComboBox[16]].OnChange = [this] {
    RefreshSkillList();
    (*this)[CheckBox[51]].Checked = false;
  };
  CheckBox[52] = AddControl(DeskKind::CheckBox, "CheckBox52", g7, 8, 56, 0, 0,
                            AssistantCaption("没学点时，自动吃大,中,小记忆") + "\r" + AssistantCaption("天书（满）"));
  CheckBox[53] =
      AddControl(DeskKind::CheckBox, "CheckBox53", g7, 8, 100, 0, 0, AssistantCaption("每一小时自动雇佣书童"));

  const int g8 = AddControl(DeskKind::GroupBox, "GroupBox8", t, 309, 24, 209, 121, AssistantCaption("研读进阶技能书"));
  AddControl(DeskKind::Label, "Label50", g8, 8, 16, 0, 0,
             AssistantCaption("使用前，先选择好系与要研究的技") + "\r" +
                 AssistantCaption("能，再点选开始(可配合自修或其") + "\r" + AssistantCaption("他情况使用)"));
  ComboBox[14] = AddControl(DeskKind::ComboBox, "ComboBox14", g8, 8, 64, 90, 20, {});
  ComboBox[15] = AddControl(DeskKind::ComboBox, "ComboBox15", g8, 104, 64, 90, 20, {});
  CheckBox[54] = AddControl(DeskKind::CheckBox, "CheckBox54", g8, 8, 92, 0, 0, AssistantCaption("开始研读进阶技能书"));

  const int g9 = AddControl(DeskKind::GroupBox, "GroupBox9", t, 309, 165, 209, 89, AssistantCaption("交易之道"));
  CheckBox[55] = AddControl(DeskKind::CheckBox, "CheckBox55", g9, 8, 20, 0, 0, AssistantCaption("练习交易之道"));
  // The returned index is dropped, so no member refers to this box; its name, Edit33, is what
  // identifies it.
  AddEdit("Edit33", g9, 8, 48, 60, {});
  AddControl(DeskKind::Label, "Label52", g9, 76, 52, 0, 0, AssistantCaption("预设5000毫秒=5秒"));

  const int g10 = AddControl(DeskKind::GroupBox, "GroupBox10", t, 311, 276, 206, 78, AssistantCaption("猜谜"));
  AddControl(DeskKind::Label, "Label53", g10, 8, 16, 0, 0,
             AssistantCaption("请在猜谜前,先勾选,即可自") + "\r" + AssistantCaption("动答题"));
  CheckBox[56] = AddControl(DeskKind::CheckBox, "CheckBox56", g10, 8, 48, 0, 0, AssistantCaption("答对题数：0"));
}

// Fills each row's list with the names from AssistantRowItems, in that order. Old entries are
// cleared first, so a repeated call does not double them.
void TForm3::FillItemChoices() {
  for (int r = 0; r < kItemRows; ++r) {
    platform::DeskControl& list = (*this)[ComboBox[r + 1]];
    list.Items.clear();
    for (uint16_t id : AssistantRowItems(r)) list.Items.push_back(ToDisplayText(ItemRecordOfId(id).Name.str()));
    // The first item is preselected so that a row has a choice from the start. An empty list gets
    // -1, which means no choice, as in the index checks of the other lists.
    list.ItemIndex = list.Items.empty() ? -1 : 0;
  }
}

void TForm3::DisableGamesTab() {
  // Only the self-study group of the tab stays usable.
  for (int i = 1; i < static_cast<int>(Controls.size()); ++i) {
    // Only the direct parent is looked at. The group boxes themselves have the tab as parent and
    // stay enabled; what is disabled is the controls inside them.
    const int parent = Controls[static_cast<size_t>(i)].Parent;
    // The tabs have parent -1, which must be sorted out before the value is used as an index.
    if (parent < 0) continue;
    // Groups are told apart by name, which works because each GroupBox name occurs once in the
    // layout. Some Label names occur on two pages, so the same method would not do for them.
    const std::string& group = Controls[static_cast<size_t>(parent)].Name;
    if (group == "GroupBox6" || group == "GroupBox8" || group == "GroupBox9" || group == "GroupBox10")
      Controls[static_cast<size_t>(i)].Enabled = false;
  }
}
