#include "base/core/Platform.h"

#include "base/shell/ShellDrops.h"

#include "base/text/String.h"

#include <vector>

bool GetDroppedFileList(IDataObject* data, CStringArray& files)
{
    if (data == nullptr)
        return false;
    FORMATETC format = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    if (data->QueryGetData(&format) != S_OK)
        return false;
    STGMEDIUM medium = {};
    if (FAILED(data->GetData(&format, &medium)))
        return false;
    bool result = false;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal != nullptr)
        result = GetDroppedFiles(static_cast<HDROP>(medium.hGlobal), files);
    ::ReleaseStgMedium(&medium);
    return result;
}

bool GetDroppedFiles(HDROP drop, CStringArray& files)
{
    if (drop == nullptr)
        return false;
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    // Wine counts one (empty) name in a list that has none, so the answer
    // rests on the names actually read.
    bool added = false;
    for (UINT i = 0; i < count; ++i) {
        // Asked without a buffer, DragQueryFileW gives the name's length, so
        // names beyond MAX_PATH ("\\?\" paths) are read whole.
        const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        if (length == 0)
            continue;
        std::vector<wchar_t> name(static_cast<size_t>(length) + 1, L'\0');
        const UINT read = ::DragQueryFileW(drop, i, name.data(), length + 1);
        if (read == 0)
            continue;
        if (files.Add(CString(name.data(), 0, read < length ? read : length)))
            added = true;
    }
    return added;
}

bool IsControlKeyDown()
{
    return ::GetAsyncKeyState(VK_CONTROL) < 0;
}

bool IsShiftKeyDown()
{
    return ::GetAsyncKeyState(VK_SHIFT) < 0;
}
