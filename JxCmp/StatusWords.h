/// The framework's status words.
#pragma once

#include "Platform/Status.h"

namespace kora {

inline constexpr Status OPERATION_ABORTED{0x80000007U};

// Internal: answered between the layers, and logged.
inline constexpr Status DEBUG_EVENT{0x409003E7U};
inline constexpr Status COM_UNAVAILABLE{0xC09003E8U};
inline constexpr Status SERVICE_NOT_FOUND{0xC09003E9U};
inline constexpr Status SECTION_NOT_ACCESSIBLE{0xC09003EBU};
inline constexpr Status INSTANCE_ALREADY_NAMED = SECTION_NOT_ACCESSIBLE;
inline constexpr Status FILE_NOT_OPEN{0xC09003ECU};
inline constexpr Status DATA_MISSING{0xC09003EDU};
inline constexpr Status OUT_OF_MEMORY{0xC09003EEU};
inline constexpr Status PATH_IS_DIRECTORY{0xC09003F0U};
inline constexpr Status NODE_NOT_CREATED{0xC09003F1U};
inline constexpr Status FACEPLATE_NOT_CONNECTED{0xC09003F2U};
inline constexpr Status NOT_ADDED_TO_NODE{0xC09003F3U};
inline constexpr Status CHILD_NOT_REMOVED{0xC09003F4U};
inline constexpr Status FACEPLATE_NOT_DISCONNECTED{0xC09003F5U};
inline constexpr Status CONFIG_NOT_APPLIED{0xC09003F6U};
inline constexpr Status CHILD_EXISTS{0xC09003F7U};
inline constexpr Status PV_NAME_NOT_FOUND{0xC09003F9U};
inline constexpr Status FACEPLATE_NOT_INITIALISED{0xC09003FAU};
inline constexpr Status LIBRARY_REVISION_UNKNOWN{0xC09003FBU};

// Shown by the blocks of both modules.
inline constexpr Status ACTIVATION_FAILED{0xC0910001U};
inline constexpr Status LINK_NULL{0xC0910002U};
inline constexpr Status LINK_INVALID{0xC0910003U};
inline constexpr Status LINK_CHANGED{0xC0910004U};
inline constexpr Status LINK_CORRUPT{0xC0910005U};
inline constexpr Status LINK_IN_USE{0xC0910006U};
inline constexpr Status CONFIG_NULL{0xC0910008U};
inline constexpr Status CONFIG_NO_PV{0xC0910009U};
inline constexpr Status CONFIG_LOAD_FAILED{0xC091000AU};
inline constexpr Status CONFIG_LOADED_WITH_WARNINGS{0x8091000BU};
inline constexpr Status CONFIG_SAVE_FAILED{0xC091000CU};
inline constexpr Status CONFIG_INVALID{0xC091000DU};

} // namespace kora
