/*
 * Answers whether something may be used in the current battle and writes server news into the
 * fighters of the global QMFight. Refusals show their notice here and return true, so a caller
 * only has to stop. News about one player goes through a lookup by man id and is dropped when no
 * present fighter matches. Effect records are cut from a byte string, sorted by id into NPCs and
 * players, and then stored in the slot of their kind.
 */
#include "battle/engine/battle_checks.h"

#include <algorithm>

#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "ui/note_form.h"
#include "world/own/role.h"

namespace {

constexpr int32_t kCheckNpcIdBase = 100000000;
// One kind byte, four id bytes and four value bytes.
constexpr size_t kCheckEffectRecordBytes = 9;

// Without a note form the text is dropped, but the caller's refusal still stands.
void CheckNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// The contests where the server's marks may not be changed tell so; true
// for them.
bool CheckContestRefusal(uint8_t Kind) {
  switch (Kind) {
    // Kind 18 is refused here like kind 6, while mode 1 of BattleUseRefusal lets it pass.
    case 6:
    case 18:
      CheckNotice(GBK("武林大会,无法使用"));
      return true;
    case 10:
      CheckNotice(GBK("门派比武,无法使用"));
      return true;
    case 32:
      CheckNotice(GBK("模拟比武,无法使用"));
      return true;
    default:
      return false;
  }
}

// The first present player fighter (entries below MergedCount) with the id.
Human* CheckPlayerFighter(TQM_Fight& F, int32_t ManId) {
  // The count is clamped to the table so that the loop cannot run past its end.
  const int32_t count = std::min<int32_t>(F.MergedCount, TQM_Fight::kTableSize);
  for (int32_t i = 0; i < count; ++i) {
    Human& h = F.PlayerTable[static_cast<size_t>(i)];
    if (h.Present != 0 && h.ManId == ManId) return &h;
  }
  return nullptr;
}

// The caller must make sure that four bytes follow At. Going through uint8_t keeps bytes of 128
// and above from spreading their sign: 01 02 00 00 gives 513.
int32_t CheckInt32At(std::string_view Bytes, size_t At) {
  uint32_t v = 0;
  for (size_t k = 0; k < 4; ++k) v |= static_cast<uint32_t>(static_cast<uint8_t>(Bytes[At + k])) << (8 * k);
  return static_cast<int32_t>(v);
}

}  // namespace

bool BattleUseRefusal(int32_t Mode) {
  switch (Mode) {
    case 0:
      if (QMFight) return false;
      CheckNotice(GBK("非战斗中,无法使用"));
      return true;
    case 1: {
      if (!QMFight) return false;
      bool refused = false;
      if (QMFight->BattleKind == 6) {
        CheckNotice(GBK("武林大会,无法使用"));
        refused = true;
      } else if (QMFight->BattleKind == 10) {
        CheckNotice(GBK("门派比武,无法使用"));
        refused = true;
      }
      if (QMFight->BattleKind == 32) {
        CheckNotice(GBK("模拟比武,无法使用"));
        refused = true;
      }
      return refused;
    }
    case 2:
      // Outside a battle this mode refuses nothing; only a running battle of another kind does.
      if (!QMFight || QMFight->BattleKind == 5) return false;
      CheckNotice(GBK("非总坛战,无法使用"));
      return true;
    case 3:
      return QMFight == nullptr;
    case 4:
      if (!QMFight || QMFight->BattleKind != 6) return false;
      CheckNotice(GBK("武林大会,无法使用"));
      return true;
    default:
      return false;
  }
}

// The contest test comes before the lookup, so its notice appears even when the id names nobody. A
// mark of 2 comes from AdvanceServerMarks, not from here.
void SetFighterServerMark(int32_t ManId, uint8_t Value) {
  if (!QMFight || CheckContestRefusal(QMFight->BattleKind)) return;
  if (Human* h = CheckPlayerFighter(*QMFight, ManId)) h->ServerMark = Value == 2 ? 0 : Value;
}

void SetFighterStatusFlag(int32_t ManId, uint8_t Value, uint8_t Index) {
  // Only the server's flags 21..27 live here; another index changes nothing.
  if (!QMFight || Index < 21 || Index > 27) return;
  if (Human* h = CheckPlayerFighter(*QMFight, ManId)) h->StatusCounters[Index] = Value == 1 ? 1 : 0;
}

// Walks the whole player table, not just the entries below MergedCount. Marks already at 2 stay,
// so a repeated call changes only marks set to 1 since.
void AdvanceServerMarks() {
  if (!QMFight || CheckContestRefusal(QMFight->BattleKind)) return;
  for (Human& h : QMFight->PlayerTable)
    if (h.Present != 0 && h.ServerMark == 1) h.ServerMark = 2;
}

void ApplyFighterEffectList(std::string_view Payload) {
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  // A whole record at a time: a cut-off tail is left alone.
  for (size_t at = 0; at + kCheckEffectRecordBytes <= Payload.size(); at += kCheckEffectRecordBytes) {
    const auto kind = static_cast<uint8_t>(Payload[at]);
    const int32_t id = CheckInt32At(Payload, at + 1);
    const int32_t value = CheckInt32At(Payload, at + 5);
    // The slot of the kind: its effect code, kind, counter and value.
    const auto start = [kind, value](uint8_t& Code, uint8_t CodeValue, uint8_t& Kind, uint8_t& Ticks, int32_t& Value) {
      Code = CodeValue;
      Kind = kind;
      Ticks = 1;
      Value = value;
    };
    if (id >= kCheckNpcIdBase) {
      // The digits above the last five give the table entry: 102500007 leaves 2500007, which is
      // entry 25. A 32-bit id can yield up to 999, hence the bound.
      const int32_t entry = (id % kCheckNpcIdBase) / 100000;
      if (entry >= TQM_Fight::kTableSize) continue;  // no NPC entry 250 or above
      Human& n = f.NpcTable[static_cast<size_t>(entry)];
      // The entry must hold exactly this id; otherwise the record is skipped.
      if (n.Present == 0 || n.ManId != id) continue;
      // An NPC's slot C of any kind, its animation left idle.
      start(n.TrailFlag, 33, n.EffectKindC, n.EffectTicksC, n.EffectValueC);
      // Must follow start, which has just set this counter to 1.
      n.EffectTicksC = 0;
      continue;
    }
    Human* h = CheckPlayerFighter(f, id);
    if (!h) continue;
    // For players the kind chooses the slot, and kinds other than 1, 2, 3 and 24 change nothing.
    if (kind == 1) start(h->TrailFlag, 33, h->EffectKindC, h->EffectTicksC, h->EffectValueC);
    if (kind == 2) start(h->EffectCodeD, 34, h->EffectKindD, h->EffectTicksD, h->EffectValueD);
    if (kind == 3) start(h->EffectCodeE, 35, h->EffectKindE, h->EffectTicksE, h->EffectValueE);
    if (kind == 24) start(h->EffectCodeF, 59, h->EffectKindF, h->EffectTicksF, h->EffectValueF);
  }
}

bool IsTurnGrantBattle() {
  return QMFight && vr_Role1 && vr_Role1->FTurnGrantBattle != 0 && QMFight->BattleKind != 11;
}

uint8_t BattleWeatherKind(uint8_t Kind, int32_t MapId) {
  // The conditional binds last, so all three tests must hold; map 5640 still gives 3, map 5641
  // gives 0.
  return Kind == 3 && MapId >= 5625 && MapId <= 5640 ? 3 : 0;
}
