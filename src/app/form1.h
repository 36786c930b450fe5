#pragma once
// The main form: the program's start-up (command line, checks, tables,
// display and surfaces), the 20 ms frame, input forwarding and the shut-down.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/fault_log.h"
#include "base/sivo_time.h"
#include "platform/host.h"

class TAgreementView;
class TPell_ForTeststr;
class Tvr_PlainPic;
class TVQ_KFManager;

// -- From the command line ----------------------------------------------------
extern std::string GatewayAddress;
extern int32_t GatewayPort;
extern std::string LoginServerName;
extern std::string GatewayName;
// Set by -showlog; no setting or window depends on it.
extern bool ShowLogOption;
extern bool ShowAgreementOption;
// From version\ZRQAVer.ini; 2 selects the "_gat" pictures and agreement.
extern int32_t LanguageType;
// From Other.dat.
extern bool FullScreen;
extern bool SwitchDepthSilently;

// No switch to a second server pending.
inline constexpr int32_t kNoServerSwitch = 384679;
// Replaced by the server when it sends the client to a second server.
extern int32_t ServerSwitchKey;

// The server's date-time (0 = none yet) and the frame tick it was last
// advanced at; the frame advances it by whole seconds.
extern double ServerDateTime;
extern uint32_t ServerDateTimeTick;

// The tag a launcher passes after "-r".
inline constexpr const char* kLauncherTag = "vdlaunch";

// Expansion packs the client needs beside its folder, with their minimum sizes.
struct TExpansionFile {
  const char* Name;
  uint64_t MinSize;
};
inline constexpr TExpansionFile kExpansionFiles[] = {{"role\\npc31.mrg", 36000000}, {"role\\npc32.mrg", 30000000}};

// The program's start before the main form (logs, word filter, code tables,
// keep-alive) and its end after it.
void UnitStartUp();
void UnitEnd();

// Applies the command line; false when the launcher hand-over is missing
// ("-r" with the tag, "-gwsip" and a numeric "-gwsport"). The password comes
// from "-password" or, when that is not given, from the environment variable
// kPasswordVariable, which is removed from the environment in either case.
bool ParseCommandLine(const std::vector<std::string>& Args);
// The environment variable a launcher may pass the password in, so that it
// never appears on the command line.
inline constexpr const char* kPasswordVariable = "VARDELIN_PASSWORD";
// The program's arguments (without the program name) for ParseCommandLine;
// the value of every "-password" is blanked in argv itself, so that the
// process list no longer shows it.
std::vector<std::string> TakeCommandLine(int Argc, char** Argv);
// Advances Time by the whole seconds between Tick and Now; Tick moves on by
// those seconds only, so the remainder is kept for the next frame.
void AdvanceServerDateTime(double& Time, uint32_t& Tick, uint32_t Now);

class TForm1 {
 public:
  // ExeDir: the executable's folder (Other.dat, the expansion test).
  explicit TForm1(std::string ExeDir);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Start-up; false after a halt (its message shown, the exit code requested).
  bool FormCreate(const std::vector<std::string>& Args);
  // Shut-down: Other.dat, then (unless halted) the Chinese type and the
  // character's options; then disconnect and free everything.
  void FormDestroy();

  // The display's life: opening it runs Initialize then InitializeSurface;
  // closing it runs FinalizeSurface.
  bool InitializeDisplay();
  void FinalizeDisplay();
  bool DisplayInitialized() const { return FDisplayInitialized; }
  void DXDraw1Initialize();
  void DXDraw1InitializeSurface();
  void DXDraw1FinalizeSurface();
  // Window focus.
  void Activate();
  void Deactivate();

  // One main-loop pass: sockets, input, then the frame when the timer runs.
  // An exception ends only its step (logged in Faults) and the pass goes on.
  void RunOnce();
  const TFaultLog& Faults() const { return FFaults; }
  // The frame.
  void DXTimer1Timer();
  // Forwards one input event to the stage controller's pointers.
  void HandleInput(const platform::InputEvent& Ev);
  // Frames shown on the display since the start.
  uint32_t FramesPresented = 0;
  // Closing the main form: the loop ends after this pass.
  void Close();

  // The composed frame (the display's back surface).
  Tvr_PlainPic* Surface() { return FSurface.get(); }

  TAgreementView* AgreementView = nullptr;  // nullptr: the desktop's dialog
  bool ShowingAgreement = false;
  bool FirstSurface = false;
  bool AppActive = true;
  bool Halting = false;
  bool SecondServerLoginDone = false;
  SIVOTime ModeTimer;
  uint8_t GmRepeatOn = 0;
  int32_t GmRepeatState = 0;
  // The game-master window's repeat interval (minutes) and target.
  int32_t GmRepeatMinutes = 0;
  int32_t GmRepeatTarget = 0;
  bool Closing = false;
  std::string InputMethodText;
  // The edition switches, fixed by FormCreate (1, 1, 0, 0): the wedding's
  // account prefix and NPC commands 160 and 173 read them.
  uint8_t EditionSwitchA = 0, EditionSwitchB = 0, EditionSwitchC = 0, EditionSwitchD = 0;
  // The fast-timer byte of the own character's full state (the byte after
  // the game-master flag): the practice durations of the cursor kinds 47, 65
  // and 67 are halved, the furnace repeats every second.
  uint8_t FFastMode = 0;
  // Server kinds from the accepted login: [0] any other kind, then kinds 2, 3
  // and 4. Set by the login reply, never cleared while the program runs.
  // [0] is also the server mode flag that event 50/11 sets and the alchemy
  // furnace reads.
  std::array<bool, 4> FServerKind{};
  bool TimerEnabled = false;
  int32_t PictureQuality = 2;
  std::string Caption;
  // Frames drawn per second, measured over the last whole second.
  int32_t FrameRate = 0;

 private:
  void Halt(const std::string& Message, int ExitCode);
  template <class Step>
  void Guarded(const char* Where, Step&& Run);
  bool ExpansionDataPresent() const;
  void ReadOtherDat();
  void WriteOtherDat();
  void SaveCharacterFiles();
  void MoveListFilesToOptionsFolder(const std::string& Folder);
  void SecondServerLogin();
  void GameMasterRepeat();
  void DrawFrame();
  // Frames drawn in the last whole second, for the game-master overlay.
  void CountFrameRate();
  void DrawDiagnosticOverlay();
  void FreeObjects();

  std::string FExeDir;
  std::string FReloginPassword;  // read once from the settings, never logged
  bool FDisplayInitialized = false;
  bool FLightMasksLoaded = false;
  std::unique_ptr<Tvr_PlainPic> FSurface;
  // The last frame as composed before the cursor (what a screenshot saves).
  // The pixels under the cursor layers of the frame last shown.
  std::vector<uint16_t> FUnderCursor;
  uint32_t FRateTick = 0;
  int32_t FRateFrames = 0;
  std::unique_ptr<TVQ_KFManager> FKFManager;
  TFaultLog FFaults;
  // Start-up read Other.dat (or found none): only then may the shut-down
  // write it, or a halt before would wipe the saved choice.
  bool FOtherDatRead = false;
};

extern TForm1* Form1;
// The login marker (prlfile\login.dat); made with the display's first start.
extern TPell_ForTeststr* vr_PellForTeststr;
