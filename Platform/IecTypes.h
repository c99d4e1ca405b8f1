/* What the public headers of both modules share. Compiles as C and as C++. */
#pragma once

#include <stddef.h>
#include <stdint.h>

/** Marks a function that crosses between a module and the runtime or a PLC program. */
#ifdef __cplusplus
#define KR_API extern "C" __attribute__((visibility("default")))
#else
#define KR_API __attribute__((visibility("default")))
#endif

/** Opens an IEC enumeration: 32 bits wide, and able to hold whatever a program stores in it. */
#ifdef __cplusplus
#define KR_ENUM(name) enum name : int32_t
#else
#define KR_ENUM(name)                                                                                        \
    typedef int32_t name;                                                                                    \
    enum
#endif

/** A status word as an enumerator. */
#define KR_STATUS(word) ((int32_t)(word##U))

/**
 * Enclose structures that a PLC program shares with a module. The controller aligns no member to
 * more than 4 bytes. A block instance also holds addresses, which a 64-bit build keeps aligned.
 */
#define KR_BEGIN_DATA _Pragma("pack(push, 4)")
#if UINTPTR_MAX == UINT32_MAX
#define KR_BEGIN_INSTANCES KR_BEGIN_DATA
#else
#define KR_BEGIN_INSTANCES _Pragma("pack(push, 8)")
#endif
#define KR_END_LAYOUT _Pragma("pack(pop)")

typedef uint8_t KrBool;         /**< BOOL: every value but 0 is TRUE. */
typedef int32_t KrTime;         /**< TIME, in milliseconds. */
typedef uint32_t KrDateAndTime; /**< DATE_AND_TIME, in seconds since 1970. */

/** The link that names a registry node. The runtime fills it; blocks only read it. */
typedef struct KrComIdentType {
    uintptr_t Internal[2]; /**< The node's address and a check word. */
} KrComIdentType;

KR_ENUM(KrComSeveritiesEnum){
    krCOM_SEV_SUCCESS = 0,
    krCOM_SEV_INFORMATIONAL = 1,
    krCOM_SEV_WARNING = 2,
    krCOM_SEV_ERROR = 3,
};
