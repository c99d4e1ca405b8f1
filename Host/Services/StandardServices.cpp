#include "Host/Services/StandardServices.h"

#include "Host/Com/RegistryFactory.h"
#include "Host/Plc.h"
#include "Host/Services/Config/ConfigService.h"
#include "Host/Services/PvNameService.h"

namespace kora::Host {

void publishStandardServices(Plc& plc)
{
    plc.publish<DiagnosticService>(plc.logJournal());
    plc.publish<RegistryFactory>(plc.com());
    plc.publish<ConfigService>(plc.settings());
    plc.publish<ExtendedAlarmSystem>(plc.com(), plc.alarmJournal());
    plc.publish<PvNameService>(plc.variables());
}

} // namespace kora::Host
