#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <string>

#include "app/core/widgets/file_dialog_state.h"
#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"
#include "tests/app/files/widget_test_app.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

namespace qv::test {

// Widgets need a QApplication; false when another test of the program
// already made a plain GUI one.
inline bool widgetApplicationReady() {
    ensureWidgetApplication();
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// Writes a window's picture to the test output for a person to look at.
inline void saveWindowShot(QWidget& widget, const std::string& name) {
    const QImage image = widget.grab().toImage();
    image.save(QString::fromStdString((testOutputFolder() / (name + ".png")).string()));
}

// QTest remembers the buttons its presses left down and gives them to every
// later mouse event of the program, and Qt keeps them down too until a
// release comes (a press whose test ended inside it, as a run ended by a
// signal, sends none): a later move then reaches no widget as a move. A test
// starts with none held, whatever an earlier test of the same program left.
inline void releaseTestMouseButtons() {
    const Qt::MouseButtons held = QTestPrivate::qtestMouseButtons | QGuiApplication::mouseButtons();
    QTestPrivate::qtestMouseButtons = held;
    if (held != Qt::NoButton) {
        QWindow scratch;
        scratch.setGeometry(0, 0, 8, 8);
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (held & button) QTest::mouseRelease(&scratch, button, {}, QPoint(1, 1));
    }
    QTestPrivate::qtestMouseButtons = Qt::NoButton;
}

// A program started in a fresh work folder, without the splash wait, the
// single-instance socket or real message boxes.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!widgetApplicationReady()) GTEST_SKIP() << "a plain GUI application is already running";
        releaseTestMouseButtons();
        home = std::make_unique<ScopedEnv>("QUELLORVANE_HOME", folder.path().string());
    }

    void TearDown() override {
        app.reset();
        // A test that ran the program's loop to its end leaves the quit that
        // its last window's close posted: delivered with no loop running, it
        // would end every loop of the tests after it at once.
        QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
        QApplication::processEvents();
    }

    app::StartOptions quietStart() const {
        app::StartOptions options;
        options.SplashSeconds = 0;
        options.SingleInstance = false;
        options.RegisterHost = false;
        options.ScreenWidth = 1280;
        options.ScreenHeight = 800;
        return options;
    }

    bool start(const app::CommandLine& line = {}, app::StartOptions options = {}) {
        if (options.SplashSeconds != 0 || options.SingleInstance) options = quietStart();
        app = std::make_unique<app::Application>();
        return app->Start(line, options);
    }

    app::MainWindow& window() { return *app->mainWindow(); }
    template <class T = QWidget>
    T* find(const char* name) {
        return window().findChild<T*>(QString::fromLatin1(name));
    }

    // The open diagram saved as `name` in the test's folder; its full name.
    std::string savedDiagram(const std::string& name) {
        auto& entry = app->settings.RecentFileUse[app::kSlotLadderDiagram];
        entry.Folder = folder.path().string() + "/";
        entry.FileName = name;
        EXPECT_EQ(app->files.saveDiagram(*app), 0);
        return folder.file(name).string();
    }

    TempFolder folder;
    std::unique_ptr<ScopedEnv> home;
    ScriptedHost host;
    std::unique_ptr<app::Application> app;
};

}  // namespace qv::test
