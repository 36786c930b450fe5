// The game data tables under dat\: items with the suit stones, NPCs, timed
// effects, daily-login rewards, the move map, the martial-arts names,
// learning rules and attributes, and a skill effect entry of KKF.dat.
//
// Input: a byte choosing the table, then its files as parts (see
// fuzz_support.h): Item3.dat, Item4.dat and SuitStone.dat for the items,
// Npc3.Dat and Npc4.Dat for the NPCs, one file for every other table.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "base/data_root.h"
#include "data/day_login_item_tb_manager.h"
#include "data/effect_tb_manager.h"
#include "data/item_table.h"
#include "data/kf_handle.h"
#include "data/kf_manager.h"
#include "data/npc_table.h"
#include "data/plug_in_common.h"
#include "fuzz_support.h"
#include "platform/range_error.h"

namespace {

enum Table : uint8_t {
  kItems,
  kNpcs,
  kEffects,
  kDayLogin,
  kMoveMap,
  kSkillNames,
  kLearnRules,
  kSkillAttributes,
  kSkillEffect,
  kTableCount
};

void Write(const char* GamePath, vdfuzz::Parts& In) {
  vdfuzz::WriteScratchFile(GamePath, In.Next());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  vdfuzz::Host().ClearMessages();
  vdfuzz::Parts in(Data, Size);
  switch (in.Byte() % kTableCount) {
    case kItems:
      Write("Dat\\Item3.dat", in);
      Write("Dat\\Item4.dat", in);
      Write("Dat\\SuitStone.dat", in);
      LoadItemTable();
      BuildItemIdMap();
      break;
    case kNpcs:
      Write("Dat\\Npc3.Dat", in);
      Write("Dat\\Npc4.Dat", in);
      LoadNpcTable(0);
      BuildNpcIdMap();
      break;
    case kEffects: {
      Write("dat\\Effect.dat", in);
      TEffectTBManager table;
      table.LoadFromFile(DataRoot + "dat\\Effect.dat");
      break;
    }
    case kDayLogin: {
      Write("dat\\DayLoginItem.dat", in);
      TDayLoginItemTBManager table;
      table.LoadFromFile(DataRoot + "dat\\DayLoginItem.dat");
      break;
    }
    case kMoveMap: {
      Write("dat\\PlugIn_MoveMap.dat", in);
      TPlugIn_Common table;
      table.LoadFromFile(DataRoot + "dat\\PlugIn_MoveMap.dat");
      break;
    }
    case kSkillNames: {
      Write("dat\\KFName.dat", in);
      TVQ_KFManager kf;
      kf.LoadSkillNames();
      break;
    }
    case kLearnRules: {
      Write("dat\\KFLearn.dat", in);
      TVQ_KFManager kf;
      kf.LoadLearnRules();
      break;
    }
    case kSkillAttributes: {
      Write("dat\\KFAtr.dat", in);
      TVQ_KFManager kf;
      try {
        kf.LoadSkillAttributes();
      } catch (const EKFFileError&) {
      }
      break;
    }
    case kSkillEffect: {
      static TVQ_KFManager kf;
      Tvr_MrgFile& archive = vdfuzz::OneEntryArchive(in.Rest());
      TVQ_KFHandle handle;
      try {
        handle.LoadFromArchive(archive, 0, "100101", kf);
      } catch (const vd::RangeError&) {
      }
      break;
    }
    default:
      break;
  }
  return 0;
}
