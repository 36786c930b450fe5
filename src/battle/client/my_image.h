#pragma once
// The battle sprite: one 8-bit sheet holding a grid of equal cells (frames,
// gauges, marks, digits). Every draw names the cell by row and column and
// passes the cell geometry again, so one sheet serves cells of several sizes.
// The sheet is found in the battle archives that are open while the battle
// pictures load; a name no archive holds falls back to the first picture of
// "pic\ScenePic.mrg".
#include <cstdint>
#include <memory>
#include <string>

#include "platform/geometry.h"

class TGroundHandle;
class TQM;
class Tvr_Mem8bit;
class Tvr_MrgFile;
class Tvr_PlainPic;

class TMyImage {
 public:
  // LoadSheet 1 looks the sheet up in the manager's open archives; any other
  // value makes a background painter of Name instead (no caller does so).
  TMyImage(const TQM& Owner, const std::string& Name, int32_t LoadSheet);
  ~TMyImage();
  TMyImage(const TMyImage&) = delete;
  TMyImage& operator=(const TMyImage&) = delete;

  void SetCell(int32_t Row, int32_t Col, int32_t OriginX, int32_t OriginY, int32_t CellW, int32_t CellH);
  // One cell at (X, Y) of the back picture. Modes: 0 plain (keyed when
  // KeyFlag is set), 1..9 tinted, 11 additive, 10 and above 11 nothing.
  void Draw(int32_t Row, int32_t Col, int32_t OriginX, int32_t OriginY, int32_t CellW, int32_t CellH, int32_t X,
            int32_t Y, uint8_t KeyFlag, uint8_t Mode);
  void DrawAlpha(int32_t Row, int32_t Col, int32_t OriginX, int32_t OriginY, int32_t CellW, int32_t CellH, int32_t X,
                 int32_t Y, uint16_t Alpha);
  void DrawAdd(int32_t Row, int32_t Col, int32_t OriginX, int32_t OriginY, int32_t CellW, int32_t CellH, int32_t X,
               int32_t Y);
  // Text in one of the five battle text styles (1..5; others draw nothing).
  // The sprite itself plays no part.
  static void DrawStyledText(int32_t Style, int32_t X, int32_t Y, const std::string& Text, int32_t LineHeight,
                             uint16_t Colour);

  // The grid marks (battle/client/cell_marks.cpp): every walkable cell's
  // screen point and on-screen flag, then its marks and labels; the cell
  // under the cursor with its mark and item name.
  void DrawCellMarks();
  void DrawCellCursor();
  // The overlay (battle/client/battle_overlay.cpp): the own formation
  // pictures, the status line (countdowns, the onlooker's hint, the leave
  // prompt), the results of a won battle and the developer figures. A lapsed
  // outcome countdown has the outcome evaluated at once.
  void DrawBattleOverlay();

  // -- The command bar and the talk strip (battle/client/qm_command_bar.cpp) --
  // Once per frame on the bar sprite: nothing while a turn-grant battle waits
  // for its turn; the bar reopens when asked and the own fighter may act;
  // then the bar and its list menu.
  void BarFrame();
  // The enabled buttons of the command bar, the selected one's name after
  // more than 500 ms, and the kill panel of maps 1750 and 1751.
  void DrawBar();
  // The open list menu of the selected command beside its button.
  void DrawBarMenu();
  // On the talk sprite: the current line of a battle's talk script while it
  // hides the bar (battle kinds 3, 6, 9, 18 and 32).
  void DrawTalkWindow();


  // The sheet's name as the sprite was made.
  std::string FName;
  TRect FRect;
  std::unique_ptr<Tvr_Mem8bit> FPic;
  std::unique_ptr<TGroundHandle> FGround;
  int32_t FCacheId = -1;
  uint16_t FFrame = 0;
  int32_t FOriginX = 0, FOriginY = 0;
  int32_t FCol = 0, FRow = 0;
  int32_t FCellW = 0, FCellH = 0;

 private:
  // The archive of the sheet lookup holding Name, and its entry; null when none.
  static Tvr_MrgFile* FindSheet(const TQM& Owner, const std::string& Name, int32_t& Index);
  void LoadSheetFrom(Tvr_MrgFile& Archive, int32_t Index);
  // Stores the cell and computes FRect; false when there is nothing to draw.
  bool PrepareCell(int32_t Row, int32_t Col, int32_t OriginX, int32_t OriginY, int32_t CellW, int32_t CellH);
};

// The battle talk strip, drawn by the frame after the command bar.
void DrawBattleTalk();

// The picture every battle sprite draws into: the frame's back picture.
Tvr_PlainPic& BattleBackPicture();

// What the battle drawing hands over, for a test that wants to see it: a
// sprite cell (Sheet, Row, Col, the cell size, Mode), a styled text (Style
// 1..5), a text in the 16-pixel glyphs (Style 0; Back its back colour), a
// digit picture (Sheet "digits", Row the strip row) or a picture rectangle.
struct TBattleDrawNote {
  enum TKind : uint8_t { Sprite, Styled, Glyphs, Digit, Picture };
  TKind Kind = Sprite;
  std::string Sheet;
  int32_t Row = 0, Col = 0, W = 0, H = 0;
  int32_t X = 0, Y = 0;
  int32_t Style = 0, Mode = 0;
  std::string Text;
  uint16_t Colour = 0, Back = 0;
};
using TBattleDrawProbe = void (*)(const TBattleDrawNote& Note, void* Context);
// Set by a test; null in the running client.
extern TBattleDrawProbe BattleDrawProbe;
extern void* BattleDrawProbeContext;
inline void NoteBattleDraw(const TBattleDrawNote& Note) {
  if (BattleDrawProbe) BattleDrawProbe(Note, BattleDrawProbeContext);
}
// Text in the 16-pixel glyphs straight into the back picture (line height
// LineHeight, wrap width Wrap; Outlined the outlined style, else plain).
void DrawBattleGlyphs(int32_t X, int32_t Y, const std::string& Text, int32_t LineHeight, int32_t Wrap, uint16_t Back,
                      uint16_t Fore, bool Outlined);
