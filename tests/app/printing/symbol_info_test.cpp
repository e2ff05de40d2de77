// The symbol information window: which picture a class gets, the window
// around it, the message for a class without one, and the symbol menu's way
// in through the hook.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/printing/page_info_window.h"
#include "app/printing/symbol_info_pictures.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/gui_support.h"

namespace qv::test {
namespace {

struct ClassPicture {
    int32_t symbolClass;
    int32_t picture;
    int width, height;
};

// One class of each family, and the four classes named one by one.
const ClassPicture kPictures[] = {
    {35, 28, 304, 376},  // motor
    {24, 29, 300, 280},  // normally open contact
    {56, 30, 289, 438},  // up/down counter
    {4, 31, 278, 226},   // horn
    {15, 32, 316, 461},  // latch with reset
    {58, 33, 301, 355},  // push-to-test light
    {14, 34, 312, 398},  // alternating relay
    {61, 47, 367, 447},  // relay with a dry contact trigger
    {10, 35, 272, 276},  // interval relay: a two-wire relay
    {40, 36, 277, 189},  // selector switch head
    {32, 37, 274, 209},  // push button head
    {27, 38, 293, 270},  // multi-contact switch
};

class SymbolInfoTest : public ShellTest {};

TEST(SymbolInfoPictures, EachFamilyHasItsPictureAtItsSize) {
    if (!widgetApplicationReady()) GTEST_SKIP() << "a plain GUI application is already running";
    for (const ClassPicture& c : kPictures) {
        EXPECT_EQ(app::SymbolInfoPictureNumber(c.symbolClass), c.picture) << "class " << c.symbolClass;
        const QImage picture = app::SymbolInfoPicture(c.picture);
        EXPECT_EQ(picture.size(), QSize(c.width, c.height)) << "picture " << c.picture;
        // Title band, sketch and notes: the picture is not blank.
        EXPECT_GT(countColour(picture, 0x800000), c.width * 10) << "picture " << c.picture;
        EXPECT_GT(countColour(picture, 0x000000, 0, 30), 100) << "picture " << c.picture;
    }
    // Classes with no behaviour of their own have no picture.
    for (int32_t none : {0, 6, 25, 26, 99}) EXPECT_EQ(app::SymbolInfoPictureNumber(none), 0) << none;
    EXPECT_TRUE(app::SymbolInfoPicture(0).isNull());
}

TEST_F(SymbolInfoTest, WindowFitsThePictureAndTheButton) {
    ASSERT_TRUE(start({}, quietStart()));
    for (const ClassPicture& c : kPictures) {
        app::PageInfoWindow info(&window());
        ASSERT_EQ(info.SymbolInfoSetup(c.symbolClass), 0);
        info.show();
        QApplication::processEvents();
        EXPECT_EQ(info.windowTitle(), QStringLiteral("Symbol Information"));
        auto* picture = info.findChild<QLabel*>(QStringLiteral("Picture1"));
        auto* ok = info.findChild<QPushButton*>(QStringLiteral("SSCommand1(0)"));
        ASSERT_TRUE(picture && ok);
        EXPECT_EQ(picture->size(), QSize(c.width, c.height));
        // The button below the picture, centred, inside the window.
        EXPECT_GT(ok->y(), picture->geometry().bottom());
        EXPECT_NEAR(ok->geometry().center().x(), info.width() / 2, 1);
        EXPECT_LE(ok->geometry().bottom(), info.height());
        EXPECT_TRUE(info.rect().contains(picture->geometry()));
        saveWindowShot(info, "printer_info_symbol_" + std::to_string(c.picture));
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_FALSE(info.isVisible());
    }
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(SymbolInfoTest, AClassWithoutPictureSaysSoAndShowsNoWindow) {
    ASSERT_TRUE(start({}, quietStart()));
    host.clearRecords();
    app::PageInfoWindow info(&window());
    EXPECT_EQ(info.SymbolInfoSetup(6), 1);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Error loading the symbol information screen.");
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0 [Error]");
    // Through the hook the window never opens.
    host.clearRecords();
    app->editingHooks.RunSymbolInformation(6);
    EXPECT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(SymbolInfoTest, TheHookShowsTheWindowModallyUntilOk) {
    ASSERT_TRUE(start({}, quietStart()));
    ASSERT_TRUE(app->editingHooks.RunSymbolInformation);
    QString seenTitle;
    QSize seenPicture;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        seenTitle = modal->windowTitle();
        if (auto* picture = modal->findChild<QLabel*>(QStringLiteral("Picture1"))) seenPicture = picture->size();
        if (auto* ok = modal->findChild<QPushButton*>(QStringLiteral("SSCommand1(0)")))
            QTest::mouseClick(ok, Qt::LeftButton);
    });
    app->editingHooks.RunSymbolInformation(4);
    EXPECT_EQ(seenTitle, QStringLiteral("Symbol Information"));
    EXPECT_EQ(seenPicture, QSize(278, 226));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace qv::test
