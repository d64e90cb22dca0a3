#pragma once

// The world of the main frame's opening roads without its window: a frame
// over a controller whose search does nothing, settings under the test root,
// a service manager that knows what the test says, a fake image window, a
// recording host and a recording message box.
#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "base/text/StringImpl.h"
#include "browser/controller/ImageController.h"
#include "mainwindow/frame/FakeOpenServices.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/frame/MainFrameHost.h"
#include "mainwindow/frame/OpenExplorerRunner.h"
#include "services/support/StubSourceProvider.h"
#include "support/SettingsStore.h"
#include "support/QuietController.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace test {

// A controller whose search does nothing, so browses open and close on this
// thread alone.

// Refuses every close while refuse is set, as a dialog that keeps its images.
class CRefusingObserver : public CImageControllerObserver
{
public:
    bool refuse = false;
    int QueryClose() override { return refuse ? -1 : 0; }
};

// The image window as the roads see it: the names, and each hand-over to a
// viewer's session (which the session then views), with a hook that runs
// while the session runs.
class CFakeImageWindow final : public COpenImageWindow
{
public:
    CString pending;
    CString current;
    bool hasImage = true;
    std::vector<IOffSiteViewerService*> handedTo;
    std::function<void()> whileViewing;

    void SetPendingName(const wchar_t* name) override { pending = name != nullptr ? name : L""; }
    bool GetPendingName(CString& name) override
    {
        name = pending;
        return !pending.IsEmpty();
    }
    bool GetCurrentName(CString& name) override
    {
        if (current.IsEmpty())
            return false;
        name = current;
        return true;
    }
    bool HandOverToViewer(IOffSiteViewerService* session) override
    {
        if (!hasImage)
            return false;
        handedTo.push_back(session);
        COffSiteViewerServiceParam param;
        session->View(&param);
        if (whileViewing) {
            // Once: a nested hand-over runs no hook.
            std::function<void()> hook = std::move(whileViewing);
            whileViewing = nullptr;
            hook();
        }
        return true;
    }
};

// Answers the questions as scripted and counts them.
class CFakeFrameHost final : public CMainFrameHost
{
public:
    bool agree = true;
    std::vector<std::wstring> asked;

    bool Confirm(HWND, const wchar_t* valueName, const wchar_t*) override
    {
        asked.emplace_back(valueName);
        return agree;
    }
};

// A source provider whose parent of any address is the text the test sets.
class CParentProvider final : public CStubSourceProvider
{
public:
    std::wstring parent;
    int GetParentUri(const wchar_t*, IString* answer) override
    {
        if (parent.empty() || answer == nullptr)
            return 0;
        answer->SetString(parent.c_str());
        return 1;
    }
};

// The service manager of the roads: locations as CLocationServiceManager,
// every address's parent through one provider.
class COpenRoadsManager final : public CLocationServiceManager
{
public:
    CParentProvider parents;
    ISourceProvider* FindSourceProvider(const wchar_t*) override { return &parents; }
};

// An open explorer run that answers the names the test gives (nothing:
// cancelled) and says whether the controller was locked meanwhile.
class CFakeExplorerRunner final : public COpenExplorerRunner
{
public:
    CImageController* controller = nullptr;
    const wchar_t* answer = nullptr;
    int runs = 0;
    bool lockedWhileRunning = false;

    bool RunOpenExplorer(IExplorer*, HWND, CString& names) override
    {
        ++runs;
        lockedWhileRunning = controller != nullptr && controller->IsLocked();
        if (answer == nullptr)
            return false;
        names = answer;
        return true;
    }
};

// The frame with its seams answered by the test: the screen mode an open
// asks for, the Shift key, the explorer lists and the service manager.
class CTestFrame final : public CMainFrame
{
public:
    CTestFrame(CImageController* controller, const Environment& environment, IServiceManager* manager)
        : CMainFrame(controller, environment), m_manager(manager)
    {}

    std::vector<std::pair<int, bool>> screenModes;
    bool shift = false;
    // Explorers by list kind.
    std::map<int, std::vector<IExplorer*>> explorers;

protected:
    void EnterOpenScreenMode(int screenMode, bool exitOnLeave) override
    {
        screenModes.emplace_back(screenMode, exitOnLeave);
    }
    bool IsShiftDown() const override { return shift; }
    IExplorer* GetOpenExplorer(int kind, int index) const override
    {
        auto found = explorers.find(kind);
        if (found == explorers.end() || index < 0 || index >= static_cast<int>(found->second.size()))
            return nullptr;
        return found->second[static_cast<size_t>(index)];
    }
    IServiceManager* GetOpenServiceManager() const override { return m_manager; }

private:
    IServiceManager* m_manager;
};

// Every message box shown, instead of showing it.
class CMessageRecorder
{
public:
    std::vector<std::wstring> texts;

    CMessageRecorder()
    {
        s_current = this;
        MessageBoxSystem system;
        system.messageBox = &Record;
        m_previous = SetMessageBoxSystem(system);
    }
    ~CMessageRecorder()
    {
        SetMessageBoxSystem(m_previous);
        s_current = nullptr;
    }
    CMessageRecorder(const CMessageRecorder&) = delete;
    CMessageRecorder& operator=(const CMessageRecorder&) = delete;

private:
    static int WINAPI Record(HWND, LPCWSTR text, LPCWSTR, UINT)
    {
        s_current->texts.emplace_back(text != nullptr ? text : L"");
        return IDOK;
    }

    static inline CMessageRecorder* s_current = nullptr;
    MessageBoxSystem m_previous;
};

} // namespace test
