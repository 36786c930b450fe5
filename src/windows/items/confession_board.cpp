// The confession board: its two lists, the menu picks, the list windows, the
// note pop-up of a ranking row and the answers of its questions.
#include "windows/items/confession_board.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/file_log.h"
#include "features/economy/mail/keld_edit_mail_form.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "net/request_world.h"
#include "platform/code_page.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/marn_scroll_bar.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "windows/items/marn_form.h"
#include "windows/items/valent_note_pop.h"
#include "world/own/role.h"

namespace confession_board_detail {

// Keeps a local copy of the two confession lists and runs the board's windows from it.
// ReadConfessionLists replaces one list with the records of a reply. ConfessionMenuChoose opens a
// list window from the copy as it stands, so the request it sends first only helps a later pick.
// Hovering a ranking line leads to ShowConfessionNote and picking a confessor to CheerChoose.
// Deleting and cheering pass through a confirmation whose answer function checks the role before
// it sends anything.
constexpr uint8_t kBoardHead = 0x31;
constexpr uint8_t kBoardSub = 0xAA;
constexpr uint8_t kAskRanking = 1;
constexpr uint8_t kAskList = 3;
constexpr uint8_t kDeleteMine = 4;
// The man id of the confessor follows this byte; CheerAnswer builds that request itself instead of
// going through AskBoard.
constexpr uint8_t kCheer = 5;

// Must agree with the 1万 quoted in the deletion and the cheering question, both of which are
// checked against it.
constexpr int32_t kFee = 10000;
// Only compared with the role's money in Publish; nothing is deducted here.
constexpr uint32_t kPublishMoney = 100000;
constexpr uint16_t kPublishTicket = 37280;  // needed to publish
constexpr uint16_t kPublishedMark = 64588;  // held once published
constexpr uint16_t kCheerToken = 64589;     // one cheer a day
constexpr int32_t kListFull = 999;

// A record copied out of the payload, zero bytes where the payload ends.
template <size_t N>
std::array<uint8_t, N> ConfessionRecordAt(std::string_view Payload, size_t At) {
  std::array<uint8_t, N> r{};
  for (size_t i = 0; i < N && At + i < Payload.size(); ++i) r[i] = static_cast<uint8_t>(Payload[At + i]);
  return r;
}

template <size_t N>
int32_t ConfessionInt32At(const std::array<uint8_t, N>& R, size_t At) {
  // Lowest byte first: 10 27 00 00 reads as 10000. The bytes are widened to unsigned before the
  // shift, so a top byte of 0x80 or more gives a negative number without overflowing a signed
  // shift. At + 3 must lie inside the record, as nothing checks it.
  return static_cast<int32_t>(static_cast<uint32_t>(R[At]) | static_cast<uint32_t>(R[At + 1]) << 8 |
                              static_cast<uint32_t>(R[At + 2]) << 16 | static_cast<uint32_t>(R[At + 3]) << 24);
}

// A length byte and Room bytes: the length is cut to the room.
template <size_t N>
std::string ConfessionTextAt(const std::array<uint8_t, N>& R, size_t At, size_t Room) {
  // A length byte of 200 in a field with room for 8 yields 8 bytes, so a bad length can't run into
  // the next field. The caller must keep At + 1 + Room within N.
  const size_t length = std::min<size_t>(R[At], Room);
  return std::string(reinterpret_cast<const char*>(R.data()) + At + 1, length);
}

void ReadRanking(std::string_view Records) {
  // Emptied first because a shorter reply would otherwise leave old records behind the new ones,
  // and the windows read on until a man id of 0.
  vr_ConfessionRanking.fill(TConfessionRank{});
  // Rounded up so that a cut-off last record still counts: 600 bytes make 2 records, the second
  // with 37 real bytes and zeros after them.
  const size_t total = (Records.size() + kConfessionRankBytes - 1) / kConfessionRankBytes;
  const size_t kept = std::min<size_t>(total, kConfessionRankSlots);
  for (size_t k = 0; k < kept; ++k) {
    const auto r = ConfessionRecordAt<kConfessionRankBytes>(Records, k * kConfessionRankBytes);
    TConfessionRank& e = vr_ConfessionRanking[k];
    e.Popularity = ConfessionInt32At(r, 0);
    e.ManId = ConfessionInt32At(r, 4);
    // Each text takes one length byte plus its room, which gives the next offset: 8 + 1 + 8 = 17,
    // 17 + 1 + 254 = 272, and so on up to 532 + 1 + 30 = 563, the record size.
    e.Name = ConfessionTextAt(r, 8, 8);
    e.Text = ConfessionTextAt(r, 17, 254);
    e.Target = ConfessionTextAt(r, 272, 8);
    e.Reply = ConfessionTextAt(r, 281, 250);
    e.Title = ConfessionTextAt(r, 532, 30);
  }
  vr_NoticeBoardRankCount = static_cast<int32_t>(kept);
}

void ReadList(std::string_view Records) {
  vr_ConfessionList.fill(TConfessionEntry{});
  const size_t total = (Records.size() + kConfessionEntryBytes - 1) / kConfessionEntryBytes;
  const size_t kept = std::min<size_t>(total, kConfessionListSlots);
  // The server sends the oldest first; the list shows the newest first.
  for (size_t k = 0; k < kept; ++k) {
    const auto r = ConfessionRecordAt<kConfessionEntryBytes>(Records, k * kConfessionEntryBytes);
    // With three records kept, the first goes to slot 2 and the last to slot 0. Counting back from
    // kept rather than total keeps the index in range and leaves no empty slot in front, which
    // would end the list at once.
    TConfessionEntry& e = vr_ConfessionList[kept - 1 - k];
    e.ManId = ConfessionInt32At(r, 0);
    e.Name = ConfessionTextAt(r, 4, 12);
    e.Target = ConfessionTextAt(r, 17, 8);
    e.Popularity = static_cast<uint16_t>(r[26] | r[27] << 8);
  }
  vr_NoticeBoardListCount = static_cast<int32_t>(kept);
}

void BoardNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

void AskBoard(uint8_t Third) {
  if (vr_MsgSender) vr_MsgSender->SendCmd49_170(Third);
}

std::string PaddedTo(std::string Text, size_t Bytes) {
  if (Text.size() < Bytes) Text.append(Bytes - Text.size(), ' ');
  return Text;
}

// Padding counts bytes, and a GBK character has two. An 8-byte name gets 4 blanks, so the target
// starts at column 12 and the popularity at column 23. Longer texts are not cut.
std::string BoardLine(const std::string& Name, const std::string& Target, int64_t Popularity) {
  return PaddedTo(Name, 12) + PaddedTo(Target, 11) + std::to_string(Popularity);
}

// The frame both list windows share; the caller adds the lines and shows it.
void PlaceBoardList(TMarn_Form& W, const std::string& Title, int32_t Left) {
  W.SetBounds(Left, 140, 280, 295);
  W.FPicName = "cwugon2";
  W.FTitle = Title;
  W.FBigTitle = true;
  W.FTitleColor = 0x540;
  W.FTitleY = 30;
  W.FLineColor = 31;
  W.FIndent = 40;
  W.FHead = GBK("告白者") + std::string(6, ' ') + GBK("对象") + std::string(6, ' ') + GBK("人气");
  W.FHeadColor = 0x841;
  W.FHeadX = 40;
  if (W.FScrollBar) W.FScrollBar->SetBounds(272, 70, 15, 230);
}

void ShowBoardList(TMarn_Form& W) {
  W.ShowChoice(kMarnListMode);
  W.SetVisibleRows(20);
  W.SetTextTop(80);
}

void ShowRankingList(TMarn_Form& W) {
  PlaceBoardList(W, GBK("告白排行榜"), 170);
  // The hover index counts from 0 and is used directly as the slot, unlike the pick index of the
  // cheer list, which counts from 1.
  W.OnHoverLine = [&W](int32_t Index) { ShowConfessionNote(W, Index); };
  for (const TConfessionRank& r : vr_ConfessionRanking) {
    if (r.ManId == 0) break;
    W.AddLine(BoardLine(r.Name, r.Target, r.Popularity));
  }
  ShowBoardList(W);
}

void ShowCheerList(TMarn_Form& W) {
  PlaceBoardList(W, GBK("告白名单"), 230);
  W.OnChoose = [&W](int32_t Index) { CheerChoose(W, Index); };
  for (const TConfessionEntry& e : vr_ConfessionList) {
    if (e.ManId == 0) break;
    W.AddLine(BoardLine(e.Name, e.Target, e.Popularity));
  }
  ShowBoardList(W);
}

bool BoardRoleHolds(uint16_t ItemId) {
  return vr_Role1 && vr_Role1->HasItemCount(ItemId, 0, 1);
}

// Without a role this is 0, so each price check that uses it refuses.
uint32_t BoardRoleMoney() {
  return vr_Role1 ? vr_Role1->FMoney : 0;
}

void Publish() {
  if (vr_NoticeBoardListCount >= kListFull) {
    BoardNotice(GBK("『告白名额已满，请等待有空的名额，再告白。』"));
    return;
  }
  const int32_t own = vd::OwnManId();
  // Looks through the local copy, so it knows only the confessions the last list reply brought.
  for (const TConfessionEntry& e : vr_ConfessionList) {
    if (e.ManId == own) {
      BoardNotice(GBK("您已经告白过了"));
      return;
    }
  }
  // Needs the ticket, no mark of an earlier confession and at least 100000 money; 99999 is
  // refused. Without a role the ticket test already fails, so the missing mark can't let the
  // player through.
  if (!BoardRoleHolds(kPublishTicket) || BoardRoleHolds(kPublishedMark) || BoardRoleMoney() < kPublishMoney) {
    BoardNotice(GBK("您的条件不符合，请参考月老的刊登告白教学。"));
    return;
  }
  TKeld_EditMailForm::OpenConfession();
}

}  // namespace confession_board_detail

using namespace confession_board_detail;

void ReadConfessionLists(std::string_view Payload) {
  // Guards the read of the kind byte. A payload of the kind byte alone does get through and
  // empties that list, with its count at 0.
  if (Payload.empty()) return;
  const uint8_t kind = static_cast<uint8_t>(Payload[0]);
  if (kind == 1)
    ReadRanking(Payload.substr(1));
  else if (kind == 2)
    ReadList(Payload.substr(1));
}

void ConfessionMenuChoose(TMarn_Form& W, int32_t Index) {
  // Must come before the switch: the lists open in this same window, so closing it afterwards
  // would close the list just shown.
  W.CloseChoice();
  switch (Index) {
    case 1:
      // Asked again every time: the list shown now may be an older one.
      AskBoard(kAskRanking);
      if (vr_NoticeBoardRankCount == 0)
        BoardNotice(GBK("目前没有任何告白"));
      else
        ShowRankingList(W);
      return;
    case 2:
      Publish();
      return;
    case 3:
      AskBoard(kAskList);
      if (vr_NoticeBoardListCount == 0)
        BoardNotice(GBK("目前没有任何告白"));
      else
        ShowCheerList(W);
      return;
    case 4:
      if (vr_OKCancelForm)
        vr_OKCancelForm->ConfirmTimed(0, GBK("确定要删除告白？ 需要手续费1万两。"), 0, ConfessionDeleteAnswer);
      return;
    default:
      return;
  }
}

void ConfessionDeleteAnswer(bool OK, int32_t) {
  if (!OK) return;
  // Tested when the answer comes, so money spent while the question was open is taken into
  // account. Exactly 10000 is enough.
  if (BoardRoleMoney() < static_cast<uint32_t>(kFee)) {
    BoardNotice(GBK("身上金钱不足。"));
    return;
  }
  AskBoard(kDeleteMine);
}

std::vector<std::string> CutConfessionText(const std::string& Text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start < Text.size()) {
    size_t walked = 0;
    // Steps by whole characters, so a double-byte one is never split: twelve of them make 24
    // bytes, still under 25, and the thirteenth brings the piece to 26. Each round takes at least
    // one byte, so the outer loop ends.
    while (start + walked < Text.size() && walked < 25)
      walked += static_cast<uint8_t>(Text[start + walked]) >= 0x80 ? 2 : 1;
    // A lead byte at the very end has no trail byte to take along.
    walked = std::min(walked, Text.size() - start);
    pieces.push_back(Text.substr(start, walked));
    start += walked;
  }
  return pieces;
}

void ShowConfessionNote(TMarn_Form& W, int32_t Index) {
  TValentNotePop* pop = W.FNotePop;
  if (!pop) return;
  if (Index < 0 || Index >= kConfessionRankSlots) {
    pop->SetVisible(false);
    return;
  }
  try {
    pop->FLines.clear();
    // The count drops to 0 together with the lines and is set again only when all new lines are
    // in, so it never exceeds what FLines holds.
    pop->SetItemCount(0);
    pop->UpdateThumb();
    const TConfessionRank& r = vr_ConfessionRanking[static_cast<size_t>(Index)];
    if (r.ManId == 0) return;
    std::vector<std::string>& lines = pop->FLines;
    lines.emplace_back();
    lines.push_back(GBK("告白者：") + r.Name);
    lines.push_back(GBK("对象 ： ") + r.Target);
    lines.push_back(GBK("标题：") + r.Title);
    // The label is cut together with the text, so its 6 bytes take up room in the first piece.
    for (std::string& piece : CutConfessionText(GBK("内容：") + r.Text)) lines.push_back(std::move(piece));
    lines.emplace_back();
    if (!r.Reply.empty()) {
      lines.push_back(r.Target + GBK(" 的回覆："));
      for (std::string& piece : CutConfessionText(r.Reply)) lines.push_back(std::move(piece));
    }
    pop->SetItemCount(static_cast<int32_t>(lines.size()));
    // The hover runs every frame: opening the pop-up again each time would
    // hide it until the window manager's next queue pass, so it never shows.
    if (pop->Visible) {
      pop->SetLeft(460);
      pop->SetTop(150);
    } else {
      pop->PopupAt(460, 150);
    }
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("confession note: ") + e.what());
    pop->SetVisible(false);
  }
}

void CheerChoose(TMarn_Form& W, int32_t Index) {
  if (Index >= 1 && Index <= kConfessionListSlots) {
    const TConfessionEntry& e = vr_ConfessionList[static_cast<size_t>(Index - 1)];
    // The man id travels as the tag instead of the line number, so a reply that reorders the list
    // while the question is open can't change who gets the cheer.
    if (e.ManId != 0 && !e.Name.empty() && vr_OKCancelForm)
      vr_OKCancelForm->ConfirmTimed(e.ManId, GBK("确定要为") + e.Name + GBK("加油？") + GBK("需要手续费1万两"), 0,
                                    CheerAnswer);
  }
  W.CloseChoice();
}

void CheerAnswer(bool OK, int32_t Tag) {
  if (!OK) return;
  // Holding the token means today's cheer is still unused, the reverse of the published mark,
  // which blocks when held.
  if (!BoardRoleHolds(kCheerToken)) {
    BoardNotice(GBK("您今日已经加油过了。"));
    return;
  }
  if (BoardRoleMoney() < static_cast<uint32_t>(kFee)) {
    BoardNotice(GBK("身上金钱不足"));
    return;
  }
  // For man id 258 the request is 31 AA 05 02 01 00 00, the id with its lowest byte first.
  std::string request{static_cast<char>(kBoardHead), static_cast<char>(kBoardSub), static_cast<char>(kCheer)};
  request += PackDWordLE(static_cast<uint32_t>(Tag));
  if (vr_MsgSender) vr_MsgSender->SendRaw(request);
}
