#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// Puts the images of an icon file (".ico") into an icon group of another
// executable, so a self-extracting package or screen saver made from a copy
// of the program shows the user's icon. Each entry of the group gets the
// icon file's image of the same width and height; entries without one keep
// theirs. The file operations treat the replacement as optional.
class CIconReplacer
{
public:
    void SetTarget(const wchar_t* path) { m_target = path != nullptr ? path : L""; }
    const CString& GetTarget() const { return m_target; }
    void Clear() { m_target = L""; }

    // 0 on success; -5 when the icon file cannot be opened or the target has
    // no group groupId; -9 when the target cannot be loaded as a data file;
    // -1 for a bad icon file or group, memory, reading or the update. The
    // target is unchanged on every failure.
    int ReplaceIconGroup(UINT groupId, const wchar_t* iconFile);

private:
    CString m_target;
};

// The file operations' form: 0 or -1.
int ReplaceIconGroupFromFile(const wchar_t* target, UINT groupId, const wchar_t* iconFile);
