/*
 * Checks the event bus: which handlers a published record reaches, in what order, and what happens
 * when handlers change the bus while it is delivering. Handlers are keyed by the record's type and
 * may have an owner object or none (nullptr). The tests subscribe handlers that append to the
 * fixture's trace, publish, and compare the trace, so a missing, extra or misplaced call shows up
 * as a difference.
 */
#include "platform/event/event_bus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

struct RefreshRecord {
  std::string what;
};
struct OtherRecord {  // the same fields, another channel
  std::string what;
};

class BusListener : public Behaviour {
  COMPONENT(BusListener, Behaviour)
 public:
  // Must be set before the first delivery, since OnRefresh writes through it; the fixture's
  // Listener helper does so.
  std::vector<std::string>* trace = nullptr;
  void OnRefresh(const RefreshRecord& r) { trace->push_back(objectName() + ":" + r.what); }
};
REGISTER_COMPONENT(BusListener)

class EventBusTest : public test_support::WorldTest {
 protected:
  BusListener* Listener(const std::string& name) {
    auto* l = Make(name)->AddComponent<BusListener>();
    l->trace = &trace;
    return l;
  }
  std::vector<std::string> trace;
  using Trace = std::vector<std::string>;
};

TEST_F(EventBusTest, DeliversInSubscriptionOrderKeyedByRecordType) {
  BusListener* a = Listener("A");
  BusListener* b = Listener("B");
  // B subscribes first although A was created first, so the trace shows that subscription order
  // decides.
  EventBus::Subscribe<RefreshRecord>(b, &BusListener::OnRefresh);
  EventBus::Subscribe<RefreshRecord>(a, &BusListener::OnRefresh);
  EventBus::Subscribe<OtherRecord>(
      a, [&](const OtherRecord& r) { trace.push_back("other:" + r.what); });
  EventBus::Publish(RefreshRecord{"RefreshAll"});
  EXPECT_EQ(trace, (Trace{"B:RefreshAll", "A:RefreshAll"}));
  trace.clear();
  EventBus::Publish(OtherRecord{"x"});
  EXPECT_EQ(trace, (Trace{"other:x"}));
}

TEST_F(EventBusTest, SubscribedDuringARaiseStartsNextRaise) {
  BusListener* a = Listener("A");
  BusListener* late = Listener("Late");
  EventBus::Subscribe<RefreshRecord>(a, [&](const RefreshRecord& r) {
    trace.push_back("A:" + r.what);
    EventBus::Subscribe<RefreshRecord>(late, &BusListener::OnRefresh);
  });
  EventBus::Publish(RefreshRecord{"1"});
  EXPECT_EQ(trace, (Trace{"A:1"}));
  // Without this, A's handler would run in the second raise too and subscribe Late once more.
  EventBus::Unsubscribe<RefreshRecord>(a);
  EventBus::Publish(RefreshRecord{"2"});
  EXPECT_EQ(trace, (Trace{"A:1", "Late:2"}));
}

// Unlike event fields, the bus applies removals at once.
TEST_F(EventBusTest, HandlersRemovedOrDestroyedDuringARaiseAreSkipped) {
  BusListener* a = Listener("A");
  BusListener* b = Listener("B");
  BusListener* c = Listener("C");
  BusListener* d = Listener("D");
  // Declared ahead and captured by reference, because D subscribes only after A's handler has been
  // written; the token is filled in before Publish.
  ListenerToken dToken;
  EventBus::Subscribe<RefreshRecord>(a, [&](const RefreshRecord&) {
    trace.push_back("A");
    EventBus::Unsubscribe<RefreshRecord>(b);
    Destroy(c->gameObject());
    EventBus::Unsubscribe(dToken);
  });
  EventBus::Subscribe<RefreshRecord>(b, &BusListener::OnRefresh);
  EventBus::Subscribe<RefreshRecord>(c, &BusListener::OnRefresh);
  dToken = EventBus::Subscribe<RefreshRecord>(d, &BusListener::OnRefresh);
  EventBus::Subscribe<RefreshRecord>(nullptr,
                                     [&](const RefreshRecord&) { trace.push_back("run-wide"); });
  EventBus::Publish(RefreshRecord{"x"});
  EXPECT_EQ(trace, (Trace{"A", "run-wide"}));
  // Five handlers were subscribed; those of B, C and D are gone, which leaves A's and the run-wide
  // one.
  EXPECT_EQ(EventBus::HandlerCount<RefreshRecord>(), 2);
}

TEST_F(EventBusTest, OneCopyPerRaiseAndHandlersMayPublish) {
  RefreshRecord shared{"first"};
  std::vector<const RefreshRecord*> seen;
  EventBus::Subscribe<RefreshRecord>(nullptr, [&](const RefreshRecord& r) {
    seen.push_back(&r);
    trace.push_back("h1:" + r.what);
    // Only the outer raise carries "first", so the nested publish happens once and the recursion
    // ends.
    if (r.what == "first") {
      shared.what = "second";  // game code fills the shared record in place and publishes again
      EventBus::Publish(shared);
    }
  });
  EventBus::Subscribe<RefreshRecord>(nullptr, [&](const RefreshRecord& r) {
    seen.push_back(&r);
    trace.push_back("h2:" + r.what);
  });
  EventBus::Publish(shared);
  // The nested raise runs to its end before the outer one goes on, and the outer copy still says
  // "first" although shared has changed by then.
  EXPECT_EQ(trace, (Trace{"h1:first", "h1:second", "h2:second", "h2:first"}));
  EXPECT_EQ(seen[0], seen[3]);  // both handlers of the outer raise saw one copy
  EXPECT_NE(seen[0], &shared);
}

TEST_F(EventBusTest, AThrowingHandlerIsLoggedAndTheRestRun) {
  BusListener* a = Listener("A");
  EventBus::Subscribe<RefreshRecord>(
      a, [](const RefreshRecord&) { throw std::runtime_error("boom"); });
  EventBus::Subscribe<RefreshRecord>(nullptr,
                                     [&](const RefreshRecord&) { trace.push_back("after"); });
  EventBus::Publish(RefreshRecord{});
  EXPECT_EQ(trace, (Trace{"after"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST_F(EventBusTest, UnsubscribeByOwnerTouchesOnlyThatType) {
  BusListener* a = Listener("A");
  EventBus::Subscribe<RefreshRecord>(a, &BusListener::OnRefresh);
  EventBus::Subscribe<OtherRecord>(a, [&](const OtherRecord&) { trace.push_back("other"); });
  // Both subscriptions belong to A; the record type given here limits the removal to one of them.
  EventBus::Unsubscribe<RefreshRecord>(a);
  EventBus::Publish(RefreshRecord{"x"});
  EventBus::Publish(OtherRecord{"y"});
  EXPECT_EQ(trace, (Trace{"other"}));
}

}  // namespace
