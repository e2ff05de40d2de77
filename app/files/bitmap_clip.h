#pragma once

// "Save Bitmap Clip": after the command, the next press on a diagram window
// drags a rectangle, and that part of the window is saved as a Windows
// bitmap file.

#include <QImage>
#include <QRect>
#include <cstdint>
#include <string>

namespace qv::app {

class AppContext;

// The inclusive rectangle of a window's picture; with `background` 0 or
// more (0x00BBGGRR) every light-grey pixel (standard colour 7) takes that
// colour and no other pixel changes.
QImage ClipOfWindowPicture(const QImage& windowPicture, QRect rect, int32_t background);

// Saves the inclusive rectangle (window pixels) of `windowPicture` as a
// Windows bitmap file through a temporary file; errorNumber 0, or the
// run-time error number and its text (the old file then stays whole).
void SaveAreaAsBitmap(int32_t& errorNumber, std::string& errorText, const std::string& path,
                      const QImage& windowPicture, int32_t left, int32_t top, int32_t right, int32_t bottom,
                      int32_t background);

// The press that ends the clip mode, over diagram window 0 or 1: the user
// drags the rectangle (Esc gives up), chooses the file, and the clip is
// saved. The windows and menus the clip mode put aside come back whatever
// happens.
void SaveDisplayAreaAsBitmap(AppContext& app, int32_t window);

// Fills the editing hook through which the shell hands the press over.
void InstallBitmapClips(AppContext& app);

}  // namespace qv::app
