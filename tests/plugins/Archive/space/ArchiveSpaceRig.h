#pragma once

// The archive space as its tests build it: an object manager over a fake
// archive context whose passwords come from a script, and the plug-in's
// settings on a fake store for the test's life. The documents folder is left
// out of the search folders, so no scan reaches the prefix's real one.
#include "base/core/Platform.h"

#include "plugins/Archive/space/ArchiveExplorerSpace.h"
#include "plugins/Archive/space/ArchiveObjectMgr.h"
#include "plugins/Kit/PluginSettings.h"

#include "support/FakeArchiveContext.h"
#include "support/FakeSettings.h"
#include "support/ScriptedPasswords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace archive_space_rig {

class CArchiveSpaceRig
{
public:
    test::CFakeSettings settings;
    test::CScriptedPasswords passwords;
    test::CFakeArchiveContext context;

    CArchiveSpaceRig()
    {
        kit::CPluginSettings* plugin = kit::CPluginSettings::GetInstance();
        m_previousStore = plugin->GetStore();
        plugin->SetStore(&settings);
        context.passwords = &passwords;
        context.searchMyDocuments = 0;
        m_manager->SetService(&context);
    }
    ~CArchiveSpaceRig()
    {
        // The space saves its recent list as it goes: into this store.
        m_manager.reset();
        kit::CPluginSettings::GetInstance()->SetStore(m_previousStore);
    }
    CArchiveSpaceRig(const CArchiveSpaceRig&) = delete;
    CArchiveSpaceRig& operator=(const CArchiveSpaceRig&) = delete;

    archive::CArchiveObjectMgr& Manager() { return *m_manager; }
    archive::CArchiveExplorerSpace& Space()
    {
        archive::CArchiveExplorerSpace* space = m_manager->GetSpace();
        EXPECT_NE(space, nullptr);
        return *space;
    }
    // Destroys the space as the service's end would.
    void EndService()
    {
        m_manager = std::make_unique<archive::CArchiveObjectMgr>();
        m_manager->SetService(&context);
    }

    void StoreRecent(const std::wstring& text)
    {
        settings.sections[L"Archive"].strings[L"RecentArchives"] = text;
    }
    bool HasStoredRecent() const
    {
        const auto section = settings.sections.find(L"Archive");
        return section != settings.sections.end() && section->second.strings.count(L"RecentArchives") != 0;
    }
    std::wstring StoredRecent() const
    {
        const auto section = settings.sections.find(L"Archive");
        if (section == settings.sections.end())
            return L"<none>";
        const auto found = section->second.strings.find(L"RecentArchives");
        return found != section->second.strings.end() ? found->second : L"<none>";
    }

private:
    IPersistentKeyService* m_previousStore = nullptr;
    std::unique_ptr<archive::CArchiveObjectMgr> m_manager = std::make_unique<archive::CArchiveObjectMgr>();
};

} // namespace archive_space_rig
