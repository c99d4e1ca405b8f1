/// The outputs that every block has: `Active`, `Error`, `StatusID` and `Info.Diag`.
#pragma once

#include "Platform/IecTypes.h"
#include "Platform/Status.h"

#include <cstring>

namespace kora {

/// Spells `StatusID` out in `Info.Diag`.
template <class FB>
void copyDiagnostics(FB& block)
{
    Status const status = block.StatusID;
    auto& detail = block.Info.Diag.StatusID;
    detail.ID = static_cast<decltype(detail.ID)>(status.word());
    detail.Severity = static_cast<KrComSeveritiesEnum>(status.severity());
    detail.Code = status.code();
}

template <class FB>
void clearDiagnostics(FB& block)
{
    std::memset(&block.Info.Diag, 0, sizeof block.Info.Diag);
}

template <class FB>
void clearOutputs(FB& block)
{
    block.Active = false;
    block.Error = false;
    block.StatusID = 0;
    clearDiagnostics(block);
}

/// Shows why the block did not become active.
template <class FB>
void showFailedActivation(FB& block, Status error)
{
    block.StatusID = error.word();
    copyDiagnostics(block);
    block.Error = true;
}

} // namespace kora
