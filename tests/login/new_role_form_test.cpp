// The new-character form: the start-place map, the free points and the
// plus and minus rows, the new roll, the look steps and thumbs, the sex
// swap, the name checks, the birthday pickers, the preview's animation and
// the create request's body.
#include "windows/control/new_role_form.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/form1.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "support/login_stage.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/scroll_bar.h"
#include "windows/control/add_button.h"
#include "windows/control/date_pop.h"
#include "windows/control/month_pop.h"

namespace {

// Builds the form and its two date pickers by hand and registers them with the menus of the login
// stage, without going through a stage change. A test may replace the form with Drop() and Show()
// as often as it likes; the pickers stay the same objects throughout. A new form opens on its map,
// so tests of the form proper call LeaveMap() first.
class NewRoleFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before Show(), because the form takes its base values from here.
    env.stage.FCreationValues = {10, 11, 12, 13, 14, 15, 16};
    env.stage.SlotCount = 0;
    month = std::make_unique<Tvr_MonthPop>();
    day = std::make_unique<Tvr_DatePop>();
    vr_MonthPop = month.get();
    vr_DatePop = day.get();
    Show();
  }
  void TearDown() override {
    Drop();
    // The pickers leave the menus before their owners destroy them. The element type is spelled
    // out because the two pointers have different types.
    for (Tvr_GrBasic* f : std::initializer_list<Tvr_GrBasic*>{month.get(), day.get()}) env.ui.menus().UnregisterForm(f);
    vr_MonthPop = nullptr;
    vr_DatePop = nullptr;
  }
  // The stage's order: form, month picker, day picker; the name focused.
  void Show() {
    form = std::make_unique<Tvr_NewRoleForm>();
    vr_NewRoleForm = form.get();
    env.ui.menus().RegisterForm(form.get());
    env.ui.menus().RegisterForm(month.get());
    env.ui.menus().RegisterForm(day.get());
    env.ui.menus().SetFocus(form->NameEdit);
    env.ui.Frame();
  }
  // Does nothing harmful without a form, so a test may drop it and TearDown can still run. The
  // order matters: out of the menus, global cleared, then destroyed.
  void Drop() {
    if (form) env.ui.menus().UnregisterForm(form.get());
    if (vr_NewRoleForm == form.get()) vr_NewRoleForm = nullptr;
    form.reset();
  }
  // Leaves the map with a click outside every circle.
  void LeaveMap() {
    env.ui.Click(400, 300);
    env.ui.Frame();
  }
  // All free points onto the first attributes, one press each.
  void SpendPoints() {
    for (size_t i = 0; form->FFreePoints > 0; i = (i + 1) % 7) form->AttributePlus(static_cast<int32_t>(i));
  }
  void Names(const std::string& name, const std::string& nick) {
    form->NameEdit->SetText(name);
    form->NickEdit->SetText(nick);
  }
  bool PlusOn(size_t i) const { return form->PlusButtons[i]->Enabled != 0; }
  bool MinusOn(size_t i) const { return form->MinusButtons[i]->Enabled != 0; }

  vdtest::LoginStage env;
  std::unique_ptr<Tvr_MonthPop> month;
  std::unique_ptr<Tvr_DatePop> day;
  std::unique_ptr<Tvr_NewRoleForm> form;
};

// The first circle has its centre at 125, 121. The point 142, 144 is inside because 17² + 23² =
// 818 is less than 30² = 900; 143, 145 gives 18² + 24² = 900 exactly and is outside. The border
// does not belong to the circle.
TEST_F(NewRoleFormTest, StartPlaceCircles) {
  struct Case {
    int32_t x, y;
    int32_t place;  // index into the table, -1 none
  };
  const std::vector<Case> cases = {
      {125, 121, 0},  {142, 144, 0},   // 17, 23: inside
      {155, 121, -1}, {143, 145, -1},  // exactly 30 px away: outside
      {120, 522, 1},  {742, 87, 2},   {796, 457, 3}, {797, 457, -1}, {400, 300, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(Tvr_NewRoleForm::StartPlaceAt(c.x, c.y), c.place) << c.x << "," << c.y;
}

// A click ends the map wherever it lands. Outside the circles it chooses nothing, and the place
// the form began with is kept.
TEST_F(NewRoleFormTest, TheMapsClickPicksAPlaceOrKeepsTheFirst) {
  struct Case {
    int32_t x, y;
    uint16_t code;
  };
  for (const Case& c : std::vector<Case>{{120, 522, 3304}, {742, 87, 2802}, {747, 457, 8105}, {155, 121, 1305}}) {
    SCOPED_TRACE(c.code);
    // The click at the end of a round leaves the map for good, so each case needs a new form.
    Drop();
    Show();
    EXPECT_TRUE(form->FMapPhase);
    env.ui.Hover(c.x, c.y);
    // Kind 4 over a place, 0 elsewhere; the last case lies just outside the first circle.
    EXPECT_EQ(form->GetCursorKind(), c.code == 1305 ? 0 : 4);
    // The map and the highlight of the place under the mouse, nothing of the form.
    EXPECT_EQ(env.ui.canvas().PicturesDrawn(env.ui.canvas().PictureId("map006s")).size(), 1u);
    EXPECT_TRUE(env.ui.canvas().PicturesDrawn(env.ui.canvas().PictureId("frm016s")).empty());
    env.ui.Click(c.x, c.y);
    EXPECT_FALSE(form->FMapPhase);
    EXPECT_EQ(form->FStartPlace, c.code);
  }
}

// With several flags set, the order of the tests decides. The third flag wins over the first two
// and gives 32, the fourth wins over the first and gives 15 instead of 12.
TEST_F(NewRoleFormTest, FreePointsByServerKind) {
  struct Case {
    std::array<bool, 4> kinds;
    int32_t points;
  };
  const std::vector<Case> cases = {
      {{false, false, false, false}, 5}, {{true, false, false, false}, 12}, {{false, true, false, false}, 12},
      {{false, false, true, false}, 32}, {{false, false, false, true}, 15}, {{true, false, false, true}, 15},
      {{true, true, true, false}, 32},
  };
  for (const Case& c : cases) {
    env.mainForm->FServerKind = c.kinds;
    // The points are worked out from the flags at this call, so it has to follow the change of the
    // flags.
    form->ResetAttributes();
    EXPECT_EQ(form->FFreePoints, c.points);
  }
  env.mainForm->FServerKind = {};
}

// The cap is 30. The first attribute starts at 28 and reaches it after two presses, the last
// starts on it. Base values, points and button states are checked together, because each press has
// to keep them in step.
TEST_F(NewRoleFormTest, PlusStopsAtTheCapAndWhenThePointsAreGoneMinusAtTheBase) {
  env.stage.FCreationValues = {28, 10, 10, 10, 10, 10, 30};
  form->ResetAttributes();
  EXPECT_EQ(form->FFreePoints, 5);
  EXPECT_EQ(form->FValues, (std::array<int32_t, 7>{28, 10, 10, 10, 10, 10, 30}));
  EXPECT_FALSE(PlusOn(6)) << "a base at the cap is not raised";
  EXPECT_FALSE(MinusOn(0));
  LeaveMap();
  const TRect plus0 = form->PlusButtons[0]->ScreenRect();
  // Three presses, two effects: 28 goes to 30 and the five points drop to three.
  for (int i = 0; i < 3; ++i) env.ui.Click(plus0.Left + 2, plus0.Top + 2);
  EXPECT_EQ(form->FValues[0], 30) << "the third press finds the button disabled";
  EXPECT_EQ(form->FFreePoints, 3);
  EXPECT_FALSE(PlusOn(0));
  EXPECT_TRUE(PlusOn(1)) << "points are left for the others";
  EXPECT_TRUE(MinusOn(0));
  // Called past the button, so the method's own limit is tested. Three points turn 10 into 13 and
  // the fourth call does nothing.
  for (int i = 0; i < 4; ++i) form->AttributePlus(1);
  EXPECT_EQ(form->FValues[1], 13);
  EXPECT_EQ(form->FFreePoints, 0);
  for (size_t i = 0; i < 7; ++i) EXPECT_FALSE(PlusOn(i)) << i;
  // Down again, never below the base.
  const TRect minus1 = form->MinusButtons[1]->ScreenRect();
  // Three presses take 13 back to 10 and return three points; the other two find the button
  // disabled.
  for (int i = 0; i < 5; ++i) env.ui.Click(minus1.Left + 2, minus1.Top + 2);
  EXPECT_EQ(form->FValues[1], 10);
  EXPECT_EQ(form->FFreePoints, 3);
  EXPECT_FALSE(MinusOn(1));
  EXPECT_TRUE(PlusOn(1));
  EXPECT_FALSE(PlusOn(0)) << "still at the cap";
  EXPECT_EQ(form->FValueTexts[1], "10");
  EXPECT_EQ(form->FFreePointsText, "3");
  // With 5 points one attribute goes up by 5 at most.
  form->ResetAttributes();
  for (int i = 0; i < 7; ++i) form->AttributePlus(2);
  EXPECT_EQ(form->FValues[2], 15);
}

// A roll request blocks further ones until its reply comes. The reply replaces the base values, so
// points already spent return and the minus buttons go off.
TEST_F(NewRoleFormTest, OneRollPerReplyAndTheReplyGivesEveryPointBack) {
  LeaveMap();
  form->AttributePlus(0);
  form->AttributePlus(0);
  env.Press(form->RollButton);
  env.ui.Frames(20);
  env.Press(form->RollButton);
  EXPECT_EQ(env.Take(), (std::vector<std::string>{std::string{118, 3}})) << "the second press sends nothing";
  // Sub-code 3 and one byte for each of the seven attributes.
  env.stage.DispatchMessage(90, std::string{3, 20, 21, 22, 23, 24, 25, 26});
  EXPECT_EQ(form->FValues, (std::array<int32_t, 7>{20, 21, 22, 23, 24, 25, 26}));
  EXPECT_EQ(form->FFreePoints, 5);
  EXPECT_FALSE(MinusOn(0));
  EXPECT_FALSE(form->FRollSent);
  form->RerollClick();
  EXPECT_EQ(env.Take().size(), 1u) << "a new reply allows a new roll";
  // Short rolls change nothing; in the game (no form) a roll means nothing.
  EXPECT_THROW(env.stage.HandleOrgRecallVote(std::string{3, 1, 2}), vd::RangeError);
  EXPECT_EQ(form->FValues[0], 20);
  Drop();
  env.stage.HandleOrgRecallVote(std::string{3, 1, 2, 3, 4, 5, 6, 7});
  // The 20 comes from the roll above, which was kept in the stage as well. The reply without a
  // form left it as it was.
  EXPECT_EQ(env.stage.FCreationValues[0], 20);
}

// Male figures run from 1 to 8 and female ones from 128 to 134. A step over 5 or 131 goes on to
// the next number, and a step at either end stays.
TEST_F(NewRoleFormTest, LookStepsSkipFiguresFiveAndOneThirtyOne) {
  EXPECT_FALSE(form->FaceBackButton->Enabled) << "both back buttons start disabled";
  EXPECT_FALSE(form->FigureBackButton->Enabled);
  struct Case {
    uint8_t from;
    bool forward;
    uint8_t to;
  };
  const std::vector<Case> cases = {{4, true, 6}, {6, false, 4}, {132, false, 130}, {130, true, 132},
                                   {7, true, 8}, {8, true, 8},  {128, false, 128}, {134, true, 134}};
  for (const Case& c : cases) {
    // Set directly, so each case starts from its own figure without the steps that would lead
    // there.
    form->FFigure = c.from;
    c.forward ? form->FigureNextClick() : form->FigurePrevClick();
    EXPECT_EQ(form->FFigure, c.to) << static_cast<int>(c.from);
  }
  form->FFigure = 7;
  form->FigureNextClick();
  EXPECT_FALSE(form->FigureForwardButton->Enabled) << "disabled at the top";
  EXPECT_TRUE(form->FigureBackButton->Enabled);
  // The right end of the track: 499 + 52.
  EXPECT_EQ(form->FigureThumb->Left, 551);
  form->FFace = 2;
  form->FacePrevClick();
  EXPECT_EQ(form->FFace, 1);
  EXPECT_FALSE(form->FaceBackButton->Enabled);
  EXPECT_EQ(form->FaceThumb->Left, 338);
}

// A thumb's place is turned into a look by a whole-number division, and the skipped figures must
// not come out of it either.
TEST_F(NewRoleFormTest, ThumbsTurnTheirPlaceIntoALook) {
  LeaveMap();
  // Places 529..536 read as figure 5, which gives 4; the other places give
  // their values.
  struct Case {
    int32_t left;
    uint8_t figure;
  };
  // The places fit 1 + (left - 499) * 7 / 52, rounded down. 528 gives 1 + 203 / 52 = 4, 529 gives
  // 1 + 210 / 52 = 5, which becomes 4, and 537 gives 1 + 266 / 52 = 6.
  for (const Case& c : std::vector<Case>{{529, 4}, {536, 4}, {499, 1}, {551, 8}, {537, 6}, {521, 3}, {528, 4}}) {
    form->FigureThumb->SetLeft(c.left);
    form->FigureThumbMoved();
    EXPECT_EQ(form->FFigure, c.figure) << c.left;
  }
  form->FemaleClick();
  // For female figures the same 52 pixels hold six steps: 26 pixels make 128 + 26 * 6 / 52 = 131,
  // which becomes 130.
  form->FigureThumb->SetLeft(499 + 3 * 52 / 6);  // 131's place
  form->FigureThumbMoved();
  EXPECT_EQ(form->FFigure, 130);
  // A drag moves the thumb with the mouse; releasing it puts it on its look's place.
  const TRect face = form->FaceThumb->ScreenRect();
  env.ui.Drag(face.Left + 2, face.Top + 2, face.Left + 2 + 30, face.Top + 2);
  EXPECT_EQ(form->FFace, 130);  // 128 + 30 * 4 / 52
  // The mouse let go at 368, but the thumb ends at 364, the place of face 130.
  EXPECT_EQ(form->FaceThumb->Left, 338 + 52 * 2 / 4);
  EXPECT_TRUE(form->FaceBackButton->Enabled);
  EXPECT_TRUE(form->FaceForwardButton->Enabled);
}

// Each sex has its own face and figure. A switch stores the current pair and brings back the
// other, and a press on the sex already chosen must not overwrite anything.
TEST_F(NewRoleFormTest, SwitchingSexKeepsTheOtherSexsLook) {
  LeaveMap();
  form->FFace = 3;
  form->FFigure = 6;
  env.Press(form->MaleButton);
  EXPECT_EQ(form->FFace, 3) << "already male: nothing";
  env.Press(form->FemaleButton);
  EXPECT_EQ(form->FFace, 128);
  EXPECT_EQ(form->FFigure, 128);
  EXPECT_FALSE(form->FaceBackButton->Enabled);
  form->FFace = 130;
  form->FemaleClick();
  EXPECT_EQ(form->FFace, 130) << "already female: nothing";
  form->MaleClick();
  EXPECT_EQ(form->FFace, 3);
  EXPECT_EQ(form->FFigure, 6);
  // The male face has three steps on the track and the female one four, so face 3 stands at 338 +
  // 104 / 3 = 372 after the switch.
  EXPECT_EQ(form->FaceThumb->Left, 338 + 52 * 2 / 3);
  form->FemaleClick();
  EXPECT_EQ(form->FFace, 130);
  EXPECT_EQ(form->FFigure, 128);
}

// The name is judged more strictly than the nickname: a bracket or a full-width symbol is refused
// in the name and accepted in the nickname. Blanks and dirty words are refused in both. A reserved
// word counts only as the whole name.
TEST_F(NewRoleFormTest, NameChecks) {
  const std::string refused = GBK("请输入正确玩家姓名及外号");
  const std::string system = GBK("系统");
  env.AddDirtyWords({"dirty"});
  struct Case {
    const char* name;
    std::string nameText, nick;
    bool sent;
  };
  const std::vector<Case> cases = {
      {"plain", "hero", "nick", true},
      {"the reserved name", system, "nick", false},
      {"a longer name beginning with it", system + "ab", "nick", true},
      {"( in the name", "he(ro", "nick", false},
      {"( in the nickname", "hero", "ni(ck", true},
      {"full-width symbol in the name", std::string("ab\xA1\x41", 4), "nick", false},
      {"full-width symbol in the nickname", "hero", std::string("ab\xA1\x41", 4), true},
      {"trailing lead byte", std::string("ab\xB0", 3), "nick", false},
      {"blank in the name", "he ro", "nick", false},
      {"blank in the nickname", "hero", "ni ck", false},
      {"empty nickname", "hero", "", false},
      {"dirty word in the nickname", "hero", "xdirtyx", false},
      {"dirty word in the name", "adirty", "nick", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drop();
    Show();
    LeaveMap();
    // Done so that a refusal can only come from the names and not from unspent points.
    SpendPoints();
    env.message->FShown.clear();
    Names(c.nameText, c.nick);
    env.Press(form->CreateButton);
    const auto sent = env.Take();
    if (c.sent) {
      EXPECT_TRUE(env.Shown().empty());
      ASSERT_EQ(sent.size(), 1u);
      // The name check carries the name alone; the nickname goes out with the create request.
      EXPECT_EQ(sent[0], (std::string{32, 1} + c.nameText));
      EXPECT_TRUE(form->FSent);
      EXPECT_TRUE(env.ui.menus().FModal) << "input waits for the reply";
      // The form waits modally for this answer. Without it the clicks of the next case would not
      // get through.
      env.stage.DispatchMessage(37, std::string(1, 1));  // taken: input back
    } else {
      EXPECT_EQ(env.Shown(), std::vector<std::string>{refused});
      EXPECT_TRUE(sent.empty());
      EXPECT_FALSE(form->FSent);
    }
    // Closes the box in both branches: the refusal's own, or the one for the taken name just
    // reported.
    env.CloseMessage();
  }
}

// The name test judges each character by the Big5 code it is drawn with:
// common characters whose GBK bytes lie in the refused ranges or are banned
// pairs reach the next refusal (the points still to spend); a character
// without a Big5 code and one drawn in a refused range are refused.
TEST_F(NewRoleFormTest, NamesAreJudgedByTheCharactersTheyAreDrawnWith) {
  const std::string refused = GBK("请输入正确玩家姓名及外号");
  const std::string points = GBK("创建角色前,需要把属性点全部分配！");
  struct Case {
    std::string name;
    std::string shown;
  } cases[] = {
      {GBK("林青"), points},
      {GBK("钱人"), points},
      {GBK("林瓶"), points},
      {GBK("林") + "\xF7\xFE", refused},  // no Big5 code
      {GBK("林") + "\xA7\xA5", refused},  // drawn as C7 B1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.name));
    Drop();
    Show();
    LeaveMap();
    env.message->FShown.clear();
    Names(c.name, "nick");
    env.Press(form->CreateButton);
    EXPECT_EQ(env.Shown(), std::vector<std::string>{c.shown});
    EXPECT_TRUE(env.Take().empty());
    EXPECT_FALSE(form->FSent);
    env.CloseMessage();
  }
}

// With correct names the points are the last hurdle, and they stop the request before it is sent.
TEST_F(NewRoleFormTest, PointsLeftAreToldAndNothingIsSent) {
  LeaveMap();
  Names("hero", "nick");
  form->CreateClick();
  EXPECT_EQ(env.Shown(), std::vector<std::string>{GBK("创建角色前,需要把属性点全部分配！")});
  EXPECT_TRUE(env.Take().empty());
  EXPECT_FALSE(form->FSent);
}

TEST_F(NewRoleFormTest, ATakenNameFreesTheFormForAnother) {
  LeaveMap();
  SpendPoints();
  Names("hero", "nick");
  form->CreateClick();
  form->CreateClick();
  // The second click came while FSent was still set and sent nothing.
  EXPECT_EQ(env.Take().size(), 1u) << "one name check at a time";
  env.stage.DispatchMessage(37, std::string(1, 1));
  // A modal state without a modal form would mean the form still waits for the server. The message
  // box may be modal here.
  EXPECT_FALSE(env.ui.menus().FModal && env.ui.menus().FModalForm == nullptr);
  EXPECT_EQ(env.Shown(), std::vector<std::string>{GBK("此名字已有人使用")});
  EXPECT_FALSE(form->FSent);
  Names("hero2", "nick");
  form->CreateClick();
  // The points stay spent after a refusal, so a new name is all the next check needs.
  EXPECT_EQ(env.Take(), (std::vector<std::string>{std::string{32, 1} + "hero2"}));
}

// The month list has rows 18 pixels apart, each 16 high from 4 on: 12 starts at 4 + 11 * 18 = 202,
// and the two pixels between rows give 0. The days stand in five columns, 20 pixels apart both
// ways: 95, 117 is column 5 of row 6, so 30.
TEST_F(NewRoleFormTest, PickerHitRectangles) {
  struct Case {
    const Tvr_NumberPop* pop;
    int32_t x, y;  // relative to the picker
    int32_t number;
  };
  const std::vector<Case> cases = {
      {month.get(), 12, 4, 1},  {month.get(), 28, 19, 1},   {month.get(), 29, 4, 0}, {month.get(), 12, 20, 0},
      {month.get(), 12, 22, 2}, {month.get(), 20, 202, 12}, {month.get(), 11, 4, 0}, {day.get(), 15, 17, 1},
      {day.get(), 31, 30, 1},   {day.get(), 32, 17, 0},     {day.get(), 35, 17, 2},  {day.get(), 15, 37, 6},
      {day.get(), 95, 117, 30}, {day.get(), 15, 137, 0},  // where a day 31 would stand
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.pop->NumberAt(c.pop->Left + c.x, c.pop->Top + c.y), c.number) << c.x << "," << c.y;
}

// The day picker offers 1 to 30 whatever the month is, so 30 is accepted for February.
TEST_F(NewRoleFormTest, ThirtyFebruaryCanBeChosenThirtyOneCannot) {
  LeaveMap();
  env.Press(form->MonthButton);
  env.ui.Frame();
  ASSERT_TRUE(month->Visible);
  // Second row: 4 for the top, 18 for one row, and 2 to be inside it.
  env.ui.Click(month->Left + 14, month->Top + 4 + 18 + 2);  // 2
  env.ui.Frame();
  EXPECT_EQ(month->Id, 2);
  EXPECT_FALSE(month->Visible) << "a click closes the pop-up";
  env.Press(form->DayButton);
  env.ui.Frame();
  env.ui.Click(day->Left + 15 + 80 + 2, day->Top + 17 + 100 + 2);  // 30
  EXPECT_EQ(day->Id, 30);
  env.Press(form->DayButton);
  env.ui.Frame();
  // The click lies where a seventh row would begin. It hits no number, so the day chosen before
  // stays.
  env.ui.Click(day->Left + 15 + 2, day->Top + 17 + 120 + 2);  // below the last row
  EXPECT_EQ(day->Id, 30);
  env.ui.Frame();
  // The form shows both with a leading blank below 10.
  const auto texts = env.ui.canvas().Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), " 2"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "30"), texts.end());
}

// The order of the body is start place, name, nickname, seven attributes, face, figure, month and
// day.
TEST_F(NewRoleFormTest, BuildCreatePayloadBytes) {
  LeaveMap();
  form->FStartPlace = 3304;
  form->FFace = 130;
  form->FFigure = 133;
  month->Id = 2;
  day->Id = 30;
  SpendPoints();
  Names("hero", GBK("小侠"));
  const std::string nick = GBK("小侠");
  // The place goes low byte first: 3304 = 12 * 256 + 232, so 232 and then 12.
  std::string want = std::string{static_cast<char>(3304 & 0xFF), static_cast<char>(3304 >> 8), 4} + "hero";
  // The length counts bytes and not characters: the two characters of this nickname give 4.
  want += std::string(1, static_cast<char>(nick.size())) + nick;
  want += std::string{11, 12, 13, 14, 15, 15, 16};  // 10..16 with 5 points on the first five
  want += std::string{static_cast<char>(130), static_cast<char>(133), 2, 30};
  EXPECT_EQ(form->BuildCreatePayload(), want);
}

// The preview plays one action to its last frame and then changes to the next: 2 is followed by
// one of 4 to 6, those by 3, and 3 by 2. How many frames an action has depends on the figure.
TEST_F(NewRoleFormTest, PreviewSteps) {
  // A fixed seed, because the action that follows 2 can be drawn at random; the run is the same
  // each time.
  vd::Rng().Seed(7);
  struct Case {
    uint8_t figure, action, frame;
    uint8_t wantAction, wantFrame;
  };
  // Figure 1 ends action 3 at frame 11 and action 5 at frame 14, while figure 3 ends its actions
  // at frame 6. A case one frame short of the end only counts up.
  const std::vector<Case> cases = {
      {1, 2, 10, 2, 11}, {1, 3, 11, 2, 0}, {1, 5, 14, 3, 0}, {1, 5, 13, 5, 14}, {128, 3, 11, 2, 0},
      {3, 2, 5, 2, 6},   {3, 2, 6, 4, 0},  {3, 3, 6, 2, 0},  {3, 6, 6, 3, 0},   {132, 4, 6, 3, 0},
  };
  for (const Case& c : cases) {
    form->FFigure = c.figure;
    form->FAction = c.action;
    form->FFrame = c.frame;
    form->FActionTime = 1000;
    // Exactly 100 ms have passed, and that is not enough; the step comes at 101.
    form->StepPreview(1100);
    EXPECT_EQ(form->FFrame, c.frame) << "not more than 100 ms yet";
    form->StepPreview(1101);
    EXPECT_EQ(form->FAction, c.wantAction) << static_cast<int>(c.figure) << "/" << static_cast<int>(c.action);
    EXPECT_EQ(form->FFrame, c.wantFrame);
  }
  form->FFigure = 2;
  form->FAction = 2;
  form->FFrame = 11;
  // Counted from the form's own time, since the last step in the loop moved it on.
  form->StepPreview(form->FActionTime + 101);
  // A range and not a single value, so the test does not depend on the numbers the generator
  // draws.
  EXPECT_GE(form->FAction, 4);
  EXPECT_LE(form->FAction, 6);
  EXPECT_EQ(form->FFrame, 0);
}

}  // namespace
