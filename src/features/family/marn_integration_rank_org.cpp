/*
 * Decodes a ranking of organisations into FRankEntries and paints the part of it that is scrolled
 * into view. LoadPoints fills the table and hands the record count to the base board's FinishFill;
 * Draw then starts at FTopLine and paints FShownRows rows. The table keeps ids and points alone,
 * and names are looked up in vr_OrgManager at each draw. Clicks go to the base class through
 * TrackClick.
 */
#include "features/family/marn_integration_rank_org.h"

#include "base/file_log.h"
#include "features/family/marn_org_kit.h"
#include "platform/code_page.h"
#include "ui/widget_canvas.h"
#include "world/people/org_manager.h"

TMarn_IntegrationRankOrg::TMarn_IntegrationRankOrg() : TMarn_OrgBoard(10, false) {}

TMarn_IntegrationRankOrg::~TMarn_IntegrationRankOrg() {
  DetachGlobal();
}

void TMarn_IntegrationRankOrg::DetachGlobal() {
  // The test keeps a board from clearing the pointer when it already refers to another one.
  if (vr_IntegrationRankOrg == this) vr_IntegrationRankOrg = nullptr;
}

void TMarn_IntegrationRankOrg::LoadPoints(const std::string& Data) {
  constexpr size_t kRecord = 8;
  // Whole records only, 700 at most. With 20 bytes, 20 / 8 gives 2 records and the last 4 bytes
  // are logged and ignored.
  const size_t records = std::min(Data.size() / kRecord, static_cast<size_t>(kRanks));
  if (Data.size() % kRecord != 0) WriteErrorLog("headquarters ranking: a record is cut short");
  if (Data.size() / kRecord > static_cast<size_t>(kRanks))
    WriteErrorLog("headquarters ranking: records beyond rank 700 are left out");
  auto dword = [&](size_t At) {
    uint32_t v = 0;
    // Low byte first: 1, 2, 0, 0 gives 513. The cast to uint8_t keeps bytes from 0x80 up from
    // being sign-extended into the higher bits.
    for (size_t b = 0; b < 4; ++b) v |= static_cast<uint32_t>(static_cast<uint8_t>(Data[At + b])) << (8 * b);
    return static_cast<int32_t>(v);
  };
  // Clears the whole table first, so a shorter list leaves no old ranks behind its end.
  FRankEntries.fill({});
  for (size_t r = 0; r < records; ++r) FRankEntries[r] = {dword(r * kRecord), dword(r * kRecord + 4)};
  FinishFill(static_cast<int32_t>(records));
}

void TMarn_IntegrationRankOrg::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  auto text = [&](int32_t X, int32_t Y, uint16_t Fore, const std::string& T) {
    canvas.DrawText(0, Left + X, Top + Y, 0, Fore, 0, 300, 20, T, true);
  };
  text(260, 50, 0xFFE0, GBK("总坛巅峰榜"));
  text(80, 95, 0xFFE0, GBK("名次"));
  text(145, 95, 0xFFE0, GBK("组      织"));
  text(300, 95, 0xFFE0, GBK("积分统计"));
  text(80, 107, 0xFFE0, "------");
  text(145, 107, 0xFFE0, "----------");
  text(300, 107, 0xFFE0, "------------");
  for (int32_t i = 0; i < FShownRows; ++i) {
    // Ranks count from 1 and the table from 0: with FTopLine at 10 the first row is rank 11, entry
    // 10.
    const int32_t rank = FTopLine + i + 1;
    const TRankEntry& entry = FRankEntries[static_cast<size_t>(rank - 1)];
    // A rank without an entry keeps its row empty.
    if (entry.OrgId == 0) continue;
    const int32_t y = kRowTop + kRowStep * i;
    text(80, y, 0xFFFF, std::to_string(rank));
    const Tvr_Organization* org =
        vr_OrgManager ? vr_OrgManager->OrgAt(vr_OrgManager->IndexOfOrg(entry.OrgId)) : nullptr;
    // If the organisation can't be found, the points are replaced as well, although the entry
    // holds them.
    text(145, y, 0xFFFF, org ? org->FName : GBK("无"));
    text(300, y, 0xFFFF, org ? std::to_string(entry.Points) : GBK("无"));
  }
}

void TMarn_IntegrationRankOrg::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

void TMarn_IntegrationRankOrg::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  TrackClick(X, Y);
}
