#pragma once

// The 43 class pictures of the class-type chooser, 27 x 27 pixels each,
// drawn at run time from the shipped standard library: picture p shows the
// standard symbol of the first class row that the chooser's picture table
// gives picture p.

#include <QImage>
#include <array>
#include <filesystem>
#include <vector>

#include "app/symbols/window/class_chooser_rows.h"

namespace qv::app {

inline constexpr int32_t kClassPictureCount = 43;
inline constexpr int32_t kClassPictureSize = 27;
inline constexpr char kStandardLibraryFileName[] = "STANDARD.SLB";

// Pictures 1..43 (element 0 unused); a picture whose class has no symbol in
// the library, or a library that cannot be read, stays blank (white).
std::array<QImage, kClassPictureCount + 1> DrawClassPictures(
    const std::vector<ClassChooserRow>& rows, const std::filesystem::path& standardLibrary);

}  // namespace qv::app
