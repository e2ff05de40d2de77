/*
 * Checks how a picture file becomes the picture of a type 13 drawing object, and what stays as it
 * was when the file is refused. The tests either call LoadPictureFile directly or click
 * cmdLoadPicture in the options window, which asks the ChooseFile hook for a file first. Results
 * are read from the object's TextIndex (the slot number, 0 with no picture), the slot's file in
 * the work folder and the message boxes shown. Slots are shared state: one is taken while a
 * drawing or legend object names it in TextIndex, so the order of loads decides the number each
 * picture gets.
 */
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include "app/core/util/messages.h"
#include "app/core/widgets/file_dialog.h"
#include "app/editing/drawing/drawing_options_updates.h"
#include "app/editing/drawing/drawing_options_window.h"
#include "app/files/file_utilities.h"
#include "app/files/picture_files.h"
#include "app/shell/window/document_files.h"
#include "app/shell/window/toolbar_commands.h"
#include "tests/app/editing/drawing/drawing_fixture.h"
#include "tests/app/files/widget_test_app.h"
#include "tests/support/gui_support.h"

namespace {

namespace mb = qv::mb;
using qv::test::DrawingTest;
using namespace qv::app;

class PictureLoading : public DrawingTest {
protected:
    // Writes a plain one-colour image into the test's folder and returns its path. The format
    // argument decides the encoding, not the name's extension, so a caller has to keep the two in
    // step. A failed save marks the test failed but does not stop it.
    std::filesystem::path picture(const char* name, int width, int height, const char* format = "bmp") {
        const std::filesystem::path path = folder.file(name);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(QString::fromStdString(path.string()), format));
        return path;
    }
    // Where the working copy of a slot's picture lies. The file need not exist, which lets tests
    // check that nothing was written.
    std::filesystem::path slotFile(int32_t slot) { return app->shell.WorkFolder / BitmapTempFileName(slot); }
    // The box of cells is only a starting size: a successful load resizes the object to the
    // picture's pixels.
    int32_t pictureObject() { return addObject(13, cellsBox(3, 3, 4, 4)); }
};

TEST_F(PictureLoading, APictureGoesIntoAFreeSlotAndSizesTheObject) {
    const int32_t n = pictureObject();
    const std::filesystem::path file = picture("valve.bmp", 40, 30);
    ASSERT_EQ(LoadPictureFile(app->shell.WorkFolder, file.string(), n), kPictureLoaded);
    const SYMBOLDRAWEDIT o = object(n, 0);
    EXPECT_EQ(o.TextIndex, 1);
    // Both corners belong to the object, hence the + 1: a picture 40 wide gives X2 = X1 + 39.
    EXPECT_EQ(o.X2 - o.X1 + 1, 40);
    EXPECT_EQ(o.Y2 - o.Y1 + 1, 30);
    EXPECT_EQ(qv::test::readBytes(slotFile(1)), qv::test::readBytes(file)) << "the file itself is kept";
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(PictureLoading, ABadPictureLeavesTheOldOneInPlace) {
    const int32_t n = pictureObject();
    ASSERT_EQ(LoadPictureFile(app->shell.WorkFolder, picture("first.bmp", 20, 20).string(), n), kPictureLoaded);
    // Taken before the refused loads, so that the slot's file can be compared byte for byte
    // afterwards.
    const std::string kept = qv::test::readBytes(slotFile(1));
    const std::filesystem::path junk = folder.file("junk.bmp");
    // The .bmp extension alone does not make it a picture: the content has to be refused.
    qv::test::writeBytes(junk, "no picture here");
    EXPECT_EQ(LoadPictureFile(app->shell.WorkFolder, junk.string(), n), kNotAPicture);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "Not a valid picture type. Supported picture types are BITMAP(.BMP), PNG(.PNG) and ICON(.ICO) types.");
    EXPECT_EQ(object(n).TextIndex, 1) << "the picture it showed is still there";
    EXPECT_EQ(qv::test::readBytes(slotFile(1)), kept);

    // Only the width is excessive here, so one side over the limit is enough for a refusal.
    EXPECT_EQ(LoadPictureFile(app->shell.WorkFolder, picture("wide.png", 500, 20, "png").string(), n),
              kPictureTooLarge);
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[1].text,
              "The picture being loaded is too large. Picture sizes cannot exceed 4 x 4 inches. ");
    EXPECT_EQ(host.messageBoxes()[1].style, mb::kOk | mb::kIconInformation);
    EXPECT_EQ(object(n).TextIndex, 1);
}

TEST_F(PictureLoading, ANewPictureReleasesTheSlotItShowedBefore) {
    const int32_t n = pictureObject();
    ASSERT_EQ(LoadPictureFile(app->shell.WorkFolder, picture("a.bmp", 20, 20).string(), n), kPictureLoaded);
    ASSERT_EQ(LoadPictureFile(app->shell.WorkFolder, picture("b.bmp", 25, 20).string(), n), kPictureLoaded);
    // The new picture gets its slot while the object still holds slot 1, so it lands in 2; only
    // then is slot 1 given up.
    EXPECT_EQ(object(n).TextIndex, 2);
    EXPECT_EQ(GETNEXTAVAILABLEBITMAPOBJECTPTR(0), 1) << "slot 1 is free again";
}

TEST_F(PictureLoading, WithAllNineSlotsTakenNothingIsTouched) {
    for (int32_t i = 0; i < 9; ++i) {
        // Lays the nine objects out in rows of six: i = 7 gives column 1 + 7 % 6 = 2 and row 1 + 7
        // / 6 = 2.
        const int32_t n = addObject(13, cellsBox(1 + i % 6, 1 + i / 6, 1 + i % 6, 1 + i / 6));
        SYMBOLDRAWEDIT o = object(n);
        // Naming the slot is enough to take it; no slot file is written in this test.
        o.TextIndex = i + 1;
        SETDRAWINGOBJECTSTRUCTURE(0, n, &o);
    }
    // Object 1 holds a slot itself, yet that one does not count as free: replacing a picture needs
    // a spare slot too. The refusal comes back as the return code only, with no message box.
    EXPECT_EQ(LoadPictureFile(app->shell.WorkFolder, picture("c.bmp", 10, 10).string(), 1), kNoPictureSlot);
    EXPECT_EQ(object(1).TextIndex, 1);
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(PictureLoading, LoadPictureInTheOptionsWindowUsesThePictureFolder) {
    const int32_t n = pictureObject();
    select(n);
    const std::filesystem::path file = picture("pump.bmp", 32, 32);
    FileDialogRequest asked;
    // Captured by reference, so the one hook answers the first click with a cancel and the second
    // with a file.
    bool cancel = true;
    app->editingHooks.ChooseFile = [&](QWidget*, const FileDialogRequest& request) {
        asked = request;
        FileDialogResult result;
        // A result left at its defaults counts as cancelled; a choice has to set Cancel to 0.
        if (cancel) return result;
        result.Cancel = 0;
        result.RetPath = folder.path().string() + "/";
        result.RetName = "pump.bmp";
        return result;
    };
    // This folder is only passed on as the dialog's start folder. The load that succeeds replaces
    // it with the folder of the chosen file.
    app->settings.RecentFileUse[kSlotPicture].Folder = "/some/pictures/";
    ShowDrawingOptionsCommand(*app);
    DrawingToolOptionsWindow* w = FindDrawingToolOptions(*app);
    ASSERT_NE(w, nullptr);
    auto* load = w->findChild<QPushButton*>(QStringLiteral("cmdLoadPicture"));
    ASSERT_TRUE(load->isEnabled());
    load->click();
    EXPECT_EQ(asked.Kind, 11);
    EXPECT_EQ(asked.StartFolder, "/some/pictures/");
    EXPECT_EQ(object(n).TextIndex, 0) << "cancelled: nothing changed";
    cancel = false;
    load->click();
    EXPECT_EQ(object(n).TextIndex, 1);
    EXPECT_EQ(app->settings.RecentFileUse[kSlotPicture].Folder, folder.path().string() + "/");
    app->Redraw();
    qv::test::saveWindowShot(window(), "drawing_picture_loaded");
}

// Load Picture offers each kind of file a picture object loads, and only
// those: a picture of every kind offered loads, one after the other, and a
// Windows metafile, which is refused, is not offered.
TEST_F(PictureLoading, TheDialogOffersTheKindsThatLoadAndNoOther) {
    // The filter alternates descriptions and patterns between bars, so the patterns stand at the
    // odd indices; mid(2) then turns "*.bmp" into "bmp".
    const QStringList parts = QString::fromStdString(FileDialogFilter(11, "LAD")).split('|');
    QStringList offered;
    for (qsizetype i = 1; i < parts.size(); i += 2)
        if (parts[i] != QStringLiteral("*.*")) offered << parts[i].mid(2).toLower();
    EXPECT_EQ(offered, (QStringList{"bmp", "png", "ico"}));
    EXPECT_FALSE(QString::fromStdString(FileDialogFilter(11, "LAD")).contains(QStringLiteral("WMF")));
    const int32_t n = pictureObject();
    int32_t slot = 0;
    for (const QString& kind : offered) {
        SCOPED_TRACE(kind.toStdString());
        const std::string name = "valve." + kind.toStdString();
        // Here slot only counts the pictures, to give each its own width: 28, 32, then 36. A size
        // left over from the load before would therefore fail the check below.
        const std::filesystem::path file = picture(name.c_str(), 24 + 4 * ++slot, 20, kind.toLatin1().constData());
        ASSERT_EQ(LoadPictureFile(app->shell.WorkFolder, file.string(), n), kPictureLoaded);
        EXPECT_EQ(object(n).X2 - object(n).X1 + 1, 24 + 4 * slot);
    }
    EXPECT_TRUE(host.messageBoxes().empty());
}

// The dialog's answer is the file system's path: a picture in a folder
// named in Cyrillic is read from there.
TEST_F(PictureLoading, APictureChosenInACyrillicFolderThroughTheDialogIsLoaded) {
    const int32_t n = pictureObject();
    select(n);
    // The user's folder, outside the program's own: no dialog starts there.
    qv::test::TempFolder documents;
    const std::filesystem::path pictures = documents.path() / "Картинки";
    std::filesystem::create_directory(pictures);
    const std::filesystem::path file = pictures / "насос.bmp";
    // Moved rather than copied, so the picture can be reached only through the Cyrillic path. A
    // rename needs both folders on one file system.
    std::filesystem::rename(picture("pump.bmp", 32, 24), file);
    app->editingHooks.ChooseFile = RunFileDialog;
    app->settings.RecentFileUse[kSlotPicture].Folder = pictures.string() + "/";
    // Has to be set up before the click, which does not return until the modal dialog is closed.
    qv::test::whenModalOpens([](QWidget& dialog) {
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        // Only the bare name is typed; the folder has to come from the one remembered in the
        // settings.
        name->setText(QString::fromUtf8("насос.bmp"));
        qv::test::pressReturnOrGiveUp(dialog, *name);
    });
    ShowDrawingOptionsCommand(*app);
    DrawingToolOptionsWindow* w = FindDrawingToolOptions(*app);
    ASSERT_NE(w, nullptr);
    w->findChild<QPushButton*>(QStringLiteral("cmdLoadPicture"))->click();
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_EQ(object(n).TextIndex, 1);
    EXPECT_EQ(object(n).X2 - object(n).X1 + 1, 32);
    EXPECT_EQ(qv::test::readBytes(slotFile(1)), qv::test::readBytes(file));
    EXPECT_EQ(app->settings.RecentFileUse[kSlotPicture].Folder, pictures.string() + "/");
}

TEST_F(PictureLoading, APictureIsSavedWithTheDiagramAndDrawnWhenItIsOpenedAgain) {
    const int32_t n = pictureObject();
    QImage drawn(40, 30, QImage::Format_RGB32);
    drawn.fill(QColor(0, 128, 128));
    const std::filesystem::path file = folder.file("valve.png");
    ASSERT_TRUE(drawn.save(QString::fromStdString(file.string()), "PNG"));
    ASSERT_EQ(LoadPictureFile(app->shell.WorkFolder, file.string(), n), kPictureLoaded);
    app->Redraw();
    qv::test::saveWindowShot(window(), "picture_object_loaded");
    const QRect shown = onPane(n);
    const QImage& before = *window().diagramWindow(0)->backBufferImage();
    EXPECT_EQ(QColor(before.pixel(shown.center())), QColor(0, 128, 128));
    // The colour is written with red in the lowest byte: 0x808000 is blue 0x80, green 0x80, red 0,
    // the same as QColor(0, 128, 128). The count is kept as a number because the back buffer is
    // drawn anew later.
    const int32_t teal = qv::test::countColour(before, 0x808000, shown.left(), shown.top(), shown.right(), shown.bottom());
    // The picture has 40 * 30 = 1200 pixels; more than 600 of them must show, which leaves room
    // for anything drawn over it.
    EXPECT_GT(teal, 30 * 20) << "the picture fills its object";

    const std::string pictured = savedDiagram("pictured.lad");
    // Replacing the diagram clears the slot's file, so the bytes found after the reopening must
    // have been put there by opening the saved diagram.
    ASSERT_EQ(app->files.openDiagramFile(*app, ""), 0);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 0);
    EXPECT_FALSE(std::filesystem::exists(slotFile(1))) << "a new diagram has no pictures";

    ASSERT_EQ(app->files.openDiagramFile(*app, pictured), 0);
    ASSERT_EQ(GETUBDRAWINGOBJECTS(0), 1);
    const SYMBOLDRAWEDIT o = object(1, 0);
    EXPECT_EQ(o.Type, 13);
    EXPECT_EQ(o.TextIndex, 1);
    EXPECT_EQ(qv::test::readBytes(slotFile(1)), qv::test::readBytes(file));
    app->Redraw();
    const QRect again = onPane(1);
    EXPECT_EQ(again.size(), QSize(40, 30));
    const QImage& after = *window().diagramWindow(0)->backBufferImage();
    EXPECT_EQ(QColor(after.pixel(again.center())), QColor(0, 128, 128));
    EXPECT_EQ(qv::test::countColour(after, 0x808000, again.left(), again.top(), again.right(), again.bottom()), teal)
        << "drawn as before";
    EXPECT_TRUE(host.messageBoxes().empty());
    qv::test::saveWindowShot(window(), "picture_object_reopened");
}

TEST_F(PictureLoading, TheLegendsSlotsAreNotHandedToTheDrawingLayer) {
    SIZELEGENDOBJECTARRAY(1);
    SYMBOLDRAWEDIT legendPicture{};
    legendPicture.Type = 13;
    legendPicture.TextIndex = 1;
    // Nothing is loaded for the legend: its object just names slot 1, and that must keep the
    // drawing layer out of it.
    SETLEGENDOBJECTSTRUCTURE(1, &legendPicture);
    // Any bytes will do, since the file is only compared, to show that the load did not write over
    // it.
    qv::test::writeBytes(slotFile(1), "the legend's picture");
    const int32_t n = pictureObject();
    ASSERT_EQ(LoadPictureFile(app->shell.WorkFolder, picture("d.bmp", 12, 12).string(), n), kPictureLoaded);
    EXPECT_EQ(object(n).TextIndex, 2);
    EXPECT_EQ(qv::test::readBytes(slotFile(1)), "the legend's picture");
}

TEST_F(PictureLoading, ADamagedPictureIsToldAndChangesNothing) {
    const int32_t n = pictureObject();
    ASSERT_EQ(LoadPictureFile(app->shell.WorkFolder, picture("first.bmp", 20, 20).string(), n), kPictureLoaded);
    const SYMBOLDRAWEDIT shown = object(n);
    std::string cut = qv::test::readBytes(picture("cut.bmp", 30, 30));
    // A bitmap's header stands at the front, so half the file still announces 30 x 30 pixels but
    // lacks part of them. That makes it damaged rather than not a picture, with its own code and
    // message.
    cut.resize(cut.size() / 2);
    qv::test::writeBytes(folder.file("cut.bmp"), cut);
    EXPECT_EQ(LoadPictureFile(app->shell.WorkFolder, folder.file("cut.bmp").string(), n), kPictureDamaged);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The picture file is damaged: it does not hold what its own header says. The file cannot be loaded.");
    const SYMBOLDRAWEDIT after = object(n);
    EXPECT_EQ(after.TextIndex, shown.TextIndex);
    EXPECT_EQ(after.X2, shown.X2);
    // Slot 2 is where a good second picture would have gone, slot 1 being in use.
    EXPECT_FALSE(std::filesystem::exists(slotFile(2))) << "nothing written for it";
}

}  // namespace
