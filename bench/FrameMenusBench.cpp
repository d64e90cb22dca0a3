// Rebuilding the main frame's Edit menu with 100 processors (a third of them
// in five groups, with group breaks) and 100 editors, as each opening does,
// beside inserting the same 200 plain items into a fresh popup.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "browser/controller/ImageController.h"
#include "mainwindow/frame/FrameMenuSources.h"
#include "mainwindow/frame/MainFrame.h"
#include "services/model/ExplorerInterfaces.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kEachCount = 100;

class CBenchProcessor final : public IProcessor
{
public:
    CBenchProcessor(std::wstring name, const wchar_t* group) : m_name(std::move(name)), m_group(group) {}
    virtual ~CBenchProcessor() = default;
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    const wchar_t* GetName() override { return m_name.c_str(); }
    const wchar_t* GetDescription() override { return L""; }
    const wchar_t* GetCategory() override { return m_group; }
    HICON GetIcon(int, int) override { return nullptr; }
    int GetCommandStyle() override { return 0; }
    int GetCommandIndex() override { return 0; }
    int OpensDialog() override { return 1; }
    IProcessorProvider* GetProvider() override { return nullptr; }
    int CreateService(IProcessorService**) override { return 0; }

private:
    std::wstring m_name;
    const wchar_t* m_group;
};

class CBenchEditor final : public IEditor
{
public:
    explicit CBenchEditor(std::wstring name) : m_name(std::move(name)) {}
    virtual ~CBenchEditor() = default;
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    const wchar_t* GetName() override { return m_name.c_str(); }
    const wchar_t* GetDescription() override { return L""; }
    HICON GetIcon(int, int) override { return nullptr; }
    int GetCommandStyle() override { return 0; }
    int GetCommandIndex() override { return 0; }
    int CanEditFormat(const wchar_t*) override { return 1; }
    int GetInputMode() override { return 0; }
    int CanEditUri(const wchar_t*, ILocation*) override { return 1; }
    IEditorProvider* GetProvider() override { return nullptr; }
    int CreateService(IEditorService**) override { return 0; }

private:
    std::wstring m_name;
};

class CBenchSources final : public CFrameMenuSources
{
public:
    CBenchSources()
    {
        static const wchar_t* const groups[] = {L"Color", L"Blur", L"Edges", L"Noise", L"Light"};
        for (int index = 0; index < kEachCount; ++index) {
            const wchar_t* group = index % 3 == 0 ? groups[index % 5] : nullptr;
            m_ownedProcessors.push_back(
                std::make_unique<CBenchProcessor>(L"Processor " + std::to_wstring(index), group));
            m_processors.push_back(m_ownedProcessors.back().get());
            if (index % 10 == 9)
                m_processors.push_back(nullptr);
            m_ownedEditors.push_back(std::make_unique<CBenchEditor>(L"Editor " + std::to_wstring(index)));
            m_editors.push_back(m_ownedEditors.back().get());
        }
    }
    const std::vector<IProcessor*>* GetProcessors() override { return &m_processors; }
    const std::vector<IEditor*>* GetEditors() override { return &m_editors; }
    bool IsProcessorEnabled(int) override { return true; }
    bool IsEditorEnabled(int) override { return true; }

private:
    std::vector<std::unique_ptr<CBenchProcessor>> m_ownedProcessors;
    std::vector<std::unique_ptr<CBenchEditor>> m_ownedEditors;
    std::vector<IProcessor*> m_processors;
    std::vector<IEditor*> m_editors;
};

// The Edit menu's fixed items: Undo first, "Advanced..." last.
CMenuOwner MakeEditMenu()
{
    CMenuOwner menu(::CreatePopupMenu());
    const UINT ids[] = {30417, 30418, 30242, 0, 30146, 30147, 30148, 0, 30153, 30152, 0, 30284, 0, 30241};
    for (UINT id : ids) {
        if (id == 0)
            ::AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr);
        else
            ::AppendMenuW(menu.Get(), MF_STRING, id, L"Item");
    }
    return menu;
}

void BM_RebuildProcessorAndEditorMenu(benchmark::State& state)
{
    CImageController controller;
    CBenchSources sources;
    CMainFrame::Environment environment;
    environment.menuSources = &sources;
    CMainFrame frame(&controller, environment);
    CMenuOwner menu = MakeEditMenu();
    // The first opening fills the menu; each timed one replaces that block.
    frame.OnPopupMenu(menu.Get(), 1);
    for (auto _ : state)
        frame.OnPopupMenu(menu.Get(), 1);
    state.counters["items"] = static_cast<double>(::GetMenuItemCount(menu.Get()));
}
BENCHMARK(BM_RebuildProcessorAndEditorMenu)->Unit(benchmark::kMicrosecond);

// The yardstick: the same number of plain items inserted into a new popup
// and the popup destroyed.
void BM_InsertPlainItems(benchmark::State& state)
{
    for (auto _ : state) {
        CMenuOwner menu(::CreatePopupMenu());
        for (int index = 0; index < 2 * kEachCount; ++index)
            ::InsertMenuW(menu.Get(), static_cast<UINT>(index), MF_BYPOSITION | MF_STRING,
                          static_cast<UINT_PTR>(40001 + index), L"Processor 00...");
    }
}
BENCHMARK(BM_InsertPlainItems)->Unit(benchmark::kMicrosecond);

} // namespace
