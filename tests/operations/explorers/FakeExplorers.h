#pragma once

#include "base/core/Platform.h"

#include "operations/explorers/ExplorerCatalog.h"
#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "services/manager/ProviderObjectMgr.h"
#include "services/manager/ProviderPtrArray.h"
#include "services/manager/FakeServices.h"
#include "services/model/ExplorerInterfaces.h"
#include "services/model/ExplorerParams.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace test {

// The kind interfaces a test explorer answers.
enum : unsigned
{
    kAnswersOpen = 1,
    kAnswersStorageFolder = 2,
    kAnswersStorageFile = 4,
    kAnswersContextMenu = 8,
    // IOffSiteExplorer only, through the first kind part.
    kAnswersOffSite = kAnswersOpen | kAnswersStorageFolder | kAnswersStorageFile | kAnswersContextMenu,
};

// What one session saw of its request: the record's bytes as the caller laid
// them out and the texts its pointers led to.
struct CRecordedRun
{
    std::vector<uint8_t> bytes;
    bool filterNull = true;
    std::wstring filter;
    std::wstring fileName;
    std::wstring extension;
    std::wstring extra;
};

// The answer a session gives and writes.
struct CScriptedAnswer
{
    int run = 1;
    std::vector<std::wstring> texts;
};

template <class TParam> void RecordBytes(const TParam* param, CRecordedRun& run)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(param);
    run.bytes.assign(bytes, bytes + sizeof(TParam));
}

inline void WriteAnswer(IString* target, const CScriptedAnswer& answer, size_t index)
{
    if (target != nullptr && index < answer.texts.size())
        target->SetString(answer.texts[index].c_str());
}

class CTestOpenSession final : public IOpenExplorerService
{
public:
    CTestOpenSession(IExplorer* explorer, std::vector<CRecordedRun>* runs, const CScriptedAnswer* answer)
        : m_explorer(explorer), m_runs(runs), m_answer(answer)
    {}
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    IExplorer* GetExplorer() override { return m_explorer; }
    int Run(COpenExplorerParam* param) override
    {
        CRecordedRun run;
        RecordBytes(param, run);
        run.filterNull = param->filter == nullptr;
        if (param->filter != nullptr)
            run.filter = param->filter;
        m_runs->push_back(run);
        // An explorer writes its answer also when the user ends up cancelling.
        WriteAnswer(param->address, *m_answer, 0);
        return m_answer->run;
    }

private:
    IExplorer* m_explorer;
    std::vector<CRecordedRun>* m_runs;
    const CScriptedAnswer* m_answer;
};

class CTestFolderSession final : public IStorageFolderExplorerService
{
public:
    CTestFolderSession(IExplorer* explorer, std::vector<CRecordedRun>* runs, const CScriptedAnswer* answer)
        : m_explorer(explorer), m_runs(runs), m_answer(answer)
    {}
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    IExplorer* GetExplorer() override { return m_explorer; }
    int Run(CStorageFolderExplorerParam* param) override
    {
        CRecordedRun run;
        RecordBytes(param, run);
        m_runs->push_back(run);
        WriteAnswer(param->folder, *m_answer, 0);
        return m_answer->run;
    }

private:
    IExplorer* m_explorer;
    std::vector<CRecordedRun>* m_runs;
    const CScriptedAnswer* m_answer;
};

class CTestFileSession final : public IStorageFileExplorerService
{
public:
    CTestFileSession(IExplorer* explorer, std::vector<CRecordedRun>* runs, const CScriptedAnswer* answer)
        : m_explorer(explorer), m_runs(runs), m_answer(answer)
    {}
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    IExplorer* GetExplorer() override { return m_explorer; }
    int Run(CStorageFileExplorerParam* param) override
    {
        CRecordedRun run;
        RecordBytes(param, run);
        run.filterNull = param->filter == nullptr;
        if (param->filter != nullptr)
            run.filter = param->filter;
        run.fileName = param->fileName != nullptr ? param->fileName : L"<null>";
        run.extension = param->extension != nullptr ? param->extension : L"<null>";
        run.extra = param->extra != nullptr ? param->extra : L"<null>";
        m_runs->push_back(run);
        WriteAnswer(param->answerFolder, *m_answer, 0);
        WriteAnswer(param->answerFileName, *m_answer, 1);
        WriteAnswer(param->answerExtension, *m_answer, 2);
        WriteAnswer(param->answerExtra, *m_answer, 3);
        return m_answer->run;
    }

private:
    IExplorer* m_explorer;
    std::vector<CRecordedRun>* m_runs;
    const CScriptedAnswer* m_answer;
};

// An explorer that answers the kind interfaces of its mask (none: a plain
// IExplorer, as an on-site explorer that is no off-site one), records each
// session's request and answers as scripted. Owned by the test, never
// released through the list.
class CTestExplorer final : public IOpenExplorer,
                            public IStorageFolderExplorer,
                            public IStorageFileExplorer,
                            public IContextMenuExplorer
{
public:
    CTestExplorer(IExplorerProvider* provider, const wchar_t* name, unsigned kinds, int opensDialog = 0)
        : m_provider(provider), m_name(name), m_kinds(kinds), m_opensDialog(opensDialog)
    {}
    virtual ~CTestExplorer() = default;

    IExplorer* AsExplorer() { return static_cast<IOpenExplorer*>(this); }

    int QueryInterface(const GUID& iid, void** object) override
    {
        ++queries;
        void* part = nullptr;
        if (SameGuid(iid, IID_IKnown) || SameGuid(iid, IID_IExplorer))
            part = AsExplorer();
        else if (SameGuid(iid, IID_IOffSiteExplorer) && (m_kinds & kAnswersOffSite) != 0)
            part = static_cast<IOffSiteExplorer*>(static_cast<IOpenExplorer*>(this));
        else if (SameGuid(iid, IID_IOpenExplorer) && (m_kinds & kAnswersOpen) != 0)
            part = static_cast<IOpenExplorer*>(this);
        else if (SameGuid(iid, IID_IStorageFolderExplorer) && (m_kinds & kAnswersStorageFolder) != 0)
            part = static_cast<IStorageFolderExplorer*>(this);
        else if (SameGuid(iid, IID_IStorageFileExplorer) && (m_kinds & kAnswersStorageFile) != 0)
            part = static_cast<IStorageFileExplorer*>(this);
        else if (SameGuid(iid, IID_IContextMenuExplorer) && (m_kinds & kAnswersContextMenu) != 0)
            part = static_cast<IContextMenuExplorer*>(this);
        if (part == nullptr)
            return 0;
        if (object != nullptr)
            *object = part;
        return 1;
    }
    void Release() override {}
    const wchar_t* GetKey() override { return m_name; }
    const wchar_t* GetName() override { return m_name; }
    const wchar_t* GetDescription() override { return L""; }
    HICON GetIcon(int, int size) override
    {
        iconSizes.push_back(size);
        return icon;
    }
    int GetOrder() override { return 0; }
    int GetKind(GUID* kind) override
    {
        if (kind == nullptr)
            return 0;
        *kind = IID_IOpenExplorer;
        return 1;
    }
    IExplorerProvider* GetProvider() override { return m_provider; }
    int OpensDialog() override { return m_opensDialog; }
    int CreatesNew() override { return 0; }
    int CreateService(IOpenExplorerService** session) override
    {
        ++sessionsMade;
        if (refuseSession)
            return 0;
        *session = new CTestOpenSession(AsExplorer(), &runs, &answer);
        return 1;
    }
    int CreateService(IStorageFolderExplorerService** session) override
    {
        ++sessionsMade;
        if (refuseSession)
            return 0;
        *session = new CTestFolderSession(AsExplorer(), &runs, &answer);
        return 1;
    }
    int CreateService(IStorageFileExplorerService** session) override
    {
        ++sessionsMade;
        if (refuseSession)
            return 0;
        *session = new CTestFileSession(AsExplorer(), &runs, &answer);
        return 1;
    }
    int UsesSelection() override { return usesSelection; }
    int Reserved11() override { return 1; }
    int IsApplicable(const wchar_t* uri, int flag, CImageSourceSelection* selection) override
    {
        applicableCalls.push_back({uri != nullptr ? uri : L"", flag, selection});
        return applicable;
    }
    int CreateService(IContextMenuExplorerService**) override { return 0; }

    struct CApplicableCall
    {
        std::wstring uri;
        int flag;
        CImageSourceSelection* selection;
    };

    HICON icon = nullptr;
    std::vector<int> iconSizes;
    int usesSelection = 0;
    int applicable = 1;
    bool refuseSession = false;
    int queries = 0;
    int sessionsMade = 0;
    std::vector<CApplicableCall> applicableCalls;
    std::vector<CRecordedRun> runs;
    CScriptedAnswer answer;

private:
    IExplorerProvider* m_provider;
    CString m_name;
    unsigned m_kinds;
    int m_opensDialog;
};

// A catalog over lists the test fills, with filters the test sets.
class CTestCatalog final : public CExplorerCatalog
{
public:
    const CProviderPtrArray* GetExplorerList(int kind) override
    {
        return kind >= 0 && kind < kExplorerListCount ? &lists[kind] : nullptr;
    }
    void CollectFilters(bool save, CString& filter) override { filter = save ? saveFilter : openFilter; }
    bool IsOutputColorManaged() override { return colorManaged; }

    CProviderPtrArray lists[kExplorerListCount];
    CString openFilter;
    CString saveFilter;
    bool colorManaged = false;
};

// One service with one explorer provider whose enabled flags the tests
// switch; the explorers are the test's own.
class CExplorerWorld
{
public:
    CExplorerWorld()
        : m_service(new CFakeService(L"Test")),
          m_provider(m_service->Add(new CFakeExplorerProvider(m_service.Get())))
    {}

    CTestExplorer& Add(int kind, const wchar_t* name, unsigned kinds, int opensDialog = 0)
    {
        m_explorers.push_back(std::make_unique<CTestExplorer>(m_provider, name, kinds, opensDialog));
        catalog.lists[kind].Add(m_explorers.back()->AsExplorer());
        return *m_explorers.back();
    }
    // An explorer of a provider that is switched off.
    CTestExplorer& AddDisabled(int kind, const wchar_t* name, unsigned kinds)
    {
        m_explorers.push_back(std::make_unique<CTestExplorer>(DisabledProvider(), name, kinds));
        catalog.lists[kind].Add(m_explorers.back()->AsExplorer());
        return *m_explorers.back();
    }
    CFakeService& Service() { return *m_service; }

    CTestCatalog catalog;

private:
    IExplorerProvider* DisabledProvider()
    {
        if (m_disabled == nullptr) {
            m_disabled = m_service->Add(new CFakeExplorerProvider(m_service.Get()));
            m_disabled->enabled = 0;
        }
        return m_disabled;
    }

    CKnownPtr<CFakeService> m_service;
    CFakeExplorerProvider* m_provider;
    CFakeExplorerProvider* m_disabled = nullptr;
    std::vector<std::unique_ptr<CTestExplorer>> m_explorers;
};

} // namespace test
