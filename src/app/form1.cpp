// The main form's start-up and shut-down.
#include "app/form1.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "app/data_world_binding.h"
#include "app/form2.h"
#include "app/game_set.h"
#include "app/ping.h"
#include "app/stage_ctrl.h"
#include "base/client_version.h"
#include "base/data_root.h"
#include "base/file_log.h"
#include "base/frame_tick.h"
#include "base/settings.h"
#include "base/system_utils.h"
#include "base/text_helpers.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "battle/qm_handle.h"
#include "battle/qm_menu.h"
#include "data/cache_pictures.h"
#include "data/game_data.h"
#include "data/item_picture_binding.h"
#include "data/kf_manager.h"
#include "handlers/rank_union.h"
#include "net/commute.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/gbk_text.h"
#include "platform/ini_file.h"
#include "platform/random.h"
#include "platform/system_facts.h"
#include "platform/text_format.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "resources/dx_sur_item_db.h"
#include "resources/mainrole.h"
#include "resources/pixel_routines.h"
#include "resources/plain_pic.h"
#include "resources/sound_form.h"
#include "text/chinese.h"
#include "text/dirty_word.h"
#include "text/gb_big5.h"
#include "text/glyph_tables.h"
#include "tools/qrcode_manager.h"
#include "ui/menu_handler.h"
#include "ui/picture_hover_binding.h"
#include "ui/shared_dialogs.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/people/npc_services.h"
#include "world/people/player_manager.h"

std::string GatewayAddress;
int32_t GatewayPort = 0;
std::string LoginServerName;
std::string GatewayName;
bool ShowLogOption = false;
bool ShowAgreementOption = false;
int32_t LanguageType = 0;
bool FullScreen = false;
bool SwitchDepthSilently = false;
int32_t ServerSwitchKey = kNoServerSwitch;
double ServerDateTime = 0;
uint32_t ServerDateTimeTick = 0;
TForm1* Form1 = nullptr;
TPell_ForTeststr* vr_PellForTeststr = nullptr;

namespace {

// Where the client's own display settings live, beside the Chinese type.
constexpr const char* kGameSettingFile = "GameSetting.ini";
// The password of the automatic login on a second server, as the servers
// expect it unless the installation configures another.
constexpr const char* kDefaultReloginPassword = "580946";
// The exit code of every start-up that ends before the game runs.
constexpr int kStartUpFailed = 1;

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// A port as the launcher passes it: decimal digits, 1..65535.
bool ParsePort(const std::string& Text, int32_t& Port) {
  if (Text.empty() || Text.size() > 5) return false;
  int32_t v = 0;
  for (char c : Text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < 1 || v > 65535) return false;
  Port = v;
  return true;
}

// Memory class from the installed memory: more memory, larger caches.
int32_t MemoryClassFor(uint64_t Bytes) {
  uint64_t kb = Bytes / 1024;
  if (kb > 150000) return 3;
  if (kb > 80000) return 2;
  if (kb > 50000) return 1;
  return 0;
}

}  // namespace

void UnitStartUp() {
  // The tables and the pictures ask the game through these answers; they look
  // the objects up at each question, so binding them before the objects exist
  // is safe.
  BindDataWorld();
  BindItemPictures();
  BindPictureHover();
  LoginServerName.clear();
  GatewayName.clear();
  GatewayAddress.clear();
  GatewayPort = 0;
  ShowLogOption = false;
  ShowAgreementOption = false;
  LanguageType = 0;
  FullScreen = false;
  SwitchDepthSilently = false;
  ServerSwitchKey = kNoServerSwitch;
  ServerDateTime = 0;
  FillCodeTables();
  CreateDirtyWordFilter();
  // The error log's file at once; the warning and trace logs' files follow
  // while the main form is made (see BeginLogs).
  BeginLogs();
  delete Ping;
  Ping = new TPing();
}

void UnitEnd() {
  delete Ping;
  Ping = nullptr;
  // A run that ends early still leaves its three log files.
  FinishLogs();
  FreeDirtyWordFilter();
  FreeFontTables();
  FreeLogs();
}

bool ParseCommandLine(const std::vector<std::string>& Args) {
  bool launcher = false, address = false, port = false, passwordGiven = false;
  auto value = [&](size_t& i) -> std::string { return i + 1 < Args.size() ? Args[++i] : std::string(); };
  for (size_t i = 0; i < Args.size(); ++i) {
    std::string opt = Lower(Args[i]);
    if (opt == "-r") {
      launcher = value(i) == kLauncherTag;
    } else if (opt == "-showcontract") {
      ShowAgreementOption = true;
    } else if (opt == "-gwsip") {
      GatewayAddress = value(i);
      address = true;
    } else if (opt == "-gwsport") {
      port = ParsePort(value(i), GatewayPort);
    } else if (opt == "-lsname") {
      LoginServerName = value(i);
    } else if (opt == "-gwsname") {
      GatewayName = value(i);
    } else if (opt == "-account") {
      LoginAccount = value(i);
    } else if (opt == "-password") {
      // Straight from the argument: no temporary copy of the password.
      if (i + 1 < Args.size())
        LoginPassword = Args[++i];
      else
        SecureClear(LoginPassword);
      passwordGiven = true;
    } else if (opt == "-showlog") {
      ShowLogOption = true;
    }
  }
  // Taken out of the environment also when the command line gave one, so
  // that no program started from here inherits it.
  std::string fromEnvironment = platform::TakeEnvironmentVariable(kPasswordVariable);
  if (!passwordGiven && !fromEnvironment.empty()) LoginPassword = fromEnvironment;
  SecureClear(fromEnvironment);
  return launcher && address && port;
}

std::vector<std::string> TakeCommandLine(int Argc, char** Argv) {
  std::vector<std::string> args;
  for (int i = 1; i < Argc; ++i) args.emplace_back(Argv[i] ? Argv[i] : "");
  // Every argument behind a "-password" is blanked, wherever the parser
  // stands: blanking one too many hides nothing it needs.
  for (int i = 1; i + 1 < Argc; ++i)
    if (Argv[i] && Lower(Argv[i]) == "-password") platform::BlankArgument(Argv[i + 1]);
  return args;
}

void AdvanceServerDateTime(double& Time, uint32_t& Tick, uint32_t Now) {
  if (Time == 0) return;
  uint32_t s = (Now - Tick) / 1000;
  if (s == 0) return;
  Tick += s * 1000;
  Time += s / 86400.0;
}

TForm1::TForm1(std::string ExeDir) : FExeDir(std::move(ExeDir)) {
  if (!FExeDir.empty() && FExeDir.back() != '/' && FExeDir.back() != '\\') FExeDir += '/';
  Form1 = this;
}

TForm1::~TForm1() {
  FreeObjects();
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::Halt(const std::string& Message, int ExitCode) {
  Halting = true;
  if (!Message.empty()) platform::GetHost().MessageBox(Message, "Vardelin", platform::MsgButtons::Ok);
  platform::RequestQuit(ExitCode);
}

void TForm1::Close() {
  platform::RequestQuit(platform::QuitRequested() ? platform::ExitCode() : 0);
}

bool TForm1::ExpansionDataPresent() const {
  // The packs lie in "share" beside the installation's five-letter folder.
  if (FExeDir.size() < 6) return false;
  std::string base = FExeDir.substr(0, FExeDir.size() - 6) + "share\\";
  for (const TExpansionFile& f : kExpansionFiles) {
    int64_t size = platform::FileSize(base + f.Name);
    if (size < 0 || static_cast<uint64_t>(size) < f.MinSize) return false;
  }
  return true;
}

void TForm1::ReadOtherDat() {
  const std::string path = FExeDir + "Other.dat";
  std::string bytes;
  const bool read = platform::ReadFile(path, bytes);
  // A file that is there but cannot be read is kept as it is.
  FOtherDatRead = read || !platform::PathExists(path);
  if (!read || bytes.empty()) return;
  uint8_t b0 = static_cast<uint8_t>(bytes[0]);
  if (b0 == 1) FullScreen = true;
  if (b0 == 0) FullScreen = false;
  if (bytes.size() > 1) SwitchDepthSilently = bytes[1] == 1;
}

void TForm1::WriteOtherDat() {
  if (!FOtherDatRead) return;
  uint8_t b0 = FullScreen ? 1 : 0;
  uint8_t b1 = b0;
  if (vr_GameSet) {
    uint8_t v = vr_GameSet->Special(TSpecialOption::AutoReconnect);
    if (v <= 1) b1 = v;
  }
  std::string bytes{static_cast<char>(b0), static_cast<char>(b1)};
  platform::WriteFileAtomic(FExeDir + "Other.dat", bytes);
}

bool TForm1::FormCreate(const std::vector<std::string>& Args) {
  ServerSwitchKey = kNoServerSwitch;
  SecondServerLoginDone = false;
  GmRepeatOn = 0;
  GmRepeatState = 0;
  EditionSwitchA = 1;
  EditionSwitchB = 1;
  EditionSwitchC = 0;
  EditionSwitchD = 0;

  ClientVersion = GetFileVersionText(platform::ExecutablePath());
  if (ClientVersion.empty()) {
    Halt(ToDisplayText(GBK("请仔细查验执行文件的版本信息！")), kStartUpFailed);
    return false;
  }
  if (platform::FileExists(DataRoot + "version\\ZRQAVer.ini"))
    LanguageType = platform::IniFile(DataRoot + "version\\ZRQAVer.ini").ReadInteger("LanguageType", "Type", 0);

  if (!ParseCommandLine(Args)) {
    Halt(ToDisplayText(GBK("无法单独启动客户端，需要通过登陆器启动！")), kStartUpFailed);
    return false;
  }
  SwitchFontSet(static_cast<int16_t>(ChineseType));
  LoadFontArLists();
  if (!HasMmx()) {
    Halt("Playing the game needs MMX CPU !", kStartUpFailed);
    return false;
  }
  CreateDueLogs();

  if (!ExpansionDataPresent()) {
    Halt(ChineseType == 0 ? GBK("版本错误！请先安装资料片「风云再起」后再进行游戏。")
                          : GBK("版本錯誤！請先安裝資料片「江湖風雲」後再進行遊戲。"),
         kStartUpFailed);
    return false;
  }
  ReadOtherDat();
  // The display keeps its mode: frames are converted for it by the host.
  {
    platform::IniFile settings(ProgramRoot + kGameSettingFile);
    PictureQuality = std::clamp(settings.ReadInteger("Display", "PictureQuality", 2), 0, 2);
    FReloginPassword = settings.ReadString("SecondServer", "ReloginPassword", kDefaultReloginPassword);
    // The referral prompt's account prefixes, when the servers use others
    // ("Prefixes=zr,ga,…": up to seven two-letter entries in slot order).
    if (!protocol::SetReferralPrefixes(settings.ReadString("Referral", "Prefixes", "")))
      WriteErrorLog("GameSetting.ini: [Referral] Prefixes holds entries that are not two letters; their defaults stay");
  }
  Caption = vd::Format("%s %s", LoginServerName.c_str(), GatewayName.c_str());
  FirstSurface = true;
  vd::Rng().Seed(static_cast<uint32_t>(platform::LocalNowMs()));

  if (ShowAgreementOption) {
    TAgreementOutcome outcome =
        ShowAgreement(LanguageType, AgreementView ? *AgreementView : DesktopAgreementView(), ShowingAgreement);
    if (outcome == TAgreementOutcome::Refused) {
      Halt({}, kStartUpFailed);
      return false;
    }
  }
  SetTickOrigin();
  UpdateFrameTick();
  // The desktop gives no input method description (typed text arrives
  // already converted), so the bar shows the name of the plain layout.
  InputMethodText = GBK("英数");
  delete QM;
  QM = new TQM();
  CreateDueLogs();

  if (!LoadGameDataTables()) {
    // The tables showed their own message.
    Halt({}, kStartUpFailed);
    return false;
  }
  Closing = false;
  CreateDueLogs();
  if (DirtyWordFilter) DirtyWordFilter->LoadFromFile(DataRoot + "Dat\\DirtyWord.Dat");

  if (!InitializeDisplay()) {
    Halt("The display cannot be opened.", kStartUpFailed);
    return false;
  }
  delete vr_RankUnion;
  vr_RankUnion = new Tvr_RankUnion();
  delete vr_QRcodeManager;
  vr_QRcodeManager = new TQRcodeManager();
  return true;
}

bool TForm1::InitializeDisplay() {
  if (FDisplayInitialized) return true;
  if (!platform::GetHost().OpenDisplay(FullScreen)) return false;
  platform::GetHost().SetCaption(Caption.empty() || Caption == " " ? std::string("Vardelin") : Caption);
  FSurface = std::make_unique<Tvr_PlainPic>(platform::kScreenWidth, platform::kScreenHeight);
  FillRows800(FSurface->Pixels, 0, platform::kScreenHeight);
  BackSurface = FSurface.get();
  PrimarySurface = FSurface.get();
  FDisplayInitialized = true;
  DXDraw1Initialize();
  DXDraw1InitializeSurface();
  return true;
}

void TForm1::FinalizeDisplay() {
  if (!FDisplayInitialized) return;
  DXDraw1FinalizeSurface();
  BackSurface = nullptr;
  PrimarySurface = nullptr;
  if (MenuHandler && MenuHandler->ScreenshotFrame == FSurface.get()) MenuHandler->ScreenshotFrame = nullptr;
  FSurface.reset();
  platform::GetHost().CloseDisplay();
  FDisplayInitialized = false;
}

void TForm1::DXDraw1Initialize() {
  // No updater hand-over: an Update.b97 beside the program is never installed
  // as Update.exe.
  TimerEnabled = true;
  if (!FirstSurface) return;
  Display555 = platform::GetHost().DisplayRedMask() == 0x7C00;
  delete vr_GameSet;
  vr_GameSet = new Tvr_GameSet();
  vr_GameSet->MemoryClass = static_cast<uint8_t>(MemoryClassFor(platform::InstalledMemoryBytes()));
  const int32_t memoryClass = vr_GameSet->MemoryClass;
  delete vr_PellForTeststr;
  vr_PellForTeststr = new TPell_ForTeststr();
  // A damaged installation costs the part that failed, never the start-up;
  // the error log says which part and why.
  auto logFailure = [](const char* Part) {
    try {
      throw;
    } catch (const std::exception& e) {
      WriteErrorLog(std::string(Part) + " not available: " + e.what());
    } catch (...) {
      WriteErrorLog(std::string(Part) + " not available: unknown error");
    }
  };
  try {
    MainRole = new Tmainrole();
    MainRole->SetBudgets(memoryClass);
  } catch (...) {
    logFailure("Character sprites");
  }
  try {
    CreateSoundForm();
  } catch (...) {
    logFailure("Sound");
  }
  try {
    FKFManager = TVQ_KFManager::Create();
    vr_KFManager = FKFManager.get();
  } catch (...) {
    logFailure("Martial-arts database");
  }
  // The martial-arts pictures' cache, its budget by the memory class.
  CreateCachePictures(memoryClass);
  if (!FLightMasksLoaded) {
    try {
      LoadLightMasks();
    } catch (...) {
      WriteCaughtErrorLog("Light masks not available");
    }
    FLightMasksLoaded = true;
  }
  // Talking is allowed once the display is up; the mute message changes it.
  MayChatFlag = 1;
  PublicChatFlag = 1;
}

void TForm1::DXDraw1InitializeSurface() {
  if (vr_GameSet) vr_GameSet->PictureQuality = static_cast<uint8_t>(PictureQuality);
  SetUpGlyphSurfaces(PictureQuality);
  delete vr_Chinese;
  vr_Chinese = new Tvr_Chinese();
  CreateDragSurface();
  PoolBudget = PoolBudgetForMemoryClass(vr_GameSet ? vr_GameSet->MemoryClass : 0);
  try {
    delete vr_CachePicDB;
    vr_CachePicDB = new Tvr_CachePicDB(DataRoot + "pic\\menu.mrg");
    vr_CachePicDB->SetPictureQuality(PictureQuality);
  } catch (...) {
    vr_CachePicDB = nullptr;
    WriteCaughtErrorLog("Menu pictures not available");
  }
  if (QM) {
    QM->FDataRoot = DataRoot;
    QM->LoadRandomTable();
    QM->LoadBattlePictures();
  }
  delete vr_QMHandle;
  vr_QMHandle = new TQM_Handle();
  delete vr_QMMenu;
  vr_QMMenu = new TQM_Menu();
  NpcServices.FOpenTalk = [](int32_t Kind) {
    if (vr_QMMenu && Kind >= 0 && Kind <= 0xFFFF) vr_QMMenu->Talk->OpenForNpc(static_cast<uint16_t>(Kind));
  };
  if (FirstSurface) {
    // The cursor, the window manager and the dialogs every window shares;
    // then the staff sets the game-master keys test.
    CreateSharedDialogs(GameMasterFlag != 0);
    MenuHandler->StaffSets.Load();
    vr_StageCtrl = new Tvr_StageCtrl();
    vr_StageCtrl->Start();
    FirstSurface = false;
  }
  if (vr_StageCtrl) {
    if (vr_StageCtrl->Stage == 1 || vr_StageCtrl->Stage == 2) vr_StageCtrl->RestoreStagePicture();
    if (vr_StageCtrl->Stage == 3) vr_StageCtrl->CreateItemPictures();
  }
}

void TForm1::DXDraw1FinalizeSurface() {
  if (vr_StageCtrl) {
    if (vr_StageCtrl->Stage == 1 || vr_StageCtrl->Stage == 2) vr_StageCtrl->BackgroundSurface.reset();
    if (vr_StageCtrl->Stage == 3) {
      delete vr_DXSurItemDB;
      vr_DXSurItemDB = nullptr;
    }
  }
  delete vr_CachePicDB;
  vr_CachePicDB = nullptr;
  if (QM) QM->FreeBattlePictures();
  delete vr_QMMenu;
  vr_QMMenu = nullptr;
  delete vr_QMHandle;
  vr_QMHandle = nullptr;
  delete vr_Chinese;
  vr_Chinese = nullptr;
  FreeGlyphSurfaces();
  FreeDragSurface();
}

void TForm1::Activate() {
  AppActive = true;
  if (!FDisplayInitialized && !ShowingAgreement) InitializeDisplay();
  if (QMFight) QMFight->SnapCountdown = 1;
}

// The window keeps its surfaces while unfocused; only drawing stops.
void TForm1::Deactivate() {
  AppActive = false;
}

void TForm1::SaveCharacterFiles() {
  std::string folder = DataRoot + "prlfile";
  if (!platform::DirectoryExists(folder)) {
    if (!platform::CreateDirectory(folder)) {
      WriteErrorLog("Cannot create " + folder);
      return;
    }
    MoveListFilesToOptionsFolder(folder);
  }
  // Only a character in the game has its options loaded: saving before that
  // would overwrite the file with the defaults.
  if (!vr_GameSet || !vr_Role1 || !vr_StageCtrl) return;
  vr_GameSet->SaveToFiles(folder + "\\" + Tvr_GameSet::OptionsFileName(vr_StageCtrl->OwnId));
}

void TForm1::MoveListFilesToOptionsFolder(const std::string& Folder) {
  // Older installations kept the own man's two lists beside the program.
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  if (!own || !own->FPlayer) return;
  const int32_t recordId = own->FPlayer->FId;
  for (const std::string& name : {vd::Format("zr%.10d.stp", recordId), vd::Format("zr%.11d.frd", recordId)}) {
    if (platform::FileExists(ProgramRoot + name)) platform::RenameFile(ProgramRoot + name, Folder + "\\" + name);
  }
}

void TForm1::FormDestroy() {
  ServerSwitchKey = 0;
  WriteOtherDat();
  if (!Halting) {
    SaveChineseType();
    try {
      SaveCharacterFiles();
    } catch (...) {
      WriteCaughtErrorLog("Character files not saved");
    }
    if (vr_Commute && vr_Commute->FGameConnected) {
      Closing = true;
      vr_Commute->Disconnect();
    }
  }
  FreeObjects();
}

void TForm1::FreeObjects() {
  delete vr_StageCtrl;
  vr_StageCtrl = nullptr;
  delete vr_QRcodeManager;
  vr_QRcodeManager = nullptr;
  FinalizeDisplay();
  FreeSharedDialogs();
  delete vr_RankUnion;
  vr_RankUnion = nullptr;
  delete QM;
  QM = nullptr;
  FreeCachePictures();
  vr_KFManager = nullptr;
  FKFManager.reset();
  FreeSoundForm();
  delete MainRole;
  MainRole = nullptr;
  if (FLightMasksLoaded) FreeLightMasks();
  FLightMasksLoaded = false;
  delete vr_GameSet;
  vr_GameSet = nullptr;
  delete vr_PellForTeststr;
  vr_PellForTeststr = nullptr;
  FreeGameDataTables();
  SecureClear(FReloginPassword);
}
