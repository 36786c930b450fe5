// Lists the server fills into the shared choice window while it is shown: a
// second list replaces the first (it never appends to it), whichever way the
// filler starts its list, and the values go with the lines the window took.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/sea_world.h"
#include "windows/items/marn_form.h"

namespace choice_fillers_test {

using vdtest::PayloadBuilder;

// Safe-box records of (item, value, byte, count).
std::string SafeBoxList(int Records) {
  PayloadBuilder b;
  b.Byte(36);
  for (int i = 0; i < Records; ++i) b.Word(3001 + i % 2).Word(i).Byte(1).Word(1 + i);
  return b;
}

std::string Logistics(int Records) {
  PayloadBuilder b;
  b.Byte(46).Word(static_cast<uint16_t>(Records));
  for (int i = 0; i < Records; ++i) b.Word(3001 + i % 2).Word(i).Word(1 + i % 7);
  return b;
}

TEST(ChoiceFillers, EveryFillerReplacesTheShownListAndKeepsValuesOfItsLines) {
  struct Row {
    const char* what;
    uint8_t code;
    std::string payload;
    size_t lines;  // the lines of one message
  };
  const Row rows[] = {
      {"safe box, three records", 185, SafeBoxList(3), 3},
      {"safe box past the window's lines", 185, SafeBoxList(5000), TMarn_Form::kLineSlots},
      {"logistics centre", 188, Logistics(4), 4},
      {"logistics, a full centre", 188, Logistics(100), 100},
      {"list menu of prizes", 169, PayloadBuilder().Byte(151).Byte(3), 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    vdtest::SeaWorld w;
    w.UseNamedItems({{3001, GBK("长剑")}, {3002, GBK("短刀")}});
    TMarn_Form& f = w.choice;
    ASSERT_TRUE(w.Send(r.code, r.payload));
    ASSERT_TRUE(f.FShown);
    const size_t first = f.FLines.size();
    if (r.lines != 0) {
      EXPECT_EQ(first, r.lines);
    }
    const std::vector<std::string> shown = f.FLines;
    // The same list again while the window stays up, then once more.
    for (int again = 0; again < 2; ++again) {
      ASSERT_TRUE(w.Send(r.code, r.payload));
      EXPECT_TRUE(f.FShown);
      EXPECT_EQ(f.FLines, shown) << "the list is replaced, not appended";
      for (const std::vector<int32_t>* v : {&f.FValues, &f.FValues2, &f.FValues3})
        EXPECT_LE(v->size(), f.FLines.size()) << "values only for the lines taken";
      EXPECT_LE(f.FValueTexts.size(), f.FLines.size());
    }
    f.CloseChoice();
  }
}

}  // namespace choice_fillers_test
