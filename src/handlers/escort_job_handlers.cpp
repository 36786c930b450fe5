// The escort agency's and the post office's jobs: job items and rewards
// (71, 72, 76), the goods waiting at the agency (73), parcels consigned to
// the player and claimed by him (74, 75) and the job lists (77).
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/economy/jobs/body_gaurd_handle.h"
#include "features/economy/jobs/post_office_handle.h"
#include "handlers/economy_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"

namespace {

using economy_kit::Notice;

// The 64-bit parameter lets callers pass the difference of an unsigned and a signed amount without
// wrapping.
std::string Signed(int64_t Value) {
  return std::to_string(Value);
}

}  // namespace

void Tvr_StageCtrl::HandleWorkItemGained(const std::string& payload) {
  TPayloadReader in(payload);
  const uint16_t id = in.UInt16();
  const uint16_t value = in.UInt16();
  const uint8_t durability = in.Byte();
  if (vr_Role1) vr_Role1->AddBagItem(id, value, durability, 0);
  // Quotes the item's description, not its name, and appears even without an own role.
  Notice(GBK("获得打工物品") + economy_kit::ItemText(id));
}

// The payload carries the new totals of money, experience and fame, not the gains. Finishing a job
// also takes the job goods out of the bag and ends whichever visits exist, even when there is no
// own role to reward.
void Tvr_StageCtrl::HandleRewardGained(const std::string& payload) {
  TPayloadReader in(payload);
  const int32_t money = in.Count32();
  const int32_t worldExp = in.Count32();
  const int32_t fame = in.Count32();
  economy_kit::HideTalkWindow();
  if (vr_BodyGaurdHandle) {
    // A reference into the visit, so the goods must be removed before EndEscortVisit frees it. The
    // post-office branch below follows the same order.
    const TVQ_BodyGaurdHandle& v = *vr_BodyGaurdHandle;
    if (vr_Role1) vr_Role1->RemoveBagItem(v.FJobGoodsId, v.FJobGoodsValue, v.FJobGoodsByte, 0);
    economy_kit::EndEscortVisit();
  }
  if (vr_PostOfficeHandle) {
    const TVQ_PostOfficeHandle& v = *vr_PostOfficeHandle;
    if (vr_Role1) vr_Role1->RemoveBagItem(v.FJobGoodsId, v.FJobGoodsValue, v.FJobGoodsByte, 0);
    economy_kit::EndPostVisit();
  }
  if (!vr_Role1) return;
  Tvr_Role& r = *vr_Role1;
  // The old values are unsigned; a loss shows with its minus sign.
  Notice(GBK("获得金钱") + Signed(int64_t{money} - int64_t{r.FMoney}));
  // Overwritten only after the notice has used the old amount: 1200 before and 1500 now tells 300,
  // 900 now tells -300. Experience and fame keep the same order.
  r.FMoney = static_cast<uint32_t>(money);
  Notice(GBK("获得江湖历练") + Signed(int64_t{worldExp} - int64_t{r.FWorldExp}));
  Notice(GBK("获得名声") + Signed(int64_t{fame} - int64_t{r.FFame}));
  r.FFame = static_cast<uint32_t>(fame);
  r.FWorldExp = static_cast<uint32_t>(worldExp);
}

// Entries are a text followed by five bytes of item data. The list is built completely before the
// visit sees it, so a cut entry throws without changing the window.
void Tvr_StageCtrl::HandleEscortGoodsList(const std::string& payload) {
  TPayloadReader in(payload);
  std::vector<TVQ_BodyGaurdSelfBoj> goods;
  while (!in.AtEnd()) {
    TVQ_BodyGaurdSelfBoj e;
    e.Name = in.LText();
    e.NameLength = static_cast<uint8_t>(e.Name.size());
    e.ItemId = in.UInt16();
    e.ItemValue = in.UInt16();
    e.ItemByte = in.Byte();
    goods.push_back(e);
  }
  // The goods belong to the agency's visit: without one no window is made.
  if (vr_BodyGaurdHandle) vr_BodyGaurdHandle->ShowWaitingItems(goods);
}

void Tvr_StageCtrl::HandleEscortConsigned(const std::string& payload) {
  TPayloadReader in(payload);
  const int32_t consigner = in.Count32();
  const uint16_t count = in.UInt16();
  in.Skip(3);
  const int32_t money = in.Count32();
  // The new money total counts even when the consigner is not among the known players, so it is
  // set before the lookup.
  if (vr_Role1) vr_Role1->FMoney = static_cast<uint32_t>(money);
  const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(consigner) : nullptr;
  if (!player) return;
  const std::string ownName = vr_Role1 ? vr_Role1->MyName() : std::string();
  // A count of 0 changes only the money, and a parcel consigned by the player himself is not
  // announced.
  if (count != 0 && player->GetName() != ownName) Notice(player->GetName() + GBK("托镖给您"));
}

void Tvr_StageCtrl::HandleItemsClaimed(const std::string& payload) {
  TPayloadReader in(payload);
  struct TClaimed {
    uint16_t id, value;
    uint8_t durability;
  };
  std::vector<TClaimed> items;
  // The entry count is taken once, before the reads shrink what is left. One entry is 2 + 2 + 1 =
  // 5 bytes.
  for (size_t k = 0, n = in.EntriesLeft(5); k < n; ++k) {
    TClaimed c{};
    c.id = in.UInt16();
    c.value = in.UInt16();
    c.durability = in.Byte();
    items.push_back(c);
  }
  // Items enter the bag only after the whole list was read, so a failed read adds none.
  if (vr_Role1)
    for (const TClaimed& c : items) vr_Role1->AddBagItem(c.id, c.value, c.durability, 0);
  Notice(GBK("您已成功领取物品"));
}

void Tvr_StageCtrl::HandleWorkItemBought(const std::string& payload) {
  TPayloadReader in(payload);
  const uint16_t id = in.UInt16();
  const uint16_t value = in.UInt16();
  const uint8_t durability = in.Byte();
  const int32_t money = in.Count32();
  if (vr_Role1) {
    vr_Role1->AddBagItem(id, value, durability, 0);
    vr_Role1->FMoney = static_cast<uint32_t>(money);
  }
  // Buying the goods ends the escort visit; a post-office visit is not touched.
  economy_kit::EndEscortVisit();
  Notice(GBK("获得打工物品") + economy_kit::ItemText(id));
}

void Tvr_StageCtrl::HandlePostOfficeList(const std::string& payload) {
  TPayloadReader in(payload);
  const uint8_t sub = in.Byte();
  std::vector<int32_t> rewards;
  for (size_t k = 0, n = in.EntriesLeft(4); k < n; ++k) rewards.push_back(in.Int32());
  // Each reward sets its place; an empty list leaves the old one.
  auto fill = [&rewards](std::vector<int32_t>& Jobs) {
    // Resizing on each pass leaves the list exactly as long as the rewards sent: five old jobs and
    // two new rewards shrink to one entry, then grow to two.
    for (size_t k = 0; k < rewards.size(); ++k) {
      Jobs.resize(k + 1);
      Jobs[k] = rewards[k];
    }
  };
  // Sub-code 1 belongs to the post office and 2 to 6 share the agency's list. Other values, or a
  // missing visit, change nothing.
  if (sub == 1) {
    if (!vr_PostOfficeHandle) return;
    fill(vr_PostOfficeHandle->FRewards);
    vr_PostOfficeHandle->ShowJobList();
  } else if (sub >= 2 && sub <= 6) {
    if (!vr_BodyGaurdHandle) return;
    fill(vr_BodyGaurdHandle->FRewards);
    vr_BodyGaurdHandle->ShowJobList();
  }
}
