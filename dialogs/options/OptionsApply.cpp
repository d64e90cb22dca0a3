#include "base/core/Platform.h"

#include "dialogs/options/OptionsApply.h"

#include "appcore/settings/AppContext.h"
#include "dialogs/filetypes/DialogPageFileType.h"

#include <utility>

namespace {

constexpr int kPortable = 2;

bool Run(const std::function<bool()>& step)
{
    return !step || step();
}

} // namespace

COptionsApplyResult ApplyOptionsChoices(int current, int chosen, bool fileTypesChanged,
                                        const COptionsApplySteps& steps)
{
    COptionsApplyResult result;
    if (chosen == current) {
        if (fileTypesChanged) {
            // A portable program makes no associations: it only keeps the
            // choices for a later move to another mode.
            if (current == kPortable)
                Run(steps.saveChoices);
            else
                result.associationsFailed = !Run(steps.apply);
        }
        return result;
    }
    if (chosen == kPortable) {
        Run(steps.saveChoices);
        result.associationsFailed = !Run(steps.unregisterAll);
    } else if (current == kPortable || fileTypesChanged) {
        // Leaving portable mode writes every association, since none were
        // made while it lasted.
        result.associationsFailed = !Run(steps.apply);
    }
    result.settingModeFailed = steps.setSettingMode && !steps.setSettingMode(chosen);
    if (!result.settingModeFailed && chosen == kPortable && steps.switchSliderOff)
        steps.switchSliderOff();
    return result;
}

COptionsApplySteps MakeOptionsApplySteps(CDialogPageFileType& fileTypes, CAppContext& settings,
                                         std::function<void()> switchSliderOff)
{
    COptionsApplySteps steps;
    steps.apply = [&fileTypes] { return fileTypes.ApplyRegistry(); };
    steps.saveChoices = [&fileTypes] { return fileTypes.ApplyPortable(); };
    steps.unregisterAll = [&fileTypes] { return fileTypes.GetHelper().UnregisterAll(); };
    steps.setSettingMode = [&settings](int mode) { return settings.SetSettingMode(mode) != 0; };
    steps.switchSliderOff = std::move(switchSliderOff);
    return steps;
}
