// Wherever the program shows a file's name, it shows it as the file has
// it: blanks at its ends kept (" h.lad " is another file than h.lad), an
// '&' or a "<b>" in it its own letters. The places: the File menu's recent
// files, the title panel and its tip, the reports' "File Name:", the Load
// Last Auto Save question and a message naming the file.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/core/context/qt_host.h"
#include "app/shell/window/auto_save.h"
#include "app/shell/window/main_window.h"
#include "app/reports/technical_report.h"
#include "platform/host/message_box.h"
#include "tests/app/marks_outside.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace mb = qv::mb;
using qv::test::ShellTest;

// A menu item's caption as the menu shows it: '&' marks the access letter,
// "&&" shows one '&'.
std::string menuShows(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown.toStdString();
}

// What a label or a tip shows of its text: mark-up read as such, where Qt
// reads it so.
std::string shows(const QString& text, Qt::TextFormat format = Qt::AutoText) {
    const bool markUp = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    if (!markUp) return text.toStdString();
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText().toStdString();
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(ShellTest, EveryPlaceShowsAFilesNameAsItIs) {
    ASSERT_TRUE(start());
    window().resize(1024, 700);
    window().show();
    const auto* title = find<QLabel>("pnlToolBar(3)");
    for (const std::string name : {" h.lad ", "  ", "R&D <b>x.lad"}) {
        SCOPED_TRACE("[" + name + "]");
        const std::string path = savedDiagram(name);
        ASSERT_EQ(app->files.openDiagramFile(*app, path), 0);

        // The File menu's first recent file.
        const std::string item = menuShows(window().action(QStringLiteral("mnuFileMRU(0)"))->text());
        EXPECT_EQ(item.rfind("1 /", 0), 0u) << item;
        EXPECT_TRUE(endsWith(item, "/" + name)) << item;

        // The title panel, its tip and the reports that print it.
        EXPECT_EQ(shows(title->text(), title->textFormat()), name);
        EXPECT_EQ(shows(title->toolTip()), name);
        EXPECT_EQ(qv::app::ShownDiagramTitle(*app), name);

        // The Load Last Auto Save question.
        host.clearRecords();
        qv::test::markForSetup(*app);
        ASSERT_EQ(qv::app::WriteAutoSave(*app), 0);
        app->ClearDiagramModified();
        host.answerNext(mb::kIdNo);
        qv::app::LoadLastAutoSave(*app);
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        const std::string question = host.messageBoxes()[0].text;
        EXPECT_NE(question.find("\rDiagram Name: " + name + "\rDiagram Description: "), std::string::npos) << question;

        // A message naming the file (an empty one of that name), as its box
        // shows it.
        host.clearRecords();
        const fs::path empty = folder.path() / "empty" / name;
        fs::create_directories(empty.parent_path());
        std::ofstream{empty};
        app->files.openDiagramFile(*app, empty.string());
        ASSERT_FALSE(host.messageBoxes().empty());
        const std::string message = host.messageBoxes().back().text;
        EXPECT_NE(message.find("'" + empty.string() + "'"), std::string::npos) << message;
        std::string boxShows;
        qv::test::whenModalOpens([&boxShows](QWidget& modal) {
            const auto* label = modal.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            boxShows = shows(label->text(), label->textFormat());
            static_cast<QMessageBox&>(modal).button(QMessageBox::Ok)->click();
        });
        qv::app::ShowQtMessageBox(message, "The Quellorvane 8.0", mb::kOk);
        EXPECT_NE(boxShows.find("'" + empty.string() + "'"), std::string::npos) << boxShows;
    }
    qv::test::saveWindowShot(window(), "MainWindow_title_with_markup_name");
}

}  // namespace
