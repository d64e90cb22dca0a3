#pragma once

#include "base/core/Platform.h"

#include "services/model/ExplorerInterfaces.h"

#include <cstdint>

namespace quillset {

class CQuillsetNewExplorerQuillset;

// One run of "New Brush": asks for a width and a height, appends an empty
// brush of that size (every sample 0, so it paints nothing until edited) to
// the end of the set file, then tells the set's watches, which show it as the
// next item of the browse. A set that cannot be rewritten shows the error
// message naming the set and is left as it was.
//
// Threads: made, run and released on the host's main thread (Run shows modal
// windows). Ownership: the host owns the worker; it keeps a plain pointer to
// its explorer, which outlives it.
class CQuillsetNewExplorerServiceQuillset final : public IContextMenuExplorerService
{
public:
    explicit CQuillsetNewExplorerServiceQuillset(CQuillsetNewExplorerQuillset* explorer)
        : m_explorer(explorer)
    {}
    CQuillsetNewExplorerServiceQuillset(const CQuillsetNewExplorerServiceQuillset&) = delete;
    CQuillsetNewExplorerServiceQuillset& operator=(const CQuillsetNewExplorerServiceQuillset&) = delete;

    // IKnown and IContextMenuExplorerService give the object.
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }

    IExplorer* GetExplorer() override;
    // 1 when a brush was appended; 0 for a location that is not a whole
    // brush set, a cancelled dialog, a size the set cannot hold, or a failed
    // rewrite (the message is shown over owner, the active window when null).
    int Run(HWND owner, const wchar_t* uri, int flag, CImageSourceSelection* selection) override;

private:
    ~CQuillsetNewExplorerServiceQuillset() override = default;

    // The size the user enters; false when the dialog was cancelled.
    static bool AskBrushSize(HWND owner, int& width, int& height);
    static void ShowRewriteError(HWND owner, const wchar_t* setPath);

    CQuillsetNewExplorerQuillset* m_explorer;
};

} // namespace quillset
