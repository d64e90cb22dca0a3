#pragma once

#include "base/core/Platform.h"

#include "base/core/PersistentKey.h"

#include <map>
#include <string>
#include <vector>

namespace test {

// The settings facade as services and plug-ins see it, over maps: the
// program's own values at the root (serviceKey null) in ints and strings, a
// service's values in its section. Writes can be made to fail after a number
// of successes, and every write asked for is recorded. OpenKey opens
// nothing.
class CFakeSettings : public IPersistentKeyService
{
public:
    struct SSection
    {
        std::map<std::wstring, int> ints;
        std::map<std::wstring, std::wstring> strings;
    };

    std::map<std::wstring, int> ints;
    std::map<std::wstring, std::wstring> strings;
    // By service key.
    std::map<std::wstring, SSection> sections;
    // Negative: writes never fail. Otherwise the number of writes that still
    // succeed; every write after them answers 0 and stores nothing.
    int writesBeforeFailure = -1;
    // The name of every write asked for, failed ones too, in order; a
    // section's names are written "<serviceKey>\<name>".
    std::vector<std::wstring> writes;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int ReadInt(const wchar_t* serviceKey, const wchar_t* name, int* value) override
    {
        if (name == nullptr || value == nullptr)
            return 0;
        const std::map<std::wstring, int>* values = &ints;
        if (serviceKey != nullptr) {
            const auto section = sections.find(serviceKey);
            if (section == sections.end())
                return 0;
            values = &section->second.ints;
        }
        const auto found = values->find(name);
        if (found == values->end())
            return 0;
        *value = found->second;
        return 1;
    }
    int WriteInt(const wchar_t* serviceKey, const wchar_t* name, int value) override
    {
        if (name == nullptr || !TakeWrite(serviceKey, name))
            return 0;
        (serviceKey == nullptr ? ints : sections[serviceKey].ints)[name] = value;
        return 1;
    }
    int ReadString(const wchar_t* serviceKey, const wchar_t* name, IString* value) override
    {
        if (name == nullptr || value == nullptr)
            return 0;
        const std::map<std::wstring, std::wstring>* values = &strings;
        if (serviceKey != nullptr) {
            const auto section = sections.find(serviceKey);
            if (section == sections.end())
                return 0;
            values = &section->second.strings;
        }
        const auto found = values->find(name);
        if (found == values->end())
            return 0;
        value->SetString(found->second.c_str());
        return 1;
    }
    int WriteString(const wchar_t* serviceKey, const wchar_t* name, const wchar_t* value) override
    {
        if (name == nullptr || value == nullptr || !TakeWrite(serviceKey, name))
            return 0;
        (serviceKey == nullptr ? strings : sections[serviceKey].strings)[name] = value;
        return 1;
    }
    int Reserved6() override { return 0; }
    int Reserved7() override { return 0; }
    int OpenKey(const wchar_t*, const wchar_t*, int, int, IPersistentKey**) override { return 0; }
    int CloseKey(IPersistentKey*) override { return 0; }

private:
    bool TakeWrite(const wchar_t* serviceKey, const wchar_t* name)
    {
        writes.push_back(serviceKey == nullptr ? std::wstring(name)
                                               : std::wstring(serviceKey) + L"\\" + name);
        if (writesBeforeFailure < 0)
            return true;
        if (writesBeforeFailure == 0)
            return false;
        --writesBeforeFailure;
        return true;
    }
};

} // namespace test
