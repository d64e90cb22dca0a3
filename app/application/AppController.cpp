#include "base/core/Platform.h"

#include "app/application/AppController.h"

#include "app/settings/AppContext.h"
#include "base/files/Path.h"

CAppController::CAppController(CAppContext& settings)
{
    int optimized = m_optimizedMode;
    settings.ReadInt(nullptr, L"OptimizedMode", &optimized);
    m_optimizedMode = optimized;

    CString cachePath;
    settings.ReadString(nullptr, L"CachePath", cachePath);
    if (!cachePath.IsEmpty()) {
        if (!FolderExists(cachePath)) {
            cachePath = L"";
        } else if (cachePath[cachePath.GetLength() - 1] != L'\\') {
            cachePath += L'\\';
        }
    }
    m_cachePath = cachePath;
}

CAppController::~CAppController() = default;

int CAppController::Initialize()
{
    const int result = CImageController::Initialize();
    if (result < 0)
        return result;
    return 0;
}

int CAppController::Uninitialize()
{
    CImageController::Uninitialize();
    return 0;
}

bool CAppController::IsClipboardOwner() const
{
    return m_clipboardObject != nullptr && ::OleIsCurrentClipboard(m_clipboardObject) == S_OK;
}
