#include "base/core/Platform.h"

#include "services/basic/cropboard/EditorCropboard.h"

#include "services/basic/BasicText.h"
#include "services/basic/cropboard/EditorServiceCropboard.h"

#include <new>

int CEditorCropboard::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IEditor))
        return 0;
    if (object != nullptr)
        *object = static_cast<IEditor*>(this);
    return 1;
}

const wchar_t* CEditorCropboard::GetName()
{
    LoadBasicText(1693, m_name);
    return m_name;
}

const wchar_t* CEditorCropboard::GetDescription()
{
    LoadBasicText(1694, m_description);
    return m_description;
}

HICON CEditorCropboard::GetIcon(int, int size)
{
    // Shared icons belong to the system's cache: callers never destroy them.
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(270), IMAGE_ICON, size, size, LR_SHARED));
}

int CEditorCropboard::CreateService(IEditorService** session)
{
    if (session == nullptr)
        return 0;
    *session = new (std::nothrow) CEditorServiceCropboard(this);
    return *session != nullptr ? 1 : 0;
}
