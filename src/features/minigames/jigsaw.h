#pragma once
// The jigsaw games (stage mini-games 24, 33, 34, 35 and 50): a 320 x 480
// picture cut into a grid of pieces lies shuffled on the tray (screen x 354
// to 674); the player drags the pieces onto the board (x 34 to 354) and may
// move or swap pieces there. Every cell holding its own piece solves the
// picture. Mode 0 plays three pictures of 50, 75 and 100 pieces with 300
// seconds each; modes 1 to 3 one picture of 32, 48 or 64 pieces. Points are
// on the screen; the grid lines go onto the screen after the frame's copy.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/minigames/stage_game.h"
#include "platform/geometry.h"

class Tvr_Mem8bit;
class Tvr_PlainPic;

struct JigsawPiece {
  uint8_t Number = 0, Column = 0, Row = 0;
  uint8_t Present = 0;  // the record holds a piece
  TRect Rect;           // the piece's place in the picture
};

class TMarn_Jigsaw : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::Update;

  static constexpr uint8_t kNone = 255;

  // Args: the mode (0 for game 24, 1 for 33 and 50, 2 for 34, 3 for 35).
  explicit TMarn_Jigsaw(std::vector<int32_t> Args = {});
  ~TMarn_Jigsaw() override;

  // The host's start right after the creation: the grid of the picture.
  void Start() override { SetupGrid(); }
  void Update() override;
  void Draw() override;
  void MouseDownAt(int32_t X, int32_t Y) override;
  void MouseUpAt(int32_t X, int32_t Y) override;
  // The grid lines, onto the screen after the frame's copy.
  void DrawGrid() const;

  void LoadPicture();
  void SetupGrid();
  void BuildPieces();
  bool IsComplete() const;
  void MovePieceToBoard(uint8_t Slot, uint8_t Cell);
  void SwapBoardPieces(uint8_t A, uint8_t B);
  // The tray slot or board cell under the screen point; kNone outside.
  uint8_t TraySlotAt(int32_t X, int32_t Y) const;
  uint8_t BoardCellAt(int32_t X, int32_t Y) const;
  // The screen place of tray slot or board cell S.
  TPoint TrayPlace(int32_t S) const;
  TPoint BoardPlace(int32_t S) const;

  std::unique_ptr<Tvr_PlainPic> FPicture;
  std::unique_ptr<Tvr_Mem8bit> FThumbnail;
  uint8_t FCount = 0, FCellW = 0, FCellH = 0, FColumns = 0, FRows = 0;
  std::vector<uint8_t> FOrder;  // tray slot s shows piece FOrder[s]
  uint8_t FPictureIndex = 1;    // 1..3
  std::vector<JigsawPiece> FTray, FBoard;
  std::array<std::string, 3> FPictureNames, FThumbNames;
  uint8_t FSelectedSlot = kNone, FSelectedCell = kNone;
  int16_t FSecondsLeft = 0;
  uint8_t FLost = 0, FEnded = 0, FWon = 0;
  uint32_t FStepTick = 0;
  uint8_t FMode = 0;

 private:
  void CompletionStep();
  bool FEndAsked = false;
};

// The jigsaw; exists while one of its games runs.
inline TMarn_Jigsaw* vr_Jigsaw = nullptr;

// The index of the first entry of the own third bag holding ItemId; -1 when
// none does.
int32_t FindThirdBagItem(uint16_t ItemId);
