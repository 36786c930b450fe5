#pragma once
// Two small windows of the stall. The buyer's window shows one good of
// another player's stall (picture, count left, unit price) and asks how many
// to buy, at most what the own character can pay, hold and carry. The
// hawking window edits the five lines the own stall calls out. One of each
// per stall variant.
#include <array>
#include <cstdint>
#include <string>

#include "features/economy/stall/stall_variant.h"
#include "ui/form.h"
#include "world/own/role.h"

class Tvr_Button;
class Tvr_Editor;

class TStallTradeForm : public Tvr_Form {
 public:
  explicit TStallTradeForm(const StallVariant& Variant);
  ~TStallTradeForm() override;

  void ShowGoods(const StallEntry& Record);
  // The most the own character can pay for, find room for and carry.
  static int32_t BuyableCount(const StallEntry& Record);
  void BuyClick();
  void Close();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  const StallVariant& FVariant;
  StallEntry FGoods;
  int32_t FMaxCount = 0;
  Tvr_Editor* FCountEdit = nullptr;
  Tvr_Button* FBuyButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
  std::string FCountText;
  std::string FPriceText;
  std::string FPrompt;
  bool FTooltipShown = false;
};

class TSetHawkString : public Tvr_Form {
 public:
  static constexpr size_t kLines = 5;
  static constexpr size_t kLineBytes = 20;

  explicit TSetHawkString(const StallVariant& Variant);
  ~TSetHawkString() override;

  void ShowFor(Tvr_Form* Owner);
  void LoadLines();
  // Sends each changed line (an empty one clears it) and keeps it.
  void OkClick();
  void Close();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  const StallVariant& FVariant;
  std::array<Tvr_Editor*, kLines> FEditors{};
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
  Tvr_Form* FOwner = nullptr;
};

class TB_StallTradeForm : public TStallTradeForm {
 public:
  TB_StallTradeForm() : TStallTradeForm(kFirstStall) {}
};
class TK_StallTradeForm : public TStallTradeForm {
 public:
  TK_StallTradeForm() : TStallTradeForm(kTimedStall) {}
};
class TB_SetHawkString : public TSetHawkString {
 public:
  TB_SetHawkString() : TSetHawkString(kFirstStall) {}
};
class TK_SetHawkString : public TSetHawkString {
 public:
  TK_SetHawkString() : TSetHawkString(kTimedStall) {}
};

TStallTradeForm& EnsureStallBuyerWindow(const StallVariant& V);
TSetHawkString& EnsureStallHawkWindow(const StallVariant& V);

// The buyer's and hawking windows of the first and of the timed stall.
inline TStallTradeForm* vr_StallTradeForm = nullptr;
inline TStallTradeForm* vr_KStallTradeForm = nullptr;
inline TSetHawkString* vr_SetHawkString = nullptr;
inline TSetHawkString* vr_KSetHawkString = nullptr;
