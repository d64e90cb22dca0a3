// What the options sheet's owner does with the chosen setting mode and the
// File Types page's choices after OK: which of the association steps and
// the store switch run, in which order, and which failures it reports.
#include "base/core/Platform.h"

#include "dialogs/options/OptionsApply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct COptionsApplyRecorder
{
    std::vector<std::string> calls;
    bool applyWorks = true;
    bool unregisterWorks = true;
    bool switchWorks = true;

    COptionsApplySteps Steps()
    {
        COptionsApplySteps steps;
        steps.apply = [this] {
            calls.push_back("apply");
            return applyWorks;
        };
        steps.saveChoices = [this] {
            calls.push_back("save");
            return true;
        };
        steps.unregisterAll = [this] {
            calls.push_back("unregister");
            return unregisterWorks;
        };
        steps.setSettingMode = [this](int mode) {
            calls.push_back("mode " + std::to_string(mode));
            return switchWorks;
        };
        steps.switchSliderOff = [this] { calls.push_back("slider off"); };
        return steps;
    }
};

TEST(OptionsApply, RunsTheAssociationAndModeStepsTheChoicesCallFor)
{
    using Calls = std::vector<std::string>;
    const struct
    {
        const char* name;
        int current;
        int chosen;
        bool changed;
        Calls calls;
    } cases[] = {
        {"nothing changed", 0, 0, false, {}},
        {"registry, types changed", 0, 0, true, {"apply"}},
        {"local, types changed", 1, 1, true, {"apply"}},
        {"portable, types changed: saved only", 2, 2, true, {"save"}},
        {"portable, nothing changed", 2, 2, false, {}},
        {"registry to local, types untouched: no associations", 0, 1, false, {"mode 1"}},
        {"local to registry, types untouched", 1, 0, false, {"mode 0"}},
        {"registry to local, types changed", 0, 1, true, {"apply", "mode 1"}},
        {"portable to registry writes them all", 2, 0, false, {"apply", "mode 0"}},
        {"portable to local writes them all", 2, 1, false, {"apply", "mode 1"}},
        {"registry to portable removes them all",
         0,
         2,
         false,
         {"save", "unregister", "mode 2", "slider off"}},
        {"local to portable, types changed", 1, 2, true, {"save", "unregister", "mode 2", "slider off"}},
    };
    for (const auto& c : cases) {
        COptionsApplyRecorder recorder;
        const COptionsApplyResult result =
            ApplyOptionsChoices(c.current, c.chosen, c.changed, recorder.Steps());
        EXPECT_EQ(recorder.calls, c.calls) << c.name;
        EXPECT_FALSE(result.associationsFailed) << c.name;
        EXPECT_FALSE(result.settingModeFailed) << c.name;
    }
}

TEST(OptionsApply, ReportsEachFailureAndKeepsGoing)
{
    using Calls = std::vector<std::string>;
    const struct
    {
        const char* name;
        int current;
        int chosen;
        bool applyWorks;
        bool unregisterWorks;
        bool switchWorks;
        Calls calls;
        bool associationsFailed;
        bool modeFailed;
    } cases[] = {
        {"apply refused, same mode", 0, 0, false, true, true, {"apply"}, true, false},
        {"apply and switch refused", 2, 0, false, true, false, {"apply", "mode 0"}, true, true},
        {"switch refused: the slider stays",
         0,
         2,
         true,
         true,
         false,
         {"save", "unregister", "mode 2"},
         false,
         true},
        {"removal refused: the switch still runs",
         1,
         2,
         true,
         false,
         true,
         {"save", "unregister", "mode 2", "slider off"},
         true,
         false},
    };
    for (const auto& c : cases) {
        COptionsApplyRecorder recorder;
        recorder.applyWorks = c.applyWorks;
        recorder.unregisterWorks = c.unregisterWorks;
        recorder.switchWorks = c.switchWorks;
        // The File Types page counts as changed only where the mode stays.
        const COptionsApplyResult result =
            ApplyOptionsChoices(c.current, c.chosen, c.current == c.chosen, recorder.Steps());
        EXPECT_EQ(recorder.calls, c.calls) << c.name;
        EXPECT_EQ(result.associationsFailed, c.associationsFailed) << c.name;
        EXPECT_EQ(result.settingModeFailed, c.modeFailed) << c.name;
    }
}

TEST(OptionsApply, MissingStepsCountAsDone)
{
    const COptionsApplyResult result = ApplyOptionsChoices(0, 2, true, COptionsApplySteps());
    EXPECT_FALSE(result.associationsFailed);
    EXPECT_FALSE(result.settingModeFailed);
}

} // namespace
