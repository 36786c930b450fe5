// The tool-group exchange.
#include "windows/items/choice_tool_groups.h"

#include <string>

#include "data/item_table.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/ok_cancel_form.h"
#include "ui/widget_canvas.h"
#include "windows/items/choice_kit.h"
#include "windows/items/marn_form.h"

namespace {

// The tool every exchange is paid with.
constexpr uint16_t kToolExchangeTicket = 58239;

// Turns a 1-based group number into its table row. Numbers outside 1..27 give null, which both
// callers test before reading; group 27 is entry 26, the last one.
const std::array<uint16_t, 4>* ToolGroupAt(int32_t Group) {
  if (Group < 1 || Group > kToolGroups) return nullptr;
  return &ToolGroupItems()[static_cast<size_t>(Group - 1)];
}

}  // namespace

// Built on the first call and kept for the life of the program, so the row pointers handed out by
// ToolGroupAt stay valid.
const std::array<std::array<uint16_t, 4>, kToolGroups>& ToolGroupItems() {
  static const std::array<std::array<uint16_t, 4>, kToolGroups> groups{{
      {45317, 45318, 45319, 45320}, {45322, 45323, 45324, 0}, {45349, 45350, 0, 0},     {45321, 45328, 0, 0},
      {45321, 45329, 0, 0},         {45321, 45330, 0, 0},     {45351, 45340, 0, 0},     {45352, 45341, 0, 0},
      {45353, 45342, 0, 0},         {45337, 45340, 0, 0},     {45338, 45341, 0, 0},     {45339, 45342, 0, 0},
      {45343, 45340, 0, 0},         {45344, 45341, 0, 0},     {45345, 45342, 0, 0},     {45331, 45334, 0, 0},
      {45332, 45335, 0, 0},         {45333, 45336, 0, 0},     {45325, 45334, 45346, 0}, {45326, 45335, 45347, 0},
      {45327, 45336, 45348, 0},     {45308, 45311, 45312, 0}, {45309, 45311, 45355, 0}, {45310, 45311, 45356, 0},
      {45313, 45316, 45354, 0},     {45314, 45357, 45354, 0}, {45315, 45358, 45354, 0},
  }};
  return groups;
}

void ToolGroupTip(TMarn_Form& W, int32_t Index) {
  // The hover index is 0-based, so 1 is added: hovering index 0 asks for group 1, while index -1
  // becomes group 0 and draws nothing.
  const std::array<uint16_t, 4>* group = ToolGroupAt(Index + 1);
  if (!group) return;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  int32_t line = 0;
  for (const uint16_t id : *group) {
    // A full row such as the first has no closing 0 and ends with the array instead.
    if (id == 0) break;
    // Each tool is drawn 20 below the one before, so the third stands at Top + 160.
    c.DrawText(0, W.Left + 220, W.Top + 120 + 20 * line, 0, 2047, 0, 150, 20, ItemRecordOfId(id).Name.str(), true);
    ++line;
  }
}

void ToolGroupChoose(TMarn_Form& /*W*/, int32_t Index) {
  const std::array<uint16_t, 4>* group = ToolGroupAt(Index);
  if (!group || !vr_ConfirmForm) return;
  std::string names;
  for (const uint16_t id : *group) {
    if (id == 0) break;
    if (!names.empty()) names += ",";
    names += ItemRecordOfId(id).Name.str();
  }
  // The callback gets only the tag, so the group travels in it: group 1 as 3, group 27 as 29.
  vr_ConfirmForm->Confirm(Index + 2, GBK("确定要兑换") + names + "?", ToolGroupAnswer);
}

void ToolGroupAnswer(bool OK, int32_t Tag) {
  if (!OK || !vr_MsgSender) return;
  // The tag goes out as it is, without taking the 2 off again. The request names the ticket and
  // the tag but not the group's tools, so the order of the table matters.
  vr_MsgSender->SendCommand163(
      18, choice_kit::Word(kToolExchangeTicket) + choice_kit::Word(0) + choice_kit::Byte(200) + choice_kit::Byte(Tag));
}
