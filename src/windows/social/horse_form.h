#pragma once
// The stable: the horses the server keeps for the player (message 172, 8),
// one shown at a time with its values, the fee to take it out and its
// animated figure; the arrows step through them and OK collects the shown
// horse (159, 6, stable slot). Made and registered with the first list and
// kept hidden between uses; its OK and Cancel hide it 250 ms after the press.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_Button;
class Tvr_ModalButton;

// One stabled horse as the server sends it (22 bytes).
struct StableHorseRecord {
  static constexpr size_t kSize = 22;
  static constexpr size_t kNameRoom = 14;
  uint8_t Slot = 0;  // sent back to collect the horse
  uint8_t Kind = 0;  // 1..6
  std::string Name;  // GBK, at most 14 bytes
  uint16_t Stamina = 0;
  uint16_t MaxStamina = 0;
  uint8_t Tameness = 0;
};

class Tvr_HorseForm : public Tvr_Form {
 public:
  static constexpr int32_t kCapacity = 4;
  static constexpr uint32_t kFrameMs = 150;

  // At (120, 50), 599 x 422, background "alf001"; OK → Collect, Cancel,
  // and the arrows → PrevHorse / NextHorse.
  Tvr_HorseForm();

  // The records of Payload (what follows the sub-code), in order, each with
  // its kind's fee. Only whole records are read and at most four are kept;
  // a name length above 14 is read as 14. Returns the count.
  int32_t LoadHorses(const std::string& Payload);
  // Shown index 0, then the focus (shown on top).
  void ShowStable();
  void PrevHorse();
  void NextHorse();
  // "钱不够" when the fee is above the money carried, else 159, 6, slot.
  void Collect();

  // The stable fee and the figure of a horse kind; 0 outside 1..6.
  static int32_t FeeOfKind(uint8_t Kind);
  static int32_t FigureOfKind(uint8_t Kind);
  // The figure drawn for the shown record: its kind's figure, 6 more when
  // the own man rides with the shifted pictures (figure codes 6..8 and
  // 132..134); 0 for an unknown kind.
  int32_t ShownFigure() const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  std::array<StableHorseRecord, kCapacity> FRecords{};
  std::array<int32_t, kCapacity> FFees{};
  int32_t FCount = 0;
  int32_t FIndex = 0;
  uint8_t FHighIndex = 0;
  uint32_t FFrameTime = 0;
  uint8_t FFrame = 0;
  Tvr_ModalButton* FOk = nullptr;
  Tvr_ModalButton* FCancel = nullptr;
  Tvr_Button* FLeft = nullptr;
  Tvr_Button* FRight = nullptr;
};

// The stable window; none before the first stable list.
inline Tvr_HorseForm* vr_HorseForm = nullptr;

// Message 172, sub-code 8, the rest after the sub-code: no rest tells the
// player there is no horse to collect; else the window is made once, loaded
// and shown.
void HandleHorseStableList(const std::string& Rest);

// Whether item 58179 may be used: the own man of school 36 with art 3607 or
// 3616 learned to level 50 or more.
bool CanUseIceTalisman();
