#pragma once

#include "Host/Com/ComService.h"
#include "Host/Files/DataObjects.h"
#include "Host/Files/FileSystem.h"
#include "Host/Files/TemporaryDirectory.h"
#include "Host/Runtime/Module.h"
#include "Host/Runtime/Scheduler.h"
#include "Host/Runtime/System.h"
#include "Host/Services/AlarmSystems.h"
#include "Host/Services/Config/ConfigStore.h"
#include "Host/Services/DiagnosticService.h"
#include "Host/Variables/Variables.h"

#include <filesystem>
#include <list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace kora::Host {

/// A controller in this process: what a PLC program, or a test, runs on.
///
///     Plc plc;
///     plc.load("KrRecipe");
///     plc.device("Recipes", "out/recipes");
///     plc.variable("gOven", oven, ovenType);
///     recipe.KrLink = plc.link("Oven");
///     plc.task(10ms).add([&] { KrRecipeCsv(&recipe); });
///     plc.runUntil([&] { return recipe.Active; });
///
/// One exists at a time, and one thread calls it. Modules, tasks and PVs are added while it is
/// stepped. A block that is still enabled when it ends keeps memory that nobody frees.
class Plc : Current<Plc> {
public:
    /// What outlives a power failure lies in `stateDirectory`, where a later controller finds it.
    /// Without one, a temporary directory serves.
    explicit Plc(std::filesystem::path const& stateDirectory = {});
    ~Plc();

    // The application.

    /// Opens a module (see `Module`), reads its configuration defaults and calls its constructor entry.
    /// Throws `std::runtime_error` when that answers an error. Loading again calls the entry again.
    Module& load(std::string const& nameOrPath, std::int32_t phase = Runtime::PHASE_BOOT);

    Task& task(Duration cycleTime) { return scheduler_.addTask(cycleTime); }

    /// Declares the program's `value` as a PV. `type` is nothing, a `PvType` or a `TypeRef`: see `typeOf`.
    template <class T, class... Given>
    T& variable(std::string const& name, T& value, Given const&... type)
    {
        scheduler_.requireStepped();
        variables_.declare(name, &value, typeOf<T>(type...));
        return value;
    }

    /// The link of that name, made at its first mention. Its node gets a parent of its own, unless it
    /// then names a `group`: the links of a group share their parent, and so their recipe parameters.
    KrComIdentType* link(std::string const& name, std::string const& group = {});
    /// The registry node behind `link(name)`.
    IRegistry& node(std::string const& name);

    /// The file device of that name. Its first mention makes it of `directory`, by default one in the
    /// state directory.
    Device& device(std::string const& name, std::filesystem::path const& directory = {});

    /// A section of the configuration that the component on a link reads.
    ConfigSection config(std::string linkName, std::string section)
    {
        return {settings_, {std::move(linkName), std::move(section)}};
    }

    // Running: see `Scheduler`.

    void cycle() { scheduler_.cycle(); }
    void runTasks() { scheduler_.runTasks(); }
    void runDeferred() { scheduler_.runDeferred(); }
    void runIdle() { scheduler_.runIdle(); }
    void runFor(Duration time) { scheduler_.runFor(time); }

    void runUntil(std::function<bool()> const& done, Duration limit = std::chrono::minutes{1})
    {
        scheduler_.runUntil(done, limit);
    }

    void start() { scheduler_.start(); }
    void stop() { scheduler_.stop(); }

    template <class Access>
    auto betweenCycles(Access&& access)
    {
        return scheduler_.betweenCycles(access);
    }

    // What has happened, oldest first.

    std::vector<LogEntry> log() const { return log_.entries(); }
    std::vector<Warning> logbook() const { return system_.logbook.entries(); }
    /// The names of the alarms that were raised, and of those that were reset.
    std::vector<std::string> alarms() const { return alarmNames_(AlarmEvent::Kind::Set); }
    std::vector<std::string> alarmResets() const { return alarmNames_(AlarmEvent::Kind::Reset); }

    // The global services. The controller starts with those of `publishStandardServices`.

    /// Makes a service and publishes it, in place of an earlier one of its name.
    template <class Service, class... Arguments>
    Service& publish(Arguments&&... arguments)
    {
        auto* service = new Service(std::forward<Arguments>(arguments)...);
        com_.registerService(service, nullptr);
        return *service;
    }

    /// The published service of that class or interface, until it is withdrawn. Throws without one.
    template <class Service>
    Service& service()
    {
        for (auto const& published : com_.services())
            if (auto* wanted = dynamic_cast<Service*>(published.get()))
                return *wanted;
        throw std::logic_error(std::string("No service is published that is a ") + typeid(Service).name());
    }

    void withdraw(std::string_view serviceName) { com_.withdraw(serviceName); }
    void addBasicAlarmSystem() { publish<BasicAlarmSystem>(com_, alarms_); }

    // The parts, with their settings and their faults on demand.

    std::filesystem::path const& stateDirectory() const { return stateDirectory_; }
    Clock& clock() { return clock_; }
    System& system() { return system_; }
    FileSystem& files() { return files_; }
    DataObjects& dataObjects() { return dataObjects_; }
    Variables& variables() { return variables_; }
    ConfigStore& settings() { return settings_; }
    Journal<LogEntry>& logJournal() { return log_; }
    Journal<AlarmEvent>& alarmJournal() { return alarms_; }
    ComService& com() { return com_; }
    JobQueue& deferred() { return com_.deferred; }
    JobQueue& idle() { return com_.idle; }
    Scheduler& scheduler() { return scheduler_; }

private:
    struct Link {
        Node* node;
        KrComIdentType words;
    };

    std::filesystem::path prepareStateDirectory_(std::filesystem::path const& named);
    Link& link_(std::string const& name, std::string const& group);
    std::vector<std::string> alarmNames_(AlarmEvent::Kind kind) const;

    std::optional<TemporaryDirectory> temporaryDirectory_;
    std::filesystem::path const stateDirectory_;
    Clock clock_;
    System system_;
    FileSystem files_{clock_, stateDirectory_};
    DataObjects dataObjects_{stateDirectory_ / "objects"};
    Variables variables_;
    ConfigStore settings_;
    Journal<LogEntry> log_;
    Journal<AlarmEvent> alarms_;
    ComService com_;
    std::map<std::string, Link> links_;
    std::map<std::string, Node*> groups_;
    Scheduler scheduler_{clock_, com_.deferred, com_.idle};
    std::list<Module> modules_;
};

} // namespace kora::Host
