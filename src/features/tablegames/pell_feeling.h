#pragma once
// The emote panel of the card and tile tables: eight emote buttons and, for
// each of the four seats, a speech bubble with nine emote animations (the
// eight emotes and the card table's pass sign, emote 9). A button click goes
// to the owner's OnEmote with the emote number 1..8; the owner shows emotes
// with ShowEmote.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Tvr_MenuHandler;
class Tvr_Mem8bit;
class TPell_Ani;
class TPell_GameBtn;

class TPell_Feeling {
 public:
  static constexpr int32_t kSeats = 4, kEmotes = 9, kButtons = 8;

  // Kind 1 (the tables' panel) lays out the bubbles of the four seats.
  explicit TPell_Feeling(uint8_t AKind);
  ~TPell_Feeling();
  TPell_Feeling(const TPell_Feeling&) = delete;
  TPell_Feeling& operator=(const TPell_Feeling&) = delete;

  // The panel at (X, Y) and its eight buttons.
  void CreateButtons(int32_t X, int32_t Y);
  // The panel, the buttons, then every playing animation over its bubble.
  void Paint(Tvr_MenuHandler& Manager);
  void DrawPanel();
  // Seat 1..4, emote 1..9; anything else shows nothing.
  void ShowEmote(int32_t Seat, int32_t Emote);
  void ButtonClick(int32_t Id);
  // The hover handler of button Id: its phrase in a tooltip over it.
  void DrawHint(int32_t Id);
  // True while one of the seat's animations plays.
  bool SeatPlaying(int32_t Seat) const;

  // The phrase of emote Id (GBK), "" outside 1..8.
  static std::string Phrase(int32_t Id);

  std::unique_ptr<Tvr_Mem8bit> FPanel;
  uint8_t FKind = 0;
  std::array<std::unique_ptr<TPell_GameBtn>, kButtons> FButtons;
  std::array<std::array<std::unique_ptr<TPell_Ani>, kEmotes>, kSeats> FAnis;
  std::array<std::array<int32_t, 2>, kSeats> FBubblePos{};
  std::array<std::unique_ptr<Tvr_Mem8bit>, kSeats> FBubbles;
  uint8_t FLastSeat = 1, FLastEmote = 1;
  int32_t FPanelX = 0, FPanelY = 0;
  int32_t FLastX = 0, FLastY = 0;
  uint32_t FLastTick = 0;
  uint16_t FDuration = 3000;
  uint8_t FSeatCount = kSeats;
  std::function<void(int32_t Emote)> OnEmote;
};

// The emotes of a table message ([player id][emote] entries) shown at the
// players' seats (SeatOf: 1..4, -1 when not seated); an entry of the own
// seat 1 or of a player not seated ends the message.
void ShowSeatEmotes(const std::string& Payload, const std::function<int32_t(int32_t Id)>& SeatOf);

// The emote panel of the running card or tile table; each table makes its
// own and frees it.
inline TPell_Feeling* vr_PellFeeling = nullptr;
