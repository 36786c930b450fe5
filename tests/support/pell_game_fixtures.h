#pragma once
// Fixtures of the hall's card and tile tables: every picture of
// "pic\PellGame.mrg" the two tables, their boxes and the emote panel cut,
// at the sizes they cut them, each in a colour of its own (the tile faces,
// card faces, digits and animation frames by FrameSheetColour of their
// frame), and the server's 184 payloads that seat a table.
//
//   vdtest::TempDir dir;
//   vdtest::WritePellGameArchive(dir);
//   w.Send(184, vdtest::TileSeats({501, 502, 500, 503}, 20, 2, 10, 20, 7));
#include <cstdint>
#include <string>
#include <vector>

#include "support/frame_sheet.h"

namespace vdtest {

class TempDir;

struct PellColours {
  static constexpr uint16_t kBoard = 0x1111;
  static constexpr uint16_t kCentre = 0x3333;  // the tile centre and result sheet
  static constexpr uint16_t kDesk = 0x4444;    // the card desk and result sheet
  static constexpr uint16_t kHead = 0x5555;
  static constexpr uint16_t kPortrait = 0x7777;
  static constexpr uint16_t kTileBack = 0x9999;  // "F_ChessC", upright
  static constexpr uint16_t kTileSideBack = 0xAAAA;
  static constexpr uint16_t kCardBack = 0xBBBB;  // "F_porkU"
  static constexpr uint16_t kCardSideBack = 0xCCCC;
  static constexpr uint16_t kConfirm = 0xDDDD;
  static constexpr uint16_t kMark = 0xEEEE;  // "F_X2"
  static constexpr uint16_t kDrawn = 0x1357;  // "Str_draw"
  static constexpr uint16_t kWin = 0x2468;    // "Btn_fu"
  static constexpr uint16_t kDealtIn = 0x3579;
  static constexpr uint16_t kPanel = 0x468A;
  static constexpr uint16_t kBubble = 0x579B;
  static constexpr uint16_t kDealer = 0x68AC;
  // The button frames 0 (under the mouse), 1 (elsewhere), 2 (pressed).
  static constexpr uint16_t kButtonFrames[3] = {0x79BD, 0x8ACE, 0x9BDF};
};

// The small face of tile kind 1..14, and the same in the enlarged sheet.
inline uint16_t TileFaceColour(int32_t Kind) {
  return FrameSheetColour(Kind - 1);
}
// The small (and large) face of card value 1..52.
uint16_t CardFaceColour(int32_t Value);
// Digit 0..9 of the countdown.
inline uint16_t DigitColour(int32_t Digit) {
  return FrameSheetColour(Digit);
}
// The emote button Id 1..8: frame 0 (under the mouse) and frame 1.
uint16_t EmoteButtonColour(int32_t Id, int32_t Frame);

// Writes "pic\PellGame.mrg" into Dir.
void WritePellGameArchive(const TempDir& Dir);

// 184/186: the tile table's seats [4 ids][turn time][chip kind][base][per
// tai][table], sub-code first.
std::string TileSeats(const std::vector<int32_t>& Ids, int32_t TurnTime, uint8_t ChipKind, int32_t Base,
                      int32_t PerTai, uint8_t Table);
// 184/199: the card table's seats [4 ids][turn seconds][coin kind][stake]
// [table], sub-code first.
std::string CardSeating(const std::vector<int32_t>& Ids, int32_t TurnSeconds, uint8_t CoinKind, int32_t Stake,
                        uint8_t Table);
// 184/205: a play [id][kind][variant][key order][key suit][cards], or a
// pass (kind 7) with nothing after the kind.
std::string CardPlay(int32_t Id, uint8_t Kind, const std::vector<uint8_t>& Cards, uint8_t Order = 0, uint8_t Suit = 0,
                     uint8_t Variant = 0);

}  // namespace vdtest
