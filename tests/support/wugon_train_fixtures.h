#pragma once
// Fixtures of the learning, practice, internal-force and record windows: the
// martial-arts tables of a few arts, a builder of the own character's
// learning values, the world with the window manager and the shared dialogs,
// and the payloads of the messages 104, 184/5 and 190/1.
//
//   vdtest::TrainWorld w;
//   vdtest::OwnSkills(w.role).Art(1201, 90).Basic(5, 100).Essence(100, 900).Insight(10);
//   w.Send(104, vdtest::LearnResult104(1201, 91, 5, 99, 80));
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/service_world.h"
#include "support/temp_dir.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/text_input_form.h"

class Tvr_Role;

namespace vdtest {

// An art of the fixture tables: id, name (UTF-8), teaching class and the
// basic-skill kinds (index + 1) it is practised with.
struct TrainArt {
  uint16_t Id;
  const char* Name;
  uint8_t TeachClass;
  std::array<uint8_t, 3> Kinds;
};
inline constexpr uint16_t kTrainSword = 1201;   // class 3, sword (kind 3)
inline constexpr uint16_t kTrainPalm = 1301;    // class 3, palm (kind 12)
inline constexpr uint16_t kTrainSect = 1050;    // class 1, sect 10's transcript
inline constexpr uint16_t kTrainHidden = 2203;  // class 2
inline constexpr uint16_t kTrainPair = 2501;    // the pair practice
const std::vector<TrainArt>& TrainArts();
// dat\KFName.dat and dat\KFAtr.dat with the arts above and the names of the
// 15 basic skills (8001..8015, as the table lists them) under Root.
void WriteTrainSkillTables(const std::string& Root);

// Sets the own character's learning values, one call per value.
class OwnSkills {
 public:
  explicit OwnSkills(Tvr_Role& Role) : role_(Role) {}
  // The next free of the 50 learned-art slots.
  OwnSkills& Art(uint16_t Id, uint16_t Level, int32_t Proficiency = 0);
  // Every free learned-art slot taken by a filler art.
  OwnSkills& AllSlotsUsed();
  OwnSkills& Basic(int32_t Index, uint16_t Level, int32_t Proficiency = 0);
  OwnSkills& Essence(uint16_t Now, uint16_t Max);
  OwnSkills& Qi(int32_t Now, int32_t Max);
  OwnSkills& Spirit(uint16_t Now, uint16_t Max);
  // Current and maximum inner force and the inner-force ratio K.
  OwnSkills& Force(int32_t Now, int32_t Max, uint8_t Ratio = 0);
  OwnSkills& Insight(uint8_t Value);
  OwnSkills& Points(uint16_t Value);
  OwnSkills& Experience(uint32_t Value);
  // An entry of the item in bag 3 (the world's item table lists the items
  // the windows look for as bag-3 kinds).
  OwnSkills& BagItem(uint16_t ItemId);
  // The art set for basic kind Kind (0..14).
  OwnSkills& Equip(int32_t Kind, uint16_t Art);

 private:
  Tvr_Role& role_;
};

// The service world with a window manager, the shared prompt and message
// box, and the skill tables loaded; the own man stands on map 1000.
class TrainWorld : public ServiceWorld {
 public:
  TrainWorld();
  ~TrainWorld();
  // The window manager's queues, as the frame's end runs them.
  void Queues() { menus.ProcessQueues(); }
  // The own man 500 (with his player record) at (X, Y) on the current map.
  Tvr_Man& Stand(int32_t X, int32_t Y);
  // Holds the weapon of the world's item table (0: bare hands).
  void Wield(uint16_t ItemId);
  // Puts Id in slot 0..7 of the current shortcut page, and so on the belt.
  void PutBelt(int32_t Slot, uint16_t Id, uint16_t Value, uint8_t Durability);
  // Weapons of the item table: a sword of item class 2 and a fist weapon.
  static constexpr uint16_t kSword = 15001;
  static constexpr uint16_t kFist = 18001;
  // A 精 item restoring 300 (its second effect).
  static constexpr uint16_t kEssenceItem = 30002;

  TempDir dir;
  Tvr_MenuHandler menus;
  Tvr_TextInputForm prompt;
  Tvr_MessageForm messageBox;
  Tvr_Player* ownPlayer = nullptr;
};

// Message payloads.
std::string LearnResult104(uint16_t Skill, uint16_t Level, uint32_t Proficiency, uint16_t Points, uint16_t Essence);
std::string RecordList184(const std::vector<std::pair<uint16_t, uint16_t>>& Records);
std::string CopyBook190(const std::vector<uint16_t>& Skills);

}  // namespace vdtest
