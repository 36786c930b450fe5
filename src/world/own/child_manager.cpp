// The child table: slots and lookups, the children the server lists, and the
// children following their owners on land, at sea and in carts.
#include "world/own/child_manager.h"

#include <limits>

#include "base/file_log.h"
#include "base/message_sink.h"
#include "data/npc_table.h"
#include "features/family/marn_kids_menu.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "resources/mem8bit.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/own/kid_manager.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/people_ops.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

// It may be null: IsOwnChild and DrawEffectOverlay test it before use, and new callers have to do
// the same.
TMarn_ChildManager* vr_ChildManager = nullptr;

namespace child_table_detail {

uint16_t CurrentMapOfChildren() {
  return vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
}

// The man id of a child's owner; false for a child id without one.
bool OwnerIdOfChild(int32_t ChildId, int32_t& ManId) {
  // A child's id is its owner's man id plus kChildIdOffset, so no separate link between the two is
  // stored. The subtraction is done in 64 bits because a very low id would otherwise overflow.
  const int64_t id = static_cast<int64_t>(ChildId) - TMarn_ChildManager::kChildIdOffset;
  if (id < std::numeric_limits<int32_t>::min()) return false;
  ManId = static_cast<int32_t>(id);
  return true;
}

// The child id of a man; false for a man whose child id would not fit 32 bits.
bool ChildIdOfMan(int32_t ManId, int32_t& ChildId) {
  const int64_t id = static_cast<int64_t>(ManId) + TMarn_ChildManager::kChildIdOffset;
  if (id > std::numeric_limits<int32_t>::max()) return false;
  ChildId = static_cast<int32_t>(id);
  return true;
}

// Slot receives -1 when the owner is not in the man table, but is left untouched when there is no
// man table or the id has no owner. Callers should therefore preset it.
Tvr_Man* OwnerManOfChild(int32_t ChildId, int32_t* Slot = nullptr) {
  int32_t manId = 0;
  if (!vr_Mans || !OwnerIdOfChild(ChildId, manId)) return nullptr;
  const int32_t slot = vr_Mans->IndexOfId(manId);
  if (Slot) *Slot = slot;
  return slot < 0 ? nullptr : vr_Mans->ManAt(slot);
}

// The spot FindWalkableSpotAround finds, else the point itself.
void SpotBeside(int32_t X, int32_t Y, int32_t R, int32_t Dir, int32_t& OutX, int32_t& OutY) {
  OutX = X;
  OutY = Y;
  // The point is written again on failure because the search may have changed the outputs before
  // giving up.
  if (!FindWalkableSpotAround(X, Y, R, Dir, OutX, OutY)) {
    OutX = X;
    OutY = Y;
  }
}

// A length byte and up to 16 bytes of room; a length past the room is cut to it.
std::string ReadChildName(const uint8_t* Bytes) {
  const size_t n = Bytes[0] > TMarn_ChildMan::kNameMax ? TMarn_ChildMan::kNameMax : Bytes[0];
  return std::string(reinterpret_cast<const char*>(Bytes + 1), n);
}

uint16_t ChildWordAt(const uint8_t* Bytes, size_t At) {
  // The low byte comes first: bytes 0x34 0x12 give 0x1234.
  return static_cast<uint16_t>(Bytes[At] | (Bytes[At + 1] << 8));
}

}  // namespace child_table_detail

// Reads fixed offsets without a length check, so the caller must supply at least 39 bytes; the
// last word read lies at 37 and 38. The name field fills 12 to 28, one length byte and 16 of text,
// which is why the state follows at 29 whatever the name's real length.
TChildRecord TChildRecord::FromBytes(const uint8_t* Bytes) {
  using namespace child_table_detail;
  TChildRecord r;
  // The bytes are widened to unsigned first, as shifting a high byte by 24 in a signed int could
  // overflow.
  r.Id = static_cast<int32_t>(static_cast<uint32_t>(Bytes[0]) | (static_cast<uint32_t>(Bytes[1]) << 8) |
                              (static_cast<uint32_t>(Bytes[2]) << 16) | (static_cast<uint32_t>(Bytes[3]) << 24));
  r.Figure = Bytes[4];
  r.Sex = Bytes[5];
  for (size_t i = 0; i < 3; ++i) r.Looks[i] = ChildWordAt(Bytes, 6 + 2 * i);
  r.Name = ReadChildName(Bytes + 12);
  r.State = Bytes[29];
  r.Tool = ChildWordAt(Bytes, 30);
  r.WorkSlot = Bytes[32];
  r.X = ChildWordAt(Bytes, 33);
  r.Y = ChildWordAt(Bytes, 35);
  r.CostumeNpc = ChildWordAt(Bytes, 37);
  return r;
}

TMarn_ChildMan::TMarn_ChildMan() : FFrameTime(vr_NowTime) {}

void TMarn_ChildMan::SetName(const std::string& Text) {
  FName = Text.substr(0, vd::GbkCutPoint(Text, kNameMax));
}

// Meant for a child fresh from AddChild: a record without a costume leaves the costume fields as
// they are and does not clear them.
void TMarn_ChildMan::InitFromRecord(const TChildRecord& Record) {
  using namespace child_table_detail;
  SetName(Record.Name);
  FFigure = Record.Figure;
  FSex = Record.Sex;
  FState = Record.State;
  for (size_t i = 0; i < 3; ++i) FLooks[i].ItemId = Record.Looks[i];
  // The child stands on a walkable spot near the recorded point, so FX and FY may differ from what
  // the server sent.
  SpotBeside(Record.X, Record.Y, 60, 4, FX, FY);
  FDir = 4;
  FMapId = CurrentMapOfChildren();
  if (Record.CostumeNpc != 0) {
    FCostume = 1;
    const uint16_t slot = NpcIndexOfId(Record.CostumeNpc);
    // Slot 0 of the NPC lookup means not found; the code is then 0 while FCostume stays set.
    FCostumeCode = slot != 0 ? NpcTable[slot].TalkValue : 0;
  }
}

// Compares the reference and not the id, so the answer does not depend on the man table.
bool TMarn_ChildMan::IsOwnChild() const {
  return vr_ChildManager && vr_ChildManager->FOwnChild == this;
}

void TMarn_ChildMan::OpenKidsMenu() {
  // The menu opens only for the own child, only with no modal form up, and only once, as
  // vr_KidsMenu marks it as already there.
  if (!MenuHandler || MenuHandler->FModal != 0) return;
  if (!IsOwnChild() || vr_KidsMenu) return;
  vr_KidsMenu = new TMarn_KidsMenu();
  MenuHandler->RegisterForm(vr_KidsMenu);
  vr_KidsMenu->ShowModal();
  if (FState == 7) vd::RaiseNotice(GBK("请先停止小孩做技能状态"), 0);
}

// -- The table -----------------------------------------------------------------------

TMarn_ChildManager::TMarn_ChildManager() = default;
TMarn_ChildManager::~TMarn_ChildManager() = default;

// Returns 0 for no own child id, both before the own man is known and when his child id would not
// fit. Callers must test for 0 before comparing ids.
int32_t TMarn_ChildManager::OwnChildId() {
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  int32_t id = 0;
  if (!own || !child_table_detail::ChildIdOfMan(own->FId, id)) return 0;
  return id;
}

// Slots below FTop may be empty, because a removed child leaves a hole, so the pointer is tested
// before its id.
int32_t TMarn_ChildManager::IndexOfChild(int32_t Id) const {
  for (int32_t i = 0; i < FTop; ++i)
    if (FSlots[static_cast<size_t>(i)] && FSlots[static_cast<size_t>(i)]->FId == Id) return i;
  return -1;
}

// Slot -1 gives null, so the result of IndexOfChild can be passed straight in and only the pointer
// needs a test.
TMarn_ChildMan* TMarn_ChildManager::ChildAt(int32_t Slot) const {
  return Slot >= 0 && Slot < FTop ? FSlots[static_cast<size_t>(Slot)].get() : nullptr;
}

bool TMarn_ChildManager::OwnChildFollows() const {
  return FOwnChild != nullptr && FOwnChild->FState == 0;
}

int32_t TMarn_ChildManager::FirstFreeSlot() const {
  for (int32_t i = 0; i < kSlots; ++i)
    if (!FSlots[static_cast<size_t>(i)]) return i;
  return kSlots;
}

// Returns -1 both for an id already held and for a full table; a caller that needs to tell them
// apart looks the id up again, as AddOrUpdateChild does.
int32_t TMarn_ChildManager::AddChild(int32_t Id) {
  if (IndexOfChild(Id) != -1) return -1;
  const int32_t slot = FirstFreeSlot();
  // A full table creates no further child; the record that asked for it is dropped.
  if (slot >= kSlots) return -1;
  // FTop is one past the last used slot. With slots 0 and 2 in use FTop is 3: the next child fills
  // the hole at 1 and FTop stays, while the one after takes slot 3 and raises it to 4.
  if (slot == FTop) ++FTop;
  auto child = std::make_unique<TMarn_ChildMan>();
  child->FId = Id;
  // The plain pointer is taken before ownership moves into the table; the object itself does not
  // move, so it stays valid until its slot is reset.
  TMarn_ChildMan* made = child.get();
  FSlots[static_cast<size_t>(slot)] = std::move(child);
  const int32_t own = OwnChildId();
  if (own != 0 && Id == own) FOwnChild = made;
  return slot;
}

void TMarn_ChildManager::RemoveChild(int32_t Id) {
  const int32_t slot = IndexOfChild(Id);
  if (slot == -1) return;
  // This must be settled before the slot is reset, since afterwards there is no child left to
  // compare with. The trimming that follows keeps FTop one past the last used slot: with 0 and 3
  // in use, removing 3 takes FTop from 4 to 1.
  const bool wasOwn = FOwnChild && FOwnChild == FSlots[static_cast<size_t>(slot)].get();
  FSlots[static_cast<size_t>(slot)].reset();
  while (FTop > 0 && !FSlots[static_cast<size_t>(FTop - 1)]) --FTop;
  // The own child is known by its reference: the man table may be freeing
  // its men while children leave.
  if (wasOwn) {
    ClearBags();
    FOwnChild = nullptr;
  }
}

// The own child keeps its slot number instead of moving to the front, so FOwnChild and slots
// already handed out for it stay valid. Without an own child ownSlot stays -1 and FTop becomes 0.
void TMarn_ChildManager::ClearOtherChildren() {
  int32_t ownSlot = -1;
  for (int32_t i = 0; i < FTop; ++i) {
    auto& slot = FSlots[static_cast<size_t>(i)];
    if (!slot) continue;
    if (slot.get() == FOwnChild)
      ownSlot = i;
    else
      slot.reset();
  }
  FTop = ownSlot + 1;
}

// -- Children from the server -----------------------------------------------------------

void TMarn_ChildManager::AddOrUpdateChild(const TChildRecord& Record) {
  using namespace child_table_detail;
  const int32_t slot = AddChild(Record.Id);
  if (slot == -1) {
    // AddChild gave -1, so the child is either already held or the table is full. A held child
    // gets only state, figure and sex, keeping its name, looks and position; for a full table the
    // lookup gives null and nothing is changed.
    TMarn_ChildMan* held = ChildAt(IndexOfChild(Record.Id));
    if (held) {
      held->FState = Record.State;
      held->FFigure = Record.Figure;
      held->FSex = Record.Sex;
    }
  } else {
    TMarn_ChildMan* child = ChildAt(slot);
    child->InitFromRecord(Record);
    child->SetAction(0, 0, 100, 8);
  }
  // The owner is marked even when the full table took no child for him.
  if (Tvr_Man* owner = OwnerManOfChild(Record.Id)) owner->FHasChild = 1;
}

// The number of records follows from the payload's length and not from the count: two and a half
// records' worth of bytes yields two.
void TMarn_ChildManager::AddChildren(int32_t /*Count*/, const std::string& Payload) {
  using namespace child_table_detail;
  const auto* bytes = reinterpret_cast<const uint8_t*>(Payload.data());
  // Whole records only: a shorter last piece is no record.
  for (size_t at = 0; at + TChildRecord::kSize <= Payload.size(); at += TChildRecord::kSize) {
    const TChildRecord record = TChildRecord::FromBytes(bytes + at);
    // Records in state 5 or 6 are passed over completely: a child already in the table keeps its
    // old state, and the kid manager is not told.
    if (record.State == 5 || record.State == 6) continue;
    AddOrUpdateChild(record);
    // The record is stored even if the table had no room. ShowChildOfMan turns to the kid manager
    // when a child is not in the table.
    if (vr_KidManager) vr_KidManager->StoreKid(record);
    int32_t playerId = 0;
    if (vr_PlayerManager && OwnerIdOfChild(record.Id, playerId)) {
      if (Tvr_Player* player = vr_PlayerManager->PlayerAt(vr_PlayerManager->IndexOfPlayer(playerId)))
        player->FHasChild = 1;
    }
    if (record.State == 4) {
      // Looked up again because a full table may have dropped the child. The work fields are
      // filled in before StartWorkDisplay is called.
      if (TMarn_ChildMan* child = ChildAt(IndexOfChild(record.Id))) {
        child->FWorkSlot = record.WorkSlot;
        child->FWorkTool = record.Tool;
        child->FWorkTicks = 0;
        child->FWorking = 1;
        child->FWorkTime = vr_NowTime;
        child->StartWorkDisplay();
      }
    }
  }
}

void TMarn_ChildManager::SetChildName(int32_t Id, const std::string& Text) {
  if (TMarn_ChildMan* child = ChildAt(IndexOfChild(Id))) child->SetName(Text);
}

// Only item slots 1, 3 and 6 are looks, kept at 0, 1 and 2; a change to another slot is ignored.
void TMarn_ChildManager::SetChildLook(int32_t Id, uint16_t ItemId, int32_t Slot, uint8_t Byte, uint16_t Value) {
  TMarn_ChildMan* child = ChildAt(IndexOfChild(Id));
  if (!child) return;
  int32_t look = -1;
  if (Slot == 1)
    look = 0;
  else if (Slot == 3)
    look = 1;
  else if (Slot == 6)
    look = 2;
  if (look < 0) return;
  child->FLooks[static_cast<size_t>(look)] = TChildLook{ItemId, Value, Byte};
}

// -- Following the owner --------------------------------------------------------------

int32_t TMarn_ChildManager::ShowChildOfMan(int32_t ChildId, int32_t Slot) {
  using namespace child_table_detail;
  if (Slot == -1) Slot = IndexOfChild(ChildId);
  TMarn_ChildMan* child = ChildAt(Slot);
  // A slot passed in may since have gone to another child, so the id is checked as well.
  if (!child || child->FId != ChildId) {
    int32_t playerId = 0;
    if (vr_KidManager && OwnerIdOfChild(ChildId, playerId)) vr_KidManager->ShowChildOfPlayer(playerId, -1);
    // The table is searched again in case the kid manager has just added the child; the result is
    // -1 if it has not.
    return IndexOfChild(ChildId);
  }
  int32_t manSlot = -1;
  if (Tvr_Man* man = OwnerManOfChild(ChildId, &manSlot)) {
    // This land position is set first in all cases. For a man in a cart, PutChildInCart then
    // replaces it with a closer one, radius 40 instead of 60, if the child is following. On a boat
    // the child takes the man's exact sea position.
    SpotBeside(man->FX, man->FY, 60, man->FDir, child->FX, child->FY);
    if (man->FPublicCart != 0) {
      PutChildInCart(manSlot, -1);
    } else if (man->FBoat != 0) {
      child->FBoat = man->FBoat;
      child->FSeaX = man->FSeaX;
      child->FSeaY = man->FSeaY;
    }
  }
  child->FMapId = CurrentMapOfChildren();
  return Slot;
}

// Mind the order of the arguments: Dir stands between X and Y here, and FollowManAtSea takes Y
// before X. All are plain integers, so a mix-up compiles.
void TMarn_ChildManager::FollowManTo(int32_t ChildId, int32_t X, int32_t Dir, int32_t Y) {
  using namespace child_table_detail;
  TMarn_ChildMan* child = ChildAt(IndexOfChild(ChildId));
  if (!child || child->FState != 0) return;
  int32_t tx = X, ty = Y;
  SpotBeside(X, Y, 60, Dir, tx, ty);
  child->WalkTo(tx, ty);
}

void TMarn_ChildManager::FollowManAtSea(int32_t Mode, int32_t ManId, int32_t Dir, int32_t Y, int32_t X) {
  using namespace child_table_detail;
  int32_t childId = 0;
  if (!ChildIdOfMan(ManId, childId)) return;
  TMarn_ChildMan* child = ChildAt(IndexOfChild(childId));
  if (!child) return;
  // Mode 1 walks the child to a spot near the point; other modes set it on the point at once.
  // Neither asks whether the child is in the following state, unlike FollowManTo.
  if (Mode == 1) {
    int32_t tx = X, ty = Y;
    SpotBeside(X, Y, 60, Dir, tx, ty);
    child->WalkToAtSea(tx, ty);
  } else {
    child->FSeaX = X;
    child->FSeaY = Y;
  }
}

void TMarn_ChildManager::LeapChildOfMan(int32_t ManId, int32_t X, int32_t Y) {
  using namespace child_table_detail;
  int32_t childId = 0;
  if (!ChildIdOfMan(ManId, childId)) return;
  TMarn_ChildMan* child = ChildAt(IndexOfChild(childId));
  if (!child || child->FState != 0) return;
  // The leap starts where the child stands and ends exactly at the given point, without a search
  // for a walkable spot.
  child->LeapTo(child->FX, child->FY, X, Y);
}

void TMarn_ChildManager::PutChildInCart(int32_t ManSlot, int32_t CartId) {
  using namespace child_table_detail;
  Tvr_Man* man = vr_Mans ? vr_Mans->ManAt(ManSlot) : nullptr;
  int32_t childId = 0;
  if (!man || !ChildIdOfMan(man->FId, childId)) return;
  TMarn_ChildMan* child = ChildAt(IndexOfChild(childId));
  if (!child || child->FState != 0) return;
  SpotBeside(man->FX, man->FY, 40, man->FDir, child->FX, child->FY);
  child->FDir = 4;
  // CartId -1 stands for the cart the man is in. A value other than 0 takes the child out of the
  // normal view, as Draw tests this field.
  child->FPublicCart = CartId == -1 ? man->FPublicCart : CartId;
}

void TMarn_ChildManager::SetChildBoat(int32_t ManId, int32_t Value) {
  int32_t childId = 0;
  if (!child_table_detail::ChildIdOfMan(ManId, childId)) return;
  // Value 0 takes the child off the boat, so that Draw shows it on land again. The sea position is
  // left as it was.
  if (TMarn_ChildMan* child = ChildAt(IndexOfChild(childId))) child->FBoat = Value;
}

void TMarn_ChildManager::PlaceChildAtSea(int32_t ManId, int32_t X, int32_t Y) {
  using namespace child_table_detail;
  int32_t childId = 0;
  if (!ChildIdOfMan(ManId, childId)) return;
  TMarn_ChildMan* child = ChildAt(IndexOfChild(childId));
  if (!child) return;
  SpotBeside(X, Y, 60, 6, child->FSeaX, child->FSeaY);
}

void TMarn_ChildManager::SetChildSpeed(int32_t ManId, int32_t Speed) {
  int32_t childId = 0;
  if (!child_table_detail::ChildIdOfMan(ManId, childId)) return;
  TMarn_ChildMan* child = ChildAt(IndexOfChild(childId));
  // In states 5 and 6 the child keeps its own speed whatever the owner's change.
  if (child && child->FState != 5 && child->FState != 6) child->FSpeed = Speed;
}

void TMarn_ChildManager::PlaceOwnChildOnMap(uint16_t Map, int32_t X, int32_t Y, uint8_t Dir, int32_t Speed) {
  using namespace child_table_detail;
  // Only a following own child moves along to the new map; in another state it keeps its map,
  // position and speed.
  if (!FOwnChild || FOwnChild->FState != 0) return;
  int32_t cx = X, cy = Y;
  SpotBeside(X, Y, 90, Dir, cx, cy);
  FOwnChild->PlaceAt(cx, cy, Dir);
  FOwnChild->FMapId = Map;
  FOwnChild->FSpeed = Speed;
}
