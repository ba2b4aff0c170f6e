// Pictures made while "Loading" shows, before the scene that shows them is built: a scene's
// builder otherwise rasterises (or reads from the cache folder) every picture it asks for in the
// one frame that builds it, 40 to 280 ms at 1920 x 1080 from the cache folder and up to 1.4 s
// on a first run.
//
// Every picture a scene asks for while it is up is noted (its name and canvas size, as asked);
// the list is kept in the cache folder as "art/scenes/<scene>.list", one "NAME W H" a line, and
// grows with what later runs ask for. The game also carries a list of its own for each scene the
// loader opens on the main road (content/resources/art/scenes.list, what the road's script makes
// those scenes ask for from a fresh start; tests/scenes/scene_pictures_run_test.cpp writes it and
// fails when it is stale), so a first run has one too. While the next scene loads, `Prepare`
// makes its pictures from both lists into the world's picture cache a few at a time, so the
// builder finds them made; the cache holds them for that scene (art.h), so one the scene asks
// for only later is still there, and what was made for a scene that did not follow goes once
// another is up.
//
// Reading a kept picture fits in a loading frame, rasterising one does not (a large one takes
// 40-140 ms), so rasterising is left to a maker on a thread of its own (`MakingAhead`, which the
// runner starts after its first frame): from then on it makes the kept files of every picture
// of the game's own lists that the cache folder lacks, in the lists' order, and first of all
// those `Prepare` is waiting for, which `Prepare` reads back once they are there. The maker only
// rasterises pixels and writes files; nothing of a world is touched off the main thread.
//
// What is noted and prepared belongs to the world (a run): a new world starts with only the kept
// lists; without a world every call does nothing. Nothing else changes: the same pictures at
// the same sizes, the same frames; a picture the maker has not made by the time its scene is
// built (or with no maker, or a cache folder it cannot write) is made by the builder as before,
// and a list that names a picture no longer asked for costs only its making. Deleting the
// folder is always safe.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cpu_clock.h"
#include "platform/base/math.h"

namespace content::art::preload {

// Called by art::Picture for every picture asked for (not while preparing): notes it for the
// active scene.
void Asked(std::string_view name, platform::Vector2 canvasSize);

// Makes the pictures `scene` asked for when it was last up and those of the game's own list for
// it, from where the last call stopped, until `budgetSeconds` of this thread's CPU time are
// spent (at least one picture a call, when one is ready). While a maker runs, a kept size not in
// the cache folder yet is left to it and made here once the maker has kept it. Once every one is
// made, it copies them to the world's renderer when one is open (Renderer::Upload), so the
// scene's first frame does not, in steps of a part of a picture, for at most
// `copyBudgetSeconds` a call within that budget (at least one step). It first keeps the lists of
// scenes that ended. True when every picture is made and copied.
//
// The budget and the maker decide only when a picture is made or copied, never what it looks
// like or which picture a builder gets: those are the same made here, by the maker, by the
// builder, or never prepared at all, and a copy made ahead is the one the frame would make, so a
// busy machine cannot change a run's pixels. `clock` reads the seconds the budget is spent by
// (tests pass one that jumps).
bool Prepare(std::string_view scene, double budgetSeconds,
             double (*clock)() = platform::ThreadCpuSeconds, double copyBudgetSeconds = 0.001);

// The scene whose pictures `Prepare` is making right now, or empty: the world's picture cache
// keeps what is made for that scene until it has been up (art.h).
std::string_view Preparing();

// Keeps the lists of every scene noted in this run that gained pictures, the scene still up
// included (a run ends in the scene the player was in: its list would be lost otherwise).
void KeepNoted();

// The pictures noted for `scene` so far, in the order first asked (kept ones included).
struct Entry {
  std::string name;
  platform::Vector2 canvasSize;
};
std::vector<Entry> Noted(std::string_view scene);

// The game's own list for `scene` (content/resources/art/scenes.list); empty for a scene it
// does not list.
std::vector<Entry> Listed(std::string_view scene);

// While one lives, the maker makes kept pictures on its thread: every one of the game's own
// lists at the current screen's sizes that the cache folder lacks, and first those `Prepare`
// waits for. With `loadingsWait`, `Prepare` blocks until the maker has kept what it left to it
// instead of coming back for it in a later frame: for a run whose frames nobody watches (the
// runner's --shots-only), so what a loading prepares does not depend on how fast the maker's
// core is. Made on the main thread; its end waits for the picture being made (at most one). One
// at a time in a process.
class MakingAhead {
 public:
  explicit MakingAhead(bool loadingsWait = false);
  ~MakingAhead();
  MakingAhead(const MakingAhead&) = delete;
  MakingAhead& operator=(const MakingAhead&) = delete;
};

}  // namespace content::art::preload
