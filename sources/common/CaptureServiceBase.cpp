#include "base/core/Platform.h"

#include "sources/common/CaptureServiceBase.h"

#include "appcore/settings/AppContext.h"
#include "sources/common/CaptureTempFiles.h"
#include "sources/common/SourceText.h"

CCaptureServiceBase::CCaptureServiceBase(const CCaptureProfile& profile, const CTextEntry* texts,
                                         size_t textCount, UINT nameId, UINT descriptionId)
    : CBuiltInServiceBase(profile.key, nameId, descriptionId), m_profile(&profile), m_texts(texts),
      m_textCount(textCount), m_output(profile)
{}

CCaptureServiceBase::~CCaptureServiceBase() = default;

void* CCaptureServiceBase::FindPart(const GUID& iid)
{
    if (SameGuid(iid, IID_ITempFileService))
        return static_cast<ITempFileService*>(this);
    if (SameGuid(iid, IID_ISettingService))
        return static_cast<ISettingService*>(this);
    return CBuiltInServiceBase::FindPart(iid);
}

void CCaptureServiceBase::LoadText(UINT id, CString& text)
{
    LoadSourceText(id, m_texts, m_textCount, text);
}

int CCaptureServiceBase::Initialize(IServiceManager* manager)
{
    CBuiltInServiceBase::Initialize(manager);
    m_output.Load(*GetAppContext());
    return 1;
}

int CCaptureServiceBase::DeleteTempFiles()
{
    DeleteCaptureTempFiles(m_profile->tempPrefix);
    return 0;
}

int CCaptureServiceBase::ShowSettings(HWND owner)
{
    return m_output.ShowDialog(*GetAppContext(), owner, GetName());
}
