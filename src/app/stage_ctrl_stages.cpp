// The stage machine: entering and leaving the five stages, the per-stage
// part of the frame's update, and the stage's drawing.
#include <algorithm>
#include <exception>

#include "app/form1.h"
#include "app/game_set.h"
#include "app/request_world_binding.h"
#include "app/stage_ctrl.h"
#include "app/stage_services.h"
#include "base/data_root.h"
#include "base/file_log.h"
#include "base/frame_tick.h"
#include "base/settings.h"
#include "base/system_utils.h"
#include "features/minigames/jigsaw.h"
#include "features/minigames/player_jump.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/text_format.h"
#include "resources/display_surfaces.h"
#include "resources/dx_sur_item_db.h"
#include "resources/jpeg_entry.h"
#include "resources/mrg_file.h"
#include "resources/pixel_routines.h"
#include "resources/plain_pic.h"
#include "resources/sound_form.h"
#include "tools/form3.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "windows/control/login_form.h"
#include "world/scene/scene_ctrl.h"

namespace {

// The picture of a JPEG file, or nothing when it cannot be read.
std::unique_ptr<Tvr_PlainPic> LoadJpegFile(const std::string& Path) {
  std::string bytes;
  if (!platform::ReadFile(Path, bytes)) return nullptr;
  TIJL_JpgToBmp jpeg;
  jpeg.LoadFromBytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  if (!jpeg.Loaded) return nullptr;
  auto pic = std::make_unique<Tvr_PlainPic>();
  if (!jpeg.DecodeToPic(*pic, TRect{0, 0, jpeg.Width, jpeg.Height})) return nullptr;
  return pic;
}

// The intro picture: entry "ver001s" (simplified glyphs) or "ver001" of
// "pic\newinfo.mrg".
std::unique_ptr<Tvr_PlainPic> LoadIntroPicture() {
  Tvr_MrgFile archive(DataRoot + "pic\\newinfo.mrg");
  int32_t index = archive.IndexOf(ChineseType == 0 ? "ver001s" : "ver001");
  if (index < 0) return nullptr;
  TIJL_JpgToBmp jpeg;
  jpeg.LoadFromMrg(index, archive);
  if (!jpeg.Loaded) return nullptr;
  auto pic = std::make_unique<Tvr_PlainPic>();
  if (!jpeg.DecodeToPic(*pic, TRect{0, 0, jpeg.Width, jpeg.Height})) return nullptr;
  return pic;
}

std::unique_ptr<Tvr_PlainPic> LoadLoginBackground() {
  return LoadJpegFile(ProgramRoot + (LanguageType == 2 ? "backpic_gat.jpg" : "backpic.jpg"));
}

// The per-character options file of the own character.
std::string OptionsFileName(int32_t Id) {
  return CharacterFileFolder() + Tvr_GameSet::OptionsFileName(Id);
}

}  // namespace

void Tvr_StageCtrl::EnterStageSwallowed() {
  try {
    EnterStage();
  } catch (...) {
    WriteCaughtErrorLog("Entering stage " + std::to_string(NextStage));
  }
}

void Tvr_StageCtrl::EnterStage() {
  Stage = NextStage;
  // Only the remembered hover is dropped: the window under the mouse stays
  // registered and keeps its focus.
  if (MenuHandler) MenuHandler->FLastHover = nullptr;
  switch (Stage) {
    case 0:
      NextStage = 1;
      BackgroundSurface = LoadIntroPicture();
      break;
    case 1: {
      NextStage = 2;
      delete vr_MsgSender;
      vr_MsgSender = new Tvr_MsgSender();
      BindRequestWorld();
      try {
        BackgroundSurface = LoadLoginBackground();
      } catch (...) {
        BackgroundSurface.reset();
        WriteCaughtErrorLog("Login background");
      }
      if (vr_PellForTeststr) vr_PellForTeststr->LoginFile(1, LoginAccount, LoginPassword);
      // The form takes the launcher's account and password and waits for OK;
      // only a resume record logs in by itself.
      LoginForm = new Tvr_LoginForm();
      SetUpLoginWindows();
      if (!ResumeAccount.empty()) {
        std::string password = ScramblePassword(ResumePassword);
        LoginForm->SetAccountAndPassword(ResumeAccount, password);
        GatewayAddress = ::GatewayAddress;
        GatewayPort = ::GatewayPort;
        // The form waits for this login's answer as for one of its own.
        LoginForm->FBusy = true;
        Connect(ResumeAccount, password);
        SecureClear(password);
        if (vr_Cursor) vr_Cursor->SetKind(11);
      }
      break;
    }
    case 2:
      NextStage = 3;
      SetUpNewRoleWindows();
      break;
    case 3:
      GameEntryTick = FrameTick;
      AddressReportTick = FrameTick + 100000 + vd::Rng().Next(100000);
      AddressReported = false;
      CreateItemPictures();
      NextStage = 4;
      SetUpGameWindows();
      delete vr_SceneCtrl;
      vr_SceneCtrl = new Tvr_SceneCtrl();
      vr_SceneCtrl->BuildWorld(OwnId);
      BindGameHooks();
      if (vr_GameSet) {
        try {
          vr_GameSet->LoadFromFiles(OptionsFileName(OwnId));
        } catch (...) {
          WriteCaughtErrorLog("Loading the options of character " + std::to_string(OwnId));
        }
      }
      if (!FCommute->FSecondServer) CheckServerIniExists();
      break;
    default:
      break;
  }
}

void Tvr_StageCtrl::LeaveStage() {
  try {
    switch (Stage) {
      case 0:
        BackgroundSurface.reset();
        break;
      case 1:
        FreeLoginWindows();
        if (KeepBackdrop) BackgroundSurface.reset();
        break;
      case 2:
        FreeNewRoleWindows();
        BackgroundSurface.reset();
        break;
      case 3:
        try {
          if (SoundForm && !CurrentMusic.empty()) StopMusic(CurrentMusic);
        } catch (...) {
          WriteCaughtErrorLog("Stopping the music");
        }
        FreeGameWindows();
        UnbindGameHooks();
        try {
          if (vr_SceneCtrl) vr_SceneCtrl->TearDownWorld();
        } catch (...) {
          WriteCaughtErrorLog("World tear-down");
        }
        delete vr_SceneCtrl;
        vr_SceneCtrl = nullptr;
        delete vr_MsgSender;
        vr_MsgSender = nullptr;
        delete vr_DXSurItemDB;
        vr_DXSurItemDB = nullptr;
        break;
      case 4:
        CloseMainForm();
        break;
      default:
        break;
    }
  } catch (...) {
    WriteCaughtErrorLog("Leaving stage " + std::to_string(Stage));
  }
  ReadyToDraw = false;
  EnterStageSwallowed();
}

void Tvr_StageCtrl::CreateItemPictures() {
  int32_t quality = vr_GameSet ? vr_GameSet->PictureQuality : 2;
  bool onSurface = ItemSlotCountsForQuality(quality);
  delete vr_DXSurItemDB;
  vr_DXSurItemDB = new Tvr_DXSurItemDB(onSurface);
  vr_DXSurItemDB->OpenArchives(DataRoot + "pic\\items.mrg");
}

void Tvr_StageCtrl::RestoreStagePicture() {
  try {
    if (Stage == 0)
      BackgroundSurface = LoadIntroPicture();
    else if (Stage == 1 || Stage == 2)
      BackgroundSurface = LoadLoginBackground();
  } catch (...) {
    BackgroundSurface.reset();
    WriteCaughtErrorLog("Stage picture");
  }
}

void Tvr_StageCtrl::UpdateStage() {
  switch (Stage) {
    case 1:
      if (Connecting && FrameTick - ConnectStartTick > 50000) {
        if (ResumeRetry >= 0 && ResumeRetry <= 19) {
          ExitOnConnectTimeout();
        } else if (!ConnectFailShown && LoginForm && LoginForm->FBusy) {
          ConnectFailShown = true;
          ShowQuitMessage("connecting fail");
        }
      }
      break;
    case 3:
      PlayTimeReminder();
      if (!AddressReported && static_cast<int32_t>(AddressReportTick - FrameTick) < 0) {
        AddressReported = true;
        if (vr_MsgSender) vr_MsgSender->SendServerAddress();
      }
      SendPendingWalk();
      UpdateGame();
      break;
    case 4:
      LeaveStage();
      break;
    default:
      break;
  }
}

void Tvr_StageCtrl::Draw() {
  if (MenuHandler) MenuHandler->BeginFrame();
  if (!BackSurface) return;
  // One full-screen clear a frame: the game stage composes its scene in
  // BackBuffer and copies every pixel of it through the brightness map over
  // a surface of the scene's width, so only BackBuffer needs clearing; the
  // other stages draw straight onto the surface.
  const bool sceneCoversSurface = Stage == 3 && BackSurface->Width == kBackBufferWidth &&
                                  BackSurface->Pitch >= 2 * kBackBufferWidth &&
                                  BackSurface->Height <= kBackBufferHeight;
  if (Stage == 3) FillRows800(BackBuffer.Pixels, 0, kBackBufferHeight);
  if (!sceneCoversSurface && BackSurface->Pixels)
    for (int32_t y = 0; y < BackSurface->Height; ++y) std::fill_n(BackSurface->Row(y), BackSurface->Width, uint16_t{0});
  if (Stage <= 2) {
    if (BackgroundSurface)
      CopyToDisplay(*BackgroundSurface, TRect{0, 0, BackgroundSurface->Width, BackgroundSurface->Height}, *BackSurface,
                    0, 0, false);
  } else if (Stage == 3) {
    DrawGame();
  }
}

void Tvr_StageCtrl::UpdateGame() {
  if (SoundForm) SoundForm->UpdateMusic();
  if (vr_SceneCtrl) vr_SceneCtrl->Update();
  if (Form3) Form3->PollTick();
}

void Tvr_StageCtrl::DrawGame() {
  // The scene is composed in BackBuffer and copied through the brightness map.
  if (vr_SceneCtrl) vr_SceneCtrl->DrawScene();
  int32_t rows = std::min(BackSurface->Height, kBackBufferHeight);
  // The scene's tint is a 5-6-5 colour added after the light.
  const uint16_t tint = vr_SceneCtrl ? static_cast<uint16_t>(vr_SceneCtrl->FTint) : 0;
  if (Display555)
    ShadeRows800To555(BackBuffer.Pixels, BackSurface->Pixels, LightMap.Pixels, tint, rows, BackSurface->Pitch);
  else
    ShadeRows800(BackBuffer.Pixels, BackSurface->Pixels, LightMap.Pixels, tint, rows, BackSurface->Pitch);
  if (vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 3) {
    // The stage mini-games draw over the copied scene.
    const int32_t game = vr_SceneCtrl->FStageGame;
    if (game == 4) {
      if (vr_PlayerJump) vr_PlayerJump->DrawLifeBar();
    } else if (game == 24 || game == 33 || game == 34 || game == 35 || game == 50) {
      if (vr_Jigsaw) vr_Jigsaw->DrawGrid();
    }
  }
  if (vr_SceneCtrl) DrawSceneOverlayLayer(rows);
}

void Tvr_StageCtrl::DrawSceneOverlayLayer(int32_t Rows) {
  // The overlay (captions, the hovered thing's name plate, projectiles,
  // particles) stays unlit and lies above the presented scene. Its drawers
  // write into the back buffer, whose scene is presented already; the back
  // buffer keeps the scene's pixels. While they run, the back buffer's pixels
  // are those of the surface when both have one layout, so that blended
  // pieces blend over the lit scene; otherwise a cleared layer of its own,
  // laid over the surface with black as transparent.
  struct TPixelSwap {
    Tvr_PlainPic& A;
    Tvr_PlainPic& B;
    TPixelSwap(Tvr_PlainPic& X, Tvr_PlainPic& Y) : A(X), B(Y) { std::swap(A.Pixels, B.Pixels); }
    ~TPixelSwap() { std::swap(A.Pixels, B.Pixels); }
  };
  if (!Display555 && BackSurface->Pixels && BackSurface->Width == BackBuffer.Width &&
      BackSurface->Height == BackBuffer.Height && BackSurface->Pitch == BackBuffer.Pitch) {
    const TPixelSwap swap(BackBuffer, *BackSurface);
    vr_SceneCtrl->DrawSceneOverlay();
    return;
  }
  static Tvr_PlainPic layer;
  if (layer.Width != BackBuffer.Width || layer.Height != BackBuffer.Height)
    layer.SetSize(BackBuffer.Width, BackBuffer.Height);
  Rows = std::min(Rows, layer.Height);
  FillRows800(layer.Pixels, 0, Rows);
  {
    const TPixelSwap swap(BackBuffer, layer);
    vr_SceneCtrl->DrawSceneOverlay();
  }
  CopyToDisplay(layer, TRect{0, 0, layer.Width, Rows}, *BackSurface, 0, 0, true);
}
