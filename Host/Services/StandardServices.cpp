/*
 * Creates the services inside the controller and hands each the parts of that same controller it
 * works on, such as its journals, variables, settings or files.
 */
#include "Host/Services/StandardServices.h"

#include "Host/Com/RegistryFactory.h"
#include "Host/Plc.h"
#include "Host/Services/Config/ConfigService.h"
#include "Host/Services/Config/PvConfigService.h"
#include "Host/Services/Data/DataService.h"
#include "Host/Services/EventService.h"
#include "Host/Services/FaceplateService.h"
#include "Host/Services/FileCoreService.h"
#include "Host/Services/Pdf/PdfService.h"
#include "Host/Services/PvNameService.h"
#include "Host/Services/TextService.h"

namespace kora::Host {

void publishStandardServices(Plc& plc)
{
    plc.publish<DiagnosticService>(plc.logJournal());
    plc.publish<DataService>();
    plc.publish<EventService>();
    plc.publish<FaceplateService>();
    plc.publish<FileCoreService>(plc.idle());
    plc.publish<PvConfigService>(plc.variables());
    plc.publish<RegistryFactory>(plc.com());
    plc.publish<ConfigService>(plc.settings());
    plc.publish<ExtendedAlarmSystem>(plc.com(), plc.alarmJournal());
    // The service keeps a reference to these variables rather than a copy, so it works on the
    // controller's current ones and must not outlive them.
    plc.publish<PvNameService>(plc.variables());
    plc.publish<TextService>();
    plc.publish<PdfService>(plc.files());
}

} // namespace kora::Host
