/*
 * Feeds the host callbacks from values a test sets beforehand and records what the code under test
 * sends back. The constructor fills a callback table with static functions and passes the object
 * as context, which each callback casts back to reach its state. The callback table is
 * process-wide, so destroying any ScriptedHost clears it for all.
 */
#include "tests/support/scripted_host.h"

#include "platform/host/message_box.h"
#include "platform/input/input_state.h"

#include <utility>

namespace qv::test {

ScriptedHost::ScriptedHost() {
    QvHostCallbacks table{};
    table.messageBox = &onMessageBox;
    table.cursorPosition = &onCursor;
    table.presentRect = &onPresent;
    table.logAddLine = &onLogAdd;
    table.logLineCount = &onLogCount;
    table.logSetCaption = &onLogCaption;
    table.beep = &onBeep;
    table.clockSeconds = &onClock;
    table.context = this;
    qvSetHostCallbacks(&table);
    qvInputReset();
}

ScriptedHost::~ScriptedHost() {
    qvSetHostCallbacks(nullptr);
    qvInputReset();
}

// Only the records go: pending answers, the clock, the cursor and a waiting box action stay. The
// line count the code under test reads drops to 0 too.
void ScriptedHost::clearRecords() {
    boxes_.clear();
    presented_.clear();
    log_.clear();
    caption_.clear();
    beeps_ = 0;
}

int32_t ScriptedHost::onMessageBox(void* self, const char* text, const char* caption,
                                   int32_t style) {
    auto* host = static_cast<ScriptedHost*>(self);
    host->boxes_.push_back({text ? text : "", caption ? caption : "", style});
    // The action is taken out before it runs, so it runs once and may itself open a box or set the
    // next action. The answer is picked afterwards, so an answerNext() inside the action can still
    // serve this box.
    if (const std::function<void()> action = std::exchange(host->duringNextBox_, nullptr)) action();
    if (host->answers_.empty()) return mb::unattendedAnswer(style);
    const int32_t answer = host->answers_.front();
    host->answers_.pop_front();
    return answer;
}

void ScriptedHost::onCursor(void* self, int32_t, int32_t* x, int32_t* y) {
    auto* host = static_cast<ScriptedHost*>(self);
    *x = host->cursorX_;
    *y = host->cursorY_;
}

void ScriptedHost::onPresent(void* self, int32_t window, int32_t left, int32_t top, int32_t right,
                             int32_t bottom) {
    static_cast<ScriptedHost*>(self)->presented_.push_back({window, left, top, right, bottom});
}

void ScriptedHost::onLogAdd(void* self, const char* line) {
    static_cast<ScriptedHost*>(self)->log_.emplace_back(line ? line : "");
}

int32_t ScriptedHost::onLogCount(void* self) {
    return static_cast<int32_t>(static_cast<ScriptedHost*>(self)->log_.size());
}

void ScriptedHost::onLogCaption(void* self, const char* caption) {
    static_cast<ScriptedHost*>(self)->caption_ = caption ? caption : "";
}

void ScriptedHost::onBeep(void* self) { ++static_cast<ScriptedHost*>(self)->beeps_; }

double ScriptedHost::onClock(void* self) {
    // The reading is taken before the step is added: with the clock at 36000 and a step of 0.5,
    // two calls give 36000 and 36000.5.
    ScriptedHost& host = *static_cast<ScriptedHost*>(self);
    const double reading = host.clock_;
    host.clock_ += host.clockStep_;
    return reading;
}

}  // namespace qv::test
