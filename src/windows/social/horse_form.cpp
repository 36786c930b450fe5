/*
 * Takes in the server's list of stabled horses, shows one at a time and asks for the shown one to
 * be handed out. HandleHorseStableList makes the window once, then calls LoadHorses and ShowStable
 * in that order. FRecords and FFees run in parallel, and FIndex selects the entry that Draw,
 * ShownFigure and Collect use. The arrows keep FIndex between 0 and FHighIndex.
 */
#include "windows/social/horse_form.h"

#include <algorithm>

#include "base/file_log.h"
#include "base/message_sink.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"
#include "world/people/horse.h"
#include "world/people/man.h"
#include "world/people/player_manager.h"

namespace horse_stable {

template <class TButton>
TButton* StableButton(Tvr_GrBasic* Parent, const char* Picture, int32_t L, int32_t T, int32_t W, int32_t H) {
  auto* b = MakeChild<TButton>(Parent);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->SetBounds(L, T, W, H);
  return b;
}

uint16_t StableWord(const std::string& P, size_t At) {
  // The low byte comes first, so 0x2C 0x01 reads as 300. Each char becomes unsigned before it is
  // widened; otherwise a byte from 0x80 up could turn negative and spoil the high half. The caller
  // makes sure that At + 1 lies inside P.
  return static_cast<uint16_t>(static_cast<uint8_t>(P[At]) | static_cast<uint8_t>(P[At + 1]) << 8);
}

void StableText(int32_t X, int32_t Y, const std::string& Text, int32_t Wrap, uint16_t Fore) {
  WidgetCanvas().DrawText(0, X, Y, 0, Fore, 0, Wrap, 20, Text, true);
}

}  // namespace horse_stable

using namespace horse_stable;

Tvr_HorseForm::Tvr_HorseForm() {
  SetBounds(120, 50, 599, 422);
  Picture = WidgetCanvas().PictureId("alf001");
  FOk = StableButton<Tvr_ModalButton>(this, "saf001", 165, 350, 56, 30);
  FOk->OnClick = [this] { Collect(); };
  FCancel = StableButton<Tvr_ModalButton>(this, "saf002", 365, 350, 56, 30);
  FLeft = StableButton<Tvr_Button>(this, "map011", 30, 310, 25, 25);
  FLeft->OnClick = [this] { PrevHorse(); };
  FRight = StableButton<Tvr_Button>(this, "map012", 545, 310, 25, 25);
  FRight->OnClick = [this] { NextHorse(); };
}

int32_t Tvr_HorseForm::FeeOfKind(uint8_t Kind) {
  // Kinds count from 1 and the table from 0. The range check comes first, so kind 0 can't wrap to
  // a huge index.
  return Kind >= 1 && Kind <= Tvr_Horse::kKinds ? Tvr_Horse::kHorseTable[Kind - 1u].StableFee : 0;
}

int32_t Tvr_HorseForm::FigureOfKind(uint8_t Kind) {
  return Kind >= 1 && Kind <= Tvr_Horse::kKinds ? Tvr_Horse::kHorseTable[Kind - 1u].Figure : 0;
}

int32_t Tvr_HorseForm::LoadHorses(const std::string& Payload) {
  FCount = 0;
  size_t at = 0;
  // The position moves only by whole records that were checked to fit, so the unsigned subtraction
  // can't wrap. A payload of 60 bytes gives two records and leaves 16 bytes for the log line
  // below.
  while (Payload.size() - at >= StableHorseRecord::kSize && FCount < kCapacity) {
    StableHorseRecord& r = FRecords[static_cast<size_t>(FCount)];
    r.Slot = static_cast<uint8_t>(Payload[at]);
    r.Kind = static_cast<uint8_t>(Payload[at + 1]);
    // The name field fills bytes 3 to 16 of the record. Capping the length at 14 keeps a larger
    // length byte from pulling the stamina at byte 17 into the name.
    const size_t length = std::min<size_t>(static_cast<uint8_t>(Payload[at + 2]), StableHorseRecord::kNameRoom);
    r.Name = Payload.substr(at + 3, length);
    r.Stamina = StableWord(Payload, at + 17);
    r.MaxStamina = StableWord(Payload, at + 19);
    r.Tameness = static_cast<uint8_t>(Payload[at + 21]);
    FFees[static_cast<size_t>(FCount)] = FeeOfKind(r.Kind);
    ++FCount;
    at += StableHorseRecord::kSize;
  }
  if (at < Payload.size())
    WriteInfoLog("stable list: " + std::to_string(Payload.size() - at) + " bytes past the kept horses ignored");
  // An empty list and a single horse both give 0 here, so code that reads a record checks FIndex
  // against FCount instead.
  FHighIndex = static_cast<uint8_t>(FCount > 0 ? FCount - 1 : 0);
  return FCount;
}

void Tvr_HorseForm::ShowStable() {
  // LoadHorses leaves FIndex alone, so it is reset here; an index kept from a longer list could
  // lie past the end of the new one.
  FIndex = 0;
  if (MenuHandler) MenuHandler->SetFocus(this);
}

void Tvr_HorseForm::PrevHorse() {
  if (FIndex > 0) --FIndex;  // the lowest index is always 0
}

void Tvr_HorseForm::NextHorse() {
  if (FIndex < FHighIndex) ++FIndex;
}

void Tvr_HorseForm::Collect() {
  if (FIndex < 0 || FIndex >= FCount) return;
  const int64_t fee = FFees[static_cast<size_t>(FIndex)];
  // Without a role the money counts as 0, so only a horse with no fee gets past the check. A fee
  // equal to the money is accepted.
  const int64_t money = vr_Role1 ? static_cast<int64_t>(vr_Role1->FMoney) : 0;
  if (fee > money) {
    vd::RaiseNotice(GBK("钱不够"), 0);
    return;
  }
  // The record's slot identifies the horse to the server, not its place in this list. Nothing is
  // taken from the money or the list here.
  if (vr_MsgSender) vr_MsgSender->SendCmd159_6(FRecords[static_cast<size_t>(FIndex)].Slot);
}

int32_t Tvr_HorseForm::ShownFigure() const {
  if (FIndex < 0 || FIndex >= FCount) return 0;
  const int32_t figure = FigureOfKind(FRecords[static_cast<size_t>(FIndex)].Kind);
  // Returning here keeps an unknown kind at 0, which Draw takes as no picture; the shift below
  // would turn it into figure 6.
  if (figure == 0) return 0;
  const Tvr_Man* own = Tvr_Role::OwnMan();
  const uint8_t code = own ? own->GetFigureCode() : 0;
  const bool shifted = (code >= 6 && code <= 8) || (code >= 132 && code <= 134);
  return shifted ? figure + 6 : figure;
}

void Tvr_HorseForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  const std::string* const title[4] = {&GBK("领"), &GBK("取"), &GBK("马"), &GBK("匹")};
  for (int32_t i = 0; i < 4; ++i)
    canvas.DrawText(2, Left + 136 + 100 * i, Top + 20, 1, 0xFFE0, 0, 24, 24, *title[i], true);
  StableText(Left + 80, Top + 100, GBK("马匹姓名"), 160, 0xFFE0);
  StableText(Left + 80, Top + 130, GBK("目前体力"), 160, 0xFFE0);
  StableText(Left + 80, Top + 160, GBK("最大体力"), 160, 0xFFE0);
  StableText(Left + 80, Top + 190, GBK("领取费用"), 160, 0xFFE0);
  StableText(Left + 80, Top + 220, GBK("驯服度"), 120, 0xFFE0);
  // The title and the row labels appear even with no horse; everything from here on needs a valid
  // record.
  if (FIndex < 0 || FIndex >= FCount) return;
  const StableHorseRecord& r = FRecords[static_cast<size_t>(FIndex)];
  const std::string values[5] = {r.Name, std::to_string(r.Stamina), std::to_string(r.MaxStamina),
                                 std::to_string(FFees[static_cast<size_t>(FIndex)]), std::to_string(r.Tameness)};
  for (int32_t i = 0; i < 5; ++i)
    StableText(Left + 160, Top + 100 + 30 * i, values[i], 20 * static_cast<int32_t>(values[i].size()), 0xFFFF);
  // Written as "2/4" for the second of four horses. With 8 pixels a byte, the start moves left as
  // the text grows, so its right edge stays at Left + 515.
  const std::string position = std::to_string(FIndex + 1) + "/" + std::to_string(FHighIndex + 1);
  const int32_t length = static_cast<int32_t>(position.size());
  StableText(Left + 515 - 8 * length, Top + 90, position, 8 * length, 0xFFFF);
  // The animation moves on by at most one frame per draw, however long the pause was, and runs
  // through frames 0 to 6 before it starts again.
  if (vr_NowTime - FFrameTime > kFrameMs) {
    FFrame = static_cast<uint8_t>(FFrame >= 6 ? 0 : FFrame + 1);
    FFrameTime = vr_NowTime;
  }
  if (const int32_t figure = ShownFigure(); figure != 0)
    canvas.DrawSpecialFrame(500, 320, TRect{}, figure, 1, 3, FFrame);
}

void Tvr_HorseForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void HandleHorseStableList(const std::string& Rest) {
  if (Rest.empty()) {
    vd::RaiseNotice(GBK("没有马匹可领"), 0);
    return;
  }
  // Checked before the window is made or loaded, so a payload too short for one horse leaves an
  // earlier list as it was.
  if (Rest.size() < StableHorseRecord::kSize) {
    WriteInfoLog("stable list refused: no whole horse record");
    return;
  }
  if (!vr_HorseForm) {
    vr_HorseForm = new Tvr_HorseForm();
    if (MenuHandler) MenuHandler->RegisterForm(vr_HorseForm);
  }
  vr_HorseForm->LoadHorses(Rest);
  vr_HorseForm->ShowStable();
}

bool CanUseIceTalisman() {
  const Tvr_Player* player = Tvr_Role::OwnPlayer();
  if (!player || player->FSchoolId != 36 || !vr_Role1) return false;
  // One matching skill is enough: 3607 at level 49 together with 3616 at level 50 gives true.
  for (const LearnedSkillEntry& s : vr_Role1->FSkills)
    if ((s.SkillId == 3607 || s.SkillId == 3616) && s.Level >= 50) return true;
  return false;
}
