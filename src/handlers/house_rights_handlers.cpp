// Server message 188, what the owner does with his house: the furniture
// rights of players and of the own organisation, the shop sign, letting the
// house, the house loan and the house and land taxes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/housing/home_handle.h"
#include "features/housing/tolv_permit_fri_list_form.h"
#include "features/housing/tolv_trade_ans_form.h"
#include "handlers/handler_kit.h"
#include "handlers/land_house_messages.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace land_house {

namespace {

// The name texts of the rights messages: the rest of the message after the
// unused word and the result.
struct TRightsMessage {
  uint8_t Result = 0;
  std::string Name;
};
// The name has no length byte: it is whatever follows the result, so Rest must come after the skip
// and the result byte. HandleRightsGiven and HandleRightsTaken both read their messages through
// here.
TRightsMessage ReadRightsMessage(const std::string& Sub) {
  TPayloadReader in(Sub);
  in.Skip(2);
  TRightsMessage m;
  m.Result = in.Byte();
  m.Name = in.Rest();
  return m;
}

// One of the result texts by value (1..N), an empty text for another value.
template <size_t N>
std::string TextByValue(uint8_t Value, const std::array<std::string, N>& Texts) {
  // Values count from 1 and the array from 0: with N = 2, value 2 gives Texts[1], while 0 and 3
  // give the empty text. The lower bound also keeps Value - 1 from going below the first element.
  return Value >= 1 && Value <= N ? Texts[Value - 1] : std::string();
}

}  // namespace

void HandleRightsGiven(Tvr_StageCtrl&, const std::string& Sub) {
  const TRightsMessage m = ReadRightsMessage(Sub);
  if (m.Result == 1)
    handler_kit::Notice(GBK("授权给") + m.Name + GBK("成功"));
  else if (m.Result == 2)
    handler_kit::Notice(GBK("授权给") + m.Name + GBK("失败(满额)"));
  else if (m.Result == 3)
    handler_kit::Notice(GBK("查无此人或此人不在线上"));
  else
    handler_kit::Notice(std::string());
}

// Result 2 means something else than in HandleRightsGiven: there the list of rights is full, here
// the player held none.
void HandleRightsTaken(Tvr_StageCtrl&, const std::string& Sub) {
  const TRightsMessage m = ReadRightsMessage(Sub);
  if (m.Result == 1)
    handler_kit::Notice(GBK("取消授权给") + m.Name + GBK("成功"));
  else if (m.Result == 2)
    handler_kit::Notice(GBK("取消授权给") + m.Name + GBK("失败(此人未被授权)"));
  else if (m.Result == 3)
    handler_kit::Notice(GBK("查无此人或此人不在线上"));
  else
    handler_kit::Notice(std::string());
}

void HandleRightsTakenFromAll(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  in.Skip(2);
  handler_kit::Notice(GBK("你已经取消授权给所有人"));
}

void HandleRightsList(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  in.Skip(2);
  const uint8_t orgFlag = in.Byte();
  std::vector<std::string> names;
  while (!in.AtEnd()) {
    // A length past the end takes the rest as the last name.
    const uint8_t length = in.Byte();
    // With a length of 12 and 5 bytes left, 5 are taken and the loop ends. A length of 0 adds an
    // empty name; its length byte has still been consumed, so the loop moves on.
    names.push_back(in.Text(std::min<size_t>(length, in.Left())));
  }
  Ttolv_PermitFriListForm& list = handler_kit::FormOnFirstUse(vr_PermitFriListForm);
  list.Fill(orgFlag, names);
  list.ShowList();
}

void HandleOrgRights(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  in.Skip(2);
  handler_kit::Notice(TextByValue<2>(in.Byte(), {GBK("授权给组织成功"), GBK("取消授权给组织成功")}));
}

void HandleShopSign(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  in.Skip(2);
  const uint8_t sign = in.Byte();
  // TextByValue gives an empty text for 0 just as for an unknown sign, so "no sign placed" has to
  // be answered before it is asked.
  if (sign == 0) {
    handler_kit::Notice(GBK("你的家目前没有放置招牌"));
    return;
  }
  const std::string name = TextByValue<6>(sign, {GBK("门派招牌"), GBK("武器店招牌"), GBK("杂货店招牌"),
                                                 GBK("防具店招牌"), GBK("木工所招牌"), GBK("食堂招牌")});
  // A sign number above 6 has no name; the whole sentence is then left out instead of ending
  // without one.
  handler_kit::Notice(name.empty() ? std::string() : GBK("招牌放置成功, 目前的招牌是") + name);
}

void HandleRentalOffer(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const uint16_t floorMap = in.UInt16();
  const int32_t ownerId = in.Int32();
  const int32_t rent = in.Count32();
  // During a battle the offer is dropped here: no form opens, no notice is shown and the trade
  // kind stays as it was.
  if (BattleRuns()) return;
  const int16_t map = vd::Narrow<int16_t>(floorMap);
  // The trade kind is shared housing state, set before Open so that whatever looks at it from then
  // on finds 0.
  HomeState().FTradeKind = 0;
  handler_kit::FormOnFirstUse(vr_TradeAnsForm).Open(map, ownerId, 0, rent);
}

void HandleRentalAnswered(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  // Read only to move past the first four bytes; the rent and the result follow.
  in.Count32();
  const int32_t rent = in.Count32();
  const uint8_t result = in.Byte();
  if (result != 1) {
    handler_kit::Notice(GBK("租贷人已拒绝 此房屋已租贷失败"));
    return;
  }
  handler_kit::Notice(GBK("租贷人已同意 此房屋已租贷成功"));
  // Added in 64 bits so that an overflow can be seen: 4294967000 + 500 is 4294967500, above the
  // 32-bit limit of 4294967295, and throws. In 32 bits it would wrap to 204. The throw leaves the
  // money unchanged, though the success notice is already out.
  const uint64_t sum = uint64_t{OwnMoney()} + static_cast<uint64_t>(rent);
  if (sum > std::numeric_limits<uint32_t>::max()) throw vd::RangeError("code 188/12: money and rent overflow");
  // The message carries the rent, not the new total, so it is added to the money at hand; handling
  // one message twice would add the rent twice.
  if (vr_Role1) vr_Role1->FMoney = static_cast<uint32_t>(sum);
}

void HandleRentalRefused(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  in.Skip(2);
  handler_kit::Notice(
      TextByValue<4>(in.Byte(), {GBK("你不是屋主 无法出租此屋"), GBK("此屋已经出租 无法出租此屋"),
                                 GBK("屋主尚未清空家俱 无法出租此屋"), GBK("屋主尚未缴清房贷 无法出租此屋")}));
}

void HandleLoanPaid(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  in.Skip(2);
  const uint8_t result = in.Byte();
  const uint8_t left = in.Byte();
  // Stored before the result is looked at, so a refused payment updates the periods left as well.
  HomeState().FLoanLeft = left;
  switch (result) {
    case 0:
      handler_kit::Notice(GBK("你的房税贷已成功缴纳贷款期数剩") + std::to_string(left) + GBK("期"));
      break;
    case 1:
      handler_kit::Notice(GBK("你不是屋主 交易失败"));
      break;
    case 2:
      handler_kit::Notice(GBK("你的金钱不足, 缴税失败"));
      break;
    case 3:
      handler_kit::Notice(GBK(" 无法提前付款 交易失败"));
      break;
    case 4:
      handler_kit::Notice(GBK("已经付清"));
      break;
    default:
      handler_kit::Notice(std::string());
      break;
  }
}

void HandleHouseTaxPaid(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  in.Skip(2);
  const uint8_t result = in.Byte();
  if (result == 3) {
    // The game calendar counts from 0; the player reads it from 1.
    const Tvr_SceneCtrl* s = vr_SceneCtrl;
    // Without a scene control each field falls back to 0 and is therefore shown as 1.
    const auto n = [](int32_t v) { return std::to_string(v + 1); };
    handler_kit::Notice(GBK("今天日期: ") + n(s ? s->FYear : 0) + GBK("年") + n(s ? s->FMonth : 0) + GBK("月") +
                        n(s ? s->FDay : 0) + GBK("日") + n(s ? s->FHour : 0) + GBK("时") + n(s ? s->FQuarter : 0) +
                        GBK("刻") + GBK(" 无法提前付款 交易失败"));
    return;
  }
  if (result == 0) {
    handler_kit::Notice(GBK("你的房税贷已成功缴纳"));
    return;
  }
  // Results 0 and 3 have returned above. Here 4 has its own text, 1 and 2 come from the array, and
  // a higher value gives an empty notice.
  handler_kit::Notice(result == 4
                          ? GBK("房贷尚未缴完前 不用缴税")
                          : TextByValue<2>(result, {GBK("你不是屋主 交易失败"), GBK("你的金钱不足, 缴贷失败")}));
}

void HandleLandTaxPaid(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  // One byte more than in HandleHouseTaxPaid: the result is the fourth byte here, not the third.
  in.Skip(3);
  const uint8_t result = in.Byte();
  handler_kit::Notice(result == 0 ? GBK("你已成功缴纳地税")
                                  : TextByValue<3>(result, {GBK("非地主 缴纳地税失败"),
                                                            GBK("你的金钱不足 缴纳地税失败"), GBK("无法提前预缴")}));
}

}  // namespace land_house
