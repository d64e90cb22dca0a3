#pragma once

#include "base/core/Platform.h"

#include "base/core/PersistentKey.h"

#include <map>
#include <string>

namespace test {

// The settings facade as services see it, over two maps: values at the root
// only (serviceKey null), which is where the program's own settings live.
// Service sections are answered with nothing stored.
class CFakeSettings : public IPersistentKeyService
{
public:
    std::map<std::wstring, int> ints;
    std::map<std::wstring, std::wstring> strings;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int ReadInt(const wchar_t* serviceKey, const wchar_t* name, int* value) override
    {
        if (serviceKey != nullptr || name == nullptr || value == nullptr)
            return 0;
        const auto found = ints.find(name);
        if (found == ints.end())
            return 0;
        *value = found->second;
        return 1;
    }
    int WriteInt(const wchar_t* serviceKey, const wchar_t* name, int value) override
    {
        if (serviceKey != nullptr || name == nullptr)
            return 0;
        ints[name] = value;
        return 1;
    }
    int ReadString(const wchar_t* serviceKey, const wchar_t* name, IString* value) override
    {
        if (serviceKey != nullptr || name == nullptr || value == nullptr)
            return 0;
        const auto found = strings.find(name);
        if (found == strings.end())
            return 0;
        value->SetString(found->second.c_str());
        return 1;
    }
    int WriteString(const wchar_t* serviceKey, const wchar_t* name, const wchar_t* value) override
    {
        if (serviceKey != nullptr || name == nullptr || value == nullptr)
            return 0;
        strings[name] = value;
        return 1;
    }
    int Reserved6() override { return 0; }
    int Reserved7() override { return 0; }
    int OpenKey(const wchar_t*, const wchar_t*, int, int, IPersistentKey**) override { return 0; }
    int CloseKey(IPersistentKey*) override { return 0; }
};

} // namespace test
