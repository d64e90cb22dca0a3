#pragma once

// The fixture of the paint frame's window tests. The plug-in's settings
// store is the test's fake and the library speaks English while the test
// runs; both are given back at its end, since the library has one of each.
// A derived fixture closes its frames before this TearDown, as a frame
// going away still writes its settings.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "plugins/Kit/PluginSettings.h"
#include "support/FakeSettings.h"
#include "support/PluginLanguage.h"
#include "window/core/CmdUI.h"
#include "window/core/PopupMenuHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace test {

class CPaintFrameFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
        ASSERT_NE(settings, nullptr);
        m_previousStore = settings->GetStore();
        settings->SetStore(&m_settings);
    }
    void TearDown() override
    {
        if (kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
            settings->SetStore(m_previousStore);
    }

    // Runs what the frames posted, as their own loop would; the guard ends
    // a queue that refills itself.
    static void Pump()
    {
        MSG message;
        for (int guard = 0; guard < 2000 && ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++guard) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }

    // Closes the frames a test opened that are still up and lets their
    // windows' last messages run before the frames go.
    template <class TFrame> static void CloseFrames(std::vector<std::unique_ptr<TFrame>>& frames)
    {
        for (auto& frame : frames)
            if (frame->IsWindowAlive())
                frame->DestroyWindow();
        Pump();
        frames.clear();
    }

    // The state flags (MF_GRAYED, MF_CHECKED, ...) the frame gives a menu
    // item, asked as a popup menu asks it before it shows.
    static UINT MenuItemState(CPopupMenuHandler& frame, UINT id)
    {
        const CMenuOwner owned(::CreatePopupMenu());
        ::AppendMenuW(owned.Get(), MF_STRING, id, L"item");
        CCmdUI record;
        record.m_menu = owned.Get();
        record.m_id = id;
        record.m_index = 0;
        record.m_count = 1;
        record.DoUpdate(&frame);
        return ::GetMenuState(owned.Get(), 0, MF_BYPOSITION);
    }
    static bool Enabled(CPopupMenuHandler& frame, UINT id)
    {
        return (MenuItemState(frame, id) & (MF_GRAYED | MF_DISABLED)) == 0;
    }

    CFakeSettings m_settings;
    IPersistentKeyService* m_previousStore = nullptr;

private:
    CPluginLanguage m_english{MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)};
};

} // namespace test
