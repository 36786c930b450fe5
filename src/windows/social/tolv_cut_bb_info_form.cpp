/*
 * Shows the costume figures of one item kind, previews the one picked and spends the item on
 * confirmation. ShowFor sets the kind and the target; painting, hit testing and sending all read
 * the kind and the chosen entry, both counted from 1 with 0 for none. Static lookups give each
 * entry its text, place and appearance, and drawing and click test build on the same layout.
 * Confirm sends the choice, updates the local bag and ends in Close.
 */
#include "windows/social/tolv_cut_bb_info_form.h"

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "world/own/child_manager.h"
#include "world/own/role.h"

namespace costume_list {

// The appearance of each entry, kinds 1..7 by rows; 0 past a kind's entries.
constexpr uint16_t kCostumeLooks[Ttolv_CutBBInfoForm::kKinds][Ttolv_CutBBInfoForm::kMaxEntries] = {
    {10416, 10179, 10532, 10102, 10049, 10271},
    {10534, 10216, 10369, 10086, 10533, 10387, 10274, 10109, 10177, 10141, 10411, 10375},
    {10102, 10272, 10023, 10217, 10162, 10163, 10280, 10070, 10240, 10235, 10178, 10316, 10317},
    {10115, 10389, 10113, 10114, 10337, 10336, 10338, 10410, 10334, 10333, 10330, 10088, 10089},
    {10390, 10372, 10134, 10399, 10398, 10357, 10001, 10023, 10367},
    {1, 2, 3, 4, 6, 7, 8},
    {128, 129, 130, 132, 133, 134}};
// Has to match the filled part of each row above, since the lookups accept entries up to this
// count. Too high a count would show empty names with appearance 0, and for kinds 6 and 7 it would
// run past their seven and six generated names.
constexpr int32_t kCostumeCounts[Ttolv_CutBBInfoForm::kKinds] = {6, 12, 13, 13, 9, 7, 6};

// The names of kinds 1..5 are written for this client (the game's own
// string tables are not at hand): masters, heroes and heroines, sect
// heads, villains and town people, in the numbers of the appearance rows.
const char* const kCostumeNames[5][Ttolv_CutBBInfoForm::kMaxEntries] = {
    {"铁剑先生", "云中老人", "白发剑翁", "青城道长", "南山拳师", "北海刀王"},
    {"柳青锋", "林小燕", "萧云飞", "苏婉儿", "陆天行", "沈月华", "韩子羽", "白霜", "江流云", "叶晚晴", "楚天阔",
     "唐小蝶"},
    {"青云掌门", "玄武堂主", "天剑宗主", "落霞师太", "铁掌帮主", "丐帮长老", "峨眉掌门", "武当真人", "少林方丈",
     "昆仑剑圣", "华山掌门", "崆峒长老", "点苍剑客"},
    {"血手－屠九", "黑风寨主", "毒蝎娘子", "鬼影－莫离", "赤发魔头", "断魂刀", "阴山老妖", "夺命书生", "铁面判官",
     "无影盗", "骷髅使者", "寒冰双煞－甲", "寒冰双煞－乙"},
    {"客栈掌柜", "药铺老板", "捕快", "驿站站长", "杂货商人", "守卫", "王大婶", "李老汉", "赵小二"}};

// Pixels per byte of text, for the drawn width and the click width alike: a ten-byte name is 90
// pixels wide among the first eight entries of kind 4 and 120 elsewhere.
int32_t CostumeByteWidth(int32_t Kind, int32_t Entry) {
  return Kind == 4 && Entry <= 8 ? 9 : 12;
}

Tvr_Button* CostumeButton(Tvr_GrBasic* Parent, const char* Picture, int32_t L) {
  auto* b = MakeChild<Tvr_Button>(Parent);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->SetBounds(L, 350, 56, 30);
  return b;
}

}  // namespace costume_list

using namespace costume_list;

Ttolv_CutBBInfoForm::Ttolv_CutBBInfoForm() {
  SetBounds(100, 60, 599, 422);
  Visible = 1;
  Picture = WidgetCanvas().PictureId("alf001");
  FOk = CostumeButton(this, "saf001", 165);
  FOk->OnClick = [this] { Confirm(); };
  FCancel = CostumeButton(this, "saf002", 365);
  FCancel->OnClick = [] { Close(); };
}

void Ttolv_CutBBInfoForm::ShowFor(int32_t KindCode, int32_t Target) {
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
  const int32_t kind = KindCode == 100 ? 6 : KindCode == 200 ? 7 : KindCode;
  // Kind 0 marks an unknown code: EntryCount then gives 0, so the list is empty, clicks hit
  // nothing and Confirm returns at once.
  FKind = static_cast<uint8_t>(kind >= 1 && kind <= kKinds ? kind : 0);
  FTarget = static_cast<uint8_t>(Target);
}

int32_t Ttolv_CutBBInfoForm::EntryCount(int32_t Kind) {
  return Kind >= 1 && Kind <= kKinds ? kCostumeCounts[Kind - 1] : 0;
}

const std::string& Ttolv_CutBBInfoForm::EntryText(int32_t Kind, int32_t Entry) {
  static const std::string none;
  // Bad kinds are caught here too, as their count is 0, so the subscripts below stay in range. The
  // result is a reference, hence a static empty string and not a temporary.
  if (Entry < 1 || Entry > EntryCount(Kind)) return none;
  // Filled on first use only, so the conversion from UTF-8 to GBK is not repeated on every paint.
  // Table places without a name are null and stay empty.
  static const std::array<std::array<std::string, kMaxEntries>, 5> names = [] {
    std::array<std::array<std::string, kMaxEntries>, 5> t;
    for (size_t k = 0; k < t.size(); ++k)
      for (size_t e = 0; e < t[k].size(); ++e)
        if (kCostumeNames[k][e]) t[k][e] = platform::Utf8ToGbk(kCostumeNames[k][e]);
    return t;
  }();
  if (Kind <= 5) return names[static_cast<size_t>(Kind - 1)][static_cast<size_t>(Entry - 1)];
  static const std::array<std::string, 7> male = [] {
    std::array<std::string, 7> t;
    for (size_t i = 0; i < t.size(); ++i) t[i] = GBK("男主角") + std::to_string(i + 1);
    return t;
  }();
  static const std::array<std::string, 6> female = [] {
    std::array<std::string, 6> t;
    for (size_t i = 0; i < t.size(); ++i) t[i] = GBK("女主角") + std::to_string(i + 1);
    return t;
  }();
  return Kind == 6 ? male[static_cast<size_t>(Entry - 1)] : female[static_cast<size_t>(Entry - 1)];
}

uint16_t Ttolv_CutBBInfoForm::AppearanceOf(int32_t Kind, int32_t Entry) {
  if (Entry < 1 || Entry > EntryCount(Kind)) return 0;
  return kCostumeLooks[Kind - 1][Entry - 1];
}

TPoint Ttolv_CutBBInfoForm::EntryDrawPoint(int32_t Kind, int32_t Entry) {
  // The nine entries of kind 5 share one column, which starts 15 pixels higher than the others:
  // entry 1 at 80 + 25 = 105, entry 9 at 305.
  if (Kind == 5) return TPoint{80, 80 + 25 * Entry};
  // Entry 9 opens a second column level with entry 1: 95 + 25 * (9 - 8) = 120 = 95 + 25 * 1.
  if ((Kind == 2 || Kind == 3) && Entry >= 9) return TPoint{190, 95 + 25 * (Entry - 8)};
  if (Kind == 4 && Entry >= 9) return TPoint{230, 95 + 25 * (Entry - 8)};
  return TPoint{80, 95 + 25 * Entry};
}

TRect Ttolv_CutBBInfoForm::EntryHitRect(int32_t Kind, int32_t Entry) {
  TPoint p = EntryDrawPoint(Kind, Entry);
  // Shifts the whole rectangle, as the width is added afterwards: both edges lie 5 pixels left of
  // where the text is drawn from 230.
  if (Kind == 4 && Entry >= 9) p.X = 225;
  const int32_t w = CostumeByteWidth(Kind, Entry) * static_cast<int32_t>(EntryText(Kind, Entry).size());
  return TRect{p.X, p.Y, p.X + w, p.Y + 16};
}

int32_t Ttolv_CutBBInfoForm::EntryAt(int32_t X, int32_t Y) const {
  // Entries are laid out from the window's corner, so the screen point is moved there first. Right
  // and bottom edges do not count: entry 1 of kind 1 takes y 120 to 135.
  const int32_t x = X - Left, y = Y - Top;
  for (int32_t i = 1; i <= EntryCount(FKind); ++i) {
    const TRect r = EntryHitRect(FKind, i);
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return i;
  }
  return 0;
}

void Ttolv_CutBBInfoForm::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (!MenuHandler) return;
  // The point comes from the window manager, as in DrawList, so highlight and click agree. A click
  // beside the entries keeps the earlier choice.
  if (const int32_t hit = EntryAt(MenuHandler->FMouseX, MenuHandler->FMouseY); hit != 0)
    FChosen = static_cast<uint8_t>(hit);
}

void Ttolv_CutBBInfoForm::Confirm() {
  // Without a chosen figure the item would be spent for nothing.
  if (FChosen == 0 || FKind == 0) return;
  uint8_t kind = FKind, entry = FChosen;
  // Kinds 6 and 7 go out as one list with the seven entries of kind 6 first: kind 7, entry 3
  // becomes kind 6, entry 10. From here on, kind == 6 means either of them.
  if (kind == 7) {
    kind = 6;
    entry = static_cast<uint8_t>(entry + 7);
  }
  const uint8_t itemByte = vr_CommandForm ? vr_CommandForm->FItemByte : 0;
  std::string text;
  // Three raw bytes, the kind one higher than it is counted here: kind 2, entry 5 gives 3, 5 and
  // the item byte.
  text.push_back(static_cast<char>(kind + 1));
  text.push_back(static_cast<char>(entry));
  text.push_back(static_cast<char>(itemByte));
  // Kinds 1 to 5 give 58012 to 58016.
  const uint16_t item = static_cast<uint16_t>(kind == 6 ? 48018 : 58011 + kind);
  if (FTarget == kChildTarget) {
    if (vr_MsgSender) vr_MsgSender->SendCmd152_176(text);
    if (vr_ChildManager) vr_ChildManager->TakeChildItem(1, item, 200, 0);
  } else {
    if (vr_MsgSender) vr_MsgSender->SendCmd152_150(text);
    // 255 means no belt slot and also stands in for a missing cursor. With a real slot, the belt
    // entry has to be cleared along with the bag item.
    const uint8_t belt = vr_Cursor ? vr_Cursor->BeltSlot : 255;
    if (vr_Role1 && belt != 255) {
      vr_Role1->ClearBeltSlot(belt);
      vr_Role1->RemoveBagItem(item, 0, 200, 0);
    } else if (vr_Role1) {
      vr_Role1->RemoveBagItem(item, 0, kind == 6 ? itemByte : 200, 0);
    }
  }
  Close();
}

void Ttolv_CutBBInfoForm::Close() {
  Ttolv_CutBBInfoForm* form = vr_CutBBInfoForm;
  if (!form) return;
  vr_CutBBInfoForm = nullptr;
  // Without a window manager there is no queue to wait in, so the window goes at once. A caller
  // such as Confirm must therefore not touch members after Close.
  if (!MenuHandler) {
    delete form;
    return;
  }
  // Another form may have become modal meanwhile; it keeps its modality.
  if (MenuHandler->FModalForm == form) MenuHandler->SetModal(false, form);
  MenuHandler->UnregisterForm(form);
  // Closing comes from the window's own buttons: it goes with the queues.
  MenuHandler->QueueFree(form);
}

void Ttolv_CutBBInfoForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void Ttolv_CutBBInfoForm::DrawTitle() {
  WidgetCanvas().DrawText(2, Left + 240, Top + 50, 0, 0x07E0, 0, 192, 20, GBK("变装列表"), true);
}

void Ttolv_CutBBInfoForm::DrawList() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t hover = MenuHandler ? EntryAt(MenuHandler->FMouseX, MenuHandler->FMouseY) : 0;
  for (int32_t i = 1; i <= EntryCount(FKind); ++i) {
    const TPoint p = EntryDrawPoint(FKind, i);
    const std::string& text = EntryText(FKind, i);
    const int32_t w = CostumeByteWidth(FKind, i) * static_cast<int32_t>(text.size());
    canvas.DrawText(0, Left + p.X, Top + p.Y, 0, i == hover ? 0xF800 : 0xFFE0, 0, w, 12, text, true);
  }
  // Without a choice there is no preview, and nothing below is asked for entry 0.
  if (FChosen == 0) return;
  const TPoint p = EntryDrawPoint(FKind, FChosen);
  const std::string& chosen = EntryText(FKind, FChosen);
  canvas.DrawText(0, Left + p.X, Top + p.Y, 0, 0xF800, 0,
                  CostumeByteWidth(FKind, FChosen) * static_cast<int32_t>(chosen.size()), 12, chosen, true);
  if (vr_NowTime - FFrameTime > kFrameMs) {
    FFrame = FFrame >= 6 ? 0 : FFrame + 1;
    FFrameTime = vr_NowTime;
  }
  const uint16_t look = AppearanceOf(FKind, FChosen);
  // The appearances of kinds 1 to 5 start at 10001 and are drawn as special frames; those of kinds
  // 6 and 7 lie between 1 and 134 and need the role drawing. Either way the figure stands at a
  // fixed point that does not follow Left and Top.
  if (look >= 10000)
    canvas.DrawSpecialFrame(525, 300, TRect{}, look, 1, 4, FFrame);
  else if (look != 0)
    canvas.DrawRoleFrame(525, 300, look, 1, 4, FFrame, std::array<uint16_t, 3>{0xFFFF, 0xFFFF, 0xFFFF});
}

void Ttolv_CutBBInfoForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // The background has to come first, or it would cover the title and the list.
  Draw();
  DrawTitle();
  DrawList();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
