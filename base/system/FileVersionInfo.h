#pragma once

#include "base/core/Platform.h"

#include <cstddef>

// The version resource of an executable file: its fixed file information and
// the string values of one of its translations.
//
// Load reads the whole resource with GetFileVersionInfoW into a block the
// object owns, copies the fixed information and keeps a pointer to the
// "\VarFileInfo\Translation" table inside the block. Each table entry is a
// 16-bit language identifier followed by a 16-bit code page. String values
// are looked up in the table entry that is current (entry 0 after loading).
//
// The resource is outside input. The block is walked here rather than by
// VerQueryValueW, whose walk trusts every length it meets: each node's length
// must cover its header and its terminated key and stay inside its parent,
// children start on the 32-bit boundaries the format puts them on, and a
// value is read only as far as both its stated length and its node allow. A
// damaged node ends the search among its siblings, so a damaged block
// answers "no value" rather than reading past its end. Only the 32-bit
// (UTF-16) layout is read.
//
// One object is used by one thread at a time.
class CFileVersionInfo
{
public:
    // The standard string value names, indices 0 to 12.
    enum StringName
    {
        kComments = 0,
        kCompanyName,
        kFileDescription,
        kFileVersion,
        kInternalName,
        kLegalCopyright,
        kLegalTrademarks,
        kOriginalFilename,
        kPrivateBuild,
        kProductName,
        kProductVersion,
        kSpecialBuild,
        kOLESelfRegister,
        kStringNameCount
    };

    CFileVersionInfo() noexcept;
    CFileVersionInfo(const CFileVersionInfo&) = delete;
    CFileVersionInfo& operator=(const CFileVersionInfo&) = delete;
    virtual ~CFileVersionInfo();

    // Resets, then reads the resource, its fixed information (whose signature
    // must be 0xFEEF04BD) and its translation table. Any failure resets again
    // and answers false. A null path answers false and leaves the object as
    // it was.
    bool Load(const wchar_t* path);
    // Load of the file of a loaded module; false for a null handle or when
    // the module's file name cannot be had in full.
    bool LoadFromModule(HMODULE module);
    // Load of a version resource already in memory, as LoadResource hands it
    // out; the size bytes are copied. A null block answers false and leaves
    // the object as it was.
    bool LoadFromBlock(const void* block, size_t size);
    void Reset() noexcept;

    bool IsValid() const noexcept { return m_valid; }
    // All zero unless loaded. The file version is dwFileVersionMS (major in
    // the high word) then dwFileVersionLS; likewise the product version.
    const VS_FIXEDFILEINFO& GetFixedFileInfo() const noexcept { return m_fixedInfo; }

    // The value of the string named by index (0 to 12) in the current
    // translation; see GetStringValueByName.
    bool GetStringValue(int index, wchar_t* buffer, int length) const;
    // False when not loaded, for a null or empty name, for a buffer with a
    // length below 1, or when the current translation has no such value. A
    // given buffer is cleared to its full length first, then receives as
    // much of the value as fits with its terminator (length counts
    // characters, terminator included). A null buffer only asks whether the
    // value is there.
    bool GetStringValueByName(const wchar_t* name, wchar_t* buffer, int length) const;
    // "Comments" to "OLESelfRegister"; null for any other index.
    static const wchar_t* GetStringName(int index);

    int GetTranslationCount() const noexcept { return m_translationCount; }
    int GetTranslationIndex() const noexcept { return m_translationIndex; }
    // The entry as language | code page << 16; 0 when not loaded or the
    // index is out of range.
    DWORD GetTranslation(int index) const;
    // The first entry with both values, -1 when none (or not loaded).
    int FindTranslation(WORD language, WORD codePage) const;
    // Makes the first matching entry current unless the current one already
    // matches; false, with the current entry kept, when none matches.
    bool SelectTranslation(WORD language, WORD codePage);
    // True when index is the current entry or a valid one, which becomes
    // current.
    bool SetTranslationIndex(int index);

    // The system's name of a language (VerLanguageNameW); answers the length
    // written, 0 for a null buffer or a size below 1.
    static int GetLanguageName(DWORD language, wchar_t* buffer, int size);

private:
    bool ReadFile(const wchar_t* path);
    bool LoadFixedInfo();
    bool LoadTranslations();
    // The value at a path of keys separated by "\\" ("\\" alone is the
    // root's value), with its size in bytes cut to what its node holds after
    // the value's start. unitSize is 1 for binary values (length in bytes)
    // and 2 for texts (length in characters).
    bool Query(const wchar_t* subBlock, const BYTE*& value, size_t& size, size_t unitSize) const;

    VS_FIXEDFILEINFO m_fixedInfo;
    BYTE* m_block = nullptr;
    size_t m_blockSize = 0;
    const BYTE* m_translations = nullptr;
    int m_translationCount = 0;
    int m_translationIndex = 0;
    bool m_valid = false;
};
