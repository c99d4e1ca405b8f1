/*
 * Assembles a controller from its parts and takes it down again. Modules, links and the shared
 * parents of groups are kept in lists and maps, from which repeated requests are answered. Loading
 * hands a new module's defaults to the settings and its cyclic entry to the scheduler before the
 * module's constructor entry runs.
 */
#include "Host/Plc.h"

#include "Host/Runtime/ProgramMemory.h"
#include "Host/Services/StandardServices.h"

#include <algorithm>

namespace kora::Host {

namespace fs = std::filesystem;

Plc::Plc(fs::path const& stateDirectory) : stateDirectory_(prepareStateDirectory_(stateDirectory))
{
    publishStandardServices(*this);
}

Plc::~Plc()
{
    // The threads end first, since removePrograms throws while they run. Modules are popped from
    // the back, so the one loaded last is destructed first.
    scheduler_.stop();
    scheduler_.removePrograms();
    com_.present = true; // Whatever watches the root must be able to leave it.
    com_.shutDown();
    while (!modules_.empty())
        modules_.pop_back();
}

Module& Plc::load(std::string const& nameOrPath, std::int32_t phase)
{
    scheduler_.requireStepped();
    Module& opened = modules_.emplace_back(nameOrPath);
    // A library that is already loaded is found at its earlier entry, as isSameLibrary compares
    // the handles. The new entry is then dropped again; it was never constructed, so its
    // destructor entry is not called.
    Module& module = *std::find_if(modules_.begin(), modules_.end(),
                                   [&](Module const& loaded) { return loaded.isSameLibrary(opened); });
    if (&module == &opened) {
        settings_.addDefaults(readDefaults(module.defaultsFile()));
        scheduler_.addCyclicEntry(module.find<decltype(Runtime::moduleCyclic)>("moduleCyclic"));
    } else {
        modules_.pop_back();
    }

    if (Status const status = module.construct(phase); status.isError())
        throw std::runtime_error(nameOrPath + " did not start: error " + std::to_string(status.code()));
    return module;
}

KrComIdentType* Plc::link(std::string const& name, std::string const& group)
{
    return &link_(name, group).words;
}

IRegistry& Plc::node(std::string const& name)
{
    return *link_(name, {}).node;
}

Device& Plc::device(std::string const& name, fs::path const& directory)
{
    return files_.mount(name, directory.empty() ? stateDirectory_ / "devices" / name : directory);
}

fs::path Plc::prepareStateDirectory_(fs::path const& named)
{
    if (named.empty())
        return temporaryDirectory_.emplace().path();
    fs::create_directories(named);
    return fs::absolute(named);
}

Plc::Link& Plc::link_(std::string const& name, std::string const& group)
{
    if (auto const found = links_.find(name); found != links_.end())
        return found->second;

    Node* ownParent = nullptr;
    // A reference, so that a parent made below is stored in the group's slot and the next link of
    // that group finds it.
    Node*& parent = group.empty() ? ownParent : groups_[group];
    if (!parent)
        parent = &com_.makeNode(group.empty() ? name + ".Parent" : group);
    Node& node = com_.makeNode(name);
    parent->add(Pelon::Pointer<IRegistry>(&node), nullptr);

    auto const address = reinterpret_cast<std::uintptr_t>(static_cast<VN::IAbstractService*>(&node));
    Link& link = links_[name] = {&node, {{address, linkCheckWord(address)}}};
    shareUnlocked(&link.words, sizeof link.words);
    return link;
}

std::vector<std::string> Plc::alarmNames_(AlarmEvent::Kind kind) const
{
    std::vector<std::string> names;
    // entries() answers a copy, so moving the names out leaves the journal intact.
    for (AlarmEvent& event : alarms_.entries())
        if (event.kind == kind)
            names.push_back(std::move(event.name));
    return names;
}

} // namespace kora::Host
