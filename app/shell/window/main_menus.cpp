// The main window's menu bar. The items this window carries out itself are
// connected here; the other commands are the menu command procedures'.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "app/core/context/fonts.h"
#include "app/core/context/recent_files.h"
#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"
#include "app/shell/window/menu_commands.h"

#include <QFontMetrics>

namespace qv::app {

// Adds one item and enters it in actions_ under its object name, the key by which action() finds
// it later, so a name must be unique: a second item of the same name would take over the entry. A
// null shortcut leaves the item without one.
QAction* MainWindow::addItem(QMenu* menu, const char* name, const char* caption, const char* shortcut) {
    QAction* item = menu->addAction(QString::fromLatin1(caption));
    item->setObjectName(QString::fromLatin1(name));
    if (shortcut) item->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    actions_[item->objectName()] = item;
    return item;
}

// Builds the whole bar from the top down: the order of the calls is the order on the screen. It
// has to run before RebuildRecentFilesMenu, which looks up the recent-file items and their
// separator by the names given here.
void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    // The menu and its action get the same name, but the action is what goes into actions_,
    // because Qt shows, hides and disables a menu on the bar through its menuAction().
    const auto menu = [&](const char* name, const char* title) {
        QMenu* m = bar->addMenu(QString::fromLatin1(title));
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        actions_[m->objectName()] = m->menuAction();
        return m;
    };
    // Separators are entered by name as well, so that one can be hidden or shown later, as
    // mnuFileBlank5 is.
    const auto separator = [&](QMenu* m, const char* name) {
        QAction* s = m->addSeparator();
        s->setObjectName(QString::fromLatin1(name));
        actions_[s->objectName()] = s;
        return s;
    };

    QMenu* file = menu("mnuFile", "&File");
    addItem(file, "mnuFileNew", "&New Ladder Diagram");
    addItem(file, "mnuFileOpen", "Open &Ladder Diagram...", "Ctrl+L");
    separator(file, "mnuFileBlank1");
    addItem(file, "mnuFileNewLegend", "New Legend File");
    addItem(file, "mnuFileOpenLegend", "Open Legend File...");
    separator(file, "mnuFileBlank2");
    addItem(file, "mnuFileSaveAs", "S&ave As...", "Ctrl+A");
    addItem(file, "mnuFileSave", "&Save", "Ctrl+S");
    addItem(file, "mnuFileExportDXF", "&Export To DXF File...");
    addItem(file, "mnuFileSaveBitmap", "Save Bitmap Clip...");
    addItem(file, "mnuFileDelete", "Dele&te A File...");
    addItem(file, "mnuFileLoadAutoSave", "Load Last A&uto Save")->setEnabled(false);
    separator(file, "mnuFileBlank3");
    addItem(file, "mnuFilePrint", "&Print...", "Ctrl+P");
    addItem(file, "mnuFilePrintSetup", "P&rint Setup...");
    separator(file, "mnuFileBlank4");
    // Four fixed slots, 0 to 3, matching the loop in RebuildRecentFilesMenu. Slot 0 becomes
    // "mnuFileMRU(0)" with the caption "LastFile1", a text that is replaced before the item is
    // first made visible there.
    for (int i = 0; i < 4; ++i) {
        const std::string name = "mnuFileMRU(" + std::to_string(i) + ")";
        const std::string caption = "LastFile" + std::to_string(i + 1);
        QAction* item = addItem(file, name.c_str(), caption.c_str());
        item->setVisible(false);
        // i is captured by value, since the loop is long over when the item is chosen. The slot
        // number is bound and not a path, so the connection holds when the list of files changes.
        connect(item, &QAction::triggered, this, [this, i] { RunCommand(app_, [this, i] { openRecentFile(i); }); });
    }
    // Hidden together with the four slots above it; otherwise two separators would stand next to
    // each other before Exit.
    separator(file, "mnuFileBlank5")->setVisible(false);
    addItem(file, "mnuFileExit", "E&xit The Quellorvane");

    QMenu* edit = menu("mnuEdit", "&Edit");
    // An item that starts disabled also keeps its shortcut from firing: Ctrl+Z does nothing
    // through this action until it is enabled.
    addItem(edit, "mnuEditUndo", "Can't Undo", "Ctrl+Z")->setEnabled(false);
    addItem(edit, "mnuEditRedo", "Can't Redo", "Ctrl+Q")->setEnabled(false);
    separator(edit, "mnuEditBlank1");
    addItem(edit, "mnuEditCut", "Cu&t", "Ctrl+X")->setEnabled(false);
    addItem(edit, "mnuEditCopy", "&Copy", "Ctrl+C")->setEnabled(false);
    addItem(edit, "mnuEditPaste", "&Paste", "Ctrl+V")->setEnabled(false);
    addItem(edit, "mnuEditDelete", "&Delete", "Shift+Del")->setEnabled(false);
    separator(edit, "mnuEditBlank2");
    addItem(edit, "mnuEditOptions", "&Drawing Object Options...")->setEnabled(false);
    addItem(edit, "mnuEditInsertDelete", "&Insert/Delete Rungs And Columns...");
    separator(edit, "mnuEditBlank3");
    addItem(edit, "mnuEditSelectUnselect", "Select &All")->setEnabled(false);
    separator(edit, "mnuEditBlank4");
    addItem(edit, "mnuEditLoadTemplate", "Insert Temp&late...");
    addItem(edit, "mnuEditSaveTemplate", "Save As Te&mplate...")->setEnabled(false);
    addItem(edit, "mnuEditRenumber", "Renumber...")->setEnabled(false);

    // Goes on the bar without items; making it at this point sets its place between Edit and View.
    menu("mnuRun", "&Run");

    QMenu* view = menu("mnuView", "&View");
    addItem(view, "mnuViewSplit1", "Split Screen &Vertically");
    addItem(view, "mnuViewSplit2", "Split Screen &Horizontally");
    separator(view, "mnuViewDivider1");
    addItem(view, "mnuViewSymbolLibrary", "Display Symbol &Library");
    addItem(view, "mnuViewPanelButtons", "Display &Panel Buttons");
    addItem(view, "mnuViewVolume", "Display Volume Controls");
    separator(view, "mnuViewDivider2");
    // std::pair deduces const char* for both members, so entries with texts of different lengths
    // share one type and can stand in one braced list.
    for (const auto& [name, caption] : {std::pair{"mnuViewGrid", "Symbol &Grid"},
                                        std::pair{"mnuViewFrames", "Reference &Boxes"},
                                        std::pair{"mnuViewDrawingLayer", "&Drawing Layer"}}) {
        QAction* item = addItem(view, name, caption);
        item->setCheckable(true);
        // Ticked before ConnectMenuCommands runs at the end, so the signal this change sends does
        // not reach a command connected there.
        item->setChecked(true);
    }
    separator(view, "mnuViewDivider3");
    addItem(view, "mnuToolBar", "Hide &ToolBar");

    QMenu* options = menu("mnuOptions", "&Options");
    addItem(options, "mnuOptionsSize", "Change Diagram S&ize...");
    addItem(options, "mnuOptionsLayout", "&Diagram Options...");
    separator(options, "mnuOptionsBlank1");
    addItem(options, "mnuOptionsSetup", "&Environment Options...", "Ctrl+U");
    separator(options, "mnuOptionsBlank2");
    addItem(options, "mnuOptionsSetupSoundEffects", "&Setup Sound Effects...");
    addItem(options, "mnuOptionsUseSoundEffects", "Sound Effects Enabled")->setCheckable(true);
    separator(options, "mnuOptionsBlank3");
    addItem(options, "mnuOptionsSnapToGrid", "Snap Drawing Objects To &Grid")->setCheckable(true);

    QMenu* power = menu("mnuPowerPoints", "&Power Points");
    addItem(power, "mnuPowerAdd3PPowerPoint", "Add Three Phase &Power Point Set");
    addItem(power, "mnuPowerAdd1P2PowerPoint", "Add Single Phase, 2 Wire P&ower Point Set");
    addItem(power, "mnuPowerAdd1P3PowerPoint", "Add Single Phase, 3 Wire Po&wer Point Set");

    // A menu of its own on the bar, although its items keep the mnuPower prefix. Lookup goes by
    // the whole name alone, so the prefix says nothing about which menu holds an item.
    QMenu* transformers = menu("mnuTransformers", "Tr&ansformers");
    addItem(transformers, "mnuPowerAdd3P3SXfmr", "Add Three Phase Transformer");
    addItem(transformers, "mnuPowerAdd1PCTSXfmr", "Add Single Phase Transformer, CT Secondary, Single Winding Primary");
    addItem(transformers, "mnuPowerAdd1PPPCTSXfmr", "Add Single Phase Transformer, CT Secondary, Parallel Winding Primary");
    addItem(transformers, "mnuPowerAdd1PSPCTSXfmr", "Add Single Phase Transformer, CT Secondary, Series Winding Primary");
    addItem(transformers, "mnuPowerAdd1P2WSXfmr", "Add Single Phase Transformer, 2 Wire Secondary, Single Winding Primary");
    addItem(transformers, "mnuPowerAdd1PPP2WSXfmr", "Add Single Phase Transformer, 2 Wire Secondary, Parallel Winding Primary");
    addItem(transformers, "mnuPowerAdd1PSP2WSXfmr", "Add Single Phase Transformer, 2 Wire Secondary, Series Winding Primary");

    QMenu* components = menu("mnuElectricalComponents", "Electrical Co&mponents");
    addItem(components, "mnuAddTerminalPLCIO", "Add PLC I/O Module...");
    addItem(components, "mnuAddTerminalTerminal", "Add Terminal Strip...");
    addItem(components, "mnuAddTerminalVariableSpeed", "Add Variable Speed Drive...");
    addItem(components, "mnuAddTerminalSoftStarter", "Add Soft Starter...");

    QMenu* draw = menu("mnuDraw", "&Draw");
    // The order of the table is the order in the menu. Each name is also the item's key in
    // actions_, so changing one here changes what action() has to be asked for.
    static const std::pair<const char*, const char*> kDraw[] = {
        {"mnuDrawLine", "&Line"}, {"mnuDrawCircle", "&Circle"}, {"mnuDrawEllipse", "&Ellipse"},
        {"mnuDrawBox", "&Box"}, {"mnuDrawRectangle", "&Rectangle"}, {"mnuDrawRoundedBox", "Ro&unded Box"},
        {"mnuDrawRoundedRectangle", "R&ounded Rectangle"}, {"mnuDrawTextBox", "&Text Box"},
        {"mnuDrawPictureBox", "&Picture Box"}, {"mnuDrawPageCount", "P&age Count"}};
    for (const auto& [name, caption] : kDraw) addItem(draw, name, caption);

    QMenu* tools = menu("mnuTools", "&Tools");
    addItem(tools, "mnuToolsTechInfo", "Print Diagram &Technical Infomation");
    addItem(tools, "mnuToolsInfo", "Print Diagram &General Information");
    addItem(tools, "mnuToolsLog", "Display Circuit Simulation &Log");

    QMenu* tutorial = menu("mnuTutorial", "&BRIX");
    addItem(tutorial, "mnuTutorialLoad", "&Load An BRIX Tutorial File...");
    addItem(tutorial, "mnuTutorialAbout", "&About BRIX");

    QMenu* help = menu("mnuHelp", "&Help");
    addItem(help, "mnuHelpIndex", "&Index");
    addItem(help, "mnuHelpDownload", "Internet &Download Wizard...");
    addItem(help, "mnuHelpDailyTips", "Daily Tips...");
    addItem(help, "mnuHelpContact", "&Contacting BXR");
    // Its own access letter: I is Index's.
    addItem(help, "mnuHelpIdeas", "Ideas &Suggestions");
    addItem(help, "mnuHelpAbout", "&About The Quellorvane");

    // Comes last, when all the items above are in actions_ and can be found by name. An item added
    // below this call would not be there yet.
    ConnectMenuCommands(app_, *this);
}

// Brings the four recent-file items in line with the settings, and can be run again whenever the
// list changes. The list is compacted first, in place, so the settings themselves change. The
// separator starts hidden and is shown again by each item that becomes visible, so it appears
// exactly when at least one does: with files in slots 0 and 1, those two items and the separator
// show, and items 2 and 3 are hidden.
void MainWindow::RebuildRecentFilesMenu() {
    RecentFiles& files = app_.settings.RecentFiles;
    CompactRecentFiles(files);
    action("mnuFileBlank5")->setVisible(false);
    // Widths are measured in this font, not in the one the menu is drawn with, so the two need not
    // agree to the pixel.
    const QFontMetrics metrics(MakeFont("arial", 8, 0));
    const TextWidth width = [&](const std::string& text) {
        return static_cast<int32_t>(metrics.horizontalAdvance(QString::fromStdString(text)));
    };
    for (int i = 0; i < 4; ++i) {
        QAction* item = action(QStringLiteral("mnuFileMRU(%1)").arg(i));
        // A file gone from the list takes its item with it.
        if (files[static_cast<size_t>(i)].empty()) {
            // The item is hidden and not removed, which keeps its connection and its entry in
            // actions_ for when the slot is filled again.
            item->setVisible(false);
            continue;
        }
        // Captions count from 1 while slots count from 0: slot 0 passes 1, slot 3 passes 4.
        const std::string caption = RecentFileCaption(width, 250, i + 1, files[static_cast<size_t>(i)]);
        // Read as UTF-8, unlike the Latin-1 captions of addItem, because a path may hold
        // characters outside Latin-1.
        item->setText(QString::fromStdString(caption));
        // An empty caption hides the item even though its slot holds a path, and such an item does
        // not bring the separator back.
        item->setVisible(!caption.empty());
        if (!caption.empty()) action("mnuFileBlank5")->setVisible(true);
    }
}

}  // namespace qv::app
