// The apprentice's view of a master: his name, sect, sect features and
// introduction, the arts he teaches, the arts among them the player can learn
// now, and the answer to his invitation.
#include <algorithm>

#include "app/stage_ctrl.h"
#include "data/kf_manager.h"
#include "data/sect_features.h"
#include "features/professions/profession_window.h"
#include "features/professions/teach_rules.h"
#include "features/professions/wu_gon_train.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/button.h"
#include "ui/marn_scroll_bar.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"

using namespace teach_rules;

namespace wu_gon_train_info_detail {

constexpr int32_t kInfoRowTop = 201;
constexpr int32_t kInfoRowPitch = 21;
constexpr uint16_t kInfoPlain = 0xFFFF, kInfoCaption = 0xFFE0;

TMarn_ScrollBar* InfoBar(Tvr_GrBasic* Parent, int32_t X) {
  auto* bar = MakeChild<TMarn_ScrollBar>(Parent);
  bar->SetUpPicture("scr001");
  bar->SetDownPicture("scr002");
  bar->SetThumbPicture("scr003");
  bar->SetThumbBounds(static_cast<uint16_t>(X), 185, 27, 20);
  bar->SetUpButtonBounds(static_cast<uint16_t>(X), 169, 27, 16);
  // The down button stands 8 pixels above the bar's foot.
  bar->SetDownButtonBounds(static_cast<uint16_t>(X), 169 + 148 - 16 - 8, 27, 16);
  bar->SetBounds(X, 169, 27, 148);
  bar->VisibleRows = Ttolv_WuGonTrain::kShownRows;
  bar->SetItemCount(0);
  return bar;
}

// An art of a master's list passes when it asks for no combat experience or
// the own experience lies above what it asks.
bool Learnable(const Rtolv_TeachTable& T, uint16_t Id) {
  const int32_t need = LadderExperience(ArtPower(T, Id));
  // The comparison is strict: an art that needs 1000 fails at 1000 experience and passes at 1001.
  // Without a role, only arts that need nothing pass.
  return need == 0 || (vr_Role1 && vr_Role1->FCombatExp > static_cast<uint32_t>(need));
}

std::string SkillName(uint16_t Id) { return vr_KFManager ? vr_KFManager->GetSkillName(Id) : std::string(); }

}  // namespace wu_gon_train_info_detail

using namespace wu_gon_train_info_detail;

Ttolv_WuGonTrainInfo::Ttolv_WuGonTrainInfo() {
  SetBounds(25, 52, 750, 408);
  Visible = 0;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("teach01");
  // Taken once here, because Close clears FMasterView2, while the buttons below and the heading in
  // Draw must agree for as long as the window lives.
  FInvited = vr_CommandForm && vr_CommandForm->FMasterView2 != 0 ? 1 : 0;
  if (FInvited) {
    auto* accept = MakeChild<Tvr_Button>(this);
    accept->Picture = c.PictureId("yes001");
    accept->SetBounds(348, 80, 48, 20);
    accept->OnClick = [this] { Accept(); };
    auto* refuse = MakeChild<Tvr_Button>(this);
    refuse->Picture = c.PictureId("yes002");
    refuse->SetBounds(348, 120, 48, 20);
    refuse->OnClick = [this] { Refuse(); };
  }
  auto* close = MakeChild<Tvr_Button>(this);
  close->Picture = c.PictureId("cls002");
  close->SetBounds(685, 43, 16, 16);
  close->OnClick = [this] { Close(); };
  FMasterBar = InfoBar(this, 329);
  FLearnableBar = InfoBar(this, 658);
}

Ttolv_WuGonTrainInfo::~Ttolv_WuGonTrainInfo() {
  if (vr_WuGonTrainInfo == this) vr_WuGonTrainInfo = nullptr;
}

void Ttolv_WuGonTrainInfo::SetMasterRows(int32_t Count) { FMasterBar->SetItemCount(Count); }

// The texts are filled before the window goes modal and the learnable rows after it, so a missing
// teaching table still leaves the names and the introduction, with an empty right list.
void Ttolv_WuGonTrainInfo::ShowMasterInfo(const std::string& Text) {
  const int32_t queried = vr_CommandForm ? vr_CommandForm->FQueriedPlayerId : 0;
  if (const Tvr_Player* p = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(queried) : nullptr) {
    FMasterName = p->GetName().substr(0, vd::GbkCutPoint(p->GetName(), 16));
    FSectName = p->GetSchoolName();
  }
  FIntroduction = Text.substr(0, vd::GbkCutPoint(Text, Rtolv_TeachTable::kIntroductionBytes));
  ShowProfessionModal(this);
  const Rtolv_TeachTable* t = Table();
  if (!t) return;
  for (const Rtolv_MasterArt& art : t->MasterList) {
    // An Id of 0 ends the list, so entries behind a gap are not looked at. The size test keeps the
    // result at 31 rows at most.
    if (art.Id == 0 || FLearnable.size() >= static_cast<size_t>(kLearnableRows)) break;
    int32_t own = 0;
    // An art the player already has is judged by experience alone and is finished here either way;
    // the continue keeps a failed one from being tried again by name below.
    if (OwnLearnedLevel(art.Id, own)) {
      if (Learnable(*t, art.Id)) FLearnable.push_back({SkillName(art.Id), static_cast<uint16_t>(own)});
      continue;
    }
    int32_t row = -1;
    // The row is found by comparing names. The row < 0 condition stops at the first match, and -1
    // afterwards means the art is not a basic one.
    for (int32_t r = 0; r < kBasicArts && row < 0; ++r)
      if (art.Name == BasicArtName(r)) row = r;
    // Basic arts skip the experience test and show the player's own level in them. Any other art
    // that gets this far is not learned yet, so it is listed at level 0 if Learnable passes it.
    if (row >= 0) FLearnable.push_back({art.Name, static_cast<uint16_t>(OwnBasicLevel(row))});
    else if (Learnable(*t, art.Id)) FLearnable.push_back({SkillName(art.Id), 0});
  }
  FLearnableBar->SetItemCount(static_cast<int32_t>(FLearnable.size()));
}

void Ttolv_WuGonTrainInfo::Accept() { Answer(1); }

void Ttolv_WuGonTrainInfo::Refuse() { Answer(2); }

// The message body is five bytes: the pending master's id in four, then 1 for yes or 2 for no.
// FAnswered must be set before Close, which would otherwise send a refusal after the answer.
void Ttolv_WuGonTrainInfo::Answer(uint8_t Value) {
  FAnswered = 1;
  const int32_t master = vr_StageCtrl ? vr_StageCtrl->FPendingMasterId : 0;
  if (vr_MsgSender) vr_MsgSender->SendCmd153_17(Tvr_MsgSender::PackDWord(master) + std::string(1, static_cast<char>(Value)));
  Close();
}

void Ttolv_WuGonTrainInfo::Close() {
  // Copied first so that nothing after CloseProfessionWindow reads a member and depends on this
  // window still existing.
  const bool answered = FAnswered != 0;
  CloseProfessionWindow(vr_WuGonTrainInfo, this);
  // With both view flags down, the next window is built without answer buttons unless FMasterView2
  // is set again. The sect features likewise count as unknown until they are marked known afresh.
  if (vr_CommandForm) vr_CommandForm->FMasterView1 = vr_CommandForm->FMasterView2 = 0;
  if (vr_StageCtrl) vr_StageCtrl->FSchoolFeaturesKnown = 0;
  if (!answered && vr_MsgSender) {
    const int32_t master = vr_StageCtrl ? vr_StageCtrl->FPendingMasterId : 0;
    vr_MsgSender->SendCmd153_17(Tvr_MsgSender::PackDWord(master) + std::string(1, '\x02'));
  }
}

void Ttolv_WuGonTrainInfo::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPicture(c.PictureId("teach04"), Left + 55, Top + 65, true);
  c.DrawPicture(c.PictureId("teach04"), Left + 403, Top + 65, true);
  c.DrawPicture(c.PictureId("teach07"), Left + 55, Top + 160, true);
  c.DrawPicture(c.PictureId("teach07"), Left + 383, Top + 160, true);
  // An invitation takes the master's name from the stage controller's pending entry, not from
  // FMasterName, which ShowMasterInfo fills from the queried player.
  if (FInvited) {
    const std::string name = vr_StageCtrl ? vr_StageCtrl->FPendingMasterName : std::string();
    c.DrawText(0, Left + 69, Top + 48, 0, 2113, 0, 320, 16, name + GBK("要收你为徒 请点选愿意或不愿意"), true);
  } else {
    c.DrawText(0, Left + 69, Top + 48, 0, 2113, 0, 200, 16, FMasterName, true);
    c.DrawText(0, Left + 165, Top + 48, 0, 2113, 0, 200, 16, FSectName.empty() ? GBK("尚无门派") : FSectName, true);
  }
  c.DrawText(0, Left + 66, Top + 75, 0, 21, 0, 200, 16, GBK("门派特色:"), true);
  if (!vr_StageCtrl || vr_StageCtrl->FSchoolFeaturesKnown == 0) {
    c.DrawText(0, Left + 140, Top + 75, 0, 21, 0, 200, 16, GBK("尚无门派特色"), true);
  } else {
    // The first five features go in the left column and the rest in the right, 16 pixels apart: i
    // = 7 lands at x 233, y 73 + 16 * 2 = 105. Names count from 1 and values from 0, so that line
    // pairs name 8 with value 7.
    for (int32_t i = 0; i < kSectFeatures; ++i) {
      const int32_t x = i < 5 ? 140 : 233;
      const int32_t y = 73 + 16 * (i % 5);
      c.DrawText(0, Left + x, Top + y, 0, 21, 0, 200, 16,
                 SectFeatureName(i + 1) + std::to_string(vr_StageCtrl->FSchoolFeatures[static_cast<size_t>(i)]), true);
    }
  }
  c.DrawText(0, Left + 418, Top + 75, 0, 21, 0, 240, 16, FIntroduction, true);
  c.DrawText(0, Left + 64, Top + 170, 0, kInfoCaption, 0, 200, 16, GBK("师父所传授的武功"), true);
  c.DrawText(0, Left + 260, Top + 170, 0, kInfoCaption, 0, 200, 16, GBK("传授等级"), true);
  c.DrawText(0, Left + 393, Top + 170, 0, kInfoCaption, 0, 200, 16, GBK("目前能学到的武功"), true);
  c.DrawText(0, Left + 586, Top + 170, 0, kInfoCaption, 0, 200, 16, GBK("目前等级"), true);
}

void Ttolv_WuGonTrainInfo::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  Tvr_WidgetCanvas& c = WidgetCanvas();
  if (const Rtolv_TeachTable* t = Table()) {
    // The bar's count comes from outside through SetMasterRows, so it is capped at the table's
    // size before it bounds the index. With a count of 10 and TopRow 5, entries 5 to 9 are drawn
    // and two lines stay empty.
    const int32_t count = std::min<int32_t>(FMasterBar->ItemCount, Rtolv_TeachTable::kEntries);
    for (int32_t r = 0; r < Ttolv_WuGonTrain::kShownRows && FMasterBar->TopRow + r < count; ++r) {
      const Rtolv_MasterArt& a = t->MasterList[static_cast<size_t>(FMasterBar->TopRow + r)];
      c.DrawText(0, Left + 64, Top + kInfoRowTop + kInfoRowPitch * r, 0, kInfoPlain, 0, 270, 16, ListRow(a.Name, a.Level), true);
    }
  }
  const int32_t learnable = static_cast<int32_t>(FLearnable.size());
  for (int32_t r = 0; r < Ttolv_WuGonTrain::kShownRows && FLearnableBar->TopRow + r < learnable; ++r) {
    const Rtolv_LearnableTransWugon& l = FLearnable[static_cast<size_t>(FLearnableBar->TopRow + r)];
    c.DrawText(0, Left + 393, Top + kInfoRowTop + kInfoRowPitch * r, 0, kInfoPlain, 0, 270, 16, ListRow(l.Name, l.Level), true);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
