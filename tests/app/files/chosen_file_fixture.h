#pragma once

// A started program whose save dialogs (the file dialog and the PDF file's)
// answer once with the file a test chooses, then are cancelled, and a bitmap
// clip dragged as a user does: for tests that run every writer of a chosen
// file.

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <string>

#include "engine/rungcore.h"
#include "tests/app/editing/drawing/drawing_fixture.h"

namespace qv::test {

class ChosenFileTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        if (IsSkipped()) return;
        // Each save dialog answers with the chosen file once, then is cancelled.
        app->editingHooks.ChooseFile = [this](QWidget*, const app::FileDialogRequest&) { return nextChoice(); };
        app->print.ChoosePdfFile = [this](QWidget*, const std::string&) {
            const app::FileDialogResult chosen = nextChoice();
            return chosen.Cancel != 0 ? std::string() : chosen.RetPath + chosen.RetName;
        };
    }

    // The next dialog answers with `file`, the ones after it are cancelled.
    void choose(const std::filesystem::path& file) {
        chosen_ = file;
        choices_ = 0;
    }

    // File > Save Bitmap Clip over part of the pane.
    void clipBitmap() {
        window().action(QStringLiteral("mnuFileSaveBitmap"))->trigger();
        focusPane();
        const int margin = GETDISPLAYOVERLAPSIZE(0);
        const QPoint from(margin + 40, margin + 50), to(margin + 120, margin + 90);
        QTimer::singleShot(0, [&] {
            QTest::mouseMove(pane(), to);
            QTest::mouseRelease(pane(), Qt::LeftButton, {}, to);
        });
        QTest::mousePress(pane(), Qt::LeftButton, {}, from);
        QApplication::processEvents();
    }

    // What a dialog answers: the chosen file the first time, then Cancel.
    app::FileDialogResult nextChoice() {
        app::FileDialogResult chosen;
        if (choices_++ > 0 || chosen_.empty()) return chosen;
        chosen.Cancel = 0;
        chosen.RetPath = chosen_.parent_path().string() + "/";
        chosen.RetName = chosen_.filename().string();
        chosen.RetDescription = "Chosen";
        return chosen;
    }

private:
    std::filesystem::path chosen_;
    int choices_ = 0;
};

}  // namespace qv::test
