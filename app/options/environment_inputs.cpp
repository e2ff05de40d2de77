// The environment options' controls at work: the number boxes and their
// spin buttons, the grid sample and colour, the crossover choices, the zoom
// window, the scheme preview and the file buttons of new diagrams.

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <filesystem>

#include "app/core/context/app_context.h"
#include "app/core/context/global_constants.h"
#include "app/core/util/color_schemes.h"
#include "app/core/util/color_utils.h"
#include "app/core/util/messages.h"
#include "app/core/util/path_text.h"
#include "app/core/util/qb_colors.h"
#include "app/core/widgets/box_value_taking.h"
#include "app/files/file_utilities.h"
#include "app/options/crossover_pictures.h"
#include "app/options/environment_options_dialog.h"
#include "app/simulation/power_display.h"
#include "app/simulation/power_switch_pictures.h"
#include "platform/files/read_problem.h"

namespace qv::app {

namespace {

// Packs red into the low byte, green into the next and blue above them, and drops the alpha. An
// orange of 255, 128, 0 becomes 255 + 128 * 256 = 33023.
int32_t colourValue(const QColor& colour) { return colour.red() | (colour.green() << 8) | (colour.blue() << 16); }

// Replaces a refused entry and keeps the user in the box. The whole text is selected, so the next
// key typed overwrites it.
void putBack(QLineEdit* box, int32_t value) {
    box->setText(QString::number(value));
    box->selectAll();
    box->setFocus();
}

bool isEnter(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

}  // namespace

// The map is keyed by the box itself, so watching the same box again replaces its check. The check
// runs from eventFilter, with the box's text as it then stands.
void EnvironmentOptionsDialog::watchBox(QLineEdit* box, std::function<void()> check) {
    focusChecks_[box] = std::move(check);
    box->installEventFilter(this);
}

// Returning true swallows an event. Whatever is not dealt with here, and also a focus loss that
// ran a check, goes on to QDialog and then to the widget.
bool EnvironmentOptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // A picture stands for the option beside it.
        for (size_t n = 0; n < crossoverPictures_.size(); ++n) {
            if (watched != crossoverPictures_[n]) continue;
            // Pictures 0 and 1 belong to the connected choices, 2 and 3 to the others: picture 3
            // gives notConnected_[3 - 2], the second one.
            QRadioButton* choice = n < 2 ? connected_[n] : notConnected_[n - 2];
            // click() is used because crossoverChosen hangs on the clicked signal, which
            // setChecked() does not send.
            if (choice->isEnabled()) choice->click();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        for (QRadioButton* choice : powerType_)
            if (watched == choice && isEnter(key)) {
                // Enter on a power type only moves on to Ok. Let through, the key would reach the
                // dialog and could press its default button.
                ok_->setFocus(Qt::TabFocusReason);
                return true;
            }
        // Enter in a grid box checks it as leaving the box does.
        if ((watched == gridWidth_ || watched == gridHeight_) && isEnter(key)) {
            // This relies on loadValues having registered both grid boxes: an unregistered one
            // would yield an empty function, and calling that throws. The key is swallowed so that
            // Enter does not also press the dialog's default button.
            focusChecks_[watched]();
            return true;
        }
    }
    // A check may open a message box and move the focus back, which sends further focus events.
    // While checking_ is set those start no second check.
    if (event->type() == QEvent::FocusOut && !checking_) {
        const auto found = focusChecks_.find(watched);
        // Cancel pressed does not check the box either.
        if (found != focusChecks_.end() &&
            LeavingTakesValue(*static_cast<QWidget*>(watched), *static_cast<QFocusEvent*>(event)) &&
            QApplication::focusWidget() != cancel_) {
            checking_ = true;
            found->second();
            checking_ = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Returns true when the number may stay. Otherwise it tells why, puts a usable number back and
// returns false, which okClicked takes as a reason to stay open. Text that is no number reads as 0
// and gets the first message.
bool EnvironmentOptionsDialog::checkSizeBox(QLineEdit* box) {
    const bool rungs = box == size_[0];
    const int32_t value = box->text().toInt();
    const int32_t most = rungs ? maxima_.Rungs : maxima_.Columns;
    constexpr int32_t style = mb::kOk | mb::kIconExclamation;
    if (value == 0) {
        ShowMessage(rungs ? "Not a valid rung number." : "Not a valid column number.", style);
    } else if (value > most) {
        ShowMessage(tooLargeSize(rungs), style);
    } else {
        return true;
    }
    // The number of the opening comes back, unless the layout cannot hold it.
    const int32_t opened = rungs ? openedRungs_ : openedColumns_;
    // With 40 at opening and a maximum of 25 the box gets 25. The inner max keeps the upper bound
    // at 1 or more, since std::clamp needs bounds in order even when the layout yields a maximum
    // of 0.
    putBack(box, std::clamp(opened, 1, std::max(most, 1)));
    return false;
}

std::string EnvironmentOptionsDialog::tooLargeSize(bool rungs) const {
    const int32_t most = rungs ? maxima_.Rungs : maxima_.Columns;
    return "The Diagram Layout Format type selected only supports up to " + std::to_string(most) +
           (rungs ? " rungs. Select a Diagram Layout Format with smaller vertical spacing if you wish to increase "
                    "this number."
                  : " columns. Select a Diagram Layout Format with smaller horizontal spacing if you wish to "
                    "increase this number.");
}

std::string EnvironmentOptionsDialog::validNumbers(int32_t lowest, int32_t highest) {
    return "Valid numbers are " + std::to_string(lowest) + " to " + std::to_string(highest);
}

// Both ends are valid. For 2 to 50, a typed 75 becomes 50 and an empty box, read as 0, becomes 2.
// A number too long for an int also reads as 0, so it ends at the lowest value, not the highest.
// The value returned is the one the box now shows.
int32_t EnvironmentOptionsDialog::keepInRange(QLineEdit* box, int32_t lowest, int32_t highest) {
    const int32_t value = box->text().toInt();
    if (value >= lowest && value <= highest) return value;
    ShowMessage(validNumbers(lowest, highest), mb::kOk | mb::kIconInformation);
    const int32_t kept = value < lowest ? lowest : highest;
    putBack(box, kept);
    return kept;
}

// stored refers to gridX_ or gridY_. It has to be set before the drawing, because the sample is
// made from those members and not from the boxes' text.
void EnvironmentOptionsDialog::checkGridBox(QLineEdit* box, int32_t& stored) {
    stored = keepInRange(box, 2, 50);
    drawGridSample();
}

// The background comes from scheme slot 0 of the settings, where showScheme puts a previewed
// scheme, so the sample follows the preview once it is redrawn.
void EnvironmentOptionsDialog::drawGridSample() {
    const QColor background = BgrColor(app_.settings.ColorSchemes[0].Slot[kSchemeBackgroundWord]);
    gridSample_->setPixmap(
        QPixmap::fromImage(DrawSnapGridSample(gridX_, gridY_, gridColour_, background, QSize(150, 150))));
}

void EnvironmentOptionsDialog::chooseGridColour() {
    QColorDialog dialog(this);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    // Each opening of the options starts the colour dialog at black.
    dialog.setCurrentColor(QColor(0, 0, 0));
    // Cancel in the colour dialog leaves both the colour and the sample as they were.
    if (dialog.exec() != QDialog::Accepted) return;
    // Kept in the dialog only; the engine gets the colour in applySettings.
    gridColour_ = colourValue(dialog.selectedColor());
    drawGridSample();
}

// Brings the radio buttons and the fourth picture in line with the two stored styles, and the
// styles in line with what can be chosen. A connection style other than 1 counts as 0.
void EnvironmentOptionsDialog::showCrossovers() {
    if (showingCrossovers_) return;
    // While this is set crossoverChosen returns at once, so changes made to the buttons here
    // cannot alter the styles halfway through.
    showingCrossovers_ = true;
    if (xoverConnection_ == 1) {
        connected_[1]->setChecked(true);
        notConnected_[1]->setEnabled(true);
        crossoverPictures_[3]->setPixmap(
            QPixmap::fromImage(DrawCrossoverPicture(CrossoverPicture::PlainCrossing, false)));
        notConnected_[xoverNoConnection_ != 0 ? 1 : 0]->setChecked(true);
    } else {
        // Plain connections leave only the hop for lines that do not connect.
        xoverConnection_ = 0;
        xoverNoConnection_ = 0;
        connected_[0]->setChecked(true);
        notConnected_[0]->setChecked(true);
        notConnected_[1]->setEnabled(false);
        crossoverPictures_[3]->setPixmap(
            QPixmap::fromImage(DrawCrossoverPicture(CrossoverPicture::PlainCrossing, true)));
    }
    // Read back from the button so that the style ends as 0 or 1: a stored 5 beside connection
    // style 1 becomes 1.
    xoverNoConnection_ = notConnected_[1]->isChecked() ? 1 : 0;
    showingCrossovers_ = false;
}

// The style is stored first and then corrected by showCrossovers. Choosing connection style 0
// while the other style is 1 therefore sets the other back to 0 too.
void EnvironmentOptionsDialog::crossoverChosen(bool connection, int32_t style) {
    if (showingCrossovers_) return;
    (connection ? xoverConnection_ : xoverNoConnection_) = style;
    showCrossovers();
}

void EnvironmentOptionsDialog::showZoomEnabled(bool enabled) { zoomOptions_->setEnabled(enabled); }

void EnvironmentOptionsDialog::schemeChosen(int index) {
    // The list also reports changes while it is being filled, and -1 when nothing is selected;
    // neither may load a scheme.
    if (!schemeListLive_ || index < 0 || index >= static_cast<int>(schemes_.size())) return;
    const std::string& name = schemes_[static_cast<size_t>(index)].Name;
    const std::filesystem::path file = SchemesFileInUse(app_.shell.ColorSchemesFilePath, app_.shell.DataFolder);
    SCHEMEINFO chosen{};
    // Any result but 0 counts as a failure. The default colours then fill the same structure, so
    // the steps below work on a complete scheme either way.
    if (ReadColorScheme(file, FindColorScheme(file, name), chosen) != 0) {
        ShowMessage("An error occurred while loading the color scheme '" + name +
                        "'. Default colors will be loaded instead.",
                    mb::kOk | mb::kIconInformation, "Color Scheme Error");
        SetOriginalColorScheme(chosen);
    }
    NormalizeSchemeColors(chosen);
    previewScheme_ = chosen;
    // This changes the settings and the engine at once, not just the dialog. savedScheme_ stays
    // untouched, so Cancel can go back to it. The grid sample must be drawn afterwards, as it
    // reads its background from the settings.
    showScheme(previewScheme_);
    drawGridSample();
}

// Kind 13 means the template and any other kind the legend. These numbers select the file dialog;
// they are not the header kinds 7 and 6 that the chosen file is tested against below.
void EnvironmentOptionsDialog::browseFile(int32_t kind) {
    const bool isTemplate = kind == 13;
    FileDialogState& entry = isTemplate ? templateEntry_ : legendEntry_;
    QCheckBox* check = isTemplate ? includeTemplate_ : includeLegend_;
    QLabel* panel = isTemplate ? templatePanel_ : legendPanel_;
    std::string& kept = isTemplate ? templatePath_ : legendPath_;
    const FileDialogResult chosen = app_.editingHooks.ChooseFile(
        this, FileDialogRequestFrom(kind, entry, app_.settings.DiagramFileExtension, app_.shell.WorkFolder.string()));
    if (chosen.Cancel == 0) {
        // The name and folder are remembered even if the file is refused below, so the next file
        // dialog request is built from them. The settings get them only with Ok.
        entry.FileName = chosen.RetName;
        entry.Folder = chosen.RetPath;
        const std::string path = CombinePath(chosen.RetPath, chosen.RetName);
        int32_t error = 0;
        std::string description;
        const int32_t wanted = isTemplate ? 7 : 6;
        if (CheckDataFileHeader(error, path, description) == wanted) {
            kept = path;
            panel->setText(QString::fromStdString(" " + description));
            check->setChecked(true);
            check->setEnabled(true);
        } else {
            // A link at the name that leads to no file is there: told what it is.
            std::error_code missing;
            // The reasons are tried from the plainest on: nothing at that path, then a file that
            // cannot be read, and last a readable file of the wrong kind.
            if (!std::filesystem::exists(std::filesystem::symlink_status(path, missing)))
                ShowMessage("The file '" + path + "' does not exist.", mb::kOk | mb::kIconExclamation);
            else if (const std::string why =
                         cannotReadMessage(path, error != 0 ? error : readProblemOf(path, UINT64_MAX), "");
                     !why.empty())
                ShowMessage(why, mb::kOk | mb::kIconExclamation);  // not a file, or not one to be read
            else
                ShowMessage("The file '" + path + (isTemplate ? "' is either not a template file or it is corrupted."
                                                              : "' is either not a legend file or it is corrupted."),
                            mb::kOk | mb::kIconExclamation);
            // A refused file also discards the one accepted before it, so the tick, the panel and
            // the path cannot speak of different files.
            check->setChecked(false);
            check->setEnabled(false);
            panel->clear();
            kept.clear();
        }
    }
    // Reached after Cancel as well. The panel holds a blank plus the description, so a file with
    // an empty description also counts as no text here, and its box is unticked and disabled.
    if (panel->text().trimmed().isEmpty()) {
        check->setChecked(false);
        check->setEnabled(false);
    }
    capSizesAfterButtons();
}

// loadValues disables file buttons 0 and 3 while the matching hook is empty.
void EnvironmentOptionsDialog::runSoundWindow(bool volume) {
    CallHook(volume ? app_.editingHooks.RunVolumeControls : app_.editingHooks.RunSoundChannelSetup,
             static_cast<QWidget*>(this), 0);
    capSizesAfterButtons();
}

// Lowers without a message, unlike checkSizeBox: with a maximum of 30, a 45 turns into 30. Text
// that is no number reads as 0 and stays for Ok to refuse.
void EnvironmentOptionsDialog::capSizesAfterButtons() {
    const int32_t most[2] = {maxima_.Rungs, maxima_.Columns};
    for (size_t i = 0; i < 2; ++i)
        if (size_[i]->text().toInt() > most[i]) size_[i]->setText(QString::number(most[i]));
}

void EnvironmentOptionsDialog::showPowerSwitchPreview() {
    const int32_t labelType = powerLabel_[1]->isChecked() ? 1 : 0;
    const int32_t indicatorType = powerIndicator_[1]->isChecked() ? 1 : 0;
    // The switch off and on, each under its indicator, as the main window
    // shows them.
    constexpr int kGap = 10, kLampHeight = 9, kTop = kLampHeight + 4;
    QImage sample(2 * kPowerSwitchPictureWidth + kGap, kTop + kPowerSwitchPictureHeight,
                  QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the gap and the space around the lamps are never
    // painted, so it has to be cleared first.
    sample.fill(Qt::transparent);
    QPainter painter(&sample);
    for (int32_t state = 0; state <= 1; ++state) {
        // State 0 is drawn at the left edge, state 1 one picture width plus the gap of 10 further
        // right.
        const int x = state * (kPowerSwitchPictureWidth + kGap);
        const QRect lamp(x + 2, 0, kPowerSwitchPictureWidth - 4, kLampHeight);
        painter.fillRect(lamp, QBQColor(PowerStateColourIndex(state, indicatorType)));
        painter.setPen(QColor(64, 64, 64));
        // A one pixel pen draws the frame one pixel beyond the rectangle's width and height; the
        // adjustment keeps it on the lamp.
        painter.drawRect(lamp.adjusted(0, 0, -1, -1));
        painter.drawImage(x, kTop, PowerSwitchPicture(PowerSwitchPictureNumber(labelType, state)));
    }
    // Painting must be finished before the image is turned into a pixmap.
    painter.end();
    powerPreview_->setPixmap(QPixmap::fromImage(sample));
}

}  // namespace qv::app
