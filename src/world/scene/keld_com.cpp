// Drawing one catalogue picture of the outdoor map: the animation frame of its
// draw position, the decoded picture from the drawer's 50-slot cache (loaded
// from the Keld_Com archives on first use) and the mouse tests of the work
// and child picks.
#include <memory>

#include "base/file_log.h"
#include "platform/range_error.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "world/own/child_manager.h"
#include "world/scene/keld_draw.h"

namespace keld_com_detail {

// The slot holding picture Id, -1 when none.
int32_t FindCacheSlot(const TKeld_Draw& Owner, int32_t Id) {
  for (int32_t s = 0; s < TKeld_Draw::kPictureCacheSlots; ++s)
    if (Owner.PictureCache[static_cast<size_t>(s)].Id == Id) return s;
  return -1;
}

// Loads Name from the first Keld_Com archive that holds it (newest edition
// first). Nothing found, or a damaged entry, gives an empty picture.
std::unique_ptr<Tvr_Mem8bit> LoadComPicture(TKeld_Draw& Owner, const std::string& Name) {
  auto picture = std::make_unique<Tvr_Mem8bit>();
  for (const std::unique_ptr<Tvr_MrgFile>& archive : Owner.ComArchives) {
    if (!archive) continue;
    const int32_t index = archive->IndexOf(Name);
    if (index < 0) continue;
    try {
      archive->Seek(index, 0);
      picture->LoadFromMrg(*archive, index);
    } catch (const vd::RangeError& e) {
      WriteErrorLog(archive->Path + ": map picture " + Name + " refused: " + e.what());
      picture = std::make_unique<Tvr_Mem8bit>();
    }
    break;
  }
  picture->SetKeyEnabled(1);
  return picture;
}

}  // namespace keld_com_detail

bool TKeld_Com::Draw(TKeld_Draw& Owner, int32_t X, int32_t Y, int32_t DrawIndex) {
  using namespace keld_com_detail;
  Owner.HoverPictureId = -1;
  DrawnByWork = false;
  if (FrameCount != 255) StepFrame(Owner, DrawIndex);
  if (PictureId >= 3544 && PictureId <= 3571) DrawWorkState(Owner, X, Y, DrawIndex);

  int32_t slot = FindCacheSlot(Owner, PictureId);
  if (slot >= 0) {
    if (!DrawnByWork)
      BackBuffer.DrawPicRect(X, Y, *Owner.PictureCache[static_cast<size_t>(slot)].Picture, SourceRect, 1);
  } else {
    slot = Owner.NextCacheSlot;
    TKeld_Draw::TPictureSlot& fresh = Owner.PictureCache[static_cast<size_t>(slot)];
    fresh.Id = PictureId;
    fresh.Picture = LoadComPicture(Owner, Name);
    if (!DrawnByWork) BackBuffer.DrawPicRect(X, Y, *fresh.Picture, SourceRect, 1);
    Owner.TrimPictureCache();
    Owner.NextCacheSlot = (slot + 1) % TKeld_Draw::kPictureCacheSlots;
  }
  const Tvr_Mem8bit& picture = *Owner.PictureCache[static_cast<size_t>(slot)].Picture;
  const bool hasPicture = picture.Pixels != nullptr;

  const int32_t px = (MenuHandler ? MenuHandler->FMouseX : 0) - X;
  const int32_t py = (MenuHandler ? MenuHandler->FMouseY : 0) - Y;
  const bool inside = MenuHandler && px >= 0 && py >= 0 && px < Width && py < Height;

  if (Owner.WorkPick) {
    // The first work picture hit in a frame wins until the next frame.
    if (Owner.HoverWorkKind != -1) return false;
    if (inside) {
      if (!hasPicture) return false;
      // The first frame of an animated picture is the one tested.
      if (!picture.IsKeyAt(px, py, 0)) {
        Owner.HoverPictureId = PictureId;
        Owner.SetHoverWorkKind();
        return true;
      }
    }
  }
  if (Owner.ChildPick && Owner.ChildPickValue == -1) {
    if (inside) {
      if (!hasPicture) return false;
      if (picture.IsKeyAt(px, py, 0)) {
        if (vr_Cursor) vr_Cursor->SetKind(64);
        Owner.HoverWorkKind = -1;
        Owner.ChildPickValue = -1;
      } else {
        Owner.HoverPictureId = PictureId;
        Owner.SetHoverWorkKind();
        if (vr_Cursor) vr_Cursor->SetKind(67);
        Owner.ChildPicked = true;
        Owner.ChildPickValue = vr_ChildManager ? vr_ChildManager->FWorkKind : 0;
        return true;
      }
    } else {
      Owner.HoverWorkKind = -1;
      Owner.ChildPickValue = -1;
    }
  } else {
    Owner.HoverWorkKind = -1;
    Owner.ChildPickValue = -1;
  }
  return false;
}

void TKeld_Com::StepFrame(TKeld_Draw& Owner, int32_t DrawIndex) {
  // A picture without frames keeps the rectangle it has.
  if (FrameCount == 0) return;
  const auto pos = static_cast<size_t>(((DrawIndex % 1024) + 1024) % 1024);
  int32_t delay = Owner.DelayTable[pos] + static_cast<int8_t>(FrameDelay);
  if (delay <= 0) delay = 2;
  if ((Owner.FrameCounter + 1) % delay == 0)
    Owner.PhaseTable[pos] = static_cast<uint8_t>((Owner.PhaseTable[pos] + 1) % FrameCount);
  const int32_t frame = Owner.PhaseTable[pos] % FrameCount;
  SourceRect = Rect(SourceRect.Left, frame * Height, SourceRect.Left + Width, (frame + 1) * Height);
}
