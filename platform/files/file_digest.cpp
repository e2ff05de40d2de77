#include "platform/files/file_digest.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <array>
#include <cstdio>

#include "platform/files/regular_file.h"

namespace qv {

namespace {

constexpr QCryptographicHash::Algorithm kAlgorithm = QCryptographicHash::Sha256;

std::string digestText(const QByteArray& digest) { return digest.toStdString(); }

}  // namespace

std::string fileDigestOf(const std::filesystem::path& path) {
    ReadFile file;
    if (openRegularFileToRead(path, file) != 0) return {};
    QCryptographicHash hash(kAlgorithm);
    std::array<char, 64 * 1024> chunk{};
    for (;;) {
        const size_t got = std::fread(chunk.data(), 1, chunk.size(), file.get());
        hash.addData(QByteArrayView(chunk.data(), static_cast<qsizetype>(got)));
        if (got < chunk.size()) break;
    }
    return std::ferror(file.get()) ? std::string{} : digestText(hash.result());
}

std::string bytesDigestOf(std::span<const uint8_t> bytes) {
    return digestText(QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())), kAlgorithm));
}

}  // namespace qv
