#pragma once

#include "base/core/Platform.h"

#include "appcore/histories/OpenHistory.h"

// The output folders the file operations offered last, newest last, at most
// five. Used on the window thread only.
class CStorageFolderHistory : public COpenHistory
{
public:
    static constexpr int kMaxCount = 5;
    // Menus show a folder shortened to this many characters.
    static constexpr int kDisplayLength = 40;

    int GetMaxCount() const override;

    bool HasEntry(int index) const { return index >= 0 && index < GetCount(); }
    // path shortened to at most kDisplayLength characters with the shell's
    // path compaction; false (text untouched) when that fails.
    static bool GetDisplayText(const wchar_t* path, CString& text);
};
