/*
 * Runs the headquarters arrangement toolbar and the stock window. The toolbar lists the categories
 * of the map's table in vr_KDraw, and a chosen line sets the category and template there; placing
 * then charges and refunds the stock through TakeStock and ReturnStock. ArrangeTool is the state
 * that ties the preset steps together: the save and load buttons set it and open the choice
 * dialog, whose answers return through vr_ZoneWorkForm to PresetSelected and PresetDialogResult.
 * Loading compares preview counts with the preset before it replaces the edit slot. Finish closes
 * the toolbar and sends the arrangement, while Cancel restores the stored layout.
 */
#include "features/housing/keld_zone_work_form.h"

#include <span>
#include <string>

#include "base/file_log.h"
#include "data/headquarters_names.h"
#include "features/housing/house_form_show.h"
#include "features/housing/house_window_kit.h"
#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/keld_kdraw.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "text/gb_big5.h"
#include "ui/b_choose_form.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/keld_list_box3.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "world/scene/scene_ctrl.h"

TKeld_ZoneWorkForm* vr_ZoneWorkForm = nullptr;
TKeld_ZoneStoreForm* vr_ZoneStoreForm = nullptr;

namespace zone_work_detail {

// The first preview count of each table (A, B, C).
constexpr int32_t kPreviewBase[4] = {0, 0, TKeld_KDraw::kTableASize, TKeld_KDraw::kTableASize + TKeld_KDraw::kTableBSize};
// How far SelectCategory reaches into each table.
constexpr int32_t kSelectBound[4] = {0, TKeld_KDraw::kTableASize, TKeld_KDraw::kTableBSize, TKeld_KDraw::kTableCSize};

// Table 0 stands for no table: its selection bound is 0, so SelectCategory refuses every index.
int32_t MapTableNow() {
  return vr_KDraw ? vr_KDraw->MapTable() : 0;
}

std::span<RFurnitureCategory> MapCategories() {
  return vr_KDraw ? vr_KDraw->Categories(vr_KDraw->MapTable()) : std::span<RFurnitureCategory>();
}

// A stored or typed preset name as shown, and as stored.
std::string PresetNameShown(const std::string& Stored) {
  // Names are stored in Big5, so only the simplified setting has to convert them for display.
  return IsSimplifiedChinese(false) ? Big5ToGB(Stored) : Stored;
}
std::string PresetNameStored(const std::string& Typed) {
  return GBToBig5(Typed, IsSimplifiedChinese(false));
}

// Both the preview count and the loading use this test, so an entry that would be left out is not
// demanded from the stock either. An empty entry fails it through template 0.
bool UsablePresetEntry(const RHqPresetEntry& E) {
  return E.TemplateId >= 1 && E.TemplateId <= TKeld_KBuildingNPC::kMaxTemplate && E.CellX >= 0 &&
         E.CellX < TKeld_KDraw::kCells && E.CellY >= 0 && E.CellY < TKeld_KDraw::kCells;
}

void SetArrangeSceneKind(uint8_t Kind) {
  if (vr_SceneCtrl) vr_SceneCtrl->FSceneKind = Kind;
}

}  // namespace zone_work_detail

using namespace zone_work_detail;

// -- The arrangement toolbar -------------------------------------------------------------------

TKeld_ZoneWorkForm::TKeld_ZoneWorkForm() {
  Visible = 1;
  SetBounds(660, 70, 140, 260);
  Picture = WidgetCanvas().PictureId("Tolv001");
  FList = MakeChild<TKeld_ListBox5>(this);
  FList->SetAutoSize(0);
  FList->SetBounds(10, 0, 250, 180);
  FList->SetLineHeight(18);
  FList->Visible = 1;
  FPageUpButton = MakeHouseButton(this, "Scr001", 119, 200, 17, 20, [this] { PageUp(); });
  FPageDownButton = MakeHouseButton(this, "Scr002", 119, 220, 17, 20, [this] { PageDown(); });
  MakeHouseButton(this, HousePictureName("Tolv002"), 5, 200, 57, 20, [this] { Finish(); });
  MakeHouseButton(this, HousePictureName("Tolv004"), 5, 220, 57, 20, [this] { ChooseTool(1); });
  MakeHouseButton(this, HousePictureName("Tolv006"), 5, 240, 130, 20, [this] { ToggleOverlay(); });
  MakeHouseButton(this, "cls002", 123, 0, 17, 17, [this] { Cancel(); });
  // Decided once, when the toolbar is built. Presets are kept per hall, so off the halls there is
  // no block to save into or load from.
  if (HallIndex() >= 0) {
    const bool s = IsSimplifiedChinese(false);
    MakeHouseButton(this, s ? "Btn_ARS" : "Btn_AR", 62, 200, 57, 20, [this] { SavePreset(); });
    MakeHouseButton(this, s ? "Btn_ALS" : "Btn_AL", 62, 220, 57, 20, [this] { LoadPreset(); });
  } else {
    MakeHouseButton(this, HousePictureName("Tolv003"), 62, 200, 57, 20, [] {
      if (vr_KBuildingNPC) vr_KBuildingNPC->SwapWithBackup();
    });
    MakeHouseButton(this, HousePictureName("Tolv005"), 62, 220, 57, 20, [this] { ChooseTool(2); });
  }
  FillList();
  FPresets.Load();
}

void TKeld_ZoneWorkForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

// The result is the hall index into FPresets: 9606 gives 0, 9608 gives 2 and 9613 gives 7.
int32_t TKeld_ZoneWorkForm::HallIndex() {
  const int32_t map = TKeld_KBuildingNPC::OwnMap();
  return TKeld_KDraw::IsHallMap(map) ? map - 9606 : -1;
}

// Every category gets a line, even with a count of 0, because SelectCategory takes the line number
// as the category index; leaving lines out would select the wrong piece. The preview counts of the
// tables lie one after another, so category 5 of table 2 is read at 11 + 5 = 16.
void TKeld_ZoneWorkForm::FillLines(bool Preview) {
  if (!FList) return;
  FList->Clear();
  const int32_t table = MapTableNow();
  const std::span<RFurnitureCategory> categories = MapCategories();
  for (size_t i = 0; i < categories.size(); ++i) {
    const int32_t count =
        Preview ? FPreviewCounts[static_cast<size_t>(kPreviewBase[table]) + i] : categories[i].Owned;
    FList->AddItem(HousePadRight(TKeld_KDraw::CategoryName(table, static_cast<int32_t>(i)), 12) + std::to_string(count));
  }
}

void TKeld_ZoneWorkForm::FillList() {
  FillLines(false);
}

void TKeld_ZoneWorkForm::FillNeedList() {
  FillLines(true);
}

void TKeld_ZoneWorkForm::SelectCategory(int32_t Index) {
  TKeld_KDraw* draw = vr_KDraw;
  const int32_t table = MapTableNow();
  if (!draw || Index < 0 || Index >= kSelectBound[table]) return;
  const std::span<RFurnitureCategory> categories = draw->Categories(table);
  // Table B's last entries hold nothing.
  const RFurnitureCategory none;
  // The reference may bind to the local none, which therefore has to be a named object that lives
  // as long as c.
  const RFurnitureCategory& c = static_cast<size_t>(Index) < categories.size() ? categories[static_cast<size_t>(Index)] : none;
  // Choosing the current category again changes nothing, so the selected variant is kept.
  if (c.FirstId == draw->FCategoryFirst) return;
  if (c.Owned == 0) {
    draw->SelectTemplate(0);
    return;
  }
  draw->FArranging = 1;
  // PlaceAtCell charges the stock by this id and LimitReached looks up its limit by it, so it must
  // change together with the template.
  draw->FCategoryFirst = c.FirstId;
  draw->SelectTemplate(c.FirstId);
  draw->FVariant = 0;
}

// Writes to all matching entries of all three tables, so the count is right whichever table the
// map uses. Id 0 is skipped, as it names no category.
void TKeld_ZoneWorkForm::SetStock(int32_t FirstId, int32_t Count) {
  if (FirstId == 75) FirstId = 76;
  if (FirstId == 77) FirstId = 78;
  if (vr_KDraw && FirstId != 0)
    for (int32_t table : {3, 1, 2})
      for (RFurnitureCategory& c : vr_KDraw->Categories(table))
        if (c.FirstId == FirstId) c.Owned = static_cast<uint16_t>(Count);
  FillList();
}

// Works on the current map's table only, and the first match decides. An empty stock is refused
// before the decrement, since the unsigned count would otherwise wrap to 65535.
bool TKeld_ZoneWorkForm::TakeStock(int32_t FirstId) {
  for (RFurnitureCategory& c : MapCategories()) {
    if (FirstId == 0 || c.FirstId != FirstId) continue;
    if (c.Owned == 0) return false;
    --c.Owned;
    FillList();
    return true;
  }
  FillList();
  return false;
}

void TKeld_ZoneWorkForm::ReturnStock(int32_t FirstId) {
  for (RFurnitureCategory& c : MapCategories())
    if (FirstId != 0 && c.FirstId == FirstId) {
      ++c.Owned;
      // Only the first match is raised, the same entry that TakeStock lowered; raising more would
      // create pieces.
      break;
    }
  FillList();
}

// Counts may fall below zero here, and that is the point: a negative count tells ApplyPreset that
// pieces are missing.
void TKeld_ZoneWorkForm::AdjustNeed(int32_t Template, int32_t Value) {
  if (!vr_KDraw || Template == 0) return;
  for (int32_t table = 1; table <= 3; ++table) {
    const std::span<RFurnitureCategory> categories = vr_KDraw->Categories(table);
    for (size_t i = 0; i < categories.size(); ++i)
      if (categories[i].FirstId == Template) {
        int16_t& n = FPreviewCounts[static_cast<size_t>(kPreviewBase[table]) + i];
        n = static_cast<int16_t>(n + Value);
      }
  }
}

// Must run before AdjustNeed, which only adds to what is there. With tables of 11, 42 and 9
// entries A fills 0..10, B 11..52 and C 53..61. The counts are cleared first so that nothing
// remains from an earlier preview.
void TKeld_ZoneWorkForm::CopyStockToPreview() {
  FPreviewCounts.fill(0);
  if (!vr_KDraw) return;
  for (int32_t table = 1; table <= 3; ++table) {
    const std::span<RFurnitureCategory> categories = vr_KDraw->Categories(table);
    for (size_t i = 0; i < categories.size(); ++i)
      FPreviewCounts[static_cast<size_t>(kPreviewBase[table]) + i] = static_cast<int16_t>(categories[i].Owned);
  }
}

// -- Buttons -------------------------------------------------------------------------------------

void TKeld_ZoneWorkForm::PageUp() {
  TurnHouseListPage(FPage, -1, FList);
}

void TKeld_ZoneWorkForm::PageDown() {
  TurnHouseListPage(FPage, 1, FList);
}

void TKeld_ZoneWorkForm::HidePageButtons() {
  if (FPageUpButton) FPageUpButton->Visible = 0;
  if (FPageDownButton) FPageDownButton->Visible = 0;
}

// Refused while the choice dialog is open, because its answer is handled according to ArrangeTool,
// and a change from 4 or 5 would lose the save or load.
void TKeld_ZoneWorkForm::ChooseTool(uint8_t Tool) {
  if (vr_ChooseForm) return;
  ArrangeTool = Tool;
  if (vr_KDraw) vr_KDraw->FArranging = 1;
}

void TKeld_ZoneWorkForm::ToggleOverlay() {
  if (vr_ChooseForm || !vr_KDraw) return;
  // Rebuilt before the switch, so the overlay appears with the objects as they stand now.
  vr_KDraw->RebuildEditBlockMap();
  vr_KDraw->FOverlay = vr_KDraw->FOverlay ? 0 : 1;
}

// The global is released only if it still refers to this toolbar; any other instance is merely
// taken out of the menu handler and leaves the global alone.
void TKeld_ZoneWorkForm::Close() {
  if (vr_ZoneWorkForm == this)
    ReleaseHouseForm(vr_ZoneWorkForm);
  else if (MenuHandler)
    MenuHandler->UnregisterForm(this);
}

// After Close the toolbar is on its way out, so the rest uses only the local pointer and globals,
// no members. The bitmap is rebuilt from the edit slot, which holds the arrangement being sent.
void TKeld_ZoneWorkForm::Finish() {
  TKeld_KDraw* draw = vr_KDraw;
  Close();
  if (draw) {
    draw->RebuildEditBlockMap();
    draw->FArranging = 0;
  }
  SetArrangeSceneKind(6);
  if (draw) draw->SendArrangement();
}

// Unlike Finish it never calls SendArrangement; the map is redrawn from the stored layout instead.
void TKeld_ZoneWorkForm::Cancel() {
  if (vr_ChooseForm) return;
  Close();
  SetArrangeSceneKind(6);
  if (vr_MsgSender) vr_MsgSender->SendCommand147(7, 0, std::string());
  if (vr_KBuildingNPC) vr_KBuildingNPC->RedrawMapLayout();
}

// -- Presets -------------------------------------------------------------------------------------

namespace zone_work_detail {

void OpenPresetDialog(const char* Title, uint8_t Mode) {
  TB_ChooseForm* dialog = TB_ChooseForm::EnsureCreated();
  // The callbacks capture nothing and look the toolbar up when they are called, so an answer that
  // arrives after it has closed is dropped. The name list is asked with the hall index plus one:
  // map 9608 has index 2 and asks for 3.
  dialog->Open(platform::Utf8ToGbk(Title) + HeadquartersNames(TKeld_ZoneWorkForm::HallIndex() + 1),
               [](uint8_t IsOk, int32_t Index) {
                 if (vr_ZoneWorkForm) vr_ZoneWorkForm->PresetDialogResult(IsOk, Index);
               });
  dialog->SetupMode(Mode, [](int32_t Index) {
    if (vr_ZoneWorkForm) vr_ZoneWorkForm->PresetSelected(Index);
  });
}

}  // namespace zone_work_detail

void TKeld_ZoneWorkForm::SavePreset() {
  if (vr_ChooseForm || HallIndex() < 0) return;
  ArrangeTool = 4;
  // No line has been previewed yet; with -1 ApplyPreset cannot mistake an earlier preview for the
  // one chosen now.
  FPreviewedPreset = -1;
  if (vr_KDraw) vr_KDraw->FArranging = 0;
  OpenPresetDialog("储存总坛布置:", 1);
}

void TKeld_ZoneWorkForm::LoadPreset() {
  if (vr_ChooseForm || HallIndex() < 0) return;
  ArrangeTool = 5;
  FPreviewedPreset = -1;
  if (vr_KDraw) vr_KDraw->FArranging = 0;
  OpenPresetDialog("读取总坛布置:", 2);
}

// Called by the dialog for each selected line, and by ApplyPreset when the chosen preset was not
// the last one shown. Saving only offers the old name for editing; loading also replaces the stock
// in the toolbar's list with the preview counts.
void TKeld_ZoneWorkForm::PresetSelected(int32_t Index) {
  const int32_t hall = HallIndex();
  if (hall < 0 || Index < 0 || Index >= THqPresetFile::kPerHall) return;
  const RHqPreset& preset = FPresets.Preset(hall, Index);
  const std::string name = PresetNameShown(preset.NameText());
  if (ArrangeTool == 4) {
    if (vr_ChooseForm) vr_ChooseForm->NameEdit->SetText(name);
  } else if (ArrangeTool == 5) {
    if (vr_ChooseForm) {
      vr_ChooseForm->NoteLabel->SetCaption(name);
      // Each byte of the name moves the left edge 4 pixels back from 127, which keeps the text
      // centred there at 8 pixels a byte: 10 bytes start at 87.
      vr_ChooseForm->NoteLabel->SetLeft(127 - 4 * static_cast<int32_t>(name.size()));
    }
    // What the preset needs beyond the stock and the objects arranged now.
    CopyStockToPreview();
    // Loading clears the edit slot, so the pieces standing there count as available too.
    if (vr_KBuildingNPC)
      for (const RPlacedObject& o : vr_KBuildingNPC->Slot(TKeld_KBuildingNPC::kEditSlot))
        if (o.TemplateId != 0) AdjustNeed(o.TemplateId, 1);
    // With 2 in stock, 3 arranged and 6 wanted by the preset, the count becomes 2 + 3 - 6 = -1 and
    // the load is refused.
    for (const RHqPresetEntry& e : preset.Entries)
      if (UsablePresetEntry(e)) AdjustNeed(e.TemplateId, -1);
    FillNeedList();
  }
  FPreviewedPreset = Index;
}

void TKeld_ZoneWorkForm::PresetDialogResult(uint8_t IsOk, int32_t Index) {
  // An index of -1 brings no new choice, so the last selected preset stays.
  if (Index != -1) FSelectedPreset = Index;
  if (IsOk)
    ApplyPreset();
  else if (ArrangeTool == 5)
    FillList();
}

void TKeld_ZoneWorkForm::ApplyPreset() {
  const int32_t hall = HallIndex();
  if (hall < 0 || FSelectedPreset < 0 || FSelectedPreset >= THqPresetFile::kPerHall || !vr_KBuildingNPC) return;
  TKeld_KBuildingNPC& store = *vr_KBuildingNPC;
  RHqPreset& preset = FPresets.Preset(hall, FSelectedPreset);
  if (ArrangeTool == 4) {
    // The whole record is reset first, so a smaller arrangement leaves no entries of the old
    // preset behind it. The name goes too, which is why SetName follows.
    preset = RHqPreset{};
    size_t next = 0;
    for (int32_t j = 0; j < TKeld_KBuildingNPC::kSlotSize; ++j) {
      // Records that are not sent are passed over and next moves only for saved ones, so the
      // entries are packed without gaps.
      if (!store.IsSentObject(j)) continue;
      const RPlacedObject& o = store.Record(TKeld_KBuildingNPC::kEditSlot, j);
      preset.Entries[next++] = RHqPresetEntry{static_cast<int16_t>(o.TemplateId), static_cast<int16_t>(o.CellX),
                                              static_cast<int16_t>(o.CellY)};
    }
    preset.SetName(PresetNameStored(vr_ChooseForm ? vr_ChooseForm->NameEdit->Text : std::string()));
    FPresets.Save();
  } else if (ArrangeTool == 5) {
    // The check counts the preset chosen, whichever line the dialog showed last.
    if (FPreviewedPreset != FSelectedPreset) PresetSelected(FSelectedPreset);
    // All counts are checked before the edit slot is touched: one missing piece refuses the whole
    // preset, and the current arrangement and the toolbar remain.
    for (int16_t n : FPreviewCounts)
      if (n < 0) {
        FillList();
        HouseNotice(platform::Utf8ToGbk("原料不够"));
        return;
      }
    store.Slot(TKeld_KBuildingNPC::kEditSlot).fill(RPlacedObject{});
    // The count is kept apart from the records, so it has to be reset with them and raised for
    // each record filled below.
    store.Count(TKeld_KBuildingNPC::kEditSlot) = 0;
    for (size_t j = 0; j < preset.Entries.size(); ++j) {
      const RHqPresetEntry& e = preset.Entries[j];
      if (e.TemplateId == 0) continue;
      if (!UsablePresetEntry(e)) {
        WriteInfoLog("headquarters preset: entry " + std::to_string(j) + " (template " + std::to_string(e.TemplateId) +
                     ") left out");
        continue;
      }
      // The record takes the entry's own index, so a skipped entry leaves an empty record between
      // filled ones; readers of the slot have to skip template 0.
      RPlacedObject& o = store.Record(TKeld_KBuildingNPC::kEditSlot, static_cast<int32_t>(j));
      o.TemplateId = static_cast<uint16_t>(e.TemplateId);
      o.CellX = static_cast<uint16_t>(e.CellX);
      o.CellY = static_cast<uint16_t>(e.CellY);
      ++store.Count(TKeld_KBuildingNPC::kEditSlot);
    }
  } else {
    return;
  }
  // Reached only after a completed save or load; the refusals above return earlier and keep the
  // toolbar open.
  Finish();
}

// -- The stock window ----------------------------------------------------------------------------

TKeld_ZoneStoreForm::TKeld_ZoneStoreForm() {
  Visible = 1;
  SetBounds(67, 68, 580, 340);
  Picture = WidgetCanvas().PictureId("alf001");
  FList = MakeChild<TKeld_ListBox6>(this);
  FList->SetBounds(120, 100, 350, 100);
  FList->Visible = 1;
  MakeHouseButton(this, "Scr001", 516, 85, 17, 20, [this] { PageUp(); });
  MakeHouseButton(this, "Scr002", 516, 305, 17, 20, [this] { PageDown(); });
  MakeHouseButton(this, "cls002", 559, 25, 17, 17, [this] { Close(); });
}

void TKeld_ZoneStoreForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

// Equal kinds are not merged; each call takes a row of its own. The list does not change until
// ShowStock runs.
void TKeld_ZoneStoreForm::AddStock(uint8_t Kind, int32_t Owned, int32_t Placed) {
  for (TStockRow& r : FRows)
    if (r.Kind == 0) {
      r = TStockRow{Kind, Owned, Placed};
      return;
    }
  WriteInfoLog("headquarters stock: more than 71 kinds, kind " + std::to_string(Kind) + " dropped");
}

// The same folding as in SetStock, so both windows book 75 under 76 and 77 under 78.
std::string TKeld_ZoneStoreForm::KindName(int32_t Kind) {
  if (Kind == 75) Kind = 76;
  if (Kind == 77) Kind = 78;
  return TKeld_KDraw::NameOfFirstId(Kind);
}

void TKeld_ZoneStoreForm::ShowStock() {
  if (!FList) return;
  FList->Clear();
  for (const TStockRow& r : FRows) {
    if (r.Kind == 0) continue;
    const std::string name = KindName(r.Kind);
    if (name.empty()) continue;
    // The last number is what can still be placed: 12 owned and 5 placed show 7.
    FList->AddItem(HouseStockLine(name, r.Owned, r.Owned - r.Placed));
  }
}

void TKeld_ZoneStoreForm::PageUp() {
  TurnHouseListPage(FPage, -1, FList);
}

void TKeld_ZoneStoreForm::PageDown() {
  TurnHouseListPage(FPage, 1, FList);
}

void TKeld_ZoneStoreForm::Close() {
  if (vr_ZoneStoreForm == this) ReleaseHouseForm(vr_ZoneStoreForm);
}
