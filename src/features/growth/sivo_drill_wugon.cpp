/*
 * Lets the player share a pool of points among learned skills and queues the result as one network
 * message. SetKind picks the pool and must come before FillSkillList, which filters the skills by
 * kind and opens the window. A click on a row leads through the number prompt to NumberTyped,
 * which moves points from FPool to FAlloc; OkClick packs FAlloc and asks first when points are
 * left over. Both prompts answer through vr_SivoDrillWugon, which Close clears. A row takes points
 * only once ReceivePracticeCaps has stored a cap for its skill.
 */
#include "features/growth/sivo_drill_wugon.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/text_helpers.h"
#include "data/kf_learn_rule.h"
#include "data/kf_manager.h"
#include "features/economy/practice/pell_logout_study.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/scroll_bar.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace drill_wugon_detail {

constexpr int32_t kDwRowPitch = 21;
constexpr int32_t kDwRowHeight = 16;
constexpr int32_t kDwThumbMin = 78;
constexpr int32_t kDwPromptDigits = 16;
// The status counter of a knocked-out character.
constexpr size_t kDwFaintCounter = 9;

// Digits limits the length of the number prompt and matches the digit count of Pool: 6500 takes 4,
// 2500000 takes 7. SubCode becomes the second byte of the request. Heading and Notice are
// converted to GBK when shown.
struct DwKind {
  uint16_t Item;
  int32_t Pool;
  const char* Heading;
  const char* Notice;
  uint8_t SubCode;
  int32_t Digits;
};

// The position in this table is the kind number: item 28286 stands at index 4, so it is kind 4
// with a pool of 500000. Reordering rows would break the tests on FKind for 0, 1 to 8, 9 and 10,
// and kLastKind must not pass the last index.
constexpr std::array<DwKind, 11> kDwKinds = {{
    {58495, 10000, "武技天书", "使用「武技天书(满)」", 0x0E, 5},
    {63554, 2500000, "武学全书", "使用「武学全书(满)」", 0x5C, 7},
    {63576, 400000, "武学秘本", "使用「武学秘本(满)」", 0x5E, 6},
    {28285, 50000, "武曲周天丹(小)", "使用「武曲周天丹(小)」", 0x9E, 5},
    {28286, 500000, "武曲周天丹(中)", "使用「武曲周天丹(中)」", 0x9F, 6},
    {28287, 2000000, "武曲周天丹(大)", "使用「武曲周天丹(大)」", 0xA0, 7},
    {28288, 5000000, "武曲周天丹(特大)", "使用「武曲周天丹(特大)」", 0xA1, 7},
    {28309, 500000, "使用「究极周天丹」", "使用「究极周天丹」", 0xA7, 6},
    {28344, 6500, "使用「独尊周天丹」", "使用「独尊周天丹」", 0xC4, 4},
    {37849, 2000000, "使用「百家武学秘本」", "使用「百家武学秘本」", 0xC6, 7},
    {28348, 5000000, "使用「旷世内功丹」", "使用「旷世内功丹」", 0xC7, 7},
}};

constexpr uint16_t kDwKind9Arts[] = {1040, 1107, 1209, 1210, 1521, 1909, 2202, 2309, 2605, 2618,
                                     2620, 3205, 3308, 3607, 3800, 3843, 3869, 3874, 3898};
constexpr uint16_t kDwKind10Arts[] = {1001, 1102, 1201, 1501, 1900, 2202, 2301, 2501,
                                      2602, 3201, 3301, 3603, 3805, 3843, 3864};

// Null for a kind outside the table, such as the -1 KindOfItem gives for an unknown item;
// PoolOfKind then gives 0 and RequestHead an empty string.
const DwKind* DwKindOf(int32_t Kind) {
  return Kind >= 0 && Kind <= Tsivo_DrillWugon::kLastKind ? &kDwKinds[static_cast<size_t>(Kind)] : nullptr;
}

// Kinds 9 and 10 are limited to their own lists, searched from end to end, so the order of the ids
// does not matter. The other kinds accept any skill.
bool DwKindAllows(int32_t Kind, uint16_t SkillId) {
  if (Kind == 9) return std::find(std::begin(kDwKind9Arts), std::end(kDwKind9Arts), SkillId) != std::end(kDwKind9Arts);
  if (Kind == 10)
    return std::find(std::begin(kDwKind10Arts), std::end(kDwKind10Arts), SkillId) != std::end(kDwKind10Arts);
  return true;
}

void DwNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

bool DwInBattle() {
  return vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 2;
}

int32_t DwThumbMax(const Tsivo_DrillWugon& W) {
  return W.Height - 50;
}

}  // namespace drill_wugon_detail

using namespace drill_wugon_detail;

Tsivo_DrillWugon::Tsivo_DrillWugon() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  // Set before the children are made, because the down button's place and the thumb's lower limit
  // are worked out from Height.
  SetBounds(230, 85, 290, 300);
  SetBorder(8);
  Picture = canvas.PictureId("add011");
  FTrackPicture = canvas.PictureId("scr004");
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = canvas.PictureId("cls002");
  FCloseButton->SetBounds(337, 5, 16, 16);
  FCloseButton->OnClick = [this] { Close(); };
  FUpButton = MakeChild<Tvr_Button>(this);
  FUpButton->Picture = canvas.PictureId("scr007");
  FUpButton->SetBounds(344, 60, 12, 12);
  FUpButton->OnClick = [this] { ScrollUpClick(); };
  FDownButton = MakeChild<Tvr_Button>(this);
  FDownButton->Picture = canvas.PictureId("scr008");
  FDownButton->SetBounds(344, Height - 32, 12, 12);
  FDownButton->OnClick = [this] { ScrollDownClick(); };
  FOkButton = MakeChild<Tvr_Button>(this);
  FOkButton->Picture = canvas.PictureId(IsSimplifiedChinese(false) ? "log011s" : "log011");
  FOkButton->SetBounds(290, 260, 48, 20);
  FOkButton->OnClick = [this] { OkClick(); };
  FThumb = MakeChild<Tvr_ScrollButton>(this);
  FThumb->Picture = canvas.PictureId("scr005");
  FThumb->Axis = 1;
  FThumb->SetBounds(345, kDwThumbMin, 10, 10);
  FThumb->SetMinPos(kDwThumbMin);
  FThumb->SetMaxPos(DwThumbMax(*this));
  FThumb->OnMove = [this] { ThumbMoved(); };
  FThumb->OnRelease = [this] { UpdateThumb(); };
}

Tsivo_DrillWugon::~Tsivo_DrillWugon() {
  // Cleared only if it still points here: after Close the object may wait in the free queue while
  // a newer window already holds the pointer.
  if (vr_SivoDrillWugon == this) vr_SivoDrillWugon = nullptr;
}

int32_t Tsivo_DrillWugon::PoolOfKind(int32_t Kind) {
  const DwKind* k = DwKindOf(Kind);
  return k ? k->Pool : 0;
}

int32_t Tsivo_DrillWugon::KindOfItem(uint16_t ItemId) {
  for (size_t k = 0; k < kDwKinds.size(); ++k)
    if (kDwKinds[k].Item == ItemId) return static_cast<int32_t>(k);
  return -1;
}

std::string Tsivo_DrillWugon::RequestHead(int32_t Kind) {
  const DwKind* k = DwKindOf(Kind);
  // The braces build a string of exactly these two bytes; parentheses would mean a repeat count
  // and a character. The casts are needed for codes above 0x7F, such as 0x9E.
  return k ? std::string{static_cast<char>(0x31), static_cast<char>(k->SubCode)} : std::string();
}

void Tsivo_DrillWugon::SetKind(int32_t Kind) {
  FPool = PoolOfKind(Kind);
  if (vr_Commute) vr_Commute->QueueMessage(std::string{static_cast<char>(0x31), 0x10});
  FKind = Kind;
}

void Tsivo_DrillWugon::FillSkillList() {
  FNames.clear();
  FIds.clear();
  FLevels.clear();
  FProficiencies.clear();
  if (vr_Role1)
    for (const LearnedSkillEntry& s : vr_Role1->FSkills) {
      // Skill id 0 marks an empty entry. FKind is read here, so a kind set after this call would
      // not change the list.
      if (s.SkillId == 0 || !DwKindAllows(FKind, s.SkillId)) continue;
      // A missing manager still adds an empty name, so that the four lists keep the same length
      // and one index serves them all.
      FNames.push_back(vr_KFManager ? vr_KFManager->GetSkillName(s.SkillId) : std::string());
      FIds.push_back(s.SkillId);
      FLevels.push_back(s.Level);
      FProficiencies.push_back(s.Proficiency);
    }
  FRowCount = static_cast<int32_t>(FIds.size());
  FShownRows = FRowCount < FTopRow + kPageRows ? FRowCount : kPageRows;
  // The inner max keeps the upper bound from falling below 0 when the list is shorter than a page,
  // which std::clamp does not allow.
  FTopRow = std::clamp(FTopRow, 0, std::max(0, FRowCount - kPageRows));
  UpdateThumb();
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

// No member may be used once this returns, since without a menu handler the object is deleted on
// the spot. The modal state is given up only if this window holds it, so that another form's is
// left alone.
void Tsivo_DrillWugon::Close() {
  FNames.clear();
  FIds.clear();
  FLevels.clear();
  FProficiencies.clear();
  if (vr_SivoDrillWugon == this) vr_SivoDrillWugon = nullptr;
  if (MenuHandler) {
    if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
    SetVisible(false);
    MenuHandler->QueueFree(this);
    return;
  }
  delete this;
}

void Tsivo_DrillWugon::ScrollUpClick() {
  if (FTopRow > 0) --FTopRow;
  UpdateThumb();
}

void Tsivo_DrillWugon::ScrollDownClick() {
  // For a list no longer than a page the right side is 0 or less, so the top row stays at 0.
  if (FTopRow < FRowCount - kPageRows) ++FTopRow;
  UpdateThumb();
}

// The reverse of UpdateThumb. The division rounds down, so several thumb places share one top row;
// the thumb is left where it was dragged and is put on its row's exact place at release.
void Tsivo_DrillWugon::ThumbMoved() {
  const int32_t travel = DwThumbMax(*this) - kDwThumbMin;
  if (FRowCount > kPageRows && travel > 0) FTopRow = (FRowCount - kPageRows) * (FThumb->Top - kDwThumbMin) / travel;
}

void Tsivo_DrillWugon::UpdateThumb() {
  const int32_t travel = DwThumbMax(*this) - kDwThumbMin;
  // With Height 300 the thumb travels 172 pixels, from 78 to 250. Ten rows beyond a page and
  // FTopRow 5 give 78 + 172 * 5 / 10 = 164. The short-list case also avoids dividing by zero.
  FThumb->Top = FRowCount <= kPageRows ? kDwThumbMin : kDwThumbMin + travel * FTopRow / (FRowCount - kPageRows);
}

// Shared by the click and the hover test, so the row lit under the mouse is the one a click picks.
// Row 2 starts at Top + 122; the gap left by a pitch of 21 and a height of 16 belongs to no row.
TRect Tsivo_DrillWugon::RowBox(int32_t I) const {
  const int32_t y = Top + 80 + kDwRowPitch * I;
  return Rect(Left + 10, y, Left + 282, y + kDwRowHeight);
}

void Tsivo_DrillWugon::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  FSelected = -1;
  if (DwInBattle()) return DwNotice(GBK("战斗中不得执行本指令"));
  if (vr_Role1 && vr_Role1->FStatusCounters[kDwFaintCounter] > 30) return DwNotice(GBK("昏迷中......"));
  for (int32_t i = 0; i < FShownRows; ++i)
    if (RowBox(i).Contains(X, Y)) {
      FSelected = FTopRow + i;
      break;
    }
  // A row past the list (a short list scrolled) is no row.
  if (FSelected < 0 || FSelected >= FRowCount || static_cast<size_t>(FSelected) >= FAlloc.size()) {
    FSelected = -1;
    return;
  }
  // FAlloc is indexed by list row, as FIds and FLevels are, not by skill id.
  const auto row = static_cast<size_t>(FSelected);
  const uint16_t skill = FIds[row];
  if (vr_Role1 && vr_Role1->FCastrated == 1 && IsClosedToCastrated(skill))
    return DwNotice(GBK("自宫者不能再自修此武功"));
  // The row's earlier points go back to the pool before anything is asked: with 300 on the row and
  // 200 left, up to 500 can be typed. It also lets a row be changed when the pool stands at 0.
  // Cancelling the prompt does not restore the old points.
  FPool += FAlloc[row].Points;
  FAlloc[row] = {};
  if (FPool <= 0) return DwNotice(GBK("已无剩余点数！"));
  const auto cap =
      std::find_if(FCaps.begin(), FCaps.end(), [skill](const TPracticeCap& c) { return c.SkillId == skill; });
  // A skill without a cap record is refused with the same notice as one at its cap.
  if (cap == FCaps.end() || FLevels[row] >= cap->LevelCap) return DwNotice(GBK("该武功等级已达上限.."));
  FMaxInput = FPool;
  const int32_t ownLevel = vr_KFManager ? vr_KFManager->OwnSkillLevel(skill) : 0;
  // One level below the cap the input is also held to the proficiency still missing. With 600
  // missing, kinds 1 to 8 allow 601 and kind 0, counted in hundreds, allows 7. The difference is
  // taken in 64 bits and clamped before it is narrowed.
  if (FLevels[row] + 1 == cap->LevelCap && ownLevel >= 190) {
    const int64_t room = static_cast<int64_t>(cap->ProficiencyCap) - FProficiencies[row];
    if (FKind >= 1 && FKind <= 8) FMaxInput = static_cast<int32_t>(std::clamp<int64_t>(room + 1, INT32_MIN, INT32_MAX));
    if (FKind == 0) FMaxInput = static_cast<int32_t>(std::clamp<int64_t>(room / 100 + 1, INT32_MIN, INT32_MAX));
  }
  FMaxInput = FMaxInput > 0 ? std::min(FMaxInput, FPool) : 0;
  // Hidden while the prompt is up, because each paint of the visible window claims the modal state
  // for itself. NumberTyped shows it again.
  SetVisible(false);
  if (!vr_TextInputForm) return;
  const DwKind* k = DwKindOf(FKind);
  if (vr_TextInputForm->Edit && k) vr_TextInputForm->Edit->SetMaxLength(k->Digits);
  const std::string prompt =
      FKind == 0 ? GBK("    请输入武技值    可输入点数:0..") : GBK("    请输入熟练度    可输入点数:0..");
  // The callback captures nothing and looks the window up when the answer comes, since it may have
  // been closed by then.
  vr_TextInputForm->AskNumber(prompt + std::to_string(FMaxInput), 0, [](bool OK, int32_t Value) {
    if (vr_SivoDrillWugon) vr_SivoDrillWugon->NumberTyped(OK, Value);
  });
}

void Tsivo_DrillWugon::NumberTyped(bool OK, int32_t Value) {
  // The editor belongs to the shared prompt form, so the limit set for this kind is put back to 16
  // digits whatever the answer was.
  if (vr_TextInputForm && vr_TextInputForm->Edit) vr_TextInputForm->Edit->SetMaxLength(kDwPromptDigits);
  if (Value < 1 || Value > FMaxInput) {
    DwNotice(GBK("请输入正确数量"));
  } else if (OK && FSelected >= 0 && FSelected < FRowCount && static_cast<size_t>(FSelected) < FAlloc.size()) {
    // The row was emptied before the prompt opened, so taking Value from the pool keeps the sum of
    // pool and allocations unchanged.
    const auto row = static_cast<size_t>(FSelected);
    FAlloc[row] = {FIds[row], Value};
    FPool -= Value;
  }
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

void Tsivo_DrillWugon::OkClick() {
  // Each record is a 16-bit skill id and the points, 16-bit for kind 0 and 32-bit otherwise. Skill
  // 1040 with 500 points becomes 10 04 F4 01, or 10 04 F4 01 00 00. The pool of 10000 keeps kind 0
  // within 16 bits.
  std::string allocation;
  for (const TAllocation& a : FAlloc) {
    if (a.SkillId == 0 || a.Points <= 0) continue;
    allocation += PackWordLE(a.SkillId);
    allocation +=
        FKind == 0 ? PackWordLE(static_cast<uint16_t>(a.Points)) : PackDWordLE(static_cast<uint32_t>(a.Points));
  }
  if (allocation.empty()) return;
  const std::string request = RequestHead(FKind) + allocation;
  // A pool used up to the last point needs no question; otherwise the player must agree to lose
  // the rest.
  if (FPool == 0) return SendAllocation(request);
  SetVisible(false);
  if (!vr_ConfirmForm) return;
  vr_ConfirmForm->ConfirmText(request, FKind == 0 ? GBK("确定要放弃剩余武技值？") : GBK("确定要放弃剩余熟练度？"),
                              [](bool OK, const std::string& Request) {
                                if (vr_SivoDrillWugon) vr_SivoDrillWugon->GiveUpAnswered(OK, Request);
                              });
}

// A refusal leaves FAlloc and FPool as they were, so the player can go on sharing out. The send
// comes last because it closes the window.
void Tsivo_DrillWugon::GiveUpAnswered(bool OK, const std::string& Request) {
  SetVisible(true);
  if (MenuHandler) MenuHandler->SetModal(true, this);
  if (OK) SendAllocation(Request);
}

void Tsivo_DrillWugon::SendAllocation(const std::string& Request) {
  // Tested again here, as a battle may have begun since the row was clicked. In that case nothing
  // is queued, yet the window closes and the allocation is dropped with it.
  if (DwInBattle()) {
    DwNotice(GBK("战斗中不能使用"));
  } else {
    if (const DwKind* k = DwKindOf(FKind)) DwNotice(::platform::Utf8ToGbk(k->Notice));
    if (vr_Commute) vr_Commute->QueueMessage(Request);
  }
  Close();
}

void Tsivo_DrillWugon::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  // The background is widened by 90 columns: the picture's own last 100
  // columns go again at the right edge.
  c.DrawPictureRect(Picture, Left, Top, Rect(0, 0, Width - 10, Height), true);
  // With Width 290 the first draw covers offsets 0 to 280 and this one 280 to 380, which is why
  // buttons can sit at 337 to 345. A picture under 100 columns wide is taken from its column 0.
  const int32_t pictureWidth = c.PictureWidth(Picture);
  if (pictureWidth > 0)
    c.DrawPictureRect(Picture, Left + Width - 10, Top, Rect(std::max(0, pictureWidth - 100), 0, pictureWidth, Height),
                      true);
  // The track is put together from two cuts of one picture, rows 0 to 41 and 150 to 297, leaving
  // out the middle. The second starts one row before the first ends, so no gap shows.
  c.DrawPictureRect(FTrackPicture, Left + 353, Top + 85, Rect(0, 0, 10, 41), true);
  c.DrawPictureRect(FTrackPicture, Left + 353, Top + 125, Rect(0, 150, 10, 297), true);
  c.DrawText(0, Left + 10, Top + 50, 0, 0xFFE0, 0, 160, 20, GBK("武功名称"), true);
  c.DrawText(0, Left + 170, Top + 50, 0, 0xFFE0, 0, 120, 20, GBK("等级/熟练度"), true);
  c.DrawText(0, Left + 290, Top + 50, 0, 0xFFE0, 0, 80, 20, GBK("已分配/点"), true);
  c.DrawText(0, Left + 245, Top + 30, 0, 0x07E0, 0, 160, 20, GBK("剩余点数:") + std::to_string(FPool), true);
  if (const DwKind* k = DwKindOf(FKind))
    c.DrawText(2, Left + (FKind >= 8 ? 23 : 135), Top + 15, 0, 0x07FF, 0, 320, 24, ::platform::Utf8ToGbk(k->Heading),
               true);
  c.DrawText(0, Left + 10, Top + 270, 0, 0xFFFF, 0x0540, 340, 20,
             FKind == 0 ? GBK("※请选择要将武技值增加到那一套武功") : GBK("※请选择要将「熟练度」增加到那一套武功"),
             false);
  // Claimed at every paint, not just on opening; a form that needs the modal state has to have
  // this window hidden first.
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

void Tsivo_DrillWugon::DrawRow(int32_t Row, int32_t Entry, uint16_t Fore, uint16_t Back, bool Opaque) {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const auto e = static_cast<size_t>(Entry);
  const int32_t y = Top + 80 + kDwRowPitch * Row;
  // Counts 8 pixels to a character, which suits the plain digits passed here: 1234 ending at Left
  // + 282 starts at Left + 250.
  auto rightAligned = [&](int32_t End, const std::string& Text, uint16_t F, uint16_t B, bool O) {
    c.DrawText(0, End - 8 * static_cast<int32_t>(Text.size()), y, 0, F, B, 200, 20, Text, !O);
  };
  c.DrawText(0, Left + 10, y, 0, Fore, Back, 160, 20, TrimOuterSpaces(FNames[e]), !Opaque);
  rightAligned(Left + 194, std::to_string(FLevels[e]), Fore, Back, Opaque);
  rightAligned(Left + 282, std::to_string(FProficiencies[e]), Fore, Back, Opaque);
  if (e < FAlloc.size() && FAlloc[e].Points > 0)
    rightAligned(Left + 342, std::to_string(FAlloc[e].Points), 0xFFFF, 0x001F, true);
}

void Tsivo_DrillWugon::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  for (int32_t i = 0; i < FShownRows; ++i) {
    const int32_t entry = FTopRow + i;
    // Guards the list lookups in DrawRow when the shown rows reach past the end of the list.
    if (entry < 0 || entry >= FRowCount) break;
    if (RowBox(i).Contains(Manager.FMouseX, Manager.FMouseY))
      DrawRow(i, entry, 0xFFE0, 0xF800, true);
    else
      DrawRow(i, entry, 0xFFFF, 0, false);
    // Drawn a second time over the first pass without a background of its own, so a chosen row
    // under the mouse keeps the hover background.
    if (entry == FSelected) DrawRow(i, entry, 0xFFE0, 0, false);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

// Fills the caps of whichever window is open, this one before the other; with neither open the
// message is dropped. Records overwrite the table from index 0, and entries beyond the last one
// received keep their old values.
void ReceivePracticeCaps(const std::string& Body) {
  TPracticeCaps* caps = vr_SivoDrillWugon    ? &vr_SivoDrillWugon->FCaps
                        : vr_PellLogoutStudy ? &vr_PellLogoutStudy->FCaps
                                             : nullptr;
  if (!caps) return;
  TPayloadReader in(Body);
  for (size_t n = 0; !in.AtEnd(); ++n) {
    // The table holds 50 records; a further one ends the message.
    if (n >= caps->size()) throw vd::RangeError("practice caps: record " + std::to_string(n));
    // Eight bytes a record, read in this order: id, level cap, proficiency cap. A full table is
    // thus 400 bytes.
    TPracticeCap cap;
    cap.SkillId = in.UInt16();
    cap.LevelCap = in.UInt16();
    cap.ProficiencyCap = in.UInt32();
    (*caps)[n] = cap;
  }
}
