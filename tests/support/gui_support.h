#pragma once

#include <cstdint>
#include <string>

class QImage;

namespace qv::test {

// Fonts and text need a QGuiApplication; the first call makes one for the
// rest of the test program (headless under QT_QPA_PLATFORM=offscreen).
void ensureGuiApplication();

// The test programs run headless whoever starts them: without a platform
// chosen in QT_QPA_PLATFORM, the application they make is offscreen. Called
// before the application is made.
void useOffscreenPlatformUnlessChosen();

// After a program's end by the system, which leaves every event loop of the
// process ending (one started later ends at once), as the program's own
// loop would: the next test's dialogs and loops run again.
void letEventLoopsRunAgain();

// Writes the image as <test output>/<name>.png for a person to look at.
void saveImage(const QImage& image, const std::string& name);

// Writes the image as <test output>/<Suite>_<Test>_<n>.png, n counting the
// pictures of the running test; every test bitmap does so when it goes.
void saveTestImage(const QImage& image);

// Counts the pixels of an exact colour (0x00BBGGRR) in a part of an image.
int32_t countColour(const QImage& image, int32_t colour, int32_t left = 0, int32_t top = 0,
                    int32_t right = -1, int32_t bottom = -1);

// The pixels in which two images differ; all of the larger one's when
// their sizes differ.
int32_t differingPixels(const QImage& a, const QImage& b);

// The pixel at (x, y) as 0x00BBGGRR, -1 outside.
int32_t colourAt(const QImage& image, int32_t x, int32_t y);

}  // namespace qv::test
