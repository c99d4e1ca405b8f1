/*
 * Decides which writers a recorder's records, intermediate data and exports go to, and when
 * intermediate files are converted into reports. `makesReports_` steers nearly all of it: without
 * reports, records and intermediate data share one CSV writer; with them, data goes to the
 * encrypted files first and the PDF writer converts it. `reset` alone sets this choice here, so it
 * must run before a writer is picked.
 */
#include "JxData/Files/FileConcept.h"

#include "JxData/Files/Report/CsvParser.h"
#include "JxData/Files/Report/PdfFile.h"

namespace kora::KrData {
namespace {

/// With it every export starts a file.
constexpr std::uint32_t EXPORT_SIZE_LIMIT = 0;

} // namespace

struct FileConcept::Writers {
    Writers(RecorderConfiguration const& config, InfoProvider const& info, std::string const& device)
        : csv({device, config.filePattern(), config.maxFiles(), info, config.filePattern()},
              config.maxFileSize()),
          encrypted({device, config.filePattern(), NO_FILE_LIMIT, info, config.filePattern()},
                    config.pdfFilePattern()),
          pdf({device, config.pdfFilePattern(), config.maxFiles(), info, config.filePattern()}, config,
              encrypted),
          exportCsv({device, config.exportedFilePattern(), NO_FILE_LIMIT, info, config.filePattern()},
                    EXPORT_SIZE_LIMIT),
          exportPdf({device, config.exportedPdfFilePattern(), NO_FILE_LIMIT, info, config.filePattern()},
                    config, exportCsv)
    {
    }

    // Members are constructed in this order, so `encrypted` has to stand before `pdf` and
    // `exportCsv` before `exportPdf`, which are built from them.
    FileWriter csv;
    EncryptedFile encrypted;
    RecordPdfFile pdf;
    FileWriter exportCsv;
    ExportPdfFile exportPdf;
};

FileConcept::FileConcept(RecorderConfiguration const& config, InfoProvider const& info, Header const* header,
                         std::string const& device)
    : config_(config), writers_(std::make_unique<Writers>(config, info, device))
{
    bool const interrupted = header && (header->totalSamples > 0 || header->intermediateFileNumber > 0);
    if (interrupted) {
        // Comes before `reset`, which asks whether encrypted files are waiting.
        writers_->encrypted.expectLeftovers();
        writers_->encrypted.settle(); // After a failure the first save tries again.
    }
    reset();
    if (interrupted)
        resume(header->fileNumber, header->intermediateFileNumber);
}

FileConcept::~FileConcept() = default;

IStorageWriter& FileConcept::recordWriter()
{
    return makesReports_ ? static_cast<IStorageWriter&>(writers_->pdf) : writers_->csv;
}

IStorageWriter& FileConcept::intermediateWriter()
{
    return makesReports_ ? static_cast<IStorageWriter&>(writers_->encrypted) : writers_->csv;
}

IStorageWriter& FileConcept::exportWriter()
{
    return writers_->exportPdf;
}

void FileConcept::reset()
{
    // Waiting encrypted files keep the report mode on even when the settings now say CSV;
    // otherwise `convert` would pass them over. The change to CSV then takes effect at a later
    // `reset`.
    makesReports_ = config_.fileFormat() != FileType::Csv || writers_->encrypted.hasWaitingFiles();
    recordWriter().reset(config_.overwriteOldestFile());
    exportWriter().reset(false);
}

void FileConcept::resume(std::uint32_t fileNumber, std::uint32_t intermediateFileNumber)
{
    // Without reports both calls reach the same CSV writer, so the record's file number is set
    // last.
    intermediateWriter().setFileNumber(intermediateFileNumber);
    recordWriter().setFileNumber(fileNumber);
}

Status FileConcept::convert(bool exportData, bool force)
{
    // CSV files need no conversion, so neither argument matters here and just a failure kept from
    // closing is handed over.
    if (!makesReports_)
        return writers_->csv.takeCloseFailure();
    return exportData ? writers_->exportPdf.convert() : writers_->pdf.convert(force);
}

bool FileConcept::convertPending() const
{
    EncryptedFile const& intermediates = writers_->encrypted;
    return makesReports_ &&
           (intermediates.hasWaitingFiles() || intermediates.needsSettling() || writers_->pdf.holdsLedger());
}

bool FileConcept::quotesCells() const
{
    return makesReports_ && CsvParser::canQuote(config_.columnSeparator());
}

} // namespace kora::KrData
