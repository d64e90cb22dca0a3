#pragma once

#include "base/core/Platform.h"

#include "appcore/startup/CreatePackageOption.h"
#include "appcore/startup/StartupOption.h"
#include "base/core/Buffer.h"
#include "base/text/String.h"
#include "base/text/StringArray.h"

#include <cstdint>

class CCommandLine;

// Turns the command line, and the start-up block that an image package or
// screen saver carries at the end of its executable, into the start-up
// option; writes that block when a package is made. A short-lived local
// object that owns the block it allocated. One thread.
//
// The block (little-endian): size, version 2, screen-saver flag, image count,
// four permissions, view options and style fields at fixed offsets up to
// byte 155, then three NUL-terminated UTF-16 texts (title, theme name, theme
// text) whose offsets are stored at 140, 144 and 148.
class CStartupBuilder
{
public:
    static constexpr uint32_t kHeaderSize = 156;
    static constexpr uint32_t kVersion = 2;
    // Far beyond any real block (three texts of a dialog's length), small
    // enough that a lying package cannot make the program allocate much.
    static constexpr uint32_t kMaxBlockSize = 1024 * 1024;

    CStartupBuilder() = default;
    CStartupBuilder(const CStartupBuilder&) = delete;
    CStartupBuilder& operator=(const CStartupBuilder&) = delete;
    virtual ~CStartupBuilder() = default;

    // The executable that Build opens as a package; the running program's
    // own file unless set (tests point it at a copy).
    void SetExecutablePath(const wchar_t* path) { m_executablePath = path; }

    // Fills the option for this start: 1, or 0 when the executable is a
    // package whose start-up block cannot be read (the program then ends).
    int Build(const CCommandLine& switches, CStartupOption& option);
    // Appends every plain argument, then every value of "/o", in command-line
    // order; true when the list is not empty afterwards.
    static bool CollectOpenItems(const CCommandLine& switches, CStringArray& items);
    // Applies the style switches; they only add bits.
    static void ApplyStyleSwitches(const CCommandLine& switches, CStartupStyle& style);

    // Builds the block for a package being written: 1, or 0 when it cannot be
    // allocated.
    int BuildPackageBlock(const CCreatePackageOption& option);
    // The block and its size (null and 0 before one is built or read).
    const uint8_t* GetBlock(uint32_t* size) const;
    // Refuses sizes below the fixed header and above kMaxBlockSize; frees a
    // previous block, allocates and zeroes the new one and stores the size
    // in its first 4 bytes. 1 on success.
    int AllocateBlock(uint32_t size);
    // Fills the option from the block held: 1, or 0 when the block's texts
    // do not lie inside it (a damaged or forged package).
    int ReadPackageBlock(const CCommandLine& switches, CStartupOption& option) const;

private:
    int ReadBlockFromPackage(const wchar_t* path);
    bool ReadText(uint32_t offsetField, CString& text) const;
    void WriteText(uint32_t offsetField, uint32_t offset, const CString& text);

    CString m_executablePath;
    CBuffer m_block;
};
