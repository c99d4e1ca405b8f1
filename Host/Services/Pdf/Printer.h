#pragma once

#include "Host/Services/Pdf/Content.h"

#include <hpdf.h>

namespace kora::Host::Printing {

/// Puts the content on pages, each with the page header, the column titles and its number. An unknown
/// option counts as the usual one: A4, upright, with normal margins. A failure is left in the document.
void print(Content const& content, Pdf::DocumentOptions const& options, HPDF_Doc document);

} // namespace kora::Host::Printing
