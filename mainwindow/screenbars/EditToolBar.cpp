#include "base/core/Platform.h"

#include "mainwindow/screenbars/EditToolBar.h"

#include "mainwindow/bars/ToolBarImages.h"

namespace {

// The command style that puts a plug-in on the default bars.
constexpr int kOnDefaultBar = 2;

void AddPlugins(std::vector<CCoolToolBarEntry>& table, const std::vector<CPluginCommand>& list, UINT first)
{
    for (const CPluginCommand& command : list) {
        if (command.commandStyle != kOnDefaultBar || command.commandIndex < 0 || command.commandIndex >= 50)
            continue;
        table.push_back({static_cast<WORD>(first + static_cast<UINT>(command.commandIndex)), 0, 0});
    }
}

} // namespace

CEditToolBar::CEditToolBar(const CScreenBarEnvironment& environment) : CScreenToolBar(environment)
{
    SetAlignFar(true);
}

void CEditToolBar::GetButtonTable(std::vector<CCoolToolBarEntry>& table)
{
    table = {{0, 0, 0}, {30146, 0, 0}, {30147, 0, 0}, {0, 0, 0}};
    if (const CPluginCommands* plugins = m_environment.plugins) {
        const size_t before = table.size();
        AddPlugins(table, plugins->processors, kFirstProcessorCommand);
        AddPlugins(table, plugins->editors, kFirstEditorCommand);
        if (table.size() > before)
            table.push_back({0, 0, 0});
    }
    table.push_back({30393, 0, CCoolBar::kDropDown});
    table.push_back({0, 0, 0});
    table.push_back({30477, 0, CCoolBar::kDropDown});
    table.push_back({0, 0, 0});
    table.push_back({0, 0, kSpacerEntry});
}

void CEditToolBar::OnDropDown(POINT point, int index)
{
    const UINT id = GetButtonID(index);
    if (id == 30393)
        ShowMenuAt(id, 1);
    else if (id == 30477)
        ShowMenuAt(id, 4);
}
