// The background-music chooser and the internal-power setting: previews,
// the confirmation and its answers, the restore on Cancel and close; the
// ten choices, the request only for a changed level and the notice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio_capture.h"
#include "platform/code_page.h"
#include "resources/sound_form.h"
#include "support/archive_writer.h"
#include "support/cmd_family_world.h"
#include "support/wav_writer.h"
#include "ui/button.h"
#include "windows/control/inpower_form.h"
#include "windows/control/set_back_music_form.h"

namespace {

using vdtest::CmdFamilyWorld;

// Opens the chooser for each test over a small music archive, with the sea as the scene's own
// piece and nothing kept. A test then previews rows and checks which piece plays and what stays in
// the two globals.
class MusicChooser : public ::testing::Test {
 protected:
  void SetUp() override {
    vdtest::ArchiveWriter music;
    // Holds the pieces the tests expect to hear: bak001 for row 2, fight3 for row 4, fight for row
    // 5 and sea for the scene. Four samples each are enough, as only the name of the playing piece
    // is checked.
    for (const char* name : {"scene1", "sea", "bak001", "scene2", "fight3", "fight"})
      music.Add(name, vdtest::WavWriter().Fmt(1, 16, 22050).Data16({1, 2, 3, 4}).Build());
    w.data.WriteFile("Sound\\Sound3.mrg", music.Build());
    CreateSoundForm();
    // ToggleMusic flips the state, so an unconditional call would turn the music off whenever it
    // was already on.
    if (!SoundForm->MusicEnabled()) SoundForm->ToggleMusic();
    // The kept piece lives in globals and not in the world, so it is cleared before and after each
    // test. Otherwise one test's choice would be restored in the next.
    BackMusicKept = 0;
    BackMusicName.clear();
    // The scene's own piece: kind 3, the sea.
    w.scene.FMusicKind = 3;
    w.Run(8013);
  }
  void TearDown() override {
    FreeSoundForm();
    BackMusicKept = 0;
    BackMusicName.clear();
  }
  // Follows the global pointer, which is null once the chooser has closed. After a cancel or a
  // confirmation a test may look at the pointer only.
  TB_SetBackMusicForm& form() { return *vr_SetBackMusicForm; }
  // A frame runs the window manager's queues (the closed chooser is freed).
  void Settle() { w.ui.Frame(); }

  // Declared before the world, so the captured audio exists first and is destroyed last.
  platform::ScopedCaptureAudio audio;
  CmdFamilyWorld w;
};

TEST_F(MusicChooser, RowsAreFixedWhereTheFormWasMade) {
  ASSERT_NE(vr_SetBackMusicForm, nullptr);
  for (int32_t i = 0; i < TB_SetBackMusicForm::kRows; ++i)
    EXPECT_EQ(form().FRowRects[static_cast<size_t>(i)], Bounds(370, 155 + 25 * i, 150, 20)) << i;
  // Moving the form leaves the row rectangles where they were made, since they hold screen
  // positions and not offsets from the form.
  form().SetBounds(10, 10, 295, 326);
  EXPECT_EQ(form().FRowRects[0], Bounds(370, 155, 150, 20));
  // A click picks the row whose rectangle holds the point, or nothing.
  form().LeftButtonDown(0, 380, 160 + 25 * 4);
  EXPECT_EQ(form().FSelected, 4);
  EXPECT_EQ(CurrentMusic, "fight3");
  form().LeftButtonDown(0, 360, 160);
  EXPECT_EQ(form().FSelected, 4);
}

// A preview plays at once, before anything is confirmed, so leaving the chooser has to bring the
// former piece back. With nothing kept, that is the scene's.
TEST_F(MusicChooser, PreviewThenCancelReturnsToTheScenePiece) {
  form().Select(2);
  EXPECT_EQ(CurrentMusic, "bak001");
  form().CancelClick();
  EXPECT_EQ(CurrentMusic, "sea");
  EXPECT_EQ(vr_SetBackMusicForm, nullptr);
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
  Settle();
}

// A kept piece goes before the scene's: the restore plays fight and not the sea, and the preview
// has not touched the kept flag.
TEST_F(MusicChooser, PreviewThenCloseReturnsToTheKeptPiece) {
  BackMusicKept = 1;
  BackMusicName = "fight";
  form().Select(2);
  form().Restore();
  EXPECT_EQ(CurrentMusic, "fight");
  EXPECT_EQ(BackMusicKept, 1);
  Settle();
}

// No row chosen means back to the scene's music. It takes effect and closes the window without an
// answer to a confirmation.
TEST_F(MusicChooser, OkWithoutARowDropsTheKeptPiece) {
  BackMusicKept = 1;
  BackMusicName = "fight";
  form().ConfirmChoice();
  EXPECT_EQ(BackMusicKept, 0);
  EXPECT_EQ(CurrentMusic, "sea");
  EXPECT_EQ(vr_SetBackMusicForm, nullptr);
  Settle();
}

TEST_F(MusicChooser, TheScenesRowPlaysItsPieceAndKeepsNothing) {
  BackMusicKept = 1;
  form().Select(6);
  EXPECT_EQ(CurrentMusic, "sea");
  form().ConfirmChoice();
  EXPECT_EQ(BackMusicKept, 0);
  Settle();
}

TEST_F(MusicChooser, ConfirmedRowIsKept) {
  form().Select(4);
  form().ConfirmChoice();
  // The confirmation holds the row number in its tag and names the title in its prompt. The kept
  // piece is checked only after the OK.
  EXPECT_EQ(w.confirm.IntTag, 4);
  EXPECT_NE(w.confirm.Prompt.find(GBK("现在选择的是") + GBK("《风起云涌震九州》")), std::string::npos);
  w.confirm.OkClick();
  EXPECT_EQ(BackMusicKept, 1);
  EXPECT_EQ(BackMusicName, "fight3");
  EXPECT_EQ(CurrentMusic, "fight3");
  EXPECT_EQ(vr_SetBackMusicForm, nullptr);
  Settle();
}

// Declining goes further than leaving the chooser: the piece kept before, fight, is dropped as
// well and the scene's plays.
TEST_F(MusicChooser, ADeclinedConfirmationKeepsNoPiece) {
  BackMusicKept = 1;
  BackMusicName = "fight";
  form().Select(1);
  form().ConfirmChoice();
  w.confirm.CancelClick();
  EXPECT_EQ(BackMusicKept, 0);
  EXPECT_EQ(CurrentMusic, "sea");
  EXPECT_EQ(vr_SetBackMusicForm, nullptr);
  Settle();
}

TEST_F(MusicChooser, MusicOffStillKeepsTheChoice) {
  // The set-up leaves the music on, so one toggle turns it off. The preview then plays nothing,
  // yet the confirmed row 5 is still stored by name.
  SoundForm->ToggleMusic();
  form().Select(5);
  EXPECT_EQ(CurrentMusic, "");
  form().ConfirmChoice();
  w.confirm.OkClick();
  EXPECT_EQ(BackMusicKept, 1);
  EXPECT_EQ(BackMusicName, "fight");
  Settle();
}

TEST_F(MusicChooser, TheCommandAgainOnlyFocusesTheOpenWindow) {
  TB_SetBackMusicForm* first = vr_SetBackMusicForm;
  // Takes the modal state away, so the check below shows that the repeated command gives it back
  // to the same window instead of making another.
  w.ui.menus().SetModal(false, first);
  w.Run(8013);
  EXPECT_EQ(vr_SetBackMusicForm, first);
  EXPECT_EQ(w.ui.menus().FModalForm, first);
}

// -- Internal power ---------------------------------------------------------------------

class InternalPower : public ::testing::Test {
 protected:
  // Starts at level 40 with the dialog open and one frame run. The last call empties the request
  // list, so the tests see only what Apply sends.
  void SetUp() override {
    w.role.FInnerRatio = 40;
    w.Run(3002);
    w.ui.Frame();
    w.Sent();
  }
  Tvr_InpowerForm& form() { return *vr_InpowerForm; }
  // A click at the middle of choice I.
  void Pick(int32_t I) {
    const TRect a = Tvr_InpowerForm::ChoiceArea(I);
    form().LeftButtonDown(0, form().Left + a.Left + 5, form().Top + a.Top + 5);
  }
  CmdFamilyWorld w;
};

TEST_F(InternalPower, SeventyIsSentToldAndStored) {
  ASSERT_NE(vr_InpowerForm, nullptr);
  EXPECT_EQ(form().FLevel, 40);
  Pick(7);
  EXPECT_EQ(form().FLevel, 70);
  form().Apply();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{std::string("\x53\x46", 2)});
  EXPECT_EQ(w.LastNotice(), GBK("设定内力为") + GBK("七成功力"));
  EXPECT_EQ(w.role.FInnerRatio, 70);
}

// Choice 4 is the stored 40, so Apply has nothing to change and neither asks the server nor tells
// the player.
TEST_F(InternalPower, TheSameLevelSendsNothing) {
  Pick(4);
  form().Apply();
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_TRUE(w.Notices().empty());
}

TEST_F(InternalPower, CancelLeavesTheLevel) {
  Pick(10);
  form().FCancelButton->LeftButtonDown(0, 0, 0);
  // The button press takes effect only after some time and frames. The dialog is then hidden but
  // still exists, so form() stays usable, unlike the music chooser's.
  w.ui.Advance(300);
  w.ui.Frames(2);
  EXPECT_EQ(form().Visible, 0);
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(w.role.FInnerRatio, 40);
  // Opened again it shows the stored level.
  w.Run(3002);
  EXPECT_EQ(form().FLevel, 40);
}

// Odd choices lie at x 20, even ones at x 130, and each pair is 20 lower than the one before:
// choice 9 is in the fifth row, 45 + 4 * 20 = 125.
TEST_F(InternalPower, ChoicesLieInTwoColumnsOfFive) {
  EXPECT_EQ(Tvr_InpowerForm::ChoiceArea(1), Bounds(20, 45, 96, 16));
  EXPECT_EQ(Tvr_InpowerForm::ChoiceArea(2), Bounds(130, 45, 96, 16));
  EXPECT_EQ(Tvr_InpowerForm::ChoiceArea(9), Bounds(20, 125, 96, 16));
  EXPECT_EQ(Tvr_InpowerForm::ChoiceArea(10), Bounds(130, 125, 96, 16));
  // Between the columns nothing is picked.
  form().LeftButtonDown(0, form().Left + 120, form().Top + 50);
  EXPECT_EQ(form().FLevel, 40);
  // ChoiceText takes the level and not the choice number; a level that is none of the ten gives an
  // empty text.
  EXPECT_EQ(Tvr_InpowerForm::ChoiceText(100), GBK("十成功力"));
  EXPECT_EQ(Tvr_InpowerForm::ChoiceText(55), "");
}

}  // namespace
