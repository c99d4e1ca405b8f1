// What compiled PLC programs rely on.

#include "KrData/KrData.h"

#include <cstddef>

static_assert(sizeof(KrDataRecorderInfoType) == 84);
static_assert(offsetof(KrDataRecorderInfoType, CurrentFileSize) == 56);
static_assert(offsetof(KrDataRecorderInfoType, Diag) == 72);
static_assert(sizeof(KrDataRecorderConfigType) == 2528);
static_assert(offsetof(KrDataRecorderConfigType, Format) == 128);
static_assert(offsetof(KrDataFormatType, PageFormat) == 32);
static_assert(sizeof(KrDataTableUIConnectType) == 5292);
static_assert(offsetof(KrDataTableUIConnectType, AutoRefresh) == 5288);
static_assert(sizeof(KrDataStatisticsUIConnectType) == 4416);

#if UINTPTR_MAX == UINT32_MAX
static_assert(sizeof(KrDataRecorderInstance) == 128);
static_assert(offsetof(KrDataRecorderInstance, StatusID) == 20);
static_assert(offsetof(KrDataRecorderInstance, Internal) == 108);
static_assert(offsetof(KrDataRecorderInstance, Enable) == 116);
static_assert(sizeof(KrDataRecorderConfigInstance) == 40);
static_assert(offsetof(KrDataRecorderConfigInstance, Enable) == 32);
static_assert(sizeof(KrDataRegParInstance) == 48);
static_assert(offsetof(KrDataRegParInstance, Enable) == 44);
static_assert(sizeof(KrDataRegParLimitsInstance) == 68);
static_assert(offsetof(KrDataRegParLimitsInstance, UpperLimit) == 20);
static_assert(offsetof(KrDataRegParLimitsInstance, Enable) == 64);
static_assert(sizeof(KrDataTableUIInstance) == 44);
static_assert(offsetof(KrDataTableUIInstance, UIConnect) == 12);
static_assert(sizeof(KrDataStatisticsUIInstance) == 40);
static_assert(offsetof(KrDataStatisticsUIInstance, UIConnect) == 8);
#endif
