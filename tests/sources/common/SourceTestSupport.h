#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "services/manager/ServiceMgr.h"
#include "services/model/ServiceInterfaces.h"

#include <memory>
#include <vector>

// What the tests of the built-in sources share: the controller slots a test
// search needs, and the program's service manager made over a test folder.
namespace test {

// A silent controller that owns every item a search hands over and passes it
// to Record; cancels once cancelAfter items arrived (-1: never). A test's
// controller keeps what it needs of each item in Record.
class CSourceTestController : public ISourceServiceController
{
public:
    int cancelAfter = -1;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int IsCancelled() override
    {
        return cancelAfter >= 0 && static_cast<int>(m_owned.size()) >= cancelAfter ? 1 : 0;
    }
    int SetCancelCallback(CancelCallback, void*) override { return 0; }
    int IsSilent() override { return 1; }
    HWND GetOwnerWindow() override { return nullptr; }
    int InsertItem(IImageSource* source) override { return AddItem(source); }
    int AddItem(IImageSource* source) override
    {
        m_owned.emplace_back(source);
        Record(source);
        return 0;
    }
    int SetPositionCallback(PositionCallback, void*) override { return 0; }

protected:
    virtual ~CSourceTestController() = default;

    virtual void Record(IImageSource* source) = 0;

private:
    std::vector<CKnownPtr<IImageSource>> m_owned;
};

// The program's service manager, not yet started, as if the program were
// programPath, with the built-in sources sourceFactory makes; scannerProbe
// null probes as the program does.
inline std::unique_ptr<CServiceMgr> MakeSourceManager(const CString& programPath,
                                                      IService* (*sourceFactory)(const wchar_t*, bool (*)()),
                                                      bool (*scannerProbe)() = nullptr)
{
    CServiceMgrOptions options;
    options.runMode = kServiceRunModeNormal;
    options.programPath = programPath;
    options.scannerProbe = scannerProbe;
    options.sourceFactory = sourceFactory;
    return std::make_unique<CServiceMgr>(options);
}

} // namespace test
