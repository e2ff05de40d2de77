/*
 * Checks the program's two file types at both ends: the XML package that declares them and the
 * types Qt reports once the prefix is installed. The first test indexes a copy of the package in a
 * scratch folder with the real tool and reads the result. The others share a fixture that points
 * the XDG variables at the installed prefix for the whole suite, then ask QMimeDatabase by file
 * name, by leading bytes or by type name. Sample bytes come from one header builder, so they
 * differ only in signature, kind and version.
 */
#include <gtest/gtest.h>

#include <QMimeDatabase>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/desktop/installed_prefix.h"
#include "tests/support/byte_builder.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace qv::test::desktop;
using qv::test::ByteBuilder;
using qv::test::ScopedEnv;
using qv::test::TempFolder;

const QString kDiagramType = QStringLiteral("application/x-quellorvane-diagram");
const QString kLegendType = QStringLiteral("application/x-quellorvane-legend");

// The 133-byte header the program's files begin with, laid out by hand: the
// signature padded with blanks to 70, 13 10 26, the kind, the version, 50
// blanks, the check value; then a little of a body.
std::string fileStart(const std::string& signature, int16_t kind, float version) {
    ByteBuilder bytes;
    // Blanks go in before the signature is laid over them, since the reverse order would wipe it
    // out.
    bytes.fill(0, 70, ' ').text(0, signature);
    // Each offset is the end of the field before: three bytes at 70 to 72, a two-byte kind at 73
    // and a four-byte version at 75, so the blanks start at 79.
    bytes.u8(70, 13).u8(71, 10).u8(72, 26).i16(73, kind).f32(75, version);
    bytes.fill(79, 50, ' ').f32(129, 12345.543f);
    bytes.fill(133, 64, 0);
    return bytes.str();
}

const std::string kDiagramStart = fileStart("The Quellorvane Ladder Diagram File, by BXR Software", 1, 1.06f);
const std::string kLegendStart = fileStart("The Quellorvane Legend File, by BXR Software", 6, 1.0f);

// Our package alone, indexed the way a desktop indexes it: no error or
// warning, and both types with their globs in the result.
TEST(FileTypes, PackageIndexesCleanly) {
    TempFolder share;
    fs::create_directories(share.path() / "mime" / "packages");
    fs::copy_file(installedShare() / "mime" / "packages" / "quellorvane.xml",
                  share.path() / "mime" / "packages" / "quellorvane.xml");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The scratch folder becomes the user's data folder for the tool alone, so the mime folder
    // being indexed lies on the XDG search path; the test's own environment is unchanged.
    environment.insert("XDG_DATA_HOME", QString::fromStdString(share.path().string()));
    const ToolRun run =
        runTool("update-mime-database", {QString::fromStdString((share.path() / "mime").string())}, environment);
    ASSERT_TRUE(run.started) << "update-mime-database is missing (package shared-mime-info)";
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(qv::test::readBytes(share.path() / "mime" / "types"),
              "application/x-quellorvane-diagram\napplication/x-quellorvane-legend\n");
    // Each globs2 line reads weight:type:pattern, and 50 is the weight a glob gets when the
    // package gives none.
    const std::string globs = qv::test::readBytes(share.path() / "mime" / "globs2");
    EXPECT_NE(globs.find("50:application/x-quellorvane-diagram:*.lad\n"), std::string::npos) << globs;
    EXPECT_NE(globs.find("50:application/x-quellorvane-legend:*.leg\n"), std::string::npos) << globs;
}

// Qt reads the installed prefix's file-type cache as file managers do.
class InstalledFileTypes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Runs before the suite's first fixture object exists, so the variables are in place when
        // its QMimeDatabase is first asked. The empty home keeps the user's own type definitions
        // out of the answers.
        emptyHome = std::make_unique<TempFolder>();
        dataHome = std::make_unique<ScopedEnv>("XDG_DATA_HOME", emptyHome->path().string());
        dataDirs = std::make_unique<ScopedEnv>("XDG_DATA_DIRS", installedShare().string() + ":/usr/share");
    }
    static void TearDownTestSuite() {
        // Released in reverse order, so the variable naming the folder goes before the folder
        // does.
        dataDirs.reset();
        dataHome.reset();
        emptyHome.reset();
    }

    QMimeDatabase types;

private:
    static inline std::unique_ptr<TempFolder> emptyHome;
    static inline std::unique_ptr<ScopedEnv> dataHome, dataDirs;
};

TEST_F(InstalledFileTypes, KnownByNameInEitherCase) {
    const struct {
        const char* name;
        const QString& type;
    } cases[] = {
        {"pump.lad", kDiagramType},   {"PUMP.LAD", kDiagramType},   {"My Motor Starter.Lad", kDiagramType},
        {"title.leg", kLegendType},   {"TITLE.LEG", kLegendType},
    };
    for (const auto& c : cases) {
        // MatchExtension looks at the name alone, so none of these files has to exist.
        EXPECT_EQ(types.mimeTypeForFile(QString::fromLatin1(c.name), QMimeDatabase::MatchExtension).name(), c.type)
            << c.name;
    }
}

TEST_F(InstalledFileTypes, KnownByTheSignatureTheFilesBeginWith) {
    EXPECT_EQ(types.mimeTypeForData(QByteArray::fromStdString(kDiagramStart)).name(), kDiagramType);
    EXPECT_EQ(types.mimeTypeForData(QByteArray::fromStdString(kLegendStart)).name(), kLegendType);
    // Another file of the program is neither.
    const std::string other = fileStart("The Quellorvane Template File, by BXR Software", 7, 1.4f);
    // This header has the same layout with another signature and kind, so a rule matching only the
    // shared parts would fail here.
    const QString otherType = types.mimeTypeForData(QByteArray::fromStdString(other)).name();
    EXPECT_NE(otherType, kDiagramType);
    EXPECT_NE(otherType, kLegendType);
}

// A diagram saved under a name without the extension is still a diagram.
TEST_F(InstalledFileTypes, DiagramUnderAnotherName) {
    TempFolder folder;
    qv::test::writeBytes(folder.file("pump backup"), kDiagramStart);
    // With no extension to match, the default mode falls back to the file's content, so the file
    // must really be written.
    EXPECT_EQ(types.mimeTypeForFile(QString::fromStdString(folder.file("pump backup").string())).name(), kDiagramType);
}

TEST_F(InstalledFileTypes, DescribedInPlainWords) {
    EXPECT_EQ(types.mimeTypeForName(kDiagramType).comment(), "Quellorvane ladder diagram");
    EXPECT_EQ(types.mimeTypeForName(kLegendType).comment(), "Quellorvane diagram legend");
}

}  // namespace
