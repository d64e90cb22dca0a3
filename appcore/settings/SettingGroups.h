#pragma once

#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"

// Helpers of the setting groups, which are spread over the libraries that
// own their records.

// Reads one root integer with the record's field as default and sets the
// field at once, so that a later value's default is this one as loaded.
template <typename Record>
void ReadSettingInto(CAppContext& settings, const wchar_t* name, Record& record, int (Record::*get)() const,
                     void (Record::*set)(int))
{
    int value = (record.*get)();
    settings.ReadInt(nullptr, name, &value);
    (record.*set)(value);
}

// The same with a fixed default in place of the field's.
template <typename Record>
void ReadSettingInto(CAppContext& settings, const wchar_t* name, int defaultValue, Record& record,
                     void (Record::*set)(int))
{
    int value = defaultValue;
    settings.ReadInt(nullptr, name, &value);
    (record.*set)(value);
}
