#pragma once

// The start/stop circuit open for printing: into PDF files, on a 96 dpi
// screen, without the pauses between pages; the preview loaded and shown.

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/printing/print_preview_window.h"
#include "tests/app/simulation/run_fixture.h"

namespace qv::test {

// The bounding box of the dark pixels of an image.
inline QRect inkBox(const QImage& image) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (std::max({qRed(image.pixel(x, y)), qGreen(image.pixel(x, y)), qBlue(image.pixel(x, y))}) < 100) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The first page of a PDF file turned into a PNG at the screen's 96 dpi by
// pdftoppm (written as prefix.png beside the other test pictures); nothing
// when pdftoppm is not installed.
inline std::optional<QImage> firstPdfPageAt96Dpi(const std::filesystem::path& pdf, const std::filesystem::path& prefix) {
    const int rc = QProcess::execute(QStringLiteral("pdftoppm"),
                                     {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                      QStringLiteral("-singlefile"), QString::fromStdString(pdf.string()),
                                      QString::fromStdString(prefix.string())});
    if (rc != 0) return std::nullopt;
    return QImage(QString::fromStdString(prefix.string() + ".png"));
}

class PrintPreviewTest : public RunTest {
protected:
    // The start/stop circuit open, printing into PDF files on a 96 dpi screen
    // without the pauses between pages.
    void openForPrinting() {
        openCircuit();
        app->print.FilesOnly = true;
        app->print.ScreenDpi = 96;
        app->print.FirstPagePause = 0;
        app->print.NextPagePause = 0;
    }

    std::unique_ptr<app::PrintPreviewWindow> loadPreview() {
        auto preview = std::make_unique<app::PrintPreviewWindow>(*app, &window());
        EXPECT_TRUE(preview->Load());
        preview->show();
        QApplication::processEvents();
        return preview;
    }

    template <class T = QWidget>
    static T* child(QWidget& w, const char* name) {
        T* found = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static std::string text(QWidget& w, const char* name) {
        return child<QLabel>(w, name)->text().toStdString();
    }
};

}  // namespace qv::test
