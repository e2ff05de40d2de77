// The progress window of the library window's long operations: loading a
// library and deleting symbols to the TRASH CAN show it over the main
// window, captioned and coloured for the operation, without taking the
// focus; it steps aside for a question asked meanwhile and goes at the end,
// however the operation ends.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "app/core/util/qb_colors.h"
#include "app/core/widgets/progress_window.h"
#include "app/symbols/window/symbol_library_window.h"
#include "platform/host/message_box.h"
#include "tests/app/core/widgets/bar_paint_watch.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/app/symbols/window/library_window_fixture.h"

using namespace qv::app;
using qv::test::numberedSymbols;
using qv::test::recordOf;

namespace {

using Names = std::vector<std::string>;

// The progress windows standing, shown or not.
std::vector<ProgressWindow*> progressWindows() {
    std::vector<ProgressWindow*> found;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<ProgressWindow*>(top); progress && top->objectName() == "frmStatusBar")
            found.push_back(progress);
    return found;
}

ProgressWindow* shownProgressWindow() {
    for (ProgressWindow* progress : progressWindows())
        if (progress->isVisible()) return progress;
    return nullptr;
}

// Tells of each progress window shown.
class ShowWatch : public QObject {
public:
    ShowWatch() { QApplication::instance()->installEventFilter(this); }
    std::function<void(ProgressWindow*)> onShow;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && onShow)
            if (auto* progress = qobject_cast<ProgressWindow*>(watched)) onShow(progress);
        return false;
    }
};

// What the progress window showed at one report of the library window.
struct Seen {
    std::string reported;  // the caption reported
    int percent = 0;       // the percent reported
    bool shown = false;
    std::string caption;  // the window's
    int windowPercent = -1;
    bool withoutActivating = false;
    bool drawnOnScreen = false;  // the window system has put it up
    QPoint centre;
};

class LibraryProgressTest : public qv::test::LibraryWindowTest {
protected:
    void SetUp() override {
        LibraryWindowTest::SetUp();
        main.setGeometry(100, 80, 900, 700);
        main.show();
    }

    // Owned by the main window, as the program makes it; with `owner`
    // false it stands alone.
    std::unique_ptr<SymbolLibraryWindow> open(const std::string& description, bool owner = true) {
        showings.onShow = nullptr;
        auto window = LibraryWindowTest::open(description, owner ? &main : nullptr, Qt::Tool);
        watch(*window);
        return window;
    }

    // Every report is kept; a progress window, once it stands, is looked at
    // after it took each report.
    void watch(SymbolLibraryWindow& window) {
        QObject::connect(&window, &SymbolLibraryWindow::progressReported, &window,
                         [this](const QString& caption, int percent) {
                             Seen seen;
                             seen.reported = caption.toStdString();
                             seen.percent = percent;
                             reports.push_back(seen);
                         });
        showings.onShow = [this, &window](ProgressWindow* progress) {
            if (progress->property("watched").toBool()) return;
            progress->setProperty("watched", true);
            QObject::connect(&window, &SymbolLibraryWindow::progressReported, progress, [this, progress] {
                if (!progress->isVisible()) return;
                Seen& seen = reports.back();
                seen.shown = true;
                seen.caption = progress->caption()->text().toStdString();
                seen.windowPercent = progress->percent();
                seen.withoutActivating = progress->testAttribute(Qt::WA_ShowWithoutActivating) &&
                                         progress->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
                seen.centre = progress->geometry().center();
                seen.drawnOnScreen = progress->windowHandle() && progress->windowHandle()->isExposed();
            });
        };
    }

    // The next message box comes up as a real modal box over the library
    // window, as the program shows it: what stands in front of it is seen.
    void showTheNextBoxFor(SymbolLibraryWindow& window) {
        host.duringNextBox([this, &window] {
            QMessageBox box(QMessageBox::Warning, "The Quellorvane 8.0", "?", QMessageBox::Ok, &window);
            box.setWindowModality(Qt::ApplicationModal);
            box.show();
            progressDuringTheBox = shownProgressWindow() != nullptr;
            box.hide();
            progressAfterTheBox = shownProgressWindow() != nullptr;
        });
    }

    // Every report of `caption` found its window up on the screen with that
    // caption and percent, centred over `over` when given; the bar came on
    // the screen in the bar colour, up to the last report's 100 %.
    void expectEveryReportShown(const std::string& caption, const QColor& bar, const QWidget* over) {
        int shown = 0;
        for (const Seen& seen : reports) {
            if (seen.reported != caption) continue;
            SCOPED_TRACE(caption + " at " + std::to_string(seen.percent) + "%");
            ++shown;
            ASSERT_TRUE(seen.shown);
            EXPECT_EQ(seen.caption, caption);
            EXPECT_EQ(seen.windowPercent, seen.percent);
            EXPECT_TRUE(seen.withoutActivating);
            EXPECT_TRUE(seen.drawnOnScreen) << "each step finds the window up";
            if (over) {
                EXPECT_NEAR(seen.centre.x(), over->frameGeometry().center().x(), 1);
                EXPECT_NEAR(seen.centre.y(), over->frameGeometry().center().y(), 1);
            }
        }
        EXPECT_GT(shown, 1) << "no reports of " << caption;
        ASSERT_FALSE(paints.paints.empty()) << "the bar never came on the screen";
        for (const qv::test::BarPaintWatch::Paint& paint : paints.paints) {
            EXPECT_TRUE(paint.exposed);
            // Filled from the left in the bar colour, or empty.
            const QImage& b = paint.bar;
            EXPECT_TRUE(b.pixelColor(0, 0) == bar || b.pixelColor(0, 0) == b.pixelColor(199, 0));
        }
        EXPECT_EQ(paints.paints.back().bar.pixelColor(0, 0), bar);
        EXPECT_EQ(paints.paints.back().bar.pixelColor(199, 0), bar) << "the last report, 100 %, is on the screen";
    }

    QWidget main;
    ShowWatch showings;
    qv::test::BarPaintWatch paints;
    std::vector<Seen> reports;
    std::optional<bool> progressDuringTheBox, progressAfterTheBox;
};

TEST_F(LibraryProgressTest, ALoadShowsItsProgressOverTheMainWindowAndUnloadsItAtTheEnd) {
    writeNumbered("MY_LIB.SLB", "My Lib", 12);
    writeNumbered("OTHER.SLB", "Other", 12);
    for (const bool owner : {true, false}) {
        SCOPED_TRACE(owner ? "over the main window" : "no main window");
        auto window = open("Other", owner);
        reports.clear();
        paints.paints.clear();
        window->LoadLibraryProcedure("My Lib");
        EXPECT_EQ(window->SymbolCount(), 12);
        expectEveryReportShown("Loading Symbol Library", QBQColor(3), owner ? &main : nullptr);
        EXPECT_EQ(reports.back().percent, 100);
        EXPECT_TRUE(progressWindows().empty()) << "unloaded at the end";
    }
}

TEST_F(LibraryProgressTest, ADeleteToTheTrashCanShowsItsProgressAndReloadsWithout) {
    writeNumbered("MY_LIB.SLB", "My Lib", 6);
    auto window = open("My Lib");
    choose(*window, {2, 5});
    host.answerNext(qv::mb::kIdYes);
    reports.clear();
    paints.paints.clear();
    window->findChild<QAction*>("mnuEditDelete")->trigger();
    EXPECT_EQ(names(libraries() / "MY_LIB.SLB"), (Names{"N1", "N3", "N4", "N6"}));
    expectEveryReportShown("Deleting Symbols", QBQColor(4), &main);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().percent, 0);
    EXPECT_EQ(reports.back().percent, 100);
    for (const Seen& seen : reports) EXPECT_EQ(seen.reported, "Deleting Symbols") << "the reload shows nothing";
    EXPECT_TRUE(progressWindows().empty()) << "unloaded at the end";
}

// A load and a delete report their steps far faster than a screen shows
// pictures: the bar comes on the screen at most once a frame, besides the
// window's own showing and its last picture before it goes.
TEST_F(LibraryProgressTest, ALoadAndADeleteDrawTheBarAtMostOnceAFrame) {
    writeNumbered("MY_LIB.SLB", "My Lib", 400);
    writeNumbered("OTHER.SLB", "Other", 2);
    auto window = open("Other");
    std::vector<int32_t> chosen;
    for (int32_t p = 1; p <= 40; ++p) chosen.push_back(p);
    const struct {
        const char* caption;
        QColor bar;
        std::function<void()> run;
    } steps[] = {
        {"Loading Symbol Library", QBQColor(3), [&window] { window->LoadLibraryProcedure("My Lib"); }},
        {"Deleting Symbols", QBQColor(4),
         [this, &window, &chosen] {
             choose(*window, chosen);
             host.answerNext(qv::mb::kIdYes);
             window->SymbolLibraryMenuEditSelect(4);
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.caption);
        reports.clear();
        paints.paints.clear();
        QElapsedTimer running;
        running.start();
        step.run();
        const qint64 elapsed = running.elapsed();
        const auto reported = std::count_if(reports.begin(), reports.end(),
                                            [&step](const Seen& seen) { return seen.reported == step.caption; });
        EXPECT_GT(reported, 40);
        EXPECT_LE(static_cast<qint64>(paints.paints.size()), 4 + elapsed / ProgressWindow::kFrameMs)
            << reported << " reports in " << elapsed << " ms";
        ASSERT_FALSE(paints.paints.empty());
        EXPECT_EQ(paints.paints.back().bar.pixelColor(199, 0), step.bar) << "the last report, 100 %, is on the screen";
    }
    EXPECT_EQ(window->SymbolCount(), 360);
}

// However the operation ends, the window goes; a question or a message on
// the way is not hidden behind it: it steps aside while the box is up and
// comes back when the work goes on.
TEST_F(LibraryProgressTest, EveryEndUnloadsItAndNoBoxIsHiddenBehindIt) {
    struct Case {
        const char* what;
        const char* caption;  // the operation's
        std::function<void(const std::filesystem::path&)> files;  // into the library folder
        int32_t answer;  // to the box on the way
        bool goesOn;     // to its end after the box
        std::vector<int32_t> chosen;  // to delete
        Names left;                   // in MY_LIB.SLB
    };
    const Case cases[] = {
        {"a full TRASH CAN, Cancel", "Deleting Symbols",
         [](const std::filesystem::path& place) {
             qv::test::writeLibrary(place / "TRASH_CA.SLB", "TRASH CAN", {{"BIG", 10, 1, recordOf(32600)}});
             qv::test::writeLibrary(place / "MY_LIB.SLB", "My Lib",
                                    {{"A", 10, 1, recordOf(100)}, {"B", 10, 1, recordOf(100)}, {"C", 10, 1, recordOf(100)}});
         },
         qv::mb::kIdCancel, false, {3, 2}, {"A", "B", "C"}},
        {"a full TRASH CAN, OK", "Deleting Symbols",
         [](const std::filesystem::path& place) {
             qv::test::writeLibrary(place / "TRASH_CA.SLB", "TRASH CAN", {{"BIG", 10, 1, recordOf(32600)}});
             qv::test::writeLibrary(place / "MY_LIB.SLB", "My Lib",
                                    {{"A", 10, 1, recordOf(100)}, {"B", 10, 1, recordOf(100)}, {"C", 10, 1, recordOf(100)}});
         },
         qv::mb::kIdOk, true, {3, 2}, {"A"}},
        {"a failed paste into a TRASH CAN that is no library", "Deleting Symbols",
         [](const std::filesystem::path& place) {
             qv::test::writeBytes(place / "TRASH_CA.SLB", std::string(300, 'x'));
             qv::test::writeLibrary(place / "MY_LIB.SLB", "My Lib", numberedSymbols(2));
         },
         qv::mb::kIdOk, false, {2}, {"N1", "N2"}},
        {"a failed load", "Loading Symbol Library",
         [](const std::filesystem::path& place) {
             qv::test::writeLibrary(place / "MY_LIB.SLB", "My Lib", numberedSymbols(2));
             qv::test::writeLibrary(place / "BIG.SLB", "Big", numberedSymbols(3));
             std::filesystem::resize_file(place / "BIG.SLB", uint64_t{100} << 20);
         },
         qv::mb::kIdOk, false, {}, {"N1", "N2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(libraries());
        std::filesystem::create_directories(libraries());
        c.files(libraries());
        auto window = open("My Lib");
        host.clearRecords();
        reports.clear();
        progressDuringTheBox.reset();
        progressAfterTheBox.reset();
        const bool load = std::string(c.caption) == "Loading Symbol Library";
        if (load) {
            showTheNextBoxFor(*window);
            window->LoadLibraryProcedure("Big");
        } else {
            choose(*window, c.chosen);
            host.answerNext(qv::mb::kIdYes);
            host.answerNext(c.answer);
            // The first box is the question before any progress.
            host.duringNextBox([this, &window] { showTheNextBoxFor(*window); });
            window->SymbolLibraryMenuEditSelect(4);
        }
        ASSERT_GE(host.messageBoxes().size(), load ? 1u : 2u);
        ASSERT_TRUE(progressDuringTheBox.has_value()) << "no box on the way";
        ASSERT_FALSE(reports.empty());
        EXPECT_TRUE(reports.front().shown) << "shown before the box";
        EXPECT_EQ(reports.front().caption, c.caption);
        EXPECT_FALSE(*progressDuringTheBox) << "in front of the box";
        EXPECT_TRUE(*progressAfterTheBox) << "back once the box went";
        if (c.goesOn) {
            EXPECT_EQ(reports.back().percent, 100);
            EXPECT_TRUE(reports.back().shown);
        }
        EXPECT_TRUE(progressWindows().empty()) << "left standing";
        EXPECT_EQ(names(libraries() / "MY_LIB.SLB"), c.left);
    }
}

// A window system may activate the progress window all the same (the
// offscreen one activates every window it shows): the library window's
// choice and aim stay, and the activation comes back to it at the end.
TEST_F(LibraryProgressTest, AProgressWindowActivatedAllTheSameTakesNothingFromTheLibraryWindow) {
    qv::test::writeLibrary(libraries() / "TRASH_CA.SLB", "TRASH CAN", {{"BIG", 10, 1, recordOf(32600)}});
    qv::test::writeLibrary(libraries() / "MY_LIB.SLB", "My Lib",
                           {{"A", 10, 1, recordOf(100)}, {"B", 10, 1, recordOf(100)}, {"C", 10, 1, recordOf(100)}});
    auto window = open("My Lib");
    // Aimed from the diagram, the window shows.
    window->hide();
    window->AimAtCell(3, 0, 2);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == window.get(); }));
    ASSERT_TRUE(window->IsAimed());
    QSignalSpy hidden(window.get(), &SymbolLibraryWindow::visibilityRequested);
    choose(*window, {3, 2});
    host.answerNext(qv::mb::kIdYes);
    host.answerNext(qv::mb::kIdCancel);
    bool progressActivated = false;
    // The first box is the question, the second comes with the progress up.
    host.duringNextBox([this, &progressActivated] {
        host.duringNextBox([&progressActivated] {
            QTest::qWait(50);
            progressActivated = qobject_cast<ProgressWindow*>(QApplication::activeWindow()) != nullptr;
        });
    });
    window->SymbolLibraryMenuEditSelect(4);
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    if (!progressActivated) GTEST_SKIP() << "this window system leaves the activation where it was";
    EXPECT_TRUE(window->IsAimed());
    EXPECT_EQ(hidden.count(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == window.get(); }))
        << "the activation stays away";
}

}  // namespace
