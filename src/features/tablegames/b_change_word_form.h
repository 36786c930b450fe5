#pragma once
// The colour-ball card trade between two players: the own side on the left
// sets how many cards of each character and how much money it gives, the
// partner's side on the right shows what the server relays of his offer.
// Each side confirms its offer, then the trade; the server runs the exchange.
#include <array>
#include <cstdint>
#include <string>

#include "features/tablegames/b_change_gift_form.h"
#include "ui/form.h"

class TB_Image;
class TB_Label;
class TB_ListBox;
class Tvr_Button;
class Tvr_Label;

class TB_ChangeWordForm : public Tvr_Form {
 public:
  static TB_ChangeWordForm& EnsureCreated();
  TB_ChangeWordForm();
  ~TB_ChangeWordForm() override;

  void ShowModal();
  // Ends its modality and frees it (queued: it may be inside its own click).
  void CloseAndFree();
  // 3-byte entries (card number, 16-bit count); numbers outside 1..22 skipped.
  void SetOwnStock(const std::string& List);
  void SetPartnerName(int32_t ManId);
  void ClearList(int32_t Side);
  void SetPartnerEntry(int32_t Row, int32_t Count);
  void SetMoney(int32_t Side, uint32_t Amount);
  void ShowConfirmed(int32_t Side);
  void ShowTradeConfirmed(int32_t Side);
  void AskCardCount(int32_t Row);
  void CardCountAnswer(bool Ok, int32_t Number);
  void AskMoney();
  void MoneyAnswer(bool Ok, int32_t Number);
  void ConfirmClick(int32_t Side);
  void TradeClick(int32_t Side);
  void CloseClick();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  std::array<TB_ListBox*, 2> FCardLists{};
  std::array<Tvr_Label*, 2> FNameLabels{};
  std::array<Tvr_Label*, 2> FMoneyLabels{};
  std::array<TB_Label*, 2> FMoneyButtons{};
  std::array<TB_Image*, 2> FConfirmImages{};
  std::array<TB_Image*, 2> FTradeImages{};
  std::array<uint16_t, kLotteryCardKinds> FOwnStock{};
  // Held in 32 bits: an offer never exceeds the stock, so it always fits
  // the 16-bit count on the wire.
  std::array<int32_t, kLotteryCardKinds> FOwnOffer{};
  Tvr_Button* FCloseButton = nullptr;

 private:
  static void ShowFrame(TB_Image& Image, int32_t Frame);
  void SendOffer();
  int32_t FAskedRow = -1;
  int32_t FMoneyPicture = -1;
};

// None until a trade starts, and again once it ends.
inline TB_ChangeWordForm* vr_ChangeWordForm = nullptr;
