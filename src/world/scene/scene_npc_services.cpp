// NPC commands 0 to 69: the services of the NPCs (post office, escort agency,
// bank, rank boards, marriage, mercenaries, Q-pets, the headquarters siege,
// recording martial arts, going home, the docks and the stables). Each row
// drops the head effect once (Done) unless it waits or a request drops it.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/stage_ctrl.h"
#include "battle/client/qm.h"
#include "data/item_table.h"
#include "features/activities/marn_billboard.h"
#include "features/activities/marn_casino.h"
#include "features/economy/bank/bank_handle.h"
#include "features/economy/bank/bank_item_form.h"
#include "features/economy/bounty/prize_hunter_handle.h"
#include "features/economy/forgetting/del_skill_form.h"
#include "features/economy/jobs/body_gaurd_handle.h"
#include "features/economy/jobs/post_office_handle.h"
#include "features/economy/lottery/lottery_handle.h"
#include "features/economy/shop/keld_zone_store_res_form.h"
#include "features/events/sivo_pop_5.h"
#include "features/family/marn_npc_talk.h"
#include "features/housing/home_handle.h"
#include "features/sea/boat_manager.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/marn_main_sel_form.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "windows/control/qe_face_off_form.h"
#include "windows/social/qe_mercenary_form.h"
#include "windows/social/qe_pet_store_form.h"
#include "windows/social/qe_pure_list_form.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/npc.h"
#include "world/people/player_manager.h"
#include "world/scene/keld_event_pack.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_ctrl_run_effect.h"
#include "world/scene/scene_npc_commands.h"

namespace npc_commands {

namespace npc_services_detail {

using scene_triggers::InTeam;
using scene_triggers::Notice;
using scene_triggers::OwnMan;

// -- Windows --------------------------------------------------------------------

void RegisterServiceForm(Tvr_GrBasic* Form) {
  if (MenuHandler) MenuHandler->RegisterForm(Form);
}

// The single window of a feature: made, kept and registered when its global
// is empty; the one there is used otherwise.
template <class T, class Make>
T& OpenServiceForm(T*& Global, Make MakeForm) {
  if (!Global) {
    Global = MakeForm();
    RegisterServiceForm(Global);
  }
  return *Global;
}

// Closes a window that a service replaces: hidden at once, unregistered and
// freed by the window manager's next pass.
void CloseServiceForm(Tvr_GrBasic* Form) {
  if (!Form) return;
  if (MenuHandler) {
    MenuHandler->SetFormVisible(Form, false);
    MenuHandler->QueueFree(Form);
  } else {
    delete Form;
  }
}

// A fresh window in place of the one open: the old one is closed first, so no
// registered window is left that its global no longer reaches.
template <class T, class Make>
T& ReopenServiceForm(T*& Global, Make MakeForm) {
  CloseServiceForm(Global);
  Global = nullptr;
  return OpenServiceForm(Global, MakeForm);
}

void ShowModalForm(Tvr_GrBasic* Form) {
  if (!MenuHandler) return;
  MenuHandler->SetFormVisible(Form, true);
  MenuHandler->SetModal(true, Form);
}

TVQ_PrizeHunterHandle& OpenBountyOffice() {
  if (!vr_PrizeHunterHandle) vr_PrizeHunterHandle = new TVQ_PrizeHunterHandle();
  return *vr_PrizeHunterHandle;
}

void Confirm(int32_t Tag, const std::string& Prompt, Tvr_OKCancelForm::TResultEvent OnResult) {
  if (vr_ConfirmForm) vr_ConfirmForm->Confirm(Tag, Prompt, std::move(OnResult));
}

// -- The own character ------------------------------------------------------------

Tvr_MsgSender* Sender() {
  return vr_MsgSender;
}

uint32_t Money() {
  return vr_Role1 ? vr_Role1->FMoney : 0;
}

bool ActionRateOk() {
  return vr_Role1 && vr_Role1->ActionRateOk();
}

// The own player record's school (faction) id: the sect rules of marriage
// go by it.
uint16_t OwnSchoolId() {
  return vr_Role1 ? vr_Role1->MyFactionId() : 0;
}

bool HoldsExactlyOne(int32_t ItemId) {
  return vr_Role1 && vr_Role1->HasItemCount(ItemId, 2, 1);
}

bool HoldsAtLeastOne(int32_t ItemId) {
  return vr_Role1 && vr_Role1->HasItemCount(ItemId, 0, 1);
}

// The spouse's name without the blanks that pad it.
std::string TrimmedSpouseName() {
  if (!vr_Role1) return std::string();
  const std::string& name = vr_Role1->FSpouseName;
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

// The marriage state is the spouse the server gave the own character
// (attribute 67, the full state).
bool MarriedByStateOrName() {
  return vr_Role1 && (vr_Role1->FSpouseId != 0 || !TrimmedSpouseName().empty());
}

bool MarriedByStateAndName() {
  return vr_Role1 && vr_Role1->FSpouseId != 0 && !TrimmedSpouseName().empty();
}

bool QPetFollows() {
  return vr_Role1 && vr_Role1->CurQPet() != nullptr;
}

// The own man's pet is out on an errand (away) or training (hidden).
bool QPetAway() {
  const Tvr_Man* own = OwnMan();
  return own && own->FPet && (own->FPet->FAway != 0 || own->FPet->FHidden != 0);
}

bool BagHolds(int32_t Bag, uint16_t ItemId) {
  if (!vr_Role1) return false;
  for (const BagEntry& e : vr_Role1->FBags[static_cast<size_t>(Bag - 1)].Entries)
    if (e.ItemId == ItemId) return true;
  return false;
}

// -- Rows with their own steps ---------------------------------------------------------

const std::string& SectBetrayalQuestion() {
  return GBK("贵门派结婚会触发叛派，确定要结婚吗？");
}

// Sect rules of schools 10 and 19: only lay disciples, who keep the sect's
// permission item, may marry. True after the notice when refused.
bool SectForbidsMarriage() {
  const uint16_t school = OwnSchoolId();
  const bool refused = (school == 10 && !HoldsExactlyOne(50060)) || (school == 19 && !HoldsExactlyOne(50521));
  if (refused) Notice(GBK("俗家弟子才能结婚"));
  return refused;
}

// School 23 marries only at the price of leaving the sect, unless the sect's
// permission item is held.
bool MarriageBetraysSect() {
  return OwnSchoolId() == 23 && !HoldsExactlyOne(50606);
}

void StartMarriagePick() {
  if (vr_Cursor) {
    vr_Cursor->SetKind(6);
    vr_Cursor->StartTargetPick([](int32_t Button, uint32_t Shift) {
      if (vr_CommandForm) vr_CommandForm->PickMarriagePartner(Button, Shift);
    });
  }
  Notice(GBK("请慎重点选你的结婚对象"));
}

void RunMarriage() {
  if (MarriedByStateOrName()) return Notice(GBK("你已婚"));
  if (SectForbidsMarriage()) return;
  if (MarriageBetraysSect()) {
    // OK on the question starts the same pick.
    if (!MarriagePartnerPick)
      MarriagePartnerPick = [](int32_t Button, uint32_t Shift) {
        if (vr_CommandForm) vr_CommandForm->PickMarriagePartner(Button, Shift);
      };
    return Confirm(1, SectBetrayalQuestion(), MarriageChoiceAnswered);
  }
  StartMarriagePick();
}

void RunWeddingBooking() {
  if (SectForbidsMarriage()) return;
  if (Money() <= 1999) return Notice(GBK("钱不够"));
  if (MarriedByStateOrName()) return Notice(GBK("已婚者不能预约婚礼"));
  if (MarriageBetraysSect()) return Confirm(0, SectBetrayalQuestion(), MarriageChoiceAnswered);
  if (Sender()) Sender()->SendMarriageCommand(std::string(1, '\x01'));
}

void RunDivorce() {
  if (!MarriedByStateAndName()) return Notice(GBK("你不是已婚者"));
  Confirm(0, GBK("你确定要离婚吗？"), [](bool OK, int32_t Tag) {
    if (vr_CommandForm) vr_CommandForm->DivorceAnswer(OK, Tag);
  });
}

void OpenSiegeTalk(int32_t TalkKind) {
  // Only one talk is open at a time (command 47 refuses while one is).
  vr_MarnNpcTalk = new TMarn_NpcTalk(TalkKind);
  RegisterServiceForm(vr_MarnNpcTalk);
  vr_MarnNpcTalk->ShowTalk();
}

void RunSiegeTalk(Tvr_SceneCtrl& Scene) {
  const TKeld_EventSource source = Scene.FEffectSources.front();
  if (source.Npc() && vr_CommandForm) vr_CommandForm->FCurrentNpc = source.NpcKind();
  const uint8_t state = QM ? QM->FSiegeState : 0;
  if (state == 1) return OpenSiegeTalk(3);
  if (state != 0) return;
  if (HoldsAtLeastOne(53071)) {
    if (QM) QM->JoinMap6111Battle();
    return;
  }
  OpenSiegeTalk(4);
}

// What recording martial arts costs at a literacy level: the better read, the
// cheaper. Levels past the table (110 and above) pay its last entry.
int32_t RecordArtsCost(uint16_t LiteracyLevel) {
  static constexpr std::array<int32_t, 12> kCosts = {50000, 40000, 30000, 25000, 20000, 15000,
                                                     10000, 9000,  8000,  7000,  6000,  5000};
  size_t i = LiteracyLevel == 0 ? 0 : LiteracyLevel / 10 + 1;
  if (i >= kCosts.size()) i = kCosts.size() - 1;
  return kCosts[i];
}

void RunRecordArts() {
  if (!HoldsExactlyOne(40787)) return Notice(GBK("身上无武功手札"));
  const int32_t cost = RecordArtsCost(vr_Role1 ? vr_Role1->FLiteracyLevel : 0);
  const std::string amount = std::to_string(cost);
  if (Money() >= static_cast<uint32_t>(cost))
    return Confirm(0, GBK("记录武功要花银两") + amount + GBK("，要记录吗？"), [](bool OK, int32_t Tag) {
      if (vr_CommandForm) vr_CommandForm->RecordAnswer(OK, Tag);
    });
  Notice(GBK("钱不够，纪录费用：") + amount);
}

void RunGoHome(Tvr_SceneCtrl& Scene) {
  // Without the house records there is no door to leave by.
  if (!vr_HomeHandle) return;
  vr_HomeHandle->SetHouseOfMap(Scene.FMapId);
  vr_HomeHandle->SetExitOfMap(Scene.FMapId);
  const Ttolv_homeHandle& home = *vr_HomeHandle;
  // The pending change holds its target, as every change request does: the
  // request repeated after the wait asks for the house's exit again. The
  // requests carry the point in 16 bits: an exit beyond is refused before
  // anything is asked.
  const uint16_t x = vd::Narrow<uint16_t>(home.FExitX);
  const uint16_t y = vd::Narrow<uint16_t>(home.FExitY);
  if (Sender()) Sender()->SendBusyFlag(2);
  Scene.FChangeAsked = 1;
  Scene.FAskMap = home.FHouseArea;
  Scene.FAskX = x;
  Scene.FAskY = y;
  Scene.FAskDir = home.FExitDir;
  Scene.FAskTime = vr_NowTime;
  if (Tvr_Man* own = OwnMan()) own->StopMove();
  if (vr_StageCtrl) vr_StageCtrl->RequestChangeScene(home.FHouseArea, home.FExitX, home.FExitY, home.FExitDir);
}

// Event items handed back: every entry of bag 3 with an id 40544..40718 and of
// bag 5 with an id 50805..50999 or 53001..53047.
void HandBackEventItems() {
  if (!vr_Role1) return;
  auto handBack = [](int32_t Bag, auto Qualifies) {
    // The removal changes the bag: the ids are gathered first.
    std::vector<uint16_t> ids;
    for (const BagEntry& e : vr_Role1->FBags[static_cast<size_t>(Bag - 1)].Entries)
      if (e.ItemId != 0 && Qualifies(e.ItemId)) ids.push_back(e.ItemId);
    // Each goes as the server gave it: value 0, the item's full durability
    // byte, a free entry.
    for (uint16_t id : ids) vr_Role1->RemoveBagItem(id, 0, ItemRecordOfId(id).FullDurability, 0);
  };
  handBack(3, [](uint16_t Id) { return Id >= 40544 && Id <= 40718; });
  handBack(5, [](uint16_t Id) { return (Id >= 50805 && Id <= 50999) || (Id >= 53001 && Id <= 53047); });
}

// The Q-pet shop and its hire, refused when no slot is free or a Q-pet
// follows (it must be boarded first). True after the notice when refused.
bool QPetPurchaseRefused() {
  if (vr_Role1 && QPetSlotsFull(*vr_Role1)) {
    Notice(GBK("你目前拥有的Q宝已达最大数量,无法再雇用!"));
    return true;
  }
  if (QPetFollows()) {
    Notice(GBK("身上已有一只Q宝,无法再购买,请先寄养"));
    return true;
  }
  return false;
}

const std::string& NoQPetText() {
  return GBK("目前无Q宝跟随,无法使用此指令");
}
const std::string& TooPoorText() {
  return GBK("银两不足,无法使用此功能");
}

void RunQPetBoard() {
  if (GetCurQPetMoney() != 0 || (vr_Role1 && QPetHasItems(*vr_Role1)))
    return Notice(GBK("目前Q宝还有金钱或物品,无法寄养"));
  if (!QPetFollows()) return Notice(NoQPetText());
  if (QPetAway()) return Notice(GBK("目前Q宝外出,无法寄放Q宝"));
  if (Money() < 1000) return Notice(TooPoorText());
  if (Sender()) Sender()->SendQPetBoard();
}

void RunQPetTakeBack() {
  if (!vr_Role1 || !HasAnyQPet(*vr_Role1)) return Notice(GBK("目前无Q宝可供领取"));
  if (QPetFollows()) return Notice(GBK("身上已有一只Q宝,无法再领取,请先寄养"));
  if (Sender()) Sender()->SendQPetTakeBack();
}

// Healing (45) and rest (46) of the Q-pet that follows.
void RunQPetCare(const std::string& AwayText, uint32_t Price, void (Tvr_MsgSender::*Send)()) {
  if (!QPetFollows()) return Notice(NoQPetText());
  if (QPetAway()) return Notice(AwayText);
  if (Money() < Price) return Notice(TooPoorText());
  if (Sender()) (Sender()->*Send)();
}

void RunJailList(Tvr_SceneCtrl& Scene, uint8_t Mode) {
  Tqe_PureListForm& list = OpenServiceForm(vr_PureListForm, [] { return new Tqe_PureListForm(); });
  list.FMode = Mode;
  const Tvr_NPC* jailer = Scene.FEffectSources.front().Npc();
  if (!jailer) return;
  list.FListNumber = Tqe_PureListForm::JailListNumber(jailer->FNpcClass);
  // A sect without a jail (-1) is asked too, as the rescue path asks it: the
  // number goes out as its 16 bits (0xFFFF).
  if (Sender()) Sender()->SendOpenPureList(list.FListNumber);
}

// The own ship takes no dock orders when it is the ghost speedboat.
bool OwnShipIsGhost() {
  return vr_BoatManager && vr_BoatManager->OwnHullKind() == 7;
}

// A dock order (sub-code 50 with the order byte); the request drops the
// head effect itself.
TNpcCmd SendDockOrder(uint8_t Order) {
  if (!Sender()) return TNpcCmd::Done;
  Sender()->SendSeaCommand(50, std::string(1, static_cast<char>(Order)));
  return TNpcCmd::Handled;
}

bool GameHallOpen() {
  if (!vr_Casino) return false;
  Notice(GBK("请先离开娱乐场"));
  return true;
}

void OpenDockMenu(int32_t Layout, int32_t EntryKind) {
  if (InTeam() || vr_MainSelForm) return;
  vr_MainSelForm = new TMarn_MainSelForm(Layout, EntryKind);
  RegisterServiceForm(vr_MainSelForm);
  vr_MainSelForm->ShowMenu();
}

void OpenSignUpPopup(int32_t Value) {
  if (vr_SivoPop5) return;
  vr_SivoPop5 = new Tsivo_Pop_5();
  RegisterServiceForm(vr_SivoPop5);
  vr_SivoPop5->Open(3, Value);
}

void OpenRankBoard(int32_t Kind) {
  vr_Billboard = new TMarn_billboard();
  RegisterServiceForm(vr_Billboard);
  vr_Billboard->FillMenu(Kind);
}

void OpenMercenaryList() {
  Tqe_MercenaryForm& form = Tqe_MercenaryForm::Ensure();
  form.FRequestedMode = Tqe_MercenaryForm::kModeClaim;
  // Hidden until the server's list arrives.
  if (MenuHandler) MenuHandler->QueueHide(&form);
  if (Sender()) Sender()->SendCmd151_3();
}

void OpenZoneMaterialShop() {
  const bool made = !vr_ZoneStoreResForm;
  if (made) vr_ZoneStoreResForm = new TKeld_ZoneStoreResForm();
  vr_ZoneStoreResForm->SetVisible(true);
  if (made) RegisterServiceForm(vr_ZoneStoreResForm);
  vr_ZoneStoreResForm->ShowModal();
}

void OpenLotteryTicket() {
  TVQ_LotteryHandle& ticket = ReopenServiceForm(vr_LotteryHandle, [] { return new TVQ_LotteryHandle(); });
  if (!MenuHandler) return;
  MenuHandler->SetFormVisible(&ticket, true);
  MenuHandler->SetFocus(ticket.NumberEdit);
}

TNpcCmd RunSeaWarDock(Tvr_SceneCtrl& Scene) {
  if (Scene.FMapId == 9857 && vr_CommandForm && vr_CommandForm->FSeaWarFlag != 0) return TNpcCmd::Done;
  if (vr_CtrlBoat && vr_CtrlBoat->FRequestFlag != 0) return TNpcCmd::Done;
  if (vr_CtrlBoat) vr_CtrlBoat->FRequestFlag = 1;
  if (!Sender()) return TNpcCmd::Done;
  Sender()->SendSeaCommand(19, std::string());
  return TNpcCmd::Handled;
}

}  // namespace npc_services_detail

TNpcCmd RunServiceCommand(Tvr_SceneCtrl& Scene, uint16_t N) {
  using namespace npc_services_detail;
  Tvr_MsgSender* sender = Sender();
  switch (N) {
    case 0:
      if (sender) sender->SendRequest87Sub3();
      if (Keld_Event) Keld_Event->Busy = true;
      return TNpcCmd::Handled;  // the server's answer drops it
    case 1:
      if (sender) sender->SendCmd86_1();
      return TNpcCmd::Done;
    case 3:
      TVQ_PostOfficeHandle::Visit();
      if (sender) sender->SendCmd59();
      return TNpcCmd::Done;
    case 4:
      if (!ActionRateOk()) return TNpcCmd::Done;
      if (vr_CommandForm) vr_CommandForm->FItemWindowFlag = 0;
      TVQ_BodyGaurdHandle::Visit(1).OpenItemForm();
      return TNpcCmd::Done;
    case 5:
      if (!ActionRateOk()) return TNpcCmd::Done;
      TVQ_BodyGaurdHandle::Visit(2).SendPickupListRequest();
      return TNpcCmd::Done;
    case 6:
      TVQ_BodyGaurdHandle::Visit(3).AskJobKind();
      return TNpcCmd::Done;
    case 7:
      OpenBankAtCounter();
      GetBankHandle().AskDeposit();
      return TNpcCmd::Done;
    case 8:
      OpenBankAtCounter();
      if (sender) sender->SendOpenMoneyBank();
      GetBankHandle().FAction = 0;
      return TNpcCmd::Done;
    case 9:
      if (!ActionRateOk()) return TNpcCmd::Done;
      OpenBankAtCounter();
      GetBankHandle();
      ShowBankItemForm();
      return TNpcCmd::Done;
    case 10:
      if (!ActionRateOk()) return TNpcCmd::Done;
      OpenBankAtCounter();
      if (sender) sender->SendOpenMoneyBank();
      GetBankHandle().FAction = 1;
      return TNpcCmd::Done;
    case 11:
      TVQ_BodyGaurdHandle::Visit(4).SendDeliverRequest();
      return TNpcCmd::Done;
    case 12:
      TVQ_PostOfficeHandle::Visit().SendDeliverRequest();
      return TNpcCmd::Done;
    case 13:
      if (sender) sender->SendBillboardQuery(9);
      return TNpcCmd::Done;
    case 14:
    case 18:
    case 19:
      if (!vr_Billboard && !vr_TenBoard) OpenRankBoard(N == 14 ? 1 : N == 18 ? 2 : 3);
      return TNpcCmd::Done;
    case 15:
      OpenBountyOffice().AskTarget();
      return TNpcCmd::Done;
    case 16:
      OpenBountyOffice().AskLicence();
      return TNpcCmd::Done;
    case 17:
      ShowModalForm(&ReopenServiceForm(vr_DelSkillForm, [] { return new TVQ_DelSKillForm(); }));
      return TNpcCmd::Done;
    case 20:
      RunMarriage();
      return TNpcCmd::Done;
    case 21:
      RunDivorce();
      return TNpcCmd::Done;
    case 23:
      if (GetCurMercenaryId() == 0)
        Notice(GBK("目前无佣兵跟随,无法使用此指令"));
      else if (sender)
        sender->SendCmd151_2();
      return TNpcCmd::Done;
    case 24:
      OpenMercenaryList();
      return TNpcCmd::Done;
    case 25:
      if (!BagHolds(3, 40322))
        Notice(GBK("您的身上没有字花"));
      else if (sender)
        sender->SendCmd133();
      return TNpcCmd::Done;
    case 26:
      // A refusal leaves the visit the player has open as it is: the new
      // visit is made only once the own character may carry precious goods.
      if (TVQ_BodyGaurdHandle::CanCarryPrecious()) TVQ_BodyGaurdHandle::NewVisit(3).AskPreciousJobKind();
      return TNpcCmd::Done;
    case 27:
      OpenLotteryTicket();
      return TNpcCmd::Done;
    case 28:
      RunWeddingBooking();
      return TNpcCmd::Done;
    case 29:
      if (sender) sender->SendMarriageCommand(std::string(1, '\x09'));
      return TNpcCmd::Done;
    case 32:
    case 34:
      RunJailList(Scene, N == 32 ? 0 : 2);
      return TNpcCmd::Done;
    case 35:
      if (const Tvr_Man* own = OwnMan()) {
        Tqe_FaceOffForm::DropHiddenLeftover();
        OpenServiceForm(vr_FaceOffForm, [] {
          return new Tqe_FaceOffForm();
        }).OpenWith(own->GetFaceCode(), own->GetFigureCode(), 0);
      }
      return TNpcCmd::Done;
    case 36:
      if (vr_Cursor) {
        vr_Cursor->SetKind(6);
        vr_Cursor->StartTargetPick([](int32_t Button, uint32_t Shift) {
          if (vr_CommandForm) vr_CommandForm->PickPlayerForScene(Button, Shift);
        });
      }
      return TNpcCmd::Done;
    case 37:
      OpenZoneMaterialShop();
      return TNpcCmd::Handled;  // the shop drops it when it closes
    case 38:
      if (!QPetPurchaseRefused()) OpenServiceForm(vr_PetStoreForm, [] { return new Tqe_PetStoreForm(); }).Open();
      return TNpcCmd::Done;
    case 39:
      if (sender) sender->SendMarriageCommand(std::string(1, '\x0d'));
      return TNpcCmd::Done;
    case 40:
      OpenBankAtCounter();
      GetBankHandle().AskRemitName();
      return TNpcCmd::Done;
    case 41:
      HandBackEventItems();
      return TNpcCmd::Done;
    case 42:
      RunQPetBoard();
      return TNpcCmd::Done;
    case 43:
      RunQPetTakeBack();
      return TNpcCmd::Done;
    case 44:
      if (!QPetPurchaseRefused() && sender) sender->SendPetStore(2);
      return TNpcCmd::Done;
    case 45:
      RunQPetCare(GBK("目前Q宝外出,无法治疗"), 500, &Tvr_MsgSender::SendQPetHeal);
      return TNpcCmd::Done;
    case 46:
      RunQPetCare(GBK("目前Q宝外出,无法休息"), 100, &Tvr_MsgSender::SendQPetRest);
      return TNpcCmd::Done;
    case 47:
      // With the talk already open the effect would wait for a window that
      // never closes for it: it is dropped instead.
      if (!vr_MarnNpcTalk) RunSiegeTalk(Scene);
      return TNpcCmd::Done;
    case 48:
      if (sender) sender->SendCommand148(8, 0, 0, std::string());
      return TNpcCmd::Done;
    case 49:
    case 50:
      if (sender) sender->SendContestCommand(N == 49 ? 1 : 2, std::string(1, '\x01'));
      return TNpcCmd::Done;
    case 51:
    case 52:
    case 53:
      OpenSignUpPopup(N == 51 ? 1 : N == 52 ? 0 : 2);
      return TNpcCmd::Done;
    case 57:
      RunRecordArts();
      return TNpcCmd::Done;
    case 58:
      if (!InTeam()) RunGoHome(Scene);
      return TNpcCmd::Done;
    case 59:
    case 60:
      return OwnShipIsGhost() ? TNpcCmd::Done : SendDockOrder(N == 59 ? 1 : 2);
    case 61:
      // Rain over the own ship.
      if (OwnShipIsGhost() || (vr_BoatManager && vr_BoatManager->FRaining != 0)) return TNpcCmd::Done;
      if (vr_BoatManager) vr_BoatManager->StartRain();
      return SendDockOrder(3);
    case 62:
      return RunSeaWarDock(Scene);
    case 63:
      if (!GameHallOpen()) OpenDockMenu(1, 2);
      return TNpcCmd::Done;
    case 64:
      if (!GameHallOpen()) OpenDockMenu(2, Scene.FMapId == 66 ? 5 : 3);
      return TNpcCmd::Done;
    case 67:
      if (OwnMan() && OwnMan()->FHorse)
        Notice(GBK("已有马匹跟随"));
      else if (sender)
        sender->SendCmd159_3();
      return TNpcCmd::Done;
    case 68:
      if (!OwnMan() || !OwnMan()->FHorse) {
        Notice(GBK("无马匹跟随"));
        return TNpcCmd::Done;
      }
      if (sender) {
        if (OwnMan()->FRiding != 0) sender->SendCmd159_2(2);
        sender->SendCmd159_4();
      }
      return TNpcCmd::Done;
    case 69:
      OpenDockMenu(2, 4);
      return TNpcCmd::Done;
    case 2:
    case 22:
    case 30:
    case 31:
    case 33:
    case 54:
    case 55:
    case 56:
    case 65:
    case 66:
      return TNpcCmd::Done;
    default:
      return TNpcCmd::NoRow;
  }
}

}  // namespace npc_commands
