#include "Host/Com/ServiceList.h"

#include <algorithm>

namespace kora::Host {

Pelon::Pointer<IService> ServiceList::find(std::string_view name) const
{
    std::lock_guard lock(state_.lists);
    for (Entry const& entry : entries_)
        if (entry.name == name)
            return entry.service;
    return nullptr;
}

Services ServiceList::all() const
{
    std::lock_guard lock(state_.lists);
    Services services;
    services.reserve(entries_.size());
    for (Entry const& entry : entries_)
        services.emplace_back(entry.service);
    return services;
}

bool ServiceList::contains(IService const& service) const
{
    std::lock_guard lock(state_.lists);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](Entry const& entry) { return entry.service == &service; });
}

IService* ServiceList::last() const
{
    std::lock_guard lock(state_.lists);
    return entries_.empty() ? nullptr : entries_.back().service;
}

void ServiceList::add(IService& service)
{
    service.onRegistration(node_);
    Entry entry{service.getInstanceName(), &service};
    std::lock_guard lock(state_.lists);
    entries_.push_back(std::move(entry));
}

void ServiceList::withdraw(IService& service)
{
    {
        std::lock_guard lock(state_.lists);
        std::erase_if(entries_, [&](Entry const& entry) { return entry.service == &service; });
    }
    state_.watchers.tellWithdrawal(service);
    service.onUnregistration(node_);
}

} // namespace kora::Host
