#pragma once

#include "Host/Com/JobQueue.h"
#include "Platform/Model/ServiceBase.h"
#include "Platform/Services/IFileCoreService.h"

#include <map>
#include <string>
#include <vector>

namespace kora::Host {

/// Lists a device's files in idle time, through the runtime's functions. A filter ignores letter case.
///
/// Any context may ask for a listing; only idle time touches the items.
class FileCoreService : public ServiceBase<IFileCoreService> {
public:
    static constexpr char const* NAME = "kora.FileCore";

    explicit FileCoreService(JobQueue& idle) : ServiceBase(NAME), idle_(idle) {}

    Status list(std::vector<IStorageItem*>& listing, Request const& request, IAsyncResult* result) override;

private:
    class Job;

    struct Item final : IStorageItem {
        char const* name() const override { return fileName.c_str(); }
        std::uint32_t size() const override { return bytes; }
        std::uint32_t lastModified() const override { return date; }

        std::string fileName;
        std::uint32_t bytes = 0;
        std::uint32_t date = 0;
    };

    JobQueue& idle_;
    std::map<void const*, std::vector<Item>> itemsByListing_;
};

} // namespace kora::Host
