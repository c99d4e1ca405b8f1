#pragma once

#include "Host/Plc.h"

#include <memory>
#include <string_view>
#include <vector>

namespace kora::Fuzz {

using namespace std::chrono_literals;

/// A PLC program that is given hostile bytes, again and again. It ends the process when it finds a fault,
/// and a block that hangs makes the host throw.
class Target {
public:
    virtual ~Target() = default;
    virtual void feed(std::string_view bytes) = 0;
};

/// The controller of a target. It comes last among the members, so that it ends its blocks while their
/// instances and PVs are still there.
class Controller {
public:
    ~Controller();

    /// Enables the instance on the one link, and calls it in each cycle.
    template <class Instance>
    void add(void (*entry)(Instance*), Instance& instance)
    {
        instance.KrLink = plc.link("Oven");
        instance.Enable = true;
        task_.add([entry, &instance] { entry(&instance); });
        enables_.push_back(&instance.Enable);
    }

    Host::Plc plc;
    std::filesystem::path const disk = plc.device("Disk").directory();

private:
    Host::Task& task_ = plc.task(10ms);
    std::vector<KrBool*> enables_;
};

void require(bool holds, char const* what);

enum class PvBackEnd {
    Elements,
    Walker,
};

std::unique_ptr<Target> csvRecipe(PvBackEnd backEnd);
std::unique_ptr<Target> xmlRecipe();
std::unique_ptr<Target> signatureFile();
std::unique_ptr<Target> dataObject();

} // namespace kora::Fuzz
