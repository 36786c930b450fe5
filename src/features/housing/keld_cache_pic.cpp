#include "features/housing/keld_cache_pic.h"

#include <cstdio>
#include <exception>

#include "base/file_log.h"
#include "battle/client/qm.h"
#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/keld_kdraw.h"
#include "platform/files.h"
#include "resources/plain_pic.h"
#include "world/scene/scene_ctrl.h"

namespace keld_cache_detail {

constexpr const char* kKeldArchives[TKKeld_CachePic::kArchives] = {"pic\\KComMrg3.Mrg", "pic\\KComMrg2.Mrg",
                                                                   "pic\\KComMrg.Mrg", "pic\\KComMrg4.Mrg"};

}  // namespace keld_cache_detail

TKKeld_CachePic::TKKeld_CachePic(TKeld_KDraw& Owner) : FOwner(Owner) {
  for (Tvr_Mem8bit& s : FSprites) s.SetKeyEnabled(1);
  for (size_t i = 0; i < FArchives.size(); ++i)
    if (platform::FileExists(keld_cache_detail::kKeldArchives[i]))
      FArchives[i] = Tvr_MrgFile::OpenOrEmpty(keld_cache_detail::kKeldArchives[i]);
}

std::string TKKeld_CachePic::PictureName(int32_t Id) {
  char text[24];
  std::snprintf(text, sizeof text, "t%05d", Id);
  return text;
}

int32_t TKKeld_CachePic::GetSlot(uint16_t PictureId) {
  for (int32_t i = 0; i < kSlots; ++i)
    if (FIds[static_cast<size_t>(i)] == PictureId) return i;
  const int32_t slot = FCursor;
  FIds[static_cast<size_t>(slot)] = PictureId;
  const std::string name = PictureName(PictureId);
  for (const std::unique_ptr<Tvr_MrgFile>& archive : FArchives) {
    if (!archive) continue;
    const int32_t entry = archive->IndexOf(name);
    if (entry < 0) continue;
    try {
      archive->Seek(entry, 0);
      FSprites[static_cast<size_t>(slot)].LoadFromMrg(*archive, entry);
    } catch (const std::exception& e) {
      WriteErrorLog("headquarters object picture " + name + ": " + e.what());
    }
    break;
  }
  FCursor = static_cast<uint8_t>((FCursor + 1) % kSlots);
  return slot;
}

void TKKeld_CachePic::DrawPiece(int32_t VX, int32_t VY, uint8_t /*State*/, int32_t ObjectIndex, uint8_t Checker,
                                uint8_t Tint, uint16_t PictureId, uint8_t /*ListKind*/, int32_t CellY, int32_t CellX) {
  const Tvr_Mem8bit& sprite = FSprites[static_cast<size_t>(GetSlot(PictureId))];
  if (!sprite.Pixels) return;
  int32_t cx = 0, cy = 0;
  TQM::CellCentre(cx, cy, CellX, CellY, -VX, -VY, FOwner.GridWidth(), FOwner.GridHeight());
  const RObjectPicInfo& info = FOwner.PicInfo(PictureId);
  const int32_t top = cy - sprite.Height + 16;
  const int32_t half = sprite.Width >= 97 ? sprite.Width / 2 : 0;
  int32_t left = cx;
  if (info.AnchorMode == 0)
    left = cx - half - 48;
  else if (info.AnchorMode == 1)
    left = cx - half;
  Tvr_PlainPic& back = BackBuffer;
  const uint8_t scene = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  if (scene == 7 || scene == 2) {
    if (Tint != 0)
      back.DrawPicTinted(left, top, sprite, 0x5000);
    else if (Checker != 0)
      back.DrawPicChecker(left, top, sprite);
    else
      back.DrawPic(left, top, sprite, 1);
    return;
  }
  // The normal view: the piece answers the mouse for its object's kind.
  TKeld_NPCModule* target = nullptr;
  if (vr_KBuildingNPC) {
    vr_KBuildingNPC->FCurrentKind = vr_KBuildingNPC->TemplateAt(ObjectIndex);
    target = vr_KBuildingNPC->ClickTarget(vr_KBuildingNPC->FCurrentKind);
  }
  back.DrawPicHit(target, FOwner.FMouseX, FOwner.FMouseY, left, top, sprite, 1);
}
