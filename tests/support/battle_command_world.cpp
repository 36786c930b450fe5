/*
 * Prepares a small battle in which the own fighter can press commands at once, and puts the
 * globals back at the end. Tick and Learn set what a command offers and what the character knows,
 * Run presses it, and the notices show the outcome. The item table and id map are copied by the
 * member initialisers, before the constructor body changes them.
 */
#include "support/battle_command_world.h"

#include "net/commute.h"
#include "support/battle_state_builder.h"
#include "support/payload_builder.h"
#include "support/request_rows.h"
#include "world/own/role.h"

namespace vdtest {

BattleCommandWorld::BattleCommandWorld(uint8_t Kind, int32_t Map) {
  QM = &qm;
  w.stage.Commute().FGameConnected = true;
  w.ownMan.FId = kOwnId;
  w.role.FMyId = kOwnId;
  f = BattleStateBuilder().Kind(Kind).Map(Map).Grid(std::vector<std::string>(9, ".........")).Player(0, 4, 4, 1).Build();
  QMFight = f.get();
  Human& own = f->PlayerTable[0];
  // The fighter, the map man and the role all carry kOwnId, which ties them together as the own
  // character.
  own.ManId = own.TypeId = kOwnId;
  own.AtRest = 1;
  own.MoveRange = 3;
  own.Readiness = 43;
  f->Command.CommandBarShown = 1;
  f->Command.CommandBarLevel = 1;
  // A table that already has 40 slots or more is kept, and only the slots given to Item are
  // overwritten.
  if (ItemTable.size() < 40) ItemTable.Reset(40);
  Item(kSwordItem, 11, 1);
  Item(kHiddenItem, 12, 6);
  Item(kHerbItem, 13, 6);
}

BattleCommandWorld::~BattleCommandWorld() {
  ItemIdMap = savedIdMap;
  ItemTable = savedItems;
  QMFight = nullptr;
  QM = nullptr;
}

void BattleCommandWorld::Item(uint16_t Id, uint16_t Slot, uint8_t Kind) {
  ItemIdMap[Id] = Slot;
  ItemTable[Slot] = Item3Record{};
  ItemTable[Slot].ItemId = Id;
  ItemTable[Slot].Kind = Kind;
}

void BattleCommandWorld::Tick(uint8_t Cmd, int32_t Art, uint16_t Level) {
  TableStructure& e = f->CommandBar[Cmd];
  e.SkillCount = Art != 0 ? 1 : 0;
  // The ticked arts are counted from 1, so the single art goes into Skills[1].
  e.Skills[1].ArtId = Art;
  e.Skills[1].Level = Level;
}

void BattleCommandWorld::Learn(uint16_t Art, uint16_t Level) {
  // Takes the first entry that is free or already holds the art. Entries fill from the front, so
  // learning the same art again updates its level. When all are taken by other arts, nothing is
  // stored.
  for (LearnedSkillEntry& e : w.role.FSkills)
    if (e.SkillId == 0 || e.SkillId == Art) {
      e.SkillId = Art;
      e.Level = Level;
      break;
    }
  w.role.FSkillCount = 50;
}

void BattleCommandWorld::Run(uint8_t Cmd, bool FromPlayer) {
  f->Command.PointedCommand = Cmd;
  f->RunSelectedCommand(FromPlayer);
}

std::vector<std::string> BattleCommandWorld::Notices() {
  return NoticeTexts(w);
}

void BattleCommandWorld::Mark(uint8_t SubCode, uint8_t Kind) {
  PayloadBuilder p;
  p.Byte(SubCode).Int(kOwnId).Byte(Kind);
  // The two kinds of message differ after the kind byte: sub-code 79 carries eight more bytes, the
  // others a single mode byte of 1.
  if (SubCode == 79)
    p.Word(0).Int(0).Word(0);
  else
    p.Byte(1);
  w.stage.DispatchMessage(50, p);
}

std::string BattleCommandWorld::LastNotice() {
  const auto n = Notices();
  return n.empty() ? std::string() : n.back();
}

}  // namespace vdtest
