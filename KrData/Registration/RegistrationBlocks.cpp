#include "JxCmp/Component/BlockDriver.h"
#include "KrData/KrData.h"
#include "KrData/Registration/KrDataRegParAdapter.h"

namespace kora::KrData {
namespace {

/// Also hands the block's limits to the recorder in each cycle, and shows what it makes of them.
class KrDataRegParLimitsAdapter final : public KrDataRegParAdapter<KrDataRegParLimitsInstance> {
public:
    void run() override
    {
        watchLimits_();
        if (block().ErrorReset && block().Error)
            clearStatus();
        KrDataRegParAdapter::run();
    }

private:
    void watchLimits_()
    {
        DataRecorderLimits const limits{block().LowerLimit, block().UpperLimit};
        // A NaN is in no order.
        if (!(limits.low <= limits.high))
            return setStatus(INVALID_LIMITS);
        if (auto const held = recorder()) {
            held->setLimits(limits, pvName());
            block().LimitStatus = static_cast<KrDataPVItemLimitEnum>(held->limitStatus(pvName()));
        }
    }
};

} // namespace
} // namespace kora::KrData

void KrDataRegPar(KrDataRegParInstance* instance)
{
    kora::runComponent<kora::KrData::KrDataRegParAdapter<KrDataRegParInstance>>(instance);
}

void KrDataRegParLimits(KrDataRegParLimitsInstance* instance)
{
    kora::runComponent<kora::KrData::KrDataRegParLimitsAdapter>(instance);
}
