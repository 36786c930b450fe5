// The command panel's lists in the choice window: tips, light effects, timed
// effects and the coin exchange; and the real-name registration window.
#include "windows/items/command_panel_lists.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/data_root.h"
#include "base/file_log.h"
#include "base/text_helpers.h"
#include "battle/engine/k_time.h"
#include "data/effect_manager.h"
#include "data/item_table.h"
#include "features/economy/pages/pell_normal_form.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "net/net_common_write.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/range_error.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "windows/control/month_card_form3.h"
#include "windows/items/marn_form.h"
#include "world/own/man_effect_frames.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/role_sync_info.h"
#include "world/scene/flash_pic_manager.h"
#include "world/scene/single_flash_pic_draw.h"

namespace command_panel_lists_detail {

// The tip file is a head of 4 bytes followed by records of equal size, so a file with two tips
// needs 4 + 2 * 559 = 1122 bytes.
constexpr size_t kTipHeadBytes = 4;
constexpr size_t kTipRecordBytes = 559;
// The most items the exchange lets the player carry; what is already carried is taken off it.
constexpr int32_t kCarryRoom = 400;
constexpr size_t kLongestEffectName = 20;
constexpr size_t kShortEffectName = 15;
constexpr size_t kEffectNameColumn = 16;

// A length byte and Room bytes of a record: the length is cut to the room
// and to the record.
std::string TipTextAt(const std::string& Record, size_t At, size_t Room) {
  // An offset past the end gives an empty text, which also keeps the reads below inside the
  // record.
  if (At >= Record.size()) return std::string();
  // The cast keeps a length byte above 127 from turning negative and then into a huge size.
  const size_t length = std::min<size_t>(static_cast<uint8_t>(Record[At]), Room);
  return Record.substr(At + 1, std::min(length, Record.size() - At - 1));
}

void PanelNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Gives null for any line outside the list, and so for every line when the list is empty. It is
// used at the pick and again at the answer, since the list may differ by then.
const CoinExchangeEntry* ExchangeEntryOfLine(int32_t Line) {
  if (Line < 1 || Line > static_cast<int32_t>(CoinExchangeList.size())) return nullptr;
  return &CoinExchangeList[static_cast<size_t>(Line - 1)];
}

// The exchange points the server last gave (code 188 sub-code 92), which
// the exchange list's prices are counted in.
uint32_t OwnExchangePoints() {
  // Without a role the balance is 0, so any price above 0 is refused as too dear.
  return vr_Role1 ? vr_Role1->FExchangePoints : 0;
}

// The light effect player of the own man with that effect id, null when none.
TSingleFlashPicDraw* OwnEffectPlayer(int32_t EffectId) {
  Tvr_Man* own = Tvr_Role::OwnMan();
  return own ? FindManFlash(*own, EffectId) : nullptr;
}

// A pill timer's line while it runs and its time has not passed.
void AddPillLine(TMarn_Form& W, const std::string& Name, const KTime* Timer) {
  if (!Timer || !Timer->FRunning) return;
  // Elapsed time is cut to whole seconds: with a length of 600 and 12.7 seconds gone, 588 seconds
  // remain and 588000 ms are passed on.
  const int64_t elapsed = static_cast<int64_t>(std::trunc(Timer->ElapsedSeconds()));
  if (elapsed >= Timer->FLength) return;
  AddEffectLine(W, Name, (static_cast<int64_t>(Timer->FLength) - elapsed) * 1000);
}

}  // namespace command_panel_lists_detail

using namespace command_panel_lists_detail;

// -- Tips ------------------------------------------------------------------------------

int32_t Tvr_CommandForm::LoadTips() {
  // The file is read only while no tips are held, so a failed read is tried again on the next
  // call. A missing file is passed over without a log entry.
  if (FTips.empty()) {
    const std::string path = DataRoot + "dat\\tip.dat";
    std::string bytes;
    if (platform::FileExists(path)) {
      if (!platform::ReadFile(path, bytes)) {
        WriteErrorLog("tip.dat: cannot be read");
      } else if (bytes.size() < kTipHeadBytes) {
        WriteErrorLog("tip.dat: no head");
      } else {
        // The record count is in head bytes 2 and 3, low byte first: 2C 01 means 300.
        const size_t told = static_cast<uint8_t>(bytes[2]) | static_cast<size_t>(static_cast<uint8_t>(bytes[3])) << 8;
        // A count beyond what the file holds keeps the whole records only.
        const size_t held = std::min(told, (bytes.size() - kTipHeadBytes) / kTipRecordBytes);
        // Whole-number division drops a partial last record: a count of 10 in a file of 2000 bytes
        // keeps (2000 - 4) / 559 = 3 records.
        if (held < told) WriteErrorLog("tip.dat: fewer records than its count");
        for (size_t k = 0; k < held; ++k)
          FTips.push_back(bytes.substr(kTipHeadBytes + k * kTipRecordBytes, kTipRecordBytes));
      }
    }
  }
  return static_cast<int32_t>(FTips.size());
}

void Tvr_CommandForm::TipChoose(int32_t Index) {
  // Closed before the index is checked, so a pick outside the list still takes the previous tip
  // page away.
  TPell_NormalForm::CloseWindow();
  if (Index < 1 || Index > static_cast<int32_t>(FTips.size())) return;
  // The text's length byte is at offset 47 and the text starts at 48. In a record of 559 bytes 511
  // follow, so even a length of 255 fits.
  const std::string text = TipTextAt(FTips[static_cast<size_t>(Index - 1)], 47, 255);
  if (text.empty()) return;
  TPell_NormalForm& page = TPell_NormalForm::OpenNew(0);
  page.SetBounds(280, 112, 316, 288);
  page.Picture = WidgetCanvas().PictureId("add014");
  page.SetInfoSpacing(10);
  page.FCloseButton->SetBounds(292, 8, 16, 16);
  page.SetInfoText(text, 0xFFE0, 0, 10, 10);
  page.ShowQuestion(std::string());
}

// -- Light effects -------------------------------------------------------------------------

void FillLightShadowList(TMarn_Form& W) {
  W.ClearLines();
  // Cleared together with the lines so that no id of an earlier list stays behind;
  // LightShadowChoose takes 0 as no effect.
  W.FEffectIds.fill(0);
  Tvr_Man* own = Tvr_Role::OwnMan();
  if (!own) return;
  size_t found = 0;
  for (const auto& player : own->FEffectPlayers) {
    // A skipped player adds neither a line nor an id, so line n always matches FEffectIds[n - 1].
    if (!player || !player->IsReady() || !player->GetPicture()) continue;
    std::string time;
    player->RemainingText(time);
    W.AddLine(player->GetPicture()->Record.Name + "  " + time);
    W.FEffectIds[found++] = player->GetPicture()->Record.Id;
    // Tested right after the write, so the next round cannot write past the end of the fixed
    // array; further effects are not listed.
    if (found == W.FEffectIds.size()) break;
  }
}

void LightShadowChoose(TMarn_Form&, int32_t Index) {
  // The ids are read from vr_MarnForm, not from the window passed in. Without that form the bound
  // is 0 and every index is refused.
  if (Index < 1 || Index > static_cast<int32_t>(vr_MarnForm ? vr_MarnForm->FEffectIds.size() : 0)) return;
  const int32_t id = vr_MarnForm->FEffectIds[static_cast<size_t>(Index - 1)];
  if (id == 0) return;
  // Looked up afresh, since the effect may have ended after the list was filled.
  TSingleFlashPicDraw* player = OwnEffectPlayer(id);
  if (!player || !player->IsReady() || !player->GetPicture()) return;
  // The tag is the effect id rather than the line, so the answer still names the right effect if
  // the list has changed meanwhile.
  if (vr_ConfirmForm)
    vr_ConfirmForm->Confirm(id, GBK("是否要删除光影[") + player->GetPicture()->Record.Name + "]",
                            LightShadowDeleteAnswer);
}

void LightShadowDeleteAnswer(bool OK, int32_t Tag) {
  if (!OK) return;
  TNetCommon_Write w;
  w.Clear();
  w.WriteHeadByte(0x3A);
  w.WriteByte(3);
  w.WriteWord(vd::Narrow<uint16_t>(Tag));
  if (vr_MsgSender) vr_MsgSender->SendCommand159(w.GetMessage());
  // The shown list still contains the effect, so the window is closed rather than left with an
  // outdated line.
  if (vr_MarnForm) vr_MarnForm->CloseChoice();
}

// -- Effects that run for a while -------------------------------------------------------------------------

void AddEffectLine(TMarn_Form& W, const std::string& Name, int64_t RemainingMs) {
  // A name over 20 bytes gets no line at all; it is not shortened.
  if (Name.size() > kLongestEffectName) return;
  std::string name = Name;
  // Short names are filled to 16 bytes so the times line up: a pill name of five Chinese
  // characters is 10 bytes in GBK and gets 6 blanks. Names of 15 to 20 bytes are followed directly
  // by the time.
  if (name.size() < kShortEffectName) name.append(kEffectNameColumn - name.size(), ' ');
  W.AddLine(name + FormatDuration(RemainingMs));
}

// Only adds lines, the pills first and then the table's effects. Unlike FillLightShadowList it
// does not clear the window, so old lines must be removed before the call.
void FillEffectList(TMarn_Form& W) {
  if (vr_Role1) {
    // Each pill shows the time of its own timer.
    AddPillLine(W, GBK("煞气不减丹"), vr_Role1->FAuraPillTimer.get());
    AddPillLine(W, GBK("练功丹"), vr_Role1->FTrainingPillTimer.get());
    AddPillLine(W, GBK("内力不减丹"), vr_Role1->FInnerPillTimer.get());
  }
  if (!vr_EffectManager) return;
  // Slots are counted from 1, so Count() itself is still a valid number.
  for (int32_t n = 1; n <= vr_EffectManager->Count(); ++n) {
    const TEffectOperator* slot = vr_EffectManager->SlotAt(n);
    // Slots with effect id 0 or without a record are passed over, leaving no gap in the list.
    if (!slot || slot->EffectId() == 0 || !slot->EffectRecord()) continue;
    AddEffectLine(W, slot->EffectRecord()->KindName.str(), slot->RemainingMs());
  }
}

// -- Coin exchange -------------------------------------------------------------------------

void ShowCoinExchangeList(Tvr_CommandForm*) {
  TMarn_Form* w = vr_MarnForm;
  if (!w) return;
  w->FPicName = "lote02";
  w->SetBounds(250, 80, 263, 312);
  w->FTitle = GBK("娱乐币兑换");
  w->FTitleColor = 1397;
  w->FBigTitle = true;
  w->FTitleY = 18;
  w->FHead = GBK("奖品") + std::string(12, ' ') + GBK("所需点数");
  w->FHeadColor = 31;
  w->FHeadX = 32;
  w->FLineColor = 31;
  w->FIndent = 32;
  w->FCloseOnChoose = true;
  // The command form is looked up when a line is picked, so the list holds no pointer to a form
  // that may have gone.
  w->OnChoose = [](int32_t Index) {
    if (vr_CommandForm) vr_CommandForm->CoinExchangeChoose(Index);
  };
  for (const CoinExchangeEntry& e : CoinExchangeList) {
    const std::string name = ItemRecordOfId(e.ItemId).Name.str();
    const std::string price = std::to_string(e.Price);
    // The prices end under the end of the head.
    const size_t blanks =
        w->FHead.size() > name.size() + price.size() ? w->FHead.size() - name.size() - price.size() : 0;
    // The head is 4 + 12 + 8 = 24 bytes in GBK, so a name of 10 bytes with a price of 3 digits
    // gets 11 blanks. If both together fill 24 or more, the price follows the name directly.
    w->AddLine(name + std::string(blanks, ' ') + price);
  }
  w->ShowChoice(kMarnListMode);
  w->SetVisibleRows(21);
}

void Tvr_CommandForm::CoinExchangeChoose(int32_t Index) {
  if (CoinExchangeList.empty()) return;
  const CoinExchangeEntry* entry = ExchangeEntryOfLine(Index);
  // A price of 0 would give no bound at all: the entry is not a valid one.
  if (!entry || entry->Price == 0) {
    PanelNotice(GBK("物品信息有误"));
    return;
  }
  const uint32_t points = OwnExchangePoints();
  if (points < entry->Price) {
    PanelNotice(GBK("兑换点数不足"));
    return;
  }
  // The quantity offered is the smallest of three limits: points, item room and load. With 250
  // points and a price of 60 the first gives 4; carrying 397 items then lowers it to 3.
  int64_t most = points / entry->Price;
  const int32_t room = kCarryRoom - (vr_Role1 ? vr_Role1->CountCarriedItems(false) : 0);
  if (room <= 0) {
    PanelNotice(GBK("空间或负重不足"));
    return;
  }
  most = std::min<int64_t>(most, room);
  const uint8_t weight = ItemRecordOfId(entry->ItemId).Weight;
  // A weightless item has no load limit, and dividing by its weight would be a division by zero.
  if (weight != 0) {
    const int32_t free = vr_Role1 ? static_cast<int32_t>(vr_Role1->MaxLoad()) - vr_Role1->CarriedWeight() : 0;
    // An overloaded player has a negative free load, and free load below one item's weight divides
    // to 0; both are refused just below.
    const int32_t loadRoom = free / weight;
    if (loadRoom <= 0) {
      PanelNotice(GBK("空间或负重不足"));
      return;
    }
    most = std::min<int64_t>(most, loadRoom);
  }
  if (!vr_TextInputForm) return;
  // The line number goes along as the tag, and the limit found above is both shown in the prompt
  // and passed as the upper bound.
  vr_TextInputForm->AskNumberTagged(Index, GBK("请输入要兑换的数量1..") + std::to_string(most), 0,
                                    static_cast<int32_t>(most), CoinExchangeAnswer);
}

void CoinExchangeAnswer(bool OK, int32_t Count, int32_t Tag) {
  if (!OK || CoinExchangeList.empty()) return;
  const CoinExchangeEntry* entry = ExchangeEntryOfLine(Tag);
  if (Count <= 0 || !entry) {
    PanelNotice(GBK("物品信息有误"));
    return;
  }
  // The balance is checked again because it may have changed while the box was open. Count is
  // widened first, so a large count times the price cannot overflow 32 bits.
  if (static_cast<int64_t>(OwnExchangePoints()) < static_cast<int64_t>(Count) * entry->Price) {
    PanelNotice(GBK("兑换点数不足"));
    return;
  }
  // Slot 0 is taken to mean that the item table does not know the item.
  if (ItemSlotOfId(entry->ItemId) == 0) {
    PanelNotice(GBK("物品信息有误"));
    return;
  }
  // The cast is needed because 0xC5 does not fit a signed char and braces forbid narrowing. The
  // request carries the line number, not the item id, so the order of CoinExchangeList is part of
  // its meaning.
  std::string request{0x31, static_cast<char>(0xC5)};
  request += PackWordLE(vd::Narrow<uint16_t>(Tag)) + PackWordLE(vd::Narrow<uint16_t>(Count));
  if (vr_MsgSender) vr_MsgSender->SendRaw(request);
}

// -- Real-name registration ---------------------------------------------------------------------

void OpenRealNameForm() {
  // Made and registered on first use only; later calls open the same window again.
  if (!vr_MonthCardForm3) {
    vr_MonthCardForm3 = new Tvr_MonthCardForm3();
    if (MenuHandler) MenuHandler->RegisterForm(vr_MonthCardForm3);
  }
  vr_MonthCardForm3->Open();
}
