/*
 * Keeps the placed objects of the headquarters maps in layout slots, where a record with template
 * id 0 is free. The current map picks its slot through HqLayoutSlot; map objects go into that slot
 * and into a working layout under the same index, while arranging uses an edit layout with one
 * backup. Placing goes through the template selected in vr_KDraw, and a redraw clears the drawing
 * and rebuilds pieces, counts and the block map from the records. Clicks reach a module per
 * template, which ModuleClicked answers with a question, a message or a pop-up.
 */
#include "features/housing/keld_kbuilding_npc.h"

#include <map>
#include <string>

#include "base/file_log.h"
#include "battle/engine/qm_fight.h"
#include "features/growth/sivo_holy_grow_item.h"
#include "features/growth/sivo_zone_compound_pop.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/keld_zone_work_form.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace keld_store_detail {

// Maps an inclusive range of templates to an item. With Step 0 the whole range shares ItemId; with
// Step 1 the id counts up, so template 95 in the row 93..97 gives 44003 + 2 = 44005.
struct TKeldItemRow {
  uint8_t First, Last;
  uint16_t ItemId;  // of First; Step 1 adds the offset from First
  uint8_t Step;
};

// clang-format off
constexpr TKeldItemRow kKeldItems[] = {
    {1, 1, 45001, 0},    {2, 2, 45002, 0},    {3, 3, 45004, 0},    {35, 35, 45004, 0},  {33, 34, 45003, 0},
    {4, 5, 45005, 0},    {29, 30, 45005, 0},  {46, 49, 45005, 0},  {6, 8, 45012, 0},    {38, 39, 45012, 0},
    {50, 58, 45012, 0},  {91, 91, 45012, 0},  {12, 12, 45006, 0},  {31, 32, 45006, 0},  {13, 13, 45007, 0},
    {14, 25, 45008, 0},  {26, 28, 45009, 0},  {36, 37, 45015, 0},  {65, 65, 45015, 0},  {67, 67, 45015, 0},
    {92, 92, 45015, 0},  {40, 41, 45016, 0},  {66, 66, 45016, 0},  {68, 71, 45016, 0},  {42, 43, 45010, 0},
    {44, 45, 45011, 0},  {59, 62, 45013, 0},  {63, 64, 45014, 0},  {72, 72, 45017, 0},  {80, 80, 45017, 0},
    {73, 74, 45018, 0},  {75, 76, 45019, 0},  {77, 78, 45020, 0},  {79, 79, 46001, 0},  {85, 85, 46002, 0},
    {87, 87, 46003, 0},  {93, 97, 44003, 1},  {98, 98, 45028, 0},  {155, 155, 45028, 0}, {99, 99, 45029, 0},
    {156, 156, 45029, 0}, {100, 100, 45025, 0}, {101, 101, 45026, 0}, {102, 102, 45027, 0}, {103, 103, 45023, 0},
    {104, 104, 45024, 0}, {160, 162, 41391, 1},
};
// clang-format on

constexpr uint16_t kKeldClickKinds[] = {3, 33, 34, 35, 72, 73, 74, 80, 93, 94, 95, 96, 97, 160, 161, 162};

// These eight templates also have click modules; the test decides both the pop-up in ModuleClicked
// and what IsSentObject holds back.
bool IsGuardianKind(int32_t T) {
  return (T >= 93 && T <= 97) || (T >= 160 && T <= 162);
}

// One byte per field, so a fixed object's template and cell cannot exceed 255.
struct TKeldFixed {
  uint8_t Template;
  uint8_t X, Y;
};

// The fixed objects of each map after its banners, in placing order.
// clang-format off
constexpr TKeldFixed kFixed9606[] = {{126, 81, 100}, {93, 83, 102}, {122, 110, 123}, {123, 89, 120}, {124, 78, 106},
                                     {125, 77, 98}};
constexpr TKeldFixed kFixed9607[] = {{127, 82, 101}, {153, 83, 104}, {94, 83, 101}, {128, 146, 121}, {129, 128, 122},
                                     {130, 107, 121}, {131, 86, 121}};
// The Tail tables leave out the guardian because two maps share each of them: 9608 and 9612 use
// this one, each after its own guardian.
constexpr TKeldFixed kFixed9608Tail[] = {{133, 117, 125}, {134, 104, 128}, {135, 95, 128}, {136, 84, 123}};
constexpr TKeldFixed kFixed9609Tail[] = {{137, 143, 118}, {138, 130, 117}, {139, 111, 117}, {140, 92, 117},
                                         {141, 86, 107}, {142, 86, 97}};
constexpr TKeldFixed kFixed9610Tail[] = {{144, 150, 118}, {145, 140, 118}, {147, 129, 117}, {148, 99, 118},
                                         {149, 92, 117}, {150, 76, 118}, {151, 88, 100}, {152, 114, 119},
                                         {154, 84, 108}};
// clang-format on

template <size_t N>
void AppendFixed(std::vector<TKeldFixed>& Out, const TKeldFixed (&Rows)[N]) {
  Out.insert(Out.end(), Rows, Rows + N);
}

// The banners along the line nothing may pass: x and the first and last y.
bool BannerLine(int32_t Slot, int32_t& X, int32_t& FirstY, int32_t& LastY) {
  // An even slot is twice the map's last two digits, so 12 stands for map 9606. Slots without a
  // line return false and leave the outputs untouched.
  if (Slot >= 0 && Slot <= 11) {
    X = 90, FirstY = 45, LastY = 80;
  } else if (Slot == 12) {
    X = 148, FirstY = 87, LastY = 122;
  } else if (Slot == 14) {
    X = 152, FirstY = 96, LastY = 116;
  } else if (Slot == 16 || Slot == 24) {
    X = 150, FirstY = 92, LastY = 122;
  } else if (Slot == 18 || Slot == 26) {
    X = 151, FirstY = 93, LastY = 113;
  } else if (Slot == 20 || Slot == 22) {
    X = 146, FirstY = 96, LastY = 116;
  } else {
    return false;
  }
  return true;
}

// Every fixed object of layout slot Slot and the own man's map, in order.
std::vector<TKeldFixed> FixedObjectsOf(int32_t Slot, bool BattleView, int32_t Map) {
  // Slot decides the banners and Map the rest. The order matters: RedrawMapLayout takes the first
  // entry as the sign that the whole list is already placed.
  std::vector<TKeldFixed> out;
  int32_t x = 0, first = 0, last = 0;
  // Battle views and the odd slots of the 97xx maps get no banners. Slot 12 gives x 148 and y 87,
  // 92 .. 122, eight banners in all.
  if (!BattleView && Slot % 2 == 0 && BannerLine(Slot, x, first, last))
    for (int32_t y = first; y <= last; y += 5)
      out.push_back(TKeldFixed{42, static_cast<uint8_t>(x), static_cast<uint8_t>(y)});
  switch (Map) {
    case 9601:
      out.push_back({93, 32, 64});
      break;
    case 9602:
      out.push_back({94, 32, 64});
      break;
    case 9603:
      out.push_back({95, 32, 64});
      break;
    case 9604:
      out.push_back({97, 32, 64});
      break;
    case 9605:
      out.push_back({96, 32, 64});
      break;
    case 9606:
      AppendFixed(out, kFixed9606);
      break;
    case 9607:
      AppendFixed(out, kFixed9607);
      break;
    case 9608:
      out.push_back({95, 88, 106});
      AppendFixed(out, kFixed9608Tail);
      break;
    case 9609:
      out.push_back({97, 83, 101});
      AppendFixed(out, kFixed9609Tail);
      break;
    case 9610:
      out.push_back({96, 83, 101});
      AppendFixed(out, kFixed9610Tail);
      break;
    case 9611:
      out.push_back({160, 83, 101});
      AppendFixed(out, kFixed9610Tail);
      break;
    case 9612:
      out.push_back({161, 88, 106});
      AppendFixed(out, kFixed9608Tail);
      break;
    case 9613:
      out.push_back({162, 83, 101});
      AppendFixed(out, kFixed9609Tail);
      break;
    default:
      break;
  }
  return out;
}

// Without a note form the notice is dropped. The text is UTF-8 in the source and has to be GBK for
// the form.
void KeldNotice(const char* Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(platform::Utf8ToGbk(Text), 0);
}

// Throws instead of returning a result, so callers holding a slot of -1 must test it before they
// come here.
void CheckKeldSlot(int32_t S) {
  if (S < 0 || S >= TKeld_KBuildingNPC::kSlotCount)
    throw vd::RangeError("headquarters layout slot " + std::to_string(S) + " out of range");
}

}  // namespace keld_store_detail

using namespace keld_store_detail;

TKeld_KBuildingNPC::TKeld_KBuildingNPC() : FSlots(static_cast<size_t>(kSlotCount)) {
  // Only the listed kinds get a module; the other entries stay null, which ClickTarget passes on
  // as not clickable.
  for (uint16_t kind : kKeldClickKinds) FTargets[kind] = std::make_unique<TKeld_NPCModule>(kind);
}

// -- Slots of the maps ----------------------------------------------------------------------

bool TKeld_KBuildingNPC::HqBattleView() {
  if (!QMFight) return false;
  const uint8_t kind = QMFight->BattleKind;
  if (kind == 11 || kind == 13 || kind == 15) return true;
  // Kind 12 counts only on maps 9601..9603, while kinds 11, 13 and 15 count on any map.
  return kind == 12 && QMFight->MapId >= 9601 && QMFight->MapId <= 9603;
}

int32_t TKeld_KBuildingNPC::OwnMap() {
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  // Map 0 stands for no own man.
  return own ? own->NowMap : 0;
}

int32_t TKeld_KBuildingNPC::HqMap() {
  return HqBattleView() ? QMFight->MapId : OwnMap();
}

// Even slots belong to 96xx maps and odd ones to 97xx: 9607 gives 14 and 9703 gives 7. Any other
// map, 0 included, gives slot 0, and a slot past kLastMapSlot gives -1.
int32_t TKeld_KBuildingNPC::SlotOfMap(int32_t Map) {
  int32_t slot = 0;
  if (Map / 100 == 96)
    slot = Map % 100 * 2;
  else if (Map / 100 == 97)
    slot = Map % 100 * 2 + 1;
  return slot > kLastMapSlot ? -1 : slot;
}

// A headquarters battle takes the fight's map instead of the own man's and always lands on an even
// slot. Callers must handle -1, because the slot accessors throw on it.
int32_t TKeld_KBuildingNPC::HqLayoutSlot() {
  const bool battle = HqBattleView();
  const int32_t map = battle ? QMFight->MapId : OwnMap();
  const int32_t slot = battle ? map % 100 * 2 : SlotOfMap(map);
  if (slot < 0 || slot > kLastMapSlot) {
    // One warning per map: the drawing asks for the slot of every piece.
    static int32_t warnedMap = -1;
    if (warnedMap != map) WriteErrorLog("headquarters map " + std::to_string(map) + " has no layout slot");
    // Only the last warned map is remembered, which is enough to keep the calls made for each
    // piece from filling the log.
    warnedMap = map;
    return -1;
  }
  return slot;
}

// -- Fixed data ----------------------------------------------------------------------------------

uint16_t TKeld_KBuildingNPC::ItemIdOf(int32_t T) {
  // A template out of range throws, while one in range without a row in the table gives item 0.
  if (T < 0 || T > kMaxTemplate) throw vd::RangeError("headquarters template " + std::to_string(T) + " out of range");
  for (const TKeldItemRow& r : kKeldItems)
    if (T >= r.First && T <= r.Last) return static_cast<uint16_t>(r.ItemId + (r.Step ? T - r.First : 0));
  return 0;
}

int32_t TKeld_KBuildingNPC::VisibleRowsOf(int32_t T) {
  switch (T) {
    case 1:
    case 2:
      return 6;
    case 12:
      return 9;
    case 13:
      return 12;
    case 36:
    case 37:
    case 42:
    case 43:
      return 5;
    case 75:
    case 76:
      return 11;
    case 77:
    case 78:
      return 15;
    case 93:
    case 95:
    case 97:
    case 161:
    case 162:
      return 7;
    case 94:
    case 96:
    case 160:
      return 8;
    default:
      // 79..86 have one row; templates not named here have 0.
      return T >= 79 && T <= 86 ? 1 : 0;
  }
}

// Returns template 0 for a missing slot or a bad index instead of throwing. ClickTarget has no
// module for 0, so such a piece simply has no click target.
int32_t TKeld_KBuildingNPC::TemplateAt(int32_t I) const {
  const int32_t slot = HqLayoutSlot();
  if (slot < 0 || I < 0 || I >= kSlotSize) return 0;
  return Record(slot, I).TemplateId;
}

// -- Records ---------------------------------------------------------------------------------------

RPlacedObject& TKeld_KBuildingNPC::Record(int32_t S, int32_t I) {
  // Both indices are checked before the access, and either one out of range throws.
  CheckKeldSlot(S);
  vd::CheckIndex(I, 0, kSlotSize - 1);
  return FSlots[static_cast<size_t>(S)][static_cast<size_t>(I)];
}

const RPlacedObject& TKeld_KBuildingNPC::Record(int32_t S, int32_t I) const {
  // The cast only shares the checks; the called overload changes nothing itself.
  return const_cast<TKeld_KBuildingNPC*>(this)->Record(S, I);
}

TKeld_KBuildingNPC::TLayout& TKeld_KBuildingNPC::Slot(int32_t S) {
  CheckKeldSlot(S);
  return FSlots[static_cast<size_t>(S)];
}

const TKeld_KBuildingNPC::TLayout& TKeld_KBuildingNPC::Slot(int32_t S) const {
  return const_cast<TKeld_KBuildingNPC*>(this)->Slot(S);
}

int32_t& TKeld_KBuildingNPC::Count(int32_t S) {
  CheckKeldSlot(S);
  return FCounts[static_cast<size_t>(S)];
}

int32_t TKeld_KBuildingNPC::Count(int32_t S) const {
  return const_cast<TKeld_KBuildingNPC*>(this)->Count(S);
}

// -- Adding and removing ------------------------------------------------------------------------------

int32_t TKeld_KBuildingNPC::AddMapObject(int32_t T, int32_t X, int32_t Y, int32_t Width, int32_t Depth, uint8_t Layer) {
  // Places one object in the current map's slot and in the working layout under the same index,
  // and returns that index. With no slot or no free entry nothing is written and the result is 0.
  const int32_t s = HqLayoutSlot();
  if (s < 0) return 0;
  TLayout& layout = Slot(s);
  int32_t i = 0;
  while (i < kSlotSize && layout[static_cast<size_t>(i)].TemplateId != 0) ++i;
  if (i == kSlotSize) return 0;
  RPlacedObject o;
  o.ItemId = ItemIdOf(T);
  o.TemplateId = static_cast<uint16_t>(T);
  o.CellX = static_cast<uint16_t>(X);
  o.CellY = static_cast<uint16_t>(Y);
  o.Layer = Layer;
  o.Width = Width;
  o.Depth = Depth;
  o.VisibleRows = VisibleRowsOf(T);
  // From here two copies exist, since one template below has a different footprint in each.
  RPlacedObject work = o;
  // Guardians ignore the width and depth passed in: these five take 3 x 2 cells, 96 and 160 take 2
  // x 2.
  if (T == 93 || T == 95 || T == 97 || T == 161 || T == 162) {
    o.Width = work.Width = 3;
    o.Depth = work.Depth = 2;
  } else if (T == 96 || T == 160) {
    o.Width = work.Width = 2;
    o.Depth = work.Depth = 2;
  } else if (T == 94) {
    // The working copy only: the map's layout keeps the template's footprint.
    work.Width = work.Depth = 1;
  }
  layout[static_cast<size_t>(i)] = o;
  ++FCounts[static_cast<size_t>(s)];
  // The index must match the map slot's, because SetObjectState writes both layouts with one
  // index.
  FSlots[kWorkSlot][static_cast<size_t>(i)] = work;
  // Skipped when the map's slot is the working slot, which would otherwise count the object twice.
  if (s != kWorkSlot) ++FCounts[kWorkSlot];
  return i;
}

int32_t TKeld_KBuildingNPC::AddEditObject(int32_t T, int32_t X, int32_t Y, int32_t Width, int32_t Depth,
                                          uint8_t Layer) {
  TLayout& layout = Slot(kEditSlot);
  // Only the first kEditLimit entries are searched, so the arrangement is held to its own limit.
  // When they are full the player gets a notice and the result is 0.
  for (int32_t i = 0; i < kEditLimit; ++i) {
    RPlacedObject& o = layout[static_cast<size_t>(i)];
    if (o.TemplateId != 0) continue;
    // Cleared first, so a reused entry does not keep the state of the object removed from it.
    o = RPlacedObject{};
    o.ItemId = ItemIdOf(T);
    o.TemplateId = static_cast<uint16_t>(T);
    o.CellX = static_cast<uint16_t>(X);
    o.CellY = static_cast<uint16_t>(Y);
    o.Layer = Layer;
    o.Width = Width;
    o.Depth = Depth;
    ++FCounts[kEditSlot];
    return i;
  }
  KeldNotice("布置物不能超过1400个物品");
  return 0;
}

void TKeld_KBuildingNPC::RemoveEditObject(int32_t I) {
  RPlacedObject& o = Record(kEditSlot, I);
  // The category is looked up before the template id is cleared, since the piece goes back to
  // stock under its category's first id.
  const uint16_t first = vr_KDraw ? vr_KDraw->CategoryStartOf(o.TemplateId) : 0;
  if (vr_ZoneWorkForm) vr_ZoneWorkForm->ReturnStock(first);
  // Zeroing the id alone frees the entry; the other indices do not move, and the count is set
  // right by the next RedrawEditLayout.
  o.TemplateId = 0;
}

// -- Layouts and drawing -----------------------------------------------------------------------------

void TKeld_KBuildingNPC::ClearDrawing() {
  if (vr_KDraw) vr_KDraw->ClearDrawing();
}

// Zeroes the counts of all map slots but empties only the records of the current map's slot and
// the working layout; the other maps keep their objects.
void TKeld_KBuildingNPC::ClearMapLayout() {
  ClearDrawing();
  for (int32_t s = 0; s <= kLastMapSlot; ++s) FCounts[static_cast<size_t>(s)] = 0;
  const int32_t s = HqLayoutSlot();
  if (s >= 0) Slot(s).fill(RPlacedObject{});
  Slot(kWorkSlot).fill(RPlacedObject{});
}

void TKeld_KBuildingNPC::PlaceTemplate(int32_t T, int32_t X, int32_t Y) {
  if (!vr_KDraw) return;
  // The placing call passes only a cell, so the right template must be selected before it; a
  // template already selected is not selected again.
  if (vr_KDraw->FTemplateId != T) vr_KDraw->SelectTemplate(T);
  vr_KDraw->PlaceInMapLayout(X, Y);
}

void TKeld_KBuildingNPC::PlaceEditTemplate(int32_t T, int32_t X, int32_t Y) {
  if (!vr_KDraw) return;
  if (vr_KDraw->FTemplateId != T) vr_KDraw->SelectTemplate(T);
  vr_KDraw->PlaceInEditLayout(X, Y);
}

// Places the map's banners, guardian and other fixed objects one by one. It does not look for
// earlier copies, so RedrawMapLayout tests for them before calling.
void TKeld_KBuildingNPC::PlaceFixedObjects() {
  const int32_t c = HqLayoutSlot();
  if (c < 0) return;
  for (const TKeldFixed& f : FixedObjectsOf(c, HqBattleView(), OwnMap())) {
    if (vr_KDraw) vr_KDraw->SelectTemplate(f.Template);
    if (vr_KDraw) vr_KDraw->PlaceInMapLayout(f.X, f.Y);
  }
  // The current slot takes over the working layout's count once the placing is done.
  FCounts[static_cast<size_t>(c)] = FCounts[kWorkSlot];
}

// Rebuilds drawing and counts from the stored records. The counts start at zero and rise by one
// per used entry; the records themselves are only read in this loop.
void TKeld_KBuildingNPC::RedrawMapLayout() {
  ClearDrawing();
  for (int32_t s = 0; s <= kLastMapSlot; ++s) FCounts[static_cast<size_t>(s)] = 0;
  const int32_t s = HqLayoutSlot();
  if (s < 0) return;
  const TLayout& layout = Slot(s);
  for (int32_t i = 0; i < kSlotSize; ++i) {
    const RPlacedObject& o = layout[static_cast<size_t>(i)];
    if (o.TemplateId == 0) continue;
    if (vr_KDraw) {
      vr_KDraw->SelectTemplate(o.TemplateId);
      // The record index goes along with the pieces, so a drawn piece can be traced back to its
      // object by TemplateAt.
      vr_KDraw->AddTemplatePieces(o.CellX, o.CellY, i);
    }
    ++FCounts[static_cast<size_t>(s)];
    if (s != kWorkSlot) ++FCounts[kWorkSlot];
  }
  // The fixed objects once: a slot that holds the first of them has them all.
  const std::vector<TKeldFixed> fixed = FixedObjectsOf(s, HqBattleView(), OwnMap());
  // A map without fixed objects counts as done, which also keeps front() from being called on an
  // empty list.
  bool held = fixed.empty();
  for (int32_t i = 0; i < kSlotSize && !held; ++i) {
    const RPlacedObject& o = layout[static_cast<size_t>(i)];
    // Template and cell must both match, since the same template may stand elsewhere on the map.
    held = o.TemplateId == fixed.front().Template && o.CellX == fixed.front().X && o.CellY == fixed.front().Y;
  }
  // Runs after the counting loop, so objects placed now are not counted a second time by it.
  if (!held) PlaceFixedObjects();
  // Comes last, once the stored and the fixed objects are both in place.
  if (vr_KDraw) vr_KDraw->RebuildBlockMap();
}

// Does for the edit layout what RedrawMapLayout does for a map, without fixed objects and with the
// edit block map. Both clear the same drawing, so only one layout is shown at a time.
void TKeld_KBuildingNPC::RedrawEditLayout() {
  ClearDrawing();
  FCounts[kEditSlot] = 0;
  const TLayout& layout = Slot(kEditSlot);
  for (int32_t i = 0; i < kSlotSize; ++i) {
    const RPlacedObject& o = layout[static_cast<size_t>(i)];
    if (o.TemplateId == 0) continue;
    if (vr_KDraw) {
      vr_KDraw->SelectTemplate(o.TemplateId);
      vr_KDraw->AddTemplatePieces(o.CellX, o.CellY, i);
    }
    ++FCounts[kEditSlot];
  }
  if (vr_KDraw) vr_KDraw->RebuildEditBlockMap();
}

void TKeld_KBuildingNPC::CopyMapToEditLayout() {
  const int32_t s = HqLayoutSlot();
  FCounts[kEditSlot] = 0;
  // Emptied even when the map has no slot, which then leaves an empty arrangement.
  Slot(kEditSlot).fill(RPlacedObject{});
  if (s >= 0) {
    // A copy of the slot: placing may not write into it, but it must not
    // see its own changes either.
    const TLayout layout = Slot(s);
    for (const RPlacedObject& o : layout) {
      if (o.TemplateId == 0) continue;
      // An object with a template or coordinate above 255 is logged and left out; the rest are
      // still copied.
      if (o.TemplateId > 255 || o.CellX > 255 || o.CellY > 255) {
        WriteErrorLog("headquarters arrangement: object " + std::to_string(o.TemplateId) + " at " +
                      std::to_string(o.CellX) + "," + std::to_string(o.CellY) + " left out");
        continue;
      }
      // Goes through normal placing, so an object may get another index here than it has on the
      // map.
      PlaceEditTemplate(o.TemplateId, o.CellX, o.CellY);
    }
  }
  RedrawEditLayout();
}

// There is one backup only; each call overwrites the last, so it must run before the change that
// is to be undone.
void TKeld_KBuildingNPC::BackupEditLayout() {
  Slot(kBackupSlot) = Slot(kEditSlot);
  FCounts[kBackupSlot] = FCounts[kEditSlot];
}

// Exchanges the arrangement with its backup, so a second call brings the first state back.
void TKeld_KBuildingNPC::SwapWithBackup() {
  // The objects the exchange takes out of the arrangement go back to the
  // stock and the ones it brings back are taken from it again: an undone
  // placing can be placed again, and an undone delete is not in stock twice.
  if (vr_KDraw && vr_ZoneWorkForm) {
    // The difference per category, edit minus backup: 3 pieces against 2 give 1 and return one to
    // stock, 1 against 2 gives -1 and takes one. It has to be worked out before the swap, which
    // would turn the signs round.
    std::map<int32_t, int32_t> pieces;
    for (const RPlacedObject& o : Slot(kEditSlot))
      if (o.TemplateId != 0) ++pieces[vr_KDraw->CategoryStartOf(o.TemplateId)];
    for (const RPlacedObject& o : Slot(kBackupSlot))
      if (o.TemplateId != 0) --pieces[vr_KDraw->CategoryStartOf(o.TemplateId)];
    for (const auto& [first, n] : pieces) {
      // Pieces with category start 0 cause no stock movement.
      if (first == 0) continue;
      for (int32_t k = 0; k < n; ++k) vr_ZoneWorkForm->ReturnStock(first);
      for (int32_t k = 0; k < -n; ++k) vr_ZoneWorkForm->TakeStock(first);
    }
  }
  std::swap(FSlots[kEditSlot], FSlots[kBackupSlot]);
  std::swap(FCounts[kEditSlot], FCounts[kBackupSlot]);
  RedrawEditLayout();
  if (vr_KDraw && vr_KDraw->FOverlay) vr_KDraw->RebuildEditBlockMap();
}

// Writes the state into the working layout and, when the map has one, its slot. A bad index is
// logged and ignored rather than thrown.
void TKeld_KBuildingNPC::SetObjectState(int32_t I, uint8_t State) {
  if (I < 0 || I >= kSlotSize) {
    WriteErrorLog("headquarters object state: index " + std::to_string(I) + " outside the layout");
    return;
  }
  FSlots[kWorkSlot][static_cast<size_t>(I)].State = State;
  const int32_t s = HqLayoutSlot();
  if (s >= 0) FSlots[static_cast<size_t>(s)][static_cast<size_t>(I)].State = State;
}

void TKeld_KBuildingNPC::LoadMapLayout(int32_t S) {
  if (S < 0 || S >= kSlotCount) {
    WriteErrorLog("headquarters layout slot " + std::to_string(S) + " does not exist");
    return;
  }
  // Copies records only; the counts stay as they are. Loading the working slot itself does
  // nothing.
  if (S != kWorkSlot) FSlots[kWorkSlot] = FSlots[static_cast<size_t>(S)];
}

// Tells the player's objects from those PlaceFixedObjects adds. A banner at x 90 is fixed on any
// map; on maps 9606..9613 all banners and templates 105..154 are, so a banner at x 100 is sent on
// 9603 but not on 9606.
bool TKeld_KBuildingNPC::IsSentObject(int32_t I) const {
  const RPlacedObject& o = Record(kEditSlot, I);
  const int32_t t = o.TemplateId;
  if (t == 0 || IsGuardianKind(t) || (t == 42 && o.CellX == 90)) return false;
  const int32_t map = OwnMap();
  if (map >= 9606 && map <= 9613 && (t == 42 || (t >= 105 && t <= 154))) return false;
  return true;
}

// -- Clicks ---------------------------------------------------------------------------------------------

TKeld_NPCModule* TKeld_KBuildingNPC::ClickTarget(int32_t T) const {
  // Null means no click target, either for a template out of range or for one without a module.
  if (T < 0 || T > kMaxTemplate) return nullptr;
  return FTargets[static_cast<size_t>(T)].get();
}

TKeld_NPCModule* TKeld_KBuildingNPC::AsModule(const void* Obj) const {
  if (!Obj) return nullptr;
  // Only addresses are compared and Obj is not read, so a pointer to some other kind of object
  // just gives null.
  for (const std::unique_ptr<TKeld_NPCModule>& m : FTargets)
    if (m.get() == Obj) return m.get();
  return nullptr;
}

void TKeld_KBuildingNPC::RestConfirmed() {
  if (vr_MsgSender) vr_MsgSender->SendCommand148(6, 0, 0, std::string());
}

// Sorts a click by template: 3 and 33..35 ask about resting, 72..74 and 80 set the cabinet lock,
// and guardians open the pop-up.
void TKeld_KBuildingNPC::ModuleClicked(const TKeld_NPCModule& Target) {
  const int32_t k = Target.FKind;
  if (k == 3 || k == 33 || k == 34 || k == 35) {
    if (vr_ConfirmForm)
      vr_ConfirmForm->Confirm(0, platform::Utf8ToGbk("是否要休息？"), [](bool OK, int32_t) {
        // The command goes out only after the player agrees; closing with cancel sends nothing.
        if (OK) RestConfirmed();
      });
  } else if (k == 72 || k == 80 || k == 73 || k == 74) {
    const bool locked = k == 72 || k == 80;
    // The one-byte text is 0 for kinds 72 and 80 and 1 for 73 and 74, the reverse of the
    // CabinetFlag set below. The explicit length is needed because a zero byte would end a plain C
    // string.
    if (vr_MsgSender) vr_MsgSender->SendCommand147(9, 0, std::string(1, locked ? '\0' : '\1'));
    if (vr_KDraw) vr_KDraw->CabinetFlag = locked ? 1 : 0;
  } else if (IsGuardianKind(k)) {
    // An open pop-up or holy grow window blocks another one, so repeated clicks do not stack
    // forms.
    if (vr_ZoneCompoundPop || vr_HolyGrowItem) return;
    if (!MenuHandler) return;
    vr_ZoneCompoundPop = new Tsivo_ZoneCompound_Pop();
    MenuHandler->RegisterForm(vr_ZoneCompoundPop);
    // Tells the pop-up which guardian was clicked.
    vr_ZoneCompoundPop->FKind = static_cast<uint16_t>(k);
  }
}

// Only asks for arranging by sending the map number. Maps 96xx and 97xx pass; anything else,
// including map 0 when there is no own man, gets the notice.
void RequestHQArrangeMode() {
  const int32_t map = TKeld_KBuildingNPC::OwnMap();
  if (map / 100 != 96 && map / 100 != 97) {
    keld_store_detail::KeldNotice("在总坛内才能布置");
    return;
  }
  if (vr_MsgSender) vr_MsgSender->SendCommand147(4, map, std::string());
}
