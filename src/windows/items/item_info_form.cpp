/*
 * Fills, sizes and draws the pop-up that describes one item. ShowItem stores the entry, places the
 * window and resets two row cursors, one per column; the steps after it write into labels made
 * once in the constructor and move the cursors down as rows are used. Ids outside the two weapon
 * branches go through ShowOrdinary, where a step may rewrite the value or byte that later steps
 * read, so the order matters. The taller column then sets the height, and Draw works from the
 * stored picture, id and description.
 */
#include "windows/items/item_info_form.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "base/settings.h"
#include "base/system_utils.h"
#include "base/text_helpers.h"
#include "data/element_items.h"
#include "data/item_lists.h"
#include "data/item_table.h"
#include "features/economy/mall/pell_store.h"
#include "features/events/pw_online_laba.h"
#include "platform/code_page.h"
#include "platform/text_format.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/control/control_form.h"
#include "windows/items/item_info_texts.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"

Tvr_ItemInfoForm* vr_ItemInfoForm = nullptr;

namespace item_info_detail {

// The colours are 16-bit values with 5 bits red, 6 green and 5 blue: 0xF800 fills just the red
// bits, 0x07E0 just the green ones.
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kYellow = 0xFFE0;
constexpr uint16_t kGreen = 0x07E0;
constexpr uint16_t kCyan = 0x07FF;
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kPink = 0xFD55;

// Both ends belong to the range.
bool InRange(int32_t V, int32_t Lo, int32_t Hi) {
  return V >= Lo && V <= Hi;
}

std::string Num(int64_t V) {
  return std::to_string(V);
}

// The colour stays on the label after this call, so a line that changes colour between items must
// pass it each time.
void SetLine(Tvr_FixedLabel* Line, const std::string& Text, uint16_t Colour) {
  Line->SetCaption(Text);
  Line->SetFontColor(Colour);
}

// Leaves the label in the colour it had; used to clear lines and for lines whose colour is set
// elsewhere.
void SetLine(Tvr_FixedLabel* Line, const std::string& Text) {
  Line->SetCaption(Text);
}

// The rows of the stat line: the item, its value range and the number shown.
struct TStatRow {
  // The range of entry values the row accepts, both ends included.
  int32_t From, To;
  // The row applies to this one item id; the value range alone is not enough.
  uint16_t ItemId;
  const char* Text;
  // Subtracted from the value, then multiplied by Factor: item 20029 with value 21010 shows 2 *
  // (21010 - 21000) = 20.
  int32_t Base;
  int32_t Factor;
};
constexpr TStatRow kStatRows[] = {
    {21001, 21016, 20029, "悟性 +", 21000, 2}, {21021, 21036, 22029, "机敏 +", 21020, 1},
    {21041, 21056, 25027, "臂力 +", 21040, 1}, {21061, 21076, 26035, "福缘 +", 21060, 1},
    {21081, 21096, 27079, "定力 +", 21080, 1}, {21101, 21116, 24034, "悟性 +", 21100, 1},
    {21121, 21136, 24035, "机敏 +", 21120, 1}, {21141, 21156, 24036, "臂力 +", 21140, 1},
    {21161, 21176, 24037, "福缘 +", 21160, 1}, {21181, 21196, 24038, "定力 +", 21180, 1},
};

// Items whose state line counts uses.
bool CountsUses(uint16_t Id) {
  // Pairs of first and last id, both included. The scan goes through all pairs until one fits, so
  // they need not be sorted; the runs from 33553 stand after 63537.
  static constexpr int32_t kRuns[][2] = {
      {28032, 28032}, {28041, 28041}, {28062, 28062}, {28167, 28167}, {35053, 35053}, {38101, 38105},
      {40781, 40781}, {45018, 45026}, {45030, 45031}, {45307, 45307}, {48005, 48010}, {48012, 48019},
      {48021, 48022}, {48024, 48026}, {48028, 48028}, {48033, 48034}, {48036, 48037}, {48040, 48040},
      {48042, 48043}, {56001, 57966}, {57982, 57999}, {58134, 58134}, {58204, 58204}, {58414, 58414},
      {58514, 58527}, {58536, 58538}, {58636, 58636}, {63036, 63036}, {63064, 63064}, {63531, 63531},
      {63535, 63535}, {63537, 63537}, {33553, 33557}, {33624, 33635}, {33742, 33742}, {33788, 33813},
  };
  for (const auto& r : kRuns)
    if (Id >= r[0] && Id <= r[1]) return true;
  return false;
}

// Items whose state line counts a byte of 1 whatever the entry holds.
bool CountsAsOneUse(uint16_t Id) {
  // Each of these ids also lies in a run of CountsUses, so the 1 reaches the uses line there,
  // unless a price is given and the full count is shown instead.
  return InRange(Id, 56001, 56999) || InRange(Id, 58523, 58525) || InRange(Id, 58536, 58538) || Id == 63531 ||
         Id == 63535 || Id == 63537;
}

bool IsAncientWeapon(uint16_t Id) {
  return IsElementFamilyWeapon(Id);
}

uint8_t GmOn() {
  return GameMasterFlag;
}

}  // namespace item_info_detail

const Item3Record& Tvr_ItemInfoForm::RecordOf(uint16_t ItemId) {
  // An empty table gives a static blank record, so callers always hold a valid reference and read
  // its fields without a check.
  static const Item3Record kNoItem{};
  return ItemTable.empty() ? kNoItem : ItemRecordOfId(ItemId);
}

// -- Creation ---------------------------------------------------------------------------------

Tvr_ItemInfoForm::Tvr_ItemInfoForm() {
  using namespace item_info_detail;
  Visible = 0;
  SetBorder(8);
  SetBounds(242, 112, kWidth, kHeight);
  Picture = WidgetCanvas().PictureId("add014");
  // Makes one label 15 high. The tops given here are starting places; lines put in a column get a
  // new top from PlaceLeft or PlaceRight each time an item is shown.
  auto line = [this](int32_t L, int32_t T, int32_t W, uint16_t Colour) {
    auto* label = MakeChild<Tvr_FixedLabel>(this);
    label->SetBounds(L, T, W, 15);
    label->SetFontSize(0);
    label->SetBackColor(0);
    label->SetFontColor(Colour);
    label->Visible = 1;
    return label;
  };
  // Builds on the lambda above and then replaces its back colour, so the text is red on the given
  // colour.
  auto blinking = [&line](int32_t L, int32_t T, int32_t W, uint16_t Back) {
    Tvr_FixedLabel* label = line(L, T, W, kRed);
    label->SetBackColor(Back);
    label->Blink = 1;
    return label;
  };
  FName = line(0, 148, 160, kWhite);
  FName->SetAlignment(1);
  FPriceLine = line(0, 166, 160, kCyan);
  FPriceLine->SetAlignment(1);
  FRight[0] = line(170, 140, 128, kYellow);
  FRight[1] = line(170, 158, 128, kGreen);
  FRight[2] = line(170, 176, 128, kCyan);
  // Starts at the same top as the third right line; PlaceRight moves it once a stat row matches.
  FStat = line(170, 176, 128, kCyan);
  FStudy = blinking(170, 170, 276, kGreen);
  FWeight = line(170, 220, 128, kWhite);
  FState = line(170, 220, 128, kWhite);
  for (size_t i = 0; i < 3; ++i) {
    FPoison[i] = line(12, i == 0 ? 200 : 220, i == 2 ? 276 : 220, kGreen);
    FGem[i] = line(12, 172 + 20 * static_cast<int32_t>(i), 276, kWhite);
  }
  FSkillNeed = line(12, 200, 276, kGreen);
  FAttrNeed = line(12, 220, 276, kGreen);
  FWarning1 = blinking(12, 240, 276, kGreen);
  FWarning1->SetAlignment(1);
  FWarning2 = blinking(12, 260, 276, kYellow);
  FWarning2->SetAlignment(1);
  FWeapon[0] = line(12, 248, 256, kGreen);
  for (size_t i = 1; i < FWeapon.size(); ++i) FWeapon[i] = line(12, 210, 276, kYellow);
}

// -- Showing ----------------------------------------------------------------------------------

void Tvr_ItemInfoForm::PlaceRight(Tvr_FixedLabel* Line) {
  // Puts the line at the next free right row and steps 18 down, which leaves 3 between labels 15
  // high. Call it just for lines that take up a row, as each call adds to the window height.
  Line->SetTop(FRightCursor);
  FRightCursor += 18;
}

void Tvr_ItemInfoForm::PlaceLeft(Tvr_FixedLabel* Line) {
  // The same for the left column, which has its own cursor.
  Line->SetTop(FLeftCursor);
  FLeftCursor += 18;
}

void Tvr_ItemInfoForm::SetVisible(bool Value) {
  // Hiding also cancels a show that is still queued; otherwise the window could appear after it
  // was told to hide.
  if (!Value && MenuHandler) MenuHandler->CancelShow(this);
  Tvr_PopForm::SetVisible(Value);
}

bool Tvr_ItemInfoForm::IsOpen() const {
  // A form waiting in the show queue counts as open too, though it is not visible yet.
  if (Visible) return true;
  if (!MenuHandler) return false;
  const auto& q = MenuHandler->FShowQueue;
  return std::find(q.begin(), q.end(), static_cast<const Tvr_GrBasic*>(this)) != q.end();
}

void Tvr_ItemInfoForm::OpenAsPopup() {
  if (MenuHandler) MenuHandler->OpenPopup(this);
}

void Tvr_ItemInfoForm::ShowItem(uint16_t ItemId, uint16_t Value, uint8_t Byte, int32_t X, int32_t Y, int32_t Price) {
  using namespace item_info_detail;
  ++FShowCount;
  FX = X;
  FY = Y;
  FPrice = Price;
  // 1. Inside the screen, whatever height the last item left.
  int32_t left = X - kWidth / 2;
  if (left < 20)
    left = 20;
  else if (left > 780 - kWidth)
    left = 780 - kWidth;
  int32_t top = Y - kHeight / 2;
  if (top < 20)
    top = 20;
  else if (top > 580 - kHeight)
    top = 580 - kHeight;
  SetLeft(left);
  SetTop(top);
  // ShowOrdinary shrinks or stretches the window to its text, so the full height is put back
  // before each item.
  SetHeight(kHeight);
  FItemId = ItemId;
  FValue = Value;
  FDurability = Byte;
  // 2. The name, with the raw values for game masters.
  const Item3Record& r = RecordOf(ItemId);
  std::string name = r.Name.str();
  // Game masters see id, value and byte after the name, such as "(23045-0-200)". These are the raw
  // numbers, taken before any later step rewrites them.
  if (GmOn()) name += "(" + Num(ItemId) + "-" + Num(Value) + "-" + Num(Byte) + ")";
  SetLine(FName, name);
  // 3.
  FLeftCursor = 166;
  FRightCursor = 140;
  ShowPriceLine(r, Price, Byte);
  ShowBonusLines(r);
  // 6.
  const int32_t group = SpecialItemGroup(ItemId);
  // Just reserves the row, right below the bonus lines. The text comes later from ShowGroupLines,
  // after ShowOrdinary has cleared the label.
  if (group == 2 || group == 6) PlaceRight(FStudy);
  // 7.
  if (InRange(ItemId, 15901, 15906)) return ShowAttributeWeapon(r, Value);
  if (IsAncientWeapon(ItemId)) return ShowAncientWeapon(r, Value);
  ShowOrdinary(r, Value, Byte, Price);
}

void Tvr_ItemInfoForm::ShowPriceLine(const Item3Record& R, int32_t Price, uint8_t Byte) {
  using namespace item_info_detail;
  // A price of -1 means none was given, as with the tooltip of a bag slot. A given price replaces
  // the texts by kind.
  if (Price != -1) {
    SetLine(FPriceLine, GBK("价格 ") + Num(Price) + " " + GBK("两"));
    FLeftCursor += 18;
    return;
  }
  std::string text;
  switch (R.Kind) {
    case 32:
      text = GBK("用毒物");
      break;
    case 33:
      text = GBK("施毒物");
      break;
    case 36:
      text = GBK("抹毒物");
      break;
    case 51: {
      // 70 % of the price: whole, or by the uses left.
      const int64_t sell = static_cast<int64_t>(R.Price) * 70 / 100;
      text = GBK("价格 ") + Num(R.Price) + GBK(" 两");
      // The last test also keeps the division below from meeting a zero, since the full durability
      // must be larger than a byte of at least 1. Byte 199 gets the whole 70 percent; other values
      // keep the plain price.
      if (Byte >= 1 && Byte <= 198 && Byte < R.FullDurability)
        text = GBK("卖价 ") + Num(Byte * sell / R.FullDurability) + GBK(" 两");
      else if (Byte == 199)
        text = GBK("卖价 ") + Num(sell) + GBK(" 两");
      break;
    }
    default:
      break;
  }
  SetLine(FPriceLine, text);
  // Just the kinds that wrote a text take up the row; for the others the left column starts at
  // 166.
  if (R.Kind == 32 || R.Kind == 33 || R.Kind == 36 || R.Kind == 51) FLeftCursor += 18;
}

void Tvr_ItemInfoForm::ShowBonusLines(const Item3Record& R) {
  using namespace item_info_detail;
  // The three attributes map to the three right lines. One without a name is cleared and takes no
  // row, so the next moves up: if just the first and third have names, they stand at 140 and 158.
  for (size_t k = 0; k < 3; ++k) {
    const int32_t code = R.Attrs[k].Code;
    const int32_t value = R.Attrs[k].Value;
    const std::string n = AttributeName(code);
    Tvr_FixedLabel* line = FRight[k];
    if (!n.empty()) {
      // A negative number brings its own minus sign, so just the other case adds a plus.
      if (value >= 0)
        SetLine(line, n + "+" + Num(value), kYellow);
      else
        SetLine(line, n + " " + Num(value), kGreen);
      PlaceRight(line);
    } else if (code == 6205) {
      // Below 1 it reads as poisoning, from 1 on as a cure.
      SetLine(line, (value < 1 ? GBK("中毒 ") : GBK("解毒 ")) + Num(value), kYellow);
      PlaceRight(line);
    } else {
      SetLine(line, std::string());
    }
  }
}

// -- The ordinary branch ------------------------------------------------------------------------

void Tvr_ItemInfoForm::ShowOrdinary(const Item3Record& R, uint16_t Value, uint8_t Byte, int32_t Price) {
  using namespace item_info_detail;
  // Value and Byte are copies of this call, but ShowSpecialValues and ShowGroupLines take them by
  // reference. What they write there is what the state line and the description get to see.
  const uint16_t id = FItemId;
  // D1. The slot machine shows its prize items at their prize value.
  if (vr_OnlineLaba && InRange(id, 24034, 24038)) Value = static_cast<uint16_t>(21106 + 20 * (id - 24034));
  // D2.
  SetLine(FStat, std::string());
  // At most one row is shown. Without a match the line stays empty and takes no place in the
  // column.
  for (const TStatRow& row : kStatRows) {
    if (row.ItemId != id || !InRange(Value, row.From, row.To)) continue;
    SetLine(FStat, platform::Utf8ToGbk(row.Text) + Num(row.Factor * (Value - row.Base)), kPink);
    PlaceRight(FStat);
    break;
  }
  // D3. Poison values.
  if (R.Attrs[0].Code == 6214) {
    const int32_t v = R.Attrs[0].Value;
    if (v < 1)
      SetLine(FRight[0], GBK("毒值 ") + Num(v), kRed);
    else
      SetLine(FRight[0], GBK("解毒值 ") + Num(v), kGreen);
    PlaceRight(FRight[0]);
    if (v < 0 && R.PoisonLevel != 0) {
      SetLine(FRight[1], GBK("毒等 ") + Num(R.PoisonLevel), kGreen);
      PlaceRight(FRight[1]);
    }
  }
  // D4. Antidotes.
  if (R.Kind == 18 && R.PoisonLevel != 0) {
    SetLine(FRight[1], GBK("解药等级：") + Num(R.PoisonLevel), kGreen);
    PlaceRight(FRight[1]);
    SetLine(FRight[2], GBK("解毒：") + item_info_texts::AntidoteModeText(R.ItemValue), kYellow);
    FRight[2]->SetTop(FRightCursor);
    // Leaves room for three rows of 18, as the antidote text may need more than one.
    FRightCursor += 54;
  }
  ShowSpecialValues(R, Value, Byte);
  // D6.
  if (R.Kind == 28 && id < 38100) ShowTicket(id, Value);
  // D7.
  if (InRange(id, 14909, 14911) || InRange(id, 58404, 58406)) {
    static constexpr const char* kTexts[] = {"胆识:1", "胆识:3", "胆识:5", "根骨:1", "根骨:3", "根骨:5"};
    // The first three texts belong to 14909..14911, the last three to 58404..58406: id 58405 gives
    // 3 + 1 = 4, the fifth text.
    const int32_t row = id <= 14911 ? id - 14909 : 3 + id - 58404;
    SetLine(FRight[0], platform::Utf8ToGbk(kTexts[row]), kYellow);
    PlaceRight(FRight[0]);
  }
  // D8. Holy-beast food.
  if (InRange(R.Attrs[0].Code, 8001, 8004)) {
    const int32_t v = R.Attrs[0].Value;
    SetLine(FRight[0], GBK("喂养单位值:") + (v >= 1 ? "  +" : "  -") + Num(v), kYellow);
    PlaceRight(FRight[0]);
    // Replaces the byte of the entry, so the state line does not depend on what the entry holds.
    Byte = 200;
  }
  // D9.
  if (id == 37148) ShowTimer();
  // D10.
  for (Tvr_FixedLabel* l : FGem) SetLine(l, std::string());
  for (Tvr_FixedLabel* l : FPoison) SetLine(l, std::string());
  SetLine(FStudy, std::string());
  for (Tvr_FixedLabel* l : FWeapon) SetLine(l, std::string());
  // D11. The damage state of the own weapon.
  if (id == 63026 || id == 63027) {
    const Tvr_ControlForm::WeaponDamageRecord d =
        vr_ControlForm ? vr_ControlForm->FWeaponDamage : Tvr_ControlForm::WeaponDamageRecord{};
    SetLine(FWeapon[4], GBK("受创值:    ") + Num(d.Damage) + "/" + Num(d.Maximum), kYellow);
    // These three lines stand at fixed places and do not move either cursor.
    FWeapon[4]->SetLeft(30);
    FWeapon[4]->SetTop(180);
    SetLine(FWeapon[5], GBK("属性值:    ") + Num(d.AttributeValue), kYellow);
    FWeapon[5]->SetLeft(30);
    FWeapon[5]->SetTop(200);
    SetLine(FWeapon[6], GBK("附加状态:  ") + item_info_texts::StatusName(d.Status), kYellow);
    FWeapon[6]->SetLeft(30);
    FWeapon[6]->SetTop(220);
  }
  ShowGroupLines(R, Value, Byte);
  // D13.
  SetLine(FWeight, GBK("重量 ") + Num(R.Weight));
  PlaceRight(FWeight);
  ShowStateLine(R, Value, Byte, Price);
  ShowDescription(R, Value);
  // D16.
  FLeftCursor = std::max(FLeftCursor, FRightCursor);
  SetHeight(FLeftCursor + 26);
  ShowRequirements();
  OpenAsPopup();
}

void Tvr_ItemInfoForm::ShowSpecialValues(const Item3Record& R, uint16_t& Value, uint8_t& Byte) {
  using namespace item_info_detail;
  const uint16_t id = FItemId;
  if (InRange(id, 14901, 14908)) {
    // Ammunition: loaded shots and shots left.
    const int32_t n = (Value >> 2) & 63;
    SetLine(FRight[1], GBK("已装填:") + Num(n) + GBK("发"), kYellow);
    PlaceRight(FRight[1]);
    SetLine(FRight[2], GBK("还能发射") + Num(R.FullDurability - (Value >> 10) + n) + GBK("次"), kYellow);
    PlaceRight(FRight[2]);
    // These bits mean shots, so the value is zeroed to keep ShowPoisonState from reading them as a
    // poison.
    Value = 0;
  } else if (id == 23045 || id == 23046) {
    // The same pair, 0 and 200, that the bag slot takes for an item without a target.
    if (Value != 0 || Byte != 200) {
      SetLine(FRight[1], GBK("召唤:"), kYellow);
      PlaceRight(FRight[1]);
      const int32_t target = SummonTargetId(Value, Byte);
      // A target id below 1, no player manager and a player who is not found all end in the line
      // for a target who is offline.
      const Tvr_Player* player = target >= 1 && vr_PlayerManager ? vr_PlayerManager->PlayerOfId(target) : nullptr;
      if (!player)
        SetLine(FRight[2], GBK("被召唤人不在线上"), kRed);
      else
        SetLine(FRight[2], "  " + player->GetName(), kYellow);
      PlaceRight(FRight[2]);
    } else {
      SetLine(FRight[1], GBK("尚未指定召唤对象"), kRed);
      PlaceRight(FRight[1]);
    }
  } else if (id == 40840) {
    SetLine(FRight[1], HouseAddressText(Value), kYellow);
    PlaceRight(FRight[1]);
    static constexpr const char* kSizes[] = {"村庄小房子", "村庄大房子", "城镇小房子", "城镇大房子"};
    // Bytes 2 to 5 pick the four sizes. Another byte gives an empty line, which still takes its
    // row.
    SetLine(FRight[2], Byte >= 2 && Byte <= 5 ? platform::Utf8ToGbk(kSizes[Byte - 2]) : std::string(), kCyan);
    PlaceRight(FRight[2]);
  }
}

void Tvr_ItemInfoForm::ShowTicket(uint16_t ItemId, uint16_t Value) {
  using namespace item_info_detail;
  // The route is the id less 38000, so ticket 38007 belongs to route 7.
  const int32_t route = ItemId - 38000;
  auto station = [this](Tvr_FixedLabel* Line, const std::string& Text) {
    SetLine(Line, Text, kYellow);
    Line->SetTop(FRightCursor);
    // A text of 14 bytes or more gets the height of two rows. The length is in bytes of the GBK
    // text, where a Chinese character takes two.
    FRightCursor += Text.size() < 14 ? 18 : 36;
  };
  // Bits 3 to 7 are the start, 8 to 10 the passengers and 11 to 15 the end. Value 11024 gives
  // start 2, passengers 3 and end 5.
  station(FRight[0], GBK("起站： ") + item_info_texts::StationName(route, (Value >> 3) & 31));
  station(FRight[1], GBK("讫站： ") + item_info_texts::StationName(route, Value >> 11));
  SetLine(FRight[2], GBK("搭乘人数： ") + Num((Value >> 8) & 7), kGreen);
  PlaceRight(FRight[2]);
}

void Tvr_ItemInfoForm::ShowTimer() {
  using namespace item_info_detail;
  // The second timer belongs to the items shown in the stall's goods column.
  bool second = false;
  if (MenuHandler) {
    const int32_t x = MenuHandler->FMouseX, y = MenuHandler->FMouseY;
    second = x >= 553 && x < 634 && y >= 107 && y < 353;
  }
  const Tvr_ControlForm::ItemTimer t =
      vr_ControlForm ? vr_ControlForm->FItemTimers[second ? 1 : 0] : Tvr_ControlForm::ItemTimer{};
  int64_t remaining = t.Seconds;
  // The seconds were noted at Tick, so the time since then is taken off: 90 seconds noted 25
  // seconds ago leave 65. In state 1 the timer is frozen and the number stays as it is.
  if (t.State != 1) remaining -= static_cast<int64_t>((vr_NowTime - t.Tick) / 1000);
  // A timer that has run out shows zero, not a negative time.
  if (remaining < 0) remaining = 0;
  SetLine(FRight[0], t.State == 1 ? GBK("剩余时间:(冻结)") : GBK("剩余时间:"), kYellow);
  PlaceRight(FRight[0]);
  SetLine(FRight[1], DurationText(static_cast<int32_t>(remaining)), kYellow);
  PlaceRight(FRight[1]);
}

void Tvr_ItemInfoForm::ShowGroupLines(const Item3Record& R, uint16_t& Value, uint8_t& Byte) {
  using namespace item_info_detail;
  const uint16_t id = FItemId;
  // Groups 1, 2, 4 and 6 return from their case. All others go on to the sockets or the poison,
  // which read the same value bits in another way.
  switch (SpecialItemGroup(id)) {
    case 1: {
      // Returns before the byte is replaced, so the state line then shows the byte of the entry.
      if (Value == 0) return;
      const std::string on = GBK("效果已启用"), off = GBK("效果未启用");
      if (id == 26098 || id == 26099) {
        SetLine(FGem[0], Value == 1000 ? off : on);
      } else {
        const int32_t a = Value >> 12, b = (Value >> 9) & 7, c = (Value >> 5) & 15, d = (Value >> 2) & 7;
        // The low two bits of the value and the byte form one number up to 1023. Bits 3 with byte
        // 232 give 768 + 232 = 1000, the mark for an effect that is off.
        const int32_t e = (Value & 3) * 256 + Byte;
        if (a != 0) SetLine(FGem[0], item_info_texts::GemStatName(a) + (b != 0 ? "+" : "-") + Num(b));
        if (c != 0) SetLine(FGem[1], item_info_texts::GemStatName(c) + (d != 0 ? "+" : "-") + Num(d));
        SetLine(FGem[2], e == 1000 ? off : on);
      }
      // The byte was part of that number and is no measure of wear, so the state line gets the
      // full durability instead.
      Byte = R.FullDurability;
      return;
    }
    case 2:
      // Byte 200 is read as level 1 with 1000 points; the points go on to the state line as
      // "1000/1000".
      if (Byte == 200) {
        Byte = 1;
        Value = 1000;
      }
      // While the store is open its own display values win, so this check comes after the one for
      // byte 200.
      if (vr_PellStore && vr_PellStore->Visible) {
        Value = 1000;
        Byte = 3;
      }
      if (Byte >= 1 && Byte <= 10) SetLine(FStudy, GBK("自修熟练度 +") + item_info_texts::StudyBonus(Byte));
      return;
    case 4: {
      // The result counts from 1, and below 1 means not found; hence the check of both ends and
      // the s - 1 below.
      const int32_t s = FindSuitStone(id);
      if (s < 1 || static_cast<size_t>(s) > SuitStoneTable.size()) return;
      const SuitStoneRecord& stone = SuitStoneTable[static_cast<size_t>(s - 1)];
      std::string levels = GBK("等级:");
      // One bracket per level, the closing form for levels reached: value 1 of three levels gives
      // one closing and two opening brackets.
      for (int32_t level = 1; level <= stone.LevelCount(); ++level) levels += level > Value ? GBK("「") : GBK("」");
      SetLine(FGem[0], levels);
      if (Value == 0) {
        SetLine(FGem[1], GBK("效果:"));
        return;
      }
      const uint8_t kind = stone.EffectKind();
      std::string effect = GBK("效果:") + item_info_texts::SuitEffectName(kind);
      // A level past the record's fifteen has no value to show.
      if (Value <= 15) effect += Num(stone.LevelValue(Value));
      if (kind >= 3 && kind <= 5) effect += "%";
      SetLine(FGem[1], effect);
      return;
    }
    case 6:
      if (Value != 0) SetLine(FStudy, GBK("自修熟练度额外+") + Num(Value));
      return;
    default:
      break;
  }
  if (R.TradeClass == 11) return ShowSockets(Value);
  if (id == 11179 || id == 12180 || id == 13104 || id == 14094 || id == 15118 || id == 18119) return;
  ShowPoisonState(R, Value);
}

void Tvr_ItemInfoForm::ShowSockets(uint16_t Value) {
  // Bits 2 and 3 count the sockets, and each socket has four bits of its own. Value 0x5328 has two
  // sockets holding 5 and 3; the 2 of the third is not shown.
  const int32_t sockets = (Value >> 2) & 3;
  const int32_t c1 = Value >> 12, c2 = (Value >> 8) & 15, c3 = (Value >> 4) & 15;
  if (sockets >= 1) item_info_detail::SetLine(FGem[0], GBK("人: ") + item_info_texts::SocketText(1, c1));
  if (sockets >= 2) item_info_detail::SetLine(FGem[1], GBK("地: ") + item_info_texts::SocketText(2, c2));
  if (sockets >= 3) item_info_detail::SetLine(FGem[2], GBK("天: ") + item_info_texts::SocketText(3, c3));
}

void Tvr_ItemInfoForm::ShowPoisonState(const Item3Record& R, uint16_t Value) {
  using namespace item_info_detail;
  // Ten skill levels per poison level, at most 100: poison level 4 asks for 40, level 12 for 100.
  // Either of the two skills is enough to see the poison.
  const int64_t threshold = std::min<int64_t>(static_cast<int64_t>(R.PoisonLevel) * 10, 100);
  const int32_t poisonArt = vr_Role1 ? vr_Role1->FBasicSkills[8].Level : 0;
  const int32_t medicineArt = vr_Role1 ? vr_Role1->FBasicSkills[9].Level : 0;
  if (poisonArt < threshold && medicineArt < threshold) return;
  if (Value == 0) return;
  // The top four bits name the poison, bits 8 to 11 count the doses left and bits 2 to 7 give the
  // level. Value 0x1528 is poison 1 with 5 doses at level 10.
  const std::string poison = item_info_texts::PoisonName(Value / 4096);
  const std::string level = GBK("毒等级 ") + Num((Value >> 2) & 63);
  if (InRange(R.Kind, 1, 9)) {
    SetLine(FPoison[0], GBK("抹了") + poison, kYellow);
    PlaceLeft(FPoison[0]);
    SetLine(FPoison[1], GBK("剩余毒 ") + Num((Value >> 8) & 15) + GBK(" 次"), kYellow);
    PlaceLeft(FPoison[1]);
    // The level line appears just for poison number 1.
    if ((Value >> 12) == 1) {
      SetLine(FPoison[2], level, kGreen);
      PlaceLeft(FPoison[2]);
    }
  } else if (InRange(R.Kind, 21, 24)) {
    SetLine(FPoison[0], GBK("施了") + poison, kYellow);
    PlaceLeft(FPoison[0]);
    if ((Value >> 12) == 1) {
      SetLine(FPoison[1], level, kGreen);
      PlaceLeft(FPoison[1]);
    }
  }
}

void Tvr_ItemInfoForm::ShowStateLine(const Item3Record& R, uint16_t Value, uint8_t Byte, int32_t Price) {
  using namespace item_info_detail;
  const uint16_t id = FItemId;
  // Must come before the uses line, which prints the byte.
  if (CountsAsOneUse(id)) Byte = 1;
  const int32_t full = R.FullDurability;
  if (CountsUses(id)) {
    // With a price given, the line shows the full number of uses instead of the byte.
    SetLine(FState, GBK("可使用次数 ") + Num(Price != -1 ? full : Byte), kGreen);
  } else if (R.Kind == 51) {
    SetLine(FState, Byte >= 1 && Byte <= 198 ? GBK("可使用次数 ") + Num(Byte) : std::string(), kGreen);
  } else if (id == 40840) {
    SetLine(FState, std::string());
  } else if (id == 23045 || id == 23046) {
    SetLine(FState, GBK("状况：极佳"), kCyan);
  } else if (SpecialItemGroup(id) == 2) {
    const uint16_t colour = Value < 200   ? kRed
                            : Value < 400 ? kYellow
                            : Value < 600 ? kWhite
                            : Value < 800 ? kGreen
                                          : kCyan;
    SetLine(FState, Num(Value) + "/1000", colour);
  } else if (Byte != 0) {
    std::string text;
    uint16_t colour = kCyan;
    if (Byte == full)
      text = GBK("状况：极佳");
    else if (5 * Byte >= 4 * full)
      text = GBK("状况：佳");
    else if (5 * Byte >= 3 * full) {
      text = GBK("状况：良好");
      colour = kGreen;
    } else if (5 * Byte >= 2 * full) {
      text = GBK("状况：普通");
      colour = kWhite;
    } else if (5 * Byte >= full) {
      text = GBK("状况：不佳");
      colour = kYellow;
    } else {
      text = GBK("状况：快坏了");
      colour = kRed;
    }
    if (GmOn()) text += "(" + Num(Byte) + "/200)";
    SetLine(FState, text, colour);
  } else {
    SetLine(FState, std::string());
  }
  // Every branch sets the line, even to an empty text, so the row is always taken.
  PlaceRight(FState);
}

void Tvr_ItemInfoForm::ShowDescription(const Item3Record& R, uint16_t Value) {
  using namespace item_info_detail;
  const uint16_t id = FItemId;
  // Starts from the record each time, because the cases below add to the text.
  FDescription = R.Description.str();
  if (id == 40322) {
    const auto n = SplitTicketNumbers(Value);
    const int32_t draw = vr_Role1 ? vr_Role1->FWordLotteryDraw : 0;
    FDescription = GBK("第") + Num(draw) + GBK("戳") + FDescription + "       " + GBK("号码:") + Num(n[0]) + " " +
                   Num(n[1]) + " " + Num(n[2]);
  } else if (id == 40916) {
    // The hundreds are the day and the rest is the hour counted from 1: value 1507 means day 15
    // and hour index 6.
    FDescription += GBK("          场次：") + Num(Value / 100) + GBK("日 ") +
                    item_info_texts::DoubleHourName(Value % 100 - 1) + GBK("时");
  } else if (id == 41014 || id == 37180) {
    FDescription += " (" + Num(Value & 255) + GBK(" 级宝藏)");
  }
}

// -- Drawing --------------------------------------------------------------------------------------

void Tvr_ItemInfoForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  // The background goes first, so the item picture and the description lie on top of it.
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawLargeItemPicture(Left + 28, Top + 28, FItemId);
  canvas.DrawText(0, Left + FDescX + 4, Top + FDescY + 4, 0, item_info_detail::kWhite, 0, 128, 16, FDescription, true);
}

void Tvr_ItemInfoForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // Runs before the base class paints, so what that call draws lands over the picture.
  Draw();
  Tvr_Form::Paint(Manager);
}
