/*
 * Makes a separate document, with an empty root, for each call.
 */
#include "Host/Services/Data/DataService.h"

#include "Host/Services/Data/XmlDocument.h"

namespace kora::Host {

Pelon::Pointer<IData> DataService::newDocument()
{
    return new XmlDocument;
}

} // namespace kora::Host
