// The riddle lanterns of the lantern festival and their event.
#include <algorithm>

#include "base/file_log.h"
#include "data/item_table.h"
#include "features/events/guess_light_handler.h"
#include "features/minigames/marn_stitch_qa.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "resources/cache_pic_db.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

// -- The lantern ------------------------------------------------------------------

void TMarn_GuessLight::HoverTest(int32_t VX, int32_t VY) {
  // Drawing comes first because it also advances the swing; the hover test after it may return
  // early. The claim is unconditional, so of two overlapping lanterns the one tested later gets
  // the mouse.
  DrawLantern(VX, VY);
  const int32_t sx = FX - VX, sy = FY - VY;
  if (FActive) DrawMark(1, sx + 45, sy + 90);
  if (!MenuHandler || !vr_CachePicDB) return;
  const int32_t mx = MenuHandler->FMouseX, my = MenuHandler->FMouseY;
  // The rectangle test comes first and keeps the coordinates handed to IsOpaqueAt within 0..94 and
  // 0..203.
  if (mx >= sx && mx < sx + kWidth && my >= sy && my < sy + kHeight &&
      vr_CachePicDB->IsOpaqueAt(FPicture, mx - sx, my - sy))
    MenuHandler->FHoverObject = this;
}

void TMarn_GuessLight::DrawLantern(int32_t VX, int32_t VY) {
  // The swing advances by one frame at most per draw, 0 to 4 and back to 0, and FBlink flips with
  // it. Lanterns that are not drawn stand still.
  if (vr_NowTime - FFrameTick > kFrameMs) {
    FFrameTick = vr_NowTime;
    FFrame = FFrame >= kFrames - 1 ? 0 : FFrame + 1;
    FBlink = 1 - FBlink;
  }
  if (!vr_CachePicDB) return;
  // The frames lie one below the other in the picture: frame 3 is the strip from y 612 to 816.
  const TRect frame{0, kHeight * FFrame, kWidth, kHeight * FFrame + kHeight};
  vr_CachePicDB->DrawRectToSurface(FPicture, BackBuffer, FX - VX, FY - VY, frame, true);
}

void TMarn_GuessLight::DrawMark(int32_t Kind, int32_t /*X*/, int32_t /*Y*/) {
  // The client has no pictures for the head markers of men (kinds 1..4): the
  // marker frame blinks with the lantern, and nothing is drawn over the man.
  if (Kind < 1 || Kind > 4) return;
}

void TMarn_GuessLight::DrawHoverInfo() {
  if (!vr_MapCtrl) return;
  const int32_t x = FX - vr_MapCtrl->FViewX, y = FY - vr_MapCtrl->FViewY;
  const auto line = [&](int32_t Y, int32_t Wrap, uint16_t Back, const std::string& Text) {
    if (vr_Chinese && !Text.empty())
      vr_Chinese->DrawText16(x, Y, 0, 0xFFFF, Back, Wrap, 18, Text, BackBuffer, Back == 0);
  };
  // Rows are 20 pixels apart. A riddle of 40 bytes takes (40 + 15) / 16 = 3 lines, which puts the
  // answer at y + 100, the winner at y + 120 and the prize at y + 140.
  line(y + 40, 128, 31, FRiddleText);
  // The riddle takes a line for every 16 bytes begun.
  const int32_t lines = static_cast<int32_t>((FRiddleText.size() + 15) / 16);
  line(y + 40 + 20 * lines, 128, 0xF800, FAnswerText);
  // Without an answer text there is no winner or prize to show; a lantern that LoadAnswered marked
  // as answered ends here with its one line.
  if (FAnswerText.empty()) return;
  line(y + 60 + 20 * lines, 240, 31, GBK("答对者：") + FWinnerName);
  line(y + 80 + 20 * lines, 240, 0x0540, GBK("奖品：") + FPrizeName);
}

void TMarn_GuessLight::Click() {
  TMarn_GuessLightHandler* event = vr_GuessLightHandler;
  if (!event || event->FQuizOpen || !FActive) return;
  // The lantern is noted before the request goes out, so the number is already in place when a
  // reply is handled.
  event->FCurrentLantern = static_cast<uint8_t>(FIndex);
  if (vr_MsgSender) vr_MsgSender->SendCommand148(15, 0, FIndex, std::string());
}

// -- The event ------------------------------------------------------------------

const std::array<std::array<int32_t, 2>, TMarn_GuessLightHandler::kLanterns> TMarn_GuessLightHandler::LanternPlaces = {{
    {103, 760},  {213, 723},  {323, 677},  {447, 633},  {551, 597},  {655, 562},  {751, 528},
    {843, 497},  {928, 469},  {1022, 441}, {1114, 418}, {1256, 405}, {1326, 435}, {1405, 457},
    {1487, 485}, {1582, 516}, {1902, 636}, {2326, 785}, {2701, 913}, {2799, 945},
}};

// Each picture is looked up once and shared by number; without the picture cache it stays -1. The
// lanterns live by value in FLanterns, so their addresses hold for the handler's whole life, which
// the draw list and the hover object rely on.
TMarn_GuessLightHandler::TMarn_GuessLightHandler() {
  const int32_t lit = vr_CachePicDB ? vr_CachePicDB->GetPictureId("glt002") : -1;
  const int32_t plain = vr_CachePicDB ? vr_CachePicDB->GetPictureId("glt001") : -1;
  for (int32_t n = 1; n <= kLanterns; ++n) {
    TMarn_GuessLight& l = FLanterns[static_cast<size_t>(n - 1)];
    l.FX = LanternPlaces[static_cast<size_t>(n - 1)][0];
    l.FY = LanternPlaces[static_cast<size_t>(n - 1)][1];
    l.FIndex = n;
    l.FActive = 1;
    l.FFrame = 0;
    // Lanterns 1 to 11 get "glt002", 12 to 20 "glt001".
    l.FPicture = n <= 11 ? lit : plain;
  }
  FRiddles = LoadQuizFile(2);
}

TMarn_GuessLightHandler::~TMarn_GuessLightHandler() {
  // The global is emptied only while it still points here, so a successor already stored there
  // survives.
  if (vr_GuessLightHandler == this) vr_GuessLightHandler = nullptr;
  // The map view must not keep a lantern of a freed event under the mouse.
  if (MenuHandler && AsLantern(MenuHandler->FHoverObject)) MenuHandler->FHoverObject = nullptr;
}

// The handler must come from new, and neither it nor a lantern pointer may be used after this
// call.
void TMarn_GuessLightHandler::Release() {
  delete this;
}

TMarn_GuessLight* TMarn_GuessLightHandler::Lantern(int32_t N) {
  if (N < 1 || N > kLanterns) return nullptr;
  return &FLanterns[static_cast<size_t>(N - 1)];
}

// Only addresses are compared and Object is never dereferenced, so a pointer to an object of
// another type, or null, may be passed.
TMarn_GuessLight* TMarn_GuessLightHandler::AsLantern(const void* Object) {
  for (TMarn_GuessLight& l : FLanterns)
    if (static_cast<const void*>(&l) == Object) return &l;
  return nullptr;
}

const TMarn_QuizRd* TMarn_GuessLightHandler::Riddle(int32_t Number) const {
  // Record numbers start at 1. With no riddles loaded every number gives nullptr, which the
  // callers turn into an empty text or leave alone.
  if (Number < 1 || static_cast<size_t>(Number) > FRiddles.size()) return nullptr;
  return &FRiddles[static_cast<size_t>(Number - 1)];
}

void TMarn_GuessLightHandler::Draw(int32_t ViewX, int32_t ViewY) {
  if (!vr_MapCtrl || !vr_SceneCtrl || vr_SceneCtrl->FMapId != kRiddleMap) return;
  // The left and top margins are one lantern wide and high, so a lantern partly in view is still
  // queued. With ViewX 1000, x may run from 905 to 1895: lantern 9 at 928 passes, 8 at 843 and 17
  // at 1902 do not.
  for (TMarn_GuessLight& l : FLanterns)
    if (l.FX >= ViewX - TMarn_GuessLight::kWidth && l.FX <= ViewX + 895 && l.FY >= ViewY - TMarn_GuessLight::kHeight &&
        l.FY <= ViewY + 744)
      vr_MapCtrl->AddToDrawList(&l, 0, l.FX, l.FY);
}

void TMarn_GuessLightHandler::LoadAnswered(const std::string& Payload) {
  // Numbers beyond the twentieth lantern are left unread.
  const size_t pairs = std::min(Payload.size() / 2, static_cast<size_t>(kLanterns));
  for (size_t n = 0; n < pairs; ++n) {
    TMarn_GuessLight& l = FLanterns[n];
    l.FActive = 1;
    // Low byte first: the bytes 5 and 1 make 5 + 256 = 261.
    l.FRiddleNo = static_cast<uint8_t>(Payload[2 * n]) | static_cast<uint8_t>(Payload[2 * n + 1]) << 8;
    if (l.FRiddleNo > 0) {
      // A number beyond the loaded records still opens the lantern, but with an empty text, for
      // which DrawHoverInfo draws nothing.
      const TMarn_QuizRd* riddle = Riddle(l.FRiddleNo);
      l.FRiddleText = riddle ? riddle->Question : std::string();
    } else {
      l.FActive = 0;
      l.FRiddleText = GBK("已被答过！");
    }
  }
}

void TMarn_GuessLightHandler::SetRiddle(uint8_t Lantern, uint16_t Number) {
  // The parameter hides the method of the same name, hence this->.
  TMarn_GuessLight* l = this->Lantern(Lantern);
  if (!l) {
    WriteInfoLog("lantern riddle: lantern " + std::to_string(Lantern) + " refused");
    return;
  }
  const TMarn_QuizRd* riddle = Riddle(Number);
  l->FRiddleNo = Number;
  l->FRiddleText = riddle ? riddle->Question : std::string();
  // The old answer must go with the old riddle: DrawHoverInfo takes a filled answer text as the
  // sign of a solved one.
  l->FAnswerText.clear();
  l->FWinnerName.clear();
  l->FPrizeName.clear();
  l->FActive = 1;
}

void TMarn_GuessLightHandler::DisableLantern(uint8_t Lantern) {
  // The riddle number and texts stay, so a later ShowWinner can still look the riddle up.
  if (TMarn_GuessLight* l = this->Lantern(Lantern)) l->FActive = 0;
}

// Layout: lantern in byte 0, winner's id in bytes 1 to 4, prize item in bytes 5 and 6, low bytes
// first; further bytes are ignored.
void TMarn_GuessLightHandler::ShowWinner(const std::string& Payload) {
  if (Payload.size() < 7) {
    WriteInfoLog("lantern riddle: winner of " + std::to_string(Payload.size()) + " bytes refused");
    return;
  }
  // The step through uint8_t matters where char is signed: a byte of 0xFF would otherwise widen to
  // all ones and spoil the higher bytes of the id.
  const auto byteAt = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(Payload[i])); };
  TMarn_GuessLight* l = Lantern(static_cast<uint8_t>(Payload[0]));
  if (!l) return;
  const int32_t winner = static_cast<int32_t>(byteAt(1) | byteAt(2) << 8 | byteAt(3) << 16 | byteAt(4) << 24);
  const uint16_t prize = static_cast<uint16_t>(byteAt(5) | byteAt(6) << 8);
  l->FActive = 0;
  // The payload carries no riddle number; it comes from the last LoadAnswered or SetRiddle. If it
  // matches no record, the lantern keeps its texts.
  if (const TMarn_QuizRd* riddle = Riddle(l->FRiddleNo)) {
    l->FRiddleText = riddle->Question;
    l->FAnswerText = riddle->Answers[0];
  }
  if (vr_PlayerManager)
    if (const Tvr_Player* player = vr_PlayerManager->PlayerOfId(winner)) l->FWinnerName = player->GetName();
  const Item3Record* item = FindItemRecord(prize);
  l->FPrizeName = item ? item->Name.str() : std::string();
  // Only the winner's own client shows the notice.
  if (vr_Role1 && winner == vr_Role1->FMyId && vr_NoteForm) {
    const std::string& name = l->FPrizeName;
    vr_NoteForm->ShowNotice(GBK("获得奖品：") + name.substr(0, vd::GbkCutPoint(name, 74)), 0);
  }
}
