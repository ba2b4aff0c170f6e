// Pictures made while "Loading" shows, before the scene that shows them is built: a scene's
// builder otherwise rasterises (or reads from the cache folder) every picture it asks for in the
// one frame that builds it, 40 to 280 ms at 1920 x 1080.
//
// Every picture a scene asks for while it is up is noted (its name and canvas size, as asked);
// the list is kept in the cache folder as "art/scenes/<scene>.list", one "NAME W H" a line, and
// grows with what later runs ask for. While the next scene loads, `Prepare` makes its pictures
// from that list into the world's picture cache a few at a time, so the builder finds them made;
// the cache holds them for that scene (art.h), so one the scene asks for only later is still
// there, and what was made for a scene that did not follow goes once another is up.
// What is noted and prepared belongs to the world (a run): a new world starts with only the kept
// lists; without a world every call does nothing.
// Nothing else changes: the same pictures at the same sizes, the same frames; a scene with no
// list yet (the first run, or a fresh cache folder) is built as before, and a list that names a
// picture no longer asked for costs only its making. Deleting the folder is always safe.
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

// Makes the pictures `scene` asked for when it was last up, from where the last call stopped,
// until `budgetSeconds` of this thread's CPU time are spent (at least one picture a call). Once
// every one is made, it copies them to the world's renderer when one is open
// (Renderer::Upload), so the scene's first frame does not, in steps of a part of a picture, for
// at most `copyBudgetSeconds` a call within that budget (at least one step). It first keeps the
// lists of scenes that ended. True when every picture is made and copied.
//
// The budget decides only when a picture is made or copied, never what it looks like or which
// picture a builder gets: those are the same made here, by the builder, or never prepared at
// all, and a copy made ahead is the one the frame would make, so a busy machine cannot change a
// run's pixels. `clock` reads the seconds the budget is spent by (tests pass one that jumps).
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

}  // namespace content::art::preload
