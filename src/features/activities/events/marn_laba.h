#pragma once
// The slot machine of the festival events: three reels of 120 x 120 item
// pictures, a lever right of the window, a 3 x 3 grid of the event's nine
// prizes, a title and a status line. The lever spends the event's ticket or
// sends the event's request; the server names the prize and the reels spin
// to three of it, or to three different items for a no-line prize. Kinds
// 1..9 are fixed events opened by scene triggers; kind 10 is described by
// the event item the player used. One window at a time, in vr_MarnLaba.
#include <array>
#include <cstdint>
#include <string>

#include "resources/plain_pic.h"
#include "ui/form.h"

class Tvr_CloseButton;

// The fixed events 1..9 (index kind - 1): ticket items (0: the lever sends a
// request), prize slots, no-line prizes (0 empty), kind 4's bonus game and
// kind 5's prize-to-reel table.
inline constexpr std::array<uint16_t, 9> LabaEventIds = {58216, 58240, 63055, 0, 37279, 37287, 37293, 58988, 0};
inline constexpr std::array<std::array<uint16_t, 9>, 9> LabaSlotItems = {{
    {48015, 28172, 48016, 58117, 58118, 28055, 28056, 40270, 48008},
    {48022, 28166, 28055, 28056, 40270, 48008, 28172, 48016, 28165},
    {48022, 31081, 28170, 40270, 28172, 48015, 58264, 28199, 44025},
    {28283, 28284, 31081, 63537, 28055, 28056, 63523, 58181, 28273},
    {37269, 37270, 37271, 37272, 37273, 37274, 37275, 37276, 37277},
    {40270, 37150, 28304, 28256, 63064, 28205, 58535, 58419, 28287},
    {63035, 58264, 37149, 58595, 63064, 37294, 28313, 63523, 58181},
    {28199, 28285, 28291, 58181, 28170, 48018, 40759, 58265, 31087},
    {28295, 28302, 28291, 31122, 58265, 28281, 63524, 28314, 58182},
}};
inline constexpr std::array<std::array<uint16_t, 6>, 9> LabaNoLineItems = {{
    {40332, 40759, 0, 0, 0, 0},
    {58117, 58118, 0, 0, 0, 0},
    {48014, 0, 0, 0, 0, 0},
    {37294, 63018, 63019, 63020, 63021, 63022},
    {37268, 0, 0, 0, 0, 0},
    {37199, 0, 0, 0, 0, 0},
    {28291, 28295, 28302, 0, 0, 0},
    {40332, 0, 0, 0, 0, 0},
    {28280, 0, 0, 0, 0, 0},
}};
inline constexpr std::array<uint16_t, 9> LabaBonusItems = {28312, 28313, 37285, 37286, 58535,
                                                           48040, 37175, 37174, 28311};
inline constexpr std::array<uint16_t, 9> LabaKind5Map = {58643, 37125, 37125, 37130, 37130, 37267, 63010, 63010, 40774};

class TMarn_Laba : public Tvr_Form {
 public:
  static constexpr int32_t kSlots = 9;
  static constexpr int32_t kReels = 3;
  static constexpr int32_t kPictureSide = 120;
  static constexpr int32_t kLeverWidth = 49;

  // At (75, 50), 622 x 450, waiting for the lever, with its close button.
  TMarn_Laba();
  ~TMarn_Laba() override;

  // A kind 1..9, or the id of the event item of kind 10; then focus and
  // modality.
  void OpenEvent(int32_t KindOrItem);
  // Title, slots and reels of the event.
  void SetupEvent(uint16_t EventId);
  // The nine prize slots of the event.
  std::array<uint16_t, kSlots> SlotItemIds() const;
  void LoadSlots();
  // A new order of the nine slots on every reel and the slot pictures.
  void ShuffleReels();
  // The server's prize of a spin: the reels start towards it.
  void SetPrize(uint16_t Item);
  // The server's bonus prize, spun on the next pull of the lever.
  void SetServerValue(uint16_t Item);
  bool IsNoLinePrize(uint16_t Item) const;
  // The 1-based place of Item on reel R (0..2); 255 when absent.
  uint8_t ReelPosition(int32_t R, uint16_t Item) const;
  // The reel's step in pixels at its symbol count.
  static uint8_t ReelStep(uint16_t Count);
  // One frame of the spinning reels; the announcement once all stopped.
  void AdvanceReels();
  void PrepareNextSpin();
  // Announces a waiting prize, then the window closes and is freed.
  void CloseAndClaim();
  // The prize slot under the screen point, -1 none.
  int32_t SlotAt(int32_t X, int32_t Y) const;
  bool OnLever(int32_t X, int32_t Y) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  uint8_t FEventKind = 0;
  uint8_t FLeverFrame = 0, FLeverBack = 4;
  uint32_t FLeverTick = 0;
  uint8_t FIdleFrame = 0;
  uint16_t FShownPrize = 0;
  uint16_t FEventId = 0;
  uint16_t FPendingPrize = 0;
  uint16_t FBonusPrize = 0;
  int32_t FHoverSlot = -1;
  int32_t FBackPicture = -1, FLeverPic = -1;
  uint16_t FNoLineItem = 0;
  uint8_t FSpinning = 0, FIdle = 1, FResultShown = 0, FLeverDone = 0;
  std::string FCaption, FStatus, FPrizeName;
  Tvr_CloseButton* FCloseButton = nullptr;
  struct TSlot {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
  };
  std::array<TSlot, kSlots> FSlots{};
  std::array<std::string, kSlots> FSlotNames;
  std::array<Tvr_PlainPic, kSlots> FSlotPics;
  struct TReel {
    std::array<uint8_t, kSlots> Order{};
    int32_t Offset = 0;
    uint32_t Period = 40;
    uint32_t Tick = 0;
    uint16_t Count = 1;
    uint8_t Symbol = 0;
    uint8_t Stop = 0;
    uint8_t Step = 5;
    uint8_t Stopped = 0;
  };
  std::array<TReel, kReels> FReels{};

 private:
  void SwitchPictures(const char* Back, const char* Lever);
  // The reels ready for a new spin: not stopped, no result, lever up.
  void ClearSpin();
  void PullLever();
  void UseTicket();
  void DrawReels();
  void DrawLever();
  bool FClosed = false;
};

// The slot machine window; none while it is closed.
inline TMarn_Laba* vr_MarnLaba = nullptr;
