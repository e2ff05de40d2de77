#pragma once

// What the report tests share: a writer that keeps what a report writes,
// a started program with a circuit of relays, selectors and a motor, and
// reading printed PDF files back as text.

#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/reports/report_writer.h"
#include "tests/app/simulation/run_fixture.h"

namespace qv::test {

// One line or row as a report wrote it; a row's cells joined by '|'.
struct WrittenLine {
    std::string Text;
    bool IsRow = false;
    app::ReportFont Font;
    int32_t Colour = 0;
    int32_t X = 0;
    std::vector<int32_t> Edges;
};

class RecordingWriter : public app::ReportWriter {
public:
    static constexpr int32_t kAverageWidth = 10;

    void SetFont(const app::ReportFont& font) override { font_ = font; }
    void SetColour(int32_t colour) override { colour_ = colour; }
    int32_t AverageCharWidth() const override { return kAverageWidth; }
    // Every character one average width wide.
    int32_t TextWidth(const std::string& text) const override {
        return static_cast<int32_t>(text.size()) * kAverageWidth;
    }
    int32_t RightEdge() const override { return right; }
    void Line(int32_t x, const std::string& text) override { lines.push_back({text, false, font_, colour_, x, {}}); }
    void Row(const std::vector<int32_t>& edges, const std::vector<std::string>& texts) override {
        std::string joined;
        for (size_t i = 0; i < texts.size(); ++i) joined += (i ? "|" : "") + texts[i];
        lines.push_back({joined, true, font_, colour_, edges.empty() ? 0 : edges[0], edges});
    }
    void Skip(int32_t n) override {
        for (int32_t i = 0; i < n; ++i) lines.push_back({"", false, font_, colour_, 0, {}});
    }
    void Progress(int32_t percent) override { progress.push_back(percent); }

    // The index of the first line with exactly this text, -1 none.
    int32_t find(const std::string& text) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].Text == text) return static_cast<int32_t>(i);
        return -1;
    }

    std::vector<WrittenLine> lines;
    std::vector<int32_t> progress;
    int32_t right = 3000;

private:
    app::ReportFont font_;
    int32_t colour_ = 0;
};

// The PDF's text as pdftotext gives it (with `options` such as -layout or
// -bbox); empty when the tool is missing.
inline std::string pdfText(const std::filesystem::path& pdf, const QStringList& options = {}) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               QStringList(options) << QString::fromStdString(pdf.string()) << QStringLiteral("-"));
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return {};
    return tool.readAllStandardOutput().toStdString();
}

inline bool havePdfToText() {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-v")});
    return tool.waitForFinished(20000) && tool.exitStatus() == QProcess::NormalExit;
}

// The text with every run of blanks made one blank.
inline std::string collapseBlanks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
}

// A word of a PDF page with its box, in points from the page's top left.
struct PdfWord {
    int32_t Page;
    double XMin, YMin, XMax, YMax;
    std::string Text;
};
struct PdfPage {
    double Width, Height;
};

// The pages and words of `pdftotext -bbox`.
struct PdfWords {
    explicit PdfWords(const std::filesystem::path& pdf) {
        const QString html = QString::fromStdString(pdfText(pdf, {QStringLiteral("-bbox")}));
        static const QRegularExpression item(
            QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([0-9.]+)\" "
                           "yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
        for (auto match = item.globalMatch(html); match.hasNext();) {
            const auto m = match.next();
            if (!m.captured(1).isEmpty()) {
                pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble()});
                continue;
            }
            words.push_back({static_cast<int32_t>(pages.size()), m.captured(3).toDouble(), m.captured(4).toDouble(),
                             m.captured(5).toDouble(), m.captured(6).toDouble(), m.captured(7).toStdString()});
        }
    }

    // The first word of this text (on the line at `row` when given).
    const PdfWord* find(const std::string& text, const PdfWord* row = nullptr) const {
        for (const PdfWord& w : words)
            if (w.Text == text && (!row || (w.Page == row->Page && std::abs(w.YMin - row->YMin) < 1.0))) return &w;
        return nullptr;
    }

    // The positions a selector table row marks with "x": the row of the
    // word `row`, the numbers of the header row above it.
    std::vector<int32_t> markedPositions(const PdfWord* row) const {
        if (!row) return {};
        // The nearest "Pos:" header above the row.
        const PdfWord* header = nullptr;
        for (const PdfWord& w : words)
            if (w.Text == "Pos:" && w.Page == row->Page && w.YMin < row->YMin && (!header || w.YMin > header->YMin))
                header = &w;
        if (!header) return {};
        std::vector<int32_t> marked;
        for (const PdfWord& x : words) {
            if (x.Text != "x" || x.Page != row->Page || std::abs(x.YMin - row->YMin) >= 1.0) continue;
            for (const PdfWord& number : words)
                if (number.Page == header->Page && std::abs(number.YMin - header->YMin) < 1.0 &&
                    number.XMin > header->XMin && std::abs(number.XMin - x.XMin) < 1.0)
                    marked.push_back(std::stoi(number.Text));
        }
        return marked;
    }

    // The gap between a word and the next one on its line, in points; -1
    // when either is missing.
    double gapAfter(const std::string& text, const std::string& next) const {
        const PdfWord* left = find(text);
        const PdfWord* right = left ? find(next, left) : nullptr;
        return left && right ? right->XMin - left->XMax : -1;
    }

    std::vector<PdfPage> pages;
    std::vector<PdfWord> words;
};

// A started program with the report circuit open: relay CR1 (an off-delay
// timer, 2.5 s) on rung 3, column 5 with two contacts; a three-position
// selector SEL with a contact closed in positions 1 and 3; motor PUMP with
// a reaction switch of 1.5 s and 0.25 s; lamp L1 without anything assigned.
class ReportTest : public RunTest {
protected:
    const simtest::Cell coil{3, 1, 5}, delayed{4, 1, 2}, instant{5, 1, 2}, selector{1, 1, 2}, selected{2, 1, 3},
        motorCell{6, 1, 5}, reaction{6, 1, 3}, lamp{7, 1, 5};

    void SetUp() override {
        RunTest::SetUp();
        locale_ = QLocale();
    }
    void TearDown() override {
        QLocale::setDefault(locale_);
        RunTest::TearDown();
    }

    // `extraRelays` control relays CR101, CR102, ... follow on rungs of
    // their own, without contacts.
    std::string buildReportCircuit(int32_t extraRelays = 0) {
        simtest::Ladder ladder{8 + extraRelays, 6, &loadShippedClasses};
        ladder.place(coil, extractStandard("Timer Relay"), 0, "CR1");
        ladder.setDelays(coil, 0.0f, 2.5f);
        ladder.place(delayed, extractStandard("NO Timed Opening Contact"), 0, "CR1-A");
        ladder.place(instant, extractStandard("NC Contact"), 0, "CR1-B");
        ladder.assign(coil, {{delayed, CLASS_CONTACT_NO, 1}, {instant, CLASS_CONTACT_NC, 0}});
        ladder.place(selector, extractStandard("3-Position Selector"), 0, "SEL");
        ladder.place(selected, extractStandard("NO Contact"), 0, "SEL-A");
        ladder.assign(selector, {{selected, CLASS_CONTACT_NO, 0, 5}});
        ladder.place(motorCell, extractStandard("Motor"), 0, "PUMP");
        ladder.place(reaction, ladder.symbolFor(3), 0, "FLOW");
        ladder.setDelays(reaction, 1.5f, 0.25f);
        ladder.assign(motorCell, {{reaction, 3, 0}});
        ladder.place(lamp, extractStandard("Red Pilot Light"), 0, "L1");
        const int32_t relay = extra(extraRelays);
        for (int32_t i = 1; i <= extraRelays; ++i)
            ladder.place({8 + i, 1, 3}, relay, 0, "CR" + std::to_string(100 + i));
        ladder.writeGroups();
        // As the program groups them: each child points back with -g.
        for (const simtest::Cell& child : {delayed, instant}) SETLADINDEXASSIGNMENTPTR(child.rung, child.layer, child.col, -1);
        SETLADINDEXASSIGNMENTPTR(selected.rung, selected.layer, selected.col, -2);
        SETLADINDEXASSIGNMENTPTR(reaction.rung, reaction.layer, reaction.col, -3);
        const std::string path = folder.file("reports.lad").string();
        int32_t error = 0;
        SAVEDIAGRAM(&error, path.c_str(), "Report circuit", "", "");
        EXPECT_EQ(error, 0);
        return path;
    }

    // Starts the program, opens the circuit and prints into PDF files.
    void openReportCircuit(int32_t extraRelays = 0) {
        const std::string path = buildReportCircuit(extraRelays);
        ASSERT_TRUE(start());
        ASSERT_EQ(app->files.openDiagramFile(*app, path), 0);
        app->print.FilesOnly = true;
        app->print.ScreenDpi = 96;
    }

    // The PDF file the next report is written into.
    void printInto(const std::filesystem::path& pdf) {
        std::filesystem::remove(pdf);
        app->print.ChoosePdfFile = [pdf](QWidget*, const std::string&) { return pdf.string(); };
    }

private:
    static int32_t extra(int32_t n) { return n > 0 ? extractStandard("Control Relay") : 0; }
    QLocale locale_;
};

}  // namespace qv::test
