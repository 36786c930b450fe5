/*
 * Shows a sect's status, duty holders and members in two layouts chosen by FMode. ShowStatus cuts
 * a payload into a fixed status block, holder names and members, and builds the padded text rows
 * that Draw and LeftButtonDown then index through the scroll bars. In mode 1 a click on a holder
 * opens a prompt, DutyHolderResult checks and stores the answer, and SetDuties writes the ids to
 * the local sect record and sends them. A click on a listed member in either mode makes that
 * person the talk target and closes the window.
 */
#include <algorithm>

#include "app/stage_services.h"
#include "data/school_texts.h"
#include "features/family/marn_my_faction.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "ui/close_button.h"
#include "ui/marn_scroll_bar.h"
#include "ui/marn_text_input_form.h"
#include "ui/menu_helpers.h"
#include "ui/widget_canvas.h"
#include "windows/control/control_form.h"
#include "world/people/faction_manager.h"
#include "world/people/player_manager.h"

namespace {

using namespace sect_windows;

constexpr uint16_t kMemberHeading = 0xFFE0;
constexpr uint16_t kMemberLabel = 0x07FF;
constexpr uint16_t kMemberValue = 0xFFFF;
constexpr uint16_t kMemberFeature = 0xF81F;
constexpr uint16_t kMemberHoverBack = 0x07E0;
constexpr uint16_t kMemberHoverFore = 0xF800;
// A duty row is 12 bytes of caption followed by 16 of holder name, and a member row starts with 16
// bytes of name. Building, clicking and drawing all cut the rows at these widths.
constexpr size_t kMemberCaptionBytes = 12;
constexpr size_t kMemberNameBytes = 16;

const Tvr_Player* OnlinePlayerNamed(const std::string& Name) {
  return vr_PlayerManager ? vr_PlayerManager->PlayerAt(vr_PlayerManager->IndexOfName(Name)) : nullptr;
}

Tvr_Faction* OwnSectRecord() {
  return vr_FactionManager ? vr_FactionManager->FactionAt(vr_FactionManager->IndexOfFaction(OwnSchoolId())) : nullptr;
}

// The holder part of a duty row (bytes 13..28) without blanks.
std::string HolderOfRow(const std::string& Row) {
  return Row.size() > kMemberCaptionBytes ? StripBlanksGBK(Row.substr(kMemberCaptionBytes, kMemberNameBytes))
                                          : std::string();
}

}  // namespace

TMarn_MyFactionMember::TMarn_MyFactionMember(int32_t Mode) : FMode(Mode) {
  Visible = 0;
  SetBounds(25, 80, 750, 408);
  Picture = WidgetCanvas().PictureId("teach01");
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = WidgetCanvas().PictureId("cls002");
  FCloseButton->SetBounds(702, 25, 16, 16);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { Close(); };
  if (FMode == 1) {
    auto* set = MakeChild<Tvr_Button>(this);
    set->Picture = WidgetCanvas().PictureId("Buy002");
    set->SetBounds(628, 60, 56, 30);
    set->OnClick = [this] { SetDuties(); };
    auto* reload = MakeChild<Tvr_Button>(this);
    reload->Picture = WidgetCanvas().PictureId("Buy003");
    reload->SetBounds(628, 100, 56, 30);
    reload->OnClick = [this] { ReloadDutyHolders(); };
    // Mode 1 has a bar for each of its two lists. The other layout puts everything into one list
    // and makes no duty bar, so ShowStatus tests FDutyBar before using it.
    FDutyBar = MakeSectScrollBar(this, 345, 162, 25, 206, 9);
    FMemberBar = MakeSectScrollBar(this, 655, 162, 25, 206, 9);
  } else {
    FMemberBar = MakeSectScrollBar(this, 655, 63, 25, 358, 16);
  }
}

TMarn_MyFactionMember::~TMarn_MyFactionMember() {
  if (vr_MyFactionMember == this) vr_MyFactionMember = nullptr;
}

const std::string& TMarn_MyFactionMember::DutyCaption(int32_t Duty) {
  static const std::string none;
  // The empty string is static so that the returned reference stays valid for a duty outside 1 to
  // 4.
  return Duty >= 1 && Duty <= 4 ? SchoolDutyNames()[static_cast<size_t>(Duty - 1)] : none;
}

void TMarn_MyFactionMember::ShowStatus(const std::string& Payload) {
  // Each part is read only when the payload holds it whole.
  FStatus.assign(104, '\0');
  // A payload shorter than the block leaves it all zero, so the numbers read from it later come
  // out as 0.
  if (Payload.size() >= FStatus.size()) FStatus = Payload.substr(0, FStatus.size());
  size_t at = FStatus.size();
  for (auto& name : FHolderNames) name.clear();
  if (Payload.size() >= at + kHolderBytes)
    for (size_t r = 0; r < FHolderNames.size(); ++r) FHolderNames[r] = ShortText(Payload, at + 17 * r, 16);
  // The offset moves on even when the holders were missing; the size test below then fails too and
  // the member list stays empty.
  at += kHolderBytes;
  FMembers.clear();
  if (Payload.size() >= at + 2) {
    const uint16_t count = TPayloadReader(Payload).UInt16At(at);
    at += 2;
    // Count and payload size both bound the loop: a count of 5 with bytes for 3 whole records
    // gives 3 members.
    for (uint16_t m = 0; m < count && Payload.size() >= at + kMemberBytes; ++m, at += kMemberBytes)
      FMembers.push_back({ShortText(Payload, at, 16), ShortText(Payload, at + 17, 8), Payload[at + 26] == 1});
  }
  std::vector<std::string> duties;
  for (size_t r = 0; r < FHolderNames.size(); ++r) {
    // Two rows share a duty and the first one carries its caption: r 4 asks for duty 3, r 5 stays
    // blank.
    const std::string caption = r % 2 == 0 ? DutyCaption(static_cast<int32_t>(r / 2) + 1) : std::string();
    duties.push_back(PadRight(caption, kMemberCaptionBytes) + PadRight(FHolderNames[r], kMemberNameBytes));
  }
  std::vector<std::string> members;
  for (const TMember& m : FMembers)
    members.push_back(PadRight(m.Name, kMemberNameBytes) + m.Title + (m.Formal ? std::string() : GBK("(见习生)")));
  FMemberRows.clear();
  if (FMode == 1) {
    FDutyRows = duties;
    FMemberRows = members;
    ReloadDutyHolders();
  } else {
    // LeftButtonDown and Draw rely on the fixed shape of this list: item 0 is a heading, 1 to 8
    // are holders, 9 is the second heading and members start at 10.
    FMemberRows.push_back(GBK("    指令    负责人员"));
    FMemberRows.insert(FMemberRows.end(), duties.begin(), duties.end());
    FMemberRows.push_back(std::string(10, ' ') + GBK("门派人员清单"));
    FMemberRows.insert(FMemberRows.end(), members.begin(), members.end());
  }
  // The bars take their counts from the finished rows, because ShownRowsOf and TopRow later index
  // these vectors without a further check.
  if (FDutyBar) FDutyBar->SetItemCount(static_cast<int32_t>(FDutyRows.size()));
  if (FMemberBar) FMemberBar->SetItemCount(static_cast<int32_t>(FMemberRows.size()));
  const TPayloadReader block(FStatus);
  FPaymentDayText = GameCalendarText(block.UInt32At(57));
  if (FMode == 1) {
    // Mode 1 keeps what follows the year sign; a text without the sign stays whole.
    const size_t year = FPaymentDayText.find(GBK("年"));
    if (year != std::string::npos) FPaymentDayText = FPaymentDayText.substr(year + GBK("年").size());
  }
  FFoundingDateText = GameCalendarText(block.UInt32At(61));
  // std::to_string writes a minus but no plus, so the plus is kept here: 20 is shown as +20 and 0
  // as +0, while -30 gets an empty sign.
  for (size_t i = 0; i < FSigns.size(); ++i)
    FSigns[i] = static_cast<int16_t>(block.UInt16At(73 + 2 * i)) >= 0 ? "+" : "";
  TakeModality(this);
}

void TMarn_MyFactionMember::ReloadDutyHolders() {
  const Tvr_Faction* sect = OwnSectRecord();
  // The ids come from the local sect record by row index, not from the payload. Without a record
  // they become 0, the value DutyHolderResult also stores for an emptied row.
  for (size_t r = 0; r < FHolderIds.size(); ++r) FHolderIds[r] = sect ? sect->FOfficers[r] : 0;
}

void TMarn_MyFactionMember::SetDuties() {
  std::string ids;
  Tvr_Faction* sect = OwnSectRecord();
  for (size_t r = 0; r < FHolderIds.size(); ++r) {
    // The local record takes the ids as well, so it agrees with the message, which carries every
    // row, unchanged and empty ones included.
    if (sect) sect->FOfficers[r] = FHolderIds[r];
    ids += IntToBytesLE(FHolderIds[r]);
  }
  if (vr_MsgSender) vr_MsgSender->SendSectCommand(7, ids);
  SectNotice(GBK("权责分配设定完成"));
  Close();
}

void TMarn_MyFactionMember::DutyHolderResult(bool OK, const std::string& Name) {
  // Modality comes back to this window before any test, so a cancelled or refused answer returns
  // here too.
  TakeModality(this);
  if (!OK || FSelectedRow < 0 || FSelectedRow >= static_cast<int32_t>(FDutyRows.size())) return;
  const size_t row = static_cast<size_t>(FSelectedRow);
  std::string& text = FDutyRows[row];
  const std::string caption = text.substr(0, std::min(text.size(), kMemberCaptionBytes));
  const std::string name = StripBlanksGBK(Name);
  // A blank answer is a request to clear the row, so it skips the player checks; text and id are
  // emptied together.
  if (name.empty()) {
    text = PadRight(caption, kMemberCaptionBytes) + std::string(kMemberNameBytes, ' ');
    FHolderIds[row] = 0;
    return;
  }
  const Tvr_Player* player = OnlinePlayerNamed(name);
  if (!player) {
    SectNotice(GBK("此人不在线上"));
    return;
  }
  // Neighbouring rows belong to one duty: row 4 is paired with 5, and row 5 with 4.
  const size_t pair = row % 2 == 0 ? row + 1 : row - 1;
  if (FHolderIds[pair] == player->FId) {
    SectNotice(GBK("同一指令不能同一个人"));
    return;
  }
  // The count runs over all rows, so someone found in two may take a third and someone found in
  // three is refused.
  if (std::count(FHolderIds.begin(), FHolderIds.end(), player->FId) >= 3) {
    SectNotice(GBK("一人最多只能有三项指令"));
    return;
  }
  const auto member = std::find_if(FMembers.begin(), FMembers.end(), [&](const TMember& m) { return m.Name == name; });
  if (member != FMembers.end() && !member->Formal) {
    SectNotice(GBK("不能设定见习生"));
    return;
  }
  // A named holder is stored only after all checks, text and id together, so a refusal leaves the
  // row as it was.
  text = PadRight(caption, kMemberCaptionBytes) + PadRight(name, kMemberNameBytes);
  FHolderIds[row] = player->FId;
}

void TMarn_MyFactionMember::PickTalkTarget(const std::string& Name) {
  const Tvr_Player* player = OnlinePlayerNamed(Name);
  if (!player) {
    SectNotice(GBK("此人不在线上"));
    return;
  }
  if (vr_ControlForm) vr_ControlForm->SetTalkTarget(player->FId);
  Close();
}

void TMarn_MyFactionMember::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t x = X - Left, y = Y - Top;
  if (FMode != 1) {
    for (int32_t k = 0; k < ShownRowsOf(FMemberBar); ++k) {
      const int32_t item = FMemberBar->TopRow + k;
      // The two headings cannot be clicked. Each strip is 16 pixels high and the strips are 20
      // apart, so k 2 covers y 127 to 143.
      if (item == 0 || item == 9 || !SectInside(x, y, 390, 87 + 20 * k, 600, 103 + 20 * k)) continue;
      const std::string& row = FMemberRows[static_cast<size_t>(item)];
      // The name is passed as a separate string because PickTalkTarget may call Close, which
      // clears FMemberRows and leaves row dangling; nothing may read row after this call.
      PickTalkTarget(item <= 8 ? HolderOfRow(row) : StripBlanksGBK(row.substr(0, kMemberNameBytes)));
      return;
    }
    return;
  }
  // A value of -1 means no holder was hit, and the click then goes on to the member list.
  FSelectedRow = -1;
  for (int32_t k = 0; k < ShownRowsOf(FDutyBar); ++k)
    if (SectInside(x, y, 171, 190 + 20 * k, 299, 206 + 20 * k)) FSelectedRow = FDutyBar->TopRow + k;
  if (FSelectedRow < 0) {
    for (int32_t k = 0; k < ShownRowsOf(FMemberBar); ++k)
      if (SectInside(x, y, 390, 190 + 20 * k, 518, 206 + 20 * k)) {
        const std::string& row = FMemberRows[static_cast<size_t>(FMemberBar->TopRow + k)];
        PickTalkTarget(StripBlanksGBK(row.substr(0, kMemberNameBytes)));
        return;
      }
    return;
  }
  // An open prompt blocks a second one, and without a MenuHandler there is nothing to register the
  // prompt with.
  if (vr_MarnTextInputForm || !MenuHandler) return;
  auto* prompt = new TMarn_TextInputForm(0);
  vr_MarnTextInputForm = prompt;
  MenuHandler->RegisterForm(prompt);
  const std::string holder = HolderOfRow(FDutyRows[static_cast<size_t>(FSelectedRow)]);
  // Rows 4 and 5 both name duty 3. The answer comes back without a row number, so FSelectedRow
  // must keep its value until then.
  prompt->AskText(GBK("请输入指令「") + DutyCaption(FSelectedRow / 2 + 1) + GBK("」的负责人员(清除此栏位请输入空白)"),
                  [this](bool OK, const std::string& Name) { DutyHolderResult(OK, Name); });
  if (!prompt->Suggestions) prompt->Suggestions = std::make_unique<std::vector<std::string>>();
  // Offering formal members alone matches DutyHolderResult, which refuses a listed member without
  // that flag.
  for (const TMember& m : FMembers)
    if (m.Formal) prompt->Suggestions->push_back(m.Name);
  if (prompt->Pop) prompt->Pop->SetItemCount(static_cast<int32_t>(prompt->Suggestions->size()));
  if (!holder.empty() && prompt->EditBox) prompt->EditBox->SetText(holder);
}

void TMarn_MyFactionMember::Close() {
  // A repeated call does nothing, so the window is dropped once.
  if (FClosed) return;
  FClosed = true;
  FDutyRows.clear();
  FMemberRows.clear();
  if (vr_MyFactionMember == this) vr_MyFactionMember = nullptr;
  DropWindow(this);
}

void TMarn_MyFactionMember::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  // ShowStatus gives FStatus 104 bytes, so the furthest read here, the two bytes at 96, stays
  // inside the block.
  const TPayloadReader block(FStatus);
  const auto label = [this](int32_t X, int32_t Y, const char* Text, uint16_t Colour = kMemberLabel) {
    SectText(Left + X, Top + Y, 0, Colour, platform::Utf8ToGbk(Text));
  };
  const auto value = [this](int32_t X, int32_t Y, const std::string& Text) {
    SectText(Left + X, Top + Y, 0, kMemberValue, Text);
  };
  const std::string sectName = ShortText(FStatus, 40, 8), master = ShortText(FStatus, 4, 16);
  const std::string money = std::to_string(block.UInt32At(49)), costs = std::to_string(block.UInt32At(53));
  const std::string members = std::to_string(block.UInt16At(65)), points = std::to_string(block.ByteAt(67));
  const std::string skillValue = std::to_string(block.ByteAt(68)), skillCount = std::to_string(block.UInt32At(69));
  const std::string depose = std::to_string(block.UInt16At(94));
  if (FMode == 1) {
    label(77, 55, "门派名称"), value(165, 55, sectName);
    label(77, 80, "门派掌门"), value(165, 80, master);
    label(77, 105, "门派金钱"), value(165, 105, money);
    label(77, 130, "门派支出"), value(165, 130, costs);
    label(331, 55, "门派付款日"), value(470, 55, FPaymentDayText);
    label(331, 80, "未分配门派点数"), value(470, 80, points);
    label(331, 105, "技能次数"), value(419, 105, skillCount);
    label(475, 105, "技能值累计"), value(582, 105, skillValue);
    label(331, 130, "门派人数"), value(419, 130, members);
    label(485, 130, "罢免票数"), value(574, 130, depose);
    label(91, 164, "指令", kMemberHeading), label(203, 164, "负责人员", kMemberHeading);
    label(460, 164, "门派人员清单", kMemberHeading);
    const int32_t hover = MenuHandler ? 1 : 0;
    for (int32_t k = 0; k < ShownRowsOf(FDutyBar); ++k) {
      const std::string& row = FDutyRows[static_cast<size_t>(FDutyBar->TopRow + k)];
      SectText(Left + 75, Top + 190 + 20 * k, 0, kMemberLabel, row.substr(0, kMemberCaptionBytes));
      // The padding blanks stay in the text: 16 bytes at 8 pixels each match the 128 pixels of the
      // hit box from 171 to 299.
      const std::string holder = row.size() > kMemberCaptionBytes ? row.substr(kMemberCaptionBytes) : std::string();
      const bool under = hover && SectInside(MenuHandler->FMouseX - Left, MenuHandler->FMouseY - Top, 171, 190 + 20 * k,
                                             299, 206 + 20 * k);
      SectText(Left + 171, Top + 190 + 20 * k, under ? kMemberHoverBack : 0, under ? kMemberHoverFore : kMemberValue,
               holder);
    }
    for (int32_t k = 0; k < ShownRowsOf(FMemberBar); ++k) {
      const bool under = hover && SectInside(MenuHandler->FMouseX - Left, MenuHandler->FMouseY - Top, 390, 190 + 20 * k,
                                             518, 206 + 20 * k);
      SectText(Left + 390, Top + 190 + 20 * k, under ? kMemberHoverBack : 0, under ? kMemberHoverFore : kMemberValue,
               FMemberRows[static_cast<size_t>(FMemberBar->TopRow + k)]);
    }
    return;
  }
  WidgetCanvas().DrawPicture(WidgetCanvas().PictureId("amuse22"), Left + 200, Top + 250, true);
  label(67, 45, "门派基本状况", kMemberHeading), label(67, 210, "门派特色", kMemberHeading);
  label(55, 68, "门派名称_"), value(135, 68, sectName);
  label(55, 86, "开山祖师_"), value(135, 86, ShortText(FStatus, 21, 18));
  label(55, 105, "门派掌门_"), value(135, 105, master);
  label(224, 105, "并派票数："), value(304, 105, std::to_string(block.UInt16At(96)));
  label(55, 125, "门派金钱_"), value(135, 125, money);
  label(224, 125, "门派支出_"), value(304, 125, costs);
  label(55, 145, "门派人数_"), value(135, 145, members);
  label(224, 145, "罢免票数_"), value(304, 145, depose);
  label(55, 165, "门派付款日_"), value(151, 165, FPaymentDayText);
  label(55, 185, "创派日期_"), value(151, 185, FFoundingDateText);
  label(55, 235, "未分配门派点数_"), value(183, 235, points);
  label(55, 255, "技能值累计_"), value(151, 255, skillValue);
  label(55, 275, "技能次数_"), value(135, 275, skillCount);
  for (int32_t i = 1; i <= 10; ++i) {
    const int16_t v = static_cast<int16_t>(block.UInt16At(73 + 2 * static_cast<size_t>(i - 1)));
    // Features 1 to 5 stand in the left column and 6 to 10 in the right: feature 7 goes to x 290
    // and y 263 + 20 = 283.
    const int32_t x = i <= 5 ? 220 : 290, y = 263 + 20 * (i <= 5 ? i - 1 : i - 6);
    SectText(Left + x, Top + y, 0, kMemberFeature,
             TMarn_MyFactionFeature::FeatureName(i) + FSigns[static_cast<size_t>(i - 1)] + std::to_string(v));
  }
  for (int32_t k = 0; k < ShownRowsOf(FMemberBar); ++k) {
    const int32_t item = FMemberBar->TopRow + k;
    // The strip and the excluded headings are the same as in LeftButtonDown, so the row that
    // lights up is the row a click would take.
    const bool under =
        item != 0 && item != 9 && MenuHandler &&
        SectInside(MenuHandler->FMouseX - Left, MenuHandler->FMouseY - Top, 390, 87 + 20 * k, 600, 103 + 20 * k);
    SectText(Left + 390, Top + 87 + 20 * k, under ? kMemberHoverBack : 0,
             under       ? kMemberHoverFore
             : item <= 8 ? kMemberHeading
                         : kMemberValue,
             FMemberRows[static_cast<size_t>(item)]);
  }
}

void TMarn_MyFactionMember::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}
