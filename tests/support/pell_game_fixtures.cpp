/*
 * Makes the picture archive and the server payloads for tests of the card and tile tables.
 * WritePellGameArchive collects plain sprites and frame sheets in memory and writes them as one
 * file. The colour functions repeat the frame arithmetic of those sheets, so a test can work out
 * which colour a drawn card or emote button should show. The payload functions write the sub-code
 * first, then the fields in wire order through PayloadBuilder, which converts to a string on
 * return.
 */
#include "support/pell_game_fixtures.h"

#include <array>
#include <cstdio>

#include "support/archive_writer.h"
#include "support/board_game_fixtures.h"
#include "support/effect_writer.h"
#include "support/payload_builder.h"
#include "support/temp_dir.h"

namespace vdtest {

namespace {

// The row of each suit in the card sheets: diamonds, hearts, clubs, spades.
constexpr std::array<int32_t, 4> kSuitRow{2, 0, 1, 3};

// Buttons made here share the same three state colours at any size, so a pixel tells the state but
// not which button it belongs to.
std::string Button(int32_t W, int32_t H) {
  using C = PellColours;
  return HorizontalStrip8(W, H, {C::kButtonFrames[0], C::kButtonFrames[1], C::kButtonFrames[2]});
}

}  // namespace

// Card values run suit by suit, 13 to a suit, while the sheet has its suits in another row order,
// so the row goes through kSuitRow. Value 1 is suit 1, row 2, frame 26; value 14 is suit 2, row 0,
// frame 0; value 52 is frame 51. Values must stay within 1..52, as 53 would index past the table.
uint16_t CardFaceColour(int32_t Value) {
  const int32_t suit = (Value - 1) / 13 + 1, rank = (Value - 1) % 13 + 1;
  return FrameSheetColour(13 * kSuitRow[static_cast<size_t>(suit - 1)] + rank - 1);
}

// Ids start at 1 and each has two neighbouring frames: Id 3 with Frame 1 is frame 5 of the 2 by 8
// sheet.
uint16_t EmoteButtonColour(int32_t Id, int32_t Frame) {
  return FrameSheetColour(2 * (Id - 1) + Frame);
}

void WritePellGameArchive(const TempDir& Dir) {
  using C = PellColours;
  ArchiveWriter w;
  // The enlarged tile and card sheets double the frame size but keep the columns and rows of the
  // small ones, so one frame number, and one colour function, serves both. Changing the layout of
  // one sheet means changing its partner and the colour function too.
  w.Add("F_back", Sprite8(535, 482, C::kBoard))
      .Add("F_back2", Sprite8(370, 270, C::kCentre))
      .Add("F_Desk", Sprite8(370, 270, C::kDesk))
      .Add("F_master", Sprite8(20, 20, C::kDealer))
      .Add("F_masters", Sprite8(20, 20, C::kDealer))
      .Add("F_Head", Sprite8(70, 90, C::kHead))
      .Add("F_Chess", FrameSheet8(7, 2, 43, 47))
      .Add("F_ChessB", FrameSheet8(7, 2, 86, 94))
      .Add("F_ChessC", Sprite8(45, 47, C::kTileBack))
      .Add("F_ChessL", Sprite8(45, 47, C::kTileSideBack))
      .Add("F_ChessR", Sprite8(45, 47, C::kTileSideBack))
      .Add("F_ChessU", Sprite8(45, 47, C::kTileSideBack))
      .Add("F_poker", FrameSheet8(13, 4, 68, 90))
      .Add("F_Bpoker", FrameSheet8(13, 4, 136, 180))
      .Add("F_porkU", Sprite8(16, 90, C::kCardBack))
      .Add("F_porkL", Sprite8(16, 90, C::kCardSideBack))
      .Add("F_porkR", Sprite8(16, 90, C::kCardSideBack))
      .Add("F_Confirm", Sprite8(186, 90, C::kConfirm))
      .Add("F_X2", Sprite8(24, 24, C::kMark))
      .Add("Btn_fu", Sprite8(60, 24, C::kWin))
      .Add("Btn_gun", Sprite8(60, 24, C::kDealtIn))
      .Add("Str_draw", Sprite8(60, 24, C::kDrawn))
      .Add("Str_Num", FrameSheet8(10, 1, 55, 55))
      .Add("F_feeling", Sprite8(106, 56, C::kPanel))
      .Add("Btn_feeling", FrameSheet8(2, 8, 20, 20))
      .Add("A_wash", FrameSheet8(6, 1, 20, 20))
      .Add("A_PWash", FrameSheet8(12, 1, 20, 20))
      .Add("A_fu", FrameSheet8(4, 1, 20, 20))
      .Add("A_Gun", FrameSheet8(4, 1, 20, 20))
      .Add("A_pass", FrameSheet8(1, 1, 20, 20));
  for (int s = 1; s <= 4; ++s) {
    w.Add("A_Arr" + std::to_string(s), FrameSheet8(8, 1, 20, 20));
    w.Add("F_Tk" + std::to_string(s), Sprite8(60, 40, C::kBubble));
  }
  // Indexed by e - 1: the second emote animation has 30 frames, the others 20.
  const std::array<int32_t, 4> feelingFrames{20, 30, 20, 20};
  for (int e = 1; e <= 4; ++e) {
    w.Add("A_feeling" + std::to_string(e), FrameSheet8(feelingFrames[static_cast<size_t>(e - 1)], 1, 20, 20));
    w.Add("Str_felling" + std::to_string(e), FrameSheet8(1, 1, 30, 20));
    w.Add("Str_felling" + std::to_string(e) + "s", FrameSheet8(1, 1, 30, 20));
  }
  for (const char* name : {"A_win", "A_wins"}) w.Add(name, FrameSheet8(4, 1, 20, 20));
  for (const char* name : {"A_four", "A_fours", "A_same", "A_sames"}) w.Add(name, FrameSheet8(8, 1, 20, 20));
  for (const char* name : {"A_four2", "A_four2s", "A_same2", "A_same2s"}) w.Add(name, FrameSheet8(53, 1, 10, 10));
  for (const char* name : {"Btn_Eat", "Btn_Eats", "Btn_Get", "Btn_Gets", "Btn_Leave", "Btn_Leaves", "Btn_Again",
                           "Btn_Over", "Btn_LYes", "Btn_LNO"})
    w.Add(name, Button(70, 34));
  for (const char* name : {"Btn_pork", "Btn_porks", "Btn_pass", "Btn_Rec", "Btn_Recs", "Btn_bleave", "Btn_bleaves"})
    w.Add(name, Button(55, 34));
  const auto portraits = [&w](const char* Stem, int Count) {
    for (int n = 1; n <= Count; ++n) {
      char name[16];
      // The number is padded to two digits, as in "man01". The longest name, "bwoman05", takes 9
      // bytes with its terminator and fits the buffer.
      std::snprintf(name, sizeof name, "%s%.2d", Stem, n);
      w.Add(name, Sprite8(60, 60, C::kPortrait));
    }
  };
  portraits("man", 4);
  portraits("woman", 5);
  portraits("bman", 4);
  portraits("bwoman", 5);
  // Build comes after the last Add, so the file holds every picture.
  Dir.WriteFile("pic\\PellGame.mrg", w.Build());
}

// No count is written for the ids, so it takes exactly four to put the later fields in their
// places: 1 + 16 + 4 + 1 + 4 + 4 + 1 = 31 bytes.
std::string TileSeats(const std::vector<int32_t>& Ids, int32_t TurnTime, uint8_t ChipKind, int32_t Base,
                      int32_t PerTai, uint8_t Table) {
  PayloadBuilder b;
  b.Byte(186);
  for (int32_t id : Ids) b.Int(id);
  return b.Int(TurnTime).Byte(ChipKind).Int(Base).Int(PerTai).Byte(Table);
}

// Again four ids without a count; the payload is then 27 bytes, four fewer than TileSeats, as it
// has one amount instead of two.
std::string CardSeating(const std::vector<int32_t>& Ids, int32_t TurnSeconds, uint8_t CoinKind, int32_t Stake,
                        uint8_t Table) {
  PayloadBuilder b;
  b.Byte(199);
  for (int32_t id : Ids) b.Int(id);
  return b.Int(TurnSeconds).Byte(CoinKind).Int(Stake).Byte(Table);
}

std::string CardPlay(int32_t Id, uint8_t Kind, const std::vector<uint8_t>& Cards, uint8_t Order, uint8_t Suit,
                     uint8_t Variant) {
  PayloadBuilder b;
  b.Byte(205).Int(Id).Byte(Kind);
  // A pass ends here after 6 bytes, and the cards and key arguments are ignored.
  if (Kind == 7) return b;
  // The wire order differs from the parameter order: the variant, last in the signature, goes
  // first. The cards follow with no count, so two cards make 11 bytes in all.
  b.Byte(Variant).Byte(Order).Byte(Suit);
  for (uint8_t v : Cards) b.Byte(v);
  return b;
}

}  // namespace vdtest
