#include "JxData/Files/FileWriter.h"

#include "JxCmp/Log/Log.h"
#include "JxData/Config/RecorderConfiguration.h"
#include "JxData/StatusWords.h"

namespace kora::KrData {
namespace {

/// Opens a file that exists. A passing fault shall not cost the recording one of its files, so it tries
/// twice.
Status openRecordFile(File& file, std::string const& name, std::string const& device)
{
    Status const status = file.open(name.c_str(), device.c_str(), File::IfMissing::Fail);
    return status.isNegative() ? file.open(name.c_str(), device.c_str(), File::IfMissing::Fail) : status;
}

} // namespace

void FileWriter::prepare(std::string const& text, std::string const& header, std::string const& descriptions)
{
    text_ = text;
    header_ = header;
    descriptions_ = descriptions;
}

Status FileWriter::write()
{
    return logFailure_(store_());
}

/// The batch that has brought the file to the limit is in its size already.
bool FileWriter::isFull() const
{
    return filesLeft() == 0 &&
           (std::uint64_t{getFileSize()} >= sizeLimitBytes_() || getFileNumber() > series().fileLimit);
}

Status FileWriter::store_()
{
    if (Status const status = recover(); status.isNegative())
        return status;

    auto const newFile = [this](Storage::IOutStream& stream) { return writeNewFile_(stream); };
    auto const isOutgrown = [this] { return reachesSizeLimit_() && filesLeft() > 0; };
    if (getFileName().empty() || isOutgrown())
        return create(newFile);

    File file;
    Status const opened = openRecordFile(file, getFileName(), series().device);
    if (opened == NO_SUCH_FILE)
        return recreate(newFile);
    if (logFailure_(opened).isNegative())
        return create(newFile);

    // A namesake on another device, or a file that is no record file, belongs to someone else.
    std::string start(RECORD_FILE_START.size(), '\0');
    if (Status const status = file.read(start.data(), RECORD_FILE_START.size()); status.isNegative())
        return status;
    bool const isOwn = start == RECORD_FILE_START && currentFile().device == series().device;
    setFileSize(file.size());
    if (isOwn && !isOutgrown())
        return append_(file);
    Status const closed = file.close();
    return closed.isNegative() ? closed : create(newFile);
}

Status FileWriter::append_(File& file)
{
    if (Status const status = file.write(text_.data(), static_cast<std::uint32_t>(text_.size()));
        status.isNegative())
        return status;
    setFileSize(file.size());
    closeFailure_ = logFailure_(file.close());
    return {};
}

Status FileWriter::writeNewFile_(Storage::IOutStream& stream) const
{
    for (llvm::StringRef const text : {header_, descriptions_, text_})
        if (Status const status = writeText(stream, text); status.isNegative())
            return status;
    return {};
}

bool FileWriter::reachesSizeLimit_() const
{
    return std::uint64_t{getFileSize()} + text_.size() >= sizeLimitBytes_();
}

std::uint64_t FileWriter::sizeLimitBytes_() const
{
    return std::uint64_t{sizeLimit_} * KIB;
}

Status FileWriter::logFailure_(Status status) const
{
    if (status.isNegative())
        Log::event(status, FILE_SYSTEM_FAILED, series().info.node()).send();
    return status;
}

} // namespace kora::KrData
