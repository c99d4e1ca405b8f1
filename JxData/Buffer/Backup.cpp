#include "JxData/Buffer/Backup.h"

#include "JxCmp/Log/Log.h"
#include "JxData/Buffer/Fifo.h"
#include "JxData/Config/RecorderConfiguration.h"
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
    if (Status const status = remanent_.findBuffer(); status.isNegative())
        Log::event(status, POWER_FAIL_BUFFER_UNUSABLE, info.node()).send();
    if (!remanent_.hasObject())
        return remanent_.createBuffer(size);
    // Also where it has no room for a head.
    if (!Fifo::recover(remanent_.memory())) {
        Log::event(POWER_FAIL_BUFFER_UNUSABLE, info.node()).send();
        if (Status const status = remanent_.exit(); status.isNegative())
            return status;
        return remanent_.createBuffer(size);
    }
    if (!Fifo::reachesInPlace(remanent_.memory(), size, KIB))
        carry_(size, info);
    return {};
}

/// Into an object of the configured size, with the rows in one piece, so that they can grow there. A
/// failure leaves the ring as it was, at the size that it has.
void Backup::carry_(std::size_t size, InfoProvider const& info)
{
    Fifo::InOnePiece const carried = Fifo::inOnePiece(remanent_.memory());
    std::size_t const entriesAt = sizeof carried.head;
    SramDataBuffer::Piece const content[] = {
        {0, std::as_bytes(std::span(&carried.head, 1))},
        {entriesAt, carried.entries[0]},
        {entriesAt + carried.entries[0].size(), carried.entries[1]},
    };
    if (Status const status = remanent_.replaceBuffer(size, content); status.isNegative())
        Log::event(status, POWER_FAIL_BUFFER_UNUSABLE, info.node())
            .addInteger(static_cast<std::int32_t>((carried.head.endOffset + KIB - 1) / KIB))
            .send();
}

} // namespace kora::KrData
