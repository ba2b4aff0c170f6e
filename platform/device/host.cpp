/*
 * Carries named calls from the game to a backend and brings replies back as messages to one
 * receiver object. A call goes straight to the backend, stamped with the clocks, while replies
 * collect in a locked queue that is emptied at the input step. Backend, receiver and queue belong
 * to the current world's HostSystem. ScheduledReplies serves backends that answer late: they fill
 * it and release it into the queue from Tick.
 */
#include "platform/device/host.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/core/world.h"

namespace platform {

// ------------------------------------------------------------------------------ queues

void HostReplyQueue::Post(std::string name, std::string text) {
  std::lock_guard lock(mutex_);
  replies_.push_back({std::move(name), std::move(text)});
}

std::vector<HostReply> HostReplyQueue::TakeAll() {
  std::vector<HostReply> out;
  std::lock_guard lock(mutex_);
  // Swapping holds the lock only for a moment and leaves the queue empty, so the caller works
  // through its batch unlocked and a handler may Post without deadlock.
  out.swap(replies_);
  return out;
}

std::size_t HostReplyQueue::size() const {
  std::lock_guard lock(mutex_);
  return replies_.size();
}

void ScheduledReplies::AfterFrames(HostReply reply, std::int64_t frame) {
  pending_.push_back({std::move(reply), false, frame, 0, seq_++});
}

void ScheduledReplies::AfterSeconds(HostReply reply, double realTime) {
  pending_.push_back({std::move(reply), true, 0, realTime, seq_++});
}

void ScheduledReplies::Release(std::int64_t frame, double realTime, HostReplyQueue& queue) {
  std::vector<Entry> due;
  std::erase_if(pending_, [&](const Entry& e) {
    // The small tolerance absorbs rounding in the clock: a reply due at 3.0 goes out at
    // 2.9999999995 rather than a frame later.
    const bool ready = e.byTime ? e.realTime <= realTime + 1e-9 : e.frame <= frame;
    if (ready) due.push_back(e);
    return ready;
  });
  // Order follows scheduling, not due time: a reply scheduled first for second 2 still goes ahead
  // of one scheduled next for second 1 when the same Release finds both due.
  std::stable_sort(due.begin(), due.end(),
                   [](const Entry& a, const Entry& b) { return a.seq < b.seq; });
  for (Entry& e : due) queue.Post(std::move(e.reply.name), std::move(e.reply.text));
}

// ------------------------------------------------------------------------------ the bridge

namespace {

class HostSystem {
 public:
  HostSystem() {
    World::Current().AddFrameHook(FrameStep::Input, [this] { Deliver(); });
  }

  std::shared_ptr<HostReplyQueue> queue = std::make_shared<HostReplyQueue>();
  std::shared_ptr<HostBackend> backend;
  Ref<GameObject> receiver;

  void Deliver() {
    const Clock& clock = World::Current().clock();
    // Ticking first lets a reply that falls due in this frame enter the queue in time for the
    // TakeAll below.
    if (backend) backend->Tick(clock.frameCount(), clock.unscaledTime());
    for (const HostReply& r : queue->TakeAll()) DeliverOne(r);
  }

  void DeliverOne(const HostReply& r) {
    const std::string what = "Host: reply " + r.name + "('" + r.text + "') dropped: ";
    GameObject* go = receiver.get();
    if (!go) {
      Log::Info(what + "no receiver");
      return;
    }
    if (!go->activeInHierarchy()) {
      Log::Info(what + "the receiver '" + go->name() + "' is inactive");
      return;
    }
    const std::vector<Component*> components = go->GetAllComponents();
    const bool known = std::any_of(components.begin(), components.end(), [&](Component* c) {
      return c->type().FindMethod(r.name, ValueKind::String) != nullptr;
    });
    if (!known) {
      Log::Warning(what + "no method of that name on '" + go->name() + "'");
      return;
    }
    go->SendMessage(r.name, Value(r.text));
  }
};

HostSystem& System() { return World::Current().Service<HostSystem>(); }

void Send(std::string_view name, std::string_view text, bool hasText) {
  if (name.empty()) {
    Log::Warning("Host.Call: a call needs a name");
    return;
  }
  auto& sys = System();
  if (!sys.backend) {
    Log::Info("Host: no host; call " + std::string(name) + " goes nowhere");
    return;
  }
  const Clock& clock = World::Current().clock();
  HostCall call{std::string(name),  std::string(text), hasText,
                clock.frameCount(), clock.time(),      clock.unscaledTime()};
  sys.backend->Call(call);
}

}  // namespace

namespace Host {

void Call(std::string_view name) { Send(name, {}, false); }
void Call(std::string_view name, std::string_view text) { Send(name, text, true); }

void Post(std::string_view name, std::string_view text) {
  System().queue->Post(std::string(name), std::string(text));
}

std::shared_ptr<HostReplyQueue> replies() { return System().queue; }

void SetReceiver(Ref<GameObject> receiver) { System().receiver = std::move(receiver); }
GameObject* receiver() { return System().receiver.get(); }

void UseBackend(std::shared_ptr<HostBackend> backend) {
  auto& sys = System();
  // Attach comes before the move, which empties this pointer, so the backend has its queue before
  // the first call reaches it. A null backend leaves the queue and its waiting replies in place.
  if (backend) backend->Attach(sys.queue);
  sys.backend = std::move(backend);
}

HostBackend* backend() { return System().backend.get(); }

}  // namespace Host

}  // namespace platform
