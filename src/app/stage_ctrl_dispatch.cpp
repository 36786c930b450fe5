// The dispatcher of server messages: one route per message code.
#include <array>

#include "app/receive_server_code93.h"
#include "app/stage_ctrl.h"
#include "platform/range_error.h"

namespace {

using Invoke = void (*)(Tvr_StageCtrl&, uint8_t, const std::string&);

// One entry of the table that leads from a message code to its handler. The name also serves as
// the mark of a routed code: an entry whose name is null counts as having no route, so a handler
// entered without a name would not be reached through DispatchMessage.
struct Route {
  // This points at a string literal, made by the route macros from the handler's own identifier or
  // written out by hand, so it stays valid for the whole run and nobody frees it.
  const char* name = nullptr;
  // A plain function pointer, which is why the lambdas stored here capture nothing: the
  // controller, the code and the payload must come in as arguments. It may be null beside a set
  // name, as for code 151, so a set name alone does not make it callable.
  Invoke invoke = nullptr;
};

// Pairs a code with its route so that the list can be written sparsely. MakeRoutes spreads the
// rows over a full table, so the order of the rows does not matter. If a code stood in two rows,
// the later one would win without any error.
struct RouteRow {
  // One byte, so a row's code is at most 255 and is a valid index into the 256 routes without a
  // check.
  uint8_t code;
  Route route;
};

// clang-format off
#define ROUTE_METHOD(m) Route{#m, [](Tvr_StageCtrl& c, uint8_t, const std::string& p) { c.m(p); }}
// For handlers that are free functions but still work on the controller, which they get as their
// first argument. The code itself is dropped, so a handler that must know its code cannot use this
// macro.
#define ROUTE_PROC(f) Route{#f, [](Tvr_StageCtrl& c, uint8_t, const std::string& p) { f(c, p); }}
// For free functions that need the payload alone. The macro turns its argument into the name as
// written, so a qualified function would carry its namespace in the name; the row of code 93 is
// spelled out and has the bare name.
#define ROUTE_PAYLOAD(f) Route{#f, [](Tvr_StageCtrl&, uint8_t, const std::string& p) { f(p); }}
// clang-format on

const RouteRow kRouteRows[] = {
    {1, ROUTE_METHOD(HandleLoginResult)},
    {2, ROUTE_METHOD(HandleMenInfo)},
    {3, ROUTE_METHOD(IgnoreCode3)},
    {4, ROUTE_METHOD(HandleChatMessage)},
    {5, ROUTE_METHOD(HandleKickNotice)},
    {6, ROUTE_METHOD(HandleMenWalk)},
    {7, ROUTE_METHOD(HandleManPlaced)},
    {8, ROUTE_METHOD(HandleMapChange)},
    {9, ROUTE_METHOD(HandleShopPrices)},
    {10, ROUTE_METHOD(HandleBuyResult)},
    {11, ROUTE_METHOD(HandleItemsGained)},
    {13, ROUTE_METHOD(HandleDropList)},
    {16, ROUTE_METHOD(HandleOwnGroundItemRemoved)},
    {17, ROUTE_METHOD(HandleGroundItemTaken)},
    {19, ROUTE_METHOD(HandleEmote)},
    {20, ROUTE_METHOD(HandleSystemNotice)},
    {21, ROUTE_METHOD(HandleNicknameChanged)},
    {22, ROUTE_METHOD(HandlePasswordResult)},
    {23, ROUTE_METHOD(HandleEquipWorn)},
    {24, ROUTE_METHOD(HandleEquipRemoved)},
    {26, ROUTE_METHOD(HandlePostResult)},
    {27, ROUTE_METHOD(HandleStoreList)},
    {28, ROUTE_METHOD(HandleWalkOwnTo)},
    {29, ROUTE_METHOD(HandleManDied)},
    {30, ROUTE_METHOD(HandleEnterWorld)},
    {31, ROUTE_METHOD(HandleTradeRequest)},
    {32, ROUTE_METHOD(HandleTradeOpen)},
    {33, ROUTE_METHOD(HandleTradeOffer)},
    {34, ROUTE_METHOD(HandleTradeDone)},
    {35, ROUTE_METHOD(HandleTradeStatus)},
    {36, ROUTE_METHOD(HandleInventoryList)},
    {37, ROUTE_METHOD(HandleNewRoleResult)},
    {38, ROUTE_METHOD(HandleBankResult)},
    {39, ROUTE_METHOD(HandleBankItemStored)},
    {40, ROUTE_METHOD(HandleBankContents)},
    {41, ROUTE_METHOD(HandleLootPermission)},
    {42, ROUTE_METHOD(HandlePartyInfo)},
    {43, ROUTE_METHOD(HandlePartyDisbanded)},
    {44, ROUTE_METHOD(HandlePartyKicked)},
    {45, ROUTE_METHOD(HandlePartyLeft)},
    {46, ROUTE_METHOD(HandlePartyInvite)},
    {47, ROUTE_METHOD(HandlePartyJoin)},
    {48, ROUTE_METHOD(HandleNewMenInfo)},
    {49, ROUTE_METHOD(HandleWorldReady)},
    {50, ROUTE_METHOD(HandleChallengeMessage)},
    {51, ROUTE_METHOD(HandleGameClock)},
    {52, ROUTE_METHOD(HandleSellResult)},
    {53, ROUTE_METHOD(HandleGroundItemsAdded)},
    {54, ROUTE_METHOD(HandleDeleteRoleResult)},
    {55, ROUTE_METHOD(HandleAuctionList)},
    {56, ROUTE_METHOD(HandleAuctionResult)},
    {57, ROUTE_METHOD(HandleTopTenList)},
    {58, ROUTE_METHOD(HandleAuctionBid)},
    {60, ROUTE_METHOD(HandleAuctionLotState)},
    {61, ROUTE_METHOD(HandleGroundItemList)},
    {62, ROUTE_METHOD(HandleMailList)},
    {63, ROUTE_METHOD(HandleMailArrived)},
    {64, ROUTE_METHOD(HandlePlayerInfoList)},
    {66, ROUTE_METHOD(HandleRemainsList)},
    {67, ROUTE_METHOD(HandleFactionName)},
    {68, ROUTE_METHOD(HandleOrgList)},
    {69, ROUTE_METHOD(HandlePartyList)},
    {70, ROUTE_METHOD(HandleMailContent)},
    {71, ROUTE_METHOD(HandleWorkItemGained)},
    {72, ROUTE_METHOD(HandleRewardGained)},
    {73, ROUTE_METHOD(HandleEscortGoodsList)},
    {74, ROUTE_METHOD(HandleEscortConsigned)},
    {75, ROUTE_METHOD(HandleItemsClaimed)},
    {76, ROUTE_METHOD(HandleWorkItemBought)},
    {77, ROUTE_METHOD(HandlePostOfficeList)},
    {78, ROUTE_METHOD(HandleRecommendation)},
    {79, ROUTE_METHOD(HandleOrgCreated)},
    {80, ROUTE_METHOD(HandleOrgLeaderPassed)},
    {81, ROUTE_METHOD(HandleOrgRankChanged)},
    {82, ROUTE_METHOD(HandleOrgMoneyLeft)},
    {83, ROUTE_METHOD(HandleOrgTitleGiven)},
    {84, ROUTE_METHOD(HandleOrgInvite)},
    {85, ROUTE_METHOD(HandleOrgJoinReply)},
    {86, ROUTE_METHOD(HandleOrgExpelled)},
    {87, ROUTE_METHOD(HandleOrgLeft)},
    {88, ROUTE_METHOD(HandleOrgRankList)},
    {89, ROUTE_METHOD(HandleOrgRules)},
    {90, ROUTE_METHOD(HandleOrgRecallVote)},
    {91, ROUTE_METHOD(HandleOrgLeaderRecalled)},
    {92, ROUTE_METHOD(HandleOrgMembersOnline)},
    {93, Route{"ReceiveServerCode93",
               [](Tvr_StageCtrl&, uint8_t, const std::string& p) { code93::ReceiveServerCode93(p); }}},
    {94, ROUTE_METHOD(HandleNpcTalkText)},
    {95, ROUTE_METHOD(HandleOvernightRest)},
    {96, ROUTE_METHOD(HandleFriendOnline)},
    {97, ROUTE_METHOD(HandleMenEnterView)},
    {98, ROUTE_METHOD(HandleManLeft)},
    {99, ROUTE_METHOD(HandleGaugeMaxima)},
    {100, ROUTE_METHOD(HandleWorkResult)},
    {101, ROUTE_METHOD(HandleWorkSpots)},
    {102, ROUTE_METHOD(HandlePlotSown)},
    {103, ROUTE_METHOD(HandlePlotStates)},
    {104, ROUTE_METHOD(HandleSkillStudy)},
    {105, ROUTE_METHOD(HandleToolWorn)},
    {106, ROUTE_METHOD(HandleToolFailed)},
    {107, ROUTE_METHOD(HandleEscortFailed)},
    {108, ROUTE_METHOD(HandlePlotGrowth)},
    {109, ROUTE_METHOD(HandleWorkSpotState)},
    {110, ROUTE_METHOD(HandleSkillSwitch)},
    {111, ROUTE_METHOD(HandleInnerPower)},
    {112, ROUTE_METHOD(HandleDrillLevel)},
    {113, ROUTE_METHOD(HandleManTeleported)},
    {114, ROUTE_METHOD(HandleOwnItemSlots)},
    {115, ROUTE_METHOD(HandleBountyList)},
    {116, ROUTE_METHOD(HandleBountyLicence)},
    {117, ROUTE_METHOD(HandleSizeUpResult)},
    {118, ROUTE_METHOD(HandleOwnSkillValues)},
    {119, ROUTE_METHOD(HandleMasterWarning)},
    {120, ROUTE_METHOD(HandleSaleChat)},
    {121, ROUTE_METHOD(HandleGmOnlineList)},
    {122, ROUTE_METHOD(HandleSkillDeleted)},
    {123, ROUTE_METHOD(HandleOwnAttributes)},
    {124, ROUTE_METHOD(HandleLeaveSchool)},
    {125, ROUTE_METHOD(HandleMapEventRun)},
    {126, ROUTE_METHOD(HandleManHitFlash)},
    {127, ROUTE_METHOD(HandleIntimidateResult)},
    {128, ROUTE_METHOD(HandleSkillLearned)},
    {129, ROUTE_METHOD(HandleMapEventChoice)},
    {130, ROUTE_METHOD(HandleManStateFlags)},
    {131, ROUTE_METHOD(HandleRemainsAdded)},
    {132, ROUTE_METHOD(HandleRemainsPickRefused)},
    {133, ROUTE_PROC(HandleOrgDisbanded)},
    {134, ROUTE_METHOD(HandleManCart)},
    {135, ROUTE_METHOD(HandleManOverlay)},
    {136, ROUTE_METHOD(HandleStorageQuote)},
    {137, ROUTE_METHOD(HandleTickCounter)},
    {138, ROUTE_METHOD(HandleRoleTimedUpdate)},
    {139, ROUTE_METHOD(HandleInnRestOffer)},
    {140, ROUTE_METHOD(HandleMuteAndBattleCount)},
    {141, ROUTE_METHOD(HandlePlayerIp)},
    {142, ROUTE_METHOD(HandleChecksumRequest)},
    {143, ROUTE_METHOD(HandleSkillEffectResult)},
    {144, ROUTE_METHOD(HandleMentorList)},
    {145, ROUTE_METHOD(HandleGoodMentorNotice)},
    {146, ROUTE_METHOD(HandleRechargeResult)},
    {147, ROUTE_METHOD(HandleEquipDurability)},
    {148, ROUTE_METHOD(HandleReferralPrompt)},
    {149, ROUTE_METHOD(HandleMapMarks)},
    {150, ROUTE_METHOD(HandlePlayerFactionChanged)},
    {152, ROUTE_METHOD(HandleOrgMailQuote)},
    {153, ROUTE_METHOD(HandleSmokeAndLightBody)},
    {154, ROUTE_METHOD(HandleDiceGame)},
    {155, ROUTE_METHOD(HandleDiceRoll)},
    {156, ROUTE_METHOD(HandleLockList)},
    {157, ROUTE_METHOD(HandlePointsNotice)},
    {158, ROUTE_PROC(HandleManItemEffect)},
    {159, ROUTE_METHOD(HandleOwnRoleRefresh)},
    {161, ROUTE_METHOD(HandleHunterStates)},
    {162, ROUTE_METHOD(HandleHuntersTaken)},
    {164, ROUTE_METHOD(HandleWordLotteryBought)},
    {165, ROUTE_METHOD(HandleWordLotteryDraw)},
    {166, ROUTE_METHOD(HandleWordLotteryChat)},
    {167, ROUTE_METHOD(HandleManCaptionValues)},
    {168, ROUTE_METHOD(HandleOwnGroundItemKept)},
    {169, ROUTE_METHOD(HandleContestMessage)},
    {170, ROUTE_METHOD(HandleSkillList)},
    {171, ROUTE_METHOD(HandleGambleRound)},
    {172, ROUTE_METHOD(HandleSheetAndHorseMessage)},
    {173, ROUTE_METHOD(HandleOrgRelation)},
    {174, ROUTE_METHOD(HandleWeddingMessage)},
    {175, ROUTE_PROC(HandlePrisonMessage)},
    {176, ROUTE_METHOD(HandleAttributeReset)},
    {177, ROUTE_METHOD(HandleFireworkShow)},
    {178, ROUTE_METHOD(HandleBeggingResult)},
    {179, ROUTE_METHOD(HandlePairBond)},
    {180, ROUTE_METHOD(HandleBidAndHqMessage)},
    {181, ROUTE_METHOD(HandleRestAndEventMessage)},
    {182, ROUTE_METHOD(HandleSkillCreationMessage)},
    {183, ROUTE_PROC(HandlePetAndMercenaryMessage)},
    {184, ROUTE_PROC(HandleLeisureMessage)},
    {185, ROUTE_METHOD(HandleStatusAndMentorMessage)},
    {186, ROUTE_METHOD(HandleShipMessage)},
    {187, ROUTE_PROC(HandleFurnitureMessage)},
    {188, ROUTE_PROC(HandleLandHouseMessage)},
    {189, ROUTE_PROC(HandleServiceMessage)},
    {190, ROUTE_METHOD(HandleItemUseAndFamilyMessage)},
    {191, ROUTE_METHOD(HandleSectMessage)},
    {194, ROUTE_PROC(HandleHeadquartersMessage)},
    {199, ROUTE_PROC(HandleServiceChatLine)},
    {209, ROUTE_METHOD(HandleEnterBattlefield)},
    {252, ROUTE_PAYLOAD(HandleArenaMessage)},
    {255, ROUTE_METHOD(HandleShowLength)},
};

#undef ROUTE_METHOD
#undef ROUTE_PROC
#undef ROUTE_PAYLOAD

// The one route shared by many codes. Unlike the macro routes it passes the code on, because
// ForwardBattleMessage could not otherwise tell which of the battle codes brought the payload.
const Route kBattle{"ForwardBattleMessage",
                    [](Tvr_StageCtrl& c, uint8_t code, const std::string& p) { c.ForwardBattleMessage(code, p); }};

// Codes without a route are ignored: 0, 12, 14, 15, 18, 25, 59, 65, 160,
// 163, 192, 193, 195, 196, 197, 200..208 and 254.
std::array<Route, 256> MakeRoutes() {
  // The empty braces set each name and invoke pointer to null, and DispatchMessage relies on that
  // null name to pass over the codes that nothing below fills in.
  std::array<Route, 256> routes{};
  // The rows go in first and the battle codes after them, so a row added for 198, 210 to 251 or
  // 253 would be overwritten by the battle route below.
  for (const RouteRow& row : kRouteRows) routes[row.code] = row.route;
  routes[198] = kBattle;
  // The end is inclusive: 210 and 251 are both battle codes. The neighbours 209 and 252 have
  // handlers of their own in the rows, so widening this range would take their messages away; 253
  // is set apart for the same reason.
  for (int c = 210; c <= 251; ++c) routes[c] = kBattle;
  routes[253] = kBattle;
  // The name is needed although there is no function to call: without it DispatchMessage would
  // take 151 for an unrouted code and return before reaching its special case.
  routes[151] = Route{"DispatchCode151", nullptr};  // switched on its first byte below
  return routes;
}

// Gives access to the finished table. HandlerName and DispatchMessage both read it through here,
// so the name reported for a code and the function run for it come from the same entry.
const std::array<Route, 256>& Routes() {
  // Built once, at the first call, and constant from then on. A route therefore cannot be changed
  // while the game runs, and references into the table stay valid between messages.
  static const std::array<Route, 256> routes = MakeRoutes();
  return routes;
}

}  // namespace

// Gives the name under which a code is routed, without running anything. A code without a route
// gives an empty string and not null, so the result can be used as text directly; 151 gives
// "DispatchCode151" and 210 gives "ForwardBattleMessage".
const char* Tvr_StageCtrl::HandlerName(uint8_t code) {
  const char* name = Routes()[code].name;
  return name ? name : "";
}

// Looks the code up and runs its handler before returning. The code can be any byte, since the
// table has an entry for each of the 256 values. Nothing is caught here, so an exception thrown by
// a handler, such as the range error for an empty 151 payload, passes on to the caller.
void Tvr_StageCtrl::DispatchMessage(uint8_t code, const std::string& payload) {
  const Route& route = Routes()[code];
  if (!route.name) return;
  // The probe, when set, is told of a message before its handler runs, so it also sees messages
  // whose handler then throws. Codes without a route have already returned and are not reported.
  if (FDispatchProbe) FDispatchProbe(code, route.name);
  // This must stay ahead of the general call, because the entry of 151 has a null function
  // pointer.
  if (code == 151) {
    DispatchCode151(payload);
    return;
  }
  route.invoke(*this, code, payload);
}

// Code 151 carries three families told apart by the first byte; each handler
// gets the whole payload, first byte included.
void Tvr_StageCtrl::DispatchCode151(const std::string& payload) {
  // An empty payload is an error here and not an unknown kind. Reading the first character of an
  // empty constant string gives a zero byte, which would match no family below and let the message
  // vanish silently.
  if (payload.empty()) throw vd::RangeError("empty payload");
  uint8_t b = static_cast<uint8_t>(payload[0]);
  // The ranges are inclusive and do not overlap: a first byte of 10 goes to HandleSmsResult, 11 to
  // HandleColorBallCard and 31 to HandleColorBallNumbers. A first byte of 0 or above 50 matches
  // none and the message is dropped without an error.
  if (b >= 1 && b <= 10)
    HandleSmsResult(payload);
  else if (b >= 11 && b <= 30)
    HandleColorBallCard(*this, payload);
  else if (b >= 31 && b <= 50)
    HandleColorBallNumbers(*this, payload);
}
