// The resource work areas among the placed map objects: the server's add and
// remove records, their looks by resource item, the walking blocks around
// their anchors, their three-copy drawing and caption, and the click that
// starts the automatic work or asks for the authorised workers.
#include <string>

#include "base/file_log.h"
#include "data/item_table.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/item_npc.h"
#include "features/professions/permit_worker_form.h"
#include "features/professions/radar.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace work_area_detail {

// These values serve as FState of an area and are passed on as the work kind to StartWork and
// ToolFitsKind.
constexpr uint8_t kWood = 1, kFish = 2, kOre = 3, kSeeds = 4;
// Bytes per record: item 2, owner 4, id 2, x 2, y 2 and action 1.
constexpr size_t kWorkAreaRecord = 13;

struct TWorkAreaLookRow {
  uint16_t Low, High;
  uint8_t Kind, Variant;  // a wood variant is the first of two
};
// The bounds are inclusive and the ranges have gaps; an id in a gap, such as 59031, gets the
// default look of WorkAreaLook. Wood steps by two because that method adds 0 or 1, so 59340 gives
// variant 3 or 4 and must not run into the next row's 5.
constexpr TWorkAreaLookRow kWorkAreaLooks[] = {
    {59001, 59030, kOre, 1},   {59034, 59063, kOre, 2},   {59067, 59096, kOre, 3},   {59301, 59330, kWood, 1},
    {59334, 59363, kWood, 3},  {59367, 59396, kWood, 5},  {59501, 59510, kFish, 9},  {59511, 59520, kFish, 10},
    {59521, 59530, kFish, 11}, {59601, 59630, kSeeds, 1}, {59634, 59663, kSeeds, 2}, {59667, 59696, kSeeds, 3},
};

void WorkAreaNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Gives 0 while there is no own figure.
int32_t OwnManIdOfWorld() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : 0;
}

void ResetCursorKind() {
  if (vr_Cursor) vr_Cursor->SetKind(0);
}

}  // namespace work_area_detail

using namespace work_area_detail;

// -- The object ----------------------------------------------------------------------------

int32_t TMarn_ItemNpc::AnchorCount() const {
  // Must agree with how many FAnchors SetUpWorkArea fills, since IsWorkAreaBlock reads exactly
  // this many. Fish gives 0, so a fish area never blocks walking although it is drawn three times.
  switch (FState) {
    case kWood:
      return 1;
    case kOre:
    case kSeeds:
      return 3;
    default:
      return 0;
  }
}

void TMarn_ItemNpc::DrawWorkArea(int32_t VX, int32_t VY) {
  if (!vr_ItemNpcManager || !BackBuffer.Pixels) return;
  const int32_t x = FLeft - VX, y = FTop - VY;
  // A row outside the table falls back to row 0 instead of indexing past it.
  const std::array<int16_t, 4>& off = vr_ItemNpcManager->FOffsets[FOffsetRow < 3 ? FOffsetRow : 0];
  // Without a menu handler the mouse counts as (-1, -1), a point outside the screen.
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX : -1;
  const int32_t my = MenuHandler ? MenuHandler->FMouseY : -1;
  std::string name;
  TRect source{};
  const int32_t frame = FFrame;
  switch (FState) {
    case kFish:
      // The six frames share three pictures, yet the source row still follows the frame itself:
      // frame 4 uses "rfish" with rows 384 to 480.
      name = frame == 0 || frame == 3 ? "yfish" : frame == 1 || frame == 4 ? "rfish" : "bfish";
      source = TRect{0, 96 * frame, 48, 96 * frame + 96};
      break;
    case kOre:
      name = StripName();
      source = TRect{0, 48 * frame, 96, 48 * frame + 48};
      break;
    default:
      name = StripName();
      break;
  }
  const Tvr_Mem8bit* pic = vr_ItemNpcManager->Picture(name);
  if (!pic || !pic->Pixels) return;
  // Wood and seeds show the whole picture, so their source can be set only once the picture is
  // known to be there.
  if (FState == kWood || FState == kSeeds) source = TRect{0, 0, pic->Width, pic->Height};
  FFrameRect = source;
  const int32_t copies = FState == kWood ? 1 : 3;
  // The offsets are relative to the first copy. SetUpWorkArea places the ore and seeds anchors
  // with the same offset row, which keeps the blocks under the drawn copies.
  const std::array<std::array<int32_t, 2>, 3> at = {{{x, y}, {x + off[0], y + off[1]}, {x + off[2], y + off[3]}}};
  for (int32_t k = 0; k < copies; ++k)
    BackBuffer.DrawPicRectHit(this, mx, my, at[static_cast<size_t>(k)][0], at[static_cast<size_t>(k)][1], *pic, source,
                              1);
}

// Runs as a chain of early exits, so the order decides which notice the player sees: reach comes
// before energy, and both come before the right to work here. A click that passes them all hands
// the area and the tool to the skill object.
void TMarn_ItemNpc::ClickWorkArea() {
  Ttolv_HighLevelSkill* skill = vr_HighLevelSkill;
  if (!skill || !vr_Role1) return;
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX : 0;
  const int32_t my = MenuHandler ? MenuHandler->FMouseY : 0;
  const int32_t vx = vr_MapCtrl ? vr_MapCtrl->FViewX : 0;
  const int32_t vy = vr_MapCtrl ? vr_MapCtrl->FViewY : 0;
  // 1. An ore area takes only clicks on a footprint.
  if (FState == kOre && !(vr_ItemNpcManager && vr_ItemNpcManager->IsSpotTaken(vx + mx, vy + my))) return;
  // 2, 3. Reach and energy.
  if (!skill->InReach(mx, my)) {
    WorkAreaNotice(GBK("距离太远，无法工作或授权"));
    ResetCursorKind();
    return;
  }
  if (!skill->HasWorkEnergy()) {
    WorkAreaNotice(GBK("(精力不足)无法工作"));
    ResetCursorKind();
    return;
  }
  const int32_t cursorKind = vr_Cursor ? vr_Cursor->Kind : 0;
  const uint16_t tool = vr_Role1->FToolId;
  const bool owner = OwnManIdOfWorld() == FOwnerId;
  // 4. An authorised worker with a fitting tool gets ready; a stranger is
  // refused and goes no further.
  if (vr_Role1->FWorkAreaId == FId && FId != 0) {
    if (cursorKind != 0 && Ttolv_HighLevelSkill::ToolFitsKind(tool, FState)) skill->SetWorkState(0);
  } else if (!owner) {
    WorkAreaNotice(GBK("你无法在此资源区工作"));
    return;
  }
  // 5. The owner.
  if (owner) {
    // Cursor kind 0 means no tool is in use. Seeds are worked that way and start at once with tool
    // 0, while wood and ore ask the server about the permitted workers, unless that form is
    // already open.
    if (cursorKind == 0) {
      if (FState == kFish) return;
      if (FState == kSeeds) {
        skill->StartWork(4, static_cast<uint16_t>(FId), 0, 0, 0);
      } else if (!vr_PermitWorkerForm) {
        // The chosen object is noted before the request goes out.
        if (vr_CommandForm) vr_CommandForm->FChosenObject = FId;
        if (vr_MsgSender) vr_MsgSender->SendCmd160_7(Tvr_MsgSender::PackWord(FId));
      }
    } else {
      // Seeds are not worked with a tool cursor, so this click ends here.
      if (FState == kSeeds) return;
      if (Ttolv_HighLevelSkill::ToolFitsKind(tool, FState)) skill->SetWorkState(0);
    }
  }
  // 6, 7. Work starts only from the ready state.
  if (skill->FWorkState != 0) return;
  if (vr_SceneCtrl) vr_SceneCtrl->StartAction(vr_NowTime);
  skill->FWorkKind = FState;
  // LoadWorkAreas compares this id with each removed area to tell whether the current work has
  // lost its ground.
  skill->FWorkAreaId = static_cast<uint16_t>(FId);
  skill->StartWork(FState, static_cast<uint16_t>(FId), tool, vr_Role1->FToolValue, vr_Role1->FToolByte);
}

// -- The manager ---------------------------------------------------------------------------

void TMarn_ItemNpcManager::WorkAreaLook(uint16_t ItemId, uint8_t& Kind, uint8_t& Variant) {
  // Set first, so an item id outside the table still gets a drawable look.
  Kind = kOre;
  Variant = 1;
  for (const TWorkAreaLookRow& r : kWorkAreaLooks) {
    if (ItemId < r.Low || ItemId > r.High) continue;
    Kind = r.Kind;
    Variant = r.Variant;
    if (Kind == kWood) Variant = static_cast<uint8_t>(Variant + vd::Rng().Next(2));
    return;
  }
}

void TMarn_ItemNpcManager::SetUpWorkArea(TMarn_ItemNpc& Area, TSortPoint& Sort, int32_t X, int32_t Y) const {
  // Turns map pixels into 16-pixel cells, the unit IsWorkAreaBlock tests in.
  auto anchor = [](int32_t AX, int32_t AY) {
    return TMarn_ItemNpc::TAnchor{static_cast<int16_t>(AX / 16), static_cast<int16_t>(AY / 16)};
  };
  switch (Area.FState) {
    case kWood:
      // The picture corner, the sort point and the anchor are set apart from each other. Wood at
      // (800, 600) is drawn from (704, 380), sorts at (704, 615) and has its anchor at cell (49,
      // 36), which blocks cells 49 to 53 in rows 36 and 37.
      Area.FLeft = X - 96, Area.FTop = Y - 220;
      Sort = {X - 96, Y + 15};
      Area.FOffsetRow = 0;
      Area.FAnchors[0] = anchor(X - 16, Y - 12);
      break;
    case kFish:
      Area.FLeft = X - 32, Area.FTop = Y - 25;
      Sort = {X, Y - 25};
      Area.FOffsetRow = 2;
      Area.FFrameDelay = 250;
      break;
    default: {
      Area.FLeft = X - 25, Area.FTop = Y - 32;
      Sort = {X - 25, Y};
      // The row must be chosen before FOffsets is read below, because the second and third anchors
      // come from it.
      Area.FOffsetRow = Area.FState == kOre ? 2 : 0;
      const std::array<int16_t, 4>& off = FOffsets[Area.FOffsetRow];
      Area.FAnchors = {anchor(X, Y), anchor(X + off[0], Y + off[1]), anchor(X + off[2], Y + off[3])};
      break;
    }
  }
}

// Each anchor is the upper left cell of a block five cells wide and two high, with the far edges
// excluded. Slots below the high-water mark can be empty, hence the null test.
bool TMarn_ItemNpcManager::IsWorkAreaBlock(int32_t BX, int32_t BY) const {
  for (int32_t i = 0; i < FHighWater; ++i) {
    const TMarn_ItemNpc* o = FObjects[static_cast<size_t>(i)].get();
    if (!o || o->FKind != TMarn_ItemNpc::kWorkArea) continue;
    for (int32_t k = 0; k < o->AnchorCount(); ++k) {
      const TMarn_ItemNpc::TAnchor& a = o->FAnchors[static_cast<size_t>(k)];
      if (a.X <= BX && BX < a.X + 5 && a.Y <= BY && BY < a.Y + 2) return true;
    }
  }
  return false;
}

void TMarn_ItemNpcManager::LoadWorkAreas(const std::string& Records) {
  if (Records.size() % kWorkAreaRecord != 0)
    WriteErrorLog("work areas: " + std::to_string(Records.size() % kWorkAreaRecord) + " trailing bytes dropped");
  const auto word = [&](size_t At) {
    // Low byte first. The unsigned casts keep a byte of 0x80 or more from being sign-extended:
    // 0x2C 0x01 gives 300.
    return static_cast<uint16_t>(static_cast<uint8_t>(Records[At]) | static_cast<uint8_t>(Records[At + 1]) << 8);
  };
  const int32_t own = OwnManIdOfWorld();
  // The bound admits whole records only, so the trailing bytes logged above are never read.
  for (size_t at = 0; at + kWorkAreaRecord <= Records.size(); at += kWorkAreaRecord) {
    const uint16_t item = word(at);
    const int32_t owner = static_cast<int32_t>(word(at + 2) | static_cast<uint32_t>(word(at + 4)) << 16);
    const uint16_t id = word(at + 6);
    const int32_t x = word(at + 8), y = word(at + 10);
    const uint8_t action = static_cast<uint8_t>(Records[at + 12]);
    // The own area the radar was looking for has come: the radar is done.
    if (owner == own && vr_Radar && vr_Radar->FResourceId == id) vr_Radar->Close();
    uint8_t kind = 0, variant = 0;
    WorkAreaLook(item, kind, variant);
    if (action == 1) {
      // The pictures are loaded when the first area is added, not before.
      if (!FLoaded[TMarn_ItemNpc::kWorkArea]) LoadPictures(TMarn_ItemNpc::kWorkArea);
      TMarn_ItemNpc* area = ObjectAt(AddObject(id, TMarn_ItemNpc::kWorkArea, x, y, variant, kind));
      if (!area) continue;
      area->FItemId = item;
      area->FOwnerId = owner;
      // Only a slot up to 30000 is used to look up a name; otherwise the caption stays empty.
      area->FCaption = ItemSlotOfId(item) <= 30000 ? ItemRecordOfId(item).Name.str() : std::string();
    } else if (action == 2) {
      Ttolv_HighLevelSkill* skill = vr_HighLevelSkill;
      const bool authorised = vr_Role1 && vr_Role1->FWorkAreaId == id;
      // Either sign is enough: the role is authorised for this area, or the skill was last started
      // on it. Then the authorisation, the work state, the cursor and the running action are all
      // reset, so that nothing goes on referring to the area removed below.
      if (authorised || (skill && skill->FWorkAreaId == id)) {
        if (vr_Role1) vr_Role1->FWorkAreaId = 0;
        if (skill) {
          // Leaves the ready state 0, which ClickWorkArea demands before it starts work.
          skill->SetWorkState(1);
          skill->FResultEntry = 0;
        }
        if (vr_Cursor) {
          vr_Cursor->SetKind(0);
          vr_Cursor->SetActionMode(false);
        }
        if (vr_SceneCtrl) vr_SceneCtrl->FActionOn = 0;
        WorkAreaNotice(GBK("你的工作区已被回收了"));
        if (vr_Role1) vr_Role1->FWorkState = 0;
      }
      RemoveObject(id, TMarn_ItemNpc::kWorkArea);
    }
  }
}
