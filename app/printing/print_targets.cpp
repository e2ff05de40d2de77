/*
 * Sends pages to a printer or into a PDF file behind one interface: BeginPage hands out a painter,
 * EndPage reports on the page, and Finish or Abort closes the output. The printer target begins
 * and ends its painter once per page or once for the whole run, which decides how many jobs
 * result. The PDF target opens its file only at the first page; the Qt writer then sends its bytes
 * through a descriptor device into a temporary file, which Finish syncs and renames into place.
 * Both destructors abort what is still open.
 */
#include "app/printing/print_targets.h"

#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "app/printing/page_buffer_memory.h"
#include "platform/files/replacement_rights.h"
#include "platform/files/save_place.h"
#include "platform/files/save_temp.h"
#include "platform/files/write_rights.h"

namespace qv::app {

namespace {

// With oneJob_ the painter stays active between pages, so an active painter is also the sign that
// the job is open. Without it each begin and end pair makes a job of its own. The printer is held
// by reference and must outlive the target.
class PrinterTarget : public PageTarget {
public:
    PrinterTarget(QPrinter& printer, bool oneJob) : printer_(printer), oneJob_(oneJob) {}
    ~PrinterTarget() override {
        if (painter_.isActive()) Abort();
    }

    QPainter* BeginPage() override {
        if (oneJob_ && painter_.isActive()) return printer_.newPage() ? &painter_ : nullptr;
        if (!painter_.begin(&printer_)) return nullptr;
        return &painter_;
    }
    bool EndPage() override { return oneJob_ ? painter_.isActive() : painter_.end(); }
    bool Finish() override { return !oneJob_ || (painter_.isActive() && painter_.end()); }
    void Abort() override {
        if (painter_.isActive()) {
            // The abort has to come first: ending the painter on its own would complete the job
            // and let it print.
            printer_.abort();
            painter_.end();
        }
    }
    int32_t DeviceWidth() const override { return printer_.width(); }
    int32_t DeviceHeight() const override { return printer_.height(); }

private:
    QPrinter& printer_;
    bool oneJob_;
    PageBufferMemory pageBuffers_;
    QPainter painter_;
};

// The PDF's bytes straight into the temporary file's descriptor, keeping
// the system's error of a write that fails (QFile gives only its text).
class DescriptorWriter : public QIODevice {
public:
    bool openOn(int fd) {
        fd_ = fd;
        return open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    int error() const { return error_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // One call may take only part of the data: of 10000 bytes 4096 may go first, and the loop then
    // offers the remaining 5904. An interrupted call is repeated, and a call that takes nothing is
    // recorded as a full disk, so a failure here does not leave error_ at 0.
    qint64 writeData(const char* data, qint64 size) override {
        qint64 done = 0;
        while (done < size) {
            const ssize_t n = ::write(fd_, data + done, static_cast<size_t>(size - done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                error_ = n < 0 ? errno : ENOSPC;
                return -1;
            }
            done += n;
        }
        return done;
    }

private:
    int fd_ = -1;
    int error_ = 0;
};

class PdfFileTarget : public PageTarget {
public:
    PdfFileTarget(const QPrinter& layoutFrom, std::string path)
        : path_(std::move(path)), layout_(layoutFrom.pageLayout()), resolution_(layoutFrom.resolution()) {
        // Worked out before any file exists, so the size can be asked for ahead of the first page:
        // 7.5 printable inches at 600 dots per inch give 4500 pixels.
        width_ = layout_.paintRectPixels(resolution_).width();
        height_ = layout_.paintRectPixels(resolution_).height();
    }
    ~PdfFileTarget() override { Abort(); }

    QPainter* BeginPage() override {
        if (failed_) return nullptr;
        if (!writer_) {
            if (!open()) return nullptr;
            if (!painter_.begin(writer_.get())) {
                failed_ = true;
                return nullptr;
            }
        } else if (!writer_->newPage()) {
            failed_ = true;
            return nullptr;
        }
        return &painter_;
    }

    bool EndPage() override { return !failed_ && file_.error() == 0; }

    bool Finish() override {
        if (!writer_) return true;  // nothing printed, nothing written
        // Ending the painter makes the writer put out the rest of the PDF, so errors can be judged
        // and the file synced only after it.
        painter_.end();
        // The chain stops at the first failure, and failed() both records errno and yields false.
        // Syncing before the rename keeps the final name from pointing at data that has not
        // reached the disk.
        bool ok = !failed_ && file_.error() == 0 && (::fsync(fd_) == 0 || failed(errno));
        file_.close();
        writer_.reset();
        if (ok)
            ok = ::renameat(place_.folder(), tempName_.c_str(), place_.folder(), place_.name().c_str()) == 0 ||
                 failed(errno);
        if (!ok) ::unlinkat(place_.folder(), tempName_.c_str(), 0);
        // Prints killed half way left their temporary files here.
        if (ok) removeSaveLeftovers(place_.folder());
        ::close(fd_);
        fd_ = -1;
        tempName_.clear();
        return ok;
    }

    // After a Finish that closed the file this finds nothing left to do, because the name is empty
    // and the descriptor is -1. That lets the destructor call it in every case.
    void Abort() override {
        if (painter_.isActive()) painter_.end();
        if (file_.isOpen()) file_.close();
        writer_.reset();
        if (!tempName_.empty()) ::unlinkat(place_.folder(), tempName_.c_str(), 0);
        tempName_.clear();
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    int32_t DeviceWidth() const override { return width_; }
    int32_t DeviceHeight() const override { return height_; }
    // A failed write of PDF bytes is known only to file_, while errors of opening, syncing and
    // renaming are in error_.
    int WriteError() const override { return file_.error() != 0 ? file_.error() : error_; }

private:
    // False, with the system's error kept.
    bool failed(int error) {
        failed_ = true;
        error_ = error;
        return false;
    }

    bool open() {
        // The PDF is the user's document, saved as every document is: its
        // name resolved once (a link of the user's own leads to the file it
        // points to), everything else done in that folder.
        // The rename would replace a PDF file marked read-only as readily as any.
        if (const int error = place_.open(path_); error != 0) return failed(error);
        if (const int refused = writeRefusal(place_); refused != 0) return failed(refused);
        const qv::MadeFile made = createSaveTemp(place_, tempName_);
        // Stored in the member at once, so that Abort can close it when a later step of the
        // opening fails.
        fd_ = made.fd();
        if (!made) return failed(errno);
        // Readable as any file the user makes, or as the file it replaces was.
        if (const int error = giveRightsForReplacing(made, place_); error != 0) return failed(error);
        // The descriptor keeps the temporary file locked until it is renamed.
        if (!file_.openOn(fd_)) return failed(EBADF);
        writer_ = std::make_unique<QPdfWriter>(&file_);
        writer_->setResolution(resolution_);
        writer_->setPageLayout(layout_);
        writer_->setCreator(QStringLiteral("The Quellorvane"));
        return true;
    }

    std::string path_;
    QPageLayout layout_;
    int resolution_ = 600;
    int32_t width_ = 0, height_ = 0;
    qv::SavePlace place_;
    std::string tempName_;
    int fd_ = -1;
    int error_ = 0;
    // Declared before writer_ and painter_, which are destroyed first and may still refer to it.
    DescriptorWriter file_;
    PageBufferMemory pageBuffers_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    bool failed_ = false;
};

}  // namespace

std::unique_ptr<PageTarget> MakePrinterTarget(QPrinter& printer) {
    return std::make_unique<PrinterTarget>(printer, false);
}

std::unique_ptr<PageTarget> MakePrinterJobTarget(QPrinter& printer) {
    return std::make_unique<PrinterTarget>(printer, true);
}

std::unique_ptr<PageTarget> MakePdfFileTarget(const QPrinter& layoutFrom, const std::string& path) {
    return std::make_unique<PdfFileTarget>(layoutFrom, path);
}

}  // namespace qv::app
