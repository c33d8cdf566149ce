#pragma once
// The fuzzers' entry points: one per reader of bytes that come from outside the build (scene and
// template files, automation scripts, replays, ghosts, the saved game). Each feeds the bytes through the
// path the game itself takes. Refusing an input with a message is coping; a crash, a sanitizer
// report or an exception the game would not catch is a fault, and so is an entry's own check
// failing (it throws std::logic_error saying what broke).
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The bytes as a scene file, loaded as the game loads one and run for a frame; then the same
// bytes as a template file, built as an instance would be.
void sceneFile(std::string_view bytes);
// The bytes as an automation script, run line by line against a headless world on the test
// assets. Lines that would write files (`screenshot`) are skipped, and frames past a budget, so
// that an input stays quick.
void automationScript(std::string_view bytes);
// The bytes as a replay file, read and checked as `--replay` does; one that is accepted is
// played for a while.
void replayFile(std::string_view bytes);
// The bytes as the ghost of a level, kept beside the saved game; the level is then played for a
// second with ghosts shown, as the window build shows them.
void ghostFile(std::string_view bytes);
// The bytes as the saved-game database, opened as the game opens it. Whatever the bytes, a
// write must then survive closing and opening again, and a file set aside must hold them intact.
void savedGame(std::string_view bytes);

struct Target {
    const char* name;  // the executable is fuzz_<name>; its seeds are in tests/fuzz/<name>/
    void (*run)(std::string_view bytes);
};
const std::vector<Target>& targets();
// Once per process before the first input: no log echo, OpenAL on its null driver.
void prepareProcess();

}  // namespace fuzz
