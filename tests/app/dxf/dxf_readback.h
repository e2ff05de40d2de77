#pragma once

// The independent reader of exported drawings: ezdxf, run by the system's
// Python, audits a file and reports its entities as JSON; it can also draw
// the file into a PNG picture.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>
#include "tests/support/build_paths.h"

namespace qv::test {

inline QJsonObject readBackDxf(const std::filesystem::path& dxf, const std::filesystem::path& png = {}) {
    QProcess reader;
    QStringList args{QString::fromStdString((sourceFolder() / "tests/app/dxf/dxf_readback.py").string()),
                     QString::fromStdString(dxf.string())};
    if (!png.empty()) args << QString::fromStdString(png.string());
    reader.start(QStringLiteral("/usr/bin/python3"), args);
    if (!reader.waitForFinished(300000) || reader.exitCode() != 0) {
        ADD_FAILURE() << "the reader refused " << dxf << ": " << reader.readAllStandardError().toStdString();
        return {};
    }
    const QJsonObject result = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    EXPECT_TRUE(result.value("errors").toArray().isEmpty())
        << dxf << ": " << QJsonDocument(result.value("errors").toArray()).toJson().toStdString();
    return result;
}

inline std::vector<QJsonObject> dxfEntitiesOf(const QJsonObject& file, const char* type) {
    std::vector<QJsonObject> found;
    for (const QJsonValue& e : file.value("entities").toArray())
        if (e.toObject().value("type").toString() == QLatin1String(type)) found.push_back(e.toObject());
    return found;
}

}  // namespace qv::test
