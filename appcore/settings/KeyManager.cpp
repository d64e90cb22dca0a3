#include "base/core/Platform.h"

#include "appcore/settings/KeyManager.h"

#include "base/core/KnownPtr.h"

int CKeyManager::Clear()
{
    CKnownPtr<IPersistentKey> root;
    if (!OpenKey(nullptr, kKeyAccessReadWrite, 0, root.Out()))
        return 0;
    return root->DeleteKey() ? 1 : 0;
}
