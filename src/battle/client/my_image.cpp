/*
 * Finds a battle sprite's sheet in the archives, then draws single cells of it, and text, into the
 * shared back picture. The constructor fills FPic; a cell draw reports itself to the probe, lets
 * PrepareCell compute and clip FRect, and blits that part of FPic. FRect and the stored cell
 * belong to the latest draw and are overwritten by the next. Text drawing needs no sheet and goes
 * through vr_Chinese or the widget canvas.
 */
#include "battle/client/my_image.h"

#include <algorithm>
#include <exception>

#include "app/form1.h"
#include "base/file_log.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "data/blit_tints.h"
#include "data/kf_manager.h"
#include "resources/cache_pic_db.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/widget_canvas.h"
#include "world/scene/elm_handle.h"
#include "world/scene/ground_handle.h"

Tvr_PlainPic& BattleBackPicture() {
  return BackBuffer;
}

TBattleDrawProbe BattleDrawProbe = nullptr;
void* BattleDrawProbeContext = nullptr;

void DrawBattleGlyphs(int32_t X, int32_t Y, const std::string& Text, int32_t LineHeight, int32_t Wrap, uint16_t Back,
                      uint16_t Fore, bool Outlined) {
  // Noted before the early return, so the probe also sees a text that is empty or has no glyph
  // drawer.
  NoteBattleDraw({TBattleDrawNote::Glyphs, "", 0, 0, 0, 0, X, Y, Outlined ? 1 : 0, 0, Text, Fore, Back});
  if (!vr_Chinese || Text.empty()) return;
  vr_Chinese->DrawTextOnPic16(X, Y, Outlined ? 1 : 0, Fore, Back, Wrap, LineHeight, Text, BattleBackPicture(), true);
}

namespace my_image_detail {

// The battle text styles: where they draw, the font, the wrap width and the
// back colour; style 4 always writes white.
struct TTextStyle {
  bool Screen;
  bool Large;
  int32_t Wrap;
  uint16_t Back;
};
constexpr TTextStyle kTextStyles[5] = {{false, false, 468, 0},
                                       {true, false, 448, 0},
                                       {true, false, 468, 0xF800},
                                       {false, true, 468, 0},
                                       {false, true, 600, 0}};

}  // namespace my_image_detail

TMyImage::TMyImage(const TQM& Owner, const std::string& Name, int32_t LoadSheet) : FName(Name) {
  if (vr_CachePicDB) FCacheId = vr_CachePicDB->GetPictureId(Name);
  if (LoadSheet != 1) {
    if (!FGround) FGround = std::make_unique<TGroundHandle>();
    FGround->LoadBackground(Name);
    return;
  }
  try {
    int32_t index = -1;
    if (Tvr_MrgFile* archive = FindSheet(Owner, Name, index)) {
      // The index counts only when an archive was returned. With neither a match nor a filled
      // fallback archive FPic stays null, and PrepareCell then refuses every draw.
      LoadSheetFrom(*archive, index);
    } else if (Tvr_MrgFile* scenePic = ScenePicFile(); scenePic && scenePic->Count > 0) {
      LoadSheetFrom(*scenePic, 0);
    }
  } catch (const std::exception&) {
    // A damaged sheet leaves the sprite without one; the battle draws on.
    WriteCaughtErrorLog("battle sprite " + Name);
    FPic.reset();
  }
}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and deleting them needs the complete types.
TMyImage::~TMyImage() = default;

// The first archive in the list that knows Name wins, so reordering the list can change which
// picture a name held by several archives gets. Null archives are skipped. On a null result Index
// holds no usable entry.
Tvr_MrgFile* TMyImage::FindSheet(const TQM& Owner, const std::string& Name, int32_t& Index) {
  Tvr_MrgFile* kongFu = vr_KFManager ? vr_KFManager->PictureArchive(1) : nullptr;
  Tvr_MrgFile* kongFu3 = vr_KFManager ? vr_KFManager->PictureArchive(3) : nullptr;
  Tvr_MrgFile* const order[] = {Owner.FFightP2Arc.get(), kongFu,
                                ScenePicFile(),          Owner.FFightOArc.get(),
                                Owner.FTwelveArc.get(),  Owner.FFightNArc.get(),
                                Owner.FTenthArc.get(),   Owner.FFightMArc.get(),
                                Owner.FFightP3Arc.get(), Owner.FFight3tArc.get(),
                                Owner.FChip2gArc.get(),  kongFu3,
                                Owner.FFightPicArc.get()};
  for (Tvr_MrgFile* archive : order) {
    if (!archive) continue;
    Index = archive->IndexOf(Name);
    if (Index >= 0) return archive;
  }
  return nullptr;
}

void TMyImage::LoadSheetFrom(Tvr_MrgFile& Archive, int32_t Index) {
  Archive.Seek(Index, 0);
  // Loaded into a local first, so a load that throws leaves FPic untouched.
  auto pic = std::make_unique<Tvr_Mem8bit>();
  pic->LoadFromMrg(Archive, Index);
  FPic = std::move(pic);
}

void TMyImage::SetCell(int32_t Row, int32_t Col, int32_t OriginX, int32_t OriginY, int32_t CellW, int32_t CellH) {
  FRow = Row;
  FCol = Col;
  FOriginX = OriginX;
  FOriginY = OriginY;
  FCellW = CellW;
  FCellH = CellH;
}

// The cell and FRect are stored even when the result is false. Row 1, Col 2 with cells of 40 by 30
// and origin 0, 0 gives the rectangle 80, 30, 120, 60; on a sheet 100 wide its right edge becomes
// 100.
bool TMyImage::PrepareCell(int32_t Row, int32_t Col, int32_t OriginX, int32_t OriginY, int32_t CellW, int32_t CellH) {
  SetCell(Row, Col, OriginX, OriginY, CellW, CellH);
  FRect = TRect{Col * CellW + OriginX, Row * CellH + OriginY, (Col + 1) * CellW + OriginX, (Row + 1) * CellH + OriginY};
  // A sprite whose sheet was found nowhere has nothing to draw.
  if (!FPic) return false;
  // A cell named by a server value may lie outside the sheet: it draws
  // nothing, and a cell that reaches past the sheet's edge is cut there.
  if (Row < 0 || Col < 0 || CellW <= 0 || CellH <= 0 || FRect.Left < 0 || FRect.Top < 0 ||
      FRect.Left >= FPic->Width || FRect.Top >= FPic->Height)
    return false;
  // Left and Top are already known to lie inside the sheet, so the cut leaves at least one pixel
  // and the target position needs no shift.
  FRect.Right = std::min(FRect.Right, FPic->Width);
  FRect.Bottom = std::min(FRect.Bottom, FPic->Height);
  return true;
}

namespace {

void NoteCell(const TMyImage& Image, int32_t Row, int32_t Col, int32_t CellW, int32_t CellH, int32_t X, int32_t Y,
              uint8_t Mode) {
  // Tested here as well as in NoteBattleDraw, to spare building the note and its strings for every
  // cell when no probe is set.
  if (!BattleDrawProbe) return;
  NoteBattleDraw({TBattleDrawNote::Sprite, Image.FName, Row, Col, CellW, CellH, X, Y, 0, Mode, "", 0, 0});
}

}  // namespace

void TMyImage::Draw(int32_t Row, int32_t Col, int32_t OriginX, int32_t OriginY, int32_t CellW, int32_t CellH, int32_t X,
                    int32_t Y, uint8_t KeyFlag, uint8_t Mode) {
  // In battle kind 28 column 9 is dropped before the note, so the probe does not see it either.
  // DrawAlpha and DrawAdd have no such exception.
  if (QMFight && QMFight->BattleKind == 28 && Col == 9) return;
  NoteCell(*this, Row, Col, CellW, CellH, X, Y, Mode);
  if (!PrepareCell(Row, Col, OriginX, OriginY, CellW, CellH)) return;
  // The key settings go onto the sheet itself, so they must precede the blit; DrawAlpha and
  // DrawAdd do not touch them.
  FPic->SetKeyEnabled(KeyFlag);
  FPic->SetKeyColor(0);
  Tvr_PlainPic& target = BattleBackPicture();
  if (Mode == 0) {
    target.DrawPicRect(X, Y, *FPic, FRect, KeyFlag);
  } else if (Mode == 11) {
    target.DrawPicRectAdd(X, Y, *FPic, FRect, 1);
  } else if (Mode <= 9) {
    // Only modes 1..9 get here, as 0 was taken above.
    target.DrawPicRectTinted(X, Y, *FPic, FRect, BlitTint(Mode));
  }
}

void TMyImage::DrawAlpha(int32_t Row, int32_t Col, int32_t OriginX, int32_t OriginY, int32_t CellW, int32_t CellH,
                         int32_t X, int32_t Y, uint16_t Alpha) {
  // Noted as mode 0, which the probe cannot tell from a plain draw; Alpha is not passed on.
  NoteCell(*this, Row, Col, CellW, CellH, X, Y, 0);
  if (!PrepareCell(Row, Col, OriginX, OriginY, CellW, CellH)) return;
  BattleBackPicture().DrawPicRectAlpha(X, Y, *FPic, Alpha, FRect, 1);
}

void TMyImage::DrawAdd(int32_t Row, int32_t Col, int32_t OriginX, int32_t OriginY, int32_t CellW, int32_t CellH,
                       int32_t X, int32_t Y) {
  NoteCell(*this, Row, Col, CellW, CellH, X, Y, 11);
  if (!PrepareCell(Row, Col, OriginX, OriginY, CellW, CellH)) return;
  BattleBackPicture().DrawPicRectAdd(X, Y, *FPic, FRect, 1);
}

void TMyImage::DrawStyledText(int32_t Style, int32_t X, int32_t Y, const std::string& Text, int32_t LineHeight,
                              uint16_t Colour) {
  using namespace my_image_detail;
  if (Style < 1 || Style > 5) return;
  // The note carries the caller's colour, even for style 4, which draws in white.
  NoteBattleDraw({TBattleDrawNote::Styled, "", 0, 0, 0, 0, X, Y, Style, 0, Text, Colour, 0});
  // Styles count from 1 and the table from 0: style 3 reads entry 2, a screen style with back
  // colour 0xF800. The range check above keeps the index inside the table.
  const TTextStyle& s = kTextStyles[Style - 1];
  const uint16_t fore = Style == 4 ? 0xFFFF : Colour;
  if (s.Screen) {
    // The display's back surface, through the widgets' canvas.
    WidgetCanvas().DrawText(0, X, Y, 0, fore, s.Back, s.Wrap, LineHeight, Text, true);
    return;
  }
  // Needed only by styles 1, 4 and 5; the screen styles have already returned.
  if (!vr_Chinese) return;
  Tvr_PlainPic& target = BattleBackPicture();
  if (s.Large)
    vr_Chinese->DrawTextOnPic24(X, Y, 0, fore, s.Back, s.Wrap, LineHeight, Text, target, true);
  else
    vr_Chinese->DrawTextOnPic16(X, Y, 0, fore, s.Back, s.Wrap, LineHeight, Text, target, true);
}
