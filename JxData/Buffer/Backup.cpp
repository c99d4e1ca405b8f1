#include "JxData/Buffer/Backup.h"

#include "JxCmp/Log/Log.h"
#include "JxData/Buffer/Fifo.h"
#include "JxData/StatusWords.h"

#include <new>

namespace kora::KrData {

Backup::Backup(Kind kind, std::size_t size, InfoProvider const& info)
    : remanent_(info.node()->getInstanceName())
{
    if (kind == Kind::Remanent) {
        Status const status = initRemanent_(size, info);
        if (status.isZero()) {
            memory_ = remanent_.memory();
            return;
        }
        Log::event(status, POWER_FAIL_BUFFER_UNUSABLE, info.node()).send();
    }
    heap_.reset(new (std::nothrow) std::byte[size]());
    if (heap_)
        memory_ = {heap_.get(), size};
}

Status Backup::initRemanent_(std::size_t size, InfoProvider const& info)
{
    if (remanent_.findBuffer()) {
        if (Fifo::recover(remanent_.memory()))
            return {};
        Log::event(POWER_FAIL_BUFFER_UNUSABLE, info.node()).send();
        if (Status const status = remanent_.exit(); status.isNegative())
            return status;
    }
    return remanent_.createBuffer(size);
}

} // namespace kora::KrData
