#pragma once
// The trade window of another player's stall.
//
// Placeholder: its visible flag and Close (counted in FCloses).
// TODO(stalls): the window itself.
#include <cstdint>
#include <string>
#include <vector>

// The goods a stall offers as the buyer's window shows them.
struct TStallGoodsOffer {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint16_t Count = 0;
  uint16_t BarterItemId = 0;
  uint16_t BarterCount = 0;
  int32_t Price = 0;
};

class TB_StallTradeForm {
 public:
  // Service messages: the window is opened for an offer and shows its goods
  // ("还剩" + count + "个" in FRemainText). Placeholder: the offers kept.
  void Open() {
    Visible = 1;
    ++FOpens;
  }
  void ShowGoods(const TStallGoodsOffer& Goods, const std::string& RemainText) {
    FShown.push_back(Goods);
    FRemainText = RemainText;
  }
  int32_t FOpens = 0;
  std::vector<TStallGoodsOffer> FShown;
  std::string FRemainText;
  void Close() {
    Visible = 0;
    ++FCloses;
  }
  uint8_t Visible = 0;
  int32_t FCloses = 0;
};

// None while it was never opened.
inline TB_StallTradeForm* vr_StallTradeForm = nullptr;
