#pragma once
// Peak memory of a scene: the benchmark program runs itself once per scene with this flag, so that
// each scene is measured in a fresh process, side by side with a world that loads nothing.
namespace bench {

inline constexpr const char* kPeakMemoryFlag = "--peak-memory-of";

// Loads `scene` ("" for none) into a world of the shipped assets, runs a few seconds of it and
// prints the process's peak resident memory in KiB; the exit code for main.
int reportPeakMemory(const char* scene);

}  // namespace bench
