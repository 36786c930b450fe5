// The server message handlers. Their work belongs to the handlers of each
// message family and comes later; until then each accepts its message and
// does nothing, which is also what a message of an unknown kind gets. The
// families already written live in src/handlers (the login, password and
// name-check replies in login_handlers.cpp).
#include "app/stage_ctrl.h"

void Tvr_StageCtrl::HandleShopPrices(const std::string&) {}
void Tvr_StageCtrl::HandleBuyResult(const std::string&) {}
void Tvr_StageCtrl::HandleStoreList(const std::string&) {}
void Tvr_StageCtrl::HandleTradeRequest(const std::string&) {}
void Tvr_StageCtrl::HandleTradeOpen(const std::string&) {}
void Tvr_StageCtrl::HandleTradeOffer(const std::string&) {}
void Tvr_StageCtrl::HandleTradeDone(const std::string&) {}
void Tvr_StageCtrl::HandleTradeStatus(const std::string&) {}
void Tvr_StageCtrl::HandleBankResult(const std::string&) {}
void Tvr_StageCtrl::HandleBankItemStored(const std::string&) {}
void Tvr_StageCtrl::HandleBankContents(const std::string&) {}
void Tvr_StageCtrl::HandlePartyInfo(const std::string&) {}
void Tvr_StageCtrl::HandlePartyDisbanded(const std::string&) {}
void Tvr_StageCtrl::HandlePartyKicked(const std::string&) {}
void Tvr_StageCtrl::HandlePartyLeft(const std::string&) {}
void Tvr_StageCtrl::HandlePartyInvite(const std::string&) {}
void Tvr_StageCtrl::HandlePartyJoin(const std::string&) {}
void Tvr_StageCtrl::HandleChallengeMessage(const std::string&) {}
void Tvr_StageCtrl::HandleGameClock(const std::string&) {}
void Tvr_StageCtrl::HandleSellResult(const std::string&) {}
void Tvr_StageCtrl::HandleAuctionList(const std::string&) {}
void Tvr_StageCtrl::HandleAuctionResult(const std::string&) {}
void Tvr_StageCtrl::HandleTopTenList(const std::string&) {}
void Tvr_StageCtrl::HandleAuctionBid(const std::string&) {}
void Tvr_StageCtrl::HandleAuctionLotState(const std::string&) {}
void Tvr_StageCtrl::HandlePlayerInfoList(const std::string&) {}
void Tvr_StageCtrl::HandleFactionName(const std::string&) {}
void Tvr_StageCtrl::HandleOrgList(const std::string&) {}
void Tvr_StageCtrl::HandlePartyList(const std::string&) {}
void Tvr_StageCtrl::HandleWorkItemGained(const std::string&) {}
void Tvr_StageCtrl::HandleRewardGained(const std::string&) {}
void Tvr_StageCtrl::HandleEscortGoodsList(const std::string&) {}
void Tvr_StageCtrl::HandleEscortConsigned(const std::string&) {}
void Tvr_StageCtrl::HandleItemsClaimed(const std::string&) {}
void Tvr_StageCtrl::HandleWorkItemBought(const std::string&) {}
void Tvr_StageCtrl::HandlePostOfficeList(const std::string&) {}
void Tvr_StageCtrl::HandleRecommendation(const std::string&) {}
void Tvr_StageCtrl::HandleOrgCreated(const std::string&) {}
void Tvr_StageCtrl::HandleOrgLeaderPassed(const std::string&) {}
void Tvr_StageCtrl::HandleOrgRankChanged(const std::string&) {}
void Tvr_StageCtrl::HandleOrgMoneyLeft(const std::string&) {}
void Tvr_StageCtrl::HandleOrgTitleGiven(const std::string&) {}
void Tvr_StageCtrl::HandleOrgInvite(const std::string&) {}
void Tvr_StageCtrl::HandleOrgJoinReply(const std::string&) {}
void Tvr_StageCtrl::HandleOrgExpelled(const std::string&) {}
void Tvr_StageCtrl::HandleOrgLeft(const std::string&) {}
void Tvr_StageCtrl::HandleOrgRankList(const std::string&) {}
void Tvr_StageCtrl::HandleOrgRules(const std::string&) {}
void Tvr_StageCtrl::HandleOrgLeaderRecalled(const std::string&) {}
void Tvr_StageCtrl::HandleOrgMembersOnline(const std::string&) {}
void Tvr_StageCtrl::HandleOvernightRest(const std::string&) {}
void Tvr_StageCtrl::HandleFriendOnline(const std::string&) {}
void Tvr_StageCtrl::HandleGaugeMaxima(const std::string&) {}
void Tvr_StageCtrl::HandleWorkResult(const std::string&) {}
void Tvr_StageCtrl::HandleWorkSpots(const std::string&) {}
void Tvr_StageCtrl::HandlePlotSown(const std::string&) {}
void Tvr_StageCtrl::HandlePlotStates(const std::string&) {}
void Tvr_StageCtrl::HandleSkillStudy(const std::string&) {}
void Tvr_StageCtrl::HandleToolWorn(const std::string&) {}
void Tvr_StageCtrl::HandleToolFailed(const std::string&) {}
void Tvr_StageCtrl::HandleEscortFailed(const std::string&) {}
void Tvr_StageCtrl::HandlePlotGrowth(const std::string&) {}
void Tvr_StageCtrl::HandleWorkSpotState(const std::string&) {}
void Tvr_StageCtrl::HandleInnerPower(const std::string&) {}
void Tvr_StageCtrl::HandleDrillLevel(const std::string&) {}
void Tvr_StageCtrl::HandleOwnItemSlots(const std::string&) {}
void Tvr_StageCtrl::HandleBountyList(const std::string&) {}
void Tvr_StageCtrl::HandleBountyLicence(const std::string&) {}
void Tvr_StageCtrl::HandleSizeUpResult(const std::string&) {}
void Tvr_StageCtrl::HandleOwnSkillValues(const std::string&) {}
void Tvr_StageCtrl::HandleMasterWarning(const std::string&) {}
void Tvr_StageCtrl::HandleGmOnlineList(const std::string&) {}
void Tvr_StageCtrl::HandleSkillDeleted(const std::string&) {}
void Tvr_StageCtrl::HandleOwnAttributes(const std::string&) {}
void Tvr_StageCtrl::HandleLeaveSchool(const std::string&) {}
void Tvr_StageCtrl::HandleMapEventRun(const std::string&) {}
void Tvr_StageCtrl::HandleManHitFlash(const std::string&) {}
void Tvr_StageCtrl::HandleIntimidateResult(const std::string&) {}
void Tvr_StageCtrl::HandleSkillLearned(const std::string&) {}
void Tvr_StageCtrl::HandleMapEventChoice(const std::string&) {}
void Tvr_StageCtrl::HandleStorageQuote(const std::string&) {}
void Tvr_StageCtrl::HandleTickCounter(const std::string&) {}
void Tvr_StageCtrl::HandleCode138(const std::string&) {}
void Tvr_StageCtrl::HandleInnRestOffer(const std::string&) {}
void Tvr_StageCtrl::HandlePlayerIp(const std::string&) {}
void Tvr_StageCtrl::HandleChecksumRequest(const std::string&) {}
void Tvr_StageCtrl::HandleSkillEffectResult(const std::string&) {}
void Tvr_StageCtrl::HandleMentorList(const std::string&) {}
void Tvr_StageCtrl::HandleGoodMentorNotice(const std::string&) {}
void Tvr_StageCtrl::HandlePlayerFactionChanged(const std::string&) {}
void Tvr_StageCtrl::HandleOrgMailQuote(const std::string&) {}
void Tvr_StageCtrl::HandleSmokeAndLightBody(const std::string&) {}
void Tvr_StageCtrl::HandleDiceGame(const std::string&) {}
void Tvr_StageCtrl::HandleDiceRoll(const std::string&) {}
void Tvr_StageCtrl::HandleLockList(const std::string&) {}
void Tvr_StageCtrl::HandlePointsNotice(const std::string&) {}
void Tvr_StageCtrl::HandleHunterStates(const std::string&) {}
void Tvr_StageCtrl::HandleHuntersTaken(const std::string&) {}
void Tvr_StageCtrl::HandleWordLotteryBought(const std::string&) {}
void Tvr_StageCtrl::HandleWordLotteryDraw(const std::string&) {}
void Tvr_StageCtrl::HandleWordLotteryChat(const std::string&) {}
void Tvr_StageCtrl::HandleSkillList(const std::string&) {}
void Tvr_StageCtrl::HandleGambleRound(const std::string&) {}
void Tvr_StageCtrl::HandleOrgRelation(const std::string&) {}
void Tvr_StageCtrl::HandleWeddingMessage(const std::string&) {}
void Tvr_StageCtrl::HandleFireworkShow(const std::string&) {}
void Tvr_StageCtrl::HandleBeggingResult(const std::string&) {}
void Tvr_StageCtrl::HandlePairBond(const std::string&) {}
void Tvr_StageCtrl::HandleBidAndHqMessage(const std::string&) {}
void Tvr_StageCtrl::HandleRestAndEventMessage(const std::string&) {}
void Tvr_StageCtrl::HandleSkillCreationMessage(const std::string&) {}
void Tvr_StageCtrl::HandleStatusAndMentorMessage(const std::string&) {}
void Tvr_StageCtrl::HandleShipMessage(const std::string&) {}
void Tvr_StageCtrl::HandleItemUseAndFamilyMessage(const std::string&) {}
void Tvr_StageCtrl::HandleSectMessage(const std::string&) {}
void Tvr_StageCtrl::HandleEnterBattlefield(const std::string&) {}
void HandleOrgDisbanded(Tvr_StageCtrl&, const std::string&) {}
void HandleManItemEffect(Tvr_StageCtrl&, const std::string&) {}
void HandlePrisonMessage(Tvr_StageCtrl&, const std::string&) {}
void HandleFurnitureMessage(Tvr_StageCtrl&, const std::string&) {}
void HandleLandHouseMessage(Tvr_StageCtrl&, const std::string&) {}
void HandleHeadquartersMessage(Tvr_StageCtrl&, const std::string&) {}
void HandleServiceChatLine(Tvr_StageCtrl&, const std::string&) {}

void Tvr_StageCtrl::HandleSmsResult(const std::string&) {}
void Tvr_StageCtrl::ForwardBattleMessage(uint8_t, const std::string&) {}
void HandleColorBallCard(Tvr_StageCtrl&, const std::string&) {}
void HandleColorBallNumbers(Tvr_StageCtrl&, const std::string&) {}
void HandleArenaMessage(const std::string&) {}
