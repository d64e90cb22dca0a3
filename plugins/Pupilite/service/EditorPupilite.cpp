#include "base/core/Platform.h"

#include "plugins/Pupilite/service/EditorPupilite.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Pupilite/PupiliteResources.h"
#include "plugins/Pupilite/service/EditorServicePupilite.h"

#include <new>

namespace pupilite {

int CEditorPupilite::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IEditor))
        return 0;
    if (object != nullptr)
        *object = static_cast<IEditor*>(this);
    return 1;
}

const wchar_t* CEditorPupilite::GetName()
{
    kit::LoadLibraryText(IDS_PUPILITE_EDITOR_NAME, m_name);
    return m_name;
}

const wchar_t* CEditorPupilite::GetDescription()
{
    kit::LoadLibraryText(IDS_PUPILITE_EDITOR_DESCRIPTION, m_description);
    return m_description;
}

HICON CEditorPupilite::GetIcon(int, int size)
{
    return kit::LoadLibraryIcon(IDI_PUPILITE_EDITOR, size);
}

int CEditorPupilite::CreateService(IEditorService** session)
{
    if (session == nullptr)
        return 0;
    *session = new (std::nothrow) CEditorServicePupilite(this);
    return *session != nullptr ? 1 : 0;
}

} // namespace pupilite
