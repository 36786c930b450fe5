// Server message 188, the land and house family: the second-level switch by
// the sub-code byte, what its handlers share, and the messages about owning
// plots and houses (bought, built, sold to the system, the house-tax menu,
// plot sales between players) and the fixed request the server asks for.
#include <array>
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "battle/engine/qm_fight.h"
#include "features/housing/home_att_form.h"
#include "features/housing/home_handle.h"
#include "features/housing/tolv_pick_up_form.h"
#include "features/housing/tolv_trade_ans_form.h"
#include "handlers/handler_kit.h"
#include "handlers/land_house_messages.h"
#include "handlers/land_service_messages.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/menu_handler.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace land_house {

namespace {

// One row of the dispatch table for message 188. HandleLandHouseMessage takes the sub-code from
// the first payload byte, SubHandlerOf picks the row by its position, and the row's Handler gets
// the remaining bytes. Sub is only there for the build-time order check; the lookup itself does
// not read it.
struct TLandHouseRow {
  uint8_t Sub;
  TSubHandler Handler;  // nullptr: the sub-code does nothing
};

// clang-format off
constexpr TLandHouseRow kLandHouseRows[] = {
    {1, HandlePlotBought},          {2, HandleHouseBuilt},          {3, HandleHouseSold},
    {4, HandleRightsGiven},         {5, HandleRightsTaken},         {6, HandleRightsTakenFromAll},
    {7, HandleRightsList},          {8, HandleOrgRights},           {9, HandleShopSign},
    {10, HandleHouseDoors},         {11, HandleRentalOffer},        {12, HandleRentalAnswered},
    {13, HandleRentalRefused},      {14, HandleLoanPaid},           {15, HandleHouseTaxPaid},
    {16, HandleHouseListMessage},   {17, HandlePurchaseRows},       {18, HandlePurchaseRowSet},
    {19, HandlePurchaseRowRemoved}, {20, HandleStallBusy},          {21, HandleSoldToStall},
    {22, HandleSaleToStallFailed},  {23, HandleOwnStallBought},     {24, HandleSaleRows},
    {25, HandleStallBusy},          {26, HandleSaleRowSet},         {27, HandleSaleRowRemoved},
    {28, HandleBoughtFromStall},    {29, HandleBuyFromStallFailed}, {30, HandleOwnStallSold},
    {31, HandleMenuHouses},         {32, HandlePlotSold},           {33, nullptr},
    {34, HandleHouseChangedMessage},{35, HandlePlotSaleOffer},      {36, HandlePlotSaleAnswered},
    {37, HandleLandTaxPaid},        {38, HandleTablePriceQuestion}, {39, HandleBedPriceQuestion},
    {40, HandleTablePriceSet},      {41, HandleBedPriceSet},        {42, HandleBedRest},
    {43, HandleTableUsed}, {44, land_service::HandleSafeBoxHeld}, {45, land_service::HandlePorterDelivery},
    {46, land_service::HandleOwnLogistics}, {47, land_service::HandleLogisticsStored}, {48, land_service::HandleBankItemsToStore},
    {49, land_service::HandleRightsSet}, {50, land_service::HandleGrantors}, {51, land_service::HandleOtherLogistics},
    {52, land_service::HandleLogisticsWithdrawn}, {53, land_service::HandleRightsNames}, {54, land_service::HandleLifeSkillPractice},
    {55, land_service::HandleItemInUse}, {56, land_service::HandleOwlFinds}, {57, land_service::HandleFurnaceServantGone},
    {58, land_service::HandleOwlsAway}, {59, land_service::HandleOwlsOut}, {60, land_service::HandleOwlFlownAway},
    {61, land_service::HandlePracticeTalk}, {62, land_service::HandleMasters}, {63, land_service::HandleMeridianMarks},
    {64, land_service::HandleWeather}, {65, land_service::HandleAura}, {66, land_service::HandleFloatingNotice},
    {67, land_service::HandleSchoolMergeInvitation}, {68, land_service::HandleSchoolAgreed}, {69, nullptr},
    {70, land_service::HandleSchoolsMerged}, {71, land_service::HandleSchoolStoreFull}, {72, land_service::HandleMergeVote},
    {73, land_service::HandleHeadAgreed}, {74, land_service::HandleWishLamp}, {75, land_service::HandleWishLamps},
    {76, land_service::HandleWriteWish}, {77, land_service::HandleLampEvents}, {78, land_service::HandleLotteryPeriod},
    {79, land_service::HandleJewelBoxContents}, {80, land_service::HandleJewelPut}, {81, land_service::HandleJewelTaken},
    {82, land_service::HandleFortShells}, {83, land_service::HandleFortHits}, {84, land_service::HandleFacilityPoints},
    {85, land_service::HandleFacilityDestroyed}, {86, land_service::HandleShipSides}, {87, land_service::HandleFortEntry},
    {88, land_service::HandleShipMarks}, {89, land_service::HandleShellBurst}, {90, land_service::HandleMarkerHitNumber},
    {91, land_service::HandleElementPill}, {92, land_service::HandleExchangePoints}, {93, land_service::HandleTradeNumbers},
    {94, land_service::HandleCrystalFurnaceStart}, {95, land_service::HandleTimedBoost}, {96, land_service::HandleThirdRebirthMarks},
    {97, HandleFixedRequest}, {98, land_service::HandleBigPracticePill}, {99, land_service::HandleEffectTimeLeft},
};
// clang-format on
static_assert(std::size(kLandHouseRows) == 99);

// The rows by sub-code: row n - 1 is sub-code n.
constexpr bool LandHouseRowsInOrder() {
  // Runs at build time only. The first row whose Sub differs from its position plus one ends the
  // check with false, so a swapped, doubled or left-out number is caught.
  for (size_t i = 0; i < std::size(kLandHouseRows); ++i)
    if (kLandHouseRows[i].Sub != i + 1) return false;
  return true;
}
// SubHandlerOf trusts the position alone, so a misplaced row would silently run another sub-code's
// handler. This makes it a build error instead. A sub-code that does nothing still needs its row
// with nullptr, as 33 and 69 have.
static_assert(LandHouseRowsInOrder());

// The notice of a sale to the system: what was paid to the player and into the bank.
std::string SoldToSystemNotice(const std::string& What, int32_t ToPlayer, int32_t ToBank) {
  // With 100 and 50 the text after What reads "100两加到你身上50两加到钱庄". What has to bring its own
  // trailing space, since none is added here.
  return What + std::to_string(ToPlayer) + GBK("两加到你身上") + std::to_string(ToBank) + GBK("两加到钱庄");
}

}  // namespace

// Nullptr has two sources: a sub-code outside 1..99 and a row that holds nullptr. Callers must
// test the result before calling it.
TSubHandler SubHandlerOf(uint8_t SubCode) {
  // Zero has to be refused here, because the index below would become -1. Sub-code 99 reads the
  // last row, index 98, and 100 is already outside.
  if (SubCode == 0 || SubCode > std::size(kLandHouseRows)) return nullptr;
  return kLandHouseRows[SubCode - 1].Handler;
}

// -- Shared ------------------------------------------------------------------------

Ttolv_homeHandle& HomeState() {
  // Made once and then shared by the handlers, so flags such as FWantOwnPlots and FTradeKind keep
  // their values from one message to the next.
  if (!vr_HomeHandle) vr_HomeHandle = new Ttolv_homeHandle();
  return *vr_HomeHandle;
}

// Without an own role this is 0, which a caller cannot tell from a role that has no money.
uint32_t OwnMoney() {
  return vr_Role1 ? vr_Role1->FMoney : 0;
}

// Replaces the whole balance; it does not add or subtract. Handlers pass the new total sent by the
// server, not a price.
void SetOwnMoney(int32_t Money) {
  // Tested before the cast to unsigned, where -1 would turn into 4294967295. The error is raised
  // even when there is no own role to change.
  if (Money < 0) throw vd::RangeError("code 188: negative money");
  if (vr_Role1) vr_Role1->FMoney = static_cast<uint32_t>(Money);
}

// Looks up the index first and then the player at it. The result is also empty when there is no
// player manager, so notices built from it may begin without a name.
std::string PlayerName(int32_t Id) {
  if (!vr_PlayerManager) return std::string();
  const Tvr_Player* player = vr_PlayerManager->PlayerAt(vr_PlayerManager->IndexOfPlayer(Id));
  return player ? player->GetName() : std::string();
}

// The battle object itself is the flag: a battle counts as running for as long as QMFight is set.
bool BattleRuns() {
  return QMFight != nullptr;
}

uint8_t SceneKind() {
  return vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
}

uint16_t CurrentMap() {
  return vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
}

// -- Plots and houses -----------------------------------------------------------------

void HandlePlotBought(Tvr_StageCtrl&, const std::string& Sub) {
  // The result is the byte at offset 3, and 1 means success. Only then is the new balance read and
  // stored; a failure leaves the own money alone.
  TPayloadReader in(Sub);
  in.Skip(3);
  const uint8_t result = in.Byte();
  if (result != 1) {
    handler_kit::Notice(GBK("买地失败"));
    return;
  }
  const int32_t money = in.Count32();
  handler_kit::Notice(GBK("此空地已经被你买起来了"));
  SetOwnMoney(money);
}

// Here the result is at offset 4 and 0 means success, unlike the plot purchase, where it is 1.
// Money is read for result 0 only.
void HandleHouseBuilt(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  in.Skip(4);
  const uint8_t result = in.Byte();
  switch (result) {
    case 0: {
      const int32_t money = in.Count32();
      handler_kit::Notice(GBK("此空地已经被你建造房屋了"));
      SetOwnMoney(money);
      break;
    }
    case 1:
      handler_kit::Notice(GBK("此空地不属于你的"));
      break;
    case 2:
      handler_kit::Notice(GBK("此房屋款式不能在此空地建造 请注意家的种类及家的方向"));
      break;
    case 3:
      handler_kit::Notice(GBK("你的金钱不足, 购买失败"));
      break;
    case 4:
      handler_kit::Notice(GBK("房屋已经存在"));
      break;
    default:
      // An unlisted result still raises a notice, with an empty text, and leaves the money
      // unchanged.
      handler_kit::Notice(std::string());
      break;
  }
}

// The result is at offset 2, with 0 for success. Each other result returns early, so the amounts
// are read and the attributes window is closed only after a real sale.
void HandleHouseSold(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  in.Skip(2);
  const uint8_t result = in.Byte();
  if (result == 1) {
    handler_kit::Notice(GBK("你不是屋主 交易失败"));
    return;
  }
  if (result == 2) {
    handler_kit::Notice(GBK("此屋出租中...... 交易失败"));
    return;
  }
  if (result != 0) {
    handler_kit::Notice(std::string());
    return;
  }
  // Three amounts follow in this order: paid to the player, paid into the bank, new balance. The
  // plot sale, sub-code 32, sends the balance first, so the two reading blocks cannot be swapped
  // or merged as they stand.
  const int32_t toPlayer = in.Count32();
  const int32_t toBank = in.Count32();
  const int32_t money = in.Count32();
  handler_kit::Notice(SoldToSystemNotice(GBK("你的房屋已成功卖给系统  "), toPlayer, toBank));
  SetOwnMoney(money);
  // The house is gone: so is its attributes window.
  if (Ttolv_homeAttForm* att = vr_HomeAttForm) {
    // The global is cleared before the window is taken down, so that nothing finds the dying form
    // through it. With a menu handler the form is hidden, unregistered and queued for freeing;
    // without one it is deleted at once.
    vr_HomeAttForm = nullptr;
    if (MenuHandler) {
      MenuHandler->QueueHide(att);
      MenuHandler->UnregisterForm(att);
      MenuHandler->QueueFree(att);
    } else {
      delete att;
    }
  }
}

void HandlePlotSold(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  in.Skip(3);
  const uint8_t result = in.Byte();
  if (result == 1) {
    // The balance comes first here, then the two paid amounts. Reading them in the order of
    // sub-code 3 would show and store the wrong sums.
    const int32_t money = in.Count32();
    const int32_t toPlayer = in.Count32();
    const int32_t toBank = in.Count32();
    handler_kit::Notice(SoldToSystemNotice(GBK("你的空地已成功卖给系统  "), toPlayer, toBank));
    SetOwnMoney(money);
  } else if (result == 2) {
    handler_kit::Notice(GBK("你的空地卖给系统失败"));
  } else {
    handler_kit::Notice(std::string());
  }
}

// Refills the own plots from the list, counts them into the pick-up form, and shows that form only
// if FWantOwnPlots is set. An empty message is valid: it clears the plots and ends in the branch
// without houses.
void HandleMenuHouses(Tvr_StageCtrl&, const std::string& Sub) {
  Ttolv_homeHandle& home = HomeState();
  TPayloadReader in(Sub);
  constexpr size_t kEntry = 4;
  // A cut entry at the end is a range error before anything changes.
  if (in.Size() % kEntry != 0) throw vd::RangeError("code 188/31: entry cut short");
  // Old plots must go first: the counts below walk all slots, so a shorter list would otherwise
  // still count houses from the previous one.
  home.FOwnPlots.fill(Rtolv_EmptySpace{});
  const size_t entries = in.Size() / kEntry;
  for (size_t i = 0; i < entries; ++i) {
    if (i >= Ttolv_homeHandle::kOwnPlotSlots) throw vd::RangeError("code 188/31: more than six houses");
    Rtolv_EmptySpace& house = home.FOwnPlots[i];
    // Each entry is four bytes: the area map in two, then the plot number and the house type.
    // Eight bytes therefore fill two slots.
    house.AreaMap = in.UInt16();
    house.PlotNo = in.Byte();
    house.HouseType = in.Byte();
    house.HouseMaps[0] = Ttolv_homeHandle::HouseMapOf(house.AreaMap, house.PlotNo);
    // The second house map is the number right after the first. The sum is an int, hence the cast
    // back to 16 bits.
    house.HouseMaps[1] = static_cast<uint16_t>(house.HouseMaps[0] + 1);
  }
  home.FMenuMode = 4;
  if (!vr_PickUpForm) vr_PickUpForm = new Ttolv_PickUpForm();
  Ttolv_PickUpForm& menu = *vr_PickUpForm;
  menu.FListedCount = 0;
  menu.FTypedCount = 0;
  // A plot without a house counts as listed but not as typed. Two plots with house types 0 and 5
  // give FListedCount 2 and FTypedCount 1.
  for (const Rtolv_EmptySpace& house : home.FOwnPlots) {
    if (house.PlotNo != 0) ++menu.FListedCount;
    if (house.HouseType != 0) ++menu.FTypedCount;
  }
  if (menu.FTypedCount == 0) {
    // The notice appears only when the list was asked for. The flag is dropped here too, so a
    // later unasked list stays silent.
    if (home.FWantOwnPlots) {
      if (vr_CommandForm) vr_CommandForm->FHouseTaxItem = 0;
      handler_kit::Notice(GBK("目前你没有任何房子 无法使用此指令"));
      home.FWantOwnPlots = 0;
    }
    vr_PickUpForm = nullptr;
    // Only a form the menu handler knows goes through its queue. One made a moment ago was never
    // registered and is deleted directly. The menu reference must not be used after this.
    if (MenuHandler && MenuHandler->IsRegistered(&menu)) {
      MenuHandler->UnregisterForm(&menu);
      MenuHandler->QueueFree(&menu);
    } else {
      delete &menu;
    }
    return;
  }
  if (home.FWantOwnPlots) {
    // The form outlives the message, so it may be registered already; the test avoids doing it
    // twice.
    if (MenuHandler && !MenuHandler->IsRegistered(&menu)) MenuHandler->RegisterForm(&menu);
    menu.ShowModal();
    home.FWantOwnPlots = 0;
  }
}

void HandlePlotSaleOffer(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const uint16_t landMap = in.UInt16();
  const uint8_t house = in.Byte();
  const int32_t sellerId = in.Int32();
  const int32_t price = in.Count32();
  // An offer that arrives during a battle is dropped without opening the form or touching
  // FTradeKind.
  if (BattleRuns()) return;
  const int16_t map = vd::Narrow<int16_t>(landMap);
  HomeState().FTradeKind = 1;
  handler_kit::FormOnFirstUse(vr_TradeAnsForm).Open(map, sellerId, house, price);
}

// The balance stands before the result, so it has to be read even for a refusal, where it is not
// used. Only result 1 stores it.
void HandlePlotSaleAnswered(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const int32_t buyerId = in.Int32();
  const int32_t money = in.Count32();
  const uint8_t result = in.Byte();
  const std::string name = PlayerName(buyerId);
  if (result == 1) {
    handler_kit::Notice(name + GBK("已同意 此空地已成功卖出"));
    SetOwnMoney(money);
  } else {
    handler_kit::Notice(name + GBK("对方已拒绝 此空地卖出失败"));
  }
}

// Queues byte 37 followed by a packed 32-bit constant. The incoming body is not read, which is why
// its parameter has no name.
void HandleFixedRequest(Tvr_StageCtrl& Controller, const std::string&) {
  // The value is the client's own, whatever the message holds.
  Controller.Commute().QueueMessage(std::string(1, 37) + Tvr_MsgSender::PackDWord(protocol::kLandHouseRequest37Value));
}

}  // namespace land_house

// Cuts off the sub-code, so offset 0 in a handler is payload byte 1; a payload of one byte gives
// the handler an empty Sub. Unknown and empty sub-codes are ignored without a notice.
void HandleLandHouseMessage(Tvr_StageCtrl& controller, const std::string& payload) {
  TPayloadReader in(payload);
  const uint8_t sub = in.Byte();
  if (const land_house::TSubHandler handler = land_house::SubHandlerOf(sub)) handler(controller, payload.substr(1));
}
