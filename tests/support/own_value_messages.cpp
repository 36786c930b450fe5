/*
 * Sets client state by sending the messages a server would, so that values arrive through the real
 * handlers. A typical function builds a payload, often a sub code byte followed by fields in wire
 * order, and hands it to the controller found by Stage(). ScopedMessageStage lends a controller
 * where none is installed. Full-state loads go to the own character directly instead, and a
 * scratch character takes the load when just the game-master flag or the server number should
 * change.
 */
#include "support/own_value_messages.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "base/settings.h"
#include "features/professions/high_level_skill.h"
#include "support/groups_world.h"
#include "support/payload_builder.h"
#include "support/sea_beast_messages.h"
#include "tools/form3.h"
#include "tools/qrcode_manager.h"
#include "ui/note_form.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/people/org_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace vdtest {
namespace {
// Reports a missing controller as a logic_error that names the calling helper, instead of
// dereferencing null.
Tvr_StageCtrl& Stage(const char* what) {
  if (!vr_StageCtrl) throw std::logic_error(std::string(what) + " needs an installed stage controller");
  return *vr_StageCtrl;
}
}  // namespace

// With a controller already installed nothing is lent, so lent_ stays empty and the destructor
// leaves the global alone.
ScopedMessageStage::ScopedMessageStage() {
  if (vr_StageCtrl) return;
  lent_ = std::make_unique<Tvr_StageCtrl>();
  vr_StageCtrl = lent_.get();
}

// The comparison leaves in place a controller that was installed later by someone else. The lent
// one is freed after this body, as a member.
ScopedMessageStage::~ScopedMessageStage() {
  // Uninstalled first: a stage controller that is the program's frees the
  // world's objects as it goes.
  if (lent_ && vr_StageCtrl == lent_.get()) vr_StageCtrl = nullptr;
}

// The first value repeats the present vr_GameTime, so units is the only new value sent.
void ReceivePlayTime(int32_t units) {
  Stage("ReceivePlayTime").DispatchMessage(51, PayloadBuilder().Int(vr_GameTime).Int(units).Bytes());
}

void ReceiveOwnEventByte(uint8_t V) {
  Stage("ReceiveOwnEventByte").DispatchMessage(169, PayloadBuilder().Byte(99).Byte(V).Bytes());
}

void ReceivePersonFound(int32_t Id, uint16_t Map, int32_t X, int32_t Y) {
  Stage("ReceivePersonFound").DispatchMessage(190, PayloadBuilder().Byte(17).Int(Id).Word(Map).Int(X).Int(Y).Bytes());
}

// Sub code 151 takes a second selector: 45 here, 60 in ReceiveServerDateTime.
void ReceiveTrueMartialValue(uint8_t G, uint16_t V) {
  Stage("ReceiveTrueMartialValue").DispatchMessage(169, PayloadBuilder().Byte(151).Byte(45).Byte(G).Word(V).Bytes());
}

void ReceiveArtSlot(uint8_t Slot, uint16_t Id) {
  Stage("ReceiveArtSlot").DispatchMessage(110, PayloadBuilder().Byte(Slot).Word(Id).Bytes());
}

// The list carries no count. Each art adds 8 bytes (id, level and a zero Int), so two arts make 16
// bytes and an empty list makes an empty payload.
void ReceiveSkillList(const std::vector<std::pair<uint16_t, uint16_t>>& Arts) {
  PayloadBuilder p;
  for (const auto& [id, level] : Arts) p.Word(id).Word(level).Int(0);
  Stage("ReceiveSkillList").DispatchMessage(170, p.Bytes());
}

void ReceiveDrinkKeep(bool On) {
  Stage("ReceiveDrinkKeep").DispatchMessage(157, std::string(1, static_cast<char>(On ? 3 : 4)));
}

// Takes the payload layout from SiteOwnerPayload and overwrites its leading byte with 6, the sub
// code used under message 157.
void ReceiveSiteOwners(const std::vector<int16_t>& Owners) {
  std::string payload = SiteOwnerPayload(Owners);
  payload[0] = 6;
  Stage("ReceiveSiteOwners").DispatchMessage(157, payload);
}

// The message carries the owners of all sites, so the others are read back from the table and sent
// again unchanged. Sites count from 1: for Site 3 the new owner is the third entry. A site outside
// 1..kSites has no entry and is refused.
void ReceiveSiteOwner(int32_t Site, int16_t Owner) {
  if (!vr_OrgManager) throw std::logic_error("ReceiveSiteOwner needs an installed organisation table");
  if (Site < 1 || Site > Tvr_OrgManager::kSites) throw std::logic_error("no message sends the owner of that site");
  std::vector<int16_t> owners;
  for (int32_t s = 1; s <= Tvr_OrgManager::kSites; ++s)
    owners.push_back(s == Site ? Owner : vr_OrgManager->SiteOwner(s));
  ReceiveSiteOwners(owners);
}

void ReceiveLifetimeNpcSchool(bool On) {
  Stage("ReceiveLifetimeNpcSchool").DispatchMessage(190, std::string(1, static_cast<char>(On ? 21 : 52)));
}

// Each record is 24 bytes, with Devotion at offset 9 and EntrustedAt at offset 12. The zero fills
// keep those offsets, and with the sub code the payload is 49 bytes.
void ReceiveGuardians(const std::array<GuardianRecord, 2>& Records) {
  PayloadBuilder b;
  b.Byte(186);
  for (const GuardianRecord& r : Records) {
    b.Byte(r.Kind).Byte(r.Level).Fill(7, 0).Byte(r.Devotion).Fill(2, 0).Double(r.EntrustedAt).Fill(4, 0);
  }
  Stage("ReceiveGuardians").DispatchMessage(169, b.Bytes());
}

void ReceiveGuardians(const GuardianRecord& First, const GuardianRecord& Second) {
  ReceiveGuardians(std::array<GuardianRecord, 2>{First, Second});
}

void ReceiveAttribute(uint8_t Code, int64_t Value) {
  Stage("ReceiveAttribute").DispatchMessage(123, PayloadBuilder().Byte(Code).Flagged(Value).Bytes());
}

void ReceiveStatusCounter(uint8_t Index, int16_t Value) {
  Stage("ReceiveStatusCounter").DispatchMessage(114, PayloadBuilder().Byte('>').Byte(Index).Flagged(Value).Bytes());
}

void ReceiveSpecialSkillPoints(const std::array<uint8_t, 5>& Points) {
  PayloadBuilder b;
  b.Byte(43);
  for (uint8_t p : Points) b.Byte(p);
  Stage("ReceiveSpecialSkillPoints").DispatchMessage(50, b.Bytes());
}

void ReceiveSpecialSkillRemaining(uint16_t Points) {
  Stage("ReceiveSpecialSkillRemaining").DispatchMessage(50, PayloadBuilder().Byte(44).Word(Points).Bytes());
}

// Shared by the single and the list message, so a change here alters both. The slots go out as
// kind and level pairs with no count before them.
std::string GrowthWeaponRecord(const GrowthWeapon& Weapon) {
  PayloadBuilder b;
  b.Word(Weapon.serial).Int(Weapon.owner).Byte(1).Byte(0);  // weapon kind 1, no flags
  for (const auto& [kind, level] : Weapon.slots) b.Byte(kind).Byte(level);
  b.Byte(0).Byte(Weapon.points).Word(1000).Word(1000).Word(Weapon.proficiency).Word(0).Word(0);
  return b.Bytes();
}

void ReceiveOwnGrowthWeapon(const GrowthWeapon& Weapon) {
  Stage("ReceiveOwnGrowthWeapon")
      .DispatchMessage(50, PayloadBuilder().Byte(74).Raw(GrowthWeaponRecord(Weapon)).Bytes());
}

// The count is a 16-bit word ahead of the records, so the list may hold at most 65535 weapons. An
// empty list sends a count of 0.
void ReceiveGrowthWeapons(const std::vector<GrowthWeapon>& Weapons) {
  PayloadBuilder b;
  b.Byte(75).Word(static_cast<uint16_t>(Weapons.size()));
  for (const GrowthWeapon& w : Weapons) b.Raw(GrowthWeaponRecord(w));
  Stage("ReceiveGrowthWeapons").DispatchMessage(50, b.Bytes());
}

void ReceiveEquippedWeaponUpdate(uint16_t Proficiency, uint16_t Durability, uint8_t Points) {
  Stage("ReceiveEquippedWeaponUpdate")
      .DispatchMessage(50, PayloadBuilder().Byte(77).Word(Proficiency).Word(Durability).Byte(Points).Bytes());
}

void ReceiveOwnAncientWeapon(uint16_t Serial, uint16_t ItemId) {
  Stage("ReceiveOwnAncientWeapon")
      .DispatchMessage(50, PayloadBuilder().Byte(105).Word(Serial).Int(0).Word(ItemId).Fill(17, 0).Bytes());
}

void ReceiveGrowthWeaponRemoved(uint16_t Serial) {
  Stage("ReceiveGrowthWeaponRemoved").DispatchMessage(50, PayloadBuilder().Byte(83).Word(Serial).Bytes());
}

namespace {
// Code 188 with a player mark. A world without a player list lends one that
// knows the listed player for the message only.
void ReceivePlayerMark(const char* What, uint8_t SubCode, int32_t PlayerId) {
  // Looked up before anything is lent, so a missing controller throws with vr_PlayerManager
  // untouched.
  Tvr_StageCtrl& stage = Stage(What);
  std::unique_ptr<Tvr_PlayerManager> lent;
  if (!vr_PlayerManager) {
    lent = std::make_unique<Tvr_PlayerManager>();
    lent->AddPlayer(PlayerId);
    vr_PlayerManager = lent.get();
  }
  // Clears the global even when the dispatch throws. It is declared after the lent list and so
  // destroyed before it, while the list still exists; a list that was already installed stays.
  struct Restore {
    bool lent;
    ~Restore() {
      if (lent) vr_PlayerManager = nullptr;
    }
  } restore{lent != nullptr};
  stage.DispatchMessage(188, PayloadBuilder().Byte(SubCode).Int(PlayerId).Bytes());
}
}  // namespace

void ReceiveThirdRebirth(int32_t PlayerId) {
  ReceivePlayerMark("ReceiveThirdRebirth", 96, PlayerId);
}

void ReceiveMeridiansOpened(int32_t PlayerId) {
  ReceivePlayerMark("ReceiveMeridiansOpened", 63, PlayerId);
}

void ReceiveEventRank(int32_t PlayerId, uint8_t Rank) {
  Stage("ReceiveEventRank").DispatchMessage(50, PayloadBuilder().Byte(110).Int(PlayerId).Byte(Rank).Bytes());
}

void ReceiveSpecialServerMode() {
  Stage("ReceiveSpecialServerMode").DispatchMessage(169, PayloadBuilder().Byte(195).Bytes());
}

void ReceiveEventCounter(uint16_t Count) {
  Stage("ReceiveEventCounter").DispatchMessage(50, PayloadBuilder().Byte(25).Word(Count).Bytes());
}

void ReceiveBagList(const std::vector<BagListEntry>& Entries) {
  PayloadBuilder b;
  // Nine zero bytes precede the entries, which take 5 bytes each, so two entries make 19 bytes.
  for (int i = 0; i < 9; ++i) b.Byte(0);
  for (const BagListEntry& e : Entries) b.Word(e.ItemId).Word(e.Value).Byte(e.Byte);
  Stage("ReceiveBagList").DispatchMessage(36, b.Bytes());
}

void ReceiveQPetCarriedItems(const std::vector<uint16_t>& ItemIds) {
  PayloadBuilder b;
  b.Byte(35);
  // The same 5-byte shape as a bag list entry, with the value 0 and the last byte 1.
  for (uint16_t id : ItemIds) b.Word(id).Word(0).Byte(1);
  Stage("ReceiveQPetCarriedItems").DispatchMessage(183, b.Bytes());
}

// Elapsed goes ahead of Kind on the wire, the reverse of the parameters, and the cast keeps its 32
// bits.
void ReceiveOwnPetErrand(uint8_t Kind, uint32_t Elapsed) {
  Stage("ReceiveOwnPetErrand")
      .DispatchMessage(183, PayloadBuilder().Byte(33).Int(static_cast<int32_t>(Elapsed)).Byte(Kind).Bytes());
}

void ReceiveManPetAway(int32_t Id, uint16_t Value) {
  Stage("ReceiveManPetAway").DispatchMessage(183, PayloadBuilder().Byte(40).Int(Id).Word(Value).Bytes());
}

void ReceiveManPetActivity(int32_t Id, uint8_t Mode, uint8_t Kind) {
  PayloadBuilder b;
  b.Byte(42).Int(Id).Byte(Mode);
  // Kind is sent for mode 1 alone, making 7 bytes instead of 6; for other modes the argument is
  // ignored.
  if (Mode == 1) b.Byte(Kind);
  Stage("ReceiveManPetActivity").DispatchMessage(183, b.Bytes());
}

// The name has no length before it and runs to the end of the payload, so it must stay last.
void ReceiveMaster(int32_t Id, const std::string& Name) {
  Stage("ReceiveMaster").DispatchMessage(185, PayloadBuilder().Byte(25).Int(Id).Bytes() + Name);
}

void ReceiveExpelledByMaster() {
  Stage("ReceiveExpelledByMaster").DispatchMessage(185, std::string(1, static_cast<char>(19)));
}

void ReceiveElementPill(uint8_t Pill, bool On) {
  Stage("ReceiveElementPill").DispatchMessage(188, PayloadBuilder().Byte(91).Byte(Pill).Byte(On ? 1 : 0).Bytes());
}

void ReceiveTrainingPoints(uint16_t Points) {
  Stage("ReceiveTrainingPoints").DispatchMessage(188, PayloadBuilder().Byte(92).Word(Points).Bytes());
}

void ReceiveItemInUse(uint16_t ItemId) {
  Stage("ReceiveItemInUse").DispatchMessage(188, PayloadBuilder().Byte(55).Word(ItemId).Bytes());
}

void ReceiveHorseAttack(uint8_t Attack) {
  Stage("ReceiveHorseAttack").DispatchMessage(172, PayloadBuilder().Byte(13).Byte(Attack).Bytes());
}

void ReceiveAlchemy(uint8_t Mode, uint16_t Level, int32_t Experience) {
  Stage("ReceiveAlchemy")
      .DispatchMessage(189, PayloadBuilder().Byte(34).Byte(Mode).Word(Level).Int(Experience).Bytes());
}

void ReceiveServerDateTime(double DateTime) {
  Stage("ReceiveServerDateTime").DispatchMessage(169, PayloadBuilder().Byte(151).Byte(60).Double(DateTime).Bytes());
}

void ReceiveStallSkill(uint16_t Level, int32_t Experience) {
  Stage("ReceiveStallSkill").DispatchMessage(189, PayloadBuilder().Byte(33).Word(Level).Int(Experience).Bytes());
}

void ReceiveLifeSkillPractice(uint8_t Skill, uint8_t Level) {
  Stage("ReceiveLifeSkillPractice")
      .DispatchMessage(188, PayloadBuilder().Byte(54).Byte(Skill).Byte(Level).Int(0).Word(100).Bytes());
}

// Eleven pairs of a level and a zero Int, 5 bytes each, make 56 bytes with the sub code.
void ReceiveBasicWorkSkills(const std::array<uint8_t, 11>& Levels) {
  PayloadBuilder b;
  b.Byte(37);
  for (const uint8_t level : Levels) b.Byte(level).Int(0);
  Stage("ReceiveBasicWorkSkills").DispatchMessage(189, b.Bytes());
}

// Five zero bytes come first, so the result sits at offset 5.
void ReceiveToolResult(uint8_t Result) {
  Stage("ReceiveToolResult").DispatchMessage(106, PayloadBuilder().Word(0).Word(0).Byte(0).Byte(Result).Bytes());
}

void ReceiveSlotBonus(uint8_t On) {
  Stage("ReceiveSlotBonus").DispatchMessage(189, PayloadBuilder().Byte(62).Byte(On).Bytes());
}

void ReceiveHolyBeastGrowth(uint8_t Slot, uint8_t Level, uint8_t GrowthStage) {
  Stage("ReceiveHolyBeastGrowth")
      .DispatchMessage(169, PayloadBuilder().Byte(51).Byte(Slot).Byte(Level).Byte(GrowthStage).Bytes());
}

// The wire order is contribution, then total, the reverse of the parameters.
void ReceiveHolyBeastFeeding(int32_t Total, int32_t Contribution) {
  Stage("ReceiveHolyBeastFeeding").DispatchMessage(169, PayloadBuilder().Byte(53).Int(Contribution).Int(Total).Bytes());
}

// Prepares what the message refers to before sending it: both people get a player record, and the
// groom also a man with pet 52016. Existing records and men are reused and a known player keeps
// the present name, but the groom's pet is set each time.
void ReceiveBirdCompanionWedding(int32_t BrideId, int32_t GroomId) {
  if (!vr_PlayerManager || !vr_Mans)
    throw std::logic_error("ReceiveBirdCompanionWedding needs an installed player list and man table");
  for (int32_t id : {BrideId, GroomId}) {
    if (vr_PlayerManager->PlayerOfId(id)) continue;
    vr_PlayerManager->PlayerAt(vr_PlayerManager->AddPlayer(id))->SetName("player" + std::to_string(id));
  }
  int32_t slot = vr_Mans->IndexOfId(GroomId);
  if (slot < 0) slot = vr_Mans->AddMan(GroomId);
  SetManQPet(*vr_Mans->ManAt(slot), 52016, std::string());
  Stage("ReceiveBirdCompanionWedding").DispatchMessage(174, PayloadBuilder().Byte(6).Int(BrideId).Int(GroomId).Bytes());
}

void ReceiveSeaBeastState(uint8_t Level, int32_t FeedValue, int32_t Second) {
  Stage("ReceiveSeaBeastState")
      .DispatchMessage(194, PayloadBuilder().Byte(4).Byte(Level).Int(FeedValue).Int(Second).Bytes());
}

// Bypasses the dispatcher, so it needs an own character but no controller. Besides the tail, the
// body carries default parts, and the own character reads the whole of it.
void ReceiveFullStateTail(const FullStateTail& Tail) {
  if (!vr_Role1) throw std::logic_error("ReceiveFullStateTail needs an installed own character");
  const std::string body = FullStateBody({}, {}, StatusBlockWriter(false), Tail);
  vr_Role1->LoadFullState(reinterpret_cast<const uint8_t*>(body.data()), body.size());
}

namespace {
// The full state read by a scratch own character: of what it sets outside
// the own character only the game-master flag and the server number change
// (the caller gives both).
void ReceiveFullStateAside(uint8_t GameMaster, int32_t ServerNumber) {
  // Saves the globals as it is constructed and puts them back on leaving, also when the load
  // throws. It must come before the null assignments, or those nulls would be what it saves.
  struct SetAside {
    Tvr_Role* role = vr_Role1;
    Tvr_ManManager* mans = vr_Mans;
    Ttolv_HighLevelSkill* skills = vr_HighLevelSkill;
    TForm3* assistant = Form3;
    TQRcodeManager* qr = vr_QRcodeManager;
    Tvr_NoteForm* notes = vr_NoteForm;
    int32_t plugIn = PlugInEnabled;
    ~SetAside() {
      PlugInEnabled = plugIn;
      vr_Role1 = role;
      vr_Mans = mans;
      vr_HighLevelSkill = skills;
      Form3 = assistant;
      vr_QRcodeManager = qr;
      vr_NoteForm = notes;
    }
  } kept;
  vr_Mans = nullptr;
  vr_HighLevelSkill = nullptr;
  Form3 = nullptr;
  vr_QRcodeManager = nullptr;
  vr_NoteForm = nullptr;
  // Declared after kept and so destroyed first: vr_Role1 returns to the real character once the
  // scratch one is gone.
  Tvr_Role scratch;
  vr_Role1 = &scratch;
  FullStateTail tail;
  tail.gameMaster = GameMaster;
  tail.serverNumber = ServerNumber;
  ReceiveFullStateTail(tail);
}
}  // namespace

// Passes the present server number back, or 0 without a controller, so that the flag is what
// changes.
void ReceiveGameMasterFlag(uint8_t Flag) {
  ReceiveFullStateAside(Flag, vr_StageCtrl ? vr_StageCtrl->ServerNumber : 0);
}

void ReceiveServerNumber(int32_t Number) {
  // Called just for its check that a controller, which holds ServerNumber, is installed. The
  // present flag is then passed back unchanged.
  Stage("ReceiveServerNumber");
  ReceiveFullStateAside(GameMasterFlag, Number);
}

}  // namespace vdtest
