#pragma once

// The archive pane as its tests build it: the plug-in's settings on a fake
// store, an object manager over a fake archive context (passwords from a
// script, the documents folder left out of the search), a search folder of
// the test's own, and a pane session made through the explorer and placed in
// a hidden parent window on a recording site.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "plugins/Archive/model/ArchiveFolder.h"
#include "plugins/Archive/pane/OnSiteExplorerArchive.h"
#include "plugins/Archive/pane/OnSiteExplorerServiceArchive.h"
#include "plugins/Archive/space/ArchiveExplorerSpace.h"
#include "plugins/Archive/space/ArchiveObjectMgr.h"
#include "plugins/Kit/PluginSettings.h"

#include "support/FakeArchiveContext.h"
#include "support/FakeSettings.h"
#include "support/PumpMessages.h"
#include "support/RecordingSite.h"
#include "support/ScriptedPasswords.h"
#include "support/StoredZip.h"
#include "support/TempFolder.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace archive_pane_rig {

// Waits are bounded: rounds of at most 50 ms each.
template <class TDone> bool PumpUntil(TDone done)
{
    return test::PumpMessagesUntil(done, 400);
}

// A stored ZIP holding one small file in each of the folders given.
inline bool WriteZip(const CString& path, const std::vector<std::string>& files)
{
    std::vector<test::CStoredZipEntry> entries;
    for (const std::string& file : files)
        entries.push_back({file, test::Bytes{'j', 'p', 'g'}});
    return test::CTempFolder::WriteBytes(path, test::MakeStoredZip(entries));
}

class CArchivePaneRig
{
public:
    test::CFakeSettings settings;
    test::CScriptedPasswords passwords;
    test::CFakeArchiveContext context;
    test::CTempFolder folder;
    test::CRecordingSite site;
    CTestWindow parent;

    CArchivePaneRig()
    {
        kit::CPluginSettings* plugin = kit::CPluginSettings::GetInstance();
        m_previousStore = plugin->GetStore();
        plugin->SetStore(&settings);
        context.passwords = &passwords;
        context.searchMyDocuments = 0;
        context.searchFolders = folder.Path();
        m_objects->SetService(&context);
    }
    ~CArchivePaneRig()
    {
        ClosePane();
        parent.DestroyWindow();
        m_explorer.Reset();
        // The space saves its recent list into this store as it goes.
        m_objects.reset();
        kit::CPluginSettings::GetInstance()->SetStore(m_previousStore);
    }
    CArchivePaneRig(const CArchivePaneRig&) = delete;
    CArchivePaneRig& operator=(const CArchivePaneRig&) = delete;

    // Creates the pane and waits for the first scan of the search folder.
    bool OpenPane()
    {
        if (parent.GetHandle() == nullptr &&
            !parent.Create(L"pane", WS_OVERLAPPEDWINDOW, 0, 0, 320, 480, nullptr, nullptr, nullptr))
            return false;
        site.window = parent;
        if (!m_explorer)
            m_explorer.Attach(new archive::COnSiteExplorerArchive(nullptr, m_objects.get()));
        IOnSiteExplorerService* created = nullptr;
        if (m_explorer->CreateService(&created) != 1 || created == nullptr)
            return false;
        m_pane.Attach(static_cast<archive::COnSiteExplorerServiceArchive*>(created));
        const RECT rect = {0, 0, 300, 440};
        if (m_pane->Create(&site, 9, &rect) != 1)
            return false;
        return PumpUntil([&] { return !Tree().HasPendingTasks(); });
    }
    void ClosePane()
    {
        if (m_pane)
            m_pane->Destroy();
        m_pane.Reset();
    }

    archive::COnSiteExplorerArchive& Explorer() { return *m_explorer; }
    archive::COnSiteExplorerServiceArchive& Pane() { return *m_pane; }
    archive::CArchiveTreeCtrl& Tree() { return m_pane->GetTree(); }
    archive::CArchiveObjectMgr& Objects() { return *m_objects; }
    archive::CArchiveExplorerSpace& Space() { return *m_objects->GetSpace(); }

    // The child item of parent showing a node named name (an archive's
    // path, a folder's name); null when there is none.
    HTREEITEM Child(HTREEITEM parentItem, const CString& name)
    {
        return Tree().FindChildItem(parentItem, name);
    }
    HTREEITEM Archive(const CString& path) { return Child(Tree().GetRootTreeItem(), path); }
    // The texts of parent's child items in the order shown.
    std::vector<std::wstring> ChildTexts(HTREEITEM parentItem)
    {
        std::vector<std::wstring> texts;
        for (HTREEITEM item = Tree().GetChildItem(parentItem); item != nullptr;
             item = Tree().GetNextSiblingItem(item))
            texts.push_back(std::wstring(Tree().GetItemText(item)));
        return texts;
    }
    // Expands an archive item and waits for its listing to be shown.
    bool ExpandAndWait(HTREEITEM item)
    {
        Tree().Expand(item, TVE_EXPAND);
        archive::CArchiveFolder* node = Tree().GetItemNode(item);
        return PumpUntil(
            [&] { return !node->IsFlagSet(archive::kArchiveFolderLoading) && !Tree().HasPendingTasks(); });
    }

private:
    IPersistentKeyService* m_previousStore = nullptr;
    std::unique_ptr<archive::CArchiveObjectMgr> m_objects = std::make_unique<archive::CArchiveObjectMgr>();
    CKnownPtr<archive::COnSiteExplorerArchive> m_explorer;
    CKnownPtr<archive::COnSiteExplorerServiceArchive> m_pane;
};

} // namespace archive_pane_rig
