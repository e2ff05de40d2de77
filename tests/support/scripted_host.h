#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/host_callbacks.h"

namespace qv::test {

// A host for tests: message-box answers given in advance (the unattended
// answer once they run out), a clock that only moves when told, a log and a
// record of every box and presented rectangle. Installs itself on
// construction and restores the defaults on destruction.
class ScriptedHost {
public:
    struct MessageBoxCall {
        std::string text;
        std::string caption;
        int32_t style;
    };
    struct PresentCall {
        int32_t window, left, top, right, bottom;
    };

    ScriptedHost();
    ~ScriptedHost();
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;

    void answerNext(int32_t answer) { answers_.push_back(answer); }
    // The answers no box has taken yet go: a box that did not come leaves
    // none for the next.
    void forgetAnswers() { answers_.clear(); }
    // Runs while the next message box is open, before it is answered: what
    // comes meanwhile (a signal, a timer) comes then.
    void duringNextBox(std::function<void()> action) { duringNextBox_ = std::move(action); }
    void setClock(double secondsSinceMidnight) { clock_ = secondsSinceMidnight; }
    void advanceClock(double seconds) { clock_ += seconds; }
    // Every reading of the clock moves it on by `seconds` afterwards: time
    // that passes inside one simulation pass.
    void setClockStep(double seconds) { clockStep_ = seconds; }
    void setCursor(int32_t x, int32_t y) { cursorX_ = x, cursorY_ = y; }

    const std::vector<MessageBoxCall>& messageBoxes() const { return boxes_; }
    const std::vector<std::string>& logLines() const { return log_; }
    const std::string& logCaption() const { return caption_; }
    const std::vector<PresentCall>& presented() const { return presented_; }
    int beeps() const { return beeps_; }
    void clearRecords();

private:
    static int32_t onMessageBox(void*, const char*, const char*, int32_t);
    static void onCursor(void*, int32_t, int32_t*, int32_t*);
    static void onPresent(void*, int32_t, int32_t, int32_t, int32_t, int32_t);
    static void onLogAdd(void*, const char*);
    static int32_t onLogCount(void*);
    static void onLogCaption(void*, const char*);
    static void onBeep(void*);
    static double onClock(void*);

    std::deque<int32_t> answers_;
    std::function<void()> duringNextBox_;
    std::vector<MessageBoxCall> boxes_;
    std::vector<PresentCall> presented_;
    std::vector<std::string> log_;
    std::string caption_;
    double clock_ = 36000.0;
    double clockStep_ = 0.0;
    int32_t cursorX_ = 0, cursorY_ = 0;
    int beeps_ = 0;
};

}  // namespace qv::test
