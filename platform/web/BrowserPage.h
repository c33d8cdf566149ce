#pragma once
// The page around the game in the browser (platform/web/shell/page.js): what it prepared before
// the game started and what the game tells it.
#include <string>

namespace rt::web {

// The folder of the saved game. The page mounts it before the game starts and writes what
// changes there through to IndexedDB within a second; when the browser refuses that storage it
// is a plain folder in memory and the page has said so to the player.
std::string savedGameFolder();

// The page was opened to play replays only (?replays): no game starts.
bool replaysOnly();

// The first frame is on the screen: the page takes its loading screen away and notes the time.
void firstFrameDrawn();

// The game asked to quit, its saved game committed: the page writes it through and starts the
// game again, as a phone opens an app anew (a page cannot close itself).
void leaveGame();

}  // namespace rt::web
