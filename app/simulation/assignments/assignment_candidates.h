#pragma once

// The candidate parents of the contact assignment dialog's list: the cells
// of the diagram's used area whose symbol class belongs to the chosen tab,
// with the three column texts of each line and the line of the child's
// present parent.

#include <cstdint>
#include <string>
#include <vector>

namespace qv::app {

// The child the dialog is open for and what it holds now.
struct AssignmentChild {
    int32_t Rung = 0, Layer = 0, Column = 0;
    int32_t ClassType = 0, Class = 0, SetType = 0;
    int32_t AssignmentPtr = 0, Assignment2Ptr = 0;
    int32_t AssignmentIndex = 0;  // its assignment record, 0 when none
    int32_t Mode = 0;             // that record's mode
    bool HasParent = false;
    int32_t ParentRung = 0, ParentLayer = 0, ParentColumn = 0;
    float Property1 = 0, Property2 = 0;
};

// Reads the child's cell and present parent (switch grouping: the first
// member of its switch group).
AssignmentChild ReadAssignmentChild(int32_t rung, int32_t layer, int32_t col, int32_t classType, int32_t symbolClass,
                                    int32_t setType);

// One line of the list.
struct AssignmentListItem {
    int32_t Rung = 0, Layer = 0, Column = 0;
    int32_t Class = 0;
    int32_t Mode = 0;  // what becomes the child's mode when this line is chosen
    std::string First, Description, Position;  // the three columns (UTF-8)
};

struct CandidateList {
    std::vector<AssignmentListItem> Items;
    int32_t Selected = -1;  // the line of the present parent, -1 none
};

// The lines of the tab whose class list is `tabClasses`.
CandidateList ListCandidates(const AssignmentChild& child, const std::string& tabClasses);

// The line as one text, its columns joined by "|".
std::string AssignmentLineText(const AssignmentListItem& item);

// The line a motor's overload gives: drawn in the warning colour.
bool IsOverloadLine(const AssignmentListItem& item);

}  // namespace qv::app
