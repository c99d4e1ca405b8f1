#pragma once

#include "JxData/Config/RecorderConfiguration.h"
#include "JxData/Files/FileWriter.h"
#include "JxData/Files/Report/EncryptedFile.h"

namespace kora::KrData {

/// Passes each batch on to a source writer, and makes PDF reports of the source's files. Every report
/// is a new file, and a source file goes only when its rows are in one.
class PdfFile : public FileCreator {
public:
    void prepare(std::string const& text, std::string const& header,
                 std::string const& descriptions) override;
    Status write() override { return isFull() ? Status{} : source_.write(); }
    bool isFull() const override { return filesLeft() == 0; }
    void reset(bool ring) override;

protected:
    PdfFile(FileSeries const& series, RecorderConfiguration const& config, IStorageWriter& source)
        : FileCreator(series), config_(config), source_(source)
    {
    }

    RecorderConfiguration const& config() const { return config_; }
    /// What a CSV file of the last batch holds ahead of the rows.
    std::size_t headerLength() const { return header_.size() + descriptions_.size(); }

    Status writeReport(llvm::StringRef rows, Storage::IOutStream& file) const;
    /// Runs the steps that make a report. Memory that runs out leaves the report not created.
    Status attempt(llvm::function_ref<Status()> making) const;
    /// Logs that the report could not be made, and answers the cause. Only a report that is not there
    /// is logged so; where a file around a report that is there fails, that file is named.
    Status notCreated(Status cause) const;

private:
    RecorderConfiguration const& config_;
    IStorageWriter& source_;
    std::string header_;
    std::string descriptions_;
};

/// The reports of a recording. A report does not tell whose it is, so a ring lists its reports in a
/// ledger, and after a restart deletes no others.
class RecordPdfFile final : public PdfFile {
public:
    RecordPdfFile(FileSeries const& series, RecorderConfiguration const& config, EncryptedFile& source)
        : PdfFile(series, config, source), intermediates_(source)
    {
        keepLedger(LedgerUse::Ring);
    }

    /// Without `force`, only when the intermediate files exceed the size of a report. Forced, it ends the
    /// recording's reports.
    Status convert(bool force);

private:
    Status generate_();
    /// Of the oldest intermediate files.
    Status makeReport_();

    EncryptedFile& intermediates_;
};

/// The reports of snapshots.
class ExportPdfFile final : public PdfFile {
public:
    ExportPdfFile(FileSeries const& series, RecorderConfiguration const& config, FileWriter& source)
        : PdfFile(series, config, source), exports_(source)
    {
    }

    /// Of the CSV file that the last `write` made.
    Status convert();

private:
    FileWriter& exports_;
};

} // namespace kora::KrData
