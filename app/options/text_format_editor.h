#pragma once

// One frame of the "Font" tab of the diagram options: the font, size,
// style and colour of one kind of cell text, with a sample.

#include <QGroupBox>
#include <cstdint>
#include <vector>

#include "app/core/context/app_state.h"
#include "engine/rungcore/records.h"

class QComboBox;
class QLabel;
class QToolButton;

namespace qv::app {

class FontColourSwatches;

// The 20 x 20 mark beside the TrueType fonts of a font list.
QImage TrueTypeMark();

class TextFormatEditor : public QGroupBox {
    Q_OBJECT
public:
    // `index` is the control-array index of the frame's controls (0
    // description, 1 wire id, 2 terminal id).
    TextFormatEditor(int index, const QString& caption, const std::vector<SystemFont>& fonts, FONTOPTIONS& format,
                     QWidget* parent = nullptr);

    // The controls show the format (their events change nothing meanwhile).
    void ShowFormat();
    void UpdateSample();

signals:
    // The controls were stored into the format.
    void formatChanged();

private:
    void fillSizes(const std::string& fontName);
    void storeFormat();
    void fontChosen();
    void colourPressed(QPoint at);

    int index_;
    const std::vector<SystemFont>& fonts_;
    FONTOPTIONS& format_;
    int32_t colour_ = 0;
    bool filling_ = false;
    QComboBox* font_ = nullptr;
    QComboBox* size_ = nullptr;
    QToolButton* bold_ = nullptr;
    QToolButton* italic_ = nullptr;
    QToolButton* underline_ = nullptr;
    FontColourSwatches* swatches_ = nullptr;
    QLabel* colourBox_ = nullptr;
    QLabel* sample_ = nullptr;
};

}  // namespace qv::app
