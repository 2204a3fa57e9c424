// The parts of the VST 2.4 binary interface a host needs to open, query and run a plug-in: the
// plug-in record, its calling signatures, and the opcodes and flags used by our checks. Declared
// here from the published binary layout so that the check does not share headers with the product.
#pragma once

#include <cstdint>

namespace Quorvik9R::WindowsChecks::Vst2
{
struct AEffect;

using HostCallback = intptr_t (*) (AEffect*, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
using Dispatcher = intptr_t (*) (AEffect*, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
using ProcessFloat = void (*) (AEffect*, float** inputs, float** outputs, int32_t numSamples);
using ProcessDouble = void (*) (AEffect*, double** inputs, double** outputs, int32_t numSamples);
using SetParameter = void (*) (AEffect*, int32_t index, float value);
using GetParameter = float (*) (AEffect*, int32_t index);
using PluginMain = AEffect* (*) (HostCallback);

struct AEffect
{
    int32_t magic;
    Dispatcher dispatcher;
    ProcessFloat process;
    SetParameter setParameter;
    GetParameter getParameter;
    int32_t numPrograms, numParams, numInputs, numOutputs;
    int32_t flags;
    intptr_t reserved1, reserved2;
    int32_t initialDelay;
    int32_t realQualities, offQualities;
    float ioRatio;
    void* object;
    void* user;
    int32_t uniqueID;
    int32_t version;
    ProcessFloat processReplacing;
    ProcessDouble processDoubleReplacing;
    char future[56];
};

constexpr int32_t fourCC (const char (&code)[5])
{
    return (int32_t) ((uint32_t) (uint8_t) code[0] << 24 | (uint32_t) (uint8_t) code[1] << 16
                      | (uint32_t) (uint8_t) code[2] << 8 | (uint32_t) (uint8_t) code[3]);
}

enum Opcode : int32_t
{
    effOpen = 0,
    effClose = 1,
    effSetSampleRate = 10,
    effSetBlockSize = 11,
    effMainsChanged = 12,
    effGetChunk = 23,
    effGetPlugCategory = 35,
    effGetEffectName = 45,
    effGetVendorString = 47,
    effGetProductString = 48,
    effGetVendorVersion = 49,
    effVendorSpecific = 50,
    effCanDo = 51,
    effGetVstVersion = 58,
};

constexpr int32_t audioMasterVersion = 1;

enum Flags : int32_t
{
    effFlagsHasEditor = 1 << 0,
    effFlagsCanReplacing = 1 << 4,
    effFlagsProgramChunks = 1 << 5,
    effFlagsIsSynth = 1 << 8,
    effFlagsNoSoundInStop = 1 << 9,
};
} // namespace Quorvik9R::WindowsChecks::Vst2
