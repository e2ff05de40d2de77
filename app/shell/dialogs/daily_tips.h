#pragma once

// The tip files of the data folder and the order in which tips are shown.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/util/rich_text.h"

namespace qv::app {

inline constexpr const char* kTipFileHeader = "QUELLORVANE TIPS ";
inline constexpr int32_t kMaxTipsPerSubject = 100;

struct TipSubject {
    std::string Name;
    int32_t Enabled = -1;
    int32_t SortNumber = 0;
    std::vector<std::string> Tips;      // tips 1..n at 0..n-1, plain
    std::vector<std::string> TipsHtml;  // the same with their formatting
};

// One tip file as a subject; false without the header.
bool ParseTipText(const RichText& document, const std::string& name, TipSubject& subject);
bool ParseTipText(std::string_view text, const std::string& name, TipSubject& subject);

// Every "*.tip" file of the folder with the header, by file name.
std::vector<TipSubject> LoadTipSubjects(const std::filesystem::path& folder);

// Subject indexes by ascending sort number; equal numbers keep file order.
std::vector<int32_t> TipDisplayOrder(const std::vector<TipSubject>& subjects);

// Where the tip window stands: a position of the display order (1..n, 0
// none) and the tip number within its subject.
struct TipCursor {
    int32_t Position = 0;
    int32_t TipNumber = 0;
};

// The next position after p (wrapping, p itself last) whose subject is
// ticked and has tips; 0 when there is none.
int32_t NextEnabledTipPosition(const std::vector<TipSubject>& subjects, const std::vector<int32_t>& order,
                               int32_t p);

// Moves the cursor to the next tip to show.
void AdvanceTipCursor(const std::vector<TipSubject>& subjects, const std::vector<int32_t>& order,
                      TipCursor& cursor);

// The position of the subject with that name (compared trimmed, without
// regard to case), else the first enabled one.
int32_t StartingTipPosition(const std::vector<TipSubject>& subjects, const std::vector<int32_t>& order,
                            const std::string& name);

}  // namespace qv::app
