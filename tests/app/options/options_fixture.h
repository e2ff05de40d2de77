#pragma once

// The started program with a small diagram, and the options dialogs opened
// the way a user opens them: from the Options menu and the tool bar.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <string>

#include "app/files/settings_file.h"
#include "app/shell/window/document_files.h"
#include "tests/app/editing/editing_fixture.h"

namespace qv::test {

class OptionsTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(10, 7));
        app->ClearDiagramModified();
    }

    // Triggers `open` and works the modal dialog of type D it shows; a
    // dialog still open afterwards is cancelled.
    template <class D>
    void runDialog(const std::function<void()>& open, const std::function<void(D&)>& drive) {
        bool ran = false;
        // The dialog may open after events have run (a tool-bar press lets
        // them run first): look for it until it is there.
        QTimer look;
        look.setInterval(0);
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
            if (!dialog) return;
            look.stop();
            // Focus moves between the boxes only in the active window.
            dialog->activateWindow();
            QApplication::setActiveWindow(dialog);
            ran = true;
            drive(*dialog);
            if (dialog->isVisible()) static_cast<QDialog*>(dialog)->reject();
        });
        look.start();
        open();
        look.stop();
        EXPECT_TRUE(ran);
    }

    void trigger(const char* action) { window().action(QString::fromLatin1(action))->trigger(); }

    template <class T>
    static T* control(QWidget& dialog, const char* name) {
        T* found = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static void click(QWidget& dialog, const char* button) { control<QAbstractButton>(dialog, button)->click(); }

    // Types into a box as a user replacing its text, then leaves it with Tab.
    static void retype(QWidget& dialog, const char* box, const QString& text) {
        QLineEdit* edit = control<QLineEdit>(dialog, box);
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // Leaves the box for the tab bar, as a Tab away from it does.
    static void leave(QWidget& dialog, const char* box) {
        ASSERT_TRUE(control<QLineEdit>(dialog, box)->hasFocus()) << box;
        dialog.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setFocus(Qt::TabFocusReason);
    }

    // The settings as the settings file would hold them, channels included.
    std::string savedSettings() {
        const auto path = folder.path() / "check.ini";
        std::filesystem::remove(path);
        std::ofstream(path) << "";
        app::SettingsEnvironment environment = app::SettingsEnvironmentOf(*app);
        environment.SettingsFilePath = path;
        app::SettingsHost quiet;
        app::SettingsContext context{app->settings, environment, quiet};
        app::SaveSettings(context);
        return fileBytes(path);
    }

    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& box : host.messageBoxes()) texts.push_back(box.text);
        return texts;
    }
};

}  // namespace qv::test
