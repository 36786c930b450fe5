// The pick actions of the list windows.
#include "windows/items/list_window_actions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "app/stage_services.h"
#include "base/text_helpers.h"
#include "data/item_table.h"
#include "features/family/marn_child_menu.h"
#include "features/family/marn_item_form.h"
#include "features/professions/high_level_skill.h"
#include "features/sea/marn_main_sel_form.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/marn_scroll_bar.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/control_form.h"
#include "windows/control/delete_role_form.h"
#include "windows/items/item_info_form.h"
#include "windows/items/marn_form.h"
#include "windows/list_window.h"
#include "windows/list_window_frame.h"
#include "world/own/child_manager.h"
#include "world/own/role.h"
#include "world/people/group.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/scene_ctrl.h"

namespace {

// Picked lines are counted from 1 while the window's lists start at 0, so a line that passes here
// is read at Index - 1. With three lines, 1 to 3 pass, and 0 and 4 fail.
bool ValidLine(const TMarn_Form& W, int32_t Index) {
  return Index >= 1 && static_cast<size_t>(Index) <= W.FLines.size();
}

// Takes a position from 0, so callers with a picked line pass Index - 1, and a pick of 0 becomes
// -1 and gives null. The pointer leads into the list itself: after DeleteListLine it no longer
// stands for the same entry, so whatever is still needed must be copied or sent first.
template <class T>
const T* EntryAt(const std::vector<T>& List, int32_t Index0) {
  return Index0 >= 0 && static_cast<size_t>(Index0) < List.size() ? &List[static_cast<size_t>(Index0)] : nullptr;
}

void Notice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// The window takes the modality back after a prompt over it.
void ModalAgain(TMarn_Form& W) {
  if (MenuHandler) MenuHandler->SetModal(true, &W);
}

// The first Bytes bytes of a line with its blanks removed.
std::string LineName(const TMarn_Form& W, int32_t Index, size_t Bytes) {
  // Index must already have passed ValidLine. Bytes counts bytes, not characters: a Chinese
  // character takes two in GBK, so 20 bytes hold ten of them. A shorter line is used whole.
  return StripBlanksGBK(W.FLines[static_cast<size_t>(Index - 1)].substr(0, Bytes));
}

// An item key "id@value@byte" of the goods lists.
struct TItemKey {
  uint16_t ItemId = 0, Value = 0;
  uint8_t Byte = 0;
};

// Fields are numbered from 1: "58413@7@2" gives item 58413, value 7 and byte 2. The casts keep the
// low bits, so a number too large for its field wraps instead of being refused.
TItemKey SplitItemKey(const std::string& Key) {
  TItemKey k;
  k.ItemId = static_cast<uint16_t>(StrToIntOrZero(ExtractField(Key, 1, '@')));
  k.Value = static_cast<uint16_t>(StrToIntOrZero(ExtractField(Key, 2, '@')));
  k.Byte = static_cast<uint8_t>(StrToIntOrZero(ExtractField(Key, 3, '@')));
  return k;
}

// Two bytes, low byte first: 258 becomes 02 01. Higher bits are dropped, so callers must stay
// within 0 to 65535.
std::string Word(int32_t V) {
  return PackWordLE(static_cast<uint16_t>(V));
}

std::string ListDWord(int32_t V) {
  return PackDWordLE(static_cast<uint32_t>(V));
}

// The string is built with an explicit length, so a value of 0 still yields one byte and the
// fields after it keep their place in the message.
std::string OneByte(int32_t V) {
  return std::string(1, static_cast<char>(static_cast<uint8_t>(V)));
}

// The count column of the child goods list: bytes 21..30.
int32_t ChildGoodsCount(const std::string& Line) {
  // The size test comes first because substr throws when its start lies beyond the end of the
  // string. A line without a count column therefore counts as 0.
  return Line.size() > 20 ? StrToIntOrZero(StripBlanksGBK(Line.substr(20, 10))) : 0;
}

// Rebuilds the fixed layout that ChildGoodsCount reads back: 20 bytes of name, then the count
// right-aligned in 10. A count of "12" is stored as eight blanks and "12". The count lives in this
// text alone, so both functions must keep the same columns.
std::string ChildGoodsLine(const std::string& Line, const std::string& Count) {
  return PadRight(Line.substr(0, 20), 20) + PadLeft(Count, 10);
}

}  // namespace

// FLines, FLineX, FValues and FValueTexts run in parallel, so the same position leaves all of
// them; otherwise later lines would pick up the id or key of their neighbour. The side lists are
// tested one by one because they may be shorter than FLines.
void DeleteListLine(TMarn_Form& W, int32_t Index0) {
  if (Index0 < 0 || static_cast<size_t>(Index0) >= W.FLines.size()) return;
  W.FLines.erase(W.FLines.begin() + Index0);
  if (static_cast<size_t>(Index0) < W.FLineX.size()) W.FLineX.erase(W.FLineX.begin() + Index0);
  if (static_cast<size_t>(Index0) < W.FValues.size()) W.FValues.erase(W.FValues.begin() + Index0);
  if (static_cast<size_t>(Index0) < W.FValueTexts.size()) W.FValueTexts.erase(W.FValueTexts.begin() + Index0);
  if (W.FScrollBar) {
    // A scrolled list moves up by one row with the deletion, so that no empty row opens at its
    // end. With 12 lines, 10 of them in view and TopRow 2, the deletion leaves 11 lines and TopRow
    // 1, which still fills the view.
    if (W.FScrollBar->TopRow > 0) --W.FScrollBar->TopRow;
    W.FScrollBar->SetItemCount(static_cast<int32_t>(W.FLines.size()));
  }
}

// -- Players -----------------------------------------------------------------------------

void WhisperToLine(TMarn_Form& W, int32_t Index) {
  if (!ValidLine(W, Index)) return;
  // The whole line text serves as the player's name here, so lines with further columns must go
  // through WhisperToMember. A negative id means the name is not known, and the talk target then
  // stays as it was.
  const int32_t id = listwin::KnownPlayerIdOfName(W.FLines[static_cast<size_t>(Index - 1)]);
  if (id >= 0 && vr_ControlForm) vr_ControlForm->SetTalkTarget(id);
}

void WhisperToMember(TMarn_Form& W, int32_t Index) {
  if (!ValidLine(W, Index)) return;
  // The line is rewritten in place as the bare name from its first 16 bytes, because WhisperToLine
  // looks the player up by the full text of the line.
  W.FLines[static_cast<size_t>(Index - 1)] = LineName(W, Index, 16);
  WhisperToLine(W, Index);
}

void ShowMemberOnline(TMarn_Form& W, int32_t Index) {
  // FValues does not run parallel to the lines here: it holds the numbers, counted from 1, of the
  // members to be marked, while Index counts from 0. The row with Index 4 is marked when 5 occurs
  // in the list.
  if (std::find(W.FValues.begin(), W.FValues.end(), Index + 1) == W.FValues.end()) return;
  // Turns the list position into a row of the view: Index 7 with TopRow 5 is drawn in row 2.
  // Nothing clips the result, so the caller must pass a row that is in view.
  const int32_t shownRow = Index - (W.FScrollBar ? W.FScrollBar->TopRow : 0);
  WidgetCanvas().DrawText(0, W.Left - 23, W.Top + W.FTextTop + shownRow * W.FRowHeight, 0, 0xFFFF, 0x0841, 150, 18,
                          GBK("上线中"), false);
}

// -- Medicine box -------------------------------------------------------------------------

// The storing choices open the item transfer window in their mode. One
// window exists at a time: an open one of this mode stays as it is, one of
// another mode (a donation, a pairing, the other storage) closes and the
// window of the choice takes its place, so that what the player puts on goes
// where he chose.
namespace {
void OpenTransferWindow(uint8_t Mode) {
  if (vr_MarnItemForm && vr_MarnItemForm->FMode == Mode) return;
  // The old window has to be closed before the pointer is overwritten, since it is reached through
  // vr_MarnItemForm here.
  if (vr_MarnItemForm) vr_MarnItemForm->Close();
  vr_MarnItemForm = new TMarn_ItemForm(Mode);
  if (MenuHandler) MenuHandler->RegisterForm(vr_MarnItemForm);
  vr_MarnItemForm->ShowTotals("");
}
}  // namespace

void MedicineBoxChoose(TMarn_Form& W, int32_t Index) {
  if (Index == 1) {
    OpenTransferWindow(TMarn_ItemForm::kMedicineMode);
  } else if (Index == 2) {
    // An empty box, or no role at all, ends in a notice and leaves the menu as it is. Otherwise
    // this same window is refilled with the box's contents; no second window is made.
    if (!vr_Role1 || vr_Role1->MedicineBoxEmpty())
      Notice(GBK("药箱是空的"));
    else
      FillClientList(W, kMedicineBoxList, "");
  }
}

namespace {
// The box slot of line Index's herb, -1 when the herb left the box.
int32_t HerbSlot(const TMarn_Form& W, int32_t Index) {
  // The line is tied to the box by item id, not by position, so the lookup still finds the right
  // slot when the box has changed since the list was filled.
  const int32_t* id = EntryAt(W.FValues, Index - 1);
  if (!id || !vr_Role1) return -1;
  return vr_Role1->MedicineSlotOf(static_cast<uint16_t>(*id));
}
}  // namespace

void TakeOneHerb(TMarn_Form& W, int32_t Index) {
  const int32_t slot = HerbSlot(W, Index);
  if (slot < 0 || !ValidLine(W, Index) || !vr_MsgSender) return;
  // Read before the line can be deleted, because the deletion also removes this entry from FValues
  // and the request below still needs the id.
  const uint16_t id = static_cast<uint16_t>(W.FValues[static_cast<size_t>(Index - 1)]);
  const uint16_t count = vr_Role1->FMedicineBox[static_cast<size_t>(slot)].Count;
  // The count comes from the box, not from the text of the line. With 5 in the box the line is
  // rewritten to "x 4"; with 1 the line disappears.
  if (count <= 1)
    DeleteListLine(W, Index - 1);
  else
    W.FLines[static_cast<size_t>(Index - 1)] = PadRight(ListItemName(id), 12) + "x " + std::to_string(count - 1);
  // The box itself changes with the server's answer.
  vr_MsgSender->SendActivityCommand(153, Word(id) + Word(1));
}

void AskHerbCount(TMarn_Form& W, int32_t Index) {
  const int32_t slot = HerbSlot(W, Index);
  if (slot < 0 || !vr_TextInputForm) return;
  const uint16_t id = static_cast<uint16_t>(W.FValues[static_cast<size_t>(Index - 1)]);
  // The text before the count is held in 90 bytes: a long name is cut to fit.
  const std::string& before = GBK("请输入要提领「");
  const std::string& after = GBK("」的数量");
  std::string name = ListItemName(id);
  // The two fixed parts take 14 and 8 bytes in GBK, which leaves 68 of the 90 for the name. The
  // cut goes through GbkCutPoint because a plain byte cut could split a two-byte character.
  name.resize(vd::GbkCutPoint(name, 90 - before.size() - after.size()));
  const std::string prompt =
      before + name + after + "(1.." + std::to_string(vr_Role1->FMedicineBox[static_cast<size_t>(slot)].Count) + ")";
  // The highlight stays off while the prompt is open; TakeHerbs turns it on again for OK and
  // cancel alike. The callback holds W by reference, so the window must outlive the prompt.
  W.FHighlight = false;
  vr_TextInputForm->AskNumber(prompt, 0, [&W](bool OK, int32_t Count) { TakeHerbs(W, OK, Count); });
}

void TakeHerbs(TMarn_Form& W, bool OK, int32_t Count) {
  if (OK && vr_MsgSender) {
    // Line and slot are looked up afresh from FChosen, since the box may have changed while the
    // player was typing. If the herb is gone, nothing is sent.
    const int32_t slot = HerbSlot(W, W.FChosen);
    if (slot >= 0 && ValidLine(W, W.FChosen)) {
      const uint16_t id = static_cast<uint16_t>(W.FValues[static_cast<size_t>(W.FChosen - 1)]);
      const int32_t c = vr_Role1->FMedicineBox[static_cast<size_t>(slot)].Count;
      // Too large a number is cut to the stock instead of being refused: with 5 in the box, 9
      // takes all 5 and removes the line, while 3 leaves "X2". Zero and negative numbers change
      // nothing.
      Count = std::min(Count, c);
      if (Count > 0) {
        if (Count == c)
          DeleteListLine(W, W.FChosen - 1);
        else
          W.FLines[static_cast<size_t>(W.FChosen - 1)] =
              PadRight(ListItemName(id), 12) + "X" + std::to_string(c - Count);
        vr_MsgSender->SendActivityCommand(153, Word(id) + Word(Count));
      }
    }
  }
  // Runs on cancel and on failed lookups too; without it the list would not get the modality back
  // after the prompt.
  ModalAgain(W);
  W.FHighlight = true;
}

void ShowHerbTip(TMarn_Form& W, int32_t Index) {
  // Called every frame on the hovered row; the tooltip is placed once per row,
  // and again when it was hidden while the mouse stayed on the row.
  if (!vr_ItemInfoForm || (vr_ItemInfoForm->IsOpen() && Index == W.FHoverIndex)) return;
  // The hovered row counts from 0, unlike the picked line, so it goes into the lookup without the
  // - 1 of the pick actions.
  const int32_t* id = EntryAt(W.FValues, Index);
  if (!id) return;
  const auto item = static_cast<uint16_t>(*id);
  const Item3Record& r = ItemRecordOfId(item);
  vr_ItemInfoForm->ShowItem(item, 0, r.FullDurability, W.Left + 440, W.Top + 200, r.Price);
}

void ShowStoredItemTip(TMarn_Form& W, int32_t Index) {
  // As the herb tip: once per row while the tooltip stays up, left of the list.
  if (!vr_ItemInfoForm || (vr_ItemInfoForm->IsOpen() && Index == W.FHoverIndex)) return;
  const int32_t* id = EntryAt(W.FValues, Index);
  if (!id) return;
  const auto item = static_cast<uint16_t>(*id);
  const Item3Record& r = ItemRecordOfId(item);
  vr_ItemInfoForm->ShowItem(item, 0, r.FullDurability, W.Left - 100, W.Top, r.Price);
}

// -- Ships --------------------------------------------------------------------------------

void ShipTradeChoose(TMarn_Form& W, int32_t Index) {
  if (!vr_MsgSender) return;
  if (Index == 1) {
    // Tells the handler of the ship list that follows that it is for selling.
    W.FValues.push_back(156);
    vr_MsgSender->SendSeaCommand(27, "");
  } else if (Index == 2) {
    vr_MsgSender->SendSeaCommand(66, "");
  }
}

void ShipBuyConfirm(TMarn_Form& W) {
  // The offer is tested again at the moment of confirming, because the ship may have gone to
  // someone else while the choice was open. If it has, the player gets a notice and the choice
  // closes as on cancel.
  if (vr_MainSelForm && vr_MainSelForm->ChosenShipStillOnOffer() && vr_TextInputForm) {
    vr_TextInputForm->AskText(GBK("请为你买下的船取名"), [](bool OK, const std::string& Name) {
      // The name arrives later, when the selection form may no longer exist, so the pointer is
      // tested again instead of being captured.
      if (vr_MainSelForm) vr_MainSelForm->NameBoughtShip(OK, Name);
    });
    return;
  }
  Notice(GBK("船已售出"));
  ShipBuyCancel(W);
}

// After closing, the modality goes to vr_MainSelForm and not back to W, because W's choice is
// over.
void ShipBuyCancel(TMarn_Form& W) {
  W.CloseChoice();
  if (vr_MainSelForm && MenuHandler) MenuHandler->SetModal(true, vr_MainSelForm);
}

// -- School lists --------------------------------------------------------------------------

void SectGoodsMenuChoose(TMarn_Form& W, int32_t Index) {
  (void)W;
  if (Index == 1) {
    OpenTransferWindow(TMarn_ItemForm::kSchoolDepositMode);
  } else if (Index == 2 && vr_MsgSender) {
    vr_MsgSender->SendSectCommand(19, "");
  }
}

namespace {
// The message is seven bytes: item id (2), value (2), byte (1) and count (2), with words low byte
// first. Item 58413 starts it as 2D E4. All three parts of the key are sent, as the id alone does
// not tell apart entries that differ in value or byte.
void SendGoodsTake(const TItemKey& k, int32_t Count) {
  if (vr_MsgSender) vr_MsgSender->SendSectCommand(18, Word(k.ItemId) + Word(k.Value) + OneByte(k.Byte) + Word(Count));
}
}  // namespace

void SectGoodsTakeOne(TMarn_Form& W, int32_t Index) {
  const std::string* key = EntryAt(W.FValueTexts, Index - 1);
  const int32_t* count = EntryAt(W.FValues, Index - 1);
  if (!key || !count || !ValidLine(W, Index)) return;
  // Key and count are copied here because both pointers lead into lists that DeleteListLine
  // shortens, and the key is still needed for sending.
  const TItemKey k = SplitItemKey(*key);
  const int32_t c = *count;
  if (c <= 1) {
    DeleteListLine(W, Index - 1);
  } else {
    W.FLines[static_cast<size_t>(Index - 1)] = PadRight(ListItemName(k.ItemId), 20) + "x " + std::to_string(c - 1);
    // The stock is kept in FValues, so it must change together with the text; the next pick counts
    // from it. A stock of 3 goes to 2, then to 1, and the third pick removes the line.
    W.FValues[static_cast<size_t>(Index - 1)] = c - 1;
  }
  SendGoodsTake(k, 1);
}

void SectGoodsAskCount(TMarn_Form& W, int32_t Index) {
  const std::string* key = EntryAt(W.FValueTexts, Index - 1);
  const int32_t* count = EntryAt(W.FValues, Index - 1);
  if (!key || !count || !vr_TextInputForm) return;
  std::string name = ListItemName(SplitItemKey(*key).ItemId);
  name.resize(vd::GbkCutPoint(name, 78));
  W.FHighlight = false;
  vr_TextInputForm->AskNumber(GBK("请输入要提领「") + name + GBK("」的数量") + "(1.." + std::to_string(*count) + ")", 0,
                              [&W](bool OK, int32_t Value) { SectGoodsCountAnswer(W, OK, Value); });
}

void SectGoodsCountAnswer(TMarn_Form& W, bool OK, int32_t Value) {
  // The lookup is repeated for the line chosen when the prompt opened. If that line has gone in
  // the meantime, the pointers are null and the answer has no effect beyond restoring modality and
  // highlight.
  const std::string* key = EntryAt(W.FValueTexts, W.FChosen - 1);
  const int32_t* count = EntryAt(W.FValues, W.FChosen - 1);
  if (OK && key && count) {
    const TItemKey k = SplitItemKey(*key);
    const int32_t c = *count;
    // As with herbs, a larger number means the whole stock, and zero or less sends nothing. From a
    // stock of 8, an answer of 3 leaves "X5" in the line and 5 in FValues.
    Value = std::min(Value, c);
    if (Value > 0) {
      if (Value == c) {
        DeleteListLine(W, W.FChosen - 1);
      } else {
        W.FLines[static_cast<size_t>(W.FChosen - 1)] =
            PadRight(ListItemName(k.ItemId), 20) + "X" + std::to_string(c - Value);
        W.FValues[static_cast<size_t>(W.FChosen - 1)] = c - Value;
      }
      SendGoodsTake(k, Value);
    }
  }
  ModalAgain(W);
  W.FHighlight = true;
}

void ShowLineItemTip(TMarn_Form& W, int32_t Index) {
  if (!vr_ItemInfoForm || (vr_ItemInfoForm->IsOpen() && Index == W.FHoverIndex)) return;
  const std::string* key = EntryAt(W.FValueTexts, Index);
  if (!key) return;
  const TItemKey k = SplitItemKey(*key);
  // The key carries the value and byte of this very entry, so these are shown instead of the full
  // durability from the item table that the herb tip uses.
  vr_ItemInfoForm->ShowItem(k.ItemId, k.Value, k.Byte, 210, 80, -1);
}

void ExpelVoteChoose(TMarn_Form& W, int32_t Index) {
  const std::string* flag = EntryAt(W.FValueTexts, Index - 1);
  if (!flag || !ValidLine(W, Index)) return;
  // "1" marks a person who can still be voted on from this list; other texts end in the notice.
  // ExpelVoteAnswer writes "0" here after a vote, which makes a second pick of the same line stop
  // at this test.
  if (*flag != "1") {
    Notice(GBK("此人已投过或无权投票"));
    return;
  }
  if (vr_ConfirmForm)
    vr_ConfirmForm->Confirm(0, GBK("确定要投同意开除") + LineName(W, Index, 20),
                            [&W](bool OK, int32_t) { ExpelVoteAnswer(W, OK); });
}

void ExpelVoteAnswer(TMarn_Form& W, bool OK) {
  const int32_t* id = EntryAt(W.FValues, W.FChosen - 1);
  if (OK && id && ValidLine(W, W.FChosen) && vr_MsgSender) {
    vr_MsgSender->SendSectCommand(35, ListDWord(*id));
    W.FValueTexts[static_cast<size_t>(W.FChosen - 1)] = "0";
    std::string& line = W.FLines[static_cast<size_t>(W.FChosen - 1)];
    // The votes stand right-aligned in six bytes from offset 40, so the line needs at least 46
    // bytes to be rewritten. Three votes become four in the same column width, and the text on
    // both sides stays aligned. A shorter line keeps its text, though the vote is sent.
    if (line.size() >= 46) {
      const int32_t votes = StrToIntOrZero(StripBlanksGBK(line.substr(40, 6)));
      line = line.substr(0, 40) + PadLeft(std::to_string(votes + 1), 6) + line.substr(46);
    }
  }
  ModalAgain(W);
}

void PunishListConfirm(TMarn_Form& W) {
  W.CloseChoice();
  if (vr_MsgSender) vr_MsgSender->SendSectCommand(5, "");
}

void TraineeExpelChoose(TMarn_Form& W, int32_t Index) {
  if (!ValidLine(W, Index) || !vr_ConfirmForm) return;
  vr_ConfirmForm->Confirm(0, GBK("确定要开除") + LineName(W, Index, 20),
                          [&W](bool OK, int32_t) { TraineeExpelAnswer(W, OK); });
}

void TraineeExpelAnswer(TMarn_Form& W, bool OK) {
  const int32_t* id = EntryAt(W.FValues, W.FChosen - 1);
  if (OK && id && vr_MsgSender) {
    // Sent before the deletion, because id points into FValues and would then stand for the next
    // trainee. The message is the character "*" followed by the four bytes of the id.
    vr_MsgSender->SendCommand153("*" + ListDWord(*id));
    DeleteListLine(W, W.FChosen - 1);
  }
  ModalAgain(W);
}

void AskPardon(TMarn_Form& W, int32_t Index) {
  if (!ValidLine(W, Index) || !vr_ConfirmForm) return;
  // The list has no hover action, so the field keeps the picked line.
  W.FHoverIndex = static_cast<int16_t>(Index);
  vr_ConfirmForm->Confirm(0, GBK("确定要特赦") + LineName(W, Index, 16),
                          [&W](bool OK, int32_t) { PardonConfirmed(W, OK); });
}

void PardonConfirmed(TMarn_Form& W, bool OK) {
  // The line comes from FHoverIndex, where AskPardon stored it counted from 1, and not from
  // FChosen as in the other answers. Code that gives this list a hover action would overwrite it
  // while the question is open.
  const int32_t* id = EntryAt(W.FValues, W.FHoverIndex - 1);
  if (OK && id && vr_MsgSender) {
    vr_MsgSender->SendSectCommand(15, ListDWord(*id));
    DeleteListLine(W, W.FHoverIndex - 1);
  }
  ModalAgain(W);
}

// -- Children -------------------------------------------------------------------------------

namespace {

// The own man's id (the character's when no man is on the map).
int32_t OwnManIdForChildren() {
  if (vr_Mans && vr_Mans->MyRole) return vr_Mans->MyRole->FId;
  return vr_Role1 ? vr_Role1->FMyId : 0;
}

// The pregnancy services are for a pregnant woman; the first failed test is told.
bool PregnancyServiceAllowed() {
  // Without a role the answer is no, without a notice. The gender is tested before the pregnancy,
  // so the notice fits the first reason that applies.
  const Tvr_Role* r = vr_Role1;
  if (!r) return false;
  if (r->FGender != 2) {
    Notice(GBK("别闹了！"));
    return false;
  }
  if (r->FExpectingValue == 0) {
    Notice(GBK("目前没有怀孕"));
    return false;
  }
  return true;
}

constexpr uint32_t kDeliveryFee = 500000;

// The delivery needs the fee and the husband, alone with her in her group.
void AskForDelivery() {
  if (!PregnancyServiceAllowed()) return;
  const Tvr_Role& r = *vr_Role1;
  // The tests run from the purse to the group, and the first failure gives its notice and ends the
  // request. Exactly 500000 is enough. The money is compared here but not deducted.
  if (r.FMoney < kDeliveryFee) return Notice(GBK("生育教养费用不足"));
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  const Tvr_Group* group = own ? own->FGroup : nullptr;
  if (!group) return Notice(GBK("必须跟老公一起组队陪产"));
  if (group->FCount > 2) return Notice(GBK("太多人陪产"));
  // The count is tested before the first member is read, so an empty group gives null and fails
  // like a missing husband. The spouse must stand first in the member list; his mere presence in
  // the group is not enough.
  const Tvr_Man* first = group->FCount > 0 ? group->FMembers[0] : nullptr;
  if (!first || first->FId != r.FSpouseId) return Notice(GBK("必须跟老公一起组队陪产"));
  if (vr_MsgSender) vr_MsgSender->SendChildCommand(1, "");
}

void AskToGiveChildAway() {
  if (!vr_ChildManager || !vr_ChildManager->OwnChildFollows()) return Notice(GBK("小孩必须带在身边"));
  // Having the child along is not enough: the guardian's id must equal the player's own. Passing
  // both tests merely opens the question, and a yes then leads on to GiveChildAwayAnswer.
  if (vr_ChildManager->FGuardianId != OwnManIdForChildren()) return Notice(GBK("你不是监护人"));
  if (vr_ConfirmForm)
    vr_ConfirmForm->Confirm(0, GBK("把小孩送给系统会扣小孩父母的名声、金钱和善恶值，确定不要小孩了吗？"),
                            [](bool OK, int32_t) { GiveChildAwayAnswer(OK); });
}

}  // namespace

void MidwifeChoose(TMarn_Form& W, int32_t Index) {
  switch (Index) {
    case 1:
      AskForDelivery();
      break;
    case 2:
      FillClientList(W, kNurseryMenu, "");
      break;
    case 3:
      if (PregnancyServiceAllowed() && vr_ConfirmForm)
        vr_ConfirmForm->Confirm(0, GBK("确定取消怀孕状态？"), [](bool OK, int32_t) { CancelPregnancyAnswer(OK); });
      break;
    case 4:
      if (PregnancyServiceAllowed() && vr_MsgSender) vr_MsgSender->SendChildCommand(3, "");
      break;
    case 5:
      AskToGiveChildAway();
      break;
    default:
      break;
  }
}

void CancelPregnancyAnswer(bool OK) {
  if (OK && vr_MsgSender) vr_MsgSender->SendChildCommand(2, "");
}

void GiveChildAwayAnswer(bool OK) {
  if (!OK) return;
  // The request itself goes out only after the password and the second code.
  if (!vr_DeleteRoleForm) {
    vr_DeleteRoleForm = new Tvr_DeleteRoleForm();
    if (MenuHandler) MenuHandler->RegisterForm(vr_DeleteRoleForm);
  }
  // The form is made once and used again for later requests; the constant passed here tells it
  // which action the codes are being entered for.
  vr_DeleteRoleForm->OpenForAction(Tvr_DeleteRoleForm::kNpcChoice);
}

void ChildGoodsAskCount(TMarn_Form& W, int32_t Index) {
  if (!ValidLine(W, Index) || !vr_TextInputForm) return;
  W.FHighlight = false;
  vr_TextInputForm->AskNumber(GBK("请输入购买「") + LineName(W, Index, 20) + GBK("」物品的数量"), 0,
                              [&W](bool OK, int32_t Value) { ChildGoodsCountAnswer(W, OK, Value); });
}

void ChildGoodsCountAnswer(TMarn_Form& W, bool OK, int32_t Value) {
  const int32_t* chosenId = EntryAt(W.FValues, W.FChosen - 1);
  if (OK && chosenId && ValidLine(W, W.FChosen)) {
    // The child's capacity, by the carrying item it holds; it bounds both weight and count.
    int32_t capacity = 50;
    // The items are tried from the largest capacity down, so a child holding both gets 300, not
    // 200. Without either, 50 applies.
    if (vr_ChildManager && vr_ChildManager->CountChildItems(58413, 200) > 0)
      capacity = 300;
    else if (vr_ChildManager && vr_ChildManager->CountChildItems(58415, 200) > 0)
      capacity = 200;
    // Too large a number is refused, not cut to fit. Zero is allowed and clears the line. The
    // bound also keeps the product with the item's weight below small.
    if (Value < 0 || Value > capacity) {
      Notice(GBK("数量过多"));
    } else {
      int32_t itemCount = 0, weight = 0;
      for (size_t i = 0; i < W.FLines.size(); ++i) {
        // The chosen line is left out of the sums because Value replaces its old count instead of
        // adding to it.
        if (static_cast<int32_t>(i) == W.FChosen - 1) continue;
        const int32_t n = ChildGoodsCount(W.FLines[i]);
        itemCount += n;
        if (i < W.FValues.size()) weight += n * ItemRecordOfId(static_cast<uint16_t>(W.FValues[i])).Weight;
      }
      const int32_t ownWeight = ItemRecordOfId(static_cast<uint16_t>(*chosenId)).Weight;
      // FContext adds to the weight and FContext2 to the number of items. With capacity 50, other
      // lines weighing 30 and FContext 5, ten pieces of weight 2 make 55 and are refused, while
      // seven make 49 and pass if the item count fits as well.
      if (weight + Value * ownWeight + W.FContext > capacity || itemCount + W.FContext2 + Value > capacity)
        Notice(GBK("空间或负重不足"));
      else
        W.FLines[static_cast<size_t>(W.FChosen - 1)] =
            ChildGoodsLine(W.FLines[static_cast<size_t>(W.FChosen - 1)], std::to_string(Value));
    }
  }
  W.FHighlight = true;
  ModalAgain(W);
}

void ChildGoodsSend(TMarn_Form& W) {
  std::string entries;
  int32_t n = 0;
  for (size_t i = 0; i < W.FLines.size() && i < W.FValues.size(); ++i) {
    const int32_t count = ChildGoodsCount(W.FLines[i]);
    if (count == 0) continue;
    // An entry is four bytes, id and count. Together with the two-byte route and the one-byte
    // number of entries, an order of two goods makes 11 bytes. Lines with count 0 are left out and
    // not counted in n.
    entries += Word(W.FValues[i]) + Word(count);
    ++n;
  }
  if (n > 0 && vr_ChildManager) {
    // The route is planned once and used twice, so the server and the child shown here follow the
    // same one. With nothing ordered no journey is planned, and the window simply closes.
    const uint16_t route = vr_ChildManager->PlanOwnJourney();
    if (vr_MsgSender) vr_MsgSender->SendChildCommand(14, Word(route) + OneByte(n) + entries);
    vr_ChildManager->GiveOwnChildRoute(route);
  }
  W.CloseChoice();
}

void ChildGoodsReset(TMarn_Form& W) {
  for (std::string& line : W.FLines) line = ChildGoodsLine(line, "0");
}

void ChildWorkChoose(TMarn_Form& W, int32_t Index) {
  (void)W;
  // Per work: the cursor over the map (slot 64), the cursor over a work
  // place of the kind (slot 67) and the work kind.
  struct TChildWork {
    const char* Cursor;
    const char* CursorOnPlace;
    uint8_t Kind;
  };
  static constexpr TChildWork kChildWorks[] = {{"cursor\\Cur01_02.cur", "cursor\\Cur01_04.ani", 1},   // wood
                                               {"cursor\\Cur08_02.cur", "cursor\\Cur08_04.ani", 3},   // ore
                                               {"cursor\\Cur45_01.ani", "cursor\\Cur44_01.ani", 4},   // farm
                                               {"cursor\\Cur14_04.ani", "cursor\\Cur14_03.ani", 2}};  // fish
  if (Index >= 1 && Index <= 4) {
    // A child busy with something else is not sent to work.
    const TMarn_ChildMan* own = vr_ChildManager ? vr_ChildManager->FOwnChild : nullptr;
    if (own && own->FState >= 1 && own->FState <= 6) return;
    const TChildWork& work = kChildWorks[Index - 1];
    ChildWorkCursor(work.Cursor, work.CursorOnPlace);
    if (vr_ChildManager) vr_ChildManager->FWorkKind = work.Kind;
  } else if (Index == 5 && vr_MsgSender) {
    vr_MsgSender->SendChildCommand(17, "");
  }
}

void ChildWorkCursor(const std::string& FirstFile, const std::string& SecondFile) {
  if (vr_Cursor) {
    vr_Cursor->LoadSlotFile(64, FirstFile);
    vr_Cursor->LoadSlotFile(67, SecondFile);
    vr_Cursor->SetKind(64);
  }
  // The map marks a work area of the kind under the mouse from now on; none is marked yet.
  if (vr_KeldDraw) {
    vr_KeldDraw->ChildPick = true;
    // The old mark is cleared before the pick starts, so that a place marked during an earlier
    // pick does not count for the new one.
    vr_KeldDraw->ChildPickValue = -1;
    vr_KeldDraw->ChildPicked = false;
  }
  if (vr_Cursor)
    vr_Cursor->StartTargetPick([](int32_t, uint32_t) {
      if (vr_ChildManager) vr_ChildManager->PickWorkPlace();
    });
}

void ChildSettingsChoose(TMarn_Form& W, int32_t Index) {
  (void)W;
  constexpr int32_t kChildSettingsLayout = 8;
  if (Index == 1) {
    // One child window at a time, its layout fixed when it is made.
    if (vr_ChildMenu) return;
    vr_ChildMenu = new TMarn_ChildMenu(kChildSettingsLayout);
    if (MenuHandler) MenuHandler->RegisterForm(vr_ChildMenu);
    vr_ChildMenu->ShowPage();
  } else if (Index == 3 && vr_TextInputForm) {
    vr_TextInputForm->AskNumber(GBK("设定补内力的最低值"), 0,
                                [](bool OK, int32_t Value) { ChildInnerForceFloorAnswer(OK, Value); });
  }
}

void ChildInnerForceFloorAnswer(bool OK, int32_t Value) {
  if (!OK) return;
  // Without a role the maximum is 0, so no positive value is accepted. With a maximum of 800,
  // values from 1 to 800 are sent and also stored locally at once; 801 gives the notice, and 0
  // changes nothing and says nothing.
  const int32_t maximum = vr_Role1 ? vr_Role1->FMaxInnerForce : 0;
  if (Value > 0 && Value <= maximum) {
    if (vr_MsgSender) vr_MsgSender->SendChildCommand(21, ListDWord(Value));
    if (vr_ChildManager) vr_ChildManager->FAutoUseLimit = Value;
  } else if (Value != 0) {
    Notice(GBK("数量过多"));
  }
}

void ChildGuardianChoose(int32_t Index) {
  if (Index >= 1 && Index <= 3 && vr_MsgSender) vr_MsgSender->SendChildCommand(4, OneByte(Index));
}

void NurseryChoose(TMarn_Form& W, int32_t Index) {
  const bool withParent = vr_ChildManager && vr_ChildManager->OwnChildFollows();
  if (Index == 1 || Index == 2) {
    if (withParent && Index == 2) {
      Notice(GBK("一次只能带一个"));
      return;
    }
    // Both choices send the same command with no data, so FContext is what keeps them apart
    // afterwards. It is set before sending.
    W.FContext = Index;
    if (vr_MsgSender) vr_MsgSender->SendChildCommand(6, "");
  } else if (Index == 3) {
    if (!withParent)
      Notice(GBK("小孩必须带在身边"));
    else if (vr_MsgSender)
      vr_MsgSender->SendChildCommand(24, "");
  }
}

void ChildTakeBackChoose(TMarn_Form& W, int32_t Index) {
  const std::string* flag = EntryAt(W.FValueTexts, Index - 1);
  const int32_t* number = EntryAt(W.FValues, Index - 1);
  if (!flag || !number || !ValidLine(W, Index)) return;
  // Here "1" blocks the line, the reverse of the expulsion vote, where "1" permits the pick: this
  // child has already been fetched.
  if (*flag == "1")
    Notice(W.FLines[static_cast<size_t>(Index - 1)] + GBK("已被接回"));
  else if (vr_MsgSender)
    vr_MsgSender->SendChildCommand(7, Word(*number));
}

void ResourcePlaceChoose(int32_t Index) {
  if (Index < 1 || Index > 3) return;
  if (Index == 3 && !(vr_HighLevelSkill && vr_HighLevelSkill->FSafeBox)) {
    Notice(GBK("你没有保险箱"));
    return;
  }
  if (vr_MsgSender) vr_MsgSender->SendChildCommand(30, OneByte(Index - 1));
}
