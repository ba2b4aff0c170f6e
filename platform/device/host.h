// The host plugin: the app shell around the game (adverts, country, installed apps, reviews).
//
// Out: `Host::Call(name)` and `Host::Call(name, text)` ask the host for something by name and
// return at once; nothing comes back from the call itself. They need no receiver.
//
// In: the host answers later, maybe from another thread, with (name, text) replies. They are
// queued under a lock and delivered on the main thread at the frame's input step, before any
// Update, in the order they arrived, each as a message by name with one text argument
// (`SendMessage(name, text)`) to the host receiver: the object of the component that owns the
// host conversation (the advert manager sets itself with `Host::SetReceiver`). A reply is
// dropped with a log line, never an error, when there is no receiver (none set, destroyed or
// inactive) or no component on it has a method of that name taking a text (or nothing). Texts
// pass unchanged. Replies posted while replies are being delivered wait for the next frame.
//
// Hosts behind this interface: `FakeHost` for tests (host_fake.h), `DesktopHost` answering like
// a device so the game runs on a PC (host_desktop.h), and on Android the JNI adapter
// (host_jni.h, built with the GAME_ANDROID_JNI CMake option). With no host installed calls are
// logged and go nowhere. State lives in the current world; everything here except
// `HostReplyQueue` is main-thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace platform {

class GameObject;

// One call into the host, as backends see it.
struct HostCall {
  std::string name;
  std::string text;
  bool hasText = false;
  std::int64_t frame = 0;
  double time = 0;      // game time
  double realTime = 0;  // unscaled time
};

struct HostReply {
  std::string name;
  std::string text;
};

// Where replies wait for the main thread. Any thread may post.
class HostReplyQueue {
 public:
  void Post(std::string name, std::string text);
  std::vector<HostReply> TakeAll();
  std::size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::vector<HostReply> replies_;
};

// Replies a host has promised for later: after a number of frames or of real seconds.
class ScheduledReplies {
 public:
  void AfterFrames(HostReply reply, std::int64_t frame);  // due at that frame number
  void AfterSeconds(HostReply reply, double realTime);    // due at that unscaled time
  // Posts what is due now, in the order it was scheduled.
  void Release(std::int64_t frame, double realTime, HostReplyQueue& queue);
  std::size_t size() const { return pending_.size(); }
  void Clear() { pending_.clear(); }

 private:
  struct Entry {
    HostReply reply;
    bool byTime;
    std::int64_t frame;
    double realTime;
    std::uint64_t seq;
  };
  std::vector<Entry> pending_;
  std::uint64_t seq_ = 0;
};

class HostBackend {
 public:
  virtual ~HostBackend() = default;
  // Given when installed: where this host's replies go (usable from any thread).
  virtual void Attach(std::shared_ptr<HostReplyQueue> replies) { replies_ = std::move(replies); }
  virtual void Call(const HostCall& call) = 0;
  // Every frame at the input step, just before replies are delivered.
  virtual void Tick(std::int64_t frame, double realTime) { (void)frame, (void)realTime; }

 protected:
  void Reply(std::string name, std::string text = "") {
    if (replies_) replies_->Post(std::move(name), std::move(text));
  }
  const std::shared_ptr<HostReplyQueue>& replies() const { return replies_; }

 private:
  std::shared_ptr<HostReplyQueue> replies_;
};

namespace Host {
void Call(std::string_view name);
void Call(std::string_view name, std::string_view text);

// Queues a reply as if the host sent it (delivered at the next input step).
void Post(std::string_view name, std::string_view text);
// The queue itself, for code on other threads: take it on the main thread, post from anywhere.
std::shared_ptr<HostReplyQueue> replies();

void SetReceiver(Ref<GameObject> receiver);
GameObject* receiver();

// Installs a host (none: no host); it is attached to this world's reply queue.
void UseBackend(std::shared_ptr<HostBackend> backend);
HostBackend* backend();
}  // namespace Host

}  // namespace platform
