#pragma once

#include "Host/Services/Pdf/Document.h"
#include "Platform/Model/ServiceBase.h"

namespace kora::Host {

/// Any context may call it. Pictures come from the controller's file devices.
class PdfService : public ServiceBase<IPdfService> {
public:
    explicit PdfService(FileSystem& files) : ServiceBase(NAME), files_(files) {}

    Pelon::Pointer<Pdf::DocStream> createDocument(Pdf::DocumentOptions const& options,
                                                  std::uint32_t /*reserved*/) override
    {
        return new Printing::Document(options, files_);
    }

private:
    FileSystem& files_;
};

} // namespace kora::Host
