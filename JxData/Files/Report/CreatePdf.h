#pragma once

#include "JxData/Config/RecorderConfiguration.h"
#include "Platform/Services/Streams.h"

#include <llvm/ADT/StringRef.h>

namespace kora::KrData {

/// The three sections of a CSV record file.
struct RecordText {
    llvm::StringRef header;
    /// The cells of these two may stand in quote marks, as `CsvParser::Quotes::Read` takes them.
    llvm::StringRef descriptions;
    llvm::StringRef rows;
};

/// Has the PDF service write a report of the text, in the configured format. Answers
/// `REPORT_NOT_CREATED` when there is no such service or it makes no document.
Status createPdf(RecordText const& text, RecorderConfiguration const& config, Storage::IOutStream& file);

} // namespace kora::KrData
