#pragma once
// The marriage windows the wedding messages open: the wedding hall's booking
// table, the lottery gifts of the wedding guests, the invitation delivery
// list, the proposal question and a received invitation card. Each lives in
// its global while open; closing one ends its modality, takes it off the
// window manager, frees it after the current event and clears the global.
//
// marn_book_wedding.cpp holds the booking table, marn_wed_gift.cpp the gift
// choice, marn_ask_marry.cpp the proposal and marn_invitations.cpp the
// delivery list and the invitation card.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/family/marn_item_form.h"
#include "features/family/marn_name_list_frame.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_ScrollBar;
class Tvr_TabButton;

// One booked wedding, as the booking list and an invitation card carry it
// (36 bytes): the wedding time, the booker's name and three lottery gifts.
struct TMarn_WeddingRd {
  static constexpr size_t kSize = 36;
  static constexpr size_t kNameRoom = 16;

  int32_t Time = 0;  // game calendar count
  std::string Name;  // GBK, at most 16 bytes
  std::array<uint16_t, 3> GiftIds{};

  // The record at At; a range error when fewer than 36 bytes are left. A
  // length above 16 reads the 16 bytes of room.
  static TMarn_WeddingRd Read(const std::string& Bytes, size_t At);
};

// The name of a lottery gift: the item table's name, "无" when the id names
// no item.
std::string WeddingGiftName(uint16_t ItemId);

// -- The booking table ----------------------------------------------------------------

class TMarn_BookWedding : public Tvr_Form {
 public:
  static constexpr int32_t kDays = 8, kSlots = 4;
  static constexpr uint8_t kNone = 255;
  static constexpr uint32_t kDeposit = 2000;

  TMarn_BookWedding();
  ~TMarn_BookWedding() override;

  // Mode 1 books, mode 2 only shows. The payload: the base time (32 bits),
  // then slot code bytes (day x 4 + slot + 1), each followed by a record.
  void ShowBookings(int32_t Mode, const std::string& Payload);
  void BuildDayHeaders(int32_t BaseTime);
  // A name's two display lines: at most 8 bytes each, cut at a character
  // boundary at or after byte 7.
  static void SplitName(const std::string& Name, std::string& Line1, std::string& Line2);
  // The first slot (day x 4 + slot) holding the own character's name; -1 for none.
  int32_t HasOwnBooking() const;
  // Whether a slot of the day may still be booked (cancelled) at double-hour Hour.
  static bool MayBook(int32_t Day, int32_t Slot, int32_t Hour);
  static bool MayCancel(int32_t Day, int32_t Slot, int32_t Hour);
  // The booked time of a slot: base time + 96 x day + 24 x slot.
  int32_t SlotTime(int32_t Day, int32_t Slot) const;
  // The slot (day x 4 + slot) under a screen point, -1 for none.
  int32_t SlotAt(int32_t X, int32_t Y) const;

  void BookConfirmed();
  void CancelConfirmed();
  // Sends the chosen slot when booking is allowed, then closes.
  void OkClick();
  void Close();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t FMode = 0;
  int32_t FBaseTime = 0;
  std::array<std::string, kDays> FMonthText, FDayText;
  std::array<std::array<std::string, kSlots>, kDays> FSlotNames, FNameLine1, FNameLine2, FGiftText;
  uint8_t FSelDay = kNone, FSelSlot = kNone;
  uint8_t FNewDay = kNone, FNewSlot = kNone;
  uint8_t FHasBooking = 0;
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;

 private:
  void SetSlotName(int32_t Day, int32_t Slot, const std::string& Name);
  void AskCancel();
  void AskBooking();
  void TakeModality();
};

// -- The lottery gifts ------------------------------------------------------------------

// An entry of a gift tab: a copy of a bag entry and whether it may be chosen.
struct TMarn_GiftEntry {
  static constexpr uint8_t kFree = 1, kChosen = 2, kNotFree = 3;

  uint16_t ItemId = 0;  // 0 = empty entry
  int16_t Value = 0;
  uint8_t Byte = 0;
  uint8_t State = 0;
  uint8_t Availability = 0;
};

class TMarn_WedGift;

// A cell of the 5 x 4 grid: entry (top row + FRow) x 5 + FColumn of the current tab.
class TMarn_WedImage : public TMarn_HoverCell {
 public:
  TMarn_WedImage(TMarn_WedGift* AForm, int32_t AColumn, int32_t ARow);

  // The drag ends (OnDrop may note a gift slot), then the entry goes into a slot.
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void Draw() override;
  // Index of the shown entry in the current tab; -1 beyond the tab.
  int32_t EntryIndex() const;

  TMarn_WedGift* FForm = nullptr;
  int32_t FColumn = 0, FRow = 0;
};

// A gift slot: the item put on it and the tab it came from.
class TMarn_WedGiftImage : public TMarn_HoverCell {
 public:
  explicit TMarn_WedGiftImage(TMarn_WedGift* AForm);

  // A filled slot gives its item back to its tab.
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void Draw() override;
  bool Filled() const { return FItemId != 0; }
  void Clear();

  TMarn_WedGift* FForm = nullptr;
  uint16_t FItemId = 0;
  int16_t FValue = 0;
  uint8_t FByte = 0;
  uint8_t FTab = 0;
};

class TMarn_WedGift : public Tvr_Form {
 public:
  static constexpr int32_t kTabEntries = 310;
  static constexpr int32_t kColumns = 5, kRows = 4;
  static constexpr uint8_t kNoSlot = 255;
  // Invitation cards a couple receives with its first choice of gifts.
  static constexpr int32_t kInvitationCards = 50;

  struct TGift {
    uint16_t ItemId = 0;
    int16_t Value = 0;
    uint8_t Byte = 0;
  };

  TMarn_WedGift();
  ~TMarn_WedGift() override;

  // Mode 1 chooses the first gifts (no payload); mode 2 changes the gifts
  // already set (up to three 5-byte records).
  void ShowGifts(int32_t Mode, const std::string& Payload);
  void BuildTabs();
  void LoadBags();
  void AddExtraItem(int32_t Gift, int32_t Tab);
  // Puts entry Index of tab Tab into gift slot Slot (0..2), unless the slot
  // is filled or the item may not be a prize.
  void PutGift(int32_t Slot, int32_t Tab, int32_t Index);
  void ReturnGift(TMarn_WedGiftImage& Slot);
  bool IsGiftable(int32_t Tab, int32_t Index) const;
  static bool IsGiftKindOfTab1(uint8_t Kind);
  static bool IsGiftKindOfTab2(uint8_t Kind);
  static bool IsGiftKindOfTab3(uint8_t Kind);
  static bool IsGiftKindOfTab4(uint8_t Kind);
  // The tab (1..4) of an item kind, 0 for none.
  static int32_t GiftTabOfKind(uint8_t Kind);
  // Items that are never lottery gifts (in tab 3 the invitation card too).
  static bool IsRefusedPrize(int32_t Tab, uint16_t ItemId);

  void SelectTab();
  void UpdateScrollRanges();
  void ScrollChanged();
  void CellDropped(Tvr_GrBasic* Source, void* Target);
  void CellChosen(TMarn_WedImage& Cell);
  void OkClick();
  void CancelClick();
  void Close();

  int32_t CurrentTab() const { return Id; }
  // Entry Index of tab Tab (1..4); nullptr outside the tab's size.
  TMarn_GiftEntry* Entry(int32_t Tab, int32_t Index);
  const TMarn_GiftEntry* Entry(int32_t Tab, int32_t Index) const;
  bool AllSlotsEmpty() const;
  // The three slots as the requests carry them, 5 bytes each.
  std::string SlotBytes() const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  int32_t FMode = 0;
  uint8_t FDropSlot = kNoSlot;
  std::array<TGift, 3> FOrigGifts{};
  std::array<std::array<TMarn_GiftEntry, kTabEntries>, 4> FTabEntries{};
  std::array<uint16_t, 4> FTabCounts{};
  std::array<int32_t, 4> FTopRows{};
  std::array<int32_t, 4> FMaxTopRows{};
  std::array<TMarn_WedImage*, kColumns * kRows> FCells{};
  std::array<TMarn_WedGiftImage*, 3> FGiftSlots{};
  std::array<Tvr_TabButton*, 4> FTabButtons{};
  Tvr_ScrollBar* FScrollBar = nullptr;
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;

 private:
  void AskNoGifts();
  void Send(uint8_t SubCode);
};

// -- The proposal -------------------------------------------------------------------------

class TMarn_AskMarry : public Tvr_Form {
 public:
  // Without an answer the question says no by itself after this long.
  static constexpr uint32_t kAnswerTimeMs = 300000;

  TMarn_AskMarry();
  ~TMarn_AskMarry() override;

  void AskFrom(const std::string& Question);
  // The marital and school checks, then yes (or the defection question).
  void Accept();
  void Refuse();
  void DefectionConfirmed(bool Ok);
  void Close();

  void Draw() override;
  // Says no instead of drawing once the answer time has passed.
  void Paint(Tvr_MenuHandler& Manager) override;

  int32_t FProposerId = 0;
  std::string FQuestion;  // GBK
  uint32_t FShownAt = 0;
  Tvr_Button* FAcceptButton = nullptr;
  Tvr_Button* FRefuseButton = nullptr;

 private:
  void Answer(uint8_t Yes);
};

// -- The invitation delivery list -------------------------------------------------------

class TMarn_RcvInvit : public TMarn_NameListFrame {
 public:
  TMarn_RcvInvit();
  ~TMarn_RcvInvit() override;

  // The names the invitations reached ("成功"), then focused and modal.
  void ShowDelivered(const std::string& Payload);
  // Names they did not reach ("失败"), below the others.
  void AddFailed(const std::string& Payload);
  void Close();
  void CloseClicked() override { Close(); }

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // The shown row under a screen point, -1 for none.
  int32_t RowAt(int32_t X, int32_t Y) const;

  std::vector<std::string> FInviteeList, FResultList;
  int32_t FSelected = -1;

 private:
  void AddNames(const std::string& Payload, const std::string& Result);
};

// -- The invitation card ------------------------------------------------------------------

class TMarn_ReadInvit : public Tvr_Form {
 public:
  TMarn_ReadInvit();
  ~TMarn_ReadInvit() override;

  // Shows a 36-byte wedding record; a record of time 0 without a name says
  // that the wedding is over and closes the card.
  void ShowInvitation(const std::string& Record);
  void SetWeddingTime(int32_t Time);
  void Close();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Any click closes the card.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  std::string FCoupleName;
  int32_t FNameX = 0;
  std::string FMonthText, FDayText;
  std::string FFirstHourName, FLastHourName;
  std::array<std::string, 3> FGiftNames;
};

inline TMarn_BookWedding* vr_BookWedding = nullptr;
inline TMarn_WedGift* vr_WedGift = nullptr;
inline TMarn_RcvInvit* vr_RcvInvit = nullptr;
inline TMarn_AskMarry* vr_AskMarry = nullptr;
inline TMarn_ReadInvit* vr_ReadInvit = nullptr;
