#include <gtest/gtest.h>

#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QWidget>

#include <functional>
#include <memory>

#include "app/core/widgets/window_buttons.h"
#include "tests/app/files/widget_test_app.h"

namespace {

using qv::app::AsksNoMinimiseOrMaximise;
using qv::app::ButtonsByTypeAlone;
using qv::app::TakesTheKeyboardAsItAppears;

// Each kind of window with the flags Qt completes for it: only a window that
// asks for a minimise or maximise button keeps them, and what the window
// manager does not frame or manage (menus, tips, the splash) is left alone.
TEST(WindowButtons, OnlyManagedWindowsWithoutTheButtonsAreToldSo) {
    qv::test::ensureWidgetApplication();
    struct Case {
        const char* kind;
        std::function<QWidget*()> make;
        bool toldWithout;
    };
    const Case cases[] = {
        {"main window", [] { return new QMainWindow; }, false},
        {"plain window (the help)", [] { return new QWidget(nullptr, Qt::Window); }, false},
        {"window with a maximise button alone",
         [] { return new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowMaximizeButtonHint); },
         false},
        {"dialog", [] { return new QDialog; }, true},
        {"dialog with a title and close box",
         [] { return new QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                              Qt::WindowCloseButtonHint); },
         true},
        {"message box", [] { return new QMessageBox; }, true},
        {"tool window", [] { return new QWidget(nullptr, Qt::Tool); }, true},
        {"frameless tool window", [] { return new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint); }, true},
        {"window without buttons",
         [] { return new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint); }, true},
        {"tool tip", [] { return new QWidget(nullptr, Qt::ToolTip); }, false},
        {"popup", [] { return new QWidget(nullptr, Qt::Popup); }, false},
        {"splash screen", [] { return new QWidget(nullptr, Qt::SplashScreen); }, false},
        {"window the window manager does not see",
         [] { return new QWidget(nullptr, Qt::Tool | Qt::BypassWindowManagerHint); }, false},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<QWidget> window(c.make());
        EXPECT_EQ(AsksNoMinimiseOrMaximise(window->windowFlags()), c.toldWithout) << c.kind;
    }
}

// The windows that ask for the keyboard themselves as they appear, typed a
// tool bar under openbox: a modal window of any type, which the user must
// answer, but none shown not to be activated. A modeless one takes it only
// when the user asks for it, never as the program shows it again.
TEST(WindowButtons, ModalWindowsAloneTakeTheKeyboardAsTheyAppear) {
    qv::test::ensureWidgetApplication();
    const auto modal = [](QWidget* window) {
        window->setAttribute(Qt::WA_ShowModal);
        return window;
    };
    const auto notActivated = [](QWidget* window) {
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        return window;
    };
    struct Case {
        const char* kind;
        std::function<QWidget*()> make;
        bool takesTheKeyboard;
    };
    const Case cases[] = {
        {"modal dialog", [&] { return modal(new QDialog); }, true},
        {"message box, modal as it is asked", [&] { return modal(new QMessageBox); }, true},
        {"modal window without buttons",
         [&] { return modal(new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)); },
         true},
        {"modal tool window", [&] { return modal(new QWidget(nullptr, Qt::Tool)); }, true},
        {"modeless dialog (the Insert/Delete window)", [] { return new QDialog; }, false},
        {"modeless window without buttons",
         [] { return new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint); }, false},
        {"tool window beside its owner", [] { return new QWidget(nullptr, Qt::Tool); }, false},
        {"modal dialog shown without activating", [&] { return notActivated(modal(new QDialog)); }, false},
        {"progress window",
         [&] { return notActivated(new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)); }, false},
        {"modal dialog that takes no focus",
         [&] { return modal(new QDialog(nullptr, Qt::Dialog | Qt::WindowDoesNotAcceptFocus)); }, false},
        {"modal tool window that takes no focus",
         [&] { return modal(new QWidget(nullptr, Qt::Tool | Qt::WindowDoesNotAcceptFocus)); }, false},
        {"popup", [] { return new QWidget(nullptr, Qt::Popup); }, false},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<QWidget> window(c.make());
        EXPECT_EQ(TakesTheKeyboardAsItAppears(*window), c.takesTheKeyboard) << c.kind;
    }
}

TEST(WindowButtons, OpenboxAloneTakesTheButtonsFromTheWindowsType) {
    EXPECT_TRUE(ButtonsByTypeAlone("Openbox"));
    for (const char* name : {"", "openbox", "Openbox2", "KWin", "Mutter (Muffin)", "GNOME Shell", "Xfwm4", "Fluxbox"})
        EXPECT_FALSE(ButtonsByTypeAlone(name)) << name;
}

}  // namespace
