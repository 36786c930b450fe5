// The shipyard's pictures (pic\MarnBoat.mrg), the screen drawing and the
// animation of the parts in making.
#include "base/file_log.h"
#include "features/sea/build_ship.h"
#include "platform/range_error.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "ui/now_time.h"

namespace build_ship_draw_detail {

// Loads the shipyard's pictures from an open archive into the screen object and paints them on the
// back buffer, the background first and the making window last. SetUpPictures has to run before
// anything shows: it opens the archive and sets FPicturesLoaded, without which Draw and
// AnimateBuilders return at once. The Show and Load methods turn the current slots, rows and
// positions into pictures, so one of them must run again after such a record changes.
// AnimateBuilders advances the stages and figure frames, and Draw uses these numbers to cut the
// right piece out of each strip.
constexpr char kYardArchive[] = "pic\\MarnBoat.mrg";
// Part pictures are strips of three 52 x 52 stages; figures eight 50 x 50 frames downward.
constexpr int32_t kPartSide = 52;
constexpr int32_t kFigureSide = 50;
constexpr uint32_t kStageMs = 10000;
constexpr uint32_t kFigureMs = 60;

// The last of the three stages, x 104 to 156 of the strip.
const TRect kThirdStage = {2 * kPartSide, 0, 3 * kPartSide, kPartSide};

// The draw helpers dereference the picture, so both the object and its pixels must exist; a
// picture that is not loaded is skipped.
bool YardPicReady(const TMarn_BuildShip::TShipPic& Pic) {
  return Pic && Pic->Pixels;
}

void DrawYardPic(int32_t X, int32_t Y, const TMarn_BuildShip::TShipPic& Pic, uint8_t Mode) {
  if (YardPicReady(Pic)) BackBuffer.DrawPic(X, Y, *Pic, Mode);
}

void DrawYardPicRect(int32_t X, int32_t Y, const TMarn_BuildShip::TShipPic& Pic, const TRect& Src) {
  if (YardPicReady(Pic)) BackBuffer.DrawPicRect(X, Y, *Pic, Src, 1);
}

// A finished part: its third stage, or the whole picture for ids from 100 on.
void DrawFinishedPart(int32_t X, int32_t Y, const TMarn_BuildShip::TShipPic& Pic, uint16_t PartId) {
  if (PartId >= 100)
    DrawYardPic(X, Y, Pic, 1);
  else
    DrawYardPicRect(X, Y, Pic, kThirdStage);
}

}  // namespace build_ship_draw_detail

using namespace build_ship_draw_detail;

// The new picture is built apart and moved into Pic as the last step, so Pic never holds a
// half-loaded one. A caller that wants no picture at all must reset Pic itself, as ShowRowPictures
// does.
void TMarn_BuildShip::LoadPicture(TShipPic& Pic, const std::string& Entry) {
  if (!FArchive) return;
  const int32_t index = FArchive->IndexOf(Entry);
  if (index < 0) {
    WriteErrorLog(std::string(kYardArchive) + ": no picture " + Entry);
    return;
  }
  // A missing or damaged picture leaves the previous one in place.
  auto pic = std::make_unique<Tvr_Mem8bit>();
  try {
    FArchive->Seek(index, 0);
    pic->LoadFromMrg(*FArchive, index);
  } catch (const vd::RangeError& e) {
    WriteErrorLog(std::string(kYardArchive) + ": picture " + Entry + ": " + e.what());
    return;
  }
  pic->SetKeyEnabled(1);
  pic->SetKeyColor(0);
  Pic = std::move(pic);
}

void TMarn_BuildShip::SetUpPictures() {
  // The old pictures go first, since a failed load below would otherwise leave one of them on the
  // screen.
  FreePictures();
  FArchive = Tvr_MrgFile::OpenOrEmpty(kYardArchive);
  LoadPicture(FBackground, "bsea001");
  LoadPicture(FEmptyPic, "Empty");
  LoadPicture(FEmptyCellPic, "Empty03");
  LoadPicture(FNamePlatePic, "bname");
  LoadPicture(FBackdropPic, "bcomp1");
  ClearState();
  // Raised last: FreePictures cleared it, and drawing and animation stay off until it is set.
  FPicturesLoaded = 1;
}

void TMarn_BuildShip::FreePictures() {
  FPicturesLoaded = 0;
  for (TShipPic* p : {&FBackground, &FEmptyPic, &FEmptyCellPic, &FNamePlatePic, &FBackdropPic, &FMakingPic}) p->reset();
  for (auto& p : FFigurePics) p.reset();
  for (auto& p : FPositionPics) p.reset();
  for (auto& p : FSlotPics) p.reset();
  for (auto& p : FGroup1Pics) p.reset();
  for (auto& p : FGroup2Pics) p.reset();
  for (auto& p : FCellPics) p.reset();
  // Without the archive LoadPicture does nothing until SetUpPictures opens it again.
  FArchive.reset();
}

void TMarn_BuildShip::LoadPositionPicture(int32_t P) {
  const TMarn_BuildPartRd& pos = Position(P);
  LoadPicture(FPositionPics[static_cast<size_t>(P - 1)], pos.PartId ? pos.PicName : std::string("BEmpty"));
}

void TMarn_BuildShip::LoadSlotPictures() {
  for (int32_t s = 1; s <= 12; ++s) {
    const TMarn_BuildPartRd& slot = Slot(s);
    // A slot that is empty and not open matches neither case and keeps the picture it had.
    if (slot.PartId != 0)
      LoadPicture(FSlotPics[static_cast<size_t>(s - 1)], slot.PicName);
    else if (slot.Open)
      LoadPicture(FSlotPics[static_cast<size_t>(s - 1)], "Empty");
  }
  ShowGroup1(FGroup1First);
  ShowGroup2(FGroup2First);
}

void TMarn_BuildShip::ShowRowPictures(int32_t First) {
  // Seven rows from First on must fit into the twelve, so First runs from 1 to 6.
  vd::CheckIndex(First, 1, kStockRows - kCells + 1);
  for (int32_t c = 1; c <= kCells; ++c) {
    const int32_t row = First + c - 1;
    const TMarn_BuildPartRd& entry = Stock(row, RowEntry(row));
    auto& pic = FCellPics[static_cast<size_t>(c - 1)];
    if (entry.PartId != 0) {
      LoadPicture(pic, entry.PicName);
    } else {
      // LoadPicture would keep the old image, so an empty cell is reset by hand. It cannot stay
      // the selected cell either.
      pic.reset();
      if (c == FSelectedCell) FSelectedCell = 0;
    }
  }
}

void TMarn_BuildShip::ShowGroup1(int32_t First) {
  // The highest start, 23, shows slots 23 to 27, where this group ends.
  vd::CheckIndex(First, kCabinSlot, 23);
  for (int32_t k = 0; k < 5; ++k) {
    const TMarn_BuildPartRd& slot = Slot(First + k);
    LoadPicture(FGroup1Pics[static_cast<size_t>(k)], slot.PartId ? slot.PicName : std::string("Empty"));
  }
}

void TMarn_BuildShip::ShowGroup2(int32_t First) {
  // Four slots from 39 on end at 42, the last hull slot.
  vd::CheckIndex(First, 28, 39);
  for (int32_t k = 0; k < 4; ++k) {
    const TMarn_BuildPartRd& slot = Slot(First + k);
    LoadPicture(FGroup2Pics[static_cast<size_t>(k)], slot.PartId ? slot.PicName : std::string("Empty"));
  }
}

// Slots 1 to 12 have a picture each. Slots 13 to 27 and 28 to 42 share the pictures of a scrolled
// group, so the whole visible group is reloaded, even when S itself is scrolled out of view.
void TMarn_BuildShip::ShowSlot(int32_t S) {
  if (S <= 12) {
    const TMarn_BuildPartRd& slot = Slot(S);
    LoadPicture(FSlotPics[static_cast<size_t>(S - 1)], slot.PartId ? slot.PicName : std::string("Empty"));
  } else if (S <= 27) {
    ShowGroup1(FGroup1First);
  } else {
    ShowGroup2(FGroup2First);
  }
}

void TMarn_BuildShip::SetPartPicture(uint16_t PartId) {
  LoadPicture(FMakingPic, ShipPartPictureName('m', PartId));
}

void TMarn_BuildShip::Draw() {
  if (!FPicturesLoaded || !BackBuffer.Pixels) return;
  DrawYardPic(0, 0, FBackground, 0);
  DrawYardPic(32, 12, FNamePlatePic, 1);
  for (int32_t p = 1; p <= kPositions; ++p) {
    const size_t i = static_cast<size_t>(p - 1);
    // At stage 0 AnimateBuilders has not yet started the position, and the source rectangle below
    // would begin at x -52.
    if (!Position(p).Present || FStage[i] < 1) continue;
    const TRect at = PositionRect(p);
    // Stage 2 cuts x 52 to 104 out of the part's strip.
    DrawYardPicRect(at.Left + 5, at.Top + 5, FPositionPics[i],
                    TRect{kPartSide * (FStage[i] - 1), 0, kPartSide * FStage[i], kPartSide});
    // The figure goes over the part; frame 3 cuts y 150 to 200.
    DrawYardPicRect(at.Left + 13, at.Top + 17, FFigurePics[i],
                    TRect{0, kFigureSide * FFigureFrame[i], kFigureSide, kFigureSide * (FFigureFrame[i] + 1)});
  }
  for (int32_t n = 1; n <= 12; ++n) {
    const TMarn_BuildPartRd& slot = Slot(n);
    const TRect at = HullRect(n);
    if (slot.Open) DrawYardPic(at.Left, at.Top, FEmptyPic, 1);
    DrawFinishedPart(at.Left + 5, at.Top + 5, FSlotPics[static_cast<size_t>(n - 1)], slot.PartId);
  }
  for (int32_t n = 13; n <= kHullRects; ++n) {
    const TRect at = HullRect(n);
    // The rectangle stays put while its slot scrolls: with FGroup2First 28, rectangle 19 shows
    // slot 29 and takes FGroup2Pics[1].
    if (Slot(SlotOfRect(n)).Open) DrawYardPic(at.Left, at.Top, FEmptyPic, 1);
    const TShipPic& pic = n <= 17 ? FGroup1Pics[static_cast<size_t>(n - 13)] : FGroup2Pics[static_cast<size_t>(n - 18)];
    DrawYardPicRect(at.Left + 5, at.Top + 5, pic, kThirdStage);
  }
  for (int32_t c = 1; c <= kCells; ++c) {
    const TRect at = CellRect(c);
    DrawFinishedPart(at.Left + 5, at.Top + 5, FCellPics[static_cast<size_t>(c - 1)], CellEntry(c).PartId);
  }
  // Drawn last so that the making window covers the yard.
  if (FMakingOpen) {
    DrawYardPic(200, 25, FBackdropPic, 1);
    DrawYardPic(385, 90, FMakingPic, 1);
  }
}

// A call moves a position on by one stage at most and restarts its clock at that moment, so a long
// pause does not skip a stage. The unsigned differences stay right when the clock wraps past zero.
void TMarn_BuildShip::AnimateBuilders() {
  if (!FPicturesLoaded) return;
  const uint32_t now = vr_NowTime;
  for (int32_t p = 1; p <= kPositions; ++p) {
    const size_t i = static_cast<size_t>(p - 1);
    const TMarn_BuildPartRd& pos = Position(p);
    if (!pos.Present) continue;
    // The first stage comes with the first frame, the next ones every ten seconds.
    if (FStage[i] < 3 && (FStage[i] == 0 || now - FStageTime[i] > kStageMs)) {
      ++FStage[i];
      FStageTime[i] = now;
      const int32_t category = pos.PartId / 10;
      // Ids 10 to 19 and 60 to 69 keep the figure they have. Loading happens only on a stage
      // change, which spares reading the archive every frame.
      if (category != 1 && category != 6 && FStage[i] >= 2)
        LoadPicture(FFigurePics[i], FStage[i] == 2 ? "P001" : "P002");
    }
    if (now - FFigureTime[i] > kFigureMs) {
      FFigureFrame[i] = static_cast<uint8_t>((FFigureFrame[i] + 1) % 8);
      FFigureTime[i] = now;
    }
  }
}
