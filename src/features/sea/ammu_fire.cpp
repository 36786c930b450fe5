/*
 * Reads burst sprites out of the sea archives and plays each one once as a strip of frames. The
 * sprite cache hands out shared sprites, so many bursts of one kind draw from the same pixels
 * while each keeps its own frame, clock and position. Drawing drives the animation: both draw
 * methods call Step first, so a burst that is not drawn does not advance. Step sets FFinished
 * after the last frame, and from then on nothing is drawn; removal is left to the owner of the
 * burst.
 */
#include "features/sea/ammu_fire.h"

#include <algorithm>

#include "base/file_log.h"
#include "features/sea/boat_manager.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "platform/text_format.h"
#include "resources/mrg_file.h"
#include "resources/pixel_routines.h"
#include "resources/plain_pic.h"
#include "ui/now_time.h"

namespace {

// TMarn_BurstSprites::Get compares the table's archive by pointer, not by text, so the rows of
// kBurstKinds must name these constants and not repeat the path as a literal.
const char kMarnShipPath[] = "pic\\MarnShip.mrg";
const char kMarnShip01Path[] = "pic\\MarnShip01.mrg";
const char kItemNpc1Path[] = "pic\\ItemNpc1.mrg";

// Rows of kinds 1..16 at 0..15.
const std::array<TMarn_AmmuFire::TKindRow, 16> kBurstKinds = {{
    {"Ammu01", 70, 50, 8, kMarnShipPath},
    {"Ammu02", 230, 210, 14, kMarnShipPath},
    {"Ammu03", 250, 210, 17, kMarnShipPath},
    {"BigW", 78, 105, 5, kMarnShipPath},
    {"MinW", 58, 85, 5, kMarnShipPath},
    {"SmlW", 23, 48, 5, kMarnShipPath},
    {"mwood", 248, 247, 5, kMarnShip01Path},
    {"bwood", 320, 320, 7, kMarnShip01Path},
    {"bfire3", 120, 180, 10, kMarnShip01Path},
    {"bfire5", 110, 110, 10, kMarnShip01Path},
    {"sdrop", 100, 100, 6, kItemNpc1Path},
    {"sdman", 60, 60, 3, kItemNpc1Path},
    {"year9203", 80, 80, 14, kItemNpc1Path},
    {"torpedo1", 48, 48, 9, kMarnShipPath},
    {"torpedo2", 96, 96, 9, kMarnShipPath},
    {"torpedo3", 144, 144, 9, kMarnShipPath},
}};

}  // namespace

std::shared_ptr<Tvr_Mem8bit> LoadSeaSprite(Tvr_MrgFile* Archive, const char* Path, const std::string& Entry) {
  std::unique_ptr<Tvr_MrgFile> opened;
  // An archive opened here belongs to this call and closes on return; a caller's archive stays
  // open.
  if (!Archive) {
    opened = Tvr_MrgFile::OpenOrEmpty(Path);
    Archive = opened.get();
  }
  const int32_t index = Archive ? Archive->IndexOf(Entry) : -1;
  if (index < 0) {
    WriteErrorLog(vd::Format("%s: no sprite %s", Path, Entry.c_str()));
    return nullptr;
  }
  auto sprite = std::make_shared<Tvr_Mem8bit>();
  try {
    Archive->Seek(index, 0);
    sprite->LoadFromMrg(*Archive, index);
  } catch (const vd::RangeError& e) {
    WriteErrorLog(vd::Format("%s %s: %s", Path, Entry.c_str(), e.what()));
    return nullptr;
  }
  sprite->SetKeyEnabled(1);
  sprite->SetKeyColor(0);
  return sprite;
}

std::shared_ptr<Tvr_Mem8bit> TMarn_BurstSprites::Get(uint8_t Kind) {
  if (!TMarn_AmmuFire::KnownKind(Kind)) return nullptr;
  if (!FTried[Kind]) {
    // Marked before the load, so a sprite that fails is logged once and later calls return nullptr
    // without reading again.
    FTried[Kind] = 1;
    const TMarn_AmmuFire::TKindRow& row = kBurstKinds[Kind - 1u];
    Tvr_MrgFile* open = nullptr;
    // A null pointer here makes LoadSeaSprite open the row's path itself.
    if (Kind <= 10 && vr_BoatManager)
      open = row.Archive == kMarnShipPath ? vr_BoatManager->FShipArchive.get() : vr_BoatManager->FShipArchive01.get();
    FSprites[Kind] = LoadSeaSprite(open, row.Archive, row.Entry);
  }
  return FSprites[Kind];
}

TMarn_AmmuFire::TMarn_AmmuFire(uint8_t Kind, std::shared_ptr<Tvr_Mem8bit> Sprite)
    : FKind(Kind), FFrameTime(vr_NowTime), FSprite(std::move(Sprite)) {
  if (KnownKind(Kind)) {
    const TKindRow& row = kBurstKinds[Kind - 1u];
    FFrameWidth = row.Width;
    FFrameHeight = row.Height;
    FLastFrame = row.LastFrame;
  }
}

void TMarn_AmmuFire::Step() {
  if (FFinished) return;
  const uint32_t now = vr_NowTime;
  // Kinds 11..16 change frame after more than 60 ms and return before the ship-following code.
  // Kind 12 has last frame 3, so it shows frames 0..3 and finishes on the fourth change. One call
  // moves one frame at most, however late it comes.
  if (FKind >= 11) {
    if (now - FFrameTime > 60) {
      ++FFrame;
      if (FFrame > FLastFrame) {
        FFrame = 0;
        FFinished = 1;
      }
      FFrameTime = now;
    }
    return;
  }
  if (now - FFrameTime > 100) {
    ++FFrame;
    FFrameTime = now;
    if (FFrame > FLastFrame) {
      FFinished = 1;
      // Runs once per burst, because the FFinished check at the top stops later calls.
      if (FKind == 7 || FKind == 8) SpawnSplashes();
    }
  }
  // When the ship is no longer found, the burst keeps its last position.
  if (FAttachedSlot < 0 || !vr_BoatManager) return;
  if (FNpc) {
    if (const TMarn_NpcBoat* npc = vr_BoatManager->NpcShipAt(FAttachedSlot)) {
      FX = npc->FX - FOffsetX;
      FY = npc->FY - FOffsetY;
    }
  } else if (const TMarn_Boat* ship = vr_BoatManager->BoatAt(FAttachedSlot)) {
    FX = ship->FX - FOffsetX;
    FY = ship->FY - FOffsetY;
  }
}

void TMarn_AmmuFire::SpawnSplashes() const {
  TMarn_BoatManager* world = vr_BoatManager;
  if (!world) return;
  vd::Random& rng = vd::Rng();
  for (int round = 0; round < 2; ++round) {
    const auto r = [&rng] { return static_cast<int32_t>(rng.Next(100)); };
    int32_t a = r(), b = r();
    world->AddShipFire(0, 6, 0, FY - b + 100, FX - a + 60);
    a = r(), b = r();
    world->AddShipFire(0, 6, 0, FY + b + 240, FX + a + 200);
    a = r(), b = r();
    world->AddShipFire(0, 6, 0, FY - b + 100, FX + a + 200);
    a = r(), b = r();
    world->AddShipFire(0, 6, 0, FY + b + 240, FX - a + 60);
  }
}

void TMarn_AmmuFire::DrawOnShip(int32_t ViewX, int32_t ViewY) {
  Step();
  if (FFinished || !FSprite || !BackBuffer.Pixels) return;
  const int32_t top = FFrameHeight * FFrame;
  BackBuffer.DrawPicRectAdd(FX - ViewX, FY - ViewY, *FSprite, TRect{0, top, FFrameWidth, top + FFrameHeight}, 1);
}

void TMarn_AmmuFire::DrawFree(int32_t ViewX, int32_t ViewY) {
  Step();
  if (FFinished || !FSprite || !FSprite->Pixels || !BackBuffer.Pixels) return;
  // The frame within the sprite, then clipped to the map's part of the screen.
  const int32_t top = FFrameHeight * FFrame;
  // The table's frame size is cut to the sprite's real size, so a picture smaller than its row is
  // not read past its end.
  TRect src{0, top, std::min<int32_t>(FFrameWidth, FSprite->Width),
            std::min<int32_t>(top + FFrameHeight, FSprite->Height)};
  int32_t dx = FX - ViewX, dy = FY - ViewY;
  const int32_t clipRight = std::min(800, BackBuffer.Width), clipBottom = std::min(490, BackBuffer.Height);
  // With dx = -20 the source starts at column 20 and is drawn at 0.
  if (dx < 0) {
    src.Left -= dx;
    dx = 0;
  }
  if (dy < 0) {
    src.Top -= dy;
    dy = 0;
  }
  // With dx = 780 and a right edge of 800, at most 20 columns remain.
  src.Right = std::min(src.Right, src.Left + clipRight - dx);
  src.Bottom = std::min(src.Bottom, src.Top + clipBottom - dy);
  if (src.Left >= src.Right || src.Top >= src.Bottom) return;
  BlitAddKey565(FSprite->Pixels, BackBuffer.Pixels, src, dx, dy, FSprite->KeyColor, FSprite->Pitch, BackBuffer.Pitch);
}
