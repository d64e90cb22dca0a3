#include "base/core/Platform.h"

#include "plugins/Quillset/storage/BrushSetLock.h"

#include "base/threads/CriticalSection.h"
#include "base/threads/ScopedLock.h"

#include <map>
#include <memory>
#include <string>

namespace quillset {

struct SBrushSetLockEntry
{
    CCriticalSection section;
    // Holders and waiters; the entry goes when the last of them leaves.
    int users = 0;
};

namespace {

// The table of locked sets.
struct SBrushSetLockTable
{
    CCriticalSection section;
    std::map<std::wstring, std::unique_ptr<SBrushSetLockEntry>> entries;
};

SBrushSetLockTable& LockTable()
{
    static SBrushSetLockTable table;
    return table;
}

} // namespace

CString CBrushSetLock::MakeKey(const wchar_t* setPath)
{
    if (setPath == nullptr)
        return CString();
    CString key(setPath);
    wchar_t full[MAX_PATH * 2];
    const DWORD length = ::GetFullPathNameW(setPath, MAX_PATH * 2, full, nullptr);
    if (length > 0 && length < MAX_PATH * 2)
        key = full;
    // The file system compares names without regard to case; the invariant
    // upper-case mapping is the closest a program gets to its own table.
    const int size = static_cast<int>(key.GetLength());
    if (size > 0) {
        std::wstring upper(static_cast<size_t>(size), L'\0');
        if (::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, key.GetText(), size, upper.data(), size,
                            nullptr, nullptr, 0) == size)
            key = upper.c_str();
    }
    return key;
}

CBrushSetLock::CBrushSetLock(const wchar_t* setPath)
{
    m_key = MakeKey(setPath);
    SBrushSetLockTable& table = LockTable();
    {
        CScopedLock guard(table.section);
        try {
            std::unique_ptr<SBrushSetLockEntry>& slot = table.entries[std::wstring(m_key.GetText())];
            if (!slot)
                slot = std::make_unique<SBrushSetLockEntry>();
            m_entry = slot.get();
        } catch (const std::bad_alloc&) {
            m_entry = nullptr;
        }
        if (m_entry != nullptr)
            ++m_entry->users;
    }
    // Waited for outside the table's lock, so sets other than this one stay
    // free meanwhile.
    if (m_entry != nullptr)
        m_entry->section.Lock();
}

CBrushSetLock::~CBrushSetLock()
{
    if (m_entry == nullptr)
        return;
    m_entry->section.Unlock();
    SBrushSetLockTable& table = LockTable();
    CScopedLock guard(table.section);
    if (--m_entry->users == 0)
        table.entries.erase(std::wstring(m_key.GetText()));
}

int CBrushSetLock::GetEntryCount()
{
    SBrushSetLockTable& table = LockTable();
    CScopedLock guard(table.section);
    return static_cast<int>(table.entries.size());
}

} // namespace quillset
