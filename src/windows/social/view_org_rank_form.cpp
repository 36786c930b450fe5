#include "windows/social/view_org_rank_form.h"

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "base/message_sink.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "ui/widget_colours.h"
#include "world/own/role.h"
#include "world/people/org_manager.h"

namespace view_org_rank_detail {

using widget_colour::kDarkText;
using widget_colour::kWhite;
constexpr uint16_t kBeastColour = 0x07E0;
constexpr std::array<TPoint, Tvr_ViewOrgRankForm::kPosts> kPostPlaces = {{{266, 128},
                                                                          {194, 198},
                                                                          {346, 198},
                                                                          {194, 268},
                                                                          {346, 268},
                                                                          {194, 294},
                                                                          {346, 294},
                                                                          {42, 366},
                                                                          {194, 366},
                                                                          {346, 366},
                                                                          {498, 366},
                                                                          {42, 392},
                                                                          {194, 392},
                                                                          {346, 392},
                                                                          {498, 392}}};
// Labels (0-based) of each post kind 1..4: first and one past the last.
constexpr std::array<std::pair<int32_t, int32_t>, 5> kKindLabels = {{{0, 0}, {0, 1}, {1, 3}, {3, 7}, {7, 15}}};
constexpr std::array<int32_t, 3> kNumberTops = {63, 80, 97};
// The site whose owner asks for the feeding value, and the sites whose
// owners feed the beast.
constexpr int32_t kFeedValueSite = 9;
constexpr int32_t kFeedingSites = 8;

Tvr_FixedLabel* MakeRankLabel(Tvr_GrBasic* Parent, int32_t X, int32_t Y, uint16_t Font, bool Keyed) {
  Tvr_FixedLabel* label = MakeChild<Tvr_FixedLabel>(Parent);
  label->SetBounds(X, Y, Tvr_ViewOrgRankForm::kNameLabelWidth, 20);
  label->SetFontColor(Font);
  label->SetBackColor(0);
  label->SetFontSize(0);
  label->Transparent = Keyed ? 1 : 0;
  return label;
}

}  // namespace view_org_rank_detail

Tvr_ViewOrgRankForm::Tvr_ViewOrgRankForm() {
  SetBounds(65, 37, 692, 500);
  SetBorder(8);
  Picture = org_windows::PairPicture("org004");
  FNameLabel = view_org_rank_detail::MakeRankLabel(this, 266, 40, view_org_rank_detail::kWhite, true);
  for (size_t i = 0; i < FNumberLabels.size(); ++i)
    FNumberLabels[i] = view_org_rank_detail::MakeRankLabel(this, 266, view_org_rank_detail::kNumberTops[i],
                                                           view_org_rank_detail::kDarkText, true);
  for (TMarn_Label*& label : FPostLabels) {
    label = MakeChild<TMarn_Label>(this);
    label->SetFontColor(view_org_rank_detail::kWhite);
    label->SetBackColor(0);
    label->SetFontSize(0);
    label->Transparent = 1;
    label->SetShowHint(true);
  }
  LayoutPosts();
  FViewRulesButton = MakeChild<Tvr_ModalButton>(this);
  FViewRulesButton->Picture = org_windows::PairPicture("org005");
  FViewRulesButton->SetBounds(183, 426, 148, 28);
  FViewRulesButton->OnClick = [this] { ViewRulesClick(); };
  FChangeRankButton = MakeChild<Tvr_ModalButton>(this);
  FChangeRankButton->Picture = org_windows::PairPicture("org006");
  FChangeRankButton->SetBounds(353, 426, 148, 28);
  FChangeRankButton->OnClick = [this] { ChangeRankClick(); };
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = WidgetCanvas().PictureId("cls002");
  FCloseButton->SetBounds(640, 28, 16, 16);
  // The window frees itself from the click; the button must not hide it later.
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { CloseClick(); };

  FBeastFlag = false;
  const uint16_t myOrg = vr_Role1 ? vr_Role1->MyOrgId() : 0;
  if (vr_OrgManager && vr_MsgSender) {
    if (vr_StageCtrl && vr_StageCtrl->FBeastFeedValue == -1 &&
        static_cast<uint16_t>(vr_OrgManager->SiteOwner(view_org_rank_detail::kFeedValueSite)) == myOrg)
      vr_MsgSender->SendSeaZoneCommand(4, std::string());
    for (int32_t site = 1; site <= view_org_rank_detail::kFeedingSites; ++site) {
      const auto owner = static_cast<uint16_t>(vr_OrgManager->SiteOwner(site));
      if (owner == 0 || owner != myOrg) continue;
      vr_MsgSender->SendRaw(std::string{static_cast<char>(155), static_cast<char>(33)});
      FBeastFlag = true;
      break;
    }
  }
}

Tvr_ViewOrgRankForm::~Tvr_ViewOrgRankForm() {
  if (vr_ViewOrgRankForm == this) vr_ViewOrgRankForm = nullptr;
}

void Tvr_ViewOrgRankForm::LayoutPosts() {
  for (size_t i = 0; i < FPostLabels.size(); ++i) {
    FPostLabels[i]->SetBounds(view_org_rank_detail::kPostPlaces[i].X, view_org_rank_detail::kPostPlaces[i].Y,
                              kPostLabelWidth, 20);
    FPostLabels[i]->SetCaption(std::string());
  }
}

std::string Tvr_ViewOrgRankForm::SpacePad(int32_t Offset) {
  return std::string(static_cast<size_t>(Offset > 0 ? Offset / 8 : 0), ' ');
}

bool Tvr_ViewOrgRankForm::ParseEntries(const std::string& Entries, std::vector<TOrgRankEntry>& Out) {
  Out.clear();
  size_t pos = 0;
  // Each field is checked against what is left: a length running past the
  // payload refuses the whole list.
  auto take = [&](size_t n, std::string& into) {
    if (n > Entries.size() - pos) return false;
    into.assign(Entries, pos, n);
    pos += n;
    return true;
  };
  while (pos < Entries.size() && Out.size() < static_cast<size_t>(kPosts)) {
    TOrgRankEntry entry;
    std::string name, kind, tipLength;
    const size_t nameLength = static_cast<unsigned char>(Entries[pos++]);
    if (!take(nameLength, name) || !take(1, kind) || !take(1, tipLength) ||
        !take(static_cast<unsigned char>(tipLength[0]), entry.Tooltip))
      return false;
    entry.Name = SpacePad(CentreOffset(static_cast<int32_t>(nameLength), kPostLabelWidth)) + name;
    entry.PostKind = static_cast<uint8_t>(kind[0]);
    entry.NameLength = static_cast<uint8_t>(nameLength);
    Out.push_back(std::move(entry));
  }
  return true;
}

bool Tvr_ViewOrgRankForm::ShowRanks(const std::string& Entries, org_windows::TOrgAnswer Callback) {
  std::vector<TOrgRankEntry> entries;
  if (!ParseEntries(Entries, entries)) {
    WriteErrorLog("organisation rank list refused: an entry runs past the end of the message");
    return false;
  }
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
  FCallback = std::move(Callback);
  FEntries = std::move(entries);
  const std::string orgName = org_windows::OwnOrgName();
  FNameLabel->SetLeft(266 + CentreOffset(static_cast<int32_t>(orgName.size()), kNameLabelWidth));
  const std::array<int64_t, 3> numbers = {FNumberA, FNumberB, FNumberC};
  for (size_t i = 0; i < numbers.size(); ++i)
    FNumberLabels[i]->SetLeft(kNumbersEndX - 8 * org_windows::DecimalWidth(numbers[i]));
  return true;
}

void Tvr_ViewOrgRankForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  DrawPosts();
}

void Tvr_ViewOrgRankForm::DrawPosts() {
  FNameLabel->SetCaption(org_windows::OwnOrgName());
  FNumberLabels[0]->SetCaption(std::to_string(FNumberA));
  FNumberLabels[1]->SetCaption(std::to_string(FNumberB));
  FNumberLabels[2]->SetCaption(std::to_string(FNumberC));
  if (FBeastFlag) {
    Tvr_WidgetCanvas& canvas = WidgetCanvas();
    const std::string amount = std::to_string(vr_StageCtrl ? vr_StageCtrl->LastFeedingContribution : 0);
    canvas.DrawText(0, Left + 481, Top + 124, 0, view_org_rank_detail::kBeastColour, 0, 200, 15,
                    GBK("圣兽每单位喂养金额"), true);
    canvas.DrawText(0, Left + 623 - 8 * static_cast<int32_t>(amount.size()), Top + 140, 0,
                    view_org_rank_detail::kBeastColour, 0, 200, 15, amount, true);
    canvas.DrawText(0, Left + 629, Top + 140, 0, view_org_rank_detail::kBeastColour, 0, 200, 15, GBK("两"), true);
  }
  // The entries onto the first free label of their kind; the captions are
  // worked out first so that an unchanged label is not touched every frame.
  std::array<const TOrgRankEntry*, kPosts> shown{};
  for (const TOrgRankEntry& entry : FEntries) {
    if (entry.NameLength == 0 || entry.PostKind < 1 || entry.PostKind > 4) continue;
    const auto [first, end] = view_org_rank_detail::kKindLabels[entry.PostKind];
    for (int32_t i = first; i < end; ++i) {
      if (shown[static_cast<size_t>(i)]) continue;
      shown[static_cast<size_t>(i)] = &entry;
      break;
    }
  }
  for (size_t i = 0; i < FPostLabels.size(); ++i) {
    FPostLabels[i]->SetCaption(shown[i] ? shown[i]->Name : std::string());
    FPostLabels[i]->SetHint(shown[i] ? shown[i]->Tooltip : std::string());
  }
}

void Tvr_ViewOrgRankForm::Finish(bool SendClosed) {
  org_windows::CloseOrgWindow(this);
  if (vr_ViewOrgRankForm == this) vr_ViewOrgRankForm = nullptr;
  if (SendClosed) org_windows::SendDialogClosed();
}

void Tvr_ViewOrgRankForm::ViewRulesClick() {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  if (FCallback) FCallback(true, "ViewRule");
  Finish(false);
}

void Tvr_ViewOrgRankForm::ChangeRankClick() {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  if (FCallback) {
    if (org_windows::OwnOrgPost() == 1) {
      FCallback(true, "ChangeRank");
    } else {
      vd::RaiseNotice(GBK("第一位阶才能修改"), 0);
      FCallback(false, std::string());
    }
  }
  Finish(true);
}

void Tvr_ViewOrgRankForm::CloseClick() {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  if (FCallback) FCallback(false, std::string());
  Finish(true);
}
