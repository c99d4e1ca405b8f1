/// A block's answers to the faceplate service, in that service's context. They read the instance
/// without a lock, so the values may come from two cycles.
#pragma once

#include "JxCmp/Faceplate/IecDescription.h"
#include "Platform/Services/IFaceplateService.h"

#include <cstdint>

namespace kora::Faceplate {

/// Answers "FBinit" with the block's interface, and "FBcyclic" with the values at `instance`.
void answerQuery(Type const& block, IDataWriter& reply, IDataReader& query, std::uintptr_t instance);

/// The faceplate handler of the block described.
template <Type const& Block>
void webService(IDataReader* /*session*/, IDataWriter* reply, IDataReader* query, std::uintptr_t instance)
{
    if (reply && query)
        answerQuery(Block, *reply, *query, instance);
}

} // namespace kora::Faceplate
