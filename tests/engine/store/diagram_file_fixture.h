#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/rungcore.h"
#include "sound/rungcorese.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

namespace qv::test::diagram {

// A fresh engine with an empty diagram of the given size, a scripted host
// and a work folder of its own.
class DiagramFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        LIBMAIN(0, 1, 0);
        CLEARALLSOUNDEFFECTCHANNELS(2);
        SETDLLWORKPATH(folder.path().c_str());
        newDiagram(4, 3);
    }
    void TearDown() override { CLEARALLSOUNDEFFECTCHANNELS(2); }

    static void newDiagram(int16_t rungs, int16_t cols) {
        const DIAGRAMSIZE size{rungs, cols};
        SETDLLDIAGRAMSIZESTRUCTURE(&size);
        SIZELADINDEXARRAY(rungs, cols);
        SIZELADXOVERARRAY(rungs, cols);
        SIZEPANELBUTTONASSIGNMENTARRAY(19);
    }

    std::string path(const std::string& name) const { return folder.file(name).string(); }

    // A diagram the save tidies: a duplicate and an unused font, a text box
    // left without text after an object deleted (type 0), and a box whose
    // corners stand away from its anchor.
    void untidyDiagram() {
        SIZEFONTTABLEARRAY(3);
        SETFONTNAME(1, "Arial");
        SETFONTNAME(2, "Unused");
        SETFONTNAME(3, "Arial");
        FONTOPTIONS format{};
        format.FontIndex = 3;
        SETDLLDESCRIPTIONSTRUCTURE(0, &format);
        SIZEDRAWINGOBJECTARRAY(0, 3);
        SIZEDRAWINGTEXTARRAY(0, 1);
        SETDRAWINGTEXT(0, 1, "\r\n");
        SYMBOLDRAWEDIT text{};
        text.Type = DOT_TEXT_BOX;
        text.TextIndex = 1;
        text.FontIndex = 3;
        SETDRAWINGOBJECTSTRUCTURE(0, 1, &text);  // object 2 stays of type 0
        SYMBOLDRAWEDIT box{};
        box.Type = DOT_RECTANGLE;
        box.X1 = 1;
        SETDRAWINGOBJECTSTRUCTURE(0, 3, &box);
        DRAWINGOBJECTGRIDREFERENCE ref{};
        ref.Rung[0] = ref.Rung[1] = 2;
        ref.Col[0] = ref.Col[1] = 2;
        ref.Layer[0] = ref.Layer[1] = 1;
        SETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(3, &ref);
    }

    // Saves and gives the error code (0 on success).
    int32_t save(const std::string& name, const char* t1 = "", const char* t2 = "", const char* t3 = "") {
        int32_t error = 0;
        SAVEDIAGRAM(&error, path(name).c_str(), t1, t2, t3);
        return error;
    }
    std::string saved(const std::string& name) {
        EXPECT_EQ(save(name), 0);
        return readBytes(folder.file(name));
    }

    struct Loaded {
        float result = 0.0f;
        int32_t error = 0;
        std::string texts[3];
    };
    // The error code starts at `initial`, so "left untouched" can be told
    // from "set to 0".
    Loaded load(const std::string& name, int32_t initial = 0) {
        Loaded out;
        out.error = initial;
        std::string file = path(name);
        char t[3][51];
        std::memset(t, '#', sizeof t);
        for (auto& b : t) b[50] = '\0';
        out.result = LOADDIAGRAM(&out.error, file.data(), t[0], t[1], t[2]);
        for (int i = 0; i < 3; ++i) out.texts[i] = t[i];
        return out;
    }
    Loaded loadBytes(const std::string& bytes, int32_t initial = 0) {
        writeBytes(folder.file("in.lad"), bytes);
        return load("in.lad", initial);
    }

    TempFolder folder;
    ScriptedHost host;
};

}  // namespace qv::test::diagram
