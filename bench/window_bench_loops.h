#pragma once
// The timed loops of the window benchmarks: the window's whole Paint, and
// its background picture alone as the baseline, each followed by the
// picture cache's tick as a frame would. Screen has `form`, `menus` and
// `cache` (a vdtest::WindowBenchScreen with its window).
#include <benchmark/benchmark.h>

#include "ui/widget_canvas.h"

template <class Screen>
void PaintEachIteration(benchmark::State& state, Screen& s) {
  for (auto _ : state) {
    s.form->Paint(s.menus);
    s.cache->Tick();
    benchmark::ClobberMemory();
  }
}

template <class Screen>
void BackgroundEachIteration(benchmark::State& state, Screen& s) {
  s.form->Paint(s.menus);  // the same pictures loaded as for the whole Paint
  for (auto _ : state) {
    WidgetCanvas().DrawPicture(s.form->Picture, s.form->Left, s.form->Top, true);
    s.cache->Tick();
    benchmark::ClobberMemory();
  }
}
