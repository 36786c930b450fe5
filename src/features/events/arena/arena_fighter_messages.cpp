// Server message 252, the arena fighters: hero fighters made from the player
// records, life, moves, skills and attacks, placements, NPC fighters added
// and removed, the turn grant and the own hero watching.
#include <algorithm>
#include <string>

#include "battle/client/battle_receiver.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "data/npc_table.h"
#include "features/events/arena/arena_players.h"
#include "features/events/arena/arena_receiver.h"
#include "features/events/arena/arena_tables.h"
#include "features/events/arena/warkind_19_form.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "resources/sound_form.h"
#include "ui/now_time.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/weather_manager.h"

namespace arena_fighters_detail {

using namespace arena_msg;

// NormalAttack gives this ActionId to heroes and NPCs alike, while SkillUse works its code out
// from the skill number in the message.
constexpr int32_t kPlainAttackCode = 801201;
// Footprints on the presence counters count every cell.
constexpr uint8_t kFootprintAll = 1;

std::string FighterName(const std::string& Name) {
  return Name.substr(0, vd::GbkCutPoint(Name, 20));
}

// The building 1..7 of an NPC type on the own map; 0 when it is none.
int32_t BuildingOf(int32_t Type, int32_t Map) {
  // The result counts from 1, so 60328 gives 1, 60332 gives 5, 60880 gives 6 and 60881 gives 7.
  // Callers subtract 1 to index ArenaBuildingFighters and must test for 0 first, or they would
  // index below the array.
  if (Map >= 17001 && Map <= 17003 && Type >= 60328 && Type <= 60332) return Type - 60327;
  if (Map == 17340 && (Type == 60880 || Type == 60881)) return Type - 60874;
  return 0;
}

// An entry goes back to empty; the timers and pictures the table owns stay
// with it.
void EmptyFighter(Human& H) {
  // Assigning Human{} overwrites the whole entry, so the four pointers are taken out first and put
  // back after it. A new pointer field that belongs to the table has to be added to both halves.
  KTime* firearm = H.FirearmState;
  KTime* client = H.ClientTimer;
  TKImage* image = H.FighterImage;
  TGTime* timer = H.ActionTimer;
  H = Human{};
  H.FirearmState = firearm;
  H.ClientTimer = client;
  H.FighterImage = image;
  H.ActionTimer = timer;
  // Index 0 is a real player entry, the own hero's, so having no owner is written as -1. Dead = 1
  // makes an empty entry fail the Dead == 0 tests that guard the footprint marks.
  H.OwnerIndex = -1;
  H.Dead = 1;
}

void RestartTurnTimer(Human& H) {
  if (H.ActionTimer) H.ActionTimer->Restart();
}

// Reads the record blocks of an entry into its player's slot (only the id is
// read when no slot holds it): blocks 1 to 3 and, with Items, the items.
int32_t ReadRecordEntry(TPayloadReader& R, bool Items) {
  const int32_t id = R.Count32();
  const int32_t slot = SlotOfPlayer(id);
  if (slot == 0) return id;
  TArenaPlayer& p = ArenaPlayerAt(slot);
  const size_t size = TArenaPlayer::kBlock1Size + TArenaPlayer::kBlock2Size + TArenaPlayer::kBlock3Size;
  // Blocks 1 to 3 are read as one run and written with a single call that starts at kBlock1, so
  // they have to lie next to each other and in this order both in the message and in the player
  // record.
  const std::string blocks = R.Text(size);
  p.WriteBlock(TArenaPlayer::kBlock1,
               std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(blocks.data()), blocks.size()));
  if (Items) {
    const std::string items = R.Text(TArenaPlayer::kBlock5Size);
    p.WriteBlock(TArenaPlayer::kBlock5,
                 std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(items.data()), items.size()));
  }
  return id;
}

// Callers run this after they have filled fighter entries, so that FightersArrived works on the
// new table. The flag on QM and the call on the fight are independent, and either object may be
// absent.
void ArenaLoaded() {
  if (QM) QM->FArenaLoaded = 1;
  if (QMFight) FightersArrived(*QMFight);
}

void ArenaWeather(uint8_t Kind, const char* Sound, bool Flash) {
  // The weather object is created before SetWeather is called on it further down, and the null
  // test there covers the case that none exists. Only the flash variant also stamps FFlashTime,
  // with the same clock value as FWeatherTime.
  CreateMapWeather();
  if (vr_SceneCtrl) {
    vr_SceneCtrl->FWeatherOn = 1;
    if (Flash) {
      vr_SceneCtrl->FThunder = 1;
      vr_SceneCtrl->FFlashTime = vr_NowTime;
    }
  }
  if (QM) QM->FWeatherTime = vr_NowTime;
  if (MapWeather) MapWeather->SetWeather(Kind, 2);
  PlaySoundEffect(Sound, false);
}

// Adds what a skill does beyond the caster's own act. Weather, sounds and the counters on QM run
// whoever cast it; the group that starts at 4089 acts for the own hero alone. A skill without a
// case adds nothing.
void SkillEffect(int32_t Skill, bool Own) {
  switch (Skill) {
    case 4083:
    case 4100:
    case 4117:
      ArenaWeather(8, "sound004", false);
      break;
    case 4093:
    case 4109:
      ArenaWeather(7, "lighten", false);
      break;
    case 4118:
      ArenaWeather(9, "sound002", true);
      break;
    case 4089:
    case 4091:
    case 4157:
    case 4253:
      if (!Own) break;
      // These skills end the order the player was giving: the battle view gets a click at 0,0 and
      // the HUD goes back to move orders. For another player's cast this would disturb the own
      // player's input, hence the test of Own.
      if (QMFight) QMFight->ClickBattleView(0, 0, 1);
      if (vr_Warkind19Form) vr_Warkind19Form->FOrderMode = Tsivo_Warkind_19_Form::OrderMove;
      break;
    case 4090:
      if (QM) ++QM->FArenaEffectA;
      PlaySoundEffect("Ammu08", false);
      break;
    case 4098:
      if (QM) {
        QM->FArenaEffectCOn = 1;
        QM->FArenaEffectCTime = vr_NowTime;
        ++QM->FArenaEffectC;
      }
      break;
    default:
      break;
  }
}

// Every present NPC up to the count forgets its target and its action.
void ForgetNpcTargets(TQM_Fight& F) {
  // NpcCount is capped at the table size, so a larger count cannot run the loop past the array.
  // The target index is reset to -1 because 0 is a valid entry.
  for (int32_t i = 0; i < std::min<int32_t>(F.NpcCount, TQM_Fight::kTableSize); ++i) {
    Human& n = F.NpcTable[static_cast<size_t>(i)];
    if (n.Present == 0) continue;
    n.TargetIndex = -1;
    n.TargetKind = 0;
    n.PendingAction = 0;
    n.ActionArmed = 0;
  }
}

// Needs a live vr_Warkind19Form and a slot other than 0; both callers test these first. With
// LevelsOnSetB the skill levels follow, but only on maps 17011 to 17090.
void SetupOwnHud(int32_t Slot, bool LevelsOnSetB) {
  Tsivo_Warkind_19_Form& hud = *vr_Warkind19Form;
  hud.FWatchedPlayer = static_cast<uint8_t>(Slot);
  hud.FOwnPlayer = static_cast<uint8_t>(Slot);
  hud.LoadHeroSkills();
  if (!LevelsOnSetB) return;
  const int32_t map = ArenaOwnMapId();
  if (map < 17011 || map > 17090) return;
  const TArenaPlayer& p = ArenaPlayerAt(Slot);
  for (int32_t j = 1; j <= 4; ++j) {
    // Levels below 2 are not sent to the HUD. With stored levels 1, 3, 0, 2 only skill 2 gets
    // level 3 and skill 4 gets level 2.
    const uint8_t level = p.FSkillLevels[static_cast<size_t>(j - 1)];
    if (level >= 2) hud.SetSkillLevel(j, level);
  }
}

}  // namespace arena_fighters_detail

namespace arena_msg {

using namespace arena_fighters_detail;

// Fills a fighter entry from the player's arena record, so the record has to be up to date before
// the call. The own hero goes into entry 0, which other code here relies on; another hero takes
// the first entry from 1 up whose ManId is 0. When none is free nothing changes.
void SetupHeroFighter(int32_t Id) {
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  const bool own = Id == ArenaOwnManId();
  int32_t index = own ? 0 : -1;
  for (int32_t i = 1; i < TQM_Fight::kTableSize && index < 0; ++i)
    if (f.PlayerTable[static_cast<size_t>(i)].ManId == 0) index = i;
  if (index < 0) return;
  Human& h = f.PlayerTable[static_cast<size_t>(index)];
  const int32_t slot = SlotOfPlayer(Id);
  // A player without a slot is set up from the slot number the entry already carries, and that
  // number is then left as it is.
  const TArenaPlayer& r = ArenaPlayerAt(slot != 0 ? slot : h.ArenaSlot);
  // The hero's cell is checked before the entry takes anything.
  const uint8_t row = CellByte(r.FRow), col = CellByte(r.FCol);
  CheckArenaCell(row, col);
  if (slot != 0) h.ArenaSlot = static_cast<uint8_t>(slot);
  h.ManId = Id;
  h.TypeId = Id;
  // The hero's list order is drawn, as a roster draws the own fighter's.
  h.ListOrder = static_cast<uint8_t>(vd::Rng().Next(250));
  const int32_t manSlot = vr_Mans ? vr_Mans->IndexOfId(Id) : -1;
  h.NpcDefIndex = manSlot;
  h.Figure = static_cast<uint16_t>(ArenaHeroFigure(r.FHero));
  const Tvr_Man* man = vr_Mans ? vr_Mans->ManAt(manSlot) : nullptr;
  h.Face = man ? man->GetFaceCode() : 0;
  h.Name = FighterName(ArenaHeroName(r.FHero));
  h.Present = 1;
  h.Camp = r.FCamp;
  f.RaiseTopCamp(h.Camp);
  h.Row = row;
  h.Col = col;
  h.Facing = 0;
  h.Life = r.FLife;
  h.MaxLife = r.FMaxLife;
  h.InnerForce = r.FForce;
  // The drawing point and its destination are set to the same place, so the hero appears standing
  // on the cell instead of walking there from the entry's former position.
  CellScreenPoint(f, h.Row, h.Col, h.DrawX, h.DrawY);
  h.DestDrawX = h.DrawX;
  h.DestDrawY = h.DrawY;
  // Dead is cleared before the check, so that CheckFighterDeath judges the life just copied and
  // not a flag left on the entry. Its second argument is 1 for the player table and 2 for the NPC
  // table.
  h.Dead = 0;
  f.CheckFighterDeath(index, 1);
  // The own hero's cell stays open to its own steps.
  if (!own && h.Life >= 1) f.MarkFootprint(kFootprintAll, h.Row, h.Col, h.Camp, 0);
  h.TurnValue = 1;
  h.MoveRange = r.FMoveRange;
  if (own) RestartTurnTimer(h);
}

// Switches the map first, then reads records to the end of the message, and sets up the HUD last.
// Mode 1 enters the first map and reopens the hero choice, modes 2 to 6 enter the own map again,
// and another mode leaves the map alone.
void FullRecords(TPayloadReader& R) {
  LoadArenaTables();
  const uint8_t mode = R.Byte();
  if (mode == 1) {
    EnterArenaMap(1700100);
    if (vr_Role1) vr_Role1->FHeroChosen = 0;
  } else if (mode >= 2 && mode <= 6) {
    // EnterArenaMap takes the map number times 100, so own map 17003 is entered as 1700300.
    EnterArenaMap(ArenaOwnMapId() * 100);
  }
  while (!R.AtEnd()) {
    const int32_t id = ReadRecordEntry(R, false);
    // Ids from kNpcIdBase up belong to NPCs. Their record is still read, which keeps the reader in
    // step, but they get no entry in the player table.
    if (id < kNpcIdBase) SetupHeroFighter(id);
  }
  ArenaLoaded();
  // The own slot is looked up after the loop, and the HUD is left untouched when the own player
  // holds none or the own id is still 0.
  const int32_t own = SlotOfPlayer(ArenaOwnManId());
  if (!vr_Warkind19Form || own == 0 || ArenaOwnManId() == 0) return;
  SetupOwnHud(own, true);
  vr_Warkind19Form->FOrderMode = Tsivo_Warkind_19_Form::OrderMove;
  if (QM) QM->LoadTwelvePictures();
}

// Unlike FullRecords this enters no map and calls ArenaLoaded after each entry. With OwnSkills the
// HUD is refreshed for each entry too, but order mode and skill levels are set only when the entry
// is the own hero's.
void RecordsWithItems(TPayloadReader& R, bool OwnSkills) {
  while (!R.AtEnd()) {
    const int32_t id = ReadRecordEntry(R, true);
    if (id < kNpcIdBase) SetupHeroFighter(id);
    ArenaLoaded();
    if (!OwnSkills || !vr_Warkind19Form || ArenaOwnManId() == 0) continue;
    const int32_t own = SlotOfPlayer(ArenaOwnManId());
    if (own != 0) SetupOwnHud(own, false);
    if (id != ArenaOwnManId() || own == 0) continue;
    vr_Warkind19Form->FOrderMode = Tsivo_Warkind_19_Form::OrderMove;
    const TArenaPlayer& p = ArenaPlayerAt(own);
    for (int32_t j = 1; j <= 4; ++j) {
      const uint8_t level = p.FSkillLevels[static_cast<size_t>(j - 1)];
      // A stored level 0 is shown as 1 here, and all four skills are written. Levels 0, 3, 1, 2
      // reach the HUD as 1, 3, 1, 2, where SetupOwnHud would have left out those below 2.
      vr_Warkind19Form->SetSkillLevel(j, level == 0 ? 1 : level);
    }
  }
}

void OwnHeroReenters(TPayloadReader& R) {
  const uint16_t row = R.UInt16();
  const uint16_t col = R.UInt16();
  const uint8_t flag = R.Byte();
  const int32_t map = ArenaOwnMapId();
  const bool arenaField = (map >= 17001 && map <= 17003) || map == 17128 || map == 17129 ||
                          (map >= 17164 && map <= 17172) || map == 17174 || map == 17175 ||
                          (map >= 17316 && map <= 17333) || (map >= 17339 && map <= 17341);
  if (arenaField) EnterArenaMap(map * 100);
  if (map >= 17001 && map <= 17003 && QM) QM->LoadTwelvePictures();
  const int32_t slot = SlotOfPlayer(ArenaOwnManId());
  // Without a fight there is no entry to fill, so only the record takes the new cell. A later
  // SetupHeroFighter then places the hero from there.
  if (!QMFight) {
    if (slot != 0) {
      ArenaPlayerAt(slot).FRow = row;
      ArenaPlayerAt(slot).FCol = col;
    }
    return;
  }
  TQM_Fight& f = *QMFight;
  Human& own = f.PlayerTable[0];
  if (slot != 0) own.ArenaSlot = static_cast<uint8_t>(slot);
  TArenaPlayer& p = ArenaPlayerAt(own.ArenaSlot);
  // SetupHeroFighter takes the cell from the record, not from this message, so both values must be
  // stored before it is called. Otherwise the hero would stand on the former cell.
  p.FRow = row;
  p.FCol = col;
  // Only the value 1 makes this client drive the NPCs. Their targets are dropped in either case,
  // so no action chosen before the change is carried on.
  f.DrivesNpcs = flag == 1 ? 1 : 0;
  ForgetNpcTargets(f);
  SetupHeroFighter(ArenaOwnManId());
  ArenaLoaded();
}

// Reads pairs of id and new life. The life is absolute, not a difference. Without a fight the
// pairs are still read to the end but change nothing.
void FighterLife(TPayloadReader& R) {
  while (!R.AtEnd()) {
    const int32_t id = R.Count32();
    const int32_t life = R.Count32();
    if (!QMFight) continue;
    TQM_Fight& f = *QMFight;
    if (id < kNpcIdBase) {
      const int32_t i = PlayerFighterOf(f, id, 0, TotalCount(f));
      if (i < 0) continue;
      Human& h = f.PlayerTable[static_cast<size_t>(i)];
      // A fighter already at 0 is skipped, so this message cannot bring one back to life.
      if (h.Life >= 1) {
        // The hurt or the heal reaction, and the change into the hit history.
        if (life < h.Life) h.ReactionCounter = 1;
        if (life > h.Life) h.ReactionCounter2 = 1;
        // The change must be taken before Life is overwritten. It is positive for a loss: from 500
        // to 420 gives 80, while a heal from 500 to 550 gives -50.
        h.TrailInput = h.Life - life;
        h.Life = life;
        // The life is copied to the player's record as well, because SetupHeroFighter would
        // otherwise restore an old value the next time it fills an entry.
        if (h.ArenaSlot != 0) ArenaPlayerAt(h.ArenaSlot).FLife = life;
        if (h.MaxLife < h.Life) h.MaxLife = h.Life;
        h.TrailTicks = 1;
        f.CheckFighterDeath(i, 1);
      }
      // The battle draws the new life at its next frame; the own hero's
      // states stay the arena's, not the map character's.
      continue;
    }
    Human* n = PresentNpc(f, id);
    if (!n || n->Life < 1) continue;
    const int32_t c = NpcIndexOf(id);
    // The last five digits of an NPC id are its type, so an id that ends in 60328 is of type
    // 60328. The entry in the NPC table comes from NpcIndexOf instead.
    const int32_t type = id % 100000;
    const int32_t map = ArenaOwnMapId();
    if (life < n->Life) n->ReactionCounter = 1;
    if (life > n->Life) n->ReactionCounter2 = 1;
    const int32_t building = BuildingOf(type, map);
    if (building >= 1 && building <= 5) {
      // The notice appears at most once in 10000 ticks of vr_NowTime. FArenaValue holds the time
      // of the last one and moves on only when a notice is shown, so hits in between do not extend
      // the pause.
      if (type == 60328 && life < n->Life && vr_ControlForm &&
          vr_NowTime - static_cast<uint32_t>(vr_ControlForm->FArenaValue) > 10000) {
        vr_ControlForm->FArenaValue = static_cast<int32_t>(vr_NowTime);
        Notice(GBK("「总督府」遭受攻击！"), 1);
      }
      // The building's place goes back to -1, since 0 would name a real NPC entry. Building
      // numbers start at 1 and the array at 0.
      if (life <= 0 && QM) QM->ArenaBuildingFighters[static_cast<size_t>(building - 1)] = -1;
      if (vr_Warkind19Form) vr_Warkind19Form->ShowBuildingDamage(c, life, 0);
    } else if (building >= 6) {
      if (life <= 0 && QM) QM->ArenaBuildingFighters[static_cast<size_t>(building - 1)] = -1;
      if (vr_Warkind19Form) vr_Warkind19Form->ShowBuildingDamage(c, life, building);
    }
    n->TrailInput = n->Life - life;
    n->Life = life;
    n->TrailTicks = 1;
    f.CheckFighterDeath(c, 2);
    if (life <= 0) {
      n->ItemEffects.fill(0);
      // The cell is freed with the same camp and shape code the footprint was laid with, because
      // the presence counters are kept by camp.
      f.UnmarkFootprint(kFootprintAll, n->Row, n->Col, n->Camp, n->ShapeCode);
    }
  }
}

// Each entry is an id, the cell left and the cell entered. The fighter part needs a fight; the
// team marker and the shop rule below it run for players even without one.
void FighterMoves(TPayloadReader& R) {
  const int32_t map = ArenaOwnMapId();
  while (!R.AtEnd()) {
    // One entry is 12 bytes: 4 for the id and four 16-bit numbers. Asking for all of them first
    // keeps half an entry from being applied.
    R.Need(12);
    const int32_t id = R.Count32();
    const uint8_t a = CellByte(R.UInt16()), b = CellByte(R.UInt16());
    const uint8_t c = CellByte(R.UInt16()), d = CellByte(R.UInt16());
    if (QMFight) {
      TQM_Fight& f = *QMFight;
      const bool player = id < kNpcIdBase;
      // The own hero (entry 0) walks on its own commands, never on this one.
      const int32_t i = player ? PlayerFighterOf(f, id, 1, TotalCount(f)) : NpcIndexOf(id);
      Human* h = player ? (i >= 0 ? &f.PlayerTable[static_cast<size_t>(i)] : nullptr) : PresentNpc(f, id);
      if (h) {
        // A player starts from the cell the message names, which may differ from the one stored
        // here. An NPC starts from its stored cell, and the message's start cell is not used for
        // it.
        const uint8_t fromRow = player ? a : h->Row, fromCol = player ? b : h->Col;
        // The move-cost field, the footprints and the step are laid on the
        // arena's grid alone: a move from or to a cell past it ends the message.
        CheckCellOnGrid(f, fromRow, fromCol);
        CheckCellOnGrid(f, c, d);
        const uint8_t shape = player ? 0 : h->ShapeCode;
        f.BuildMoveCostField(fromRow, fromCol, h->Camp, h->MoveRange, 0);
        // The old footprint is lifted while the start cell is still at hand. Row and Col are
        // overwritten below, and the counter of the cell left would then stay raised.
        f.UnmarkFootprint(kFootprintAll, fromRow, fromCol, h->Camp, shape);
        if (fromRow != c || fromCol != d) h->FlightMode = 0;
        // A new plan, traced from the destination back to the cell the
        // mover leaves, so that the walk ends on the destination.
        f.PlanMoveStep(0, c, d, fromRow, fromCol, player ? 1 : 2, i);
        int32_t fromX = 0, fromY = 0, toX = 0, toY = 0;
        CellScreenPoint(f, fromRow, fromCol, fromX, fromY);
        CellScreenPoint(f, c, d, toX, toY);
        h->Facing = FacingBetween(toX, toY, fromX, fromY, h->Facing);
        h->Row = c;
        h->Col = d;
        // Only the destination point changes, not DrawX and DrawY, so the figure walks from where
        // it is drawn now. FighterPlaced sets both pairs and so makes it jump.
        h->DestDrawX = toX;
        h->DestDrawY = toY;
        h->CommandCode = 0;
        h->PendingAction = 1;
        h->AtRest = 0;
        if (player) {
          CompanionFollowOwner(i);
          if (h->Dead == 0) f.MarkFootprint(kFootprintAll, c, d, h->Camp, 0);
          f.FightersChanged = 1;
        } else {
          // An NPC's footprint is added only while its camp's counter on the cell is at most 60:
          // at 60 it is still marked, at 61 no longer. Players have no such limit.
          if (h->Dead == 0 && f.CellRecord(c, d).CampPresence[h->Camp] <= 60)
            f.MarkFootprint(kFootprintAll, c, d, h->Camp, shape);
          f.NpcsMoved = 1;
        }
      }
    }
    if (id >= kNpcIdBase) continue;
    if (map < 17011 || map > 17090) NoteTeamMarker(id, c, d, map);
    // The own hero's moves are skipped above but still count here, so reaching a shop cell opens
    // the shop.
    if (id == ArenaOwnManId()) ShopCellRule(c, d);
  }
}

// Arms the act on the caster's entry and leaves playing it to the battle. All cells are checked
// before a fighter is touched, so a bad cell leaves no half-armed act behind.
void SkillUse(TPayloadReader& R) {
  R.Need(14);
  const int32_t id = R.Count32();
  const uint16_t skill = R.UInt16();
  const uint8_t a = CellByte(R.UInt16()), b = CellByte(R.UInt16());
  const uint8_t c = CellByte(R.UInt16()), d = CellByte(R.UInt16());
  // The act is drawn toward its target and aim cells: both lie on the grid
  // the arena laid.
  CheckArenaCell(a, b);
  CheckArenaCell(c, d);
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  CheckBattleCell(f, a, b);
  CheckBattleCell(f, c, d);
  // The action code is the skill number times 100 plus 1: skill 4083 becomes 408301.
  const int32_t code = skill * 100 + 1;
  if (id < kNpcIdBase) {
    const int32_t i = PlayerFighterOf(f, id, 0, TotalCount(f));
    if (i < 0) return;
    Human& h = f.PlayerTable[static_cast<size_t>(i)];
    if (h.ServerMark != 0) h.RevealCount = 1;
    // Entry 0 keeps its CommandCode, because the own hero's commands come from the local player.
    // For other heroes a pending command gives way to the server's act.
    if (i != 0) h.CommandCode = 0;
    h.PendingAction = 3;
    h.ActionArmed = 1;
    h.ActionId = code;
    const bool own = id == ArenaOwnManId();
    if (own && vr_Warkind19Form) vr_Warkind19Form->StartSkillCooldown(skill);
    SkillEffect(skill, own);
    h.EffectKind = 4;
    h.TargetRow = a;
    h.TargetCol = b;
    h.AimRow = c;
    h.AimCol = d;
    return;
  }
  Human* n = PresentNpc(f, id);
  if (!n) return;
  n->CommandCode = 0;
  n->PendingAction = 3;
  n->ActionArmed = 1;
  n->ActionId = code;
  n->EffectKind = 4;
  n->TargetRow = a;
  n->TargetCol = b;
  n->AimRow = c;
  n->AimCol = d;
  n->FlightMode = 0;
}

void NormalAttack(TPayloadReader& R) {
  R.Need(9);
  const int32_t id = R.Count32();
  const uint8_t row = CellByte(R.UInt16()), col = CellByte(R.UInt16());
  const uint8_t direction = R.Byte();
  CheckArenaCell(row, col);
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  // The attack is drawn toward its cell, on the grid the arena laid.
  CheckBattleCell(f, row, col);
  Human* h = nullptr;
  int32_t i = -1;
  // Heroes and NPCs differ in PendingAction and EffectKind, 3 and 8 against 2 and 5, and only NPCs
  // lose their FlightMode. What both share is set after the branch, once h is known to be valid.
  if (id < kNpcIdBase) {
    i = PlayerFighterOf(f, id, 0, TotalCount(f));
    if (i < 0) return;
    h = &f.PlayerTable[static_cast<size_t>(i)];
    if (h->ServerMark != 0) h->RevealCount = 1;
    if (i != 0) h->CommandCode = 0;
    h->PendingAction = 3;
    h->EffectKind = 8;
  } else {
    h = PresentNpc(f, id);
    if (!h) return;
    h->CommandCode = 0;
    h->PendingAction = 2;
    h->EffectKind = 5;
    h->FlightMode = 0;
  }
  h->ActionArmed = 1;
  h->ActionId = kPlainAttackCode;
  // The message names a single cell, so target and aim are the same, unlike a skill use, which
  // brings two cells.
  h->TargetRow = h->AimRow = row;
  h->TargetCol = h->AimCol = col;
  h->Facing = direction;
}

// Puts a fighter on a cell at once, without a walk. The footprint on the old cell has to be lifted
// before Row and Col change, and a dead fighter leaves none on the new cell.
void FighterPlaced(TPayloadReader& R) {
  R.Need(8);
  const int32_t id = R.Count32();
  const uint8_t row = CellByte(R.UInt16()), col = CellByte(R.UInt16());
  CheckArenaCell(row, col);
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  if (id < kNpcIdBase) {
    const int32_t i = PlayerFighterOf(f, id, 0, TotalCount(f));
    if (i < 0) return;
    Human& h = f.PlayerTable[static_cast<size_t>(i)];
    h.Untargetable = 0;
    f.UnmarkFootprint(kFootprintAll, h.Row, h.Col, h.Camp, 0);
    h.Row = row;
    h.Col = col;
    CellScreenPoint(f, row, col, h.DrawX, h.DrawY);
    h.DestDrawX = h.DrawX;
    h.DestDrawY = h.DrawY;
    if (h.Dead == 0) f.MarkFootprint(kFootprintAll, row, col, h.Camp, 0);
    if (i == 0) {
      // The own hero's reach marks belong to the cell just left, so they are wiped on the whole
      // grid. Both loops include GridMax itself.
      for (int32_t r = 0; r <= f.GridMax; ++r)
        for (int32_t c = 0; c <= f.GridMax; ++c) {
          BattleCellRecord& cell = f.CellRecord(r, c);
          cell.ReachMark1 = cell.ReachMark2 = cell.ReachMark3 = 0;
        }
      f.CenterView(h.DrawX, h.DrawY);
    }
  } else {
    Human* n = PresentNpc(f, id);
    if (!n) return;
    f.UnmarkFootprint(kFootprintAll, n->Row, n->Col, n->Camp, n->ShapeCode);
    n->Row = row;
    n->Col = col;
    CellScreenPoint(f, row, col, n->DrawX, n->DrawY);
    n->DestDrawX = n->DrawX;
    n->DestDrawY = n->DrawY;
    n->Present = 1;
    if (n->Dead == 0) f.MarkFootprint(kFootprintAll, row, col, n->Camp, n->ShapeCode);
  }
  MarkFightersChanged(f);
}

void NpcAdded(TPayloadReader& R) {
  // The entry has 34 bytes: 14 up to and including the owner, and 20 from the life on, made of 4
  // life, 4 skipped, 4 maximum and 8 skipped. Without a fight those 20 are passed over, so the
  // reader still ends behind the entry.
  R.Need(34);
  const int32_t id = R.Count32();
  const uint8_t camp = R.Byte(), row = R.Byte(), col = R.Byte(), direction = R.Byte();
  R.Skip(1);
  const uint8_t range = R.Byte();
  const int32_t owner = R.Count32();
  CheckArenaCell(row, col);
  const int32_t c = NpcIndexOf(id);
  const int32_t t = id % 100000;
  if (!QMFight) {
    R.Skip(20);
    return;
  }
  TQM_Fight& f = *QMFight;
  Human& n = f.NpcTable[static_cast<size_t>(c)];
  n.Present = 1;
  n.ManId = id;
  n.TypeId = t;
  const uint16_t def = NpcIndexOfId(static_cast<uint16_t>(t));
  n.NpcDefIndex = def;
  const int32_t map = ArenaOwnMapId();
  if (QM) {
    if ((map >= 17001 && map <= 17003) || map == 17340) {
      if (const int32_t k = BuildingOf(t, map); k != 0) QM->ArenaBuildingFighters[static_cast<size_t>(k - 1)] = c;
    } else {
      // On a map without arena buildings the places are all reset, so no index from an earlier map
      // remains.
      QM->ArenaBuildingFighters.fill(-1);
    }
  }
  const NpcRecord& rec = NpcRecordInSlot(def);
  n.Figure = rec.TalkValue;
  n.Face = rec.Portrait;
  n.Name = FighterName(rec.Name.str());
  // The table's life is only a first value. The message's life and maximum replace it further
  // down.
  n.Life = n.MaxLife = rec.Dword37;
  const uint8_t size = rec.Bytes47[7];
  n.ShapeByte = size;
  // One byte holds two numbers: 23 gives 3 units and shape code 2. They are stored before
  // SetNpcExtent is called for the entry.
  n.ShapeUnits = size % 10;
  n.ShapeCode = size / 10;
  f.SetNpcExtent(c);
  n.Dead = 0;
  n.Camp = camp;
  f.RaiseTopCamp(camp);
  n.Row = row;
  n.Col = col;
  n.Facing = direction;
  // A new NPC on the entry starts without the states of the one before.
  n.StatusCounters.fill(0);
  n.TurnValue = 1;
  n.MoveRange = range;
  n.OwnerId = owner;
  n.OwnerIndex = -1;
  n.TargetIndex = -1;
  n.TargetKind = 0;
  if (owner > 0 && owner < 2 * kNpcIdBase)
    for (int32_t i = 0; i < std::min<int32_t>(f.PlayerCount, TQM_Fight::kTableSize); ++i)
      if (f.PlayerTable[static_cast<size_t>(i)].ManId == owner) {
        n.OwnerIndex = i;
        break;
      }
  // Called after the owner search, so that OwnerIndex is already final: a player entry, or -1 when
  // the owner is not in the table.
  BindCompanion(c);
  CellScreenPoint(f, row, col, n.DrawX, n.DrawY);
  n.DestDrawX = n.DrawX;
  n.DestDrawY = n.DrawY;
  n.Life = R.Count32();
  R.Skip(4);
  n.MaxLife = R.Count32();
  R.Skip(8);
  if (t == kCompanionFighterType && owner == f.PlayerTable[0].ManId) f.CenterView(n.DrawX, n.DrawY);
  f.ClearEndCode(camp);
  // SetNpcAiProfile has to come first, since the next line copies this NPC's profile from the
  // table into its entry.
  f.SetNpcAiProfile(c);
  n.Profile = f.NpcProfiles[static_cast<size_t>(c)];
  f.RecountFighters();
  MarkFightersChanged(f);
}

// EmptyFighter must come last in each branch, since the recent cell, the footprint, the companion
// and the building all need the values it wipes. The recounts at the end run even when no fighter
// was found.
void FighterRemoved(TPayloadReader& R) {
  const int32_t id = R.Count32();
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  const int32_t map = ArenaOwnMapId();
  if (id < kNpcIdBase) {
    const int32_t i = PlayerFighterOf(f, id, 0, TotalCount(f));
    if (i >= 0) {
      Human& h = f.PlayerTable[static_cast<size_t>(i)];
      f.RecordRecentCell(1, i);
      h.Present = 0;
      if (i == 0) f.OwnLeft = 1;
      f.UnmarkFootprint(kFootprintAll, h.Row, h.Col, h.Camp, 0);
      if (vr_Warkind19Form)
        for (int32_t m = 1; m <= 7; ++m) {
          THudTeamMarker& marker = vr_Warkind19Form->FTeamMarkers[static_cast<size_t>(m - 1)];
          // The marker is zeroed before UpdateTeamMarker, so that the HUD redraws it without a
          // player. The HUD counts markers from 1, the array from 0.
          if (marker.FPlayerId != id) continue;
          marker.FPlayerId = marker.FRow = marker.FCol = marker.FMapId = 0;
          vr_Warkind19Form->UpdateTeamMarker(m);
        }
      EmptyFighter(h);
      f.StatusSyncWanted = 1;
      if (map >= 17011 && map <= 17090 && id == ArenaOwnManId()) {
        h.ItemEffects.fill(0);
        if (vr_Warkind19Form) {
          vr_Warkind19Form->FStatusIcons.fill(0);
          // The item effects shown in the status row went with the fighter.
          vr_Warkind19Form->FEffectIcons.fill(0);
        }
      }
    }
  } else if (Human* n = PresentNpc(f, id)) {
    const int32_t c = NpcIndexOf(id);
    f.RecordRecentCell(2, c);
    n->Present = 0;
    f.UnmarkFootprint(kFootprintAll, n->Row, n->Col, n->Camp, n->ShapeCode);
    if (n->TypeId == kCompanionFighterType) UnbindCompanion(c);
    if (const int32_t k = BuildingOf(n->TypeId, map); k != 0) {
      if (QM) QM->ArenaBuildingFighters[static_cast<size_t>(k - 1)] = -1;
      if (vr_Warkind19Form) vr_Warkind19Form->ShowBuildingDamage(c, 0, k);
    }
    EmptyFighter(*n);
  }
  f.RecountFighters();
  f.CountPlayersByCamp();
  MarkFightersChanged(f);
}

void NpcTargetsCleared(TPayloadReader& R) {
  const uint8_t flag = R.Byte();
  if (!QMFight) return;
  QMFight->DrivesNpcs = flag == 1 ? 1 : 0;
  ForgetNpcTargets(*QMFight);
}

void TurnGranted() {
  if (!QMFight) return;
  Human& own = QMFight->PlayerTable[0];
  // Entry 0 may not hold the own hero yet, and a turn must not go to whoever is there. TurnValue
  // is set in every battle, TurnGranted only where turns are granted.
  if (own.ManId != ArenaOwnManId()) return;
  if (IsTurnGrantBattle()) own.TurnGranted = 1;
  own.TurnValue = 1;
}

void NpcItemEffects(TPayloadReader& R) {
  while (!R.AtEnd()) {
    const int32_t id = R.Count32();
    const std::string flags = R.Text(12);
    if (!QMFight) return;
    Human& n = QMFight->NpcTable[static_cast<size_t>(NpcIndexOf(id))];
    // The list replaces the former effects, so they are cleared first and a list of zeros leaves
    // none.
    n.ItemEffects.fill(0);
    for (char ch : flags) {
      const uint8_t flag = static_cast<uint8_t>(ch);
      // The 12 bytes are effect numbers from 1 to 74, not bits: 3, 0, 74 sets places 2 and 73.
      // Zeros are empty places and are skipped; a number above 74 would write past the valid range
      // and throws.
      if (flag == 0) continue;
      if (flag > 74) throw vd::RangeError("arena item-effect flag " + std::to_string(flag));
      n.ItemEffects[flag - 1] = 1;
    }
  }
}

void MissShown(TPayloadReader& R) {
  const int32_t id = R.Count32();
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  Human* h = nullptr;
  if (id < kNpcIdBase) {
    const int32_t i = PlayerFighterOf(f, id, 0, TotalCount(f));
    if (i >= 0) h = &f.PlayerTable[static_cast<size_t>(i)];
  } else {
    h = PresentNpc(f, id);
  }
  if (!h) return;
  h->BounceTicks = 1;
  h->BounceLinked = 1;
  h->MissText = GBK("未命中");
  // The text is placed relative to where the figure is drawn at this moment, 110 to the right and
  // 12 up, not relative to its cell.
  h->MissX = h->DrawX + 110;
  h->BounceOffset = h->DrawY - 12;
}

void OwnToWatching() {
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  const int32_t i = PlayerFighterOf(f, ArenaOwnManId(), 0, TotalCount(f));
  if (i < 0) return;
  Human& h = f.PlayerTable[static_cast<size_t>(i)];
  // The cell is recorded before Row and Col are set to 0 below. The entry stays present, but
  // untargetable and in camp 0, so the own hero watches without taking part.
  f.RecordRecentCell(1, i);
  h.Present = 1;
  f.OwnLeft = 0;
  h.Untargetable = 1;
  h.Camp = 0;
  f.ViewMode = 6;
  f.ViewPhase = 0;
  f.OwnActed = 0;
  f.TurnTimer.Restart();
  h.Row = h.Col = 0;
  h.DrawX = h.DrawY = h.DestDrawX = h.DestDrawY = 0;
  f.StatusSyncWanted = 1;
  FightersArrived(f);
}

}  // namespace arena_msg
