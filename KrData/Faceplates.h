/// The faceplate handlers of the blocks.
#pragma once

#include "Platform/Services/IFaceplateService.h"

namespace kora::KrData {

extern WebHandler const webServiceFBKrDataRecorder;
extern WebHandler const webServiceFBKrDataRecorderConfig;
extern WebHandler const webServiceFBKrDataTableUI;
extern WebHandler const webServiceFBKrDataStatisticsUI;

} // namespace kora::KrData
