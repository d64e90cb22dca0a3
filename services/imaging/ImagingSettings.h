#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "base/text/StringImpl.h"
#include "services/model/ServiceManager.h"

#include <new>

// A value at the root of the program's settings through the manager's
// facade, or the default when there is no facade or nothing is stored.
inline int ReadImagingSetting(IServiceManager* manager, const wchar_t* name, int defaultValue)
{
    int value = defaultValue;
    IPersistentKeyService* settings = manager != nullptr ? manager->GetSettings() : nullptr;
    if (settings != nullptr)
        settings->ReadInt(nullptr, name, &value);
    return value;
}

inline void ReadImagingSetting(IServiceManager* manager, const wchar_t* name, CString& value)
{
    value = L"";
    IPersistentKeyService* settings = manager != nullptr ? manager->GetSettings() : nullptr;
    if (settings == nullptr)
        return;
    CKnownPtr<CStringImpl> text(new (std::nothrow) CStringImpl);
    if (text && settings->ReadString(nullptr, name, text.Get()) != 0)
        value = text->GetValue();
}
