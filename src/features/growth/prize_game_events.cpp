// The event receiver's branches of the prize games (sub-codes 86, 96..104,
// 109..121, 123, 125 and 130): the running-light machine, the poke game, the
// online slot machine, the key boxes and their ranking, the tournament
// pop-up's pages, player marks, points, reward notices, the character
// deletion notice and the men's flash effects.
#include <algorithm>
#include <string>

#include "base/file_log.h"
#include "base/text_helpers.h"
#include "data/item_table.h"
#include "data/kf_manager.h"
#include "features/events/mbq_key_king.h"
#include "features/events/mbq_laba.h"
#include "features/events/pw_online_laba.h"
#include "features/events/sivo_laba.h"
#include "features/events/sivo_pop_5.h"
#include "features/growth/event_message_receiver.h"
#include "features/growth/growth_checks.h"
#include "features/growth/list_menus.h"
#include "features/minigames/sivo_happy_poke.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "platform/text_format.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "windows/control/deletion_date.h"
#include "windows/items/choice_menu_picks.h"
#include "windows/items/marn_form.h"
#include "world/own/man_effect_frames.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/flash_pic_manager.h"

namespace prize_game_events_detail {

void PrizeNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// The notices of sub-codes 96 and 99 by their answer byte (1 is the
// branch's own).
void PrizeAnswerNotice(uint8_t Answer) {
  // Answer 1 never arrives here, since both callers deal with it first; 0 and anything above 4
  // pass without a notice.
  switch (Answer) {
    case 2:
      return PrizeNotice(GBK("点数不足"));
    case 3:
      return PrizeNotice(GBK("资格不符"));
    case 4:
      return PrizeNotice(GBK("物品种类不对"));
    default:
      return;
  }
}

// The separate statements fix the order on the wire: tag, 16-bit item, count, 4 bytes in all. The
// Has(4) test in ShufflePrizes depends on that size.
TSlotPrize ReadSlotPrize(TPayloadReader& In) {
  TSlotPrize p;
  p.Tag = In.Byte();
  p.ItemId = In.UInt16();
  p.Count = In.Byte();
  return p;
}

// Up to Cells records of 4 bytes (a further one is read but not placed), in
// the random order of ShuffledNumberText: cell m gets the record named by
// the m-th number; records the payload did not send are empty.
template <size_t N>
void ShufflePrizes(TPayloadReader& In, std::array<TSlotPrize, N>& Cells, size_t ReadLimit) {
  std::vector<TSlotPrize> records;
  while (records.size() < ReadLimit && In.Has(4)) records.push_back(ReadSlotPrize(In));
  // Wipes the cells of an earlier opening, because cells without a record are skipped below.
  Cells.fill(TSlotPrize{});
  const std::string order = ShuffledNumberText(static_cast<int32_t>(N), 1);
  // The text holds two digits per cell. With the order "030102" and two records, cell 0 stays
  // empty as there is no third record, cell 1 gets the first and cell 2 the second. The length
  // test stops at the last full pair if the text is short.
  for (size_t m = 0; m < N && 2 * m + 2 <= order.size(); ++m) {
    const size_t r = static_cast<size_t>(std::stoi(order.substr(2 * m, 2)));
    if (r >= 1 && r <= records.size()) Cells[m] = records[r - 1];
  }
}

std::string PrizeItemName(uint16_t Id) {
  return ItemRecordOfId(Id).Name.str();
}

// 96: the running-light machine opens, or a refusal.
void OpenLaba(TPayloadReader& In) {
  const uint8_t answer = In.Byte();
  if (answer == 1) {
    OpenSivoLaba();
    return;
  }
  PrizeAnswerNotice(answer);
}

// 97: the drawn item; 0 means too few points, also without the machine.
void LabaTarget(TPayloadReader& In) {
  const uint16_t item = In.UInt16();
  if (item == 0) return PrizeNotice(GBK("点数不足"));
  if (vr_SivoLaba) vr_SivoLaba->StartSpin(item);
}

// 98: the double-or-nothing result.
void LabaGamble(TPayloadReader& In) {
  if (!vr_SivoLaba) return;
  In.Skip(2);
  vr_SivoLaba->StartGamble(In.Byte());
}

// 101: the poke board; nothing after the numbers ends the handling.
void PokeBoard(TPayloadReader& In) {
  const uint16_t game = In.UInt16();
  const uint32_t board = In.UInt32();
  if (In.AtEnd()) return;
  In.Need(TSivo_HappyPoke::kBoardBytes);
  std::string cells;
  for (size_t k = 0; k < TSivo_HappyPoke::kBoardBytes; ++k) cells += static_cast<char>(In.Byte());
  LoadHappyPokeBoard(cells, game, board);
}

// 102: a board update.
void PokeUpdate(TPayloadReader& In) {
  if (!vr_HappyPoke) return;
  In.Skip(2);
  const uint32_t board = In.UInt32();
  // Declarators are evaluated from left to right, so column is read before row. Read inside the
  // argument list of UpdateBoard instead, the fields could come out in any order.
  const uint8_t column = In.Byte(), row = In.Byte();
  const uint8_t hidden = In.Byte(), white = In.Byte(), red = In.Byte();
  vr_HappyPoke->UpdateBoard(board, column, row, hidden, white, red);
}

// 103: the answer to a poke.
void PokeAnswer(TPayloadReader& In) {
  if (!vr_HappyPoke) return;
  In.Skip(2);
  const uint32_t board = In.UInt32();
  const uint8_t column = In.Byte(), row = In.Byte(), result = In.Byte();
  const uint16_t item = In.UInt16();
  const uint8_t count = In.Byte();
  // An answer for another board closes the window and ends the handling, so neither the result nor
  // a prize is announced.
  if (board != vr_HappyPoke->FBoardId) return vr_HappyPoke->CloseWindow();
  vr_HappyPoke->PokeAnswered(board, result, column, row);
  switch (result) {
    case 2:
      PrizeNotice(GBK("铭谢惠顾.."));
      break;
    case 3:
      PrizeNotice(GBK("安慰奖.."));
      break;
    case 4:
      PrizeNotice(GBK("头奖.."));
      break;
    case 5:
      PrizeNotice(GBK("点数不足"));
      break;
    default:
      break;
  }
  // Comes on top of the result's notice: result 3 with a nonzero item and count 2 shows the
  // consolation text, then the item name with "*2". Results without a text can still announce an
  // item.
  if (item != 0) PrizeNotice(GBK("获得 ") + PrizeItemName(item) + "*" + std::to_string(count));
}

// 109 and 110: the event rank of known players (ids not in the player table
// skipped); ranks 4..10 light the rank glow of the player's man.
void PlayerMark(int32_t Id, uint8_t Mark) {
  if (!vr_PlayerManager) return;
  if (Tvr_Player* player = vr_PlayerManager->PlayerOfId(Id)) player->FEventRank = Mark;
}

// 112: the online slot's cells, then the window.
void OnlineCells(TPayloadReader& In) {
  if (!vr_Role1) return;
  // The cells are stored in the role before the window opens, and without a role it does not open
  // at all. The key box below follows the same order.
  ShufflePrizes(In, vr_Role1->OnlineSlotPrizes, 22);
  OpenOnlineLaba();
}

// 115: the key box's cells, then the window (also from list menu 44).
void KeyBoxCells(TPayloadReader& In) {
  if (!vr_Role1) return;
  ShufflePrizes(In, vr_Role1->KeyBoxPrizes, 19);
  // The window is created and registered once and then reused, so state and target cell are set
  // back on each opening.
  if (!vr_MBQLaba) {
    vr_MBQLaba = new TMBQ_Laba();
    if (MenuHandler) MenuHandler->RegisterForm(vr_MBQLaba);
  }
  TMBQ_Laba& box = *vr_MBQLaba;
  box.FState = 0;
  box.FTargetCell = 0;
  box.FOnCellHover = [&box](int32_t Cell) { box.ShowCellTip(Cell); };
  box.CountKeys(true);
  box.Open();
}

// 116: the key box's winning prize. For the box item 37509 the count picks
// the prize (the server's count; the picture variant is drawn here).
void KeyBoxSpin(TPayloadReader& In) {
  TSlotPrize prize = ReadSlotPrize(In);
  const bool boxItem = vr_Role1 && vr_Role1->FTreasureKeyItem == TMBQ_Laba::kBoxItem;
  if (boxItem) {
    // The item the server sent is replaced according to the count: 2 gives 37272 or 37273, 10
    // gives 37276. A count not listed, such as 3, keeps the sent item.
    switch (prize.Count) {
      case 1: {
        static constexpr uint16_t kOnes[] = {37269, 37271, 37511};
        prize.ItemId = kOnes[vd::Rng().Next(3)];
        break;
      }
      case 2:
        prize.ItemId = static_cast<uint16_t>(37272 + vd::Rng().Next(2));
        break;
      case 5:
        prize.ItemId = static_cast<uint16_t>(37274 + vd::Rng().Next(2));
        break;
      case 10:
        prize.ItemId = 37276;
        break;
      case 26:
        prize.ItemId = 37510;
        break;
      case 66:
        prize.ItemId = 37270;
        break;
      default:
        break;
    }
  }
  const std::string text =
      GBK("恭喜获得") + PrizeItemName(prize.ItemId) + PrizeItemName(37505) + std::to_string(prize.Count) + GBK("个");
  // With no window to spin, a box prize is announced at once; other prizes pass silently.
  if (!vr_MBQLaba) {
    if (boxItem) PrizeNotice(text);
    return;
  }
  if (boxItem) {
    // The window keeps the real text and amount while the spin gets a count of 1. A count of 26
    // leaves item 37510 and FPrizeCount 26, and StartSpin receives 37510 with count 1.
    vr_MBQLaba->FPrizeText = text;
    vr_MBQLaba->FPrizeCount = prize.Count;
    prize.Count = 1;
  }
  vr_MBQLaba->StartSpin(prize);
}

// 120: the ranking (the first 20 records), then its window.
void Ranking(TPayloadReader& In) {
  const uint16_t own = In.UInt16();
  // Emptied first so that a shorter ranking leaves no rows of the previous one behind.
  KeyKingRanking.fill(TKeyKingEntry{});
  // Runs on past the table: later records are read and dropped. A trailing piece shorter than a
  // record is left unread.
  for (size_t k = 0; In.Has(TKeyKingEntry::kSize); ++k) {
    TKeyKingEntry e;
    for (int32_t& v : e.Values) v = In.Int32();
    uint8_t player[17], server[13];
    for (uint8_t& b : player) b = In.Byte();
    for (uint8_t& b : server) b = In.Byte();
    e.PlayerName.load(player);
    e.ServerName.load(server);
    if (k < KeyKingRanking.size()) KeyKingRanking[k] = e;
  }
  if (!vr_MBQKeyKing) {
    vr_MBQKeyKing = new TMBQ_KeyKing();
    if (MenuHandler) MenuHandler->RegisterForm(vr_MBQKeyKing);
    vr_MBQKeyKing->FOwnCount = own;
  }
  vr_MBQKeyKing->Open();
}

// 86: the tournament pop-up's pages 252..254 (kinds 1..3) and their lines.
void TournamentPage(TPayloadReader& In) {
  const uint8_t kind = In.Byte();
  Tsivo_Pop_5& pop = SivoPop5OnFirstUse();
  // The subtraction wraps in eight bits: kind 1 gives 1 - 5 = -4, kept as 252. It happens before
  // the switch, so an unlisted kind opens a page too, without new lines.
  pop.Open(0, static_cast<uint8_t>(kind - 5));
  switch (kind) {
    case 1: {
      const platform::LocalTime t = platform::DecodeDateTime(In.Double());
      pop.FDateText = std::to_string(t.year) + "/" + std::to_string(t.month) + "/" + std::to_string(t.day) + " , " +
                      vd::Format("%02d:%02d:%02d", t.hour, t.minute, t.second);
      pop.FLines.assign(1, In.Rest());
      return;
    }
    case 2:
      pop.FLines.clear();
      while (!In.AtEnd()) pop.FLines.push_back(In.LText());
      return;
    case 3: {
      pop.FHeldCount = In.UInt16();
      pop.FShownSession = In.UInt16();
      pop.FLines.clear();
      pop.FLines.push_back(GBK("比赛已举办 ") + std::to_string(pop.FHeldCount) + GBK(" 届"));
      pop.FLines.push_back(GBK(" 第 ") + std::to_string(pop.FShownSession) + GBK(" 届 比赛成绩"));
      // The numbering comes from the order of the texts, so the third one sent is shown as 3 after
      // three spaces.
      for (int32_t n = 1; !In.AtEnd(); ++n) pop.FLines.push_back("   " + std::to_string(n) + " " + In.LText());
      return;
    }
    default:
      return;
  }
}

// 123: the deletion date, and while one is set the notice with its choice.
void DeletionNotice(TPayloadReader& In) {
  const double date = In.Double();
  // Stored before the early return, so that a zero date clears the earlier one and a date is kept
  // even without the window.
  vr_DeletionDate = date;
  if (date == 0 || !vr_MarnForm) return;
  TMarn_Form& w = *vr_MarnForm;
  w.SetBounds(280, 140, 295, 326);
  w.FPicName = "cwugon2";
  w.FTitle = GBK("您的角色将于下列时间被删除");
  w.FTitleColor = 0x0841;
  w.FTitleY = 60;
  w.FHead = DateTimeToGBText(date);
  w.FHeadColor = 0x0841;
  // Centres the head by assuming 8 pixels per byte: at Width 295 a 20-byte text starts at 147 - 80
  // = 67. The lower limit of 0 matters because a negative value would wrap in the byte.
  w.FHeadX = static_cast<uint8_t>(std::max(0, w.Width / 2 - 4 * static_cast<int32_t>(w.FHead.size())));
  w.FHeadY = 90;
  w.FLineColor = 0x001F;
  w.OnChoose = [&w](int32_t Index) { DeletionNoticeChoose(w, Index); };
  w.AddLine(std::string());
  w.AddLine(std::string());
  // The blank lines count too: the two choices are the third and fourth line added here, so a
  // change in the padding shifts their positions.
  w.AddLine(GBK("1.我已了解角色即将被删除"));
  w.AddLine(GBK("2.我要取消删角设定"));
  w.AddLine(std::string());
  w.AddLine(std::string());
  w.ShowChoice(1);
}

// 130: the flash effects of a man (the own man or one in the man table).
bool StartFlashEffect(Tvr_Man& Man, uint16_t Effect, int32_t Duration) {
  // A negative duration is logged and refused, and the false result keeps the caller from
  // announcing the effect. Zero is passed on.
  if (Duration < 0) {
    WriteErrorLog("flash effect " + std::to_string(Effect) + ": negative duration " + std::to_string(Duration));
    return false;
  }
  return StartManFlash(Man, Effect, Duration);
}

void FlashEffectNotice(const std::string& Head, uint16_t Effect) {
  const TFlashPicRecord* record = vr_FlashPicManager ? vr_FlashPicManager->FindRecord(Effect) : nullptr;
  if (record) PrizeNotice(Head + record->Name + "]");
}

void FlashEffects(TPayloadReader& In) {
  const uint8_t kind = In.Byte();
  if (kind == 0) return;
  const int32_t id = In.Int32();
  Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  const bool isOwn = own && own->FId == id;
  Tvr_Man* man = isOwn ? own : vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(id)) : nullptr;
  if (!man) return;
  switch (kind) {
    case 1:
      // Always three slots of 6 bytes, 18 in all. The duration of an empty slot has to be read as
      // well, or the next slot would start 4 bytes early.
      for (int32_t k = 0; k < 3; ++k) {
        const uint16_t effect = In.UInt16();
        const int32_t duration = In.Int32();
        if (effect != 0) StartFlashEffect(*man, effect, duration);
      }
      return;
    case 2:
    case 4: {
      const uint16_t effect = In.UInt16();
      const int32_t duration = In.Int32();
      // The effect starts for whichever man was named; only the own man with kind 2 gets the
      // notice, so kind 4 is the silent form. The order of the tests matters: a refused start ends
      // them.
      if (effect != 0 && StartFlashEffect(*man, effect, duration) && isOwn && kind == 2)
        FlashEffectNotice(GBK("恭喜你！获得光影["), effect);
      return;
    }
    case 3: {
      const uint16_t effect = In.UInt16();
      // StopManFlash runs for other men too, as isOwn is tested after it and decides only about
      // the notice.
      if (effect != 0 && StopManFlash(*man, effect) && isOwn) FlashEffectNotice(GBK("你已删除光影["), effect);
      return;
    }
    default:
      return;
  }
}

}  // namespace prize_game_events_detail

namespace event_receiver {

void PrizeGameEvent(uint8_t SubCode, const std::string& Body) {
  using namespace prize_game_events_detail;
  TPayloadReader in(Body);
  switch (SubCode) {
    case 86:
      return TournamentPage(in);
    case 96:
      return OpenLaba(in);
    case 97:
      return LabaTarget(in);
    case 98:
      return LabaGamble(in);
    case 99: {
      const uint8_t answer = in.Byte();
      if (answer == 1) return PrizeNotice(GBK("购买成功"));
      return PrizeAnswerNotice(answer);
    }
    case 100:
      // Gets the whole body, as this branch has read nothing from it.
      return FillListMenu(0, 16, Body);
    case 101:
      return PokeBoard(in);
    case 102:
      return PokeUpdate(in);
    case 103:
      return PokeAnswer(in);
    case 104:
      if (vr_HappyPoke) vr_HappyPoke->CloseWindow();
      return;
    case 109:
      in.Skip(2);
      // Each entry is a 4-byte id and a mark byte; a remainder under 5 bytes is ignored. The id
      // goes into a local first because the order in which arguments are evaluated is not fixed.
      while (in.Has(5)) {
        const int32_t id = in.Int32();
        PlayerMark(id, in.Byte());
      }
      return;
    case 110: {
      const int32_t id = in.Int32();
      return PlayerMark(id, in.Byte());
    }
    case 111: {
      // The role's points and the message line are independent: either is skipped alone when its
      // object is missing.
      const int32_t points = in.Int32();
      if (vr_Role1) vr_Role1->FRemainPoints = points;
      if (vr_NoteForm)
        vr_NoteForm->AddLine(GBK("系统讯息: 剩下点数:") + std::to_string(points) + GBK("    可玩期限：永久免费"), 12,
                             -1, true);
      return;
    }
    case 112:
      return OnlineCells(in);
    case 113:
      if (vr_OnlineLaba) vr_OnlineLaba->StartSpin(ReadSlotPrize(in));
      return;
    case 114:
      return FillListMenu(0, 30, std::string());
    case 115:
      return KeyBoxCells(in);
    case 116:
      return KeyBoxSpin(in);
    case 117: {
      const uint16_t art = in.UInt16();
      // Without the skill manager the notice still appears, with an empty name.
      return PrizeNotice(GBK("获得武功:") + (vr_KFManager ? vr_KFManager->GetSkillName(art) : std::string()));
    }
    case 118: {
      const uint16_t art = in.UInt16();
      const int32_t exp = in.Int32();
      return PrizeNotice(GBK("得到:") + (vr_KFManager ? vr_KFManager->GetSkillName(art) : std::string()) + "  " +
                         GBK("经验值:") + std::to_string(exp));
    }
    case 119:
      // Without the key box window even the success notice is left out.
      if (!vr_MBQLaba) return;
      vr_MBQLaba->CountKeys(false);
      return PrizeNotice(GBK("加码成功.."));
    case 120:
      return Ranking(in);
    case 121:
      KeyKingRankingByte = in.Byte();
      return;
    case 123:
      return DeletionNotice(in);
    case 125: {
      const uint8_t answer = in.Byte();
      if (answer == 0) return PrizeNotice(GBK("兑换成功！"));
      if (answer == 1) return PrizeNotice(GBK("兑换点数不足"));
      if (answer == 2) return PrizeNotice(GBK("物品信息有误"));
      return;
    }
    case 130:
      return FlashEffects(in);
    default:
      return;
  }
}

}  // namespace event_receiver
