#pragma once

#include "base/core/Platform.h"

#include "base/text/StringArray.h"

// A list of recently used texts (addresses or folders), oldest first, in which
// no text appears twice ignoring case. The settings facade owns one for the
// opened addresses; subclasses cap the list by overriding GetMaxCount.
//
// Used on the window thread only; nothing here locks.
class COpenHistory
{
public:
    COpenHistory() = default;
    virtual ~COpenHistory();

    COpenHistory(const COpenHistory&) = delete;
    COpenHistory& operator=(const COpenHistory&) = delete;

    // The most entries the list keeps; -1 for no maximum.
    virtual int GetMaxCount() const;

    // Appends text as the newest entry after removing an entry equal to it
    // ignoring case. Then, when the list has a maximum and holds more, the
    // oldest entry goes (one per call). Returns the former position of the
    // removed equal entry, or -1 when the text was new or could not be added.
    int Add(const wchar_t* text);
    // Position of the first entry equal ignoring case, or -1.
    int Find(const wchar_t* text) const;
    // False when index is out of range; text is written only on success.
    bool GetAt(int index, CString& text) const;
    int GetCount() const { return m_entries.GetSize(); }
    bool RemoveAt(int index);
    void RemoveAll();

private:
    CStringArray m_entries;
};
