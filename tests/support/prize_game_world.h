#pragma once
// The prize machines among what they reach, for tests: the event world
// (window manager on a 20 ms clock, request builder, own character, message
// log, shared questions) with a recorder of the machines' sounds, the
// machines' pictures on the recording canvas, named prize items and a seeded
// random source.
//
//   vdtest::PrizeGameWorld w;
//   TSivo_Laba& laba = OpenSivoLaba();
//   w.ui.Frame();
#include <cstdint>
#include <string>
#include <vector>

#include "support/effect_writer.h"
#include "support/event_world.h"

namespace vdtest {

class PrizeGameWorld : public EventWorld {
 public:
  // The random source seeded with 7, the prize lists' items named "P<id>".
  PrizeGameWorld();

  // The running-light machine's 22 cells hold these items (cell 1 first).
  void LayPrizes(const std::vector<uint16_t>& cells);
  // Frames of 20 ms until ms have passed since the last frame.
  void Run(uint32_t ms) { ui.Frames(static_cast<int>(ms / 20)); }
  // Copies of the sound playing now.
  static int Playing(const std::string& name);

  SoundRecorder sounds;
};

// The name "P<id>" of a prize item of the fixture, in GBK.
std::string LabaPrizeName(uint16_t id);

}  // namespace vdtest
