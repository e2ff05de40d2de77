#include "app/core/context/live_changes.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qv::app {

namespace {

std::vector<LiveChanges*>& waiting() {
    static std::vector<LiveChanges*> windows;
    return windows;
}

}  // namespace

LiveChanges::LiveChanges(std::function<void()> putBack, LiveChangesOf of) : putBack_(std::move(putBack)), of_(of) {
    waiting().push_back(this);
}

LiveChanges::~LiveChanges() { Answered(); }

void LiveChanges::Answered() { std::erase(waiting(), this); }

bool LiveChangesWaiting() {
    return std::ranges::any_of(waiting(), [](const LiveChanges* c) { return c->of_ == LiveChangesOf::Document; });
}

void PutBackLiveChanges() {
    // Each leaves the list before its put-back runs, which may answer it
    // (a Cancel) or end other windows.
    while (!waiting().empty()) {
        // A copy: the put-back may take its window down, this with it.
        const std::function<void()> putBack = waiting().back()->putBack_;
        waiting().pop_back();
        if (putBack) putBack();
    }
}

}  // namespace qv::app
