/*
 * Keeps one heap-allocated visit behind the global vr_BodyGaurdHandle and moves it from prompt to
 * prompt. The callbacks of talks and prompts hold no visit; they look the global up when they
 * fire, so an answer that comes after the visit ended is dropped. Sending runs through SelectItem,
 * an optional count prompt, AskFee, FeeAnswered, NameEntered and SendItems, with the picks in
 * three parallel lists that must change together. Jobs and collecting send a request first and
 * later fill a list window whose line numbers index FRewards or FWaiting. EndVisit deletes the
 * visit, so code that reaches it, directly or through Close, must not touch members afterwards.
 */
#include "features/economy/jobs/body_gaurd_handle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/item_table.h"
#include "features/economy/items/activated_items.h"
#include "features/economy/items/trade_rules.h"
#include "features/economy/jobs/body_gaurd_forms.h"
#include "features/economy/jobs/visit_form.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/marn_text_input_form.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/items/talk_form.h"
#include "world/own/role.h"
#include "world/people/car.h"
#include "world/people/man.h"

namespace body_gaurd_detail {

constexpr int32_t kEscortBossNpc = 39009;
constexpr int32_t kLeastFee = 100;
constexpr size_t kWaitingNameColumn = 25;
constexpr size_t kWaitingSenderBytes = 10;
constexpr int32_t kPreciousCombatExp = 100000;
constexpr int32_t kPreciousFame = 100;
constexpr int32_t kPreciousPractice = 100;

void EscortNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

void HideEscortTalk() {
  if (vr_TalkForm) vr_TalkForm->SetVisible(false);
}

void AllowItemWindow() {
  if (vr_CommandForm) vr_CommandForm->FItemWindowFlag = 1;
}

void ClearEscortPicks() {
  EscortPickIds.clear();
  EscortPickValues.clear();
  EscortPickBytes.clear();
}

void AppendEscortPick(uint16_t ItemId, uint16_t ItemValue, uint8_t ItemByte) {
  EscortPickIds.push_back(ItemId);
  EscortPickValues.push_back(ItemValue);
  EscortPickBytes.push_back(ItemByte);
}

// Both sides are widened to 64 bits, so an attribute above the int32_t range does not turn
// negative. With V = 100, an attribute of 99 gives 0, 100 gives 1 and 101 gives 2; a caller that
// tests for 0 is asking whether the attribute falls short of V.
uint8_t CompareWithAttribute(int32_t V, uint32_t Attribute) {
  const int64_t v = V;
  const int64_t a = Attribute;
  return v == a ? 1 : v < a ? 2 : 0;
}

// Starts a talk with the agency's boss: cleared, named, the replies and the
// first page, the answer to the visit of the moment.
void AskEscortTalk(const std::vector<std::string>& Replies, const std::string& Page,
                   void (TVQ_BodyGaurdHandle::*Answer)(int32_t), bool WithPortrait) {
  if (!vr_TalkForm) return;
  Tvr_TalkForm& talk = *vr_TalkForm;
  talk.Clear();
  talk.SetSpeakerName(GBK("镖局老板"));
  if (WithPortrait) talk.SetSpeakerByNpcId(kEscortBossNpc);
  talk.SetReplies(static_cast<int32_t>(Replies.size()), Replies);
  talk.SetFirstPage(Page);
  // Answer is a member pointer, applied to whichever visit is current when the reply comes. Reply
  // is tested against the positions in Replies, counted from 0, so reordering the texts means
  // changing the answering method too.
  talk.ShowWithCallback([Answer](int32_t Reply) {
    if (vr_BodyGaurdHandle) (vr_BodyGaurdHandle->*Answer)(Reply);
  });
}

}  // namespace body_gaurd_detail

using namespace body_gaurd_detail;

// -- The visit ----------------------------------------------------------------------------

TVQ_BodyGaurdHandle::TVQ_BodyGaurdHandle(uint8_t Kind) : FKind(Kind) {
  ClearEscortPicks();
  EscortPickMode = 1;
}

TVQ_BodyGaurdHandle::~TVQ_BodyGaurdHandle() {
  ClearEscortPicks();
}

TVQ_BodyGaurdHandle& TVQ_BodyGaurdHandle::Visit(uint8_t Kind) {
  if (!vr_BodyGaurdHandle) {
    vr_BodyGaurdHandle = new TVQ_BodyGaurdHandle(Kind);
    return *vr_BodyGaurdHandle;
  }
  // A visit left open (a delivery awaiting its answer, a job talk cancelled)
  // serves the new service: it takes the service's kind, so that its close
  // path closes the window the service opens, and starts as a new visit
  // does. The job goods it handed in stay with it for the reward's answer.
  TVQ_BodyGaurdHandle& visit = *vr_BodyGaurdHandle;
  // FCount, the item fields, FWaiting and FRewards also keep their old values; they are
  // overwritten as the new service proceeds.
  visit.FKind = Kind;
  visit.FJobKind = 0;
  ClearEscortPicks();
  EscortPickMode = 1;
  return visit;
}

// Unlike Visit, this carries nothing over: job goods, rewards and waiting items go with the old
// object.
TVQ_BodyGaurdHandle& TVQ_BodyGaurdHandle::NewVisit(uint8_t Kind) {
  EndVisit();
  return Visit(Kind);
}

void TVQ_BodyGaurdHandle::EndVisit() {
  TVQ_BodyGaurdHandle* visit = vr_BodyGaurdHandle;
  if (!visit) return;
  // The global is emptied before the windows close and the object is freed, so a callback that
  // runs meanwhile finds no visit and cannot end it a second time.
  vr_BodyGaurdHandle = nullptr;
  // The windows go with the visit: none is left open and modal that no visit
  // answers, whichever way the visit ends (its close path, a reply, the
  // server's answer).
  CloseVisitForm(vr_BodyGaurdItemForm);
  CloseVisitForm(vr_BodyGaurdReciveObjForm);
  CloseVisitForm(vr_BodyGaurdListCanSendForm);
  delete visit;
  // The send service holds the items button back only while its visit lasts.
  AllowItemWindow();
}

void TVQ_BodyGaurdHandle::Close() {
  // The list's LinePainted draws its hint and tooltip while FHint is set, so both stop here even
  // for a delivering visit, which returns below with its windows untouched.
  if (vr_BodyGaurdReciveObjForm) vr_BodyGaurdReciveObjForm->FHint = 0;
  switch (FKind) {
    case kSend:
      ClearEscortPicks();
      CloseVisitForm(vr_BodyGaurdItemForm);
      break;
    case kCollect:
      CloseVisitForm(vr_BodyGaurdReciveObjForm);
      break;
    case kJob:
      CloseVisitForm(vr_BodyGaurdListCanSendForm);
      break;
    default:
      // A delivering visit stays until its answer ends it.
      AllowItemWindow();
      return;
  }
  EndVisit();  // frees this visit
  AllowItemWindow();
}

// -- Sending items -------------------------------------------------------------------------

void TVQ_BodyGaurdHandle::OpenItemForm() {
  ClearEscortPicks();
  CloseVisitForm(vr_BodyGaurdItemForm);
  vr_BodyGaurdItemForm = new TVQ_BodyGaurdItemForm();
  if (MenuHandler) {
    MenuHandler->RegisterForm(vr_BodyGaurdItemForm);
    MenuHandler->SetFormVisible(vr_BodyGaurdItemForm, true);
  }
  // The form is registered and shown before its bag ranges are updated, and it becomes modal last.
  vr_BodyGaurdItemForm->UpdateBagRanges();
  if (MenuHandler) MenuHandler->SetModal(true, vr_BodyGaurdItemForm);
}

void TVQ_BodyGaurdHandle::SelectItem(int32_t Bag, uint16_t ItemId, uint8_t ItemByte, uint16_t ItemValue) {
  if (!CanTradeItem(ItemId, 0)) return EscortNotice(GBK("此物品不可托送"));
  FItemId = ItemId;
  FItemValue = ItemValue;
  FItemByte = ItemByte;
  // The item fields are already set when this refuses, but no pick has been added and FCount is
  // unchanged.
  if (RefuseActivatedItem(ItemId, ItemValue, ItemByte)) return;
  // Each pick is a batch of its own: a pick refused for the fee or answered
  // with no count leaves its items in the lists, and the send walks the first
  // FCount entries, so they would go out in place of this one.
  ClearEscortPicks();
  if (EscortPickMode == 2) {
    // The cast is lossless because CollectSameItems returns at most 255. The count is the upper
    // limit offered in the prompt and is lowered later by QuantityEntered.
    FCount = static_cast<uint8_t>(CollectSameItems(Bag, ItemId, ItemValue));
    const std::string prompt =
        GBK("请输入要托") + ItemRecordOfId(ItemId).Name.str() + GBK("的数量") + "1-" + std::to_string(FCount);
    if (vr_TextInputForm)
      vr_TextInputForm->AskNumber(prompt, 0, [](bool OK, int32_t N) {
        if (vr_BodyGaurdHandle) vr_BodyGaurdHandle->QuantityEntered(OK, N);
      });
    return;
  }
  FCount = 1;
  AppendEscortPick(ItemId, ItemValue, ItemByte);
  AskFee();
}

// Bag counts from 1 while FBags counts from 0. Matching needs the same id and value but not the
// same durability, which becomes the pick's byte and later splits the batch into separate
// requests.
int32_t TVQ_BodyGaurdHandle::CollectSameItems(int32_t Bag, uint16_t ItemId, uint16_t ItemValue) {
  if (!vr_Role1 || Bag < 1 || Bag > 4) return 0;
  const Tvr_Role::TBag& bag = vr_Role1->FBags[static_cast<size_t>(Bag - 1)];
  int32_t found = 0;
  // The second bound keeps the walk inside the entry array even if UsedLength is larger than it.
  for (int32_t k = 0; k < bag.UsedLength && k < Tvr_Role::kBagEntries; ++k) {
    const BagEntry& e = bag.Entries[static_cast<size_t>(k)];
    if (e.ItemId != ItemId || e.Value != ItemValue) continue;
    AddPickEntry(e.ItemId, e.Value, e.Durability);
    ++found;
  }
  // The limit fits the uint8_t FCount: 300 matches would otherwise wrap to 44. The lists may hold
  // more entries than the number returned; SendItems stops at FCount.
  return std::min(found, kMostSameItems);
}

// The bytes 5, 3, 7, 3 arriving in turn give [5], [3,5], [3,7,5] and [3,3,7,5]. Picks equal to the
// smallest byte stay together at the front, while the rest are not sorted, so another byte may
// appear in several runs. The same position is used in all three lists to keep their indexes
// matched.
void TVQ_BodyGaurdHandle::AddPickEntry(uint16_t ItemId, uint16_t ItemValue, uint8_t ItemByte) {
  if (EscortPickBytes.empty()) return AppendEscortPick(ItemId, ItemValue, ItemByte);
  const std::ptrdiff_t at = ItemByte < EscortPickBytes[0] ? 0 : 1;
  EscortPickIds.insert(EscortPickIds.begin() + at, ItemId);
  EscortPickValues.insert(EscortPickValues.begin() + at, ItemValue);
  EscortPickBytes.insert(EscortPickBytes.begin() + at, ItemByte);
}

// With 12 items found, an answer of 5 sends 5 and an answer of 40 keeps 12. Cancel empties the
// picks; a number below 1 just returns, and the next SelectItem that gets past its refusals clears
// them.
void TVQ_BodyGaurdHandle::QuantityEntered(bool OK, int32_t N) {
  if (vr_BodyGaurdItemForm && MenuHandler) MenuHandler->SetModal(true, vr_BodyGaurdItemForm);
  if (!OK) return ClearEscortPicks();
  if (N < 1) return;
  if (N < FCount) FCount = static_cast<uint8_t>(N);
  AskFee();
}

// A price of 4321 gives 216.05, cut to 216; a price of 1000 gives 50, raised to 100. The result is
// 64-bit so that AskFee can multiply it by the count without overflow.
int64_t TVQ_BodyGaurdHandle::FeePerItem(uint16_t ItemId) {
  const int32_t price = ItemRecordOfId(ItemId).Price;
  const auto fee = static_cast<int64_t>(std::trunc(static_cast<double>(price) * 0.05));
  return std::max<int64_t>(fee, kLeastFee);
}

// A fee of 216 for 3 items is shown as 648, yet 216 in hand is enough to reach the question. A
// refusal leaves the item window open for another pick.
void TVQ_BodyGaurdHandle::AskFee() {
  const int64_t fee = FeePerItem(FItemId);
  // Only one item's fee is compared; the server judges the whole.
  if (!vr_Role1 || int64_t{vr_Role1->FMoney} < fee) return EscortNotice(GBK("您的钱不够喔"));
  CloseVisitForm(vr_BodyGaurdItemForm);
  const std::string page = GBK("总共要") + std::to_string(fee * FCount) + GBK("元") + GBK("请问您愿意托镖吗?");
  AskEscortTalk({GBK("是"), GBK("否")}, page, &TVQ_BodyGaurdHandle::FeeAnswered, true);
}

// Reply 0 is the yes of AskFee's list; any other value ends the visit. Members are not used after
// EndVisit, which has freed the object by then.
void TVQ_BodyGaurdHandle::FeeAnswered(int32_t Reply) {
  if (Reply != 0) {
    AllowItemWindow();
    HideEscortTalk();
    return EndVisit();
  }
  if (!vr_MarnTextInputForm) {
    auto* form = new TMarn_TextInputForm(2);
    vr_MarnTextInputForm = form;
    if (MenuHandler) MenuHandler->RegisterForm(form);
    form->AskText(GBK("请输入对方姓名"), [](bool OK, const std::string& Name) {
      if (vr_BodyGaurdHandle) vr_BodyGaurdHandle->NameEntered(OK, Name);
    });
    // A battle that closes the name prompt ends the visit as its Cancel does.
    form->CancelledByBattle = true;
  }
  HideEscortTalk();
}

void TVQ_BodyGaurdHandle::NameEntered(bool OK, const std::string& Name) {
  AllowItemWindow();
  if (!OK) return EndVisit();
  SendItems(Name);
}

// Every path through here ends the visit or calls Close, so the caller must not use the visit
// afterwards.
void TVQ_BodyGaurdHandle::SendItems(const std::string& Name) {
  if (Name.empty()) {
    EscortNotice(GBK("姓名不可为空白"));
    return EndVisit();
  }
  if (EscortPickBytes.empty()) return EndVisit();
  if (vr_TalkForm && vr_TalkForm->Visible) HideEscortTalk();
  // The picks may outnumber the quantity the player chose, and FCount must not index past the
  // lists, so the smaller of the two is used.
  const size_t n = std::min<size_t>(FCount, EscortPickBytes.size());
  size_t start = 0;
  // Bytes [3,3,7,5] with FCount 3 give two requests: two items of byte 3, then one of byte 7.
  // Comparing bytes is enough because a batch built by SelectItem shares one id and one value.
  while (start < n) {
    size_t end = start + 1;
    while (end < n && EscortPickBytes[end] == EscortPickBytes[start]) ++end;
    if (vr_MsgSender)
      vr_MsgSender->SendCmd61(Name, EscortPickIds[start], EscortPickValues[start], EscortPickBytes[start],
                              static_cast<int32_t>(end - start));
    start = end;
  }
  Close();
}

// -- Collecting ----------------------------------------------------------------------------

void TVQ_BodyGaurdHandle::SendPickupListRequest() {
  if (vr_MsgSender) vr_MsgSender->SendCmd62();
  // Close picks its window by FKind, so the kind must be collecting by the time the waiting-items
  // window is closed.
  FKind = kCollect;
}

// An item name of 8 bytes gets 17 spaces, so senders line up at byte 25; a name of 25 bytes or
// more is followed directly by the sender. The cut goes through GbkCutPoint because byte 10 may
// fall inside a two-byte GBK character.
std::string TVQ_BodyGaurdHandle::WaitingLine(const TVQ_BodyGaurdSelfBoj& Item) {
  std::string line = ItemRecordOfId(Item.ItemId).Name.str();
  if (line.size() < kWaitingNameColumn) line.append(kWaitingNameColumn - line.size(), ' ');
  if (Item.Name.size() > kWaitingSenderBytes)
    line += Item.Name.substr(0, vd::GbkCutPoint(Item.Name, kWaitingSenderBytes)) + "..";
  else
    line += Item.Name;
  return line;
}

void TVQ_BodyGaurdHandle::ShowWaitingItems(const std::vector<TVQ_BodyGaurdSelfBoj>& Items) {
  // A window still open goes first, so no modal window is left beneath.
  CloseVisitForm(vr_BodyGaurdReciveObjForm);
  vr_BodyGaurdReciveObjForm = new TVQ_BodyGaurdReciveObjForm();
  TVQ_BodyGaurdReciveObjForm& form = *vr_BodyGaurdReciveObjForm;
  // Switches on the hint and the item tooltips that the list draws in LinePainted.
  form.FHint = 1;
  form.FList->Clear();
  // The list is the server's whole answer: its lines and the waiting items
  // stay one to one for the tooltips and the collect request.
  FWaiting = Items;
  for (const TVQ_BodyGaurdSelfBoj& item : Items) form.FList->AddLine(WaitingLine(item));
  HideEscortTalk();
  ShowVisitForm(&form, true);
}

// -- Jobs ----------------------------------------------------------------------------------

void TVQ_BodyGaurdHandle::AskJobKind() {
  // HasJobGoods also records the goods it finds in FJobGoods*. The refusal goes through Close,
  // which for a job visit frees this object.
  if (HasJobGoods()) {
    EscortNotice(GBK("您的身上已经有打工物品"));
    return Close();
  }
  AskEscortTalk({GBK("镖局包裹"), GBK("镖局镖车"), GBK("镖局护卫"), GBK("取消")}, GBK("请问您要从事甚么类型的工作"),
                &TVQ_BodyGaurdHandle::JobKindChosen, false);
}

void TVQ_BodyGaurdHandle::AskPreciousJobKind() {
  if (HasJobGoods()) return EscortNotice(GBK("您的身上已经有打工物品"));
  AskEscortTalk({GBK("镖局镖车"), GBK("镖局护卫"), GBK("取消")}, GBK("请问您要从事甚么类型的工作"),
                &TVQ_BodyGaurdHandle::PreciousJobKindChosen, false);
}

// Reply 3, the cancel entry, matches no branch: the visit stays and is reused by the next Visit.
void TVQ_BodyGaurdHandle::JobKindChosen(int32_t Reply) {
  if (Reply == 0) RequestPackageJobs();
  if (Reply == 1) RequestCartJobs();
  if (Reply == 2) RequestGuardJobs();
}

// This list has no package entry, so the numbers are shifted against JobKindChosen: 0 is the cart
// and 1 the guard. Cancel ends the visit here.
void TVQ_BodyGaurdHandle::PreciousJobKindChosen(int32_t Reply) {
  if (Reply == 0) RequestPreciousCartJobs();
  if (Reply == 1) RequestPreciousGuardJobs();
  if (Reply == 2) EndVisit();
}

// The kind is remembered because JobChosen must send it again together with the reward.
void TVQ_BodyGaurdHandle::RequestJobs(uint8_t JobKind) {
  FJobKind = JobKind;
  if (vr_MsgSender) vr_MsgSender->SendCmd64(JobKind);
}

void TVQ_BodyGaurdHandle::ShowJobList() {
  CloseVisitForm(vr_BodyGaurdListCanSendForm);
  vr_BodyGaurdListCanSendForm = new TVQ_BodyGaurdListCanSendForm();
  TVQ_BodyGaurdListCanSendForm& form = *vr_BodyGaurdListCanSendForm;
  form.FList->Clear();
  HideEscortTalk();
  ShowVisitForm(&form, true);
  // One line is added per reward in the same order, zero rewards included, so that a line number
  // can index FRewards in JobChosen.
  for (int32_t reward : FRewards) form.FList->AddLine(JobRewardLine(reward));
}

// A line outside FRewards, -1 included, or one with a reward of 0 is ignored and leaves the window
// open. A valid choice is sent before Close, since Close may free the visit that holds FJobKind.
void TVQ_BodyGaurdHandle::JobChosen(int32_t Line) {
  if (Line < 0 || static_cast<size_t>(Line) >= FRewards.size()) return;
  const int32_t reward = FRewards[static_cast<size_t>(Line)];
  if (reward == 0) return;
  if (vr_MsgSender) vr_MsgSender->SendCmd67(FJobKind, reward);
  Close();
}

// A comparison result of 0 means the threshold lies above the attribute, so exactly 100000 combat
// experience passes. The first check that fails shows its notice and ends the test, so the player
// sees one reason at a time.
bool TVQ_BodyGaurdHandle::CanCarryPrecious() {
  if (CompareCombatExp(kPreciousCombatExp) == 0) {
    EscortNotice(GBK("实战经验不足100000,无法运送贵重镖"));
    return false;
  }
  if (CompareFame(kPreciousFame) == 0) {
    EscortNotice(GBK("名声不足100,无法运送贵重镖"));
    return false;
  }
  if (ComparePractice(kPreciousPractice) == 0) {
    EscortNotice(GBK("江湖历练不足100,无法运送贵重镖"));
    return false;
  }
  if (EscortGoodsKind(0) == 1) {
    EscortNotice(GBK("目前没有贵重镖可供运送..."));
    return false;
  }
  return true;
}

// -- Delivering and checks ------------------------------------------------------------------

void TVQ_BodyGaurdHandle::SendDeliverRequest() {
  // The check is also what fills the three fields sent below, so it must run right before the
  // request. Once sent, the visit stays open for the answer.
  if (!HasJobGoods()) {
    EscortNotice(GBK("您的身上没有打工物品"));
    return EndVisit();
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd65(FJobGoodsId, FJobGoodsValue, FJobGoodsByte);
}

// Both ends of each range count: 47072 is job goods, 47073 is not.
bool TVQ_BodyGaurdHandle::IsJobGoods(uint16_t ItemId) {
  const auto in = [ItemId](uint16_t Low, uint16_t High) { return ItemId >= Low && ItemId <= High; };
  return in(47001, 47072) || in(47085, 47138) || in(47147, 47162) || in(51019, 51054) || in(51204, 51209) ||
         in(51283, 51320) || ItemId == 51501;
}

namespace body_gaurd_detail {

// The first carried entry that Wanted accepts: bag 3 up to its used length,
// then the filled entries of bag 5.
template <class Pred>
const BagEntry* FirstCarried(Pred Wanted) {
  // The result points into the role's own bag, so callers read it at once and do not keep it. Null
  // means no role or no match.
  if (!vr_Role1) return nullptr;
  const Tvr_Role::TBag& third = vr_Role1->FBags[2];
  for (int32_t k = 0; k < third.UsedLength && k < Tvr_Role::kBagEntries; ++k)
    if (Wanted(third.Entries[static_cast<size_t>(k)].ItemId)) return &third.Entries[static_cast<size_t>(k)];
  // Bag 5 is bounded by FilledCount, not UsedLength, and is reached only when bag 3 has no match.
  const Tvr_Role::TBag& fifth = vr_Role1->FBags[4];
  for (int32_t k = 0; k < fifth.FilledCount && k < Tvr_Role::kBagEntries; ++k)
    if (Wanted(fifth.Entries[static_cast<size_t>(k)].ItemId)) return &fifth.Entries[static_cast<size_t>(k)];
  return nullptr;
}

}  // namespace body_gaurd_detail

// When nothing is found the FJobGoods* fields keep their earlier values, so they are meaningful
// only after a true result.
bool TVQ_BodyGaurdHandle::HasJobGoods() {
  const BagEntry* e = FirstCarried([](uint16_t Id) { return IsJobGoods(Id); });
  if (!e) return false;
  FJobGoodsId = e->ItemId;
  FJobGoodsValue = e->Value;
  FJobGoodsByte = e->Durability;
  return true;
}

// Without a role the attribute counts as 0, so a positive threshold gives 0, the result that
// CanCarryPrecious refuses.
uint8_t TVQ_BodyGaurdHandle::CompareCombatExp(int32_t V) {
  return CompareWithAttribute(V, vr_Role1 ? vr_Role1->FCombatExp : 0);
}

uint8_t TVQ_BodyGaurdHandle::CompareFame(int32_t V) {
  return CompareWithAttribute(V, vr_Role1 ? vr_Role1->FFame : 0);
}

uint8_t TVQ_BodyGaurdHandle::ComparePractice(int32_t V) {
  return CompareWithAttribute(V, vr_Role1 ? vr_Role1->FWorldExp : 0);
}

uint8_t TVQ_BodyGaurdHandle::EscortGoodsKind(int32_t Mode, const Tvr_Man* HoverMan) {
  if (Mode == 0) {
    // One search accepts both ids, so when both are carried the entry met first in bag order
    // decides the result.
    const BagEntry* e = FirstCarried([](uint16_t Id) { return Id == 50522 || Id == 51321; });
    if (!e) return 0;
    return e->ItemId == 50522 ? 2 : 1;
  }
  if (Mode != 1 || !HoverMan) return 0;
  // A cart takes precedence: a mercenary is looked at only when the man has no cart.
  const Tvr_Car* follower = HoverMan->FCart ? HoverMan->FCart.get() : HoverMan->FMercenary.get();
  if (!follower) return 0;
  return follower->FKind == 0 || follower->FKind == 6 ? 2 : 0;
}

// A reward of 1000 gets one extra space before the number, 1001 gets none.
std::string JobRewardLine(int32_t Reward) {
  return GBK("报酬") + (Reward < 1001 ? std::string(" ") : std::string()) + std::to_string(Reward) + " " +
         GBK("元的工作");
}
