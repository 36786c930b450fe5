/*
 * Keeps the map's placed objects in a slot table, with their pictures in a map shared by name.
 * AddObject fills the lowest free slot, sets the draw origin and sort point and leaves the rest to
 * the kind's own set-up; QueueVisible then hands objects near the view to the map's draw list, and
 * Update steps each animation. Draw, DrawOverlay, Animate, ShowCaption and Click choose their
 * action by FKind. Slots from FHighWater on are empty, which lets the walks stop there. Pictures
 * belong to the manager, so the objects hold only the state from which a picture's name is built.
 */
#include "features/professions/item_npc.h"

#include <algorithm>
#include <cstdio>

#include "base/file_log.h"
#include "data/kf_manager.h"
#include "features/professions/marn_barbecue.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

TMarn_ItemNpcManager* vr_ItemNpcManager = nullptr;

namespace item_npc_detail {

// Frame counts A and B and the step delay of each kind.
struct TItemNpcKindRow {
  uint8_t Kind, FramesA, FramesB;
  uint16_t Delay;
};
constexpr TItemNpcKindRow kItemNpcKinds[] = {
    {TMarn_ItemNpc::kCampfire, 4, 6, 120},   {TMarn_ItemNpc::kWishTree, 2, 0, 150},
    {TMarn_ItemNpc::kSandCastle, 13, 0, 81}, {TMarn_ItemNpc::kWorkArea, 5, 0, 160},
    {TMarn_ItemNpc::kStall, 0, 0, 0},
};

// How far ahead of the animation walk an object's line is fetched.
constexpr int32_t kPrefetchSlots = 16;

// The view box around the 800 x 540 view in which objects are drawn.
constexpr int32_t kItemNpcMargin = 150;
constexpr int32_t kItemNpcBoxRight = 950, kItemNpcBoxBottom = 690;

// Left and top edges count as inside, right and bottom do not, so two rectangles that share an
// edge never both contain a point.
bool ItemNpcInRect(int32_t X, int32_t Y, int32_t L, int32_t T, int32_t R, int32_t B) {
  return L <= X && X < R && T <= Y && Y < B;
}

// Offsets of the wish tree's lights 1..39 from the tree's origin; light 1 is
// the star at the top.
constexpr std::array<std::array<int16_t, 2>, 39> kTreeLights = {{
    {89, 1},    {99, 38},   {81, 44},   {116, 62},  {106, 72},  {93, 84},   {76, 89},   {60, 99},
    {131, 88},  {116, 103}, {104, 115}, {88, 123},  {66, 130},  {48, 135},  {35, 143},  {147, 133},
    {129, 143}, {114, 159}, {89, 171},  {66, 177},  {41, 181},  {17, 183},  {165, 164}, {142, 180},
    {122, 195}, {92, 208},  {63, 217},  {38, 223},  {11, 230},  {179, 210}, {158, 224}, {135, 235},
    {99, 250},  {73, 258},  {42, 261},  {14, 265},  {193, 247}, {173, 264}, {141, 274},
}};

// Pads to two digits, so "TL" with 7 gives "TL07", the form of the archive's entry names. The
// result is cut at 15 characters.
std::string TwoDigits(const char* Head, int32_t N) {
  char text[16];
  std::snprintf(text, sizeof text, "%s%.2d", Head, N);
  return text;
}

}  // namespace item_npc_detail

// -- TMarn_ItemNpc -------------------------------------------------------------------

TMarn_ItemNpc::TMarn_ItemNpc(uint8_t Kind) : FKind(Kind) {
  using namespace item_npc_detail;
  // A kind without a row keeps zero counts and a zero delay, which Animate takes as standing
  // still.
  for (const TItemNpcKindRow& r : kItemNpcKinds)
    if (r.Kind == Kind) {
      FFrameCount = r.FramesA;
      FFrameCount2 = r.FramesB;
      FFrameDelay = r.Delay;
    }
  if (Kind == kCampfire) FPhase = 2;
  if (Kind == kStall) FLineColor = 0xF800;
}

// Builds the entry name under which LoadSet stored the picture. Any state, variant or phase out of
// range gives "", for which the manager's Picture returns nullptr, so a bad value from outside
// leads to no picture rather than to a read past a name table.
std::string TMarn_ItemNpc::StripName() const {
  using namespace item_npc_detail;
  static const char* const kFires[] = {"bfire", "mfire", "sfire"};
  static const char* const kOres[] = {"sun", "moon", "star"};
  static const char* const kTrees[] = {"rTree1", "rTree2", "yTree1", "yTree2", "bTree1", "bTree2"};
  static const char* const kFish[] = {"yfish", "rfish", "bfish"};
  static const char* const kSeeds[] = {"rSeed", "ySeed", "bSeed"};
  // Variants count from 1, the name tables from 0; variant 0 or one above Count yields "".
  auto pick = [](const char* const* Names, size_t Count, int32_t N) -> std::string {
    return N >= 1 && static_cast<size_t>(N) <= Count ? Names[N - 1] : "";
  };
  switch (FKind) {
    case kCampfire:
      // The bound also covers 255, the value for no fire, which must not reach the three-entry
      // table.
      return FState <= 2 ? kFires[FState] : "";
    case kWishTree:
      return "XMasTree";
    case kSandCastle:
      // Phases 1 and 2 both show the first frame, phase p above it frame p - 1.
      if (FVariant < 1 || FVariant > 3 || FPhase < 1 || FPhase > 6) return "";
      // Variant 2 in phase 4 gives "ksand23"; in phase 1 or 2 it gives "ksand21".
      return "ksand" + std::to_string(FVariant) + std::to_string(FPhase == 1 ? 1 : FPhase - 1);
    case kWorkArea:
      switch (FState) {
        case 1:
          return pick(kTrees, 6, FVariant);
        case 2:
          return pick(kFish, 3, FVariant);
        case 3:
          return pick(kOres, 3, FVariant);
        case 4:
          return pick(kSeeds, 3, FVariant);
        default:
          return "";
      }
    case kStall:
      return FVariant >= 1 && FVariant <= 10 ? TwoDigits("Vendor", FVariant) : "";
    default:
      return "";
  }
}

void TMarn_ItemNpc::Draw(int32_t VX, int32_t VY) {
  if (!vr_ItemNpcManager || !BackBuffer.Pixels) return;
  switch (FKind) {
    case kCampfire:
      DrawCampfire(VX, VY);
      return;
    case kWishTree:
      DrawWishTree(VX, VY);
      return;
    case kSandCastle:
      DrawCastle(VX, VY);
      return;
    case kStall:
      DrawStall(VX, VY);
      return;
    case kWorkArea:
      // The area picks its own picture: a fishing spot's goes by the frame,
      // not by its variant.
      DrawWorkArea(VX, VY);
      return;
    default:
      return;
  }
}

void TMarn_ItemNpc::DrawOverlay(int32_t VX, int32_t VY) {
  switch (FKind) {
    case kWishTree:
      DrawTreeLights(VX, VY);
      return;
    case kSandCastle:
      DrawCastleOverlay(VX, VY);
      return;
    case kStall:
      DrawStallSign(VX, VY);
      return;
    default:
      return;
  }
}

// Only a castle can report its end. The caller must do the removal, since the object would
// otherwise be freed while its own method is still running.
bool TMarn_ItemNpc::Animate() {
  switch (FKind) {
    case kCampfire:
      AnimateCampfire();
      return false;
    case kWishTree:
      AnimateWishTree();
      return false;
    case kSandCastle:
      return AnimateCastle();
    case kStall:
      return false;
    default:
      break;
  }
  // A work area steps once more than its delay has passed.
  if (FFrameDelay == 0) return false;
  // The unsigned difference stays right when the clock wraps past zero. After a long pause the
  // object moves one frame, not several, because the tick restarts from now.
  if (vr_NowTime - FFrameTick <= FFrameDelay) return false;
  FFrameTick = vr_NowTime;
  // The count is tested first because a remainder by zero is undefined. With 5 frames, frame 4 is
  // followed by 0.
  if (FFrameCount != 0) FFrame = static_cast<uint16_t>((FFrame + 1u) % FFrameCount);
  return false;
}

// Objects store map coordinates, so the view origin is taken off to get screen positions; without
// a map the origin counts as (0, 0).
void TMarn_ItemNpc::ShowCaption() {
  if (!vr_Chinese || !BackBuffer.Pixels) return;
  const int32_t vx = vr_MapCtrl ? vr_MapCtrl->FViewX : 0;
  const int32_t vy = vr_MapCtrl ? vr_MapCtrl->FViewY : 0;
  const int32_t x = FLeft - vx, y = FTop - vy;
  const auto line = [&](int32_t X, int32_t Y, uint16_t Colour, const std::string& Text) {
    if (!Text.empty()) vr_Chinese->DrawText16(X, Y, 0, Colour, 0, 200, 20, Text, BackBuffer, true);
  };
  switch (FKind) {
    case kCampfire:
      // The campfire cursor shows while it points at a fire.
      if (vr_Cursor && vr_Cursor->Kind == 51) vr_Cursor->SetKind(52);
      line(x + 25, y + 90, 0xFFE0, GBK("营火堆"));
      return;
    case kWishTree:
      line(x + 70, y + 330, 0xFFE0, GBK("圣诞许愿树"));
      return;
    case kSandCastle:
      line(x + 24, y + 85, 0xF81F, FCaption);
      line(x + 24, y + 105, 0xFFE0, GBK("完成度:") + std::to_string(FState) + "%");
      return;
    case kWorkArea:
      line(x + 32, y + 25, 0xFFE0, FCaption);
      return;
    default:
      return;
  }
}

void TMarn_ItemNpc::Click() {
  switch (FKind) {
    case kCampfire:
      ClickCampfireGrill();
      return;
    case kWishTree:
      ClickWishTree();
      return;
    case kSandCastle:
      ClickCastle();
      return;
    case kWorkArea:
      ClickWorkArea();
      return;
    default:
      // A stall takes no clicks.
      return;
  }
}

void TMarn_ItemNpc::DrawAdditive(const Tvr_Mem8bit& Picture, int32_t X, const TRect& Source, int32_t Y) {
  if (!BackBuffer.Pixels || !Picture.Pixels) return;
  // Only the map area above the control bar takes the light.
  constexpr int32_t kAreaBottom = 490;
  TRect r = Source;
  // Shortens the source rather than moving it: a 60-high piece at Y = 450 keeps its upper 40 rows.
  // From Y = 490 down the height becomes 0 and nothing is drawn.
  if (Y + r.Height() > kAreaBottom) r.Bottom = r.Top + std::max(0, kAreaBottom - Y);
  if (r.Height() <= 0) return;
  BackBuffer.DrawPicRectAdd(X, Y, Picture, r, 1);
}

void TMarn_ItemNpc::DrawKeyed(const Tvr_Mem8bit& Picture, int32_t X, int32_t Y) {
  if (!BackBuffer.Pixels || !Picture.Pixels) return;
  BackBuffer.DrawPic(X, Y, Picture, 1);
}

// -- TMarn_ItemNpcManager -------------------------------------------------------------

TMarn_ItemNpcManager::TMarn_ItemNpcManager() = default;
// Defined here because the header only forward-declares Tvr_Mem8bit, and destroying the picture
// map's unique_ptrs needs the complete type.
TMarn_ItemNpcManager::~TMarn_ItemNpcManager() = default;

// Returns a picture owned by the caller. A missing entry or a RangeError while reading is logged
// and gives nullptr, so one bad entry does not stop the rest of a set; other exceptions pass
// through.
std::unique_ptr<Tvr_Mem8bit> TMarn_ItemNpcManager::LoadPicture(Tvr_MrgFile& Archive, const std::string& Name) {
  const int32_t index = Archive.IndexOf(Name);
  if (index < 0) {
    WriteErrorLog(Archive.Path + ": no picture " + Name);
    return nullptr;
  }
  auto pic = std::make_unique<Tvr_Mem8bit>();
  try {
    // The archive has to stand at the start of the entry before the picture reads from it.
    Archive.Seek(index, 0);
    pic->LoadFromMrg(Archive, index);
  } catch (const vd::RangeError& e) {
    WriteErrorLog(Archive.Path + ": picture " + Name + " refused: " + e.what());
    return nullptr;
  }
  pic->SetKeyEnabled(1);
  pic->SetKeyColor(0);
  return pic;
}

void TMarn_ItemNpcManager::LoadSet(Tvr_MrgFile& Archive, const std::string& Name) {
  // A name already loaded keeps its picture, so pointers handed out by Picture stay valid. A
  // failed load stores nothing, and a later call for that name tries again.
  if (FPictures.count(Name) != 0) return;
  if (std::unique_ptr<Tvr_Mem8bit> pic = LoadPicture(Archive, Name)) FPictures[Name] = std::move(pic);
}

// The pointer remains the manager's. Loading further pictures does not move it, as the map holds
// each one through a unique_ptr, but Clear frees it.
const Tvr_Mem8bit* TMarn_ItemNpcManager::Picture(const std::string& Name) const {
  if (Name.empty()) return nullptr;
  auto it = FPictures.find(Name);
  return it == FPictures.end() ? nullptr : it->second.get();
}

void TMarn_ItemNpcManager::LoadPictures(int32_t Kind) {
  using namespace item_npc_detail;
  // Kind also indexes FLoaded at the end, so it must lie in 0..22.
  if (Kind < 0 || static_cast<size_t>(Kind) >= kKinds) return;
  switch (Kind) {
    case TMarn_ItemNpc::kCampfire: {
      std::unique_ptr<Tvr_MrgFile> a = Tvr_MrgFile::OpenOrEmpty("pic\\ItemNpc1.mrg");
      for (const char* n : {"gempty", "gother", "gfish", "gchick", "gpig", "bfire", "mfire", "sfire"}) LoadSet(*a, n);
      break;
    }
    case TMarn_ItemNpc::kWishTree: {
      std::unique_ptr<Tvr_MrgFile> a = Tvr_MrgFile::OpenOrEmpty("pic\\ItemNpc1.mrg");
      LoadSet(*a, "XMasTree");
      for (int32_t i = 1; i <= 5; ++i) LoadSet(*a, "snowpm" + std::to_string(i));
      for (int32_t i = 1; i <= 39; ++i) LoadSet(*a, TwoDigits("TL", i));
      FLights.clear();
      for (size_t i = 0; i < kTreeLights.size(); ++i) {
        // Index i holds light i + 1: entry 0 is the offset of the light numbered 1.
        FLightDX[i] = kTreeLights[i][0];
        FLightDY[i] = kTreeLights[i][1];
      }
      break;
    }
    case TMarn_ItemNpc::kSandCastle: {
      std::unique_ptr<Tvr_MrgFile> a = Tvr_MrgFile::OpenOrEmpty("pic\\ItemNpc2.mrg");
      for (int32_t v = 1; v <= 3; ++v)
        for (int32_t f = 1; f <= 6; ++f) LoadSet(*a, "ksand" + std::to_string(v) + std::to_string(f));
      // The completion effect comes from the archives the martial-arts
      // database keeps open.
      Tvr_MrgFile* kongFu = vr_KFManager ? vr_KFManager->PictureArchive(1) : nullptr;
      Tvr_MrgFile* kongFu6 = vr_KFManager ? vr_KFManager->PictureArchive(6) : nullptr;
      // These archives are borrowed, unlike the ones opened here, which close when their case
      // ends. Each is tested by itself, so one that is absent does not keep the other's pictures
      // from loading.
      if (kongFu) {
        LoadSet(*kongFu, "012");
        LoadSet(*kongFu, "014");
      }
      if (kongFu6) LoadSet(*kongFu6, "374");
      if (!kongFu || !kongFu6) WriteInfoLog("sand castles: no martial-arts archive for the completion effect");
      break;
    }
    case TMarn_ItemNpc::kWorkArea: {
      std::unique_ptr<Tvr_MrgFile> a = Tvr_MrgFile::OpenOrEmpty("pic\\ItemNpc1.mrg");
      for (const char* n : {"sun", "moon", "star", "rTree1", "rTree2", "yTree1", "yTree2", "bTree1", "bTree2", "yfish",
                            "rfish", "bfish"})
        LoadSet(*a, n);
      // Offsets of a work area's second and third copy, rows 0 and 2.
      FOffsets[0] = {-40, -25, 50, -30};
      FOffsets[2] = {-40, 25, 40, 30};
      std::unique_ptr<Tvr_MrgFile> b = Tvr_MrgFile::OpenOrEmpty("pic\\ItemNpc2.mrg");
      for (const char* n : {"rSeed", "ySeed", "bSeed"}) LoadSet(*b, n);
      break;
    }
    case TMarn_ItemNpc::kStall: {
      std::unique_ptr<Tvr_MrgFile> a = Tvr_MrgFile::OpenOrEmpty("pic\\ItemNpc2.mrg");
      for (int32_t i = 1; i <= 10; ++i) LoadSet(*a, TwoDigits("Vendor", i));
      LoadSet(*a, "Vendor22");
      break;
    }
    default:
      break;
  }
  // Set even when some pictures failed to load; callers go by this flag, so a set with a missing
  // entry is not read from disk again for every new object.
  FLoaded[static_cast<size_t>(Kind)] = 1;
}

// Pictures and flags have to go together: a flag left set would keep callers from loading the set
// again. Old sort points may stay, because FHighWater = 0 hides them and AddObject overwrites
// them.
void TMarn_ItemNpcManager::Clear() {
  for (auto& slot : FObjects) slot.reset();
  FCount = 0;
  FHighWater = 0;
  FPictures.clear();
  FLoaded.fill(0);
  FLights.clear();
}

// Accepts the -1 that IndexOfObject returns for no match, which is what lets ObjectOfId pass it
// straight on.
TMarn_ItemNpc* TMarn_ItemNpcManager::ObjectAt(int32_t Slot) const {
  return Slot >= 0 && Slot < kSlots ? FObjects[static_cast<size_t>(Slot)].get() : nullptr;
}

// P is compared and not dereferenced, so a pointer to an object that has since been removed can be
// passed in.
TMarn_ItemNpc* TMarn_ItemNpcManager::FindObject(const void* P) const {
  if (!P) return nullptr;
  for (int32_t i = 0; i < FHighWater; ++i)
    if (FObjects[static_cast<size_t>(i)].get() == P) return FObjects[static_cast<size_t>(i)].get();
  return nullptr;
}

// Searches the whole table for the lowest gap. As slots from FHighWater on are empty, the result
// is at most FHighWater unless the table is full.
int32_t TMarn_ItemNpcManager::FreeSlot() const {
  for (int32_t i = 0; i < kSlots; ++i)
    if (!FObjects[static_cast<size_t>(i)]) return i;
  return -1;
}

// The kind is part of the key because ids come from different sources, such as man ids and map
// ids, and may coincide. AddObject does not look for duplicates; of two equal entries the lower
// slot is found.
int32_t TMarn_ItemNpcManager::IndexOfObject(int32_t Id, int32_t Kind) const {
  for (int32_t i = 0; i < FHighWater; ++i) {
    const TMarn_ItemNpc* o = FObjects[static_cast<size_t>(i)].get();
    if (o && o->FId == Id && o->FKind == Kind) return i;
  }
  return -1;
}

int32_t TMarn_ItemNpcManager::AddObject(int32_t Id, uint8_t Kind, int32_t X, int32_t Y, uint8_t Variant,
                                        uint8_t State) {
  const int32_t slot = FreeSlot();
  if (slot < 0) return -1;
  ++FCount;
  // Filling a gap below the mark leaves it alone. With slots 0, 1 and 3 in use and the mark at 4,
  // the next object takes slot 2 and the one after it slot 4, which moves the mark to 5.
  if (slot == FHighWater) ++FHighWater;
  auto obj = std::make_unique<TMarn_ItemNpc>(Kind);
  obj->FId = Id;
  obj->FVariant = Variant;
  obj->FState = State;
  // The sort point lies apart from the draw origin for most kinds. A castle placed at (500, 400)
  // is drawn from (460, 254) but sorted at (512, 330).
  TSortPoint& sort = FSortPoints[static_cast<size_t>(slot)];
  switch (Kind) {
    case TMarn_ItemNpc::kCampfire:
      obj->FLeft = X - 52, obj->FTop = Y - 76;
      sort = {X, Y};
      break;
    case TMarn_ItemNpc::kWishTree:
      obj->FLeft = X, obj->FTop = Y;
      sort = {X + 110, Y + 320};
      break;
    case TMarn_ItemNpc::kSandCastle:
      obj->FLeft = X - 40, obj->FTop = Y - 146;
      sort = {X + 12, Y - 70};
      break;
    case TMarn_ItemNpc::kStall:
      obj->FLeft = X - 140, obj->FTop = Y - 70;
      sort = {obj->FLeft, obj->FTop};
      break;
    case TMarn_ItemNpc::kWorkArea:
      // FState must be set by now, since the area's origin, sort point and anchors follow from its
      // resource kind.
      SetUpWorkArea(*obj, sort, X, Y);
      break;
    default:
      obj->FLeft = X, obj->FTop = Y;
      sort = {X, Y};
      break;
  }
  // Taken before the move, which empties obj; the object itself stays where it is on the heap. It
  // is in the table before SetUpKind runs, so it can be reached there by slot or id.
  TMarn_ItemNpc& o = *obj;
  FObjects[static_cast<size_t>(slot)] = std::move(obj);
  SetUpKind(o, slot);
  return slot;
}

// Frees the object, so pointers to it end here. An unknown Id and Kind pair changes nothing.
void TMarn_ItemNpcManager::RemoveObject(int32_t Id, int32_t Kind) {
  const int32_t slot = IndexOfObject(Id, Kind);
  if (slot < 0) return;
  TMarn_ItemNpc* obj = FObjects[static_cast<size_t>(slot)].get();
  // A castle plays its completion to the end and goes by itself.
  if (obj->FKind == TMarn_ItemNpc::kSandCastle && obj->FEffect != 0) return;
  --FCount;
  FObjects[static_cast<size_t>(slot)].reset();
  // Lowers the mark past all trailing empty slots, not just one. With slots 0, 1 and 4 in use,
  // removing 4 takes it from 5 to 2, while removing 1 leaves it at 5; removing the last object
  // gives 0.
  int32_t top = FHighWater - 1;
  while (top >= 0 && !FObjects[static_cast<size_t>(top)]) --top;
  FHighWater = top + 1;
}

// Campfires, wish trees and work areas other than resource kind 3 never take a spot. Castles and
// those areas test the point alone, whereas a stall tests a whole box around it.
bool TMarn_ItemNpcManager::IsSpotTaken(int32_t X, int32_t Y, int32_t /*Kind*/) const {
  using namespace item_npc_detail;
  for (int32_t i = 0; i < FHighWater; ++i) {
    const TMarn_ItemNpc* o = FObjects[static_cast<size_t>(i)].get();
    if (!o) continue;
    const int32_t l = o->FLeft, t = o->FTop;
    switch (o->FKind) {
      case TMarn_ItemNpc::kSandCastle:
        // A square of 200 x 200 centred 65 right of and below the castle's draw origin.
        if (ItemNpcInRect(X, Y, l + 65 - 100, t + 65 - 100, l + 65 + 100, t + 65 + 100)) return true;
        break;
      case TMarn_ItemNpc::kWorkArea:
        if (o->FState == 3 && ItemNpcInRect(X, Y, l + 30 - 90, t + 40 - 40, l + 30 + 90, t + 40 + 40)) return true;
        break;
      case TMarn_ItemNpc::kStall: {
        // Intersects the standing stall's 250 x 130 box with one of 250 x 150 whose top edge is
        // centred on the point. With l = 1000 the stall spans 1015 to 1265: X = 1389 still
        // overlaps by one, X = 1390 only touches and is free.
        const int32_t left = std::max(l + 15, X - 125), right = std::min(l + 265, X + 125);
        const int32_t top = std::max(t + 10, Y), bottom = std::min(t + 140, Y + 150);
        if (left < right && top < bottom) return true;
        break;
      }
      default:
        break;
    }
  }
  return false;
}

void TMarn_ItemNpcManager::QueueVisible(int32_t ViewX, int32_t ViewY) {
  using namespace item_npc_detail;
  if (!vr_MapCtrl || !vr_SceneCtrl) return;
  if (vr_SceneCtrl->FSceneKind != 0 && vr_SceneCtrl->FSceneKind != 1) return;
  // The test takes the sort point, not the picture's extent, so the margin keeps objects whose
  // point is just off screen but whose picture reaches in. A view at (1000, 2000) admits x from
  // 850 to 1949 and y from 1850 to 2689.
  const int32_t l = ViewX - kItemNpcMargin, t = ViewY - kItemNpcMargin;
  const int32_t r = ViewX + kItemNpcBoxRight, b = ViewY + kItemNpcBoxBottom;
  // Only the pointers and the sort points are read; an object is touched
  // when it is in view.
  for (int32_t i = 0; i < FHighWater; ++i) {
    const TSortPoint p = FSortPoints[static_cast<size_t>(i)];
    if (!ItemNpcInRect(p.X, p.Y, l, t, r, b)) continue;
    // A freed slot keeps its old sort point, so passing the view test does not mean that an object
    // is there.
    if (TMarn_ItemNpc* o = FObjects[static_cast<size_t>(i)].get()) vr_MapCtrl->AddToDrawList(o, 0, p.X, p.Y);
  }
}

// Runs in a fixed order: step all objects, remove the ended castles, then put the cursor and the
// grill window in line with what is left in the table.
void TMarn_ItemNpcManager::Update() {
  using namespace item_npc_detail;
  // Used only for comparing addresses with the table's objects.
  const void* hover = MenuHandler ? MenuHandler->FHoverObject : nullptr;
  bool hovered = false;
  // Castles whose completion ended go after the pass, not under their own step.
  std::vector<int32_t> ended;
  for (int32_t i = 0; i < FHighWater; ++i) {
    // The objects lie apart on the heap: the line of the one a few slots on
    // is asked for now, so that the step does not wait for each in turn.
    if (i + kPrefetchSlots < FHighWater)
      if (const TMarn_ItemNpc* ahead = FObjects[static_cast<size_t>(i + kPrefetchSlots)].get())
        __builtin_prefetch(ahead);
    TMarn_ItemNpc* o = FObjects[static_cast<size_t>(i)].get();
    if (!o) continue;
    if (o->Animate()) ended.push_back(o->FId);
    if (o == hover) hovered = true;
  }
  // Removal can lower FHighWater, the bound of the loop above. RemoveObject passes over a castle
  // whose FEffect is not 0, so the castle's step must have cleared it before reporting the end.
  for (int32_t id : ended) RemoveObject(id, TMarn_ItemNpc::kSandCastle);
  // Undoes the change ShowCaption makes over a campfire, once the hover object is none of the
  // table's.
  if (!hovered && vr_Cursor && vr_Cursor->Kind == 52) vr_Cursor->SetKind(51);
  // The grill goes with its campfire.
  if (vr_Barbecue && !ObjectAt(vr_Barbecue->FCampfireSlot)) vr_Barbecue->Close();
}
