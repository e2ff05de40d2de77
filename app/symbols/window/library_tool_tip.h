#pragma once

// The tool tip of the symbol library window: the symbol's picture (its
// frames animated), its class type in the class colours and its name.

#include <QWidget>
#include <cstdint>
#include <string>

#include "app/symbols/window/library_pictures.h"

class QLabel;

namespace qv::app {

class LibraryToolTip : public QWidget {
    Q_OBJECT
public:
    explicit LibraryToolTip(QWidget* parent = nullptr);
    ~LibraryToolTip() override;

    // Sets the two texts (each with a blank either side; 8-bit, as the files
    // store them) and their colours (0x00BBGGRR) and sizes the window to
    // them.
    void SetTexts(const std::string& classText, int32_t foreColour, int32_t backColour,
                  const std::string& nameText);
    // Clears the picture to the background and draws one frame of `frames`.
    void DrawFrame(const SymbolFrames& frames, int32_t frame, int32_t background);
    void ClearPicture(int32_t background);
    // Places the window near a pointer position (global pixels), inside the
    // screen.
    void PlaceNear(QPoint pointer);

protected:
    // The pointer reaching the tip hides it, so it never covers the list.
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QWidget* panel_ = nullptr;
    QLabel* picture_ = nullptr;
    QLabel* classLabel_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    int32_t bitmap_ = 0;
    int32_t dc_ = 0;
};

}  // namespace qv::app
