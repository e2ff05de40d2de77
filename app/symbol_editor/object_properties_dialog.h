#pragma once

// frmSymbolObjectProperties ("Display Properties"): when the selected
// objects of a symbol are drawn (editing, running, printing), whether they
// turn with the symbol, their colours and, for text boxes, the font size and
// the text. A property the objects do not share starts blank and stays as
// it is unless the user sets it.

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>

#include "app/core/util/drawing_utils.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace qv::app {

class CanvasWidget;

// Three blanks: the text is left as it is.
inline constexpr char kUnchangedText[] = "   ";

class SymbolObjectPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit SymbolObjectPropertiesDialog(QWidget* parent = nullptr);

    // The four display-bit states (0 clear, 1 set, -1 differing), the
    // palette, and the text and font-size fields (shown or not, their
    // values; a font size of -1 when the sizes differ).
    void Setup(int32_t edit, int32_t run, int32_t print, int32_t rotate, const SwatchLayout& palette,
               bool showText, const std::string& text, bool showFontSize, int32_t fontSize);
    // The common colours (-1 differing) and whether every selected object
    // is filled (1), none is (0) or both kinds are (-1).
    void SetColorLabels(int32_t fore, int32_t fill, int32_t fillProperty);
    void SetPalette();

    // The results: -1 (or three blanks) where nothing is to change.
    int32_t RetEdit() const { return results_[0]; }
    int32_t RetRun() const { return results_[1]; }
    int32_t RetPrint() const { return results_[2]; }
    int32_t RetRotate() const { return results_[3]; }
    int32_t ForeColor() const { return foreColor_; }
    int32_t FillColor() const { return fillColor_; }
    int32_t FontSize() const { return fontSize_; }
    const std::string& TextboxText() const { return text_; }

public slots:
    void reject() override;

private:
    QGroupBox* optionFrame(const char* caption, const char* name, int32_t bit);
    void showDialogColors();
    void onPalettePressed(QPoint at, Qt::MouseButton button);
    void onPaletteReleased();
    void onOk();
    void cancelAll();

    std::array<int32_t, 4> results_{-1, -1, -1, -1};
    std::array<QButtonGroup*, 4> options_{};
    int32_t foreColor_ = -1;
    int32_t fillColor_ = -1;
    int32_t fontSize_ = -1;
    std::string text_ = kUnchangedText;
    bool fillShown_ = true;
    bool skipRelease_ = false;
    SwatchLayout palette_{};

    CanvasWidget* paletteBox_ = nullptr;
    QLabel* instructions_ = nullptr;
    QLabel* borderLabel_ = nullptr;
    QLabel* borderSwatch_ = nullptr;
    QLabel* fillLabel_ = nullptr;
    QLabel* fillSwatch_ = nullptr;
    QGroupBox* fontFrame_ = nullptr;
    QComboBox* fontSizes_ = nullptr;
    QGroupBox* textFrame_ = nullptr;
    QLineEdit* textBox_ = nullptr;
    QWidget* fieldsRow_ = nullptr;
};

}  // namespace qv::app
