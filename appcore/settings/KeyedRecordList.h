#pragma once

#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "appcore/settings/KeyGuard.h"
#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "base/text/StringImpl.h"
#include "base/core/PersistentKey.h"

#include <cwchar>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// A text value of a settings key; a null name reads the key's default value.
// False when the value is missing or memory runs out.
inline bool ReadKeyText(IPersistentKey* key, const wchar_t* name, CString& text)
{
    CKnownPtr<CStringImpl> value(new (std::nothrow) CStringImpl());
    if (!value)
        return false;
    const int read =
        name != nullptr ? key->ReadString(name, value.Get()) : key->ReadDefaultString(value.Get());
    if (!read)
        return false;
    text = value->GetString();
    return true;
}

// A list of records the settings keep below one key, one sub-key per record
// named by the record's id, in the list's order; what a sub-key holds is the
// owner's business, read and written through the hooks it hands in. Record
// has GetId and SetId. Window thread only, as the settings facade.
template <class Record> class CKeyedRecordList
{
public:
    using List = std::vector<std::unique_ptr<Record>>;
    // Makes the new ids; false when no id can be had.
    using IdSource = bool (*)(CString& id);

    // key: the settings key of the list, a text that outlives the list.
    CKeyedRecordList(CAppContext& settings, const wchar_t* key, IdSource idSource)
        : m_settings(settings), m_key(key), m_idSource(idSource)
    {}

    const List& Get() const { return m_records; }
    void SetIdSource(IdSource source) { m_idSource = source; }

    // An id names a sub-key of the list: an empty one would name the whole
    // list and a separator another key, so neither is ever written or
    // deleted.
    static bool IsStorableId(const CString& id) { return !id.IsEmpty() && wcschr(id, L'\\') == nullptr; }

    // Replaces the list by the records read from the sub-keys in the store's
    // order: read(listKey, id, record) fills one and answers false for a
    // damaged one, which ends the loading. create: whether a missing list key
    // is made.
    template <class Read> void Load(int create, Read&& read)
    {
        m_records.clear();
        IPersistentKey* opened = nullptr;
        if (!m_settings.OpenKey(m_key, kKeyAccessRead, create, &opened))
            return;
        CKeyGuard list(m_settings, opened);
        CKnownPtr<CStringImpl> name(new (std::nothrow) CStringImpl());
        if (!name)
            return;
        const int count = list->GetSubKeyCount();
        for (int i = 0; i < count; ++i) {
            if (!list->GetSubKeyName(i, name.Get()))
                continue;
            std::unique_ptr<Record> record(new (std::nothrow) Record());
            if (!record)
                return;
            // Later keys are not trusted after a damaged one.
            if (!read(list.Get(), CString(name->GetString()), *record))
                return;
            m_records.push_back(std::move(record));
        }
    }

    // Opens the list key for writing, made when missing, and answers what
    // write(listKey, record) answers; false for a record whose id cannot name
    // a sub-key or a list key that cannot be opened.
    template <class Write> bool Save(const Record& record, Write&& write)
    {
        if (!IsStorableId(record.GetId()))
            return false;
        IPersistentKey* opened = nullptr;
        if (!m_settings.OpenKey(m_key, kKeyAccessReadWrite, 1, &opened))
            return false;
        CKeyGuard list(m_settings, opened);
        return write(list.Get(), record);
    }

    // Appends a copy under a new id and saves it; answers the save's result,
    // the copy staying in the list when the save fails. False, adding
    // nothing, when no id can be had.
    template <class Write> bool Add(const Record& record, Write&& write)
    {
        CString id;
        if (m_idSource == nullptr || !m_idSource(id) || id.IsEmpty())
            return false;
        std::unique_ptr<Record> copy(new (std::nothrow) Record(record));
        if (!copy)
            return false;
        copy->SetId(id);
        Record* added = copy.get();
        m_records.push_back(std::move(copy));
        return Save(*added, std::forward<Write>(write));
    }

    // Copies record into the one with its id and saves it; false when there
    // is none or the save fails (the change stays).
    template <class Write> bool Update(const Record& record, Write&& write)
    {
        Record* stored = Find(record.GetId());
        if (stored == nullptr)
            return false;
        *stored = record;
        return Save(*stored, std::forward<Write>(write));
    }

    // Deletes the stored record, then drops it; false, and it stays, when no
    // record has the id or its key cannot be deleted.
    bool Remove(const wchar_t* id)
    {
        const int index = FindIndex(id);
        if (index < 0 || !IsStorableId(m_records[static_cast<size_t>(index)]->GetId()))
            return false;
        {
            IPersistentKey* opened = nullptr;
            if (!m_settings.OpenKey(m_key, kKeyAccessReadWrite, 0, &opened))
                return false;
            CKeyGuard list(m_settings, opened);
            CKnownPtr<IPersistentKey> key;
            if (!list->OpenSubKey(id, kKeyAccessReadWrite, 0, key.Out()) || !key || !key->DeleteKey())
                return false;
        }
        m_records.erase(m_records.begin() + index);
        return true;
    }

    Record* Find(const wchar_t* id) const
    {
        const int index = FindIndex(id);
        return index >= 0 ? m_records[static_cast<size_t>(index)].get() : nullptr;
    }

    // Ids compare exactly; -1 for none and for a null id.
    int FindIndex(const wchar_t* id) const
    {
        if (id == nullptr)
            return -1;
        for (size_t i = 0; i < m_records.size(); ++i) {
            if (m_records[i]->GetId() == id)
                return static_cast<int>(i);
        }
        return -1;
    }

private:
    CAppContext& m_settings;
    const wchar_t* m_key;
    IdSource m_idSource;
    List m_records;
};
