#pragma once
// The own character.
//
// Placeholder: only the effect-bit word that the timed effects set and test,
// and the few fields the request builder reads and writes.
// TODO(own character): attributes, bags, equipment, skills and the rest.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "world/role_sync_info.h"

class Tvr_Role {
 public:
  // Bits of running effects, as the server last sent them.
  uint32_t FEffectBits = 0;

  // Daily login: the day and value the server last sent, and the flag that
  // lets only the first such message after entering the game open the daily
  // reward window.
  uint16_t FDayLoginDay = 0;
  uint16_t FDayLoginValue = 0;
  uint8_t FDayLoginFlag = 0;

  // The slayer value and the two rankings of rows 1..5 (index 0 is row 1)
  // that the control bar shows in the slaying event.
  struct TSlayerRank {
    std::string Name;  // GBK
    uint16_t Value = 0;
  };
  struct TSecondRank {
    uint8_t Kind = 0;
    uint16_t Value = 0;
  };
  uint16_t FSlayerValue = 0;
  std::array<TSlayerRank, 5> FSlayerRanks{};
  std::array<TSecondRank, 5> FSecondRanks{};

  // The coin exchange table's and mall catalogue's arrival flags.
  TRole_SyncInfo FSyncInfo;

  // Remaining game points, shown by the command panel's points line.
  int32_t FRemainPoints = 0;

  // Route race on map 6457: the route walked (1..4), the number of its next
  // point (1..75) and whether the race runs.
  uint8_t FRaceRoute = 0;
  uint8_t FRacePoint = 0;
  bool FRaceRunning = false;

  // Equipment slots 1..9 (index 0 is slot 1); item id 0 = empty; state 18 =
  // a change awaits the server.
  struct TEquipSlot {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Durability = 0;
    uint8_t State = 0;
  };
  std::array<TEquipSlot, 9> FEquip{};

  // Set from the status block the server sends; 0 until then.
  uint8_t FGameMaster = 0;
  // From the own character's record: non-zero offers the chat channel
  // "天外飞仙".
  uint8_t FNinthChannel = 0;

  // Learned martial arts: 50 entries, id 0 = empty entry.
  struct TLearnedSkill {
    uint16_t SkillId = 0;
    uint16_t Level = 0;
  };
  std::array<TLearnedSkill, 50> FSkills{};
  // Entries of FSkills in use, from the first (the list's used count).
  // TODO(own character): kept by the own character's skill messages.
  int32_t FSkillCount = 0;

  // Bags 1..4 (index 0 is bag 1): at most 515 entries each; item id 0 = free.
  struct TBagEntry {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Durability = 0;
    uint8_t State = 0;
  };
  struct TBag {
    int32_t Count = 0;
    std::array<TBagEntry, 515> Entries{};
  };
  std::array<TBag, 4> FBags{};
  // Entries of the item in the bags (each bag up to its count).
  // TODO(own character): bag 5 and the rules of usable entries.
  int32_t CountItemEntries(uint16_t ItemId) const {
    int32_t n = 0;
    for (const TBag& bag : FBags) {
      const int32_t used = bag.Count < 0 ? 0 : (bag.Count > 515 ? 515 : bag.Count);
      for (int32_t k = 0; k < used; ++k)
        if (bag.Entries[static_cast<size_t>(k)].ItemId == ItemId) ++n;
    }
    return n;
  }
  // Compares the count of the item with N: mode 0 count >= N, 1 count < N,
  // 2 count = N, 3 count <> N; other modes false. Placeholder: counts the
  // entries of bags 1..4.
  // TODO(own character): the usable entries of the bags and the equipment.
  bool HasItemCount(int32_t ItemId, int32_t Mode, int32_t N) const {
    if (ItemId < 0 || ItemId > UINT16_MAX) return false;
    const int32_t count = CountItemEntries(static_cast<uint16_t>(ItemId));
    switch (Mode) {
      case 0:
        return count >= N;
      case 1:
        return count < N;
      case 2:
        return count == N;
      case 3:
        return count != N;
      default:
        return false;
    }
  }

  // What the martial-arts learning rules test.
  int32_t MyFactionId = 0;  // the sect
  uint8_t FGender = 0;      // 1 male, 2 female
  uint8_t FCastrated = 0;   // 1 = castrated
  uint8_t FSectSkillLevel = 0;
  uint16_t FLiteracyLevel = 0;
  uint16_t FTradingLevel = 0;
  // Basic skills 1..15 (index 0 is skill 1): saber, spear, sword, whip, staff,
  // inner force, stabbing, lightness, poison, medicine, formations, fist
  // fighting, dodging, parrying, hidden weapons.
  std::array<uint16_t, 15> FBasicSkillLevels{};
  // Attributes, with the server's attribute code of each.
  uint8_t FStrength = 0;       // 30
  uint8_t FCourage = 0;        // 31
  uint8_t FWit = 0;            // 32
  uint8_t FFortune = 0;        // 33
  uint8_t FComposure = 0;      // 34
  uint8_t FAgility = 0;        // 35
  uint8_t FConstitution = 0;   // 36
  int32_t FAttack = 0;         // 41
  int32_t FDefence = 0;        // 42
  uint32_t FCombatExp = 0;     // 43
  int32_t FKillingAura = 0;    // 55
  uint8_t FPkValue = 0;        // 56
  uint32_t FFame = 0;          // 61
  uint32_t FWorldExp = 0;      // 68
  int16_t FSkillTendency = 0;  // 80
  int16_t FGoodEvil = 0;

  // The number of the vehicle (public cart or boat) the character is on, 0 on
  // foot; numbers above 500 are the boats of the water routes.
  int32_t FVehicle = 0;
  // The waist pack's 7 slots (item ids, 0 = empty).
  std::array<uint16_t, 7> FWaistPack{};
  bool WaistPackInUse() const {
    for (uint16_t id : FWaistPack)
      if (id != 0) return true;
    return false;
  }

  // The remembered place whose travel is under way (0 = none): the place
  // memory requests name it until the travel lands.
  uint8_t FPendingPlace = 0;

  // Money carried (taels), and the money lock (1 = locked: the money bank
  // stays closed until the phone lock is opened).
  uint32_t FMoney = 0;
  uint8_t FMoneyLock = 0;

  // -- What the cursor's actions and the window manager use ------------------
  // Placeholder: the state as fields and the operations as records of their
  // calls (FCalls, "Name arg arg ..."), until the bags, the belt and the work
  // of the own character are built.
  // TODO(own character): the belt, bag and work operations themselves.
  uint8_t FPendingUse = 0;  // an item use waits for its target
  uint8_t FWorkByte = 0;    // the work in hand (cleared when work is refused)
  uint8_t FWorkState = 0;   // 0 idle
  // The tool in hand: the item taken up to act on a clicked target (recorded
  // when the hold request is sent).
  uint16_t FToolId = 0, FToolValue = 0;
  uint8_t FToolByte = 0;
  // The tool value and byte stored when a profession work begins.
  uint16_t FWorkToolValue = 0;
  uint8_t FWorkToolByte = 0;
  // Belt entries 0..7.
  struct TBeltEntry {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
    uint8_t InUse = 0;
    uint8_t Page = 0;
  };
  std::array<TBeltEntry, 8> FBelt{};
  // Route race: a sprint is available, and one is running.
  uint8_t FSprintCount = 0;
  uint8_t FSprinting = 0;
  // Set when the player clicks the own man.
  uint8_t FThirdRebirth = 0;
  // The answer of the tool-fits test and the values it gives.
  bool FToolFits = true;

  std::vector<std::string> FCalls;
  void RefreshBeltSlot(uint8_t Slot) { FCalls.push_back("RefreshBeltSlot " + std::to_string(Slot)); }
  void ClearBeltSlot(int32_t Slot) { FCalls.push_back("ClearBeltSlot " + std::to_string(Slot)); }
  uint8_t RemoveBagItem(uint16_t ItemId, uint16_t Value, uint8_t Byte, uint8_t State) {
    FCalls.push_back("RemoveBagItem " + std::to_string(ItemId) + " " + std::to_string(Value) + " " +
                     std::to_string(Byte) + " " + std::to_string(State));
    return 1;
  }
  void UseItemOn(int32_t ManId, int32_t Kind, int32_t Class) {
    FCalls.push_back("UseItemOn " + std::to_string(ManId) + " " + std::to_string(Kind) + " " + std::to_string(Class));
  }
  void UseBagEntry(int32_t Mode, int32_t Index, int32_t TargetId = 0) {
    FCalls.push_back("UseBagEntry " + std::to_string(Mode) + " " + std::to_string(Index) + " " +
                     std::to_string(TargetId));
  }
  void SetWorkKindByTool() { FCalls.push_back("SetWorkKindByTool"); }
  void PutToolBack() { FCalls.push_back("PutToolBack"); }
  void PutTargetItemBack() { FCalls.push_back("PutTargetItemBack"); }
  void CheckAutoWork(int32_t On) { FCalls.push_back("CheckAutoWork " + std::to_string(On)); }
  // The work request (1 start, 2 continue, 3 end); the end also clears the
  // cursor's work-area fields.
  void SendWorkRequest(int32_t Step);
  // True when the tool fits the cursor's work area; gives its value and byte.
  bool ToolFitsWorkArea(uint16_t& Value, uint8_t& Byte) {
    Value = FToolValue;
    Byte = FToolByte;
    return FToolFits;
  }

  // The medicine box: 65 entries of item id (0 = empty) and count.
  struct TMedicineEntry {
    uint16_t ItemId = 0;
    uint16_t Count = 0;
  };
  static constexpr int kMedicineSlots = 65;
  std::array<TMedicineEntry, kMedicineSlots> FMedicineBox{};
  // Slot of the first entry holding the item, -1 when absent.
  int32_t MedicineSlotOf(uint16_t ItemId) const {
    if (ItemId == 0) return -1;
    for (int32_t i = 0; i < kMedicineSlots; ++i)
      if (FMedicineBox[static_cast<size_t>(i)].ItemId == ItemId) return i;
    return -1;
  }
  bool MedicineBoxEmpty() const {
    for (const TMedicineEntry& e : FMedicineBox)
      if (e.ItemId != 0) return false;
    return true;
  }

  // -- Work skills, as the message log's work-skill line shows them -----------
  // The entry shown: 0 none; 1..11 table A, 100..115 table B, 201..211 table C.
  uint8_t FWorkSkillSelector = 0;
  struct TWorkLevel {
    uint8_t Level = 0;
    int32_t Value = 0;
  };
  struct TCraftSkill {
    uint8_t Group = 0;
    uint8_t Code = 0;
    uint16_t Level = 0;
    int32_t Experience = 0;
  };
  std::array<TWorkLevel, 11> FWorkSkillsA{};
  std::array<TCraftSkill, 16> FWorkSkillsB{};
  std::array<TWorkLevel, 11> FWorkSkillsC{};
  TWorkLevel FWorkSkillExtra;

  // -- What the man table reads when it re-creates the own man ---------------
  // Placeholder: the values as fields; SyncStatusToMan is recorded in FCalls.
  // TODO(own character): the attributes by code, bag 5, the life skills, the
  // mercenaries and the status counters behind these.
  int32_t FMyId = 0;        // the own man's id
  uint8_t FFaceCode = 0;    // portrait code (attribute 230)
  uint8_t FFigureCode = 0;  // figure code (attribute 231)
  int32_t FMaxQi = 0;       // "Max气" (attribute 23)
  // 1 when bag 5 holds item 50060, 2 for item 50521, 0 for neither.
  uint8_t FBag5Mark = 0;
  uint8_t Bag5MarkItem() const { return FBag5Mark; }
  // The life-skill title code shown on the own man.
  uint8_t FLifeSkillTitle = 0;
  uint8_t LifeSkillTitle() const { return FLifeSkillTitle; }
  // Pushes the status counters into the own man's status bytes.
  void SyncStatusToMan() { FCalls.push_back("SyncStatusToMan"); }
  // The current mercenary (0 and an empty name when there is none).
  int32_t FCurMercenaryId = 0;
  std::string FCurMercenaryName;  // GBK
  // The byte of the full state that follows the own horse's values.
  uint8_t FHorseTailByte = 0;

  // -- What the scene triggers read and clear ----------------------------------
  // Placeholder: the values as fields.
  // TODO(own character): kept by the own character's status messages.
  // Status counters 1..28 (index 0 is counter 1); counter 9 non-zero: unconscious.
  std::array<uint16_t, 28> FStatusCounters{};
  uint16_t StatusCounter(int32_t N) const {
    return N >= 1 && N <= 28 ? FStatusCounters[static_cast<size_t>(N - 1)] : 0;
  }
  int32_t FTeacherNpc = 0;  // NPC number of the own character's teacher, 0 none
  // Cleared when a map event asks for a battle.
  uint8_t FEventBattleFlag = 0;
  int32_t FEventBattleValue = 0;
};

// The own character; none before the game stage.
extern Tvr_Role* vr_Role1;

// The own character's current mercenary: its kind and shown name; 0 and an
// empty name without one (or without the own character).
inline int32_t GetCurMercenaryId() {
  return vr_Role1 ? vr_Role1->FCurMercenaryId : 0;
}
inline std::string GetCurMercenaryName() {
  return vr_Role1 ? vr_Role1->FCurMercenaryName : std::string();
}
