#pragma once

#include "base/core/Platform.h"

#include "services/model/ExplorerInterfaces.h"

#include <string>
#include <vector>

namespace test {

// The host pane given to an on-site explorer's session: records what the
// session tells it and answers what the test set. It belongs to the test,
// as the pane belongs to the host: Release does nothing.
class CRecordingSite : public IExplorerSite
{
public:
    HWND window = nullptr;
    int ready = 1;
    int takeAccelerators = 0;
    std::vector<std::wstring> opened;
    int activations = 0;
    std::vector<UINT> accelerators;
    std::vector<std::wstring> dropPaths;
    std::vector<DWORD> dropEffects;
    std::vector<std::wstring> pastes;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    const wchar_t* GetTitle() override { return L"pane"; }
    HICON GetIcon(int, int) override { return nullptr; }
    HWND GetWindow() override { return window; }
    int IsSiteReady() override { return ready; }
    // Refused for an empty address and while the pane is busy, as the host
    // does.
    int OpenLocation(const wchar_t* uri) override
    {
        if (uri == nullptr || *uri == L'\0' || ready == 0)
            return 0;
        opened.push_back(uri);
        return 1;
    }
    int ActivateView() override
    {
        ++activations;
        return 1;
    }
    int TranslateAccelerator(MSG* message) override
    {
        if (message == nullptr)
            return 0;
        accelerators.push_back(message->message);
        return takeAccelerators;
    }
    int DropData(const wchar_t* targetPath, IDataObject*, DWORD effect) override
    {
        dropPaths.push_back(targetPath != nullptr ? targetPath : L"");
        dropEffects.push_back(effect);
        return 1;
    }
    int PasteTo(const wchar_t* targetPath) override
    {
        pastes.push_back(targetPath != nullptr ? targetPath : L"");
        return 0;
    }
};

} // namespace test
