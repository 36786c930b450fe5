// The child window's check lists: the resources the child keeps when it
// gathers (7), the items it picks up in battle (8) and the resources the own
// character keeps (9, stored in the option file's keep flags). Layouts 7 and
// 8 allow ten marks.
//
// The keep flags of layout 9: tab t's base entry j (counted from 0) is byte
// 50 (t - 1) + j of the 200-byte block, its hidden entry j is byte
// 100 (t - 1) + (j - base count) of the 400-byte block.
#include <algorithm>
#include <cstdio>

#include "app/game_set.h"
#include "data/item_table.h"
#include "features/family/marn_child_menu.h"
#include "features/family/marn_my_faction.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/marn_scroll_bar.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "windows/control/info_form.h"
#include "windows/list_window.h"
#include "world/own/child_manager.h"

namespace {

constexpr uint8_t kChildDestinationList = 120;

// Without a note form the text is dropped and the caller goes on as usual.
void ChildSettingsNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

void ChildSettingsSend(uint8_t Sub, const std::string& Payload) {
  if (vr_MsgSender) vr_MsgSender->SendChildCommand(Sub, Payload);
}

// Both ends of a range belong to it, so {44051, 44056} yields six ids. The loop counts in 32 bits
// because a 16-bit counter would wrap at 65535 and never pass a range that ends there.
std::vector<uint16_t> ChildIdRanges(std::initializer_list<std::pair<uint16_t, uint16_t>> Ranges) {
  std::vector<uint16_t> ids;
  for (const auto& [first, last] : Ranges)
    for (uint32_t id = first; id <= last; ++id) ids.push_back(static_cast<uint16_t>(id));
  return ids;
}

// An id without a record gives an empty name, not a skipped one, so that FNames keeps one entry
// for each id and a row number still fits FIds and FChecks.
std::string ChildSettingsName(uint16_t ItemId) {
  const Item3Record* record = FindItemRecord(ItemId);
  return record ? record->Name.str() : std::string();
}

// Left and top edges count as inside, right and bottom edges do not, so rectangles that touch
// never both claim a point.
bool ChildSettingsInside(int32_t X, int32_t Y, int32_t L, int32_t T, int32_t R, int32_t B) {
  return X >= L && X < R && Y >= T && Y < B;
}

// The skill-name entry of tab 1..4: lumbering, mining, farming, fishing.
std::string ChildTabCaption(int32_t Tab) {
  static constexpr int32_t kEntries[4] = {0, 5, 8, 9};
  return Tab >= 1 && Tab <= 4 ? info_sheet::LifeSkillName(kEntries[Tab - 1]) : std::string();
}

// Tab k of layout 7 (1..5, 5 "全留") or layout 9 (1..4): its rectangle.
TRect ChildTabRect(int32_t Layout, int32_t K) {
  // Five tabs need the narrower step of 45 pixels, four tabs use 55. Tab 3 of layout 7 starts at
  // 50 + 45 * 2 = 140 and ends before 172; in layout 9 it starts at 160.
  const int32_t step = Layout == 7 ? 45 : 55;
  return TRect{50 + step * (K - 1), 44, 82 + step * (K - 1), 60};
}

// The ten marked ids of a list, in order, as 20 bytes (zero ids fill the rest).
std::string ChildMarkedIdBytes(const std::vector<uint16_t>& Marked) {
  // The length stays at 20 bytes whatever the number of marks: three marked ids give three words
  // followed by seven zero words.
  std::string out;
  for (size_t i = 0; i < 10; ++i) out += Tvr_MsgSender::PackWord(i < Marked.size() ? Marked[i] : 0);
  return out;
}

}  // namespace

// Layout 7 differs from layout 9 only in tab 4, where it has its own 18 fishing ids; otherwise
// both read the fixed ids of the shared material groups. The result refers to static or shared
// data, so callers copy it before adding to it. A tab outside 1..4 gives an empty list.
const std::vector<uint16_t>& TMarn_ChildMenu::BaseIds(int32_t Layout, int32_t Tab) {
  static const std::vector<uint16_t> childFishing =
      ChildIdRanges({{44051, 44056}, {44061, 44067}, {28197, 28198}, {40937, 40939}});
  static const std::vector<uint16_t> none;
  if (Tab < 1 || Tab > 4) return none;
  if (Layout == 7 && Tab == 4) return childFishing;
  return MaterialGroups()[static_cast<size_t>(Tab - 1)].FixedIds;
}

// The table is built once, on the first call. The wood and ore ranges are appended behind the
// further ids of tabs 1 and 2, because an entry's position decides which byte of the option block
// holds its flag; putting ids in front would shift the meaning of flags already stored.
const std::vector<uint16_t>& TMarn_ChildMenu::HiddenIds(int32_t Tab) {
  static const std::array<std::vector<uint16_t>, 4> hidden = [] {
    std::array<std::vector<uint16_t>, 4> h;
    for (size_t t = 0; t < 4; ++t) h[t] = MaterialGroups()[t].FurtherIds;
    const std::vector<uint16_t> wood = ChildIdRanges({{36041, 36050}}), ore = ChildIdRanges({{36011, 36020}});
    h[0].insert(h[0].end(), wood.begin(), wood.end());
    h[1].insert(h[1].end(), ore.begin(), ore.end());
    return h;
  }();
  static const std::vector<uint16_t> none;
  return Tab >= 1 && Tab <= 4 ? hidden[static_cast<size_t>(Tab - 1)] : none;
}

// The order matters beyond the display, since SavePickupList takes the first ten marked entries
// from the top. 31004, 12054 and 27077 occur twice, and each copy has its own mark; a saved id is
// found at its first place, so 31004 gets its mark at index 11 and not at index 32.
const std::vector<uint16_t>& TMarn_ChildMenu::PickupListIds() {
  static const std::vector<uint16_t> ids = {
      33002, 31002, 27075, 20027, 27072, 24020, 12055, 12050, 12049, 14015, 33001, 31004, 31001, 13001, 29001,
      32002, 31005, 31008, 28006, 28001, 12002, 34001, 32007, 11007, 40001, 24022, 14017, 12003, 11004, 27071,
      11005, 11008, 31004, 11063, 11006, 12001, 22024, 15012, 11003, 11002, 34006, 11001, 23001, 13002, 31006,
      12006, 15017, 12004, 11065, 12005, 11066, 12052, 26033, 27073, 25022, 20026, 28007, 41014, 27070, 12053,
      11067, 32010, 28005, 13023, 13021, 14016, 15019, 12054, 25024, 23027, 22027, 27074, 26031, 26032, 18012,
      23026, 18011, 25023, 27077, 22025, 14018, 15018, 11062, 24021, 13022, 27076, 27077, 28048, 12008, 12054};
  return ids;
}

void TMarn_ChildMenu::CreateSettingsLayout() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  for (size_t i = 0; i < FCorners.size(); ++i) FCorners[i] = canvas.PictureId("bullet0" + std::to_string(i + 1));
  FTitlePicture = canvas.PictureId("Life01");
  FBoxPicture = canvas.PictureId("Skl007");
  FOKButton = MakeChild<Tvr_Button>(this);
  FOKButton->Picture = canvas.PictureId("Buy002");
  FOKButton->SetBounds(70, 390, 56, 30);
  // The layout is read at the click, so one button serves the three ways of saving.
  FOKButton->OnClick = [this] {
    if (FLayout == 7)
      SaveKeptResources();
    else if (FLayout == 8)
      SavePickupList();
    else
      SaveOwnKeepFlags();
  };
  FCancelButton = MakeChild<Tvr_Button>(this);
  FCancelButton->Picture = canvas.PictureId("Buy003");
  FCancelButton->SetBounds(190, 390, 56, 30);
  // This button removes marks and leaves the window open; nothing is sent or stored until the OK
  // button is pressed.
  FCancelButton->OnClick = [this] {
    if (FLayout == 8)
      ClearPickup();
    else
      ClearTab();
  };
  // The bar has to exist before the lists are filled, because ListToTop gives it the row count and
  // does nothing without a bar.
  FListBar = sect_windows::MakeSectScrollBar(this, 287, 120, 25, 265, kVisibleRows);
  if (FLayout == 8)
    FillPickupList();
  else
    FillResourceLists();
}

// Called once at creation and again at each change of tab. The names are rebuilt for the current
// tab every time, while the ids and marks of all four tabs are loaded on the first call only.
void TMarn_ChildMenu::FillResourceLists() {
  FNames.clear();
  for (uint16_t id : BaseIds(FLayout, FTab)) FNames.push_back(ChildSettingsName(id));
  ListToTop();
  // Filled ids mean that the marks are loaded too. Going on here would reset them and lose what
  // the player has ticked but not yet saved on the other tabs.
  if (!FIds[0].empty()) return;
  for (int32_t t = 1; t <= 4; ++t) {
    std::vector<uint16_t>& ids = FIds[static_cast<size_t>(t - 1)];
    ids = BaseIds(FLayout, t);
    // The hidden ids go behind the base ids, so row i of the list is still entry i of the ids and
    // marks. They get no name and therefore no row, but their flags are loaded and written back
    // with the rest.
    if (FLayout == 9) ids.insert(ids.end(), HiddenIds(t).begin(), HiddenIds(t).end());
    FChecks[static_cast<size_t>(t - 1)].assign(ids.size(), 0);
  }
  if (FLayout == 7) {
    if (!vr_ChildManager) return;
    int32_t marked = 0;
    // Zero words are unused places. Each other id counts towards the ten marks, and it is ticked
    // in each tab whose list contains it, since the search does not stop at the first tab.
    for (uint16_t kept : vr_ChildManager->FOwnValues.KeptIds) {
      if (kept == 0) continue;
      ++marked;
      for (size_t t = 0; t < 4; ++t) {
        const auto it = std::find(FIds[t].begin(), FIds[t].end(), kept);
        if (it != FIds[t].end()) FChecks[t][static_cast<size_t>(it - FIds[t].begin())] = 1;
      }
    }
    FCheckedCount = static_cast<uint8_t>(marked);
    return;
  }
  if (!vr_GameSet) return;
  for (size_t t = 0; t < 4; ++t) {
    const size_t base = BaseIds(9, static_cast<int32_t>(t + 1)).size();
    for (size_t j = 0; j < FIds[t].size(); ++j) {
      // For tab 3 (t = 2) base entry 4 is byte 50 * 2 + 4 = 104 of the fixed block, and the fourth
      // hidden entry is byte 100 * 2 + 3 = 203 of the further block. SaveOwnKeepFlags uses the
      // same formula, and the two must change together.
      const size_t at = j < base ? 50 * t + j : 100 * t + (j - base);
      const auto& block = j < base ? vr_GameSet->FilterFixed.data() : vr_GameSet->FilterFurther.data();
      const size_t size = j < base ? Tvr_GameSet::kBlock2Size : Tvr_GameSet::kBlock3Size;
      // A position beyond the end of the block is not read, and its entry stays unmarked.
      if (at < size) FChecks[t][j] = block[at] != 0 ? 1 : 0;
    }
  }
}

// The built-in list comes first, then the child's saved ids are ticked in it. A saved id that the
// list lacks, such as one added earlier by name, gets a row of its own on top, already marked.
void TMarn_ChildMenu::FillPickupList() {
  FNames.clear();
  FIds[0] = PickupListIds();
  for (uint16_t id : FIds[0]) FNames.push_back(ChildSettingsName(id));
  FChecks[0].assign(FIds[0].size(), 0);
  if (vr_ChildManager) {
    for (uint16_t id : vr_ChildManager->FOwnValues.PickIds) {
      const auto it = std::find(FIds[0].begin(), FIds[0].end(), id);
      if (it != FIds[0].end()) {
        FChecks[0][static_cast<size_t>(it - FIds[0].begin())] = 1;
      } else if (id != 0) {
        // Each insertion goes to the very front, so of several such ids the last one read ends up
        // in the first row.
        InsertOnTop(id, ChildSettingsName(id), 1);
      }
    }
  }
  // This waits until the insertions are done, so that the bar's row count includes the added rows.
  ListToTop();
  CountPickupChecks();
}

// The row count comes from the names, not the ids, which keeps the hidden entries of layout 9 out
// of scrolling.
void TMarn_ChildMenu::ListToTop() {
  if (!FListBar) return;
  FListBar->ScrollToTop();
  FListBar->SetItemCount(static_cast<int32_t>(FNames.size()));
}

// Id, name and mark enter at the same place in all three lists. Rows, clicks and saving use one
// index for them, so changing only one list would tie marks to the wrong items.
void TMarn_ChildMenu::InsertOnTop(uint16_t ItemId, const std::string& Name, uint8_t Mark) {
  FIds[0].insert(FIds[0].begin(), ItemId);
  FNames.insert(FNames.begin(), Name);
  FChecks[0].insert(FChecks[0].begin(), Mark);
}

// The limit of ten applies to all four tabs together, so the sum runs over every list. It is
// capped at 255 because the field is one byte.
void TMarn_ChildMenu::CountChecks() {
  int32_t n = 0;
  for (const auto& checks : FChecks) n += static_cast<int32_t>(std::count(checks.begin(), checks.end(), 1));
  FCheckedCount = static_cast<uint8_t>(std::min(n, 255));
}

void TMarn_ChildMenu::CountPickupChecks() {
  const int32_t n = static_cast<int32_t>(std::count(FChecks[0].begin(), FChecks[0].end(), 1));
  FCheckedCount = static_cast<uint8_t>(std::min(n, 255));
}

// Rows are 20 pixels apart but only 16 high, and a click in the gap hits nothing. With the top row
// at 5, Y = 185 lies in the third line (180 to 195) and gives index 7, while Y = 197 gives -1. A
// line below the last name gives -1 as well.
int32_t TMarn_ChildMenu::RowAt(int32_t X, int32_t Y) const {
  const int32_t top = FListBar ? FListBar->TopRow : 0;
  for (int32_t r = 0; r < kVisibleRows; ++r) {
    if (!ChildSettingsInside(X, Y, 30, 140 + 20 * r, 222, 156 + 20 * r)) continue;
    const int32_t index = top + r;
    return index < static_cast<int32_t>(FNames.size()) ? index : -1;
  }
  return -1;
}

void TMarn_ChildMenu::ToggleRow(int32_t Index) {
  std::vector<uint8_t>& checks = FChecks[static_cast<size_t>(ShownList())];
  // RowAt reports a click beside the rows as -1, which ends here.
  if (Index < 0 || Index >= static_cast<int32_t>(checks.size())) return;
  uint8_t& mark = checks[static_cast<size_t>(Index)];
  // Layout 9 has no limit, so its marks change without being counted.
  if (FLayout == 9) {
    mark = mark ? 0 : 1;
    return;
  }
  // The limit stops only the setting of a new mark; with ten set, a marked row can still be
  // cleared to make room.
  if (!mark && FCheckedCount >= kMarkLimit) return ChildSettingsNotice(GBK("最多只能设定10项"));
  mark = mark ? 0 : 1;
  if (FLayout == 7)
    CountChecks();
  else
    CountPickupChecks();
}

// The point is first made relative to the window, as the rectangles used here and in DrawSettings
// are. Links and tabs are tested first and each returns, so a click reaches the rows only when it
// hit none of them.
void TMarn_ChildMenu::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (FLayout < 7) return;
  const int32_t x = X - Left, y = Y - Top;
  if (FLayout == 7) {
    if (ChildSettingsInside(x, y, 46, 75, 174, 91)) return FillListWindow(kClientListCode, kChildDestinationList, "");
    for (int32_t k = 1; k <= 5; ++k) {
      if (!ChildTabRect(7, k).Contains(x, y)) continue;
      if (k == 5) {
        if (vr_ConfirmForm)
          vr_ConfirmForm->Confirm(0, GBK("确定小孩做技能时，开采系所获得的资源全部保留"), [](bool OK, int32_t) {
            // The answer comes later, when this window may be gone. It therefore goes through the
            // global, which Close clears, and not through a captured pointer.
            if (vr_ChildMenu) vr_ChildMenu->OnKeepAllConfirmed(OK);
          });
      } else if (k != FTab) {
        FTab = static_cast<int16_t>(k);
        FillResourceLists();
      }
      return;
    }
  } else if (FLayout == 8) {
    if (ChildSettingsInside(x, y, 180, 44, 244, 64)) {
      if (vr_ConfirmForm)
        vr_ConfirmForm->Confirm(0, GBK("是否设定小孩在战斗中，捡取所有掉落的物品"), [](bool OK, int32_t) {
          if (vr_ChildMenu) vr_ChildMenu->OnPickAllConfirmed(OK);
        });
      return;
    }
    if (ChildSettingsInside(x, y, 180, 100, 276, 116)) {
      if (vr_TextInputForm)
        vr_TextInputForm->AskText(GBK("请输入物品名称"), [](bool OK, const std::string& Text) {
          if (vr_ChildMenu) vr_ChildMenu->OnItemNameEntered(OK, Text);
        });
      return;
    }
  } else {
    for (int32_t k = 1; k <= 4; ++k) {
      if (!ChildTabRect(9, k).Contains(x, y)) continue;
      if (k != FTab) {
        FTab = static_cast<int16_t>(k);
        FillResourceLists();
      }
      return;
    }
  }
  ToggleRow(RowAt(x, y));
}

// Consent sends mode 1 and closes without looking at the marks, whereas SaveKeptResources sends
// mode 2 followed by its list. A refusal keeps the window and its marks and makes it modal again.
void TMarn_ChildMenu::OnKeepAllConfirmed(bool OK) {
  if (!OK) return MakeModal();
  ChildSettingsSend(25, std::string(1, '\x01'));
  Close();
}

void TMarn_ChildMenu::OnPickAllConfirmed(bool OK) {
  if (!OK) return MakeModal();
  ChildSettingsSend(26, std::string(1, '\x01'));
  Close();
}

// The name is looked up only after OK, and only a slot above 0 is accepted. The new row starts
// unmarked, so the player still has to tick it and the limit of ten is checked in ToggleRow as for
// other rows.
void TMarn_ChildMenu::OnItemNameEntered(bool OK, const std::string& Text) {
  const int32_t slot = OK ? Tvr_CommandForm::FindItemByName(Text) : -1;
  if (slot > 0) {
    InsertOnTop(ItemTable[static_cast<size_t>(slot)].ItemId, Text, 0);
    ListToTop();
  }
  MakeModal();
}

// Marks are collected in tab order and then list order, up to ten. The mode byte goes out before
// the id list, and the same ids are then put into the child's local values, from which the window
// fills itself when it is next opened.
void TMarn_ChildMenu::SaveKeptResources() {
  std::vector<uint16_t> marked;
  for (size_t t = 0; t < 4; ++t)
    for (size_t j = 0; j < FIds[t].size() && j < FChecks[t].size() && marked.size() < 10; ++j)
      if (FChecks[t][j]) marked.push_back(FIds[t][j]);
  ChildSettingsSend(25, std::string(1, '\x02'));
  ChildSettingsSend(18, ChildMarkedIdBytes(marked));
  if (vr_ChildManager) {
    auto& kept = vr_ChildManager->FOwnValues.KeptIds;
    // Clearing first removes old ids behind a shorter new list; going from five marks to two would
    // otherwise leave three of them.
    kept.fill(0);
    std::copy(marked.begin(), marked.end(), kept.begin());
  }
  Close();
}

// The counterpart of SaveKeptResources for the single pick-up list, with command 26 for the mode
// and 19 for the ids. Rows added by name stand on top and so come first among the ten.
void TMarn_ChildMenu::SavePickupList() {
  std::vector<uint16_t> marked;
  for (size_t j = 0; j < FIds[0].size() && j < FChecks[0].size() && marked.size() < 10; ++j)
    if (FChecks[0][j]) marked.push_back(FIds[0][j]);
  ChildSettingsSend(26, std::string(1, '\x02'));
  ChildSettingsSend(19, ChildMarkedIdBytes(marked));
  if (vr_ChildManager) {
    auto& pick = vr_ChildManager->FOwnValues.PickIds;
    pick.fill(0);
    std::copy(marked.begin(), marked.end(), pick.begin());
  }
  Close();
}

// Marks of 0 are written as well as marks of 1, so clearing a row reaches the option blocks.
// Hidden entries keep the value they were loaded with unless ClearTab reset them.
void TMarn_ChildMenu::SaveOwnKeepFlags() {
  if (vr_GameSet) {
    for (size_t t = 0; t < 4; ++t) {
      const size_t base = BaseIds(9, static_cast<int32_t>(t + 1)).size();
      for (size_t j = 0; j < FChecks[t].size(); ++j) {
        const size_t at = j < base ? 50 * t + j : 100 * t + (j - base);
        if (j < base && at < Tvr_GameSet::kBlock2Size)
          vr_GameSet->FilterFixed[at] = FChecks[t][j];
        else if (j >= base && at < Tvr_GameSet::kBlock3Size)
          vr_GameSet->FilterFurther[at] = FChecks[t][j];
      }
    }
    // The reject list is derived from the flags, so it is rebuilt only after all four tabs are
    // written.
    vr_GameSet->RebuildRejectList();
  }
  ChildSettingsNotice(GBK("设定技能要保留的资源 完成"));
  Close();
}

// Only the current tab is cleared, in layout 9 including its hidden entries. The recount keeps the
// marks of the other tabs in the total.
void TMarn_ChildMenu::ClearTab() {
  std::vector<uint8_t>& checks = FChecks[static_cast<size_t>(FTab - 1)];
  std::fill(checks.begin(), checks.end(), 0);
  CountChecks();
}

void TMarn_ChildMenu::ClearPickup() {
  std::fill(FChecks[0].begin(), FChecks[0].end(), 0);
  CountPickupChecks();
}

void TMarn_ChildMenu::DrawSettings() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  static constexpr int32_t kCornerAt[4][2] = {{11, 11}, {274, 11}, {11, 405}, {274, 405}};
  for (size_t i = 0; i < FCorners.size(); ++i)
    canvas.DrawPicture(FCorners[i], Left + kCornerAt[i][0], Top + kCornerAt[i][1], true);
  // The title bar is joined from two parts of one picture: 233 pixels starting at 30 end where the
  // 23 pixels of the right end begin, at 263.
  canvas.DrawPictureRect(FTitlePicture, Left + 30, Top + 35, TRect{0, 0, 233, 34}, true);
  canvas.DrawPictureRect(FTitlePicture, Left + 263, Top + 35, TRect{300, 0, 323, 34}, true);
  // Without a menu handler the point is -1, -1, which lies in none of the rectangles, so nothing
  // is highlighted.
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX - Left : -1;
  const int32_t my = MenuHandler ? MenuHandler->FMouseY - Top : -1;
  if (FLayout == 8) {
    Line(70, 44, 0xFFFF, GBK("设定捡取物品"), 31);
    const bool onAll = ChildSettingsInside(mx, my, 180, 44, 244, 64);
    const bool onName = ChildSettingsInside(mx, my, 180, 100, 276, 116);
    Line(180, 44, 0xFFFF, GBK("全部保留"), onAll ? 31 : 0);
    Line(180, 100, 0xFFFF, GBK("输入物品名称"), onName ? 31 : 0);
  } else {
    const int32_t tabs = FLayout == 7 ? 5 : 4;
    for (int32_t k = 1; k <= tabs; ++k) {
      const TRect r = ChildTabRect(FLayout, k);
      const bool lit = k == FTab || r.Contains(mx, my);
      Line(r.Left, 44, 0xFFFF, k == 5 ? GBK("全留") : ChildTabCaption(k), lit ? 31 : 0);
    }
    if (FLayout == 7) {
      Line(46, 75, 0xFFFF, GBK("[设定资源归放处]"), ChildSettingsInside(mx, my, 46, 75, 174, 91) ? 31 : 0);
      Line(46, 95, 0x0841, GBK("(设定做技能时获得资源的筛选)"));
      // The blanks in this text leave room for the number, which is drawn separately at 110 and
      // padded to two places so that it stays aligned.
      Line(46, 115, 0x0841, GBK("共已设定   项(最多10项)"));
      char count[8];
      std::snprintf(count, sizeof count, "%2d", FCheckedCount);
      Line(110, 115, 0xFFFF, count);
    } else {
      Line(46, 75, 0x0841, GBK("(设定做技能时获得资源的筛选)"));
      Line(46, 95, 0x0841, GBK("(黑方块->保留,白方块->舍弃)"));
    }
  }
  const int32_t top = FListBar ? FListBar->TopRow : 0;
  const std::vector<uint8_t>& checks = FChecks[static_cast<size_t>(ShownList())];
  for (int32_t r = 0; r < kVisibleRows; ++r) {
    const int32_t index = top + r;
    if (index >= static_cast<int32_t>(FNames.size())) break;
    const bool hover = ChildSettingsInside(mx, my, 30, 140 + 20 * r, 222, 156 + 20 * r);
    Line(70, 140 + 20 * r, hover ? 0xF800 : 0xFFE0, FNames[static_cast<size_t>(index)], hover ? 0x07E0 : 0);
    // The empty box is drawn for each row and the marked one is laid over it, so a row without an
    // entry in the marks still shows a box.
    canvas.DrawPictureRect(FBoxPicture, Left + 40, Top + 142 + 20 * r, TRect{11, 0, 23, 12}, true);
    if (static_cast<size_t>(index) < checks.size() && checks[static_cast<size_t>(index)])
      canvas.DrawPictureRect(FBoxPicture, Left + 40, Top + 142 + 20 * r, TRect{0, 0, 11, 12}, true);
  }
}
