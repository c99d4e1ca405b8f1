/// The status words that the recipe blocks show. Those that are only logged stand where they arise.
#pragma once

#include "JxCmp/StatusWords.h"

namespace kora::KrRecipe {

// Also answers an existence check that could not tell whether the file is there.
inline constexpr Status SAVE_FAILED{0xC0928001U};
inline constexpr Status LOAD_FAILED{0xC0928002U};
inline constexpr Status INVALID_FILE_DEVICE{0xC0928003U};
// A preview also answers this for the name of a draft.
inline constexpr Status INVALID_FILE_NAME{0xC0928004U};
inline constexpr Status COMMAND_IN_PROGRESS{0xC0928005U};
inline constexpr Status SAVED_WITH_WARNINGS{0x80928006U};
inline constexpr Status LOADED_WITH_WARNINGS{0x80928007U};
inline constexpr Status SAVED_WITH_ERRORS{0xC0928008U};
inline constexpr Status LOADED_WITH_ERRORS{0xC0928009U};
// Ends a request that finds no recipe core to lock.
inline constexpr Status MISSING_RECIPE{0xC092800AU};
inline constexpr Status MISSING_FILE_SERVICE{0xC092800BU};
inline constexpr Status INVALID_SORT_ORDER{0xC092800CU};
inline constexpr Status MISSING_UI_CONNECT{0x8092800DU};
inline constexpr Status INVALID_PV_NAME{0xC092800EU};
inline constexpr Status INVALID_LOAD_TYPE{0xC092800FU};
// Replaces a listing failure whose own status is only logged.
inline constexpr Status LISTING_FAILED{0xC0928010U};
inline constexpr Status PV_NAME_NULL{0xC0928011U};
// Ends a load of scope `All` when no PV is registered at all.
inline constexpr Status NO_PV_REGISTERED{0x80928012U};
inline constexpr Status SYNC_SAVE_ACTIVE{0xC0928013U};
inline constexpr Status DELETING_FAILED{0xC0928014U};
inline constexpr Status EMPTY_RECIPE{0x80928015U};
inline constexpr Status WAITING_FOR_RECIPE_BLOCK{0x40928016U};
inline constexpr Status RENAMING_FAILED{0xC0928017U};
// Unlike `NO_PV_REGISTERED`, PVs are registered, but the load found none of them.
inline constexpr Status NO_PV_FOUND{0x80928018U};

} // namespace kora::KrRecipe
