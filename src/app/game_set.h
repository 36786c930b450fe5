#pragma once
// The player's client-side options and small personal lists, kept per
// character in files under DataRoot + "prlfile\" named after the own
// character's id. Loaded when the game stage starts, saved at shut-down;
// between the two, windows read and change the fields directly.
//
// One instance, reached through vr_GameSet. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// A per-character file could not be written; the rest of the save is skipped.
class EGameSetWriteError : public std::runtime_error {
 public:
  explicit EGameSetWriteError(const std::string& path) : std::runtime_error("cannot write file: " + path) {}
};

// The special options, one byte each (1 on, 0 off unless the table says).
enum class TSpecialOption : uint8_t {
  AcceptSparring,      // "切磋叫战"
  AcceptBattleCall,    // "接受参战"
  AcceptOrgInvite,     // "加入组织"
  AcceptTeamInvite,    // "加入队伍"
  ShowNames,           // "显示人名"
  FloatingItems,       // "遗物漂浮"
  ShowEmotes,          // "情感指令"
  SafeTrade,           // "安全交易"
  SkillTitles,         // "技能称号"
  BattleShortcuts,     // "战斗快捷": the battle remembers the last command to repeat it
  PairBond,            // "建立默契"
  ArtLightEffects,     // "武功光影"
  ShowLanterns,        // "显示天灯"
  OrgMerge,            // "组织合并"
  QPetTrade,           // "Q 宝交易"
  SectSkillsInBattle,  // "战斗门技"
  QPetMail,            // "Q 宝邮件"
  ClickWhisper,        // "点人密频"
  QPetViewing,         // "Q 宝观摩"
  MasterApprentice,    // "师徒关系"
  AutoReconnect,       // "自动连线"
  NpcSpecialSkills,    // "NPC 特技"
  AutoHeavenBook,      // "自动天书"
  PorterSynthesis,     // "脚夫合成"
  MaterialFilter,      // "原料筛选"
  MessageSwitch,       // "讯息开关"
  SectMerge,           // "门派并派"
  DamageNumbers,       // "损血显示"
  CenterOwnMan,        // "人物置中"
  GainAsPicture,       // "损益效果": 1 picture ("图"), 0 text ("字")
  HqLightEffects,      // "总坛光影"
  AnimatedBallDraws,   // no label: the ball draws play their animation
  Count
};
constexpr size_t kSpecialOptionCount = static_cast<size_t>(TSpecialOption::Count);

// How one special option is stored and reported.
struct TSpecialOptionInfo {
  TSpecialOption Option;
  int32_t FileOffset;   // byte in the options file; -1: not in the file
  bool Inverted;        // stored as 1 = off
  uint8_t Request36;    // option number of request 36; 0: not reported
  bool ReversedValues;  // request 36 sends 2 for on and 1 for off
  uint8_t Default;
};
// One row per option, in the order of TSpecialOption.
extern const std::array<TSpecialOptionInfo, kSpecialOptionCount> kSpecialOptions;
// The order in which request 36 reports its options.
extern const std::array<TSpecialOption, 12> kRequest36Order;

// A material group of the filter: the fixed ids (block 2 flags) and the
// further ids (block 3 flags).
struct TMaterialGroup {
  std::vector<uint16_t> FixedIds;
  std::vector<uint16_t> FurtherIds;
};
// Groups 1..4 (index 0 is group 1).
const std::array<TMaterialGroup, 4>& MaterialGroups();

// The fixed set of items the list window of kind 111 may offer, in id order.
const std::vector<uint16_t>& ShopListItemIds();
// The items that never go into a storage (the cabinets, the pet bank),
// whatever their kind.
bool IsFixedUnstorable(uint16_t ItemId);

class Tvr_GameSet {
 public:
  static constexpr size_t kBlock1Size = 492;
  static constexpr size_t kBlock2Size = 200;
  static constexpr size_t kBlock3Size = 400;
  static constexpr size_t kOptionsFileSize = kBlock1Size + kBlock2Size + kBlock3Size;  // 1,092
  static constexpr size_t kNoteLinesKept = 50;

  // Command page 1, shortcut page 1, empty shortcut pages, every command -1.
  Tvr_GameSet();

  // -- Files --------------------------------------------------------------------
  // Reads every per-character file at game start (FileName: the options file)
  // and sends the options the server keeps.
  void LoadFromFiles(const std::string& FileName);
  // Writes every per-character file at shut-down. A file that cannot be
  // written raises EGameSetWriteError and the files after it are not
  // written; a failing bk list is logged and ignored. A file that failed to
  // load (unreadable, cut inside a block, refused, or not reached because
  // loading stopped) is kept as it is, with a log line: the defaults that
  // stood in for it are not the player's.
  void SaveToFiles(const std::string& FileName);

  // The options file's bytes from the current state (1,092 bytes); range error
  // when the control bar's channel or the command page does not fit a byte.
  std::string BuildOptionsFile() const;
  // Applies block 1 of an options file (at least 492 bytes); range error for a
  // command number outside 16 bits, a command page outside 1..9 or a channel
  // above 8, with the part before it applied.
  void ApplyBlock1(const std::string& Block1);

  // -- Options --------------------------------------------------------------------
  // Requests 42 and 36 with the options the server keeps.
  void SendOptions() const;
  void ResetToDefaults();
  // Store the switch and bring the sound manager's switch in line with it.
  void SetMusicOn(uint8_t Value);
  void SetSoundOn(uint8_t Value);
  uint8_t Special(TSpecialOption Option) const { return FSpecial[static_cast<size_t>(Option)]; }
  void SetSpecial(TSpecialOption Option, uint8_t Value) { FSpecial[static_cast<size_t>(Option)] = Value; }
  // The chat channel (the channel byte of chat lines) at position 1..13 of
  // the options file, the channel form and request 42.
  static int32_t ChannelOfPosition(int32_t Position);

  // -- Lists and items ---------------------------------------------------------------
  // RejectList := every filter material whose flag is 0, group by group.
  void RebuildRejectList();
  // Whether an item may not go into a storage.
  bool IsUnstorableItem(bool Strict, uint16_t ItemId) const;
  // Appends the shop-list items of the item table whose kind is 1 or 2.
  void ListShopItems(std::vector<uint16_t>& List) const;

  // The file names of a character (relative to DataRoot + "prlfile\" or the
  // current folder; the caller prefixes the folder).
  static std::string OptionsFileName(int32_t Id);  // "gn3" + 10 digits + ".prl"
  static std::string BkFileName(int32_t Id);
  static std::string DeathNoteFileName(int32_t Id);
  static std::string KillNoteFileName(int32_t Id);
  static std::string MusicFileName(int32_t Id);
  static std::string MenuFileName(int32_t Id);
  static std::string BlockListFileName(int32_t Id);   // "zr" + 10 digits + ".stp"
  static std::string FriendListFileName(int32_t Id);  // "zr" + 11 digits + ".frd"

  // -- State ---------------------------------------------------------------------------
  uint8_t MusicOn = 0;
  uint8_t SoundOn = 0;
  // The screen-dialogue switch (option byte 59, saved in the options file):
  // the message log's chat lines shown on the screen (1) or not (0); the
  // system menu flips it.
  uint8_t ScreenChat = 1;
  // Receive switches by chat channel 1..13 (index 0 unused).
  std::array<uint8_t, 14> ChannelSwitches{};
  // The same switches as loaded, in position order (index 0 is position 1):
  // what request 42 reports.
  std::array<uint8_t, 13> LoadedSwitches{};
  // Set by the display start-up; no file holds them.
  uint8_t PictureQuality = 0;  // 0..2
  uint8_t MemoryClass = 0;     // 0..3
  // Which chat channels the channel hot key steps through (the first 8 used).
  std::array<uint8_t, 30> ChannelCycle{};
  std::array<uint8_t, kSpecialOptionCount> FSpecial{};
  // The chat channel 0..8 of the control bar's selector as last loaded or
  // reset; the save takes the bar's own position while the bar exists.
  int32_t ChatChannel = 2;
  // Pages 1..9 (index 0 is page 1) of the 8 command tags; -1 empty.
  std::array<std::array<int16_t, 8>, 9> CommandTable{};
  uint16_t CommandPage = 1;
  // 50 shortcut pages of 8 slots of 10 bytes, and the current page (1..50).
  std::array<uint8_t, 4000> ShortcutPages{};
  uint16_t ShortcutPage = 1;
  // Chat-line colours, RGB 565.
  std::array<uint16_t, 30> Colors{};
  // The starting colours of the first nine (ResetToDefaults); the colour
  // window's "重设" gives its eight channels back from here.
  static constexpr std::array<uint16_t, 9> kDefaultColors = {0x07FE, 0x07D2, 0x07E0, 0x9FE0, 0xFE04,
                                                             0xF01F, 0xF800, 0xFFE0, 0xF816};
  // The eight chat channels whose colour the player chooses and the message
  // log draws by (0 "千里传音" .. 5 "队伍交谈", 6 "好友交谈", 7 "拍卖资讯")
  // keep it in colours 0..5, 7 and 8: colour 7 starts as the friends'
  // yellow, colour 8 as the auction news' pink. Colour 6 stays in the file
  // for no channel.
  static constexpr int32_t kChatChannelColors = 8;
  static constexpr std::array<uint8_t, kChatChannelColors> kChannelColorSlots = {0, 1, 2, 3, 4, 5, 7, 8};
  // Channel 0..7's colour; 0 for any other channel.
  uint16_t ChannelColor(int32_t Channel) const;
  // Nothing for a channel outside 0..7.
  void SetChannelColor(int32_t Channel, uint16_t Colour);
  // The starting colour of channel 0..7, which "重设" gives back.
  static uint16_t DefaultChannelColor(int32_t Channel);
  // Blocked player ids as decimal text; friends as three parallel lists.
  std::vector<std::string> BlockList;
  std::vector<std::string> FriendNames;
  std::vector<std::string> FriendMarks;
  std::vector<std::string> FriendIds;
  // Kill notices, oldest first; the files keep the newest 50.
  std::vector<std::string> DeathNotes;
  std::vector<std::string> KillNotes;
  // The bk list, saved back as it was read.
  std::vector<std::string> BkList;
  // Material-filter flags (1 ticked: accepted): block 2 is 4 arrays of 50,
  // block 3 is 4 arrays of 100.
  std::array<uint8_t, kBlock2Size> FilterFixed{};
  std::array<uint8_t, kBlock3Size> FilterFurther{};
  // Gathered materials that are refused.
  std::vector<uint16_t> RejectList;
  // The last chat text sent and how many times in a row (control bar).
  std::string LastChatText;
  int32_t ChatRepeatCount = 0;
  // Two switches that take features out of service (either set: the NPC
  // service of command 136 is refused with "此功能暂不开放"). Neither the
  // options file nor any message carries them, so the service stays open.
  std::array<uint8_t, 2> FFeatureOff{};

 private:
  // The files SaveToFiles writes, as bits of FUnloadedFiles.
  enum TSavedFile : uint8_t { kOptionsFile = 1, kBkListFile = 2, kNoteFiles = 4, kMusicFile = 8, kMenuFile = 16 };
  static constexpr uint8_t kAllSavedFiles = 31;
  // The files of the last LoadFromFiles that did not load; none before it.
  uint8_t FUnloadedFiles = 0;
  // One load step of LoadFromFiles: a failure is logged and leaves the file
  // marked, and the other files still load.
  // Step answers false when it logged why the file did not load.
  void LoadStep(uint8_t File, const char* What, const std::function<bool()>& Step);
  bool Loaded(uint8_t File, const std::string& Name) const;
  // Steps of LoadFromFiles and SaveToFiles, by file.
  void LoadBlockList(const std::string& Folder, int32_t Id);
  void LoadFriendList(const std::string& Folder, int32_t Id);
  bool LoadOptionsFile(const std::string& FileName);
  void LoadBkList(const std::string& Folder, int32_t Id);
  void LoadNotes(int32_t Id);
  void LoadMusicFile(int32_t Id);
  void LoadMenuFile(int32_t Id);
  void SaveBkList(int32_t Id) const;
  void SaveNotes(int32_t Id) const;
  void SaveMusicFile(int32_t Id) const;
  void SaveMenuFile(int32_t Id) const;
  // The control bar's command tags := the numbers of the selected page.
  void ShowCommandPage() const;
};

// The per-character options; created with the display.
extern Tvr_GameSet* vr_GameSet;

// The caption of the control bar's chat channel 0..8 (GBK; empty for 7).
const std::string& ChannelCaption(int32_t Channel);
