#pragma once

// The host window an embedded viewer is made in, as a test plays the host:
// it answers the parent window and settings prefix the test sets, and
// records every question and status text, in order.
#include "base/core/Platform.h"

#include "services/model/ExplorerInterfaces.h"

#include <string>
#include <vector>

namespace test {

class CFakeOnSiteViewerSite final : public IOnSiteViewerSite
{
public:
    struct StatusText
    {
        int pane;
        std::wstring text;
        int extra;
    };

    HWND parent = nullptr;
    const wchar_t* prefix = L"";
    // Who asked for the prefix, and the flag of every parent request.
    std::vector<IOnSiteViewerService*> prefixAskers;
    std::vector<int> parentFlags;
    std::vector<StatusText> texts;

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IOnSiteViewerSite))
            return 0;
        if (object != nullptr)
            *object = static_cast<IOnSiteViewerSite*>(this);
        return 1;
    }
    // The site is the host's: a viewer never ends it.
    void Release() override {}
    const wchar_t* GetSettingsPrefix(IOnSiteViewerService* session) override
    {
        prefixAskers.push_back(session);
        return prefix;
    }
    HWND GetParentWindow(int flag) override
    {
        parentFlags.push_back(flag);
        return parent;
    }
    int ShowStatusText(int pane, const wchar_t* text, int extra) override
    {
        texts.push_back({pane, text != nullptr ? text : L"", extra});
        return 1;
    }
};

} // namespace test
