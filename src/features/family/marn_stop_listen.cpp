/*
 * Runs one name-list window over three kinds of list, chosen by FListKind. Kinds 1 and 2 are
 * edited in memory and written to their files only when the window closes. Kind 3 is changed only
 * by OnAddResult: a request goes out, the name or row waits in vr_CommandForm, and the answer
 * applies it. Prompts, confirmations and the cursor pick finish later through callbacks that look
 * the window up again in vr_StopListen. After a change to the entries, FCount, the scroll position
 * and the thumb have to be refreshed in that order, since each is worked out from the one before.
 */
#include "features/family/marn_stop_listen.h"

#include <algorithm>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "base/bounded_list.h"
#include "base/file_log.h"
#include "features/family/marn_name_lists.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/scroll_bar.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "windows/social/social_gift_kit.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"

namespace {

// Row r starts at 80 + 21 * r below the window's top. Paint and RowAt both use these two values,
// so the drawn rows and the clickable rows stay aligned.
constexpr int32_t kStopListenRowTop = 80;
constexpr int32_t kStopListenRowHeight = 21;
// The request sub-codes of the refusal list.
constexpr int32_t kRefusalAdd = 4;
constexpr int32_t kRefusalRemove = 5;
// The cursor of the target pick.
constexpr int32_t kStopListenPickCursor = 6;

// The members are references, so the strings they are bound to must live as long as the static
// table that holds them.
struct TStopListenTexts {
  const std::string& Title;
  const std::string& SetLabel;
  const std::string& PickLabel;
  const std::string& Prompt;
};

const TStopListenTexts& StopListenTexts(uint8_t Kind) {
  static const TStopListenTexts texts[3] = {
      {GBK("拒听名单"), GBK("设定拒听者"), GBK("点选拒听者"), GBK("请输入拒听者名字")},
      {GBK("好友名单"), GBK("设定好友"), GBK("点选好友"), GBK("请输入好友名字")},
      {GBK("拒收名单"), GBK("设定拒收者"), GBK("点选拒收者"), GBK("请输入拒收者名字")},
  };
  // A kind outside 1..3, such as the initial 0, falls back to the first row instead of reading
  // past the table.
  return texts[Kind >= 1 && Kind <= 3 ? Kind - 1 : 0];
}

void StopListenNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Text at a window point; a back colour of 0 draws no cell.
void StopListenText(int32_t Font, int32_t X, int32_t Y, uint16_t Back, uint16_t Fore, int32_t Width,
                    const std::string& Text) {
  WidgetCanvas().DrawText(Font, X, Y, 0, Fore, Back, Width, 18, Text, Back == 0);
}

bool StopListenInside(int32_t X, int32_t Y, int32_t L, int32_t T, int32_t R, int32_t B) {
  return X >= L && X < R && Y >= T && Y < B;
}

// The first 16 bytes of a name; a double-byte character across the limit
// goes whole, never its lead byte alone.
std::string StopListenCut(const std::string& Name) {
  // NameEntered uses the result for its duplicate check and its player lookup, so both see the
  // name exactly as it will be stored.
  return Name.substr(0, vd::GbkCutPoint(Name, name_lists::kNameRoom));
}

}  // namespace

TMarn_StopListen::TMarn_StopListen() = default;

// The global is cleared only if it still points here. CloseAndSave has cleared it earlier, and by
// the time the object is destroyed it may already hold a newer window.
TMarn_StopListen::~TMarn_StopListen() {
  if (vr_StopListen == this) vr_StopListen = nullptr;
}

// This id selects whose list files are read and written, and PickedMan uses it to ignore the
// player's own character. It is 0 while there is no stage controller.
int32_t TMarn_StopListen::OwnId() const {
  return vr_StageCtrl ? vr_StageCtrl->OwnId : 0;
}

// Kinds 1 and 3 share FNameList, and only kind 2 has its own vector. FCount is a copy of this
// value and goes stale until it is assigned again.
int32_t TMarn_StopListen::EntryCount() const {
  return static_cast<int32_t>(FListKind == 2 ? FFriendList.size() : FNameList.size());
}

// Returns a reference, so an index outside the list yields a static empty string. A reference to a
// real entry lasts only until the list is next changed.
const std::string& TMarn_StopListen::EntryName(int32_t Index) const {
  static const std::string none;
  const auto& list = FListKind == 2 ? FFriendList : FNameList;
  return Index >= 0 && Index < static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(Index)] : none;
}

// Both sides are upper-cased before comparing, so "Abc" is refused when "ABC" is already listed.
bool TMarn_StopListen::HasName(const std::vector<std::string>& List, const std::string& Name) const {
  const std::string key = vd::GbkUpper(Name);
  return std::any_of(List.begin(), List.end(), [&](const std::string& n) { return vd::GbkUpper(n) == key; });
}

// ---------------------------------------------------------------------------
// Opening and the lists

void TMarn_StopListen::ShowList(uint8_t Kind, const std::string& Payload) {
  // The kind is stored first because EntryCount chooses its vector by it. The payload matters only
  // for kind 3.
  FListKind = Kind;
  if (Kind == 1) {
    LoadBlockList();
  } else if (Kind == 2) {
    LoadFriendList();
  } else if (Kind == 3) {
    ParseNames(Payload);
  }
  // The count must be current before ResetScroll, which derives the number of shown rows from it.
  FCount = EntryCount();
  ResetScroll();
  UpdateThumb();
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

// FIdList and FNameList run in parallel: entry i of one belongs to entry i of the other. Code that
// adds or removes a blocked talker has to change both.
void TMarn_StopListen::LoadBlockList() {
  name_lists::TBlockList list = name_lists::ReadBlockList(name_lists::ListFolder(), OwnId());
  FIdList = std::move(list.Ids);
  FNameList = std::move(list.Names);
}

// Names, marks and ids are three parallel vectors for the friends, so an insertion or removal must
// touch all three at the same index.
void TMarn_StopListen::LoadFriendList() {
  name_lists::TFriendList list = name_lists::ReadFriendList(name_lists::ListFolder(), OwnId());
  FFriendList = std::move(list.Names);
  FMarkList = std::move(list.Marks);
  FFriendIdList = std::move(list.Ids);
}

// Walks the length-prefixed names. The bytes 3 "Abc" 2 "De" give "Abc" and then "De", with at
// going 0, 4, 7. A zero length byte adds an empty name.
void TMarn_StopListen::ParseNames(const std::string& Payload) {
  FNameList.clear();
  size_t at = 0;
  while (at < Payload.size()) {
    const size_t n = static_cast<uint8_t>(Payload[at]);
    // A length that reaches past the payload ends the walk, and the names read before it are kept.
    if (at + 1 + n > Payload.size()) {
      WriteErrorLog("refusal list: a name runs past the end of the message");
      break;
    }
    FNameList.push_back(Payload.substr(at + 1, n));
    at += 1 + n;
  }
}

void TMarn_StopListen::SaveBlockList() {
  name_lists::WriteBlockList(name_lists::ListFolder(), OwnId(), {FIdList, FNameList});
}

void TMarn_StopListen::SaveFriendList() {
  name_lists::WriteFriendList(name_lists::ListFolder(), OwnId(), {FFriendList, FMarkList, FFriendIdList});
}

// ---------------------------------------------------------------------------
// Adding, removing, marking

void TMarn_StopListen::TakeModality() {
  // The text prompt and the confirmation take modality for themselves, so their callbacks hand it
  // back here, whether the answer was OK or cancel.
  if (MenuHandler && vr_StopListen == this) MenuHandler->SetModal(true, this);
}

// Kind 3 is refused before the prompt opens when the list is full. Kinds 1 and 2 test their limit
// in NameEntered, after the name is known.
void TMarn_StopListen::AskName() {
  if (FListKind == 3 && FCount >= kRefusalLimit) return StopListenNotice(GBK("设定人数已满"));
  if (!vr_TextInputForm) return;
  const std::string& prompt = StopListenTexts(FListKind).Prompt;
  // The callback captures nothing and reads vr_StopListen when it runs, because the window may
  // have been closed while the prompt was open.
  vr_TextInputForm->AskText(prompt, [](bool OK, const std::string& Text) {
    TMarn_StopListen* window = vr_StopListen;
    if (!window) return;
    if (OK) {
      if (window->FListKind == 3)
        window->RemoteNameEntered(Text);
      else
        window->NameEntered(Text);
    }
    window->TakeModality();
  });
}

// Trimming comes before cutting, so leading spaces do not use up the 16 bytes. The duplicate test
// precedes the limit test, so a listed name is reported as such even when the list is full.
void TMarn_StopListen::NameEntered(const std::string& Text) {
  const std::string trimmed = name_lists::TrimSpaces(Text);
  if (trimmed.empty()) return StopListenNotice(GBK("姓名不能空白"));
  const std::string name = StopListenCut(trimmed);
  // A null player stands for someone not online. Kind 1 refuses such a name because it needs the
  // id, while kind 2 accepts it and stores the id "0".
  const Tvr_Player* player =
      vr_PlayerManager ? vr_PlayerManager->PlayerAt(vr_PlayerManager->IndexOfName(name)) : nullptr;
  if (FListKind == 1) {
    if (HasName(FNameList, name)) return StopListenNotice(GBK("已经设定过"));
    if (!player) return StopListenNotice(GBK("此人目前不在线上"));
    if (FNameList.size() >= name_lists::kMaxEntries) return StopListenNotice(GBK("设定人数已满"));
    FIdList.push_back(std::to_string(player->FId));
    FNameList.push_back(name);
    // The talker is blocked from now on, before the list is saved.
    if (vr_GameSet) vr_GameSet->BlockList.push_back(FIdList.back());
  } else if (FListKind == 2) {
    if (HasName(FFriendList, name)) return StopListenNotice(GBK("已经设定过"));
    // A friend whose id lies in the reserved range is dropped without a notice. An offline name
    // has no id to test and passes.
    if (player && player->FId <= name_lists::kLastReservedId) return;
    if (FFriendList.size() >= name_lists::kMaxEntries) return StopListenNotice(GBK("设定人数已满"));
    FFriendList.push_back(name);
    FMarkList.push_back(name_lists::PlainMark());
    FFriendIdList.push_back(player ? std::to_string(player->FId) : std::string("0"));
  } else {
    return;
  }
  FCount = EntryCount();
  ResetScroll();
  UpdateThumb();
}

// The answer carries only an operation and a result, not the name, so the name is kept in
// vr_CommandForm for OnAddResult to append.
void TMarn_StopListen::SendRefusalAdd(const std::string& Name) {
  if (vr_MsgSender) vr_MsgSender->SendCommand163(kRefusalAdd, Name);
  if (vr_CommandForm) vr_CommandForm->FPendingListName = Name;
}

// Nothing is added to FNameList here; the row appears once the server's answer reaches
// OnAddResult.
void TMarn_StopListen::RemoteNameEntered(const std::string& Text) {
  if (Text.empty()) return;
  SendRefusalAdd(StopListenCut(Text));
}

// Changes the cursor and waits for a click in the world. The callback looks the window up again,
// since it can be closed before the pick happens.
void TMarn_StopListen::StartPick() {
  if (FListKind == 3 && FCount >= kRefusalLimit) return StopListenNotice(GBK("设定人数已满"));
  if (!vr_Cursor) return;
  vr_Cursor->SetKind(kStopListenPickCursor);
  vr_Cursor->StartTargetPick([](int32_t, uint32_t) {
    if (vr_StopListen) vr_StopListen->PickedMan();
  });
}

// Does for a clicked character what NameEntered does for a typed name. The player is online by
// definition here, so an id is always at hand, and picking oneself or nobody does nothing.
void TMarn_StopListen::PickedMan() {
  const Tvr_Man* man = social_gift::HoverMan();
  if (!man || !vr_PlayerManager) return;
  const Tvr_Player* player = vr_PlayerManager->PlayerAt(vr_PlayerManager->IndexOfPlayer(man->FId));
  if (!player || player->FId == OwnId()) return;
  const std::string& name = player->GetName();
  if (FListKind == 1 || FListKind == 2) {
    if (HasName(FListKind == 1 ? FNameList : FFriendList, name)) return StopListenNotice(GBK("已经设定过"));
    if (EntryCount() >= static_cast<int32_t>(name_lists::kMaxEntries)) return StopListenNotice(GBK("设定人数已满"));
  }
  if (FListKind == 1) {
    // Blocked once the window saves; the settings' list is not touched now.
    FNameList.push_back(name);
    FIdList.push_back(std::to_string(player->FId));
  } else if (FListKind == 2) {
    if (player->FId <= name_lists::kLastReservedId) return;
    FFriendList.push_back(name);
    FMarkList.push_back(name_lists::PlainMark());
    FFriendIdList.push_back(std::to_string(player->FId));
  } else if (FListKind == 3) {
    // The limit is tested again because an earlier request may have been confirmed between
    // StartPick and the click.
    if (FCount >= kRefusalLimit) return StopListenNotice(GBK("设定人数已满"));
    SendRefusalAdd(name);
    return;
  } else {
    return;
  }
  FCount = EntryCount();
  ResetScroll();
  UpdateThumb();
}

// Row counts from the first visible row, so FTopRow turns it into an entry index: row 2 with
// FTopRow 5 selects entry 7. The selection stays in FSelected for the callback to use, and stays
// highlighted after a cancel.
void TMarn_StopListen::AskRemoval(int32_t Row) {
  FSelected = FTopRow + Row;
  if (!vr_ConfirmForm) return;
  const std::string question = GBK("确定要移除「") + EntryName(FSelected) + GBK("」");
  vr_ConfirmForm->Confirm(0, question, [](bool OK, int32_t) {
    TMarn_StopListen* window = vr_StopListen;
    if (!window) return;
    if (OK) {
      if (window->FListKind == 3)
        window->RemoveRemoteConfirmed();
      else
        window->RemoveConfirmed();
    }
    window->TakeModality();
  });
}

void TMarn_StopListen::RemoveConfirmed() {
  // The index was taken when the question opened, so it is checked against the list as it is now
  // before anything is erased.
  if (FSelected < 0 || FSelected >= EntryCount()) return;
  const auto at = static_cast<std::ptrdiff_t>(FSelected);
  if (FListKind == 1) {
    FNameList.erase(FNameList.begin() + at);
    FIdList.erase(FIdList.begin() + at);
  } else if (FListKind == 2) {
    FFriendList.erase(FFriendList.begin() + at);
    FMarkList.erase(FMarkList.begin() + at);
    FFriendIdList.erase(FFriendIdList.begin() + at);
  }
  FCount = EntryCount();
  ResetScroll();
  UpdateThumb();
}

// Only asks for the removal. The row is remembered in vr_CommandForm because FSelected can move to
// another entry before the answer arrives.
void TMarn_StopListen::RemoveRemoteConfirmed() {
  if (FSelected < 0 || FSelected >= EntryCount()) return;
  if (vr_MsgSender) vr_MsgSender->SendCommand163(kRefusalRemove, EntryName(FSelected));
  if (vr_CommandForm) vr_CommandForm->FPendingListIndex = FSelected;
}

void TMarn_StopListen::ToggleMark(int32_t Row) {
  // The cast turns a negative sum into a huge number, so the single comparison below rejects both
  // ends of the range.
  const size_t at = static_cast<size_t>(FTopRow + Row);
  if (at >= FMarkList.size()) return;
  FMarkList[at] = FMarkList[at] == name_lists::ChannelMark() ? name_lists::PlainMark() : name_lists::ChannelMark();
}

// Applies the server's answer to the pending request. An answer without a result byte counts as
// failed, and the operation is validated before either list change is considered.
void TMarn_StopListen::OnAddResult(const std::string& Payload) {
  if (Payload.empty()) return;
  const uint8_t operation = static_cast<uint8_t>(Payload[0]);
  const bool done = Payload.size() >= 2 && static_cast<uint8_t>(Payload[1]) == 1;
  if (operation != 1 && operation != 2) {
    WriteErrorLog("refusal list: an answer of unknown operation " + std::to_string(operation));
    return;
  }
  if (!done) return StopListenNotice(GBK("新增失败"));
  if (operation == 1) {
    // The window asks for no more than its limit, so an answer past it adds nothing.
    vd::AppendBounded(FNameList, vr_CommandForm ? vr_CommandForm->FPendingListName : std::string(),
                      static_cast<size_t>(kRefusalLimit), "code 190/5: refusal list");
    FCount = EntryCount();
    ResetScroll();
    ScrollToEnd();
  } else {
    // Uses the remembered row, not FSelected. Without a command form the index is -1, which ends
    // in the log branch below instead of in erase.
    const int32_t index = vr_CommandForm ? vr_CommandForm->FPendingListIndex : -1;
    if (index < 0 || index >= static_cast<int32_t>(FNameList.size())) {
      WriteErrorLog("refusal list: a removal answer for row " + std::to_string(index) + " outside the list");
      return;
    }
    FNameList.erase(FNameList.begin() + index);
    FCount = EntryCount();
    ResetScroll();
  }
  UpdateThumb();
}

// ---------------------------------------------------------------------------
// Scrolling

void TMarn_StopListen::ResetScroll() {
  // Goes back to the first row. A list shorter than the window shows only its own rows, which also
  // limits what RowAt can hit.
  FTopRow = 0;
  FShownRows = std::min(FCount, kRows);
}

// Moves the top row until the last entry sits on the last line. A list that fits in kRows stays at
// the top. OnAddResult uses it to bring the appended name into view.
void TMarn_StopListen::ScrollToEnd() {
  while (FTopRow < FCount - kRows) ++FTopRow;
}

// Saving comes first, while the lists are still in place. The global is cleared before the window
// is queued for freeing, so late callbacks find no window. Freeing is queued, not done here,
// because this can run inside a click on the window's own close button.
void TMarn_StopListen::CloseAndSave() {
  if (FListKind == 1) {
    SaveBlockList();
  } else if (FListKind == 2) {
    SaveFriendList();
  } else if (FListKind == 3 && vr_CommandForm) {
    vr_CommandForm->FPendingListName.clear();
    vr_CommandForm->FPendingListIndex = 0;
  }
  if (vr_Cursor) vr_Cursor->SetKind(0);
  if (vr_StopListen == this) vr_StopListen = nullptr;
  if (MenuHandler) {
    // Modality is released only if this window holds it, so another modal form is left alone.
    if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
    MenuHandler->UnregisterForm(this);
    MenuHandler->QueueFree(this);
  }
}

// ---------------------------------------------------------------------------
// Drawing and clicks

int32_t TMarn_StopListen::RowAt(int32_t X, int32_t Y, bool Mark) const {
  // The mark column covers x 0..29 and the name column 30..223. A row is 16 high within its 21, so
  // row 0 takes y 80..95, y 96..100 hits nothing, and row 1 starts at 101.
  const int32_t left = Mark ? 0 : 30, right = Mark ? 30 : 224;
  for (int32_t r = 0; r < FShownRows; ++r) {
    const int32_t top = kStopListenRowTop + kStopListenRowHeight * r;
    if (StopListenInside(X, Y, left, top, right, top + 16)) return r;
  }
  return -1;
}

void TMarn_StopListen::Draw() {
  DrawFrame();
  const TStopListenTexts& texts = StopListenTexts(FListKind);
  StopListenText(2, Left + 76, Top + 15, 0, 0x07FF, 224, texts.Title);
  StopListenText(0, Left + 44, Top + 50, 0, 0xFFE0, 80, texts.SetLabel);
  StopListenText(0, Left + 140, Top + 50, 0, 0xFFE0, 80, texts.PickLabel);
}

void TMarn_StopListen::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  const int32_t mx = Manager.FMouseX - Left, my = Manager.FMouseY - Top;
  const TStopListenTexts& texts = StopListenTexts(FListKind);
  // Kind 2 has labels of four characters and the other kinds have five, at 16 a character.
  // LeftButtonDown repeats these widths, so both places must change together.
  const int32_t labelWidth = FListKind == 2 ? 64 : 80;
  if (StopListenInside(mx, my, 44, 50, 44 + labelWidth, 70))
    StopListenText(0, Left + 44, Top + 50, 0xF800, 0x07E0, 80, texts.SetLabel);
  if (StopListenInside(mx, my, 140, 50, 140 + labelWidth, 70))
    StopListenText(0, Left + 140, Top + 50, 0xF800, 0x07E0, 80, texts.PickLabel);
  const int32_t hoverName = RowAt(mx, my, false);
  const int32_t hoverMark = FListKind == 2 ? RowAt(mx, my, true) : -1;
  for (int32_t r = 0; r < FShownRows; ++r) {
    const int32_t entry = FTopRow + r;
    const int32_t y = Top + kStopListenRowTop + kStopListenRowHeight * r;
    const bool hovered = r == hoverName || r == hoverMark;
    const bool selected = entry == FSelected;
    if (FListKind == 2) {
      // An entry without a mark is drawn with the plain one, so a mark list shorter than the names
      // is not read past its end.
      const std::string& mark = entry < static_cast<int32_t>(FMarkList.size()) ? FMarkList[static_cast<size_t>(entry)]
                                                                               : name_lists::PlainMark();
      if (hovered) {
        StopListenText(0, Left + 13, y, 0xF800, 0xFFE0, 16, mark);
        StopListenText(0, Left + 40, y, 0xF800, 0xFFE0, 144, EntryName(entry));
      } else {
        StopListenText(0, Left + 13, y, 0x001F, 0xFFFF, 16, mark);
        StopListenText(0, Left + 40, y, 0, 0xFFFF, 144, EntryName(entry));
        if (selected) {
          StopListenText(0, Left + 13, y, 0, 0xFFE0, 16, mark);
          StopListenText(0, Left + 40, y, 0, 0xFFE0, 144, EntryName(entry));
        }
      }
    } else if (hovered) {
      StopListenText(0, Left + 26, y, 0xF800, 0xFFE0, 144, EntryName(entry));
    } else {
      StopListenText(0, Left + 26, y, 0, selected ? 0xFFE0 : 0xFFFF, 144, EntryName(entry));
    }
  }
  if (hoverMark >= 0)
    StopListenText(0, Manager.FMouseX + 15, Manager.FMouseY, 0xFFE0, 0x0841, 144, GBK("设定交谈对象"));
  // Hover is claimed only after the rows are drawn, and the base class then paints the child
  // controls over them.
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

// Uses the same rectangles as Paint, relative to the window. The labels are tested before the
// rows, and the mark column reacts only for kind 2.
void TMarn_StopListen::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t x = X - Left, y = Y - Top;
  const int32_t labelWidth = FListKind == 2 ? 64 : 80;
  if (StopListenInside(x, y, 44, 50, 44 + labelWidth, 70)) return AskName();
  if (StopListenInside(x, y, 140, 50, 140 + labelWidth, 70)) return StartPick();
  if (const int32_t row = RowAt(x, y, false); row >= 0) return AskRemoval(row);
  if (FListKind == 2)
    if (const int32_t row = RowAt(x, y, true); row >= 0) ToggleMark(row);
}
