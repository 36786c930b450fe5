// Special appearances: NPCs, creatures, transformations, mounts and single
// pictures drawn from the NPC archives by appearance id, with their shadows
// and extra pieces.
#include "resources/mainrole.h"
#include "resources/mainrole_appearance_rules.h"
#include "resources/plain_pic.h"

namespace {

// Kinds 1 to 3 give the pictures 66002 to 66004.
constexpr int32_t kRoundShadowBase = 66001;  // + shadow kind 1..3
constexpr int32_t kMountShadow = 65005;
constexpr int32_t kCompanionPiece = 41378;

bool In(int32_t id, int32_t lo, int32_t hi) {
  return id >= lo && id <= hi;
}

// Any direction outside 0 to 7 becomes 4. The tables indexed by direction below have eight entries
// and no check of their own, so this has to run before they are used.
int32_t NormaliseDirection(int32_t Direction) {
  return Direction >= 0 && Direction <= 7 ? Direction : 4;
}

// Figures that draw their own ground and so never get a shadow.
bool NeverShadowed(int32_t id) {
  return In(id, 10680, 10698) || In(id, 10723, 10784) || id == 10788 || id == 10790 || id == 10791;
}

// Mounted figures whose sets carry their own shadow.
bool MountWithoutShadow(int32_t id) {
  return In(id, 10546, 10552) || id == 10568 || id == 10569 || id == 10589 || In(id, 10614, 10617) || id == 10788;
}

// Appearances with shadow sets of their own (kinds 5 and 6).
bool HasShadowSet(int32_t id) {
  return In(id, 20500, 20506) || In(id, 20509, 20514) || In(id, 20516, 20518) || In(id, 20581, 20592);
}

// Action and direction rules of appearances with fewer sets than directions.
void NormaliseActionAndDirection(int32_t id, bool small, uint8_t& action, int32_t& direction) {
  // These have four directions: 0 to 7 fold to 0 to 3, so 6 and 7 both use 3. The action is forced
  // to standing whatever was asked for.
  if (In(id, 10664, 10667) || In(id, 10727, 10730)) {
    action = 2;
    direction /= 2;
  } else if (id == 10689 || In(id, 10717, 10722) || In(id, 10761, 10771)) {
    // One direction only: dividing by 8 turns 0 to 7 into 0.
    action = 2;
    direction /= 8;
  } else if (id == 42015 || id == 42016) {
    // Four directions again, but the requested action is kept.
    direction /= 2;
  } else if (!small && (id == 10700 || id == 10709 || id == 10713 || id == 10714)) {
    // Their sets are turned by one direction.
    direction = direction == 0 ? 7 : direction - 1;
  }
}

// Where the mount shadow of a mounted figure goes: X offset c and Y.
void MountShadowPlace(int32_t id, uint8_t kind, int32_t direction, int32_t y0, bool small, int32_t& c, int32_t& ys) {
  struct Place {
    int16_t Y, C;
  };
  // 10786 attacking turns about its rider: Y from the anchor and X offset by direction.
  static constexpr Place kTurning[2][8] = {
      {{-88, 35}, {-88, 20}, {-78, 0}, {-68, 0}, {-68, 0}, {-68, 10}, {-68, 30}, {-68, 35}},
      {{-35, 40}, {-40, 15}, {-38, 0}, {-25, 0}, {-20, 0}, {-20, 10}, {-20, 26}, {-20, 30}},
  };
  // The general case, which the id ranges below override. Y is counted from the unadjusted anchor
  // y0, not from the Y at which the figure itself is drawn.
  c = 0;
  ys = y0 - (small ? 20 : 68);
  if (id == 10561 || In(id, 10570, 10588) || id == 15063) {
    ys = y0 - (small ? 40 : 88);
  } else if (In(id, 10590, 10596)) {
    ys = y0 - (small ? 60 : 108);
  } else if (id == 10786) {
    if (kind == 3) {
      // At full size direction 0 gives ys = y0 - 88 and c = 35; direction 2 gives y0 - 78 and 0.
      // The direction must already be within 0 to 7.
      const Place& p = kTurning[small ? 1 : 0][direction];
      ys = y0 + p.Y;
      c = p.C;
    } else {
      ys = y0 - (small ? 15 : 48);
    }
  } else if (id == 10787) {
    ys = small ? (kind == 2 ? y0 - 8 : y0 + 18) : (kind == 2 ? y0 - 32 : y0);
  } else if (id == 10789) {
    ys = small ? y0 : y0 - 56;
  } else if (id == 10792) {
    ys = small ? y0 : y0 - 32;
  } else if (id == 10793) {
    ys = y0 - (small ? 32 : 86);
  }
}

// The four pieces of the great mount 20484, one per pair of directions: the
// piece id, its X offset and its Y from the anchor, full and three-quarter size.
struct MountPiece {
  int32_t Id;
  int16_t X, Y, SmallY;
};
// Indexed by direction. Directions four apart share a picture but not its place: 1 and 5 both use
// 65007, at (-14, -44) and (-2, -38) in full size.
constexpr MountPiece kMountPieces[8] = {
    {65006, -4, -68, -1}, {65007, -14, -44, -2}, {65008, -19, -51, -3}, {65009, -14, -54, -3},
    {65006, -4, -63, -4}, {65007, -2, -38, 0},   {65008, -8, -51, 0},   {65009, -8, -60, -4},
};

}  // namespace

void Tmainrole::DrawSpecialPiece(int32_t X, int32_t Y, void* Owner, int32_t Id, uint8_t Kind, int32_t Direction,
                                 int32_t Frame, Tvr_PlainPic& Pic, uint8_t Remap, uint8_t Checker) {
  // At full size the per-id placement of AdjustSpecial is not applied on this path;
  // DrawSpecialWhole applies it before it calls here.
  DrawSpecialFrame(X, Y, Owner, Id, Kind, Direction, Frame, Pic, Remap, Checker, false);
}

void Tmainrole::DrawSpecialPieceSmall(int32_t X, int32_t Y, void* Owner, int32_t Id, uint8_t Kind, int32_t Direction,
                                      int32_t Frame, Tvr_PlainPic& Pic, uint8_t Remap, uint8_t Checker) {
  DrawSpecialFrame(X, Y, Owner, Id, Kind, Direction, Frame, Pic, Remap, Checker, true);
}

void Tmainrole::DrawSpecialFrame(int32_t X, int32_t Y, void* Owner, int32_t Id, uint8_t Kind, int32_t Direction,
                                 int32_t Frame, Tvr_PlainPic& Pic, uint8_t Remap, uint8_t Checker, bool Small) {
  Frame = ReduceSpecialFrame(Kind, Id, Frame);
  Direction = NormaliseDirection(Direction);
  if (Small) {
    // From DrawSpecialWhole Y arrives as y0 - 4 plus any adjustment, so an unadjusted small figure
    // hangs from y0 - 43, against y0 - 52 at full size.
    Y -= 39;
    AdjustSpecial(X, Y, Id, Kind, Direction, Frame, 0);
  }
  // A missing set falls back to the walking set, then to the standing set.
  int32_t slot;
  GetSpecialSet(Id, Kind, Direction, slot);
  if (slot < 0) {
    GetSpecialSet(Id, 1, Direction, slot);
    // The frame was reduced for the requested kind, so it is wrapped to 0 to 7 for the replacement
    // set: 10 becomes 2. The wrapped number also serves the standing set if that is tried next.
    Frame %= 8;
  }
  if (slot < 0) GetSpecialSet(Id, 2, Direction, slot);
  if (slot < 0) return;
  // The slot holds only until the next Get on the special cache, so no other set may be requested
  // between here and the drawing call.
  const TSpecialSlot& s = Special_.Slots[static_cast<size_t>(slot)];
  const uint8_t* pixels = s.Set.FrameAt(Frame);
  // This test also protects the Records access below, because FrameAt returns nullptr for a frame
  // number outside the set.
  if (!pixels) return;
  const FrameRecord& rec = s.Set.Records[static_cast<size_t>(Frame)];
  int32_t x, y;
  if (!Small) {
    x = X + rec.dx;
    y = Y + rec.dy;
    // Corrections for single ids, on top of the offsets stored in the frame.
    if (Id == 10677) {
      x -= 10;
      y += 20;
    } else if (Id == 10660) {
      y += 20;
    } else if (Id == 20484) {
      y -= 20;
    } else if (Id == 42103) {
      y += 32;
    } else if (Id == 42105) {
      y += 13;
    } else if (In(Id, 65006, 65009)) {
      // Adds to the offset from kMountPieces: for direction 0 the piece hangs from y0 - 68 - 15 =
      // y0 - 83 before its own dy.
      y -= 15;
    }
  } else {
    // Multiplying before dividing keeps small offsets alive: 3 gives 9 / 4 = 2, where dividing
    // first would give 0. Division rounds toward zero, so -5 gives -3.
    x = X + (3 * rec.dx) / 4;
    y = Y + (3 * rec.dy) / 4;
    // Here 10660 and 10677 move by half their full-size correction, while 42103 and 42105 keep the
    // same pixel values as at full size.
    if (Id == 10660) {
      y += 10;
    } else if (Id == 10677) {
      x -= 5;
      y += 10;
    } else if (Id == 42103) {
      y += 32;
    } else if (Id == 42105) {
      y += 13;
    }
  }
  // Serial and Frame identify the decoded frame. The palette key is 0 because the colours are the
  // set's own and not a look's palette record.
  DecodeAndDraw(x, y, {&rec, pixels, s.Palette.data(), s.Set.Serial, Frame, 0}, Remap, Checker, Small, Owner, Pic);
}

void Tmainrole::DrawSpecial(int32_t X, int32_t Y, void* Owner, int32_t Id, uint8_t Action, int32_t Direction,
                            int32_t Frame, Tvr_PlainPic& Pic, uint8_t Remap, uint8_t Checker, uint8_t DrawMain,
                            uint8_t AllowShadow, uint8_t ShadowKind, uint8_t ShadowDY) {
  DrawSpecialWhole(X, Y, Owner, Id, Action, Direction, Frame, Pic, Remap, Checker, DrawMain, AllowShadow, ShadowKind,
                   ShadowDY, false);
}

void Tmainrole::DrawSpecialSmall(int32_t X, int32_t Y, void* Owner, int32_t Id, uint8_t Action, int32_t Direction,
                                 int32_t Frame, Tvr_PlainPic& Pic, uint8_t Remap, uint8_t Checker, uint8_t DrawMain,
                                 uint8_t AllowShadow, uint8_t ShadowKind, uint8_t ShadowDY) {
  DrawSpecialWhole(X, Y, Owner, Id, Action, Direction, Frame, Pic, Remap, Checker, DrawMain, AllowShadow, ShadowKind,
                   ShadowDY, true);
}

void Tmainrole::DrawSpecialWhole(int32_t X, int32_t Y, void* Owner, int32_t Id, uint8_t Action, int32_t Direction,
                                 int32_t Frame, Tvr_PlainPic& Pic, uint8_t Remap, uint8_t Checker, uint8_t DrawMain,
                                 uint8_t AllowShadow, uint8_t ShadowKind, uint8_t ShadowDY, bool Small) {
  // The shift sees the action and direction as requested, before they are folded. It also comes
  // before y0 is taken, so shadows and main piece start from the same shifted anchor.
  SpecialAnchorShift(Id, Action, Direction, Small, X, Y);
  NormaliseActionAndDirection(Id, Small, Action, Direction);
  Frame = ReduceSpecialFrame(Action, Id, Frame);
  if (NeverShadowed(Id)) AllowShadow = 0;
  // Tested after the folding above, so ids whose action is forced to 2 draw even for an action
  // outside 1 to 3.
  if (Action < 1 || Action > 3) return;
  Direction = NormaliseDirection(Direction);
  // The unadjusted anchor is kept because several branches below set Y from it again, which
  // discards the vertical part of AdjustSpecial.
  const int32_t y0 = Y;
  Y = y0 - (Small ? 4 : 52);
  // Standing sets hold every frame twice.
  if (Action == 2 && Id != 44093) Frame /= 2;
  uint8_t kind = Action;
  // Moves X and Y for this id. A result other than 0 skips the whole shadow block, including the
  // heights it would set.
  uint8_t r = AdjustSpecial(X, Y, Id, kind, Direction, Frame, Small ? 0 : 1);

  // Every extra piece goes through the piece drawing of this size.
  auto piece = [&](int32_t px, int32_t py, int32_t id, uint8_t k, int32_t dir, int32_t frame, uint8_t checker) {
    if (Small)
      DrawSpecialPieceSmall(px, py, Owner, id, k, dir, frame, Pic, Remap, checker);
    else
      DrawSpecialPiece(px, py, Owner, id, k, dir, frame, Pic, Remap, checker);
  };

  // This block also decides the height of the main piece. A figure reaching the last branch is
  // drawn from y0 - 68 at full size, but from the adjusted y0 - 52 when shadows are off.
  // Everything here is drawn before the main piece and so lies beneath it.
  if (AllowShadow != 0 && r == 0) {
    if (ShadowKind >= 1 && ShadowKind <= 3) {
      // Round shadows are single pictures, drawn at full size in both sizes.
      DrawSpecialPiece(X, Y + (Small ? 19 : 69) + ShadowKind, Owner, kRoundShadowBase + ShadowKind, 4, 0, 0, Pic, Remap,
                       0);
    } else if (IsMountClass(Id)) {
      // A mount with its own shadow keeps the adjusted Y and gets no extra piece.
      if (!MountWithoutShadow(Id)) {
        int32_t c, ys;
        MountShadowPlace(Id, kind, Direction, y0, Small, c, ys);
        // For 10570 at full size this is X - 4 and y0 - 88 + ShadowDY. ShadowDY is used by this
        // shadow alone.
        piece(X + c - 4, ys + ShadowDY, kMountShadow, 4, 0, 0, 1);
        if (Small)
          Y = Id == 10123 ? y0 - 9 : y0 - 12;
        else if (Id == 10123)
          Y = y0 - 38;
      }
    } else {
      if (Id == 20484) {
        // The direction was normalised above, which keeps this index within the eight entries.
        const MountPiece& m = kMountPieces[Direction];
        piece(X + m.X, y0 + (Small ? m.SmallY : m.Y), m.Id, 4, 0, 0, 1);
        if (Small) Y = y0 - 12;
      } else if (HasShadowSet(Id) || Id == 42104 || Id == 42106) {
        // Attacking has no shadow kind of its own and borrows the walking one: kinds 1 and 3 give
        // 5, kind 2 gives 6.
        uint8_t shadowKind = kind == 2 ? 6 : 5;
        if (!Small) {
          piece(X, Y, Id, shadowKind, Direction, Frame, 1);
        } else if (Id == 42104 || Id == 42106) {
          // The figure goes to y0 - 12 and its shadow to y0 - 11, the same one pixel lower as in
          // the branch below.
          Y = y0 - 12;
          piece(X, y0 - 11, Id, shadowKind, Direction, Frame, 1);
        } else {
          piece(X, Y + 1, Id, shadowKind, Direction, Frame, 1);
        }
      } else if (In(Id, 20601, 20609)) {
        // The walking shadow serves every action here, standing included.
        piece(X, Y, Id, 5, Direction, Frame, 1);
      } else if (Id == 41094 || Id == 41095) {
        // The extra picture is full size in both cases: the small branch calls DrawSpecialPiece
        // directly because piece would scale it. Only the full-size branch passes Checker on.
        if (Small)
          DrawSpecialPiece(X, Y, Owner, Id, 4, Direction, Frame, Pic, Remap, 0);
        else
          piece(X, Y, Id, 4, Direction, Frame, Checker);
      } else if (!Small && In(Id, 41192, 41194)) {
        // Indexed from 41192, so 41193 is placed at y0 - 14.
        static constexpr int32_t kLift[3] = {40, 14, 8};
        Y = y0 - kLift[Id - 41192];
      } else if (!Small && Id == 42021) {
        Y = y0 - 288;
      } else if (!Small && In(Id, 66002, 66004)) {
        piece(X, Y, Id, kind, Direction, Frame, 1);
      } else {
        Y = y0 - (Small ? 20 : 68);
      }
      // Uses the Y chosen just above, so the companion lines up with the main piece. It belongs to
      // the shadow block and is left out when AllowShadow is 0.
      if (In(Id, 41379, 41390)) piece(X, Y, kCompanionPiece, kind, Direction, Frame, 0);
    }
  }
  // Only the value 1 draws the main piece, whereas DrawSpecialSmallChecker accepts any value but
  // 0.
  if (DrawMain == 1) piece(X, Y, Id, kind, Direction, Frame, Checker);
}

void Tmainrole::DrawSpecialSmallChecker(int32_t X, int32_t Y, void* Owner, int32_t Id, uint8_t Kind, int32_t Direction,
                                        int32_t Frame, Tvr_PlainPic& Pic, uint8_t Remap, uint8_t DrawMain,
                                        uint8_t AllowShadow) {
  // Frames simply wrap at 8 here. Standing then halves them, so frame 7 becomes 3.
  Frame %= 8;
  Direction = NormaliseDirection(Direction);
  if (Kind < 1 || Kind > 3) return;
  const int32_t y0 = Y;
  Y = y0 - 4;
  if (Kind == 2 && Id != 44093) Frame /= 2;
  uint8_t r = AdjustSpecial(X, Y, Id, Kind, Direction, Frame, 0);
  if (AllowShadow != 0 && r == 0) {
    Y = y0 - 20;
    // True for ids 10000 to 19999. Their shadow goes to y0 - 20 and the figure to y0 - 12; other
    // ids stay at y0 - 20 without a shadow.
    if (Id / 10000 == 1) {
      DrawSpecialPieceSmall(X - 4, y0 - 20, Owner, kMountShadow, 4, 0, 0, Pic, Remap, 1);
      Y = y0 - 12;
    }
  }
  if (DrawMain != 0) DrawSpecialPieceSmall(X, Y, Owner, Id, Kind, Direction, Frame, Pic, Remap, 1);
}

void Tmainrole::DrawSpecialOnSurface(int32_t X, int32_t Y, void* Owner, int32_t Id, uint8_t Action, int32_t Direction,
                                     int32_t Frame, Tvr_PlainPic& Surface, const TRect& Rect, uint8_t Remap) {
  // The companion is drawn first and so lies behind. It gets the untouched arguments because the
  // inner call folds them itself, and its id 41378 is outside this range, which ends the
  // recursion.
  if (In(Id, 41379, 41390))
    DrawSpecialOnSurface(X, Y, Owner, kCompanionPiece, Action, Direction, Frame, Surface, Rect, Remap);
  // The same folding as NormaliseActionAndDirection apart from the turn by one direction, so a
  // change to these id ranges has to be made in both places.
  if (In(Id, 10664, 10667) || In(Id, 10727, 10730)) {
    Action = 2;
    Direction /= 2;
  } else if (Id == 42015 || Id == 42016) {
    Direction /= 2;
  } else if (Id == 10689 || In(Id, 10717, 10722) || In(Id, 10761, 10771)) {
    Action = 2;
    Direction /= 8;
  }
  Frame = ReduceSpecialFrame(Action, Id, Frame);
  Direction = NormaliseDirection(Direction);
  if (Action == 2 && Id != 44093) Frame /= 2;
  Y -= 52;
  uint8_t kind = Action;
  AdjustSpecial(X, Y, Id, kind, Direction, Frame, 0);
  int32_t slot;
  GetSpecialSet(Id, kind, Direction, slot);
  // The fallback order of DrawSpecialFrame, but the frame number is not wrapped: one beyond the
  // replacement set gives nullptr below and nothing is drawn.
  if (slot < 0) GetSpecialSet(Id, 1, Direction, slot);
  if (slot < 0) GetSpecialSet(Id, 2, Direction, slot);
  if (slot < 0) return;
  const TSpecialSlot& s = Special_.Slots[static_cast<size_t>(slot)];
  const uint8_t* pixels = s.Set.FrameAt(Frame);
  if (!pixels) return;
  const FrameRecord& rec = s.Set.Records[static_cast<size_t>(Frame)];
  int32_t x = X + rec.dx, y = Y + rec.dy;
  // This list differs from the one in DrawSpecialFrame: 10571, 10572 and 10573 are moved only
  // here.
  if (Id == 42103) y += 32;
  if (Id == 42105 || Id == 10571 || Id == 10573) y += 13;
  if (Id == 10572) y += 21;
  // Surface drawing goes through the scratch decoder and not the decoded runs; DecodedToSurface
  // then copies what was just decoded, so nothing may use the decoder in between.
  if (Decoder_->Decode(x, y, 0, rec.width, rec.height, pixels, s.Palette.data(), Remap))
    DecodedToSurface(x, y, Surface, Rect);
}
