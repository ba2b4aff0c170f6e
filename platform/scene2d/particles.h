// Particle systems, as state: nothing is simulated or drawn yet, but playing, stopping and the
// drawing order are real and observable, which is what scene code depends on.
//
//   auto* ps = go->GetOrAddComponent<ParticleSystem>();
//   ps->renderer.sortingOrder = 88;
//   ps->Play();                  // this system and every system below it
//   for (auto* p : ParticleSystemsUnder(*root, /*includeInactive=*/false)) p->Stop();
//
// Rules:
// - With `playOnAwake` (on by default) a system starts each time its object becomes active, so
//   a spawned template plays at once, and "deactivate, activate" restarts it.
// - `Play` and `Stop` act on this system and, unless told otherwise, on every system in its
//   object's subtree. `Play` on an inactive object is ignored (it would start on activation).
// - Deactivating the object stops the system; destroying it just ends it.
// - Without `loop`, a played system stops by itself `duration` seconds of game time after it
//   started (a duration of 0 plays until stopped).
// - `playCount` counts starts, so tests can see that a burst was fired.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace platform {

class GameObject;

// Where the system's particles draw: sorting layer, then order within the layer.
struct ParticleRenderer {
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
};

class ParticleSystem : public Component {
  COMPONENT(ParticleSystem, Component)
 public:
  bool playOnAwake = true;
  bool loop = true;
  float duration = 0;  // seconds of game time; used when not looping
  ParticleRenderer renderer;

  void Play() { Play(true); }
  void Play(bool withChildren);
  void Stop() { Stop(true); }
  void Stop(bool withChildren);
  bool isPlaying() const;
  int playCount() const { return playCount_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlaySelf();
  bool playing_ = false;
  double startedAt_ = 0;
  int playCount_ = 0;
};

// The systems on `root` and its descendants, in pre-order (self first). Without
// includeInactive only objects active in the hierarchy are searched: an inactive object hides
// its whole subtree.
std::vector<ParticleSystem*> ParticleSystemsUnder(const GameObject& root, bool includeInactive);
// The first such system, or nullptr.
ParticleSystem* ParticleSystemUnder(const GameObject& root, bool includeInactive);

}  // namespace platform
