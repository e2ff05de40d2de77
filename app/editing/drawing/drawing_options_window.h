#pragma once

// frmDrawingToolOptions: the floating window of the drawing layer. In tool
// mode it shows and edits what the next object drawn gets; in selection
// mode the properties the selected objects share, and changes them on all
// of them. A fixed column holds the commands for the selection (edit
// lines, next object, order, size and position buttons that repeat while
// held, "Grouped", "Locked"); below it the sections that fit: line style,
// text and font, background, colours, picture, auto resize. With nothing
// to show it shows a message instead.

#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/editing/drawing/repeat_stepper.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;
class QToolButton;

namespace qv::app {

class AppContext;
class KeyboardLending;
class SwatchPalette;
class TextBox;

// What the window was last filled with: a tool's options, the selected
// objects' or its message.
struct DrawingOptionsShown {
    int32_t Flag = -1;             // 1 filled (Setup), -1 the message
    int32_t Tool = 0;              // filled for a tool: its type
    std::vector<int32_t> Objects;  // filled for a selection: its objects
    int32_t Message = 0;           // the message's kind
    bool operator==(const DrawingOptionsShown&) const = default;
};

class DrawingToolOptionsWindow : public QWidget {
    Q_OBJECT
public:
    DrawingToolOptionsWindow(AppContext& app, QWidget* owner);
    ~DrawingToolOptionsWindow() override;

    // One-time preparation after the window was made.
    void InitializeFormAndControls();
    // Fills the window for the drawing tool or the selection.
    void Setup();
    // The message instead of everything else: kind 1 "Mixed Symbol Cells
    // And Drawing Objects", else "No Drawing Objects Selected".
    void ResetToNoSection(int32_t kind);
    // 1 after Setup, -1 after ResetToNoSection.
    int32_t ShownFlag() const { return shown_.Flag; }
    // Stores what was typed into the text box and waits for the text-entry
    // timer, on the selected text boxes it was typed for, at once. The
    // typing ends there: the box's own undo goes back no further.
    void StoreTypedText();
    // The same while the typing goes on, as the timer does: the box's undo
    // still reaches what was typed before.
    void StoreTypedTextSoFar();
    const DrawingOptionsShown& Shown() const { return shown_; }

    void SetColorLabels(int32_t fore, int32_t fill, int32_t fillProperty);
    void SetForeColorLabel(int32_t colour);
    void SetFillColorLabel(int32_t colour, int32_t property);
    void SetAllLineStyleOptionsEnable(bool enabled);
    void ClearAllLineStyleOptions();
    void SetPasteMenuEnable();
    // Starts the hover timer.
    void EnableForm();

    // --- hover looks of the column's items; nothing for i < 0
    void SetMenuLine(int32_t i);
    void ResetMenuLine(int32_t i);
    void SetZorderButton(int32_t i);
    void SetNextObjectButton(int32_t i);
    void SetSizeButton(int32_t i);
    void SetMoveButton(int32_t i);
    void ResetZorderButtons(int32_t i);
    void ResetNextObjectButtons(int32_t i);
    void ResetSizeButtons(int32_t i);
    void ResetMoveButtons(int32_t i);
    void ResetAllMenuLines();
    void ResetAllZorderButtons();
    void ResetAllNextObjectButtons();
    void ResetAllSizeButtons();
    void ResetAllMoveButtons();
    // The index of the item of a group that is this widget, -1 none.
    int32_t IsValidMenuHwnd(const QWidget* widget) const;
    int32_t IsValidZorderButtonHwnd(const QWidget* widget) const;
    int32_t IsValidNextObjectButtonHwnd(const QWidget* widget) const;
    int32_t IsValidSizeButtonHwnd(const QWidget* widget) const;
    int32_t IsValidMoveButtonHwnd(const QWidget* widget) const;

    // --- the size buttons' pictures and places
    void SetSizeButtonMainImages(int32_t mode, bool sizeEnabled, int32_t proportional);
    void SetSizeButtonPositions(bool sizeEnabled, int32_t proportional, bool force);
    void SetSizeButtonImages(int32_t proportional, bool force);

    // One tick of the hover timer.
    void HoverTick();
    bool HoverTimerActive() const;

    // The widget under the pointer for the hover timer (tests give their
    // own); empty: the one under the mouse cursor.
    std::function<QWidget*()> WidgetUnderPointer;

    RepeatStepper& repeater() { return repeater_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // --- building (drawing_options_window.cpp)
    void buildColumn();
    void buildSections();
    void layOutWindow(bool fromSetup);
    void scrolled(int value);
    void storePlacement();

    // --- filling (drawing_options_setup.cpp)
    void setupSelection(int32_t& mode, int32_t& proportional, bool& sizeEnabled);
    void setupTool(int32_t& mode);
    void showTextValues(int32_t mode);
    void arrangeSections(int32_t mode, int32_t count);
    void showAlignment(int32_t alignment);
    void showStyleButton(QToolButton* button, int32_t state, int which);
    void fillSizeList(const std::string& font);
    void prepareSizeList();

    // --- property controls (drawing_options_properties.cpp)
    void connectProperties();
    void paletteClicked(int32_t colour, bool left);
    void fillTypeChosen(int32_t type);
    void lineStyleChosen(int32_t style);
    void autoResizeChanged();
    void lockedChanged();
    void groupedChanged();
    void textChanged();
    bool textBoxEvent(QEvent* event);
    void tellUnkeptCharactersOnce();
    void textEntryTimeout();
    void fontChosen();
    void sizeChosen();
    void styleToggled(int which);
    void horizontalAlignment(int32_t option);
    void verticalAlignment(int32_t option);
    void loadPicture();
    void alignAxis(int32_t mask, int32_t bits);
    bool textTool() const;

    // --- the column's commands (drawing_options_commands.cpp)
    bool columnPress(QWidget* widget, int button);
    bool columnRelease(QWidget* widget);
    void menuLinePressed(int32_t line);
    void menuLineReleased(int32_t line);
    void repeatPressed(QToolButton* button, std::function<void()> step, float interval);
    void setHover(QWidget* widget, bool hover);

    AppContext& app_;
    bool filling_ = false;
    // The text shown has had its unkept characters told (once for each text
    // the window shows).
    bool unkeptTold_ = false;
    DrawingOptionsShown shown_;
    // Values last shown, -1 none or mixed.
    int32_t foreColor_ = -1, fillColor_ = -1, fillProperty_ = -1, convertible_ = 0, lineStyle_ = -1;
    int32_t autoResize_ = -1, fontIndex_ = -1, fontSize_ = -1, bold_ = -1, italic_ = -1, underline_ = -1;
    int32_t alignment_ = -1;
    std::string fontName_;
    bool fillEnabled_ = false, lineEnabled_ = false, colourEnabled_ = false, textEnabled_ = false;
    bool menuEnabled_ = false, nextEnabled_ = false, orderEnabled_ = false, sizeEnabled_ = false;
    bool pictureEnabled_ = false;

    // Hover and layout keys.
    int32_t hoveredLine_ = -1, hoveredNext_ = -1, hoveredOrder_ = -1, hoveredSize_ = -1, hoveredMove_ = -1;
    std::array<int32_t, 3> pictureKey_{-2, -2, -2};
    std::array<int32_t, 2> layoutKey_{-2, -2};
    int32_t arrowKey_ = -2;
    bool layoutDone_ = false;
    bool pressed_ = false;

    // Controls.
    QFrame* inner_ = nullptr;                 // Picture2(0)
    QFrame* column_ = nullptr;                // Picture2(1)
    std::array<QFrame*, 6> sections_{};       // Picture2(2..7)
    QFrame* messageFrame_ = nullptr;          // ssframe1
    QLabel* message_ = nullptr;               // SSPanel1(4)
    std::array<QToolButton*, 5> menuIcons_{};
    std::array<QLabel*, 5> menuCaptions_{};
    std::array<QFrame*, 5> menuBackgrounds_{};
    std::array<QToolButton*, 2> nextButtons_{};
    QCheckBox* visibleOnly_ = nullptr;
    QCheckBox* textBoxesOnly_ = nullptr;
    std::array<QToolButton*, 2> orderButtons_{};
    std::array<QToolButton*, 8> sizeButtons_{};
    std::array<QLabel*, 2> framePictures_{};  // imgMainResize(0..1)
    std::array<QToolButton*, 4> moveButtons_{};
    QCheckBox* grouped_ = nullptr;
    QCheckBox* locked_ = nullptr;
    std::array<QRadioButton*, 5> lineOptions_{};
    std::array<QLabel*, 5> sampleLines_{};
    TextBox* text_ = nullptr;
    KeyboardLending* textLending_ = nullptr;  // whether the keyboard leaving text_ ends its typing
    std::array<QComboBox*, 2> fontLists_{};
    QComboBox* sizeList_ = nullptr;
    QLabel* sizeLabel_ = nullptr;
    QToolButton* boldButton_ = nullptr;
    QToolButton* italicButton_ = nullptr;
    QToolButton* underlineButton_ = nullptr;
    std::array<QRadioButton*, 3> horizontal_{};
    std::array<QRadioButton*, 3> vertical_{};
    QLabel* trueTypeMark_ = nullptr;
    std::array<QRadioButton*, 2> fillTypes_{};
    SwatchPalette* palette_ = nullptr;
    QLabel* borderPanel_ = nullptr;  // SSPanel1(1)
    QLabel* fillPanel_ = nullptr;    // SSPanel1(2)
    std::array<QLabel*, 2> colourLabels_{};
    QPushButton* loadPicture_ = nullptr;
    QCheckBox* autoResizeBox_ = nullptr;
    QScrollBar* scroll_ = nullptr;
    QTimer* hoverTimer_ = nullptr;  // Timer1
    QTimer* textEntry_ = nullptr;   // tmrTextEnter
    RepeatStepper repeater_;
};

// Swatch of the sixteen standard colours; a press reports the colour under
// it (left or right button) and outlines that swatch until the release.
class SwatchPalette : public QWidget {
    Q_OBJECT
public:
    explicit SwatchPalette(QWidget* parent);
    ~SwatchPalette() override;

signals:
    void colourPressed(int colour, bool left);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int32_t bitmap_ = 0, dc_ = 0;
    int32_t outlined_ = -1;
};

}  // namespace qv::app
