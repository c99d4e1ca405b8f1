#pragma once

#include "JxCmp/Component/Component.h"
#include "JxCmp/Component/ComponentPolicies.h"

#include <atomic>

namespace kora {

/// The base of the adapter behind a block with the instance structure `FB`. `Internal::Component`
/// lists what an adapter supplies, and in which context each is called.
template <class FB, template <class> class Commands = ComponentPolicies::NoCommands,
          template <class> class Parameters = ComponentPolicies::NoParameters,
          template <class> class Diagnostics = ComponentPolicies::DiagnosticsLite>
class ComponentBase : public Internal::Component,
                      public Commands<FB>,
                      public Parameters<FB>,
                      public Diagnostics<FB> {
public:
    using Block = FB;

    ComponentBase() : Commands<FB>(commandStatus()) {}

    /// The driver tells it in each call, since an instance may move when the program is reloaded.
    void setBlock(FB& block) { block_.store(&block, std::memory_order_relaxed); }

protected:
    /// Known from the naming of the instance on; not to be touched by the destructor.
    FB& block() const { return *block_.load(std::memory_order_relaxed); }

private:
    std::atomic<FB*> block_ = nullptr;
};

} // namespace kora
