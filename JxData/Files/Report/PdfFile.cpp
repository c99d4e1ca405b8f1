#include "JxData/Files/Report/PdfFile.h"

#include "JxCmp/Log/Log.h"
#include "JxData/Files/Report/CreatePdf.h"
#include "JxData/Files/Report/FileFailure.h"
#include "JxData/StatusWords.h"

#include <algorithm>
#include <new>

namespace kora::KrData {
namespace {

/// More bytes than this do not wait for a report, however large a file may be.
constexpr std::uint64_t ENCRYPTION_LIMIT = 100000;
constexpr std::uint64_t BYTES_PER_SIZE_UNIT = 1000;
/// A report takes no further intermediate file once it has so much text, unless it is the last one allowed.
constexpr std::size_t REPORT_TEXT_SIZE = 200000;

} // namespace

void PdfFile::prepare(std::string const& text, std::string const& header, std::string const& descriptions)
{
    source_.prepare(text, header, descriptions);
    header_ = header;
    descriptions_ = descriptions;
}

void PdfFile::reset(bool ring)
{
    source_.reset(ring);
    FileCreator::reset(ring);
}

Status PdfFile::writeReport(llvm::StringRef rows, Storage::IOutStream& file) const
{
    return createPdf({header_, descriptions_, rows}, config_, file);
}

Status PdfFile::attempt(llvm::function_ref<Status()> making) const
{
    try {
        return making();
    } catch (std::bad_alloc const&) {
        return notCreated(REPORT_TEXT_OVERFLOW);
    }
}

Status PdfFile::notCreated(Status cause) const
{
    Log::event(cause, REPORT_NOT_CREATED, series().info.node()).send();
    return cause;
}

Status RecordPdfFile::convert(bool force)
{
    std::uint64_t const limit = std::min(config().maxFileSize() * BYTES_PER_SIZE_UNIT, ENCRYPTION_LIMIT);
    auto const isDue = [&] {
        // Forced, it converts even nothing; but an empty report never follows or displaces another.
        return force ? intermediates_.hasWaitingFiles() || getFileNumber() == 0
                     : intermediates_.totalSize() > limit;
    };

    Status status = intermediates_.settle();
    while (!status.isNegative() && isDue())
        status = generate_();
    return status.isNegative() || !force ? status : forgetFiles();
}

Status RecordPdfFile::generate_()
{
    if (Status const status = checkPattern(); status.isNegative())
        return status;
    if (Status const status = recover(); status.isNegative())
        return notCreated(status);
    if (Status const status = attempt([this] { return makeReport_(); }); status.isNegative())
        return status;
    intermediates_.releaseSources();
    // The report is there. A source that stays is deleted by a later save, and is in no further report.
    return intermediates_.settle();
}

Status RecordPdfFile::makeReport_()
{
    std::string rows;
    if (Status const status =
            intermediates_.readBack(filesLeft() > 1 ? REPORT_TEXT_SIZE : rows.max_size(), rows);
        status.isNegative())
        return notCreated(status);

    Status status = writeDraft([&](Storage::IOutStream& file) { return writeReport(rows, file); });
    if (!status.isNegative())
        status = intermediates_.writeReceipt(draft());
    if (!status.isNegative())
        status = publishDraft();
    if (!status.isNegative())
        return {};
    if (!intermediates_.settle().isNegative())
        draft().remove();
    return notCreated(status);
}

Status ExportPdfFile::convert()
{
    Status const made = attempt([this] {
        std::string content;
        Status status = exports_.currentFile().read(content);
        if (!status.isNegative()) {
            llvm::StringRef const rows = llvm::StringRef(content).substr(headerLength());
            status = create([&](Storage::IOutStream& file) { return writeReport(rows, file); });
        }
        return status.isNegative() ? notCreated(status) : status;
    });
    return made.isNegative() ? made : removeLogged(exports_.currentFile(), series().info);
}

} // namespace kora::KrData
