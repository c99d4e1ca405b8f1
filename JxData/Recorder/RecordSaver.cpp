#include "JxData/Recorder/RecordSaver.h"

#include "JxBase/CString.h"
#include "JxCmp/Log/Log.h"
#include "JxData/Files/FileWriter.h"
#include "JxData/StatusWords.h"

#include <new>
#include <utility>

namespace kora::KrData {
namespace {

/// So many entries, or else one row, are copied in one critical section.
constexpr std::uint32_t ENTRIES_PER_COPY = 1024;

CurrentFile currentFileOf(IStorageWriter const& writer)
{
    CurrentFile file{writer.getFileNumber(), writer.getFileSize()};
    copyCString(file.name, writer.getFileName());
    return file;
}

} // namespace

/// The time of one job. The columns stay as they are, so they can be read without the lock.
class RecordSaver::Job {
public:
    explicit Job(RecordSaver& saver) : saver_(saver)
    {
        {
            std::lock_guard const guard(saver_.state_.mutex);
            saver_.state_.jobRunning = true;
            begin = saver_.state_.storage.oldest();
            end = saver_.state_.storage.next();
        }
        saver_.takeSettings_();
    }

    ~Job()
    {
        std::lock_guard const guard(saver_.state_.mutex);
        saver_.publish_();
        saver_.state_.jobRunning = false;
    }

    Job(Job const&) = delete;
    Job& operator=(Job const&) = delete;

    // The rows that the buffer held at the start.
    Sequence begin = 0;
    Sequence end = 0;

private:
    RecordSaver& saver_;
};

RecordSaver::RecordSaver(RecorderState& state, InfoProvider const& info)
    : state_(state), info_(info), config_(*state.config), device_(state.device),
      files_(config_, info, &state.storage.header(), device_)
{
    publish_();
}

Status RecordSaver::run(bool exportData)
{
    try {
        return exportData ? exportIdle_() : saveIdle_();
    } catch (std::bad_alloc const&) {
        Log::event(OUT_OF_MEMORY, FILE_SYSTEM_FAILED, info_.node()).send();
        return FILE_SYSTEM_FAILED;
    }
}

Status RecordSaver::saveIdle_()
{
    Job const job(*this);
    IStorageWriter& writer = files_.recordWriter();
    writer.prepare(batch_.text(), header_, descriptions_);
    if (job.begin < job.end) {
        bool const isRetry = job.begin < failedEnd_ && failedEnd_ < job.end;
        Sequence const end = formatBatch_(job.begin, isRetry ? failedEnd_ : job.end);
        if (Status const status = write_(writer); status.isNegative()) {
            failedEnd_ = end;
            return status;
        }
        std::lock_guard const guard(state_.mutex);
        publish_();
        state_.storage.popBefore(end);
    }

    // The closing report may be the last one allowed, so it waits for the last row.
    std::unique_lock lock(state_.mutex);
    bool const force = !state_.recording && state_.storage.rowCount() == 0;
    lock.unlock();
    Status const status = convert_(false, force);

    lock.lock();
    if (writer.isFull() && !state_.writersNeedReset) {
        publish_();
        state_.storage.clear();
        state_.recording = false;
    }
    return status;
}

Status RecordSaver::exportIdle_()
{
    Job const job(*this);
    formatBatch_(job.begin, job.end);
    Status const status = write_(files_.exportWriter());
    return status.isNegative() ? status : convert_(true, true);
}

void RecordSaver::takeSettings_()
{
    std::unique_lock lock(state_.mutex);
    SharedConfiguration const config = state_.config;
    SharedConfiguration const format = state_.format;
    bool const needsReset = std::exchange(state_.writersNeedReset, false);
    Header const head = state_.storage.header();
    device_ = state_.device;
    header_ = RECORD_FILE_START;
    for (std::string const& line :
         {format->columnSeparator(), state_.headerName, state_.headerDescription, {}})
        header_.append(line).append(LINE_END);
    lock.unlock();

    config_ = *config;
    config_.takeRecordFormat(*format);
    batch_.text().clear();
    if (needsReset) {
        files_.reset();
        if (head.fileNumber != 0 || head.intermediateFileNumber != 0)
            files_.resume(head.fileNumber, head.intermediateFileNumber);
    }
    descriptions_ = state_.items.collection().createDescriptionsHeader(cellFormat_());
}

/// Cells that go into files that become reports are quoted where they need it.
TextFormat RecordSaver::cellFormat_() const
{
    TextFormat format(config_);
    format.quotesCells = files_.quotesCells();
    return format;
}

/// Answers where the batch ends, which is earlier than asked when memory is short. The buffer then
/// takes no more rows.
Fifo::Sequence RecordSaver::formatBatch_(Sequence begin, Sequence end)
{
    PvCollection const& columns = state_.items.collection();
    auto const cutAt = [&](Sequence limit) {
        end = std::min(end, limit);
        std::lock_guard const guard(state_.mutex);
        state_.storage.lock();
    };
    rows_.resize(std::max(columns.rowWidth(), ENTRIES_PER_COPY));
    if (!batch_.reserve(static_cast<std::uint32_t>(end - begin), columns.rowWidth()))
        cutAt(begin + batch_.reservedRows());

    TextFormat const format = cellFormat_();
    std::string& text = batch_.text();
    for (Sequence next = begin; next < end;) {
        Sequence const formatted = next;
        std::size_t const length = text.size();
        try {
            columns.formatValues(copyRows_(next, end), format, text);
        } catch (std::bad_alloc const&) {
            if (length == 0)
                throw;
            text.resize(length);
            cutAt(formatted);
        }
    }
    batch_.finish();
    return end;
}

/// Passes over the rows that the full buffer has dropped meanwhile.
Row RecordSaver::copyRows_(Sequence& next, Sequence end)
{
    std::lock_guard const guard(state_.mutex);
    Fifo const& buffer = state_.storage;
    std::size_t copied = 0;
    for (next = std::max(next, buffer.oldest()); next < end; ++next) {
        Row const row = buffer.row(static_cast<std::uint32_t>(next - buffer.oldest()));
        if (copied + row.size() > rows_.size())
            break;
        std::copy(row.begin(), row.end(), &rows_[copied]);
        copied += row.size();
    }
    return {rows_.data(), copied};
}

Status RecordSaver::write_(IStorageWriter& writer)
{
    writer.prepare(batch_.text(), header_, descriptions_);
    Status const status = writer.write();
    if (!status.isNegative())
        return {};
    Log::event(status, FILE_SYSTEM_FAILED, info_.node()).send();
    return status == DEVICE_UNUSABLE ? INVALID_FILE_DEVICE : FILE_SYSTEM_FAILED;
}

Status RecordSaver::convert_(bool exportData, bool force)
{
    return files_.convert(exportData, force).isZero() ? Status{} : FILE_SYSTEM_FAILED;
}

/// With the lock held. What a reset has made obsolete is not shown.
void RecordSaver::publish_()
{
    if (state_.writersNeedReset)
        return;
    IStorageWriter const& writer = files_.recordWriter();
    state_.files = {currentFileOf(writer), currentFileOf(files_.exportWriter()), writer.isFull(),
                    files_.convertPending()};
    // A full recording is not one to go on with after a power failure.
    Header& head = state_.storage.header();
    head.fileNumber = writer.isFull() ? 0 : writer.getFileNumber();
    head.intermediateFileNumber = writer.isFull() ? 0 : files_.intermediateWriter().getFileNumber();
}

} // namespace kora::KrData
