#pragma once

// Where the diagram may be marked modified: the one place every edit
// passes (it judges the change by the bytes the file would keep) and a few
// paths that are no edit (a file opened or recovered, Undo and Redo). A
// mark made anywhere else is an edit that escaped that judge, and the Undo
// offered before it would take back what it set: tests count such marks.
// Each mark is counted where it is made (the engine tells every one, its
// own edits' included), so nothing the engine sets up again loses one.

#include <cstdint>

namespace qv::app {

// While one lives (until End), the marks the diagram gets are accounted
// for. They may nest.
class MarksAccounted {
public:
    MarksAccounted();
    ~MarksAccounted();
    MarksAccounted(const MarksAccounted&) = delete;
    MarksAccounted& operator=(const MarksAccounted&) = delete;

    // Once; the destructor ends it otherwise.
    void End();
    // The marks made since it began, up to its end.
    int64_t Marks() const;

private:
    int64_t madeBefore_;
    int64_t madeUntilEnd_ = -1;
};

// The marks made while none lived, since the program started.
int64_t MarksOutsideEdits();

}  // namespace qv::app
