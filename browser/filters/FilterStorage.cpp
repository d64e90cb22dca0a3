#include "base/core/Platform.h"

#include "browser/filters/FilterStorage.h"

#include "appcore/settings/AppContext.h"
#include "base/core/KnownPtr.h"
#include "base/text/StringImpl.h"
#include "browser/filters/Filter.h"
#include "base/core/PersistentKey.h"

#include <cstdlib>

namespace {

constexpr wchar_t kFilterKey[] = L"Filter";

CString ReadText(IPersistentKey* key, const wchar_t* name)
{
    CKnownPtr<CStringImpl> value(new CStringImpl());
    if (!key->ReadString(name, value.Get()))
        return CString();
    return CString(value->GetString());
}

// The C conversion of the stored text, read in 64 bits so that a hand-edited
// value beyond the field clamps instead of wrapping.
int64_t ReadKilobytes(IPersistentKey* key, const wchar_t* name)
{
    const CString text = ReadText(key, name);
    return text.IsEmpty() ? 0 : _wtoi64(text);
}

} // namespace

int ReadFilter(IPersistentKey* parent, CFilter& filter)
{
    if (parent == nullptr)
        return 0;
    CKnownPtr<IPersistentKey> key;
    if (!parent->OpenSubKey(kFilterKey, kKeyAccessRead, 0, key.Out()) || !key)
        return 0;
    int unit = 0;
    if (!key->ReadInt(L"SizeType", &unit))
        unit = 0;
    filter.SetNamePatterns(ReadText(key.Get(), L"Name"));
    filter.SetTypes(ReadText(key.Get(), L"Type"));
    filter.SetMinSize(ReadKilobytes(key.Get(), L"SizeFrom"));
    filter.SetMaxSize(ReadKilobytes(key.Get(), L"SizeTo"));
    filter.SetSizeUnit(unit);
    // A stored text that does not parse leaves the date as it was; the
    // repair below then still sees a consistent pair.
    filter.SetDateFrom(ReadText(key.Get(), L"DateFrom"));
    filter.SetDateTo(ReadText(key.Get(), L"DateTo"));
    filter.Validate(true);
    return 1;
}

int WriteFilter(IPersistentKey* parent, const CFilter& filter)
{
    if (parent == nullptr)
        return 0;
    CKnownPtr<IPersistentKey> key;
    if (!parent->OpenSubKey(kFilterKey, kKeyAccessReadWrite, 1, key.Out()) || !key)
        return 0;
    const CString minSize(filter.GetMinSize());
    const CString maxSize(filter.GetMaxSize());
    if (!key->WriteString(L"Name", filter.GetNamePatterns()) ||
        !key->WriteString(L"Type", filter.GetTypes()) || !key->WriteString(L"SizeFrom", minSize) ||
        !key->WriteString(L"SizeTo", maxSize) || !key->WriteInt(L"SizeType", filter.GetSizeUnit()) ||
        !key->WriteString(L"DateFrom", filter.GetDateFromText()) ||
        !key->WriteString(L"DateTo", filter.GetDateToText()))
        return 0;
    return 1;
}

int CAppContext::LoadSearchFilter(CFilter& filter)
{
    CKnownPtr<IPersistentKey> root;
    if (!OpenKey(nullptr, kKeyAccessRead, 0, root.Out()))
        return 0;
    const int result = ReadFilter(root.Get(), filter);
    CloseKey(root.Detach());
    return result;
}

int CAppContext::SaveSearchFilter(const CFilter& filter)
{
    CKnownPtr<IPersistentKey> root;
    if (!OpenKey(nullptr, kKeyAccessReadWrite, 1, root.Out()))
        return 0;
    const int result = WriteFilter(root.Get(), filter);
    CloseKey(root.Detach());
    return result;
}
