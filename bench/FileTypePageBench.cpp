// Opening the options sheet's File Types page over 60 file types (the
// types loaded, the tree filled with the shell's names and icons, the
// marks set) beside opening a sheet whose one page does nothing, and the
// whole options sheet of the normal run mode (eight pages) on its first page
// and on its File Types page.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "browser/categories/CategoryMgr.h"
#include "browser/favorites/FavoriteMgr.h"
#include "dialogs/options/DialogOptions.h"
#include "dialogs/filetypes/DialogOptionsFileType.h"
#include "support/FakeAssociationServices.h"
#include "support/ProgramModule.h"
#include "window/dialogs/PropertySheet.h"

#include <benchmark/benchmark.h>

#include <commctrl.h>
#include <objbase.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFileTypeBenchTypes = 60;
constexpr int kFileTypeBenchGroups = 12;

// Settings under a registry root of their own and 60 made-up types in 12
// groups; the page only reads, so no association is ever written.
class CFileTypePageBench
{
public:
    CFileTypePageBench()
    {
        wchar_t root[96];
        swprintf(root, 96, L"Software\\PixavonTests\\filetype-bench-%lu", ::GetCurrentProcessId());
        m_root = root;
        ::RegDeleteTreeW(HKEY_CURRENT_USER, m_root.c_str());
        m_settings = std::make_unique<CAppContext>(nullptr, m_root.c_str());
        m_settings->CreateStore(kSettingModeRegistry);
        std::vector<test::TypeSpec> types;
        for (int i = 0; i < kFileTypeBenchTypes; ++i) {
            wchar_t extension[32];
            swprintf(extension, 32, L".pxfb%d", i);
            wchar_t group[32];
            swprintf(group, 32, L"Bench Image %d", i % kFileTypeBenchGroups);
            types.push_back({extension, group, i % 3 == 0 ? 0x3 : 0, i % 2 == 0 ? i : -1});
        }
        m_services.Add(L"Basic", types);
        m_environment.settings = m_settings.get();
        m_environment.services = &m_services;
        m_environment.shell = &m_shell;
        m_environment.appPath = L"C:\\Program Files\\Pixavon\\Pixavon.exe";
        m_environment.version = 0x0001000000000000ull;
        m_environment.osVersion = 6;
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TREEVIEW_CLASSES};
        ::InitCommonControlsEx(&controls);
        // The shell's type names and icons want COM on this thread.
        m_com = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    }
    ~CFileTypePageBench()
    {
        if (m_com)
            ::CoUninitialize();
        m_settings.reset();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, m_root.c_str());
        ::RegDeleteKeyW(HKEY_CURRENT_USER, m_root.c_str());
    }

    const CAssociationEnvironment& Environment() const { return m_environment; }
    CAppContext& Settings() { return *m_settings; }

private:
    std::wstring m_root;
    std::unique_ptr<CAppContext> m_settings;
    test::CFakeServices m_services;
    test::CRecordingShell m_shell;
    CAssociationEnvironment m_environment;
    bool m_com = false;
};

// Pages that close their sheet as soon as they are shown: the sheet's run is
// its opening.
template <typename Page> class CClosingPage final : public Page
{
public:
    using Page::Page;
    bool OnSetActive() override
    {
        const bool result = Page::OnSetActive();
        ::PostMessageW(::GetParent(this->GetHandle()), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        return result;
    }
};

void BM_OpenFileTypePage60Types(benchmark::State& state)
{
    CFileTypePageBench bench;
    for (auto _ : state) {
        CClosingPage<CDialogOptionsFileType> page({}, &test::ProgramModule(), &bench.Environment());
        CPropertySheet sheet(&test::ProgramModule());
        sheet.AddPage(&page);
        benchmark::DoNotOptimize(sheet.DoModal());
    }
}
BENCHMARK(BM_OpenFileTypePage60Types)->Unit(benchmark::kMillisecond);

void BM_OpenEmptyPropertySheet(benchmark::State& state)
{
    CFileTypePageBench bench;
    for (auto _ : state) {
        CClosingPage<CPropertyPage> page(&test::ProgramModule(), CDialogOptionsFileType::kTemplateId);
        CPropertySheet sheet(&test::ProgramModule());
        sheet.AddPage(&page);
        benchmark::DoNotOptimize(sheet.DoModal());
    }
}
BENCHMARK(BM_OpenEmptyPropertySheet)->Unit(benchmark::kMillisecond);

// The options sheet closing itself once its start page is up: the page is
// activated while the sheet is created, before the posted Cancel arrives.
class CClosingOptionsSheet final : public CDialogOptions
{
public:
    using CDialogOptions::CDialogOptions;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override
    {
        const int result = CDialogOptions::OnInitDialog(wParam, lParam);
        ::PostMessageW(GetHandle(), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        return result;
    }
};

// The argument is the start page: 0 General, 2 File Types.
void BM_OpenOptionsSheet(benchmark::State& state)
{
    CFileTypePageBench bench;
    CFavoriteMgr favorites(bench.Settings());
    CCategoryMgr categories(bench.Settings());
    COptionsSources sources;
    sources.settings = &bench.Settings();
    sources.favorites = &favorites;
    sources.categories = &categories;
    sources.associations = &bench.Environment();
    for (auto _ : state) {
        CClosingOptionsSheet sheet(nullptr, true, sources);
        sheet.SetStartPage(static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(sheet.DoModal());
    }
}
BENCHMARK(BM_OpenOptionsSheet)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
