#include <QAction>
#include <QProcess>
#include <QTimer>
#include <unistd.h>

#include <functional>

#include "app/core/util/messages.h"
#include "app/core/util/qb_colors.h"
#include "app/files/bitmap_clip.h"
#include "tests/app/editing/drawing/drawing_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/gui_support.h"
#include "tests/support/owners_folders.h"
#include "tests/support/privileges.h"
#include "tests/support/temp_folder.h"

namespace {

namespace mb = qv::mb;
using namespace qv::app;
using qv::test::DrawingTest;

constexpr int32_t kWhite = 0xFFFFFF;

// Little-endian numbers of a saved file.
int32_t at32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= uint32_t{static_cast<uint8_t>(bytes[at + i])} << (8 * i);
    return static_cast<int32_t>(v);
}

QRgb rgb(int32_t bgr) { return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// A 4 x 2 window picture: light grey, dark grey, red, white / light grey
// everywhere else.
QImage windowPicture() {
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(rgb(QBColor(7)));
    image.setPixel(1, 0, rgb(QBColor(8)));
    image.setPixel(2, 0, rgb(QBColor(12)));
    image.setPixel(3, 0, rgb(QBColor(15)));
    return image;
}

TEST(BitmapClipPixels, LightGreyTakesTheBackgroundColourAndNothingElseChanges) {
    struct Case {
        int32_t background;
        QRgb grey;  // what light grey becomes
    } cases[] = {{-1, rgb(QBColor(7))}, {kWhite, rgb(kWhite)}, {0x0000FF, qRgb(255, 0, 0)}};
    for (const Case& c : cases) {
        const QImage clip = ClipOfWindowPicture(windowPicture(), QRect(0, 0, 4, 2), c.background);
        ASSERT_EQ(clip.size(), QSize(4, 2));
        EXPECT_EQ(clip.pixel(0, 0), c.grey) << c.background;
        EXPECT_EQ(clip.pixel(3, 1), c.grey) << c.background;
        EXPECT_EQ(clip.pixel(1, 0), rgb(QBColor(8))) << c.background;
        EXPECT_EQ(clip.pixel(2, 0), rgb(QBColor(12))) << c.background;
        EXPECT_EQ(clip.pixel(3, 0), rgb(QBColor(15))) << c.background;
    }
    // The inclusive rectangle (1,0)-(2,1): two by two.
    const QImage inner = ClipOfWindowPicture(windowPicture(), QRect(QPoint(1, 0), QPoint(2, 1)), -1);
    EXPECT_EQ(inner.size(), QSize(2, 2));
    EXPECT_EQ(inner.pixel(0, 0), rgb(QBColor(8)));
}

TEST(BitmapClipPixels, TheSavedFileIsAWindowsBitmapOfTheRectangle) {
    qv::test::TempFolder folder;
    const std::string path = folder.file("clip.bmp").string();
    int32_t error = -1;
    std::string text = "x";
    SaveAreaAsBitmap(error, text, path, windowPicture(), 1, 0, 3, 1, kWhite);
    ASSERT_EQ(error, 0);
    EXPECT_TRUE(text.empty());
    const std::string bytes = qv::test::readBytes(path);
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(at32(bytes, 2), static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(at32(bytes, 18), 3) << "width";
    EXPECT_EQ(std::abs(at32(bytes, 22)), 2) << "height";

    // A rectangle outside the window saves nothing and leaves the file.
    SaveAreaAsBitmap(error, text, path, windowPicture(), 2, 0, 9, 1, kWhite);
    EXPECT_NE(error, 0);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(qv::test::readBytes(path), bytes);
    EXPECT_TRUE(qv::test::saveTempFilesIn(folder.path()).empty());
}

class BitmapClip : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        if (IsSkipped()) return;
        app->shellHooks.EndBitmapClipMode = [this, end = app->shellHooks.EndBitmapClipMode] {
            ++clipsEnded;
            end();
        };
        app->editingHooks.ChooseFile = [this](QWidget*, const FileDialogRequest& request) {
            asked.push_back(request);
            atChoice = window().diagramWindow(0)->backBufferImage()->copy();
            FileDialogResult result;
            if (chosenName.empty()) return result;
            result.Cancel = 0;
            result.RetPath = folder.path().string() + "/";
            result.RetName = chosenName;
            return result;
        };
    }

    // File > Save Bitmap Clip, then a press at `from` dragged to `to` as the
    // user does it: the press reaches the program's tick, which hands it
    // over; the drag and the release arrive while the band is tracked.
    void clip(QPoint from, QPoint to, const std::function<void()>& whileDragging = {}) {
        window().action(QStringLiteral("mnuFileSaveBitmap"))->trigger();
        ASSERT_EQ(app->interaction.BitmapClipMode, 1);
        const int ended = clipsEnded;
        beforePress = window().diagramWindow(0)->backBufferImage()->copy();
        focusPane();
        // The press is handed over while it is delivered; the drag comes
        // while the band tracks it.
        QTimer::singleShot(0, [&] {
            QTest::mouseMove(pane(), (from + to) / 2);
            QTest::mouseMove(pane(), to);
            if (whileDragging) whileDragging();
            QTest::mouseRelease(pane(), Qt::LeftButton, {}, to);
        });
        QTest::mousePress(pane(), Qt::LeftButton, {}, from);
        QApplication::processEvents();
        EXPECT_EQ(clipsEnded, 1 + ended) << "the clip mode ends";
    }

    // A point of the pane's visible part (its margin lies under the frame).
    QPoint at(int x, int y) {
        const int margin = GETDISPLAYOVERLAPSIZE(0);
        return {margin + x, margin + y};
    }

    std::vector<FileDialogRequest> asked;
    QImage beforePress, atChoice;
    int clipsEnded = 0;
    std::string chosenName = "clip.bmp";
};

TEST_F(BitmapClip, TheDraggedRectangleIsSavedAsABitmapThatOthersRead) {
    placeWithMouse("NO Contact", 2, 1, 2);
    app->Redraw();
    app->shell.BitmapBackgroundColor = kWhite;
    const QPoint from = at(130, 120), to = at(329, 219);
    clip(from, to, [&] { qv::test::saveWindowShot(window(), "bitmap_clip_dragging"); });

    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Kind, 20);
    EXPECT_EQ(app->interaction.BitmapClipMode, 0);
    EXPECT_TRUE(window().action(QStringLiteral("mnuFileSaveBitmap"))->isEnabled()) << "the menus are back";
    EXPECT_EQ(app->settings.RecentFileUse[kSlotBitmapClip].FileName, "clip.bmp");
    EXPECT_EQ(app->settings.RecentFileUse[kSlotBitmapClip].Folder, folder.path().string() + "/");
    EXPECT_EQ(atChoice, beforePress) << "the band is gone before the file is chosen";

    const std::filesystem::path saved = folder.file("clip.bmp");
    QImage image(QString::fromStdString(saved.string()), "BMP");
    ASSERT_EQ(image.size(), QSize(200, 100));
    const QImage expected = ClipOfWindowPicture(beforePress, QRect(from, to), kWhite);
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), expected);
    EXPECT_EQ(qv::test::countColour(image, QBColor(7)), 0) << "no light grey left";
    qv::test::saveImage(image, "bitmap_clip_saved");

    QProcess identify;
    identify.start(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %w %h"),
                                                QString::fromStdString(saved.string())});
    if (!identify.waitForStarted(10000)) GTEST_SKIP() << "ImageMagick's identify is not installed";
    ASSERT_TRUE(identify.waitForFinished(60000));
    EXPECT_EQ(identify.exitCode(), 0) << identify.readAllStandardError().toStdString();
    // ImageMagick names the Windows bitmap of this header "BMP3".
    const std::string said = identify.readAllStandardOutput().trimmed().toStdString();
    EXPECT_TRUE(said == "BMP 200 100" || said == "BMP3 200 100") << said;
}

// The right or middle button pressed and let go while the left drags the
// band ends nothing: the band goes on to where the left is let go.
TEST_F(BitmapClip, AnotherButtonUnderTheHeldLeftEndsNothing) {
    for (const Qt::MouseButton other : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(other == Qt::RightButton ? "the right button" : "the middle button");
        asked.clear();
        const QPoint from = at(130, 120), between = at(200, 150), to = at(329, 219);
        clip(from, to, [&] {
            QTest::mousePress(pane(), other, {}, between);
            QTest::mouseRelease(pane(), other, {}, between);
            QTest::mouseMove(pane(), to);
        });
        ASSERT_EQ(asked.size(), 1u);
        QImage image(QString::fromStdString(folder.file("clip.bmp").string()), "BMP");
        EXPECT_EQ(image.size(), QSize(200, 100)) << "the band ended where the other button was let go";
    }
}

TEST_F(BitmapClip, ARectangleWithoutHeightOrACancelledDialogSavesNothing) {
    clip(at(40, 50), at(200, 50));
    EXPECT_TRUE(asked.empty()) << "no height, no dialog";
    EXPECT_EQ(app->interaction.BitmapClipMode, 0);
    EXPECT_TRUE(window().action(QStringLiteral("mnuFileSaveBitmap"))->isEnabled());

    chosenName.clear();
    clip(at(40, 50), at(200, 90));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder.file("clip.bmp")));
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(BitmapClip, AFailedSaveIsReported) {
    chosenName = "missing-folder/clip.bmp";
    clip(at(40, 50), at(120, 90));
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0 [Error]");
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kOk | mb::kIconExclamation);
    EXPECT_TRUE(host.messageBoxes()[0].text.starts_with("The error '"));
    EXPECT_TRUE(host.messageBoxes()[0].text.ends_with("' has occured while saving the bitmap file."));
}

// Root's program saving a clip into a user's folder where the user's link
// at the name chosen points to a file of root's: the link is told with its
// name and the offer of another name (Yes offers the dialog again), and
// root's file keeps its bytes, owner and mode.
TEST_F(BitmapClip, AClipNeverGoesThroughAUsersLinkToRootsFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    const qv::test::OwnersFolders owners = qv::test::makeOwnersFolders(folder.path());
    ASSERT_TRUE(owners.made());
    const std::filesystem::path theirs = qv::test::makePlainUsersFolder(folder.path(), "theirs");
    ASSERT_FALSE(theirs.empty());
    const std::filesystem::path link = theirs / "clip.bmp";
    ASSERT_TRUE(qv::test::plantLink(owners.roots / "x.lad", link, qv::test::kPlainUser));
    chosenName = "theirs/clip.bmp";
    const qv::test::FolderState roots = qv::test::stateOf(owners.roots);
    host.answerNext(mb::kIdYes);
    host.duringNextBox([&] { chosenName.clear(); });

    clip(at(40, 50), at(120, 90));
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "The file '" + link.string() +
                                               "' is a symbolic link that another user made: it is not followed."
                                               "\r\rYes: save under another name.\rNo: do not save.");
    EXPECT_EQ(asked.size(), 2u) << "another name offered";
    EXPECT_EQ(qv::test::stateOf(owners.roots), roots);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

}  // namespace
