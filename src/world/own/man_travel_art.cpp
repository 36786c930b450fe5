// The travel-art show of men: setting it up with its two effect pictures,
// its per-frame step (frames, the rise, the second effect, the own man's
// travel request and the end) and its drawing at both sizes.
#include "world/own/man_travel_art.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "base/data_root.h"
#include "base/file_log.h"
#include "base/message_sink.h"
#include "battle/engine/qm_fight.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/range_error.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "resources/sound_form.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_draw_hooks.h"
#include "world/people/man_manager.h"

namespace man_travel_art_detail {

constexpr int64_t kHearingDistanceSquared = 800000;
constexpr double kRisePeriodMs = 3000;
constexpr double kRiseHeight = 100;
constexpr uint32_t kGlowFrameMs = 65;
constexpr int32_t kGlowFrames = 15;
constexpr int32_t kGlowSide = 150;
constexpr uint32_t kBurstFrameMs = 100;
constexpr uint32_t kRiseStartMs = 1001;
constexpr uint32_t kRiseEndMs = 2000;
constexpr uint32_t kOwnShowMs = 9999;  // the own man's show ends once more has passed

// The second effect of the kind: kinds 0 and 2 the large burst, 1 and 3 the small one.
struct TBurst {
  int32_t Frames;
  int32_t Side;
  int32_t DX, DY;
  int32_t LastFigureFrame;  // the figure is drawn up to this frame of the burst
  const char* Sound;
  const char* Archive;
  const char* Entry;
};
constexpr TBurst kLargeBurst{16, 180, -90, -160, 8, "391308b", "pic\\KongFu4.mrg", "242"};
constexpr TBurst kSmallBurst{12, 150, -75, -130, 7, "391801a", "pic\\KongFu.mrg", "002"};

const TBurst& BurstOf(uint8_t Kind) {
  return Kind == 1 || Kind == 3 ? kSmallBurst : kLargeBurst;
}

struct TCaption {
  int32_t Wrap;
  int32_t DX;
};
constexpr std::array<TCaption, 4> kCaptions{{{50, -20}, {50, -20}, {100, -35}, {80, -20}}};

bool IsOwn(const Tvr_Man& Man) {
  return Man.IsOwnMan();
}

void EndModal(const Tvr_Man& Man) {
  if (IsOwn(Man) && MenuHandler) MenuHandler->SetModal(false, nullptr);
}

// The squared distance from the own man is below the hearing distance; no
// own man, no sound.
bool WithinHearing(const Tvr_Man& Man) {
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  if (!own) return false;
  const int64_t dx = static_cast<int64_t>(Man.FX) - own->FX;
  const int64_t dy = static_cast<int64_t>(Man.FY) - own->FY;
  return dx * dx + dy * dy < kHearingDistanceSquared;
}

// Entry Name of the open archive as a sprite; an absent or damaged entry
// gives an empty one (nothing drawn, the show runs on).
std::unique_ptr<Tvr_Mem8bit> LoadArtSprite(Tvr_MrgFile& Archive, const char* Name) {
  auto pic = std::make_unique<Tvr_Mem8bit>();
  const int32_t index = Archive.IndexOf(Name);
  if (index < 0) return pic;
  try {
    Archive.Seek(index, 0);
    pic->LoadFromMrg(Archive, index);
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("travel-art picture ") + Name + " of " + Archive.Path + ": " + e.what());
    pic = std::make_unique<Tvr_Mem8bit>();
  }
  return pic;
}

// The travel request of the own man's show: the chosen place for kinds 0
// and 2, the landing without a place for kinds 1 and 3; then the belt slot
// the cursor holds is emptied. Once per show.
void SendOwnTravelRequest(Tvr_Man& Man) {
  if (!IsOwn(Man) || !vr_Role1 || vr_Role1->FTravelFlag != 0) return;
  if (vr_MsgSender) {
    if (Man.FArtStyle == 1 || Man.FArtStyle == 3)
      vr_MsgSender->SendPlaceMemory(33, 0);
    else
      vr_MsgSender->SendPlaceMemory(30, vr_Role1->FChosenPlace);
  }
  vr_Role1->FTravelFlag = 1;
  if (vr_Cursor && vr_Cursor->BeltSlot != 255) vr_Role1->ClearBeltSlot(vr_Cursor->BeltSlot);
}

// A missing effect archive: the show cannot run, so the state ends at once
// and the own man still travels.
void AbandonShow(Tvr_Man& Man, const char* Message) {
  ShowDisplayMessage(Message);
  Man.FArtKind = 0;
  Man.FAction = 0;
  EndModal(Man);
  SendOwnTravelRequest(Man);
}

void AddArtFrame(const Tvr_Mem8bit* Pic, int32_t Frame, int32_t Side, int32_t X, int32_t Y) {
  if (!Pic || !Pic->Pixels || !BackBuffer.Pixels) return;
  BackBuffer.DrawPicRectAdd(X, Y, *Pic, TRect{0, Frame * Side, Side, Frame * Side + Side}, 1);
}

void DrawShow(Tvr_Man& Man, int32_t VL, int32_t VT, const TManFigureDraw& Figure, bool Small) {
  if (Man.FAction != 5) return;
  const uint8_t kind = Man.FArtStyle;
  const TBurst& burst = BurstOf(kind);
  const int32_t sx = Man.FX - VL;
  AddArtFrame(Man.FArtPic1.get(), Man.FArtFrame, kGlowSide, sx - kGlowSide / 2, Man.FAnchorX - VT - kGlowSide / 2);
  const int32_t sy = Man.FAnchorY - VT;
  if (Man.FArtFrame2 <= burst.LastFigureFrame) {
    TManFigureDraw body = Figure;
    body.X = sx;
    body.Y = sy;
    body.Lift = 0;
    body.LiftMode = 0;
    body.Man = &Man;
    body.Code = Man.GetFigureCode();
    bool special = false;
    if (Man.FSpecialLook) {
      body.Code = Man.FSpecialLookId;
      special = Man.FSpecialLookId >= 10000;
    }
    body.Kind = static_cast<uint8_t>((special ? 2 : 0) + (Small ? 1 : 0));
    ManDrawFigure(body);
    if (kind < kCaptions.size()) {
      const std::string caption = ManKungFuCaption(kind);
      TManTextLine line;
      line.X = sx + kCaptions[kind].DX;
      line.Y = sy - 50;
      line.Fore = 0xFFE0;
      line.LineHeight = 16;
      line.Wrap = kCaptions[kind].Wrap;
      line.Text = caption;
      ManDrawText(line);
    }
  }
  if (Man.FArtElapsed > kRiseEndMs && Man.FArtFrame2 < burst.Frames)
    AddArtFrame(Man.FArtPic2.get(), Man.FArtFrame2, burst.Side, sx + burst.DX, sy + burst.DY);
}

}  // namespace man_travel_art_detail

std::string ManKungFuCaption(uint8_t Kind) {
  // Kinds 0, 1 and 3 name their travel art in this project's own words;
  // kind 2 is the device.
  switch (Kind) {
    case 0:
      return GBK("神行千里");
    case 1:
      return GBK("缩地成寸");
    case 2:
      return GBK("挪动时空仪");
    case 3:
      return GBK("踏雪无痕");
    default:
      return {};
  }
}

void SetManKungFuState(Tvr_Man& Man, uint8_t Value, uint8_t Kind) {
  using namespace man_travel_art_detail;
  if (Value != 0 && Kind > 3) throw vd::RangeError("travel-art kind " + std::to_string(Kind));
  Man.FArtKind = Value;
  Man.FArtMarked = 0;
  if (Value == 0) {
    EndModal(Man);
    Man.FAction = 0;
    return;
  }
  Man.FArtStyle = Kind;
  Man.FAnchorY = Man.FY;
  if (IsOwn(Man) && vr_Role1) vr_Role1->FTravelFlag = 0;
  Man.FArtPic1.reset();
  Man.FArtPic2.reset();
  Man.FArtStart = vr_NowTime;
  Man.FAnchorX = Man.FY;
  Man.FArtFrame = 0;
  Man.FArtFrame2 = 0;

  if (!platform::FileExists(DataRoot + "pic\\KongFu3.mrg")) {
    AbandonShow(Man, "No Kongfu3.mrg");
    return;
  }
  {
    auto archive = Tvr_MrgFile::OpenOrEmpty("pic\\KongFu3.mrg");
    Man.FArtPic1 = LoadArtSprite(*archive, "179");
  }
  const TBurst& burst = BurstOf(Kind);
  if (!platform::FileExists(DataRoot + burst.Archive)) {
    // The game names the large burst's archive for both.
    AbandonShow(Man, "No Kongfu4.mrg");
    return;
  }
  {
    auto archive = Tvr_MrgFile::OpenOrEmpty(burst.Archive);
    Man.FArtPic2 = LoadArtSprite(*archive, burst.Entry);
  }
  Man.FAction = 5;
  Man.FArtElapsed = 0;
  if (WithinHearing(Man)) PlaySoundEffect("120402b", true);
}

void UpdateManKungFuState(Tvr_Man& Man) {
  using namespace man_travel_art_detail;
  if (Man.FArtKind == 0) return;
  const uint32_t now = vr_NowTime;
  if (static_cast<int32_t>(now - Man.FArtStart) < 0) return;
  if (QMFight) {
    Man.FArtKind = 0;
    EndModal(Man);
    Man.FAction = 0;
    return;
  }
  const uint32_t elapsed = now - Man.FArtStart;
  Man.FArtElapsed = elapsed;
  uint32_t frame = elapsed / kGlowFrameMs;
  if (frame > 255) frame = 0;
  while (frame >= static_cast<uint32_t>(kGlowFrames)) frame -= 12;
  Man.FArtFrame = static_cast<uint8_t>(frame);

  if (elapsed >= kRiseStartMs && elapsed <= kRiseEndMs) {
    const double angle = static_cast<double>(elapsed) / kRisePeriodMs * std::numbers::pi / 2;
    const int32_t rise = static_cast<int32_t>(std::nearbyint(std::sin(angle) * kRiseHeight));
    Man.FAnchorY = Man.FAnchorX - rise;
    return;
  }
  if (elapsed <= kRiseEndMs) return;

  const TBurst& burst = BurstOf(Man.FArtStyle);
  if (Man.FArtPic2) {
    if (!Man.FArtMarked) {
      if (WithinHearing(Man)) PlaySoundEffect(burst.Sound, true);
      Man.FArtMarked = 1;
    }
    uint32_t frame2 = (elapsed - kRiseEndMs) / kBurstFrameMs;
    if (frame2 > 255) frame2 = 0;
    Man.FArtFrame2 = static_cast<uint8_t>(frame2);
    if (Man.FArtFrame2 >= burst.Frames) {
      SendOwnTravelRequest(Man);
      Man.FArtPic2.reset();
    }
  }
  if (vr_Role1 && vr_Role1->FTravelFlag == 1 && elapsed > kOwnShowMs && IsOwn(Man)) EndOwnKungFuShow(Man);
}

void EndOwnKungFuShow(Tvr_Man& Man) {
  using namespace man_travel_art_detail;
  if (vr_Role1) vr_Role1->FTravelFlag = 0;
  Man.FArtKind = 0;
  EndModal(Man);
  Man.FAction = 0;
  Man.SetY(Man.FAnchorX);
  Man.SetVisible(1);
}

void DrawManKungFu(Tvr_Man& Man, int32_t ViewLeft, int32_t ViewTop, const TManFigureDraw& Figure) {
  man_travel_art_detail::DrawShow(Man, ViewLeft, ViewTop, Figure, false);
}

void DrawManKungFuSmall(Tvr_Man& Man, int32_t ViewLeft, int32_t ViewTop, const TManFigureDraw& Figure) {
  man_travel_art_detail::DrawShow(Man, ViewLeft, ViewTop, Figure, true);
}
