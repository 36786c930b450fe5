#pragma once
// The surroundings of the effects drawn on men: a data folder with the
// travel-art and three-part effect archives, the people world (man table,
// own character, scene controller, 20 ms frames), a recorder of the sound
// effects, a capture of the message boxes, the request builder, an 800 x 600 back buffer cleared
// to 0 and the probes of the men's drawing.
//
// Every effect frame is one colour that tells the frame apart:
//   glow "179" and the three-part effect's part 1 ("217"): frame k is k + 1
//     in the blue bits;
//   the bursts "242" and "002" and part 2 ("218"): k + 1 in the green bits;
//   part 3 ("117"): k + 1 in the red bits.
// Added onto the cleared buffer, each channel of a pixel names the frame of
// one effect (0: not drawn there).
//
//   vdtest::ManEffectsWorld w;
//   Tvr_Man& own = w.people.AddOwnMan(4711);
//   SetManKungFuState(own, 1, 0);
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "net/msg_sender.h"
#include "support/effect_writer.h"
#include "support/man_draw_recorder.h"
#include "support/message_box_capture.h"
#include "support/people_world.h"
#include "support/temp_dir.h"

namespace vdtest {

// The archives of the effects: which ones to write.
struct ManEffectArchives {
  bool kongFu3 = true;      // pic\KongFu3.mrg: "179", "217", "218"
  bool kongFu4 = true;      // pic\KongFu4.mrg: "242"
  bool kongFu = true;       // pic\KongFu.mrg: "002", "117"
  bool withEntries = true;  // false: the archives hold none of the entries
};

// Writes the archives into the data folder, or under a data root whose "pic"
// folder exists (the running client's).
void WriteManEffectArchives(const TempDir& dir, const ManEffectArchives& which);
void WriteManEffectArchivesUnder(const std::string& root, const ManEffectArchives& which);

// The frame numbers (1-based; 0 none) a pixel of the back buffer shows.
inline int BlueFrame(uint16_t px) {
  return px & 0x1F;
}
inline int GreenFrame(uint16_t px) {
  return (px >> 5) & 0x3F;
}
inline int RedFrame(uint16_t px) {
  return px >> 11;
}

class ManEffectsWorld {
 public:
  explicit ManEffectsWorld(const ManEffectArchives& which = {});
  ~ManEffectsWorld();
  ManEffectsWorld(const ManEffectsWorld&) = delete;
  ManEffectsWorld& operator=(const ManEffectsWorld&) = delete;

  // The back buffer's pixel (0 outside it).
  static uint16_t Back(int32_t x, int32_t y);
  static void ClearBack() { ManDrawRecorder::ClearBackBuffer(); }
  // The requests queued since the last call, in queue order.
  std::vector<std::string> TakeRequests();

  TempDir dir;  // first: the data root of everything below
  PeopleWorld people;
  SoundRecorder sounds;
  MessageBoxCapture boxes;
  ManDrawRecorder drawn;
  // The request builder over a stage controller's transport, with the
  // game's answers to the builder bound as the shell binds them.
  Tvr_StageCtrl stage;
  Tvr_MsgSender sender;
};

}  // namespace vdtest
