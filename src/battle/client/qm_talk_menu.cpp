// The battle input relay and the battle pop-up owner with its talk window.
#include <string>

#include "battle/qm_handle.h"
#include "battle/qm_menu.h"
#include "data/npc_table.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/host.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr uint16_t kPadDigit0 = 96, kPadDigit9 = 105, kDigit0 = 48;
constexpr int32_t kNpcSlotLimit = 10000;

// Gives callers a default relay when none exists, so hit tests need no null check. It is static
// because a reference to it is returned.
const TQM_Handle& Relay() {
  static const TQM_Handle none;
  return vr_QMHandle ? *vr_QMHandle : none;
}

// The window manager's battle pop-up flag: the modal state without a modal form.
void SetPopupFlag(bool On) {
  if (!MenuHandler) return;
  // An existing modal state is left as it is, so opening the pop-up does not take over from a
  // form.
  if (On && MenuHandler->FModal == 0) MenuHandler->SetModal(true, nullptr);
  // A set FModalForm means that a real form holds the state, and closing the pop-up must not
  // release it.
  if (!On && MenuHandler->FModal != 0 && MenuHandler->FModalForm == nullptr) MenuHandler->SetModal(false, nullptr);
}

}  // namespace

// -- TQM_Handle -------------------------------------------------------------------

void TQM_Handle::MouseDown(int32_t AX, int32_t AY, uint8_t AButton) {
  // The position is stored before the call because the menu's hit tests read it back through
  // Relay() rather than getting it as arguments.
  X = AX;
  Y = AY;
  Button = AButton;
  if (vr_QMMenu) vr_QMMenu->MouseDown();
}

void TQM_Handle::MouseMove(int32_t AX, int32_t AY) {
  // A repeat of the last position is dropped, so hover is worked out again only after a real move.
  if (AX == X && AY == Y) return;
  X = AX;
  Y = AY;
  if (vr_QMMenu) vr_QMMenu->MouseMove();
}

void TQM_Handle::MouseUp(int32_t AX, int32_t AY, uint8_t AButton) {
  X = AX;
  Y = AY;
  Button = AButton;
}

void TQM_Handle::KeyDown(uint16_t AKey) {
  // Pad digits become the main row's codes, so readers of Key handle one set: 97 gives 97 - 96 +
  // 48 = 49. Other keys pass unchanged.
  Key = AKey >= kPadDigit0 && AKey <= kPadDigit9 ? static_cast<uint16_t>(AKey - kPadDigit0 + kDigit0) : AKey;
}

// -- TQM_ListBox ------------------------------------------------------------------

void TQM_ListBox::SetBounds(int32_t AX, int32_t AY, int32_t AWidth, int32_t AHeight) {
  X = AX;
  Y = AY;
  Width = AWidth;
  Height = AHeight;
}

void TQM_ListBox::Show() {
  Visible = true;
  Hover = -1;
  Chosen = -1;
}

bool TQM_ListBox::HitTest() const {
  const TQM_Handle& m = Relay();
  // Both ends are excluded: X 10 with Width 100 accepts 11 to 109.
  return X < m.X && m.X < X + Width && Y < m.Y && m.Y < Y + Height;
}

// The row bands lie 5 pixels above the text positions. With Y 100 and LineHeight 18, row 0 takes
// 96 to 112 and row 1 takes 114 to 130; 113 lies on the border and gives -1.
int32_t TQM_ListBox::RowAt() const {
  const TQM_Handle& m = Relay();
  if (!(X < m.X && m.X < X + Width)) return -1;
  for (int32_t i = 0; i < Count && i < kMaxItems; ++i)
    if (Y + i * LineHeight - 5 < m.Y && m.Y < Y + (i + 1) * LineHeight - 5) return i;
  return -1;
}

// A click outside leaves Chosen as it was; one inside but on no row sets it to -1 and reports
// false.
bool TQM_ListBox::Click() {
  if (!HitTest()) return false;
  Chosen = RowAt();
  return Chosen != -1;
}

void TQM_ListBox::MouseMove() {
  if (Visible) Hover = HitTest() ? RowAt() : -1;
}

// Brings the items to one byte length, counting 8 pixels a byte and leaving one byte free: Width
// 343 gives 42 - 1 = 41. A width under 16 gives empty items.
void TQM_ListBox::FitItems() {
  const size_t bytes = Width / 8 > 1 ? static_cast<size_t>(Width / 8 - 1) : 0;
  for (std::string& item : Items) {
    // Cut at a GBK character border so that no two-byte character is split; the cut may fall short
    // of the length, and the next step fills up with spaces.
    if (item.size() > bytes) item.resize(vd::GbkCutPoint(item, bytes));
    item.resize(bytes, ' ');
  }
}

void TQM_ListBox::Draw() {
  if (!Visible) return;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  for (int32_t i = 0; i < Count && i < kMaxItems; ++i) {
    const bool hover = i == Hover;
    canvas.DrawText(0, X, Y + i * LineHeight, 0, hover ? HoverColor : NormalColor, hover ? HoverBackColor : 0, Width,
                    LineHeight, Items[static_cast<size_t>(i)], true);
  }
}

// -- TTalk ------------------------------------------------------------------------

TTalk::TTalk() : List(std::make_unique<TQM_ListBox>()) {
  PictureId = WidgetCanvas().PictureId("tlk002");
  SourceRect = TRect{0, 0, Width, Height};
  Caption = GBK("叫匡拒:adfsdfdfadfdfasdfadsfdasfasdfsdfasdf234234234234234234234242342342342342");
  TQM_ListBox& l = *List;
  // Placed from the window's X and Y at construction; a later change of those would not move the
  // list.
  l.SetBounds(X + 205, Y + 235, 343, 108);
  l.LineHeight = 18;
  l.Count = 4;
  l.NormalColor = 0xFFFF;
  l.HoverBackColor = 0x0000;
  l.HoverColor = 0xF800;
  l.Items[0] = GBK("1.我选择佣兵全自动");
  l.Items[1] = GBK("2.我选择回避23456sfadfdsfadfasdfadsfadsfadfds7890123343434");
  l.Items[2] = GBK("3.我选择逃离战场");
  l.Items[3] = GBK("4.取消");
  // Has to come after SetBounds and the item texts, since it works from Width and changes the
  // strings in place.
  l.FitItems();
}

// Opens for one npc on one map; another request returns before it changes anything. Close undoes
// the same flags.
void TTalk::OpenForNpc(uint16_t ANpcId) {
  if (!vr_SceneCtrl || vr_SceneCtrl->FMapId != kMap || ANpcId != kNpc) return;
  SetPopupFlag(true);
  if (vr_QMMenu) vr_QMMenu->Open = true;
  Visible = true;
  Closing = false;
  NpcId = ANpcId;
  List->Show();
}

// The press must hit the window and then a row of the list. The window stays visible during the
// delay, so another press on a row starts the delay again.
void TTalk::Click() {
  const TQM_Handle& m = Relay();
  if (!Visible || !(X < m.X && m.X < X + Width && Y < m.Y && m.Y < Y + Height)) return;
  if (List->Click()) StartClose();
}

void TTalk::MouseMove() {
  List->MouseMove();
}

void TTalk::StartClose() {
  Closing = true;
  CloseTime = platform::MonotonicMs();
}

// Polled at the end of Draw, so the window closes in the first drawn frame after more than
// kCloseDelayMs, having been painted once more in it.
void TTalk::CloseTimer() {
  if (Closing && platform::MonotonicMs() - CloseTime > kCloseDelayMs) Close();
}

void TTalk::Close() {
  SetPopupFlag(false);
  if (vr_QMMenu) vr_QMMenu->Open = false;
  Visible = false;
  Closing = false;
  List->Visible = false;
}

void TTalk::Draw() {
  if (!Visible) return;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPictureRect(PictureId, X, Y, SourceRect, true);
  canvas.DrawText(0, X + 207, Y + 50, 0, 0xFFFF, 0, 320, 20, Caption, true);
  List->Draw();
  const uint16_t slot = NpcIndexOfId(NpcId);
  // Slot 0 is treated as no npc, and the upper limit bounds the read from NpcTable.
  if (slot != 0 && slot <= kNpcSlotLimit) {
    const NpcRecord& npc = NpcTable[slot];
    const std::string name = npc.Name.str();
    // Centres the name on X + 107 by moving it 4 pixels left per byte: 8 bytes start at X + 75.
    canvas.DrawText(0, X + 107 - 4 * static_cast<int32_t>(name.size()), Y + 211, 0, 0xFFFF, 0, 128, 20, name, true);
    // A portrait number names a picture, 12 giving "s12"; without one a frame is drawn from the
    // npc's TalkValue.
    if (npc.Portrait != 0)
      canvas.DrawPicture(canvas.PictureId("s" + std::to_string(npc.Portrait)), X + 50, Y + 58, true);
    else
      canvas.DrawSpecialFrame(X + 110, Y + 158, TRect{X + 48, Y + 56, X + 172, Y + 180}, npc.TalkValue, 2, 5, 0);
  }
  CloseTimer();
}

// -- TQM_Menu ---------------------------------------------------------------------

TQM_Menu::TQM_Menu() : Talk(std::make_unique<TTalk>()) {}

// Defined here, where TTalk is a complete type, as the unique_ptr needs to destroy it.
TQM_Menu::~TQM_Menu() = default;

void TQM_Menu::MouseDown() {
  Talk->Click();
}

void TQM_Menu::MouseMove() {
  Talk->MouseMove();
}

// The talk window paints on the shared WidgetCanvas(), so the passed surface is not used. The
// count also rises while the window is hidden.
void TQM_Menu::Draw(Tvr_PlainPic& /*Surface*/) {
  ++FDrawCount;
  Talk->Draw();
}
