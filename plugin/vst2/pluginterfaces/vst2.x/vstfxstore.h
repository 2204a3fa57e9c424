/*  Quorvik 9R-270 — the VST 2 preset and bank file layout.

    The VST 3 build replaces the VST 2 plug-in, so its saved state is the bank a VST 2 host would
    have stored: JUCE's VST 3 wrapper writes and reads it through `fxBank`. The FST headers that
    stand in for the VST 2 SDK on this platform lack this file, so the layout is written out here.

    Every integer in these records is stored big-endian in a file or state block; the structs only
    fix the offsets. The header is included inside a namespace by JUCE, so it uses built-in types
    only (int is 32 bits on every platform the product builds for).
*/
#pragma once

/** The four-character codes that tag the records, as big-endian numbers. */
enum
{
    cMagic           = 0x43636e4b, // 'CcnK': every preset or bank record starts with it
    fMagic           = 0x4678436b, // 'FxCk': a program stored as parameter values
    bankMagic        = 0x4678426b, // 'FxBk': a bank stored as programs
    chunkPresetMagic = 0x46504368, // 'FPCh': a program stored as an opaque chunk
    chunkBankMagic   = 0x46424368  // 'FBCh': a bank stored as an opaque chunk
};

/** One program: 56 bytes of header, then its parameter values or its opaque chunk. */
struct fxProgram
{
    int chunkMagic;     //  0: cMagic
    int byteSize;       //  4: size of the record from offset 8 on
    int fxMagic;        //  8: fMagic or chunkPresetMagic
    int version;        // 12: format version, 1
    int fxID;           // 16: the plug-in's unique ID
    int fxVersion;      // 20: the plug-in's version number
    int numParams;      // 24: number of parameter values
    char prgName[28];   // 28: program name, zero-terminated

    union
    {
        float params[1];    // 56: numParams values (fMagic)

        struct
        {
            int size;       // 56: chunk size in bytes
            char chunk[1];  // 60: chunk bytes (chunkPresetMagic)
        } data;
    } content;
};

/** A bank: 160 bytes of header, then its programs or its opaque chunk. */
struct fxBank
{
    int chunkMagic;     //   0: cMagic
    int byteSize;       //   4: size of the record from offset 8 on
    int fxMagic;        //   8: bankMagic or chunkBankMagic
    int version;        //  12: format version, 1 or 2
    int fxID;           //  16: the plug-in's unique ID
    int fxVersion;      //  20: the plug-in's version number
    int numPrograms;    //  24: number of programs (0 for a chunk bank)
    char future[128];   //  28: reserved, zero

    union
    {
        fxProgram programs[1];  // 156: numPrograms programs (bankMagic)

        struct
        {
            int size;       // 156: chunk size in bytes
            char chunk[1];  // 160: chunk bytes (chunkBankMagic)
        } data;
    } content;
};
