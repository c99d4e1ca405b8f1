#pragma once

#include "Host/Runtime/Current.h"
#include "Host/Variables/Place.h"

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kora::Host {

struct NamedPlace {
    std::string name;
    Place place;
};

/// The PVs of the application. They are declared and forgotten while no thread runs; any context may
/// look them up.
///
/// A global is named `gOven`, or `::gOven`; a task's own variable `::Task:name`.
class Variables : public Current<Variables> {
public:
    /// Whether `SystemGotSearch` finds the element iteration. A module may remember the first answer.
    std::atomic<bool> offersElementIteration = true;

    /// The memory stays the program's. Throws `std::invalid_argument` for a bad or taken name.
    void declare(std::string name, void* address, TypeRef type);
    void forget(std::string_view name);
    void forgetAll();

    /// By full name, such as `gOven.zone[2].limit`.
    std::optional<Place> find(std::string_view name) const;
    /// The outermost PV, member or element that starts at the address.
    std::optional<NamedPlace> at(std::uintptr_t address) const;

private:
    struct Variable {
        std::string name;
        std::uintptr_t address;
        TypeRef type;
    };

    /// The keys lie in the variables' names.
    std::unordered_map<std::string_view, std::unique_ptr<Variable>> byName_;
    std::multimap<std::uintptr_t, Variable const*> byAddress_;
};

} // namespace kora::Host
