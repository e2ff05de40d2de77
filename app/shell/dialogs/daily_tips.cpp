/*
 * Reads tip files into subjects and decides which tip comes next. Loading takes the .TIP files of
 * a folder in path order, decodes their rich text and splits it at tildes. The display order is a
 * separate list of indices sorted by the number in each file, so the subjects themselves stay
 * where they are. The cursor functions use positions in that list counted from 1, with 0 for none,
 * and skip subjects that are switched off or have no tips.
 */
#include "app/shell/dialogs/daily_tips.h"

#include <algorithm>
#include <numeric>

#include "app/core/util/fixed_text.h"
#include "app/core/util/rich_text.h"
#include "platform/files/whole_file.h"

namespace qv::app {

namespace {

// Both offsets count characters of the decoded text, not bytes of the file.
constexpr size_t kSortNumberAt = 17;
constexpr size_t kTipsStartAt = 25;
// A subject holds a few hundred tips of a few lines each.
constexpr size_t kLargestTipFile = size_t{4} << 20;

// Leading digits of the two characters; anything else gives 0.
int32_t sortNumberOf(std::string_view text) {
    int32_t value = 0;
    // "07" gives 7, "3x" gives 3 and "x3" gives 0. A text that ends before the number also gives
    // 0.
    for (size_t i = kSortNumberAt; i < std::min(text.size(), kSortNumberAt + 2); ++i) {
        if (text[i] < '0' || text[i] > '9') break;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

bool ParseTipText(const RichText& document, const std::string& name, TipSubject& subject) {
    const std::string_view text = document.Text;
    const size_t header = std::char_traits<char>::length(kTipFileHeader);
    // The comparison is made in capitals, so kTipFileHeader itself must be in capitals. On a
    // mismatch `subject` is left untouched.
    if (text.size() < header || UpperAscii(text.substr(0, header)) != kTipFileHeader) return false;
    subject = {};
    subject.Name = TrimBlanks(name);
    subject.SortNumber = sortNumberOf(text);
    size_t start = kTipsStartAt;
    while (start < text.size() && static_cast<int32_t>(subject.Tips.size()) < kMaxTipsPerSubject) {
        const size_t tilde = text.find('~', start);
        if (tilde == std::string_view::npos) break;  // text after the last tilde is not a tip
        // Each tip goes into both lists, so one index fits Tips and TipsHtml. Two tildes in a row
        // make an empty tip, which still counts.
        subject.Tips.emplace_back(text.substr(start, tilde - start));
        subject.TipsHtml.push_back(RichTextRangeToHtml(document, start, tilde));
        start = tilde + 1;
    }
    return true;
}

bool ParseTipText(std::string_view text, const std::string& name, TipSubject& subject) {
    // Plain text becomes rich text with a zero entry for each character, so both overloads share
    // one parser.
    return ParseTipText(RichText{std::string(text), std::vector<uint8_t>(text.size(), 0)}, name, subject);
}

std::vector<TipSubject> LoadTipSubjects(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The length test leaves out a file named just ".tip", which would have no subject name.
        if (name.size() > 4 && UpperAscii(name.substr(name.size() - 4)) == ".TIP") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the result repeatable and settles the order of
    // subjects with equal sort numbers.
    std::sort(files.begin(), files.end());
    std::vector<TipSubject> subjects;
    for (const auto& path : files) {
        std::vector<uint8_t> read;
        // A tip file that cannot be read (a pipe or a folder under its name) has no tips.
        if (readWholeFile(path, kLargestTipFile, read) != 0) continue;
        const std::string bytes(read.begin(), read.end());
        const std::string fileName = path.filename().string();
        // The name ends at the first ".TIP" in any case: "a.tip.tip" gives "a".
        const size_t dot = UpperAscii(fileName).find(".TIP");
        TipSubject subject;
        if (ParseTipText(ParseRichText(bytes), fileName.substr(0, dot), subject))
            subjects.push_back(std::move(subject));
    }
    return subjects;
}

std::vector<int32_t> TipDisplayOrder(const std::vector<TipSubject>& subjects) {
    std::vector<int32_t> order(subjects.size());
    std::iota(order.begin(), order.end(), 0);
    // Sort numbers 3, 1, 3 give the order 1, 0, 2: the stable sort keeps equal numbers in loading
    // order.
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        return subjects[static_cast<size_t>(a)].SortNumber < subjects[static_cast<size_t>(b)].SortNumber;
    });
    return order;
}

int32_t NextEnabledTipPosition(const std::vector<TipSubject>& subjects, const std::vector<int32_t>& order,
                               int32_t p) {
    const int32_t n = static_cast<int32_t>(order.size());
    for (int32_t step = 1; step <= n; ++step) {
        // Starts behind p, wraps round and tries p itself last: with 3 subjects and p = 3 it
        // visits 1, 2, 3. With p = 0 it starts at 1.
        const int32_t position = (p + step - 1) % n + 1;
        const TipSubject& subject = subjects[static_cast<size_t>(order[static_cast<size_t>(position - 1)])];
        if (subject.Enabled != 0 && !subject.Tips.empty()) return position;
    }
    return 0;
}

void AdvanceTipCursor(const std::vector<TipSubject>& subjects, const std::vector<int32_t>& order,
                      TipCursor& cursor) {
    // A stored number outside the tips starts its subject again.
    if (cursor.TipNumber < 0 || cursor.TipNumber > kMaxTipsPerSubject) cursor.TipNumber = 0;
    ++cursor.TipNumber;
    const TipSubject* current =
        cursor.Position > 0 ? &subjects[static_cast<size_t>(order[static_cast<size_t>(cursor.Position - 1)])]
                            : nullptr;
    // After tip 5 of 5 the number is 6, so the cursor goes to tip 1 of the next enabled subject.
    // If no other subject qualifies, the search comes back to the same one. A subject switched off
    // since the last tip is left in the same way.
    if (!current || static_cast<int32_t>(current->Tips.size()) < cursor.TipNumber || current->Enabled == 0) {
        cursor.TipNumber = 1;
        cursor.Position = NextEnabledTipPosition(subjects, order, cursor.Position);
    }
}

int32_t StartingTipPosition(const std::vector<TipSubject>& subjects, const std::vector<int32_t>& order,
                            const std::string& name) {
    const std::string wanted = UpperAscii(TrimBlanks(name));
    // A subject found by name is returned even when it is switched off; AdvanceTipCursor then
    // moves on from it. Subject names were trimmed when parsed, so only the wanted name needs
    // trimming here.
    for (size_t p = 0; p < order.size(); ++p)
        if (UpperAscii(subjects[static_cast<size_t>(order[p])].Name) == wanted) return static_cast<int32_t>(p) + 1;
    return NextEnabledTipPosition(subjects, order, 0);
}

}  // namespace qv::app
