/*
 * Helpers for tests that draw: they make the one application object, save pictures and compare
 * pixels. The pixel counts by colour rest on colourAt, so they share its colour order and its
 * answer for points outside the image.
 */
#include "tests/support/gui_support.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QTimer>
#include <algorithm>

#include "tests/support/temp_folder.h"

namespace qv::test {

void useOffscreenPlatformUnlessChosen() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

void ensureGuiApplication() {
    // Any application that already exists is kept, whatever its kind.
    if (QCoreApplication::instance()) return;
    useOffscreenPlatformUnlessChosen();
    // Qt keeps referring to argc and argv while the application lives, so they are static too.
    static int argc = 1;
    static char name[] = "quellorvane-tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

void saveImage(const QImage& image, const std::string& name) {
    const auto file = testOutputFolder() / (name + ".png");
    image.save(QString::fromStdString(file.string()));
}

void saveTestImage(const QImage& image) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test || image.isNull()) return;
    static std::string lastTest;
    static int count = 0;
    const std::string name = std::string(test->test_suite_name()) + "_" + test->name();
    // The number starts again at 1 when the test's name changes, and a picture saved outside a
    // test is skipped above.
    count = name == lastTest ? count + 1 : 1;
    lastTest = name;
    std::string file = name + "_" + std::to_string(count);
    // Names of parameterised tests contain slashes, which would otherwise be taken as folders.
    for (char& c : file)
        if (c == '/') c = '_';
    saveImage(image, file);
}

int32_t colourAt(const QImage& image, int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return -1;
    const QRgb p = image.pixel(x, y);
    // QRgb holds red in the high colour byte; here it goes to the low one, so pure red gives
    // 0x000000FF.
    return static_cast<int32_t>(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
}

int32_t differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return std::max(a.width() * a.height(), b.width() * b.height());
    int32_t n = 0;
    for (int32_t y = 0; y < a.height(); ++y)
        for (int32_t x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

int32_t countColour(const QImage& image, int32_t colour, int32_t left, int32_t top, int32_t right,
                    int32_t bottom) {
    // A negative edge means the last column or row. Both edges are included, and points outside
    // give -1, which matches no 0x00BBGGRR colour.
    if (right < 0) right = image.width() - 1;
    if (bottom < 0) bottom = image.height() - 1;
    int32_t n = 0;
    for (int32_t y = top; y <= bottom; ++y)
        for (int32_t x = left; x <= right; ++x)
            if (colourAt(image, x, y) == colour) ++n;
    return n;
}

void letEventLoopsRunAgain() {
    // The timer fires only once exec runs below, so the loop starts, which clears the ending
    // state, and then leaves at once. It needs an existing application.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

}  // namespace qv::test
