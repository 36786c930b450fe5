/*
 * Shows the guardian deity of the selected slot and turns the player's choices into requests. The
 * slot and its records belong to the stage controller; they are looked up again for each action
 * and each draw and are only read here. An action checks the record, then queues a 0x31 message or
 * opens a list menu, and closes the window. The point window keeps its allocation to itself until
 * the player confirms: points move between the free count and the six effects, and a single
 * request carries the result.
 */
#include "features/growth/sivo_god_angel.h"

#include "app/stage_ctrl.h"
#include "data/deity_figures.h"
#include "features/events/event_window_kit.h"
#include "features/growth/event_state.h"
#include "features/growth/list_menus.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/now_time.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/add_button.h"
#include "windows/items/guardian_deity_names.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace god_angel_detail {

constexpr uint16_t kStatueBase = 37185;
constexpr uint16_t kFlowerItem = 37185;
// Flowers are still accepted at a count of 8 and refused from 9.
constexpr uint8_t kFlowersMost = 9;
// Shown value per point of each effect; effects 3..6 count tenths of a per cent.
constexpr std::array<int32_t, 6> kPerPoint = {7, 11, 4, 4, 3, 3};

void AngelNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Without a stage controller the slot is 0, which SelectedDeityRecord rejects as no selection.
uint8_t AngelSlot() {
  return vr_StageCtrl ? vr_StageCtrl->SelectedGuardian : 0;
}

// The own man: the kind of the deity that follows him is his second figure
// overlay (the server's overlay message sets it).
const Tvr_Man* AngelOwnMan() {
  return vr_Mans ? vr_Mans->MyRole : nullptr;
}

const char* Pick(const char* Plain, const char* Simplified) {
  return IsSimplifiedChinese(false) ? Simplified : Plain;
}

// X and Y are screen positions and the window's Left and Top are not added, so a changed window
// position needs new numbers at the calls.
void AngelText(int32_t Font, int32_t X, int32_t Y, int32_t Fore, int32_t Back, const std::string& Text) {
  WidgetCanvas().DrawText(Font, X, Y, 0, Fore, Back, 250, 18, Text, true);
}

}  // namespace god_angel_detail

using namespace god_angel_detail;

// Works in whole numbers: effect 2 with 3 points gives 33, and effect 5 with 7 points gives 21
// tenths, shown as "2.1%". An effect outside 1..6 gives an empty text.
std::string GodAngelEffectValue(int32_t Effect, int32_t Points) {
  if (Effect < 1 || Effect > 6) return std::string();
  const int32_t v = kPerPoint[static_cast<size_t>(Effect - 1)] * Points;
  if (Effect <= 2) return std::to_string(v);
  if (v == 0) return "0%";
  // Quotient and remainder by 10 are the digits before and after the decimal point.
  return std::to_string(v / 10) + "." + std::to_string(v % 10) + "%";
}

const std::string& GodAngelEffectLabel(int32_t Effect) {
  static const std::array<std::string, 6> kLabels = {GBK("增加物理攻击力"), GBK("增加物理防御力"), GBK("增加反击率"),
                                                     GBK("增加爆击率"),     GBK("提高合成率"),     GBK("合成物品变２倍")};
  // The function returns a reference, so the empty text must outlive the call just as the labels
  // do.
  static const std::string kNone;
  return Effect >= 1 && Effect <= 6 ? kLabels[static_cast<size_t>(Effect - 1)] : kNone;
}

const Tvr_StageCtrl::TGuardianDeityRecord* SelectedDeityRecord() {
  // A slot of 1 or 2 also proves that the stage controller exists, because AngelSlot gives 0
  // without one. The access below relies on this test coming first.
  const uint8_t slot = AngelSlot();
  if (slot != 1 && slot != 2) return nullptr;
  const auto& r = vr_StageCtrl->GuardianDeityRecords[slot - 1u];
  // Kinds outside 1..6 count as an empty slot, so callers may use Kind for the figure and the name
  // without checking it again.
  if (r.Kind < 1 || r.Kind > 6) return nullptr;
  return &r;
}

// -- The deity window ------------------------------------------------------------------

TSivo_God_Angel::TSivo_God_Angel() {
  SetBounds(250, 60, 445, 410);
  SetBorder(8);
  Picture = WidgetCanvas().PictureId("m9_005");
  AddEventCloseButton(this, 415, 5, [this] { Close(); });
  AddEventButton(this, "m9_006", 30, 280, 77, 29, [this] { Offer(); });
  AddEventButton(this, "m9_007", 110, 280, 77, 29, [this] { OfferFlowers(); });
  AddEventButton(this, "m9_008", 30, 312, 77, 29, [this] { Follow(); });
  AddEventButton(this, Pick("m9_009", "m9_010"), 110, 312, 77, 29, [this] { Unfollow(); });
  AddEventButton(this, Pick("m9_011", "m9_012"), 30, 344, 77, 29, [this] { Possess(); });
  AddEventButton(this, "m9_013", 110, 344, 77, 29, [this] { EndPossession(); });
  AddEventButton(this, Pick("m9_014", "m9_015"), 332, 282, 50, 29, [this] { OpenPoints(); });
}

TSivo_God_Angel::~TSivo_God_Angel() {
  // Only the registered window empties the global; another instance leaves it alone.
  if (vr_GodAngel == this) vr_GodAngel = nullptr;
}

void TSivo_God_Angel::ShowModal() {
  SetVisible(true);
  OpenEventWindowModal(this);
}

void TSivo_God_Angel::Close() {
  CloseEventWindow(vr_GodAngel, this);
}

// The message is 0x31, the sub-code and, if asked for, the slot: following the deity of slot 2
// sends 31 8F 02. The window closes even when there is no connection object to queue the message.
void TSivo_God_Angel::SendAndClose(uint8_t SubCode, bool WithSlot) {
  std::string request{0x31, static_cast<char>(SubCode)};
  if (WithSlot) request += static_cast<char>(AngelSlot());
  if (vr_Commute) vr_Commute->QueueMessage(request);
  Close();
}

void TSivo_God_Angel::Offer() {
  if (!SelectedDeityRecord() || !vr_Role1) return;
  // Either of the two items is enough; the notice appears only when both are missing.
  if (vr_Role1->CountItemEntries(44093) == 0 && vr_Role1->CountItemEntries(44091) == 0)
    return AngelNotice(GBK("无物品可供奉"));
  // Nothing is sent here. The list menu of kind 32 takes over, and this window closes to make room
  // for it.
  FillListMenu(0, 32, std::string());
  Close();
}

void TSivo_God_Angel::OfferFlowers() {
  const auto* r = SelectedDeityRecord();
  if (!r || !vr_Role1) return;
  // The limit is tested before the bag, so a deity that has had its flowers gives that notice even
  // if the player holds none.
  if (r->Flowers >= kFlowersMost) return AngelNotice(GBK("已超过供奉次数"));
  if (vr_Role1->CountItemEntries(kFlowerItem) == 0) return AngelNotice(GBK("无物品可供花"));
  FillListMenu(0, 33, std::string());
  Close();
}

void TSivo_God_Angel::Follow() {
  const Tvr_Man* own = AngelOwnMan();
  if (!SelectedDeityRecord() || !own) return;
  // Any nonzero overlay means that some deity already follows, whichever slot it came from; it has
  // to be dismissed before another can follow.
  if (own->FOverlayB != 0) return AngelNotice(GBK("已有守护神跟随中"));
  SendAndClose(0x8F, true);
}

void TSivo_God_Angel::Unfollow() {
  const auto* r = SelectedDeityRecord();
  const Tvr_Man* own = AngelOwnMan();
  if (!r || !own) return;
  // The selected deity must be the one that follows: kind 3 is refused while the overlay is 5. As
  // Kind is never 0 here, an overlay of 0 is refused too.
  if (r->Kind != own->FOverlayB) return AngelNotice(GBK("非跟随之守护神"));
  SendAndClose(0x90, true);
}

void TSivo_God_Angel::Possess() {
  const auto* r = SelectedDeityRecord();
  if (!r) return;
  // Devotion 79 is refused with a notice and 80 passes. This test comes first, so a possession
  // already running ends the call silently only when devotion is high enough.
  if (r->Devotion < kPossessDevotion) return AngelNotice(GBK("虔诚度不足，神力附体失败。"));
  if (r->Possession != 0) return;
  SendAndClose(0x91, true);
}

void TSivo_God_Angel::EndPossession() {
  const auto* r = SelectedDeityRecord();
  if (!r || !AngelOwnMan()) return;
  // The deities are the own character's: the one whose record shows a
  // possession running is the deity that possesses the own man.
  if (r->Possession == 0) return;
  // This request carries no slot, unlike the other three: just 31 92.
  SendAndClose(0x92, false);
}

void TSivo_God_Angel::OpenPoints() {
  if (!SelectedDeityRecord()) return;
  // The point window is opened while the record is known to exist, because its constructor reads
  // the free points from it.
  EventWindowOnFirstUse(vr_GodAngelPoint).ShowModal();
  Close();
}

void TSivo_God_Angel::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const auto* r = SelectedDeityRecord();
  // Without a deity in the slot only the background is drawn.
  if (!r) return;
  AngelText(2, 483, 120, 0, 0x07E0, GBK("效果"));
  AngelText(2, 590, 120, 0, 0x07E0, GBK("影响"));
  for (int32_t i = 1; i <= 6; ++i) {
    // The six rows stand at 164 to 284 on the screen, 24 apart; effect i reads its points at index
    // i - 1.
    const int32_t y = 140 + 24 * i;
    AngelText(0, 483, y, 0xFFFF, 0xF800, GodAngelEffectLabel(i));
    AngelText(0, 610, y, 0xFFFF, 0xF800, GodAngelEffectValue(i, r->Points[static_cast<size_t>(i - 1)]));
  }
  AngelText(0, 483, 356, 0xFFFF, 0xF800, GBK("经验值"));
  AngelText(0, 535, 356, 0xFFFF, 0xF800, std::to_string(r->Experience) + "/100");
  AngelText(0, 483, 395, 0xFFFF, 0xF800, GBK("虔诚度"));
  AngelText(0, 586, 395, 0xFFFF, 0xF800, std::to_string(r->Devotion) + "/100");
  if (r->Experience > 0) {
    const int32_t bar = c.PictureId("Life07");
    // Full experience of 100 gives 152 pixels and 50 gives 76. The product is formed before the
    // division, as dividing first would give 0 for any value below 100.
    const TRect part = Rect(0, 0, r->Experience * 152 / 100, 33);
    c.DrawPictureRect(bar, 485, 330, part, true);
    c.DrawPictureRect(bar, 485, 332, part, true);
  }
}

void TSivo_God_Angel::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (const auto* r = SelectedDeityRecord()) {
    // At most one frame is advanced per paint, so after a long pause the animation goes on from
    // where it was instead of catching up. FFrame stays within 0..6.
    if (vr_NowTime - FFrameTick > kFrameMs) {
      FFrameTick = vr_NowTime;
      if (++FFrame >= kFrames) FFrame = 0;
    }
    const uint8_t kind = r->Kind;
    // The figure of kind 6 is placed 30 pixels lower than the others.
    WidgetCanvas().DrawSpecialFrame(380, kind == 6 ? 275 : 245, TRect{}, static_cast<int32_t>(DeityFigure(kind)), 1, 4, FFrame);
    WidgetCanvas().DrawText(2, 306, 313, 0, 0xFE04, 0, 250, 18, GuardianDeityName(kind), true);
    WidgetCanvas().DrawText(2, 416, 313, 0, 0xFE04, 0, 250, 18, std::to_string(r->Level), true);
  }
  // Focus and modality are taken on each paint while the window is visible. A window that must
  // give way to another form has to be hidden or closed.
  OpenEventWindowModal(this);
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

// -- The point window --------------------------------------------------------------------

TSivo_God_Angel_Point::TSivo_God_Angel_Point() {
  SetBounds(300, 60, 298, 354);
  SetBorder(8);
  Picture = WidgetCanvas().PictureId("m9_022");
  AddEventCloseButton(this, 260, 5, [this] { Close(); });
  AddEventButton(this, "saf001", 110, 277, 56, 30, [this] { Submit(); });
  for (int32_t i = 1; i <= 6; ++i) {
    Tvr_AddButton* plus = AddEventButton<Tvr_AddButton>(this, "lottery2", 198, 74 + 24 * i, 11, 11, nullptr);
    // The plus and minus buttons of a row share the effect number 1..6 as Id, and AddPoint and
    // RemovePoint subtract 1 from it to index the allocation.
    plus->Id = i;
    plus->OnAdd = [this](int32_t Effect) { AddPoint(Effect); };
    Tvr_AddButton* minus = AddEventButton<Tvr_AddButton>(this, "lottery3", 236, 74 + 24 * i, 11, 11, nullptr);
    minus->Id = i;
    minus->OnAdd = [this](int32_t Effect) { RemovePoint(Effect); };
  }
  // Read once. From here on FFree plus the sum of FAllocated stays equal to this number, as each
  // click moves one point between them.
  if (const auto* r = SelectedDeityRecord()) FFree = r->FreePoints;
}

TSivo_God_Angel_Point::~TSivo_God_Angel_Point() {
  if (vr_GodAngelPoint == this) vr_GodAngelPoint = nullptr;
}

void TSivo_God_Angel_Point::ShowModal() {
  SetVisible(true);
  OpenEventWindowModal(this);
}

void TSivo_God_Angel_Point::Close() {
  CloseEventWindow(vr_GodAngelPoint, this);
}

void TSivo_God_Angel_Point::AddPoint(int32_t Effect) {
  const auto* r = SelectedDeityRecord();
  if (!r || Effect < 1 || Effect > 6) return;
  int32_t& allocated = FAllocated[static_cast<size_t>(Effect - 1)];
  // The cap covers stored and newly allocated points together: with 60 stored, the ninth new point
  // still passes (60 + 8 = 68) and the tenth is refused (60 + 9 = 69).
  if (r->Points[static_cast<size_t>(Effect - 1)] + allocated > kEffectMost - 1)
    return AngelNotice(GBK("已达投点上限.."));
  // With no free points left the click is ignored without a notice.
  if (FFree <= 0) return;
  ++allocated;
  --FFree;
}

void TSivo_God_Angel_Point::RemovePoint(int32_t Effect) {
  if (Effect < 1 || Effect > 6) return;
  int32_t& allocated = FAllocated[static_cast<size_t>(Effect - 1)];
  // Only points allocated in this window can be taken back; those already in the record stay.
  if (allocated < 1) return;
  --allocated;
  ++FFree;
}

void TSivo_God_Angel_Point::Submit() {
  // The request is nine bytes: 0x31, 0x93, the slot and one count per effect in order 1..6. Two
  // points on effect 1 and one on effect 4 end it with 02 00 00 01 00 00. AddPoint's cap of 69
  // keeps a count within one byte.
  std::string request{0x31, static_cast<char>(0x93), static_cast<char>(AngelSlot())};
  int32_t total = 0;
  for (int32_t n : FAllocated) {
    request += static_cast<char>(n);
    total += n;
  }
  if (total == 0) return Close();
  if (!vr_ConfirmForm) return;
  // Hidden, the window skips Paint and so does not take modality back from the question. It is not
  // closed, because the callback holds this and the allocation must survive a No.
  SetVisible(false);
  vr_ConfirmForm->ConfirmText(request, GBK("确定点数分配？"),
                              [this](bool OK, const std::string& Tag) { ConfirmResult(OK, Tag); });
}

void TSivo_God_Angel_Point::ConfirmResult(bool OK, const std::string& Request) {
  // The window comes back for either answer: after No the allocation is still there to be changed,
  // after Yes it closes through the usual path.
  SetVisible(true);
  OpenEventWindowModal(this);
  if (!OK) return;
  // The text handed to the confirm form is sent as it was built, so the request matches what was
  // confirmed.
  if (vr_Commute) vr_Commute->QueueMessage(Request);
  Close();
}

void TSivo_God_Angel_Point::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  // The strip from 150 to 248 is drawn again at 200, which carries the background to 298, the
  // window's width.
  c.DrawPictureRect(Picture, Left + 200, Top, Rect(150, 0, 248, 354), true);
  c.DrawPictureRect(c.PictureId("Life07"), 350, 308, Rect(0, 0, 200, 3), true);
  const auto* r = SelectedDeityRecord();
  if (!r) return;
  AngelText(2, 350, 120, 0, 0x07E0, GBK("效果"));
  AngelText(2, 488, 120, 0, 0x07E0, GBK("配点"));
  for (int32_t i = 1; i <= 6; ++i) {
    const int32_t y = 140 + 24 * i;
    AngelText(0, 350, y, 0xFFFF, 0xF800, GodAngelEffectLabel(i));
    // Stored and newly allocated points stand in separate columns; the stored ones do not change
    // while the player clicks.
    AngelText(0, 480, y, 0xFFFF, 0xF800, std::to_string(r->Points[static_cast<size_t>(i - 1)]));
    AngelText(0, 521, y, 0, 0xFFFF, std::to_string(FAllocated[static_cast<size_t>(i - 1)]));
  }
  AngelText(0, 350, 318, 0xFFFF, 0xF800, GBK("可分配点数"));
  c.DrawText(2, 520, 318, 0, 0xFE04, 0, 250, 18, std::to_string(FFree), true);
}

void TSivo_God_Angel_Point::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  OpenEventWindowModal(this);
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
