// qv_datagen examples <data folder> <examples folder>
//
// Starts the program without windows on the data folder's files, in a
// private work folder of its own, draws every example diagram with the
// editing calls and saves it into the examples folder with the program's
// Save.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/shell/window/application.h"
#include "tools/datagen/examples/example_builder.h"
#include "tools/datagen/examples/example_diagrams.h"
#include "tools/datagen/temporary_folder.h"
#include "tools/datagen/writer_registry.h"

namespace qv::datagen {
namespace {

int writeExamples(const std::vector<std::string>& args) {
    if (args.size() != 2) return 2;
    const std::filesystem::path output = args[1];
    // A work folder that is removed again, so that no user settings are
    // read or written.
    const TemporaryFolder home("qv-examples");
    if (home.path().empty()) {
        std::fprintf(stderr, "qv_datagen: no temporary folder\n");
        return 1;
    }
    ::setenv("QUELLORVANE_DATA", args[0].c_str(), 1);
    ::setenv("QUELLORVANE_HOME", home.path().c_str(), 1);
    std::error_code error;
    std::filesystem::create_directories(output, error);
    if (error) {
        std::fprintf(stderr, "qv_datagen: cannot make %s\n", output.c_str());
        return 1;
    }

    int argc = 1;
    char name[] = "qv_datagen";
    char* argv[] = {name, nullptr};
    QApplication qt(argc, argv);
    int result = 0;
    {
        app::Application program;
        app::StartOptions options;
        options.SplashSeconds = 0;
        options.ShowWindows = false;
        options.SingleInstance = false;
        options.RegisterHost = false;
        options.ScreenWidth = 1280;
        options.ScreenHeight = 800;
        if (!program.Start({}, options)) {
            std::fprintf(stderr, "qv_datagen: the program did not start on %s\n", args[0].c_str());
            return 1;
        }
        try {
            ExampleBuilder builder(program);
            for (const ExampleDiagram& example : exampleDiagrams()) {
                example.draw(builder);
                builder.save(output / example.fileName, example.description);
            }
        } catch (const ExampleError& e) {
            std::fprintf(stderr, "qv_datagen: %s\n", e.what());
            result = 1;
        }
        program.ClearDiagramModified();
    }
    return result;
}

const RegisterWriter registration("examples", "<data folder> <examples folder>", writeExamples);

}  // namespace
}  // namespace qv::datagen
