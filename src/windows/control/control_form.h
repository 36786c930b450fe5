#pragma once
// The control bar along the bottom of the game screen: the status panel with
// the four gauges and seven status icons, the chat line with its channel
// button, the eight command tags and their pages, the eight shortcut slots,
// the mail bird, the clock, the map name, the position and the game
// calendar, the counter of a running map event and, in some battles, texts
// over the screen.
//
// The frame lies at (0, 600), 800 x 170, without border, below the screen:
// every control and picture sits at a negative offset above it. Created once
// with the game stage and kept in vr_ControlForm. Main thread only.
//
// The chat line's rules live in control_form_chat.cpp, the drawing in
// control_form_draw.cpp and control_form_overlay.cpp.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "ui/editor.h"
#include "ui/form.h"
#include "windows/control/tag_button.h"

class Tvr_BirdButton;
class Tvr_Button;
class Tvr_DlgButton;

// Chat flags of the running client, 1 at start; the mute message changes
// them. MayChatFlag 0: no line leaves but to the customer service.
// PublicChatFlag 0: the public channels send nothing.
extern uint8_t MayChatFlag;
extern uint8_t PublicChatFlag;

class Tvr_ControlForm : public Tvr_Form {
 public:
  // The king mark of battle map 1713300: which of NPC types 60718/60719
  // carries it (1 or 2) and the tick it was chosen. The boss pairs of
  // message 169 (sub-code 134: 1, 137: 2) choose it; the fighter drawing
  // drops it after five seconds.
  uint8_t KingTarget = 0;
  uint32_t KingTime = 0;
  static constexpr int32_t kHistoryLines = 20;
  static constexpr int32_t kChatMaxBytes = 84;
  static constexpr uint32_t kChatIntervalMs = 2000;
  static constexpr int32_t kTagPages = 9;
  static constexpr int32_t kFullGaugeWidth = 136;
  static constexpr int32_t kSmallGaugeWidth = 31;

  Tvr_ControlForm();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  // -- Layout -------------------------------------------------------------------
  // Small panel on / off; its toggle moves to top -58 / -166.
  void ToggleUpperPanel();
  // Compact bar on / off: the tags, slots and page buttons hidden / shown.
  void ToggleCompactBar();
  // Steps the second log: hidden, hidden, shown; its two buttons go above
  // the shown log or down to the bar.
  void CycleSecondLog();
  // Puts the second-log button and the bird toggle above a second log whose
  // top edge is at LogTop (screen y).
  void PlaceLogButtons(int32_t LogTop);
  // The bird flies off (arriving) or in again (still or leaving).
  void ToggleBirdShown();
  // Opens the chat-channel pop-up at its own place.
  void OpenChannelPop();
  // Re-applies what the compact flag hides and where its toggle stands.
  void ApplyCompactLayout();

  // -- Tags -----------------------------------------------------------------------
  // A tag's click: its command, unless the fish-fight arena menu is shown.
  void TagCommand(int32_t CommandId);
  // A dragged tag let go over Target: another tag exchanges with it, nothing
  // (the map) empties it; the current tag page of the settings follows.
  void TagDropped(Tvr_TagButton* Tag, Tvr_GrBasic* Target);
  void PrevTagPage();
  void NextTagPage();
  // The first free slot from the current tag page up to page 9 takes Id;
  // full pages turn the bar to the next page. All full: nothing stored.
  void AddTag(int32_t CommandId);
  // Each tag loads its slot of the current tag page.
  void LoadTagPage();
  // The current tag page of the settings (1 without settings).
  static int32_t TagPage();

  // -- Shortcut pages (control_form_shortcuts.cpp) ---------------------------------
  // The own character's belt holds the page on show; the settings hold the
  // 50 pages. Each turn saves the shown page, loads the new one and clears
  // the cursor's picked slot. They act without a bar too (the belt code and
  // the item window page the belt while the bar may not exist).
  static void SaveShortcutPage();
  static void LoadShortcutPage();
  static void NextShortcutPage();   // after 50 comes 1
  static void PrevShortcutPage();   // before 1 comes 50
  static void FirstShortcutPage();  // page 1, or from page 1 the first page with an item
  static void LastShortcutPage();   // page 50, or from page 50 the last page with an item
  // Mode 1: the first page from 1 upward holding an item; Mode 2: the last
  // such page from 50 downward; 1 when none does or for another Mode.
  static int32_t FindShortcutPage(int32_t Mode);
  // The belt item whose quantity a double click on a shortcut slot asks, and
  // how many of it the belt holds, until the prompt answers.
  static inline uint16_t FPendingBeltItem = 0;
  static inline int32_t FPendingBeltCount = 0;
  // A dragged shortcut let go over Target: another slot swaps with it, a
  // campfire grills food, the bag or the map takes it off the bar.
  void ShortcutDropped(Tvr_GrBasic* Slot, void* Target);

  // -- Status ---------------------------------------------------------------------
  // Names of the set status counters, the sheet's status texts and the
  // pregnancy, or "无".
  std::string StatusText() const;
  bool HasStatus() const;
  // The event kind is 4 and the own man stands on map 3301..3305 or 3307.
  bool IsOnEventKind4Map() const;

  // -- Gauges ---------------------------------------------------------------------
  // Width of a gauge W wide at C of M: 0 without a maximum, W when C reaches
  // it, else C * W div M.
  static int32_t GaugeWidth(int64_t C, int64_t M, int32_t W);
  // What the four gauges show (精, 气, 神, 内力) by the running battle's kind.
  struct TGauge {
    int64_t Current = 0;
    int64_t Maximum = 0;
    bool Full = false;         // drawn full whatever the values
    bool PerThousand = false;  // Current is a share of 1000
    std::string Text;          // the hover text, e.g. "精 12/40"
  };
  std::array<TGauge, 4> GaugeValues() const;
  // The picture number (48 or 55 for the 气 gauge's variants) of gauge
  // Index for the long or short gauge set.
  int32_t GaugePicture(int32_t Index, bool Small) const;

  // -- Texts of the clock, the position and the calendar ----------------------------
  static std::string ClockText(int32_t Hour, int32_t Minute);
  // x and y each right-aligned to five characters, joined by ",".
  static std::string PositionText(int64_t X, int64_t Y);
  // Month, day, double-hour and quarter of the game's calendar (indexes).
  static std::string CalendarText(int32_t Month, int32_t Day, int32_t Hour, int32_t Quarter);
  // "yyyy年m月d日" of the computer's date, "苍岚", the game year + 1, "年".
  static std::string DateHintText(int32_t Year, int32_t Month, int32_t Day, int32_t GameYear);
  // The event counter's line ("剩余" + kind word + "：" + count).
  std::string EventText() const;

  // -- Chat line (control_form_chat.cpp) -------------------------------------------
  // Enter in the chat line: the checks, the request of the channel, the echo.
  void SendChatLine();
  void HistoryBack();
  void HistoryForward();
  // The channel position with its caption and the focus in the chat line;
  // position 1 outside the lobby also asks for the whisper partner.
  void SelectChannel(int32_t Position);
  // As SelectChannel without asking; a position above 6 becomes 0.
  void SelectChannelQuiet(int32_t Position);
  // Button and fields to Position and Caption (the settings' loader).
  void SetChannel(int32_t Position, const std::string& Caption);
  void SetTalkTarget(int32_t PlayerId);
  void SetTalkTargetByName(bool Apply, const std::string& Name);
  // Text without the dirty words found in MatchCopy (the same length, maybe
  // upper-cased); the text as it came when the list finds none in it.
  static std::string StripDirtyWords(const std::string& Text, std::string MatchCopy);
  // Every occurrence of every dirty word (at most 101 a word), found in
  // MatchCopy on whole characters and cut from both, without the test above.
  static std::string RemoveDirtyWords(const std::string& Text, std::string MatchCopy);
  // The server modes of the chat rules.
  static bool SpecialServerMode();
  static bool SecondServerMode();

  // -- The battle overlay (control_form_overlay.cpp) ------------------------------
  void DrawBattleOverlay();

  // -- Children -----------------------------------------------------------------------
  Tvr_Button* FUpperToggle = nullptr;
  Tvr_Button* FCompactToggle = nullptr;
  Tvr_Button* FSecondLogButton = nullptr;
  Tvr_Button* FBirdButton = nullptr;  // the bird toggle
  // The chat line (at most 84 bytes, up to five item links).
  Tvr_Editor ChatEdit;
  Tvr_Button* FChannelOpener = nullptr;
  std::array<Tvr_Button*, 4> FPageButtons{};  // tag page -, +, shortcut page -, +
  Tvr_DlgButton* FChannelButton = nullptr;
  // The most martial arts the own character may learn from a book, as the
  // server sets it (16 until it does).
  uint16_t FWugonLimit = 16;
  std::array<Tvr_TagButton, 8> Tags;
  std::array<Tvr_GrBasic*, 8> FShortcutSlots{};
  Tvr_BirdButton* FBird = nullptr;

  // -- Pictures -------------------------------------------------------------------------
  int32_t FPanelPic = -1, FPanelTopPic = -1;  // "yu009", "yu010"
  int32_t FFramePic = -1, FSmallFramePic = -1;
  int32_t FBackPic2 = -1, FBackPic3 = -1, FBackPic1 = -1;  // "yu002", "yu003", "yu001"
  int32_t FClockPic = -1;
  std::array<int32_t, 7> FIconPics{};
  std::array<int32_t, 4> FLongGaugePics{}, FShortGaugePics{};
  std::array<int32_t, 10> FNumberPics{};  // "yu048" .. "yu057"

  // -- Layout state ----------------------------------------------------------------------
  uint8_t FUpperPanel = 0;  // the small-panel flag
  uint8_t FCompactBar = 0;
  int32_t FSecondLogState = 0;
  uint8_t FCtrlHeld = 0;

  // -- Values kept for others --------------------------------------------------------------
  std::string FMapName;  // GBK; the scene sets it on every map entry
  // The four values of the lotto prize exchange window (the lottery message).
  std::array<int32_t, 4> FLottoValues{};
  void SetMapName(const std::string& Name) { FMapName = Name; }
  // The tick of the arrival on map 2496 (0 elsewhere) and the arena value
  // that leaving the arenas clears; both set by a change of map.
  uint32_t FArrivalTick = 0;
  int32_t FArenaValue = 0;
  // The event counter: group, active (the bar's show flag), kind 1..4,
  // remaining count, panel shown.
  uint8_t FEventGroup = 0;
  // The event's mode byte of message 169/100 (0 none; with 2 the event draws
  // its own NPCs on its map group).
  uint8_t FEventActive = 0;
  uint8_t FEventKind = 0;
  uint16_t FEventCount = 0;
  uint8_t FEventPanelShown = 0;
  // The event flags 1..40 (index 0 unused) that the map events set; the scene
  // triggers test 1..18. Flags 19..40 are the contest stage's slots 1..22
  // (slot k is flag 18 + k): non-zero shows the slot's elements and NPCs on
  // the stage maps; every scene load clears them.
  std::array<uint8_t, 41> FEventCounters{};
  static constexpr size_t kStageSlots = 22, kFirstStageSlotFlag = 19;
  // The flag of stage slot 1..22.
  uint8_t StageSlotFlag(int32_t Slot) const {
    return Slot >= 1 && Slot <= static_cast<int32_t>(kStageSlots)
               ? FEventCounters[kFirstStageSlotFlag - 1 + static_cast<size_t>(Slot)]
               : 0;
  }
  // Hides every stage slot.
  void ClearStageSlots() { std::fill(FEventCounters.begin() + kFirstStageSlotFlag, FEventCounters.end(), uint8_t{0}); }
  // Battle overlay values, set by the battle messages.
  int32_t FKillCounter = 0;
  // The battle record blocks and counters that battle kind 14 starts afresh,
  // so that no cell mark or count of an earlier battle shows in the new one.
  // Scene 17133 (the boss war's map, whose battle map is 1713300) clears the
  // one block that war reads, pair table D, with its value, the boss phase;
  // scene 211200 clears every pair table and the HUD counters.
  void ClearBattleRecord();
  void ClearAllBattleRecords();
  int32_t FScore = 0;
  uint8_t FScoreThreshold = 0;  // 0..3
  uint8_t FRevealActive = 0;
  uint8_t FRevealGroup = 0;
  std::array<std::array<uint8_t, 3>, 15> FRevealFlags{};
  uint8_t FRevealStopped = 0;
  uint32_t FRevealTick = 0;
  std::string FBannerText;  // GBK
  int32_t FBannerSeconds = 0;
  uint32_t FBannerTick = 0;
  uint8_t FCountdownState = 0;
  uint32_t FCountdownTick = 0;
  struct TSkillRecord {
    std::string Name;  // GBK
    int32_t Level = 0;
    int32_t Proficiency = 0;
    int32_t Value = 0;  // drawn while positive
  };
  std::array<TSkillRecord, 3> FSkillRecords{};
  // The number-lottery period the gift window last asked about.
  uint16_t FLottoPeriod = 0;
  // The two item timers that the tooltip of the timed item counts down: the
  // remaining seconds when received, the tick of receipt and a state byte
  // (1 = frozen: the seconds stand still).
  struct ItemTimer {
    int32_t Seconds = 0;
    uint32_t Tick = 0;
    uint8_t State = 0;
  };
  std::array<ItemTimer, 2> FItemTimers{};
  // The timed stall: open, and the money it holds (its terms are the two
  // item timers).
  uint8_t FStallOpen = 0;
  int32_t FStallMoney = 0;
  // The own stall's term is frozen while the first item timer's state is 1
  // (set by the stall messages): the stall item may not be traded.
  bool StallFrozen() const { return FItemTimers[0].State == 1; }
  // The weapon-damage state that the damage-state items show: damage, its
  // maximum, the attribute value and a status index (0..6).
  struct WeaponDamageRecord {
    int32_t Damage = 0;
    int32_t Maximum = 0;
    int32_t AttributeValue = 0;
    uint8_t Status = 0;
  };
  WeaponDamageRecord FWeaponDamage;
  // -- Event panel and battle HUD values of message 169 (the others above) ----
  // FWeaponDamage holds the event values 1..3 and the event byte (sub-code
  // 110); FEventStep is the event stage; FScoreThreshold the rank index;
  // FRevealActive, FRevealStopped and FRevealTick the puzzle mode, its
  // countdown-off flag and start tick; FRevealFlags is pair table D;
  // FBannerText/Seconds/Tick the boss announcement; FCountdownState and
  // FCountdownTick the boss phase and its countdown; FSkillRecords the three
  // tracked arts (Value holds the art id).
  std::array<uint8_t, 2> FEventSwitches{};
  uint8_t FEventByte2 = 0;
  std::array<uint16_t, 3> FMiniGameValues{};
  uint8_t FPuzzleNumber = 0;  // 1..20
  int32_t FPuzzleValue = 0;
  // Pair tables A, B and C (D is FRevealFlags): 15 entries of (d, f, flag).
  std::array<std::array<std::array<uint8_t, 3>, 15>, 3> FPuzzleTables{};
  // -- Map-event state the NPCs read (people/npc_*.cpp) ----------------------------------
  uint8_t FEventStep = 0;                 // 1..7
  int32_t FEventMapId = 0;                // the map of the announced event place
  std::array<uint16_t, 24> SpotValues{};  // counters of slots 1..24 on map 2885
  // A request an NPC click leaves for the bar to send later (raw bytes).
  std::string FPendingRequest;
  // The event NPCs (control_event_npcs.cpp). FEventKind is the player's
  // side in the event (1, 2 or 3), FEventGroup the event's map group (1..4).
  // A selected event NPC of the player's side starts its event battle; any
  // other code sends nothing.
  void StartEventNpcBattle(uint16_t Code, uint16_t X, uint8_t Kind, uint16_t Y);
  // True while the own man stands on a map of the running event's map group.
  bool InEventMapGroup() const;
  // Kind 1: the NPCs of code 41231 (at most 4), Kind 2: those of 41073 and
  // 41074 (at most 5) exchange their places at random; each NPC's home
  // becomes its new place.
  void ShuffleEventNpcs(int32_t Kind);

  // -- What the battle reads --------------------------------------------------------------
  // Set by the server's contest message: the contest of battle map 211400
  // refuses every battle command.
  uint8_t FContestFlag = 0;
  // Ten pairs of (owner id, maximum life): a battle NPC of type 60236 or
  // 60237 takes the maximum life of its owner's pair. No message fills the
  // pairs, so every pair stays (0, 0), no owner matches, and those NPCs keep
  // the maximum life of their own NPC records and battle messages.
  std::array<std::array<int32_t, 2>, 10> FValuePairs{};

  // Item use reads the holy-beast value as the first value of FWeaponDamage
  // (message 169 sub-code 110) and the companion's two battle settings as
  // FEventSwitches (assistance, acting on its own).

  // -- Chat state ------------------------------------------------------------------------
  int32_t ChatChannelPosition = 2;
  std::string ChannelCaption;  // GBK
  int32_t FTalkTargetId = 0;
  uint32_t FLastSendTick = 0;
  std::array<std::string, kHistoryLines> FHistory;
  int32_t FHistoryIndex = 0;
};

// The control bar; none outside the game stage.
extern Tvr_ControlForm* vr_ControlForm;
