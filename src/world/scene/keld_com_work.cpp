// The gathering-work pictures of the outdoor map follow the state of the
// work: felled trees show a stump, dug-out ore a heap of stones, fished-out
// spots disappear, and on the farm maps each plot shows its growth stage and
// the produce of the seed sown in it.
#include "resources/plain_pic.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/keld_work.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace keld_com_work_detail {

constexpr int32_t kStumpPicture = 12;       // "KTree"
constexpr int32_t kSmallStumpPicture = 13;  // "KSTree"
constexpr int32_t kStonesPicture = 0;       // "DropStone"

bool InRange(int32_t N, int32_t Low, int32_t High) {
  return N >= Low && N <= High;
}

// The produce picture of a plot by the seed sown in it: entries up to 11 of
// the crop pictures, from 12 on the numbered work pictures.
int32_t ProducePictureOf(int32_t ItemId) {
  if (InRange(ItemId, 16121, 16125) || ItemId == 44201 || ItemId == 44231 || InRange(ItemId, 59601, 59630) ||
      InRange(ItemId, 59634, 59663) || InRange(ItemId, 59667, 59696))
    return 9;
  switch (ItemId) {
    case 44202:
      return 8;
    case 44203:
      return 6;
    case 44204:
      return 11;
    case 44205:
      return 7;
    case 44211:
      return 10;
    case 44229:
      return 18;
    default:
      break;
  }
  if (InRange(ItemId, 44218, 44221)) return ItemId - 44206;
  if (InRange(ItemId, 44222, 44228)) return ItemId - 44210;
  if (InRange(ItemId, 55001, 55003)) return ItemId - 54985;
  if (InRange(ItemId, 55028, 55048)) return ItemId - 55009;
  return 0;
}

const Tvr_Mem8bit* ProducePicture(const TKeld_Draw& Owner, int32_t H) {
  if (H <= 11) return &Owner.WorkPictures[static_cast<size_t>(H)];
  const auto k = static_cast<size_t>(H - 12);
  return k < Owner.WorkPictures2.size() ? &Owner.WorkPictures2[k] : nullptr;
}

int32_t OwnMapId() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->NowMap : 0;
}

// The drawer is only used on outdoor maps; without a scene controller the
// scene counts as one.
bool IsOutdoorScene() {
  return !vr_SceneCtrl || vr_SceneCtrl->FSceneKind == 0;
}

// The resource flag of the work area of Kind at a screen point of the
// drawer's view: -1 when no area of that kind holds the point.
int32_t AreaResourceAt(const TKeld_Draw& Owner, int32_t X, int32_t Y, int32_t Kind) {
  if (!Keld_Work) return -1;
  const int32_t viewX = vr_MapCtrl ? vr_MapCtrl->FViewX : Owner.FirstCol * 48 + Owner.OffsetX;
  const int32_t viewY = vr_MapCtrl ? vr_MapCtrl->FViewY : Owner.FirstRow * 48 + Owner.OffsetY;
  const int32_t area = Keld_Work->FindArea(X + viewX, Y + viewY, Kind);
  if (area < 0) return -1;
  const uint8_t* flag = Keld_Work->SpotAt(Kind, area);
  return flag ? *flag : -1;
}

}  // namespace keld_com_work_detail

void TKeld_Com::DrawWorkState(TKeld_Draw& Owner, int32_t X, int32_t Y, int32_t /*DrawIndex*/) {
  using namespace keld_com_work_detail;
  if (OwnMapId() / 100 == 95) {
    // Farm maps: the list-0 placements are the plots 1..20. Plots beyond the
    // table, and states without a stage picture, show the picture itself.
    const TKeld_Plot* plot = Keld_Work ? Keld_Work->PlotAt(Owner.CurrentObject) : nullptr;
    if (!plot || plot->State == 0 || plot->State >= Owner.WorkPictures.size()) return;
    BackBuffer.DrawPic(X, Y, Owner.WorkPictures[plot->State], 1);
    if (const Tvr_Mem8bit* produce = ProducePicture(Owner, ProducePictureOf(plot->CropId)))
      BackBuffer.DrawPic(X + 24, Y, *produce, 1);
    DrawnByWork = true;
    return;
  }
  const bool outdoor = IsOutdoorScene();
  if (InRange(PictureId, 3545, 3549)) {
    // A tree still standing in its chopping area is drawn as it is.
    if (outdoor && AreaResourceAt(Owner, X, Y, 1) > 0) return;
    const int32_t stump = PictureId <= 3547 ? kStumpPicture : kSmallStumpPicture;
    BackBuffer.DrawPic(X + 48, Y + 144, Owner.WorkPictures[static_cast<size_t>(stump)], 1);
    DrawnByWork = true;
  } else if (InRange(PictureId, 3555, 3557)) {
    if (outdoor && AreaResourceAt(Owner, X, Y, 3) == 0) {
      BackBuffer.DrawPic(X, Y + 24, Owner.WorkPictures[kStonesPicture], 1);
      DrawnByWork = true;
    }
  } else if (InRange(PictureId, 3558, 3571)) {
    // A fished-out spot is hidden.
    if (outdoor && OwnMapId() != 9804 && AreaResourceAt(Owner, X, Y, 2) == 0) DrawnByWork = true;
  }
}
