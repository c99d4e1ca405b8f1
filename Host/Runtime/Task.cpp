#include "Host/Runtime/Task.h"

#include <stdexcept>

namespace kora::Host {
namespace {

thread_local Task const* callingTask = nullptr;

struct CycleScope {
    explicit CycleScope(Task const& task) { callingTask = &task; }
    ~CycleScope() { callingTask = nullptr; }
};

} // namespace

Task::Task(Duration cycleTime, Duration now) : cycleTime_(cycleTime), due_(now + cycleTime)
{
    if (cycleTime <= Duration::zero())
        throw std::invalid_argument("A task needs a cycle time");
}

Task const* Task::calling()
{
    return callingTask;
}

void Task::runCycle_()
{
    CycleScope const scope(*this);
    for (Program const& program : programs_)
        program();
    due_ += cycleTime_;
    cycles_.store(cycles() + 1, std::memory_order_relaxed);
}

void Task::skipTo_(Duration now)
{
    if (due_ <= now)
        due_ += ((now - due_) / cycleTime_ + 1) * cycleTime_;
}

} // namespace kora::Host
