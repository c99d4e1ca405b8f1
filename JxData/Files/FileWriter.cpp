/*
 * Appends each prepared batch of CSV rows to the current record file, or begins a new file when
 * there is none, when it would outgrow its limit or when it proves to be another's. `prepare`
 * keeps views of the three texts, and `write` runs `store_` on them and logs its failure.
 * `isOwnFile` compares a file's beginning with the same prepared texts, so it needs them too.
 */
#include "JxData/Files/FileWriter.h"

#include "JxCmp/Log/Log.h"
#include "JxData/Config/RecorderConfiguration.h"
#include "JxData/StatusWords.h"
#include "JxData/Values/TextFormat.h"

namespace kora::KrData {
namespace {

/// Opens a file that exists. A passing fault shall not cost the recording one of its files, so it tries
/// twice.
Status openRecordFile(File& file, std::string const& name, std::string const& device)
{
    Status const status = file.open(name.c_str(), device.c_str(), File::IfMissing::Fail);
    return status.isNegative() ? file.open(name.c_str(), device.c_str(), File::IfMissing::Fail) : status;
}

/// More than a header's name and description, with their line ends, take.
constexpr std::uint32_t HEADER_TEXT_LIMIT = 1024;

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
    // Here the size counts alone, while `reachesSizeLimit_` adds the batch to come. At a limit of
    // 1 KiB, a last file of 1000 bytes still takes a batch of 100 and is full at 1100.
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
    // Tested before the failure is logged, as a file that has vanished is simply made anew. Any
    // other failure to open is logged, and the batch goes to a new file.
    if (opened == NO_SUCH_FILE)
        return recreate(newFile);
    if (logFailure_(opened).isNegative())
        return create(newFile);

    // A namesake on another device, or another recorder's file of the same name, is left alone.
    std::string head(std::min(file.size(), headLength_()), '\0');
    if (Status const status = file.read(head.data(), static_cast<std::uint32_t>(head.size()));
        status.isNegative())
        return status;
    bool const isOwn = currentFile().device == series().device && beginsAsOwn_(head);
    // The size noted so far may differ from the file's own, so `isOutgrown` is asked again with
    // the true one.
    setFileSize(file.size());
    if (isOwn && !isOutgrown())
        return append_(file);
    Status const closed = file.close();
    return closed.isNegative() ? closed : create(newFile);
}

bool FileWriter::isOwnFile(DeviceFile const& file) const
{
    std::string head;
    return file.device == series().device && !file.read(head, headLength_()).isNegative() &&
           beginsAsOwn_(head);
}

std::uint32_t FileWriter::headLength_() const
{
    return static_cast<std::uint32_t>(header_.size() + descriptions_.size()) + HEADER_TEXT_LIMIT;
}

bool FileWriter::beginsAsOwn_(llvm::StringRef head) const
{
    std::size_t const firstLineEnd = header_.find(LINE_END);
    // Without a description line there is nothing to recognise a file by, so none counts as the
    // recording's own.
    if (firstLineEnd == llvm::StringRef::npos || descriptions_.empty())
        return false;
    llvm::StringRef const separatorLine = header_.take_front(firstLineEnd + LINE_END.size());
    std::string const titles = LINE_END.str() + LINE_END.str() + descriptions_.str();
    // The two line ends stand for the empty line before the titles. If they are not found, `npos`,
    // the largest value, fails the comparison below as well.
    std::size_t const found = head.find(titles, separatorLine.size());
    return head.startswith(separatorLine) && found <= separatorLine.size() + HEADER_TEXT_LIMIT;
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
    // `beginsAsOwn_` relies on this order when it looks at the file again.
    for (llvm::StringRef const text : {header_, descriptions_, text_})
        if (Status const status = writeText(stream, text); status.isNegative())
            return status;
    return {};
}

bool FileWriter::reachesSizeLimit_() const
{
    // Widened to 64 bits, so that a large file and a batch cannot wrap round to a small sum.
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
