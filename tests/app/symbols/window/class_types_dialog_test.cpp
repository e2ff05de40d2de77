/*
 * Drives the class selection dialog over the shipped data: the rows and pictures it offers, the
 * row it starts on and the class it hands back. The fixture loads the data and builds the context
 * before each test, and the tests make their dialogs from that context and find the widgets by
 * object name. Ok and Cancel are clicked with simulated mouse events, then the dialog's accessors
 * are read; message boxes are recorded by the scripted host.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "app/symbols/window/class_types_dialog.h"
#include "engine/rungcore.h"
#include "tests/app/symbols/window/library_window_support.h"
#include "tests/support/scripted_host.h"

using namespace qv::app;

namespace {

class ClassTypesDialogTest : public ::testing::Test {
protected:
    // The application has to exist before a test makes a widget. A fatal failure here keeps the
    // test body from running, so no dialog is built over data that did not load.
    void SetUp() override {
        qv::test::ensureLibraryWidgetApplication();
        ASSERT_TRUE(qv::test::loadShippedData());
        context = qv::test::shippedContext(folder.path());
    }
    qv::test::TempFolder folder;
    qv::test::ScriptedHost host;
    SymbolLibraryContext context;
};

TEST_F(ClassTypesDialogTest, ListsThirteenHeadingsAndFortySevenClassesWithPictures) {
    ClassTypesDialog dialog(context.ClassTypes, context.DataFolder, 0);
    auto* list = dialog.findChild<QListWidget*>("lstOwnerDraw(1)");
    ASSERT_NE(list, nullptr);
    int headings = 0, classes = 0;
    for (int row = 0; row < list->count(); ++row) {
        const bool heading = IsClassHeaderItem(list->item(row)->text().toStdString());
        // A bool adds 0 or 1, so each row lands in exactly one counter: 13 headings and 47 classes
        // make 60 rows.
        headings += heading;
        classes += !heading;
        // Every class row has a picture, every heading none.
        EXPECT_EQ(ClassPictureOfRow(row) == 0, heading) << row;
    }
    EXPECT_EQ(headings, 13);
    EXPECT_EQ(classes, 47);
    EXPECT_EQ(list->item(0)->text().toStdString(), " [INACTIVE CLASS] ");
    // No class given: row 1, the first class of the first heading.
    EXPECT_EQ(list->currentRow(), 1);

    // Each of the 43 pictures shows ink drawn from the standard library.
    const auto pictures = DrawClassPictures(dialog.Rows(), context.DataFolder / kStandardLibraryFileName);
    // Pictures count from 1, because 0 is what ClassPictureOfRow gives a heading, so the result
    // needs an entry at kClassPictureCount itself.
    for (int p = 1; p <= kClassPictureCount; ++p) {
        ASSERT_EQ(pictures[p].size(), QSize(27, 27));
        int ink = 0;
        // The mask drops the alpha byte: a pixel is ink when its colour is not pure white.
        for (int y = 0; y < 27; ++y)
            for (int x = 0; x < 27; ++x) ink += (pictures[p].pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu;
        EXPECT_GT(ink, 10) << "picture " << p;
    }
    dialog.show();
    list->setCurrentRow(5);
    list->setFocus();
    QCoreApplication::processEvents();
    qv::test::saveScreenshot(dialog, "class_types_dialog");
}

TEST_F(ClassTypesDialogTest, OkOnAHeadingIsNotASelection) {
    ClassTypesDialog dialog(context.ClassTypes, context.DataFolder, 0);
    auto* list = dialog.findChild<QListWidget*>("lstOwnerDraw(1)");
    list->setCurrentRow(0);
    QTest::mouseClick(dialog.findChild<QPushButton*>("SSCommand1(0)"), Qt::LeftButton);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Not a selection");
    EXPECT_TRUE(dialog.Cancelled());
    // A double click on a heading does nothing either.
    emit list->itemDoubleClicked(list->item(0));
    EXPECT_TRUE(dialog.Cancelled());
}

TEST_F(ClassTypesDialogTest, OkReturnsTheClassAndItsType) {
    ClassTypesDialog dialog(context.ClassTypes, context.DataFolder, 0);
    const auto& rows = dialog.Rows();
    // The lookup reverses Rows(): the class of row 3 leads back to 3, and the same class given to
    // the constructor starts the list there.
    const int32_t row = dialog.GetListIndexFromSymbolClassID(rows[3].Class);
    EXPECT_EQ(row, 3);
    ClassTypesDialog preselected(context.ClassTypes, context.DataFolder, rows[3].Class);
    auto* list = preselected.findChild<QListWidget*>("lstOwnerDraw(1)");
    EXPECT_EQ(list->currentRow(), 3);
    QTest::mouseClick(preselected.findChild<QPushButton*>("SSCommand1(0)"), Qt::LeftButton);
    EXPECT_FALSE(preselected.Cancelled());
    EXPECT_EQ(preselected.ClassNumber(), rows[3].Class);
    EXPECT_EQ(preselected.ClassType(), GETCLASSTYPE(rows[3].Class));
    // Cancel leaves the answer cancelled.
    QTest::mouseClick(dialog.findChild<QPushButton*>("SSCommand1(1)"), Qt::LeftButton);
    EXPECT_TRUE(dialog.Cancelled());
    EXPECT_EQ(dialog.ClassNumber(), 0);
    // A system class (rung number) is not listed: row 1 is selected.
    EXPECT_EQ(dialog.GetListIndexFromSymbolClassID(25), -1);
}

}  // namespace
