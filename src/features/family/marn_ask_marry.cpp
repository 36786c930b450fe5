// The proposal question: the asked player says yes or no; before a yes
// leaves, the marital state and the school's rules are tested. Unanswered,
// the question says no by itself after five minutes.
#include "features/family/marn_name_lists.h"
#include "features/family/marn_wedding_forms.h"
#include "features/family/marn_wedding_kit.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/menu_helpers.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"

using namespace wedding_kit;

namespace {

constexpr uint8_t kYes = 1, kNo = 2;

// A school whose disciples marry only with exactly one of an item.
struct TMarriageRule {
  uint16_t School;
  int32_t ItemId;
};
constexpr TMarriageRule kLayDisciple{10, 50060};
// Marrying makes the disciples of these schools leave them, unless they hold the item.
constexpr TMarriageRule kDefectionRules[] = {{19, 50521}, {23, 50606}};

bool HoldsExactlyOne(int32_t ItemId) {
  return vr_Role1 && vr_Role1->HasItemCount(ItemId, 2, 1);
}

}  // namespace

TMarn_AskMarry::TMarn_AskMarry() {
  Visible = 0;
  SetBounds(222, 100, 352, 255);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId("mag008");
  FAcceptButton = MakeChild<Tvr_Button>(this);
  FAcceptButton->Picture = canvas.PictureId("Buy002");
  FAcceptButton->SetBounds(83, 182, 56, 30);
  FAcceptButton->OnClick = [this] { Accept(); };
  FRefuseButton = MakeChild<Tvr_Button>(this);
  FRefuseButton->Picture = canvas.PictureId("Buy003");
  FRefuseButton->SetBounds(217, 182, 56, 30);
  FRefuseButton->OnClick = [this] { Refuse(); };
}

TMarn_AskMarry::~TMarn_AskMarry() {
  if (vr_AskMarry == this) vr_AskMarry = nullptr;
}

void TMarn_AskMarry::AskFrom(const std::string& Question) {
  FQuestion = Question;
  FShownAt = vr_NowTime;
  SetVisible(true);
  TakeModality(*this);
}

void TMarn_AskMarry::Accept() {
  if (vr_Role1 && (vr_Role1->FSpouseId != 0 || !name_lists::TrimSpaces(vr_Role1->FSpouseName).empty())) {
    Notice(GBK("你已婚"));
    return Close();
  }
  const Tvr_Player* own = Tvr_Role::OwnPlayer();
  const uint16_t school = own ? own->FSchoolId : 0;
  if (school == kLayDisciple.School && !HoldsExactlyOne(kLayDisciple.ItemId)) {
    Notice(GBK("俗家弟子才能结婚"));
    return Close();
  }
  for (const TMarriageRule& rule : kDefectionRules) {
    if (school != rule.School || HoldsExactlyOne(rule.ItemId)) continue;
    if (!vr_ConfirmForm) return;
    vr_ConfirmForm->Confirm(0, GBK("贵门派结婚会触发叛派，确定要结婚吗？"), [](bool Ok, int32_t) {
      if (vr_AskMarry) vr_AskMarry->DefectionConfirmed(Ok);
    });
    return;
  }
  Answer(kYes);
}

void TMarn_AskMarry::DefectionConfirmed(bool Ok) {
  Answer(Ok ? kYes : kNo);
}

void TMarn_AskMarry::Refuse() {
  Answer(kNo);
}

void TMarn_AskMarry::Answer(uint8_t Yes) {
  SendMarriage(7, IntToBytesLE(FProposerId) + std::string(1, static_cast<char>(Yes)));
  Close();
}

void TMarn_AskMarry::Close() {
  if (vr_AskMarry == this) vr_AskMarry = nullptr;
  CloseForm(*this);
}

void TMarn_AskMarry::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  Text(0, Left + 170, Top + 48, 0, 0xFFE0, 144, FQuestion);
}

void TMarn_AskMarry::Paint(Tvr_MenuHandler& Manager) {
  // A hidden question is not drawn and so does not run out.
  if (!Visible) return;
  if (vr_NowTime - FShownAt > kAnswerTimeMs) return Refuse();
  PaintWindow(Manager);
}
