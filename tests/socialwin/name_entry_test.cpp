// The shared name entry dialog: the prompt's place, the drop-down list of
// friends (from the friends file or its older text form) or organisations,
// a pick then OK, Cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/text_format.h"
#include "support/log_capture.h"
#include "support/player_list_writer.h"
#include "support/social_window_world.h"
#include "support/temp_dir.h"
#include "ui/editor.h"
#include "windows/social/qe_air_light_list.h"
#include "windows/social/qe_text_input_form.h"

namespace socialwin_names {

using vdtest::PlayerListWriter;
using vdtest::SocialWindowWorld;

// The own id is part of the file name, filled out with zeros to 11 digits, so each player id has
// its own friends file.
std::string FriendFile() {
  return vd::Format("prlfile/zr%.11d.frd", SocialWindowWorld::kOwnId);
}
std::string FriendText() {
  return vd::Format("prlfile/zr%.11d.txt", SocialWindowWorld::kOwnId);
}

// The count tells a question not yet answered from one answered with Cancel, and it shows when an
// answer arrives twice.
struct Answer {
  int calls = 0;
  bool ok = false;
  std::string text;
};

// The callback holds a reference to the Answer, so the Answer has to outlive the question. The
// counter adds up if the same Answer is used for several questions.
void AskFriends(SocialWindowWorld& w, Answer& a) {
  w.names->Ask("prompt", Tqe_TextInputForm::kFriends, [&a](bool Ok, const std::string& Text) {
    ++a.calls;
    a.ok = Ok;
    a.text = Text;
  });
}

TEST(NameEntry, PromptStartsByItsLength) {
  SocialWindowWorld w;
  struct Row {
    size_t bytes;
    int32_t x;
  } rows[] = {{20, 18}, {25, 18}, {19, 22}, {10, 58}, {0, 98}};
  // The start is 98 - 4 * bytes, but not less than 18. So 19 bytes give 98 - 76 = 22, 20 bytes
  // reach 18 exactly, and 25 bytes would give -2 and are held at 18.
  for (const Row& r : rows) {
    w.names->Ask(std::string(r.bytes, 'p'), 0, nullptr);
    EXPECT_EQ(w.names->FPromptX, r.x) << r.bytes;
    EXPECT_EQ(w.names->FPromptY, 24);
  }
  EXPECT_EQ(w.ui.menus().FModalForm, w.names);
  EXPECT_EQ(w.names->FEdit->Left, 12);
}

TEST(NameEntry, FriendsFromTheFileAreOfferedAndMarked) {
  vdtest::TempDir dir;
  SocialWindowWorld w;
  w.AddPlayer(7001, "Online");
  w.AddPlayer(250, "Keeper");  // one of the game's own characters
  // The records try the filter's edges: a name of 16 bytes stays, one of 17 and an empty one go.
  // Keeper goes although present in the world, while Offline stays with its low id 1, so a low id
  // in the file alone does not drop a record.
  dir.WriteFile(FriendFile(), PlayerListWriter()
                                  .Friend("__", "Offline", 1)
                                  .Friend("__", "Online", 7001)
                                  .Friend("__", "Keeper", 250)
                                  .Friend("__", std::string(16, 'x'), 2)
                                  .Friend("__", std::string(17, 'y'), 3)
                                  .Friend("__", "", 4)
                                  .Bytes());
  Answer a;
  AskFriends(w, a);
  w.names->DropDownClick();
  ASSERT_NE(w.names->FList, nullptr);
  EXPECT_EQ(w.names->FList->FLines, (std::vector<std::string>{"Offline", "Online", std::string(16, 'x')}));
  // FSecond runs parallel to FLines, with an empty text for a friend who is not in the world, so
  // both must be filled in step.
  EXPECT_EQ(w.names->FList->FSecond, (std::vector<std::string>{"", GBK("[上线中]"), ""}));
  EXPECT_EQ(w.names->FList->FShowSecond, 1);
  EXPECT_EQ(w.names->FList->FMaxRows, 16);
  EXPECT_EQ(w.names->FList->Left, 300 + 200);
  EXPECT_EQ(w.names->FList->Top, 200 - 100);
  w.ui.Frame();
  EXPECT_TRUE(w.names->FList->Visible);
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr) << "the open list ends the dialog's modality";
}

TEST(NameEntry, AFriendsFileCutShortKeepsTheListShut) {
  vdtest::TempDir dir;
  vdtest::LogCapture log;
  SocialWindowWorld w;
  // Two records announced, one and a half held; then a count far beyond the file.
  for (const std::string& bytes : {PlayerListWriter().Friend("__", "One", 1).Friend("__", "Two", 2).CutLast(20).Bytes(),
                                   PlayerListWriter(60000).Friend("__", "One", 1).Bytes()}) {
    // Each round replaces the file, so the second question reads the one with the false count of
    // 60000.
    dir.WriteFile(FriendFile(), bytes);
    Answer a;
    AskFriends(w, a);
    w.names->DropDownClick();
    w.ui.Frame();
    ASSERT_NE(w.names->FList, nullptr);
    // The list object exists but stays hidden, even though the first record of each file is whole.
    EXPECT_FALSE(w.names->FList->Visible);
    EXPECT_NE(log.ErrorText().find("friends file"), std::string::npos);
  }
}

TEST(NameEntry, TheOlderTextFormAndItsReadError) {
  vdtest::TempDir dir;
  SocialWindowWorld w;
  w.AddPlayer(7001, "Online");
  // One text covers the reader's cases: outer blanks are trimmed, the empty line and the 17-byte
  // name are skipped, both "\r\n" and "\n" end a line, and the last name counts without a line
  // end.
  dir.WriteFile(FriendText(), "  Spaced  \r\n\r\n" + std::string(17, 'z') + "\r\nOnline\nLast");
  Answer a;
  AskFriends(w, a);
  w.names->DropDownClick();
  EXPECT_EQ(w.names->FList->FLines, (std::vector<std::string>{"Spaced", "Online", "Last"}));
  EXPECT_EQ(w.names->FList->FSecond[1], GBK("[上线中]"));
  EXPECT_TRUE(w.Notices().empty());

  // A folder by the text file's name cannot be read: the notice, and the list opens empty.
  vdtest::TempDir other;
  // Writing a file below that path turns the text file's own name into a folder.
  other.WriteFile(FriendText() + "/inside", "x");
  w.names->DropDownClick();  // closes
  // The list is filled anew on each opening, which is why closing and reopening it is enough to
  // meet the read error.
  w.names->DropDownClick();
  EXPECT_TRUE(w.names->FList->FLines.empty());
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("读档不完整")});
}

TEST(NameEntry, APickThenOkReturnsThePickedName) {
  vdtest::TempDir dir;
  SocialWindowWorld w;
  dir.WriteFile(FriendFile(), PlayerListWriter().Friend("__", "First", 1).Friend("__", "Second", 2).Bytes());
  Answer a;
  AskFriends(w, a);
  w.ui.Frame();
  w.names->DropDownClick();
  w.ui.Frame();
  Tqe_AirLightList& list = *w.names->FList;
  const TRect row = list.RowBox(1);
  w.ui.Click(row.Left + 3, row.Top + 3);
  EXPECT_EQ(list.FSelected, 1);
  EXPECT_EQ(w.names->FEdit->Text, "Second");
  // The pick fills the box and clears the open flag at once; the list disappears with the frame
  // after it.
  EXPECT_EQ(w.names->FListOpen, 0);
  w.ui.Frame();
  EXPECT_FALSE(list.Visible);
  w.names->OkClick();
  EXPECT_EQ(a.calls, 1);
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(a.text, "Second");
  // The held line wins over a box edited afterwards, once.
  AskFriends(w, a);
  w.names->NamePicked("Held");
  w.names->FEdit->SetText("Typed");
  w.names->OkClick();
  EXPECT_EQ(a.text, "Held");
  // A new question must not inherit the held name, so the typed text counts this time.
  AskFriends(w, a);
  w.names->FEdit->SetText("Typed");
  w.names->OkClick();
  EXPECT_EQ(a.text, "Typed");
}

TEST(NameEntry, CancelAnswersOnceWithNothing) {
  SocialWindowWorld w;
  Answer a;
  AskFriends(w, a);
  w.names->FEdit->SetText("abc");
  w.names->CancelClick();
  // The second Cancel finds the question already answered and must not call back again. The "abc"
  // in the box is not passed on either.
  w.names->CancelClick();
  EXPECT_EQ(a.calls, 1);
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.text, "");
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
}

TEST(NameEntry, TheDropDownPressedTwiceClosesTheListAgain) {
  vdtest::TempDir dir;
  SocialWindowWorld w;
  w.AddOrg(3, "Alpha");
  w.AddOrg(9, "Beta");
  // No callback is needed here, because the question is neither confirmed nor cancelled.
  w.names->Ask("merge", Tqe_TextInputForm::kOrganisations, nullptr);
  w.names->DropDownClick();
  w.ui.Frame();
  ASSERT_NE(w.names->FList, nullptr);
  // The kind passed to Ask decides the source, so the list now holds organisation names and no
  // friends.
  EXPECT_EQ(w.names->FList->FLines, (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_TRUE(w.names->FList->Visible);
  w.names->DropDownClick();
  w.ui.Frame();
  EXPECT_FALSE(w.names->FList->Visible);
  EXPECT_EQ(w.names->FListOpen, 0);
  // A new question starts with the list at its top.
  w.names->FList->FTopLine = 1;
  w.names->FList->FSelected = 1;
  w.names->Ask("again", Tqe_TextInputForm::kOrganisations, nullptr);
  EXPECT_EQ(w.names->FList->FTopLine, 0);
  EXPECT_EQ(w.names->FList->FSelected, 0);
}

}  // namespace socialwin_names
