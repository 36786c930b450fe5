// Player stalls among the placed map objects: the stall of one of ten
// styles with its sign board, up to ten goods laid out in front of it as
// the owner's ground items, the owner's caption and a speech bubble that
// shows the sign lines one after the other.
#include <algorithm>
#include <array>
#include <string>

#include "app/game_set.h"
#include "base/file_log.h"
#include "features/professions/item_npc.h"
#include "platform/code_page.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/gd_item_manager.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace item_npc_detail {
// Places and removes player stalls, lays out their goods and draws the stall, its board and its
// speech bubble. PlaceStall does the work for both kinds of stall: it hands the goods to the
// ground item manager under the owner's id, adds the object and marks the owner's man; RemoveStall
// undoes all three by the same id. A sign stall also copies the pending sign fields of the
// manager, which therefore have to be filled before AddSignStall. DrawStallSign turns the lines by
// itself as it draws.
std::string TwoDigits(const char* Head, int32_t N);
}  // namespace item_npc_detail

namespace stall_object_detail {

constexpr size_t kStallMostGoods = 10;
constexpr size_t kStallGoodsEntry = 3;
// One bit of a man's FMarks; it is set and cleared alone so that his other marks survive.
constexpr uint8_t kStallStallMark = 8;
constexpr uint8_t kStallKeeperFacing = 4;  // down, toward his goods
constexpr uint8_t kStallGoodsAttribute = 200;
constexpr uint8_t kStallGoodsKindBase = 20;
constexpr uint32_t kStallLineMs = 3000;
constexpr size_t kStallSignLines = 5;

struct StallTOffset {
  int16_t X, Y;
};

// The goods layout rows 1..6 (goods 1..10 each) and the row of each style.
constexpr std::array<std::array<StallTOffset, kStallMostGoods>, 6> kStallGoodsRows = {{
    {{{47, 13}, {28, 47}, {87, 21}, {135, 4}, {73, 63}, {127, 44}, {182, 22}, {128, 83}, {176, 63}, {221, 45}}},
    {{{40, 31}, {87, 14}, {122, 0}, {95, 40}, {134, 19}, {134, 53}, {171, 39}, {140, 75}, {192, 62}, {219, 35}}},
    {{{21, 34}, {67, 9}, {109, 3}, {151, 3}, {191, 16}, {230, 36}, {188, 57}, {145, 72}, {102, 66}, {61, 54}}},
    {{{35, 53}, {76, 34}, {118, 24}, {160, 6}, {203, 0}, {106, 74}, {146, 63}, {183, 47}, {222, 37}, {208, 88}}},
    {{{37, 35}, {81, 19}, {121, 8}, {74, 56}, {118, 46}, {162, 28}, {123, 85}, {164, 67}, {203, 34}, {207, 72}}},
    {{{89, 0}, {140, 0}, {188, 4}, {228, 28}, {217, 74}, {173, 91}, {125, 94}, {75, 87}, {32, 61}, {42, 15}}},
}};
// Maps style minus 1 to a layout row counted from 1. Styles 3, 4, 6, 7 and 8 share row 3.
constexpr std::array<uint8_t, 10> kStallStyleRow = {1, 2, 3, 3, 4, 3, 3, 3, 5, 6};
// The sign board of each style from the stall's draw origin.
constexpr std::array<StallTOffset, 10> kStallSignOffsets = {{{140, -42},
                                                             {162, -26},
                                                             {151, -46},
                                                             {174, -50},
                                                             {174, -50},
                                                             {172, -47},
                                                             {151, -46},
                                                             {151, -46},
                                                             {150, -30},
                                                             {168, -57}}};

bool StallKnownStyle(uint8_t Style) {
  return Style >= 1 && Style <= 10;
}

Tvr_Man* StallManOfId(int32_t Id) {
  return vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(Id)) : nullptr;
}

// The goods of a stall at (X, Y) as its owner's ground items; positions
// that would fall outside the map's 16-bit coordinates are left out.
void StallLayOutGoods(int32_t Id, int32_t X, int32_t Y, uint8_t Style, const std::string& Goods) {
  if (!StallKnownStyle(Style) || !vr_GdItemManager) return;
  // Both tables count from 0, hence the two subtractions. Style 5 gives row 4, whose first offset
  // is {35, 53}, so its first good lies at X - 80, Y + 78. StallKnownStyle must have passed before
  // this lookup.
  const auto& row = kStallGoodsRows[kStallStyleRow[Style - 1u] - 1u];
  const size_t count = std::min(Goods.size() / kStallGoodsEntry, kStallMostGoods);
  for (size_t k = 0; k < count; ++k) {
    const auto byteAt = [&](size_t i) { return static_cast<uint8_t>(Goods[k * kStallGoodsEntry + i]); };
    const uint8_t kind = byteAt(0);
    const uint16_t item = static_cast<uint16_t>(byteAt(1) | byteAt(2) << 8);
    // A good's number becomes its ground kind above 20: 0 would lie as no
    // stall's good, and one past 235 would wrap onto the kinds of lying
    // items, which anybody may pick up.
    if (kind == 0 || kind > 0xFF - kStallGoodsKindBase) {
      WriteErrorLog("stall of " + std::to_string(Id) + ": goods " + std::to_string(k + 1) + " numbered " +
                    std::to_string(kind) + ", left out");
      // A good left out keeps its place empty; the following ones are not moved up, as k picks the
      // position.
      continue;
    }
    const int32_t gx = X + row[k].X - 115, gy = Y + row[k].Y + 25;
    if (gx < 0 || gy < 0 || gx > 0xFFFF || gy > 0xFFFF) {
      WriteInfoLog("stall of " + std::to_string(Id) + ": goods " + std::to_string(k + 1) + " off the map");
      continue;
    }
    vr_GdItemManager->AddOwnedItem(item, 0, static_cast<uint8_t>(kind + kStallGoodsKindBase), Id, kStallGoodsAttribute,
                                   static_cast<uint16_t>(gy), static_cast<uint16_t>(gx));
  }
}

}  // namespace stall_object_detail

using namespace stall_object_detail;

void TMarn_ItemNpcManager::PlaceStall(int32_t Id, int32_t X, int32_t Y, uint8_t Style, uint8_t State,
                                      const std::string& Goods, bool Sign) {
  StallLayOutGoods(Id, X, Y, Style, Goods);
  // The object stands 60 lower than the given point, while the goods are laid out from the
  // unshifted Y.
  TMarn_ItemNpc* stall = ObjectAt(AddObject(Id, TMarn_ItemNpc::kStall, X, Y + 60, Style, State));
  if (stall && StallKnownStyle(Style)) {
    // The board's position is kept in map coordinates, so drawing only has to subtract the view.
    // An unknown style has no offset and is not drawn by DrawStall either.
    stall->FSignX = stall->FLeft + kStallSignOffsets[Style - 1u].X;
    stall->FSignY = stall->FTop + kStallSignOffsets[Style - 1u].Y;
  }
  if (stall && Sign) {
    stall->FSignLines = FPendingLines;
    stall->FLineCount = FPendingLineCount;
    stall->FLineColor = FPendingColor;
    stall->FOwnerName = FPendingOwner;
    stall->FLineIndex = 0;
    stall->FLineTick = 0;
  }
  Tvr_Man* man = StallManOfId(Id);
  // A man already marked is left alone, so placing his stall again does not turn him a second
  // time.
  if (!man || (man->FMarks & kStallStallMark) != 0) return;
  man->FMarks = static_cast<uint8_t>(man->FMarks | kStallStallMark);
  // Only the keeper of a stall without sign lines is turned to face his goods; a sign stall leaves
  // his direction unchanged.
  if (!Sign) man->FDir = kStallKeeperFacing;
}

void TMarn_ItemNpcManager::AddStall(int32_t Id, int32_t X, int32_t Y, uint8_t Style, uint8_t State,
                                    const std::string& Goods) {
  PlaceStall(Id, X, Y, Style, State, Goods, false);
}

void TMarn_ItemNpcManager::AddSignStall(int32_t Id, int32_t X, int32_t Y, uint8_t Style, uint8_t State,
                                        const std::string& Goods) {
  PlaceStall(Id, X, Y, Style, State, Goods, true);
}

void TMarn_ItemNpcManager::RemoveStall(int32_t Id) {
  // The object and the goods go first and without regard to the man, so they disappear even if he
  // is not known here.
  RemoveObject(Id, TMarn_ItemNpc::kStall);
  if (vr_GdItemManager) vr_GdItemManager->RemoveByOwner(Id, -1);
  Tvr_Man* man = StallManOfId(Id);
  // Without the mark there is nothing to undo, and the player's own FStallOpen is then left
  // untouched too.
  if (!man || (man->FMarks & kStallStallMark) == 0) return;
  man->FMarks = static_cast<uint8_t>(man->FMarks & ~kStallStallMark);
  const Tvr_Man* own = Tvr_Role::OwnMan();
  if (own && own->FId == Id && vr_ControlForm) vr_ControlForm->FStallOpen = 0;
}

int32_t TMarn_ItemNpcManager::BubblePicture(bool Right) {
  // The reference points at the cached id of the chosen side, so the assignment below fills the
  // member itself. The value -2 means not looked up yet; any other result is kept and not asked
  // for again.
  int32_t& id = Right ? FBubbleRight : FBubbleLeft;
  if (id == -2) id = WidgetCanvas().PictureId(Right ? "vendor04" : "vendor03");
  return id;
}

void TMarn_ItemNpc::DrawStall(int32_t VX, int32_t VY) {
  if (!StallKnownStyle(FVariant)) return;
  if (const Tvr_Mem8bit* pic = vr_ItemNpcManager->Picture(StripName()); pic && pic->Pixels)
    BackBuffer.DrawPic(FLeft - VX, FTop - VY, *pic, 1);
  if (const Tvr_Mem8bit* sign = vr_ItemNpcManager->Picture("Vendor22"); sign && sign->Pixels)
    BackBuffer.DrawPic(FSignX - VX, FSignY - VY, *sign, 1);
}

void TMarn_ItemNpc::NextSignLine() {
  FLineIndex = FLineIndex >= kStallSignLines - 1 ? 0 : static_cast<uint8_t>(FLineIndex + 1);
  if (!FSignLines[FLineIndex].empty()) return;
  for (size_t k = FLineIndex + 1u; k < kStallSignLines; ++k)
    if (!FSignLines[k].empty()) {
      FLineIndex = static_cast<uint8_t>(k);
      return;
    }
  for (size_t k = 0; k < kStallSignLines; ++k)
    if (!FSignLines[k].empty()) {
      FLineIndex = static_cast<uint8_t>(k);
      return;
    }
}

void TMarn_ItemNpc::DrawStallSign(int32_t VX, int32_t VY) {
  const int32_t x = FLeft - VX, y = FTop - VY;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const bool names = vr_GameSet && vr_GameSet->Special(TSpecialOption::ShowNames) != 0;
  const bool ctrl = vr_ControlForm && vr_ControlForm->FCtrlHeld != 0;
  // The owner's caption is drawn before the tests below, so it also appears for a stall without
  // sign lines.
  if (names || ctrl) canvas.DrawText(0, x + 110, y - 70, 0, 0xFFE0, 0, 200, 15, FOwnerName + " " + GBK("的摊位"), true);
  if (FLineCount == 0 || x < -200 || x > 1000 || y < -120 || y > 720) return;
  // A stall in the left part of the view gets its bubble on the right and the other way round,
  // with picture and text shifted together.
  const bool right = x < 400;
  const uint8_t scene = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  const int32_t by = scene == 0 ? y - 140 : scene == 1 ? y - 155 : y;
  if (vr_ItemNpcManager)
    canvas.DrawPicture(vr_ItemNpcManager->BubblePicture(right), right ? x + 140 : x - 10, by, true);
  // Reached only for stalls near the view, so the lines stand still while the stall is far outside
  // it.
  if (vr_NowTime - FLineTick > kStallLineMs) {
    FLineTick = vr_NowTime;
    NextSignLine();
  }
  if (FLineIndex < kStallSignLines)
    canvas.DrawText(0, right ? x + 162 : x, by + 15, 0, FLineColor, 0, 100, 25, FSignLines[FLineIndex], true);
}
