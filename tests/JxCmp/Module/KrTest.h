/// A module of one block, whose adapter does what the instance's script tells it.
#pragma once

#include "Platform/IecTypes.h"

#include <atomic>

/// Shared between a test and the adapter, in any context.
struct KrTestScript {
    int componentType = 0;
    std::int32_t createdStatus = 0;
    std::atomic<bool> mayActivate = true;
    std::atomic<bool> mayShutDown = true;
    /// The running command ends with `commandStatus` once this is set.
    std::atomic<bool> commandEnds = false;
    std::atomic<std::int32_t> commandStatus = 0;
    /// The adapter's `onCreated` adds a service to its node and holds it until the test releases it.
    bool holdsService = false;
    void* heldService = nullptr;

    std::atomic<int> adapters = 0;
    std::atomic<int> shutdowns = 0;
};

struct KrTestBlockInstance {
    KrComIdentType* KrLink;
    KrTestScript* Script;
    std::int32_t StatusID;
    struct {
        struct {
            struct {
                std::int32_t ID;
                KrComSeveritiesEnum Severity;
                std::uint16_t Code;
            } StatusID;
        } Diag;
    } Info;
    std::uintptr_t Internal[2];
    KrBool Enable;
    KrBool ErrorReset;
    KrBool Execute;
    KrBool Active;
    KrBool Error;
    KrBool CommandBusy;
    KrBool CommandDone;
};

KR_API void KrTestBlock(KrTestBlockInstance* instance);
