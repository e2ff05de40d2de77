// The words and numbers of the printed reports.

#include <gtest/gtest.h>

#include <QLocale>

#include "app/reports/report_texts.h"

namespace qv::test {
namespace {

using namespace qv::app;

// Swaps the process-wide default locale for one scope. The destructor puts the old one back even
// when a failed ASSERT leaves the test early, so a German default cannot leak into later tests.
class LocaleGuard {
public:
    // QLocale() copies the current default, and before_ is initialised ahead of the body, so it
    // still holds the old locale when setDefault runs.
    explicit LocaleGuard(const QLocale& locale) : before_(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(before_); }

private:
    QLocale before_;
};

TEST(ReportTexts, NumbersInTheirShortestForm) {
    const LocaleGuard plain(QLocale::c());
    // Table numbers keep a leading blank where a minus sign would stand, so 2.5 gives " 2.5" and
    // -2.5 gives "-2.5". Negative zero must lose its sign in both forms.
    const struct {
        float value;
        const char* locale;
        const char* table;
    } cases[] = {{0.0f, "0", " 0"},       {2.5f, "2.5", " 2.5"},           {1.06f, "1.06", " 1.06"},
                 {0.1f, "0.1", " 0.1"},   {12.0f, "12", " 12"},             {-2.5f, "-2.5", "-2.5"},
                 {1e6f, "1000000", " 1000000"}, {-999999.0f, "-999999", "-999999"}, {-0.0f, "0", " 0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(LocaleDecimal(c.value), c.locale) << c.value;
        EXPECT_EQ(TableNumber(c.value), c.table) << c.value;
    }
    EXPECT_EQ(LocaleDecimal(1.0), "1");
    EXPECT_EQ(LocaleDecimal(0.0), "0");
}

TEST(ReportTexts, CommaLocaleChangesOnlyTheLocaleForm) {
    const LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(LocaleDecimal(2.5f), "2,5");
    EXPECT_EQ(LocaleDecimal(1234.5f), "1234,5");  // no group separators
    EXPECT_EQ(TableNumber(2.5f), " 2.5");
    EXPECT_EQ(FileFormatText(1.06f), "Windows, Version 1,06");
    // The Dos text keeps its period and its ".0" under a comma locale, where LocaleDecimal would
    // give "1".
    EXPECT_EQ(FileFormatText(1.0f), "Dos, Version 1.0");
}

TEST(ReportTexts, FileFormats) {
    const LocaleGuard plain(QLocale::c());
    EXPECT_EQ(FileFormatText(1.0f), "Dos, Version 1.0");
    // Of the values tried, 1.02 alone is a beta; its neighbour 1.01 is not, and even 0 gets the
    // Windows wording.
    EXPECT_EQ(FileFormatText(1.02f), "Windows, Beta Version 1.02");
    EXPECT_EQ(FileFormatText(1.06f), "Windows, Version 1.06");
    EXPECT_EQ(FileFormatText(1.01f), "Windows, Version 1.01");
    EXPECT_EQ(FileFormatText(0.0f), "Windows, Version 0");
}

TEST(ReportTexts, StateWords) {
    // Each value goes through all three functions, so a code that matters to one must leave the
    // others at their default word. YesNoText says "Yes" to -1 but not to 1, so it is no plain
    // nonzero test.
    const struct {
        int32_t value;
        const char *coil, *locked, *yesNo;
    } cases[] = {{0, "Normal", "No", "No"},     {3, "Normal", "Yes", "No"},
                 {6, "Coil Open", "No", "No"},  {7, "Coil Shorted", "No", "No"},
                 {-1, "Normal", "No", "Yes"},   {1, "Normal", "No", "No"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CoilStatusText(c.value), c.coil) << c.value;
        EXPECT_EQ(LockedText(c.value), c.locked) << c.value;
        EXPECT_EQ(YesNoText(c.value), c.yesNo) << c.value;
    }
    EXPECT_EQ(ContactTypeText(23), "NC");
    EXPECT_EQ(ContactTypeText(24), "NO");
    // Contacts and switches read the same codes differently: 2 is "NO" here and "NC" for a switch,
    // while 23 is the reverse.
    EXPECT_EQ(ContactTypeText(2), "NO");
    EXPECT_EQ(SwitchTypeText(2), "NC");
    EXPECT_EQ(SwitchTypeText(3), "NO");
    EXPECT_EQ(SwitchTypeText(23), "NO");
    EXPECT_EQ(OrientationText(0), "Vertical");
    EXPECT_EQ(OrientationText(1), "Horizontal");
}

TEST(ReportTexts, SelectorPositions) {
    // From 37 to 43 the tested counts equal the class less 35, so 40 gives 5. Class 44 leaves that
    // pattern with 3, and 36 and 45 just outside give 0.
    const std::pair<int32_t, int32_t> cases[] = {{36, 0}, {37, 2}, {38, 3}, {40, 5}, {43, 8}, {44, 3}, {45, 0}, {7, 0}};
    for (const auto& [symbolClass, positions] : cases)
        EXPECT_EQ(SelectorPositionCount(symbolClass), positions) << symbolClass;
}

}  // namespace
}  // namespace qv::test
