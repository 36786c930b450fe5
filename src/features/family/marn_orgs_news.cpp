/*
 * Turns a fixed-layout news block into the lines of a two-column board. ShowNews copies the
 * message into FNewsBlock, AddWarLine puts a war that concerns the player's organisation at the
 * head, and the further names follow. FNames and FStates grow together, because a line's name and
 * state are matched by index. FinishFill then opens the board.
 */
#include "features/family/marn_orgs_news.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/file_log.h"
#include "data/earthly_branches.h"
#include "features/family/marn_org_kit.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "resources/plain_pic.h"
#include "ui/widget_canvas.h"

namespace {

constexpr size_t kNewsNameRoom = 20;
constexpr size_t kNewsWarNameRoom = 22;
// Each war name takes a length byte and 22 bytes, hence the steps of 23; the end time takes four
// bytes from 699. The further names are 21 bytes apart, so thirty of them end exactly at 630.
constexpr size_t kNewsA = 630, kNewsB = 653, kNewsC = 676, kNewsEnd = 699;
// A state text wraps at 192 pixels, 8 pixels a byte.
constexpr size_t kNewsWrapBytes = 24;

// The composed text cut to the length it reaches with names of 20 bytes;
// never inside a double-byte character.
std::string NewsLimit(const std::string& Text, const std::vector<const std::string*>& Names) {
  // Names must list a name once for each time it occurs in Text: a 22-byte name used twice makes
  // the excess 4. As the listed names are part of Text, the subtraction cannot go below zero.
  size_t excess = 0;
  for (const std::string* name : Names)
    if (name->size() > kNewsNameRoom) excess += name->size() - kNewsNameRoom;
  if (excess == 0) return Text;
  return Text.substr(0, vd::GbkCutPoint(Text, Text.size() - excess));
}

}  // namespace

TMarn_OrgsNews::TMarn_OrgsNews() {
  FTitlePicture = WidgetCanvas().PictureId(IsSimplifiedChinese(false) ? "alf004s" : "alf004");
}

TMarn_OrgsNews::~TMarn_OrgsNews() {
  DetachGlobal();
}

void TMarn_OrgsNews::DetachGlobal() {
  if (vr_OrgsNews == this) vr_OrgsNews = nullptr;
}

std::string TMarn_OrgsNews::BlockName(size_t Offset, size_t Room) const {
  // The stored length is capped at the field's room, so a large length byte cannot pull in the
  // next field.
  const size_t n = std::min<size_t>(FNewsBlock[Offset], Room);
  return std::string(reinterpret_cast<const char*>(FNewsBlock.data() + Offset + 1), n);
}

// A quarter is one unit, 8 make a double hour, 96 a day, 2880 a month and 34560 a year, which is
// dropped. 3000 units give month 2, day 2, hours[3] and quarter 0.
std::string TMarn_OrgsNews::CalendarText(int32_t Units) {
  if (Units <= 0) return std::string();
  const std::array<std::string, 12>& hours = DoubleHourNames();
  const int32_t r = Units % 34560;
  const int32_t month = r / 2880 + 1;
  const int32_t day = r % 2880 / 96 + 1;
  const int32_t hour = r % 2880 % 96 / 8;
  const int32_t quarter = r % 2880 % 96 % 8;
  return std::to_string(month) + GBK("月") + std::to_string(day) + GBK("日") + hours[static_cast<size_t>(hour)] +
         GBK("时") + std::to_string(quarter) + GBK("刻");
}

void TMarn_OrgsNews::AddEmptyRows(int32_t N) {
  for (int32_t i = 0; i < N; ++i) {
    FNames.emplace_back();
    FStates.emplace_back();
  }
}

void TMarn_OrgsNews::AddWarLine() {
  const std::string a = BlockName(kNewsA, kNewsWarNameRoom);
  if (a.empty()) return;
  const std::string b = BlockName(kNewsB, kNewsWarNameRoom);
  const std::string c = BlockName(kNewsC, kNewsWarNameRoom);
  int32_t units = 0;
  for (size_t i = 0; i < 4; ++i)
    units |= static_cast<int32_t>(static_cast<uint32_t>(FNewsBlock[kNewsEnd + i]) << (8 * i));
  const std::string endText = GBK("，战争结束时间：") + CalendarText(units);
  const std::string own = org_kit::OwnOrgId() != 0 ? org_kit::OrgNameOrNone(org_kit::OwnOrgId()) : std::string();
  if (own.empty()) return;
  std::string name, state;
  // The wording depends on the own side: a declared the war, b is its target and c, if present,
  // was asked for help by b. An organisation outside the war gets no line.
  if (own == a) {
    name = NewsLimit(b + "(" + GBK("被宣战") + ")", {&b});
    state = GBK("本组织向") + b + GBK("宣战");
    if (c.empty()) {
      state = NewsLimit(state, {&b});
    } else {
      state = NewsLimit(state + "_" + GBK("而") + b + GBK("向") + c + GBK("求援"), {&b, &b, &c});
    }
  } else if (own == b) {
    name = NewsLimit(a + "(" + GBK("宣战") + ")", {&a});
    state = a + GBK("向") + GBK("我方宣战");
    if (c.empty()) {
      state = NewsLimit(state, {&a});
    } else {
      state = NewsLimit(state + "_" + GBK("本组织向") + c + GBK("求援"), {&a, &c});
    }
  } else if (!c.empty() && own == c) {
    name = NewsLimit(a + "(" + GBK("求援") + ")", {&a});
    state = NewsLimit(a + GBK("向") + b + GBK("宣战") + "_" + b + GBK("向") + GBK("我方求援"), {&a, &b, &b});
  } else {
    return;
  }
  // Added after NewsLimit, so shortening long names never cuts off the end time.
  state += endText;
  FNames.push_back(name);
  FStates.push_back(state);
  // A wrapped state runs over the rows below it, so empty lines make room: 60 bytes take three
  // rows of 24 and add two.
  const int32_t rows = static_cast<int32_t>((state.size() + kNewsWrapBytes - 1) / kNewsWrapBytes) - 1;
  AddEmptyRows(std::clamp(rows, 0, 3));
}

void TMarn_OrgsNews::ShowNews(const std::string& Data) {
  if (Data.size() < kBlockBytes) WriteErrorLog("war news: a block of " + std::to_string(Data.size()) + " bytes");
  // Clearing first makes the fields a short message does not reach read as empty names.
  FNewsBlock.fill(0);
  std::copy_n(Data.begin(), std::min(Data.size(), kBlockBytes), FNewsBlock.begin());
  FNames.clear();
  FStates.clear();
  AddWarLine();
  for (size_t i = 0; i < kFurtherNames; ++i) {
    const std::string name = BlockName(21 * i, kNewsNameRoom);
    if (name.empty()) continue;
    FNames.push_back(name);
    FStates.push_back(GBK("挡幅"));
  }
  FinishFill(static_cast<int32_t>(FNames.size()));
}

void TMarn_OrgsNews::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawPicture(FTitlePicture, Left + 121, Top + 26, true);
  canvas.DrawText(0, Left + 80, Top + 90, 0, 0xFFE0, 0, 300, 20, GBK("---------组织名称---------"), true);
  canvas.DrawText(0, Left + 312, Top + 90, 0, 0xFFE0, 0, 300, 20, GBK("----------状态----------"), true);
}
