#pragma once

// A plug-in's service as the host makes it: made, initialised with a service
// manager that lends a settings facade over maps the test owns, and walked
// down to its providers, editors and viewers. The facade and the language
// are put back when the test ends, since the plug-in's settings store and
// module object are one per library. The walks answer nothing where a step
// fails, so a test asserts on what it gets.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "plugins/Kit/PluginSettings.h"
#include "services/model/ExplorerInterfaces.h"
#include "support/FakeServiceManager.h"
#include "support/FakeSettings.h"
#include "support/PluginLanguage.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>

namespace test {

template <class TService> class CPluginServiceFixture : public ::testing::Test
{
public:
    // The section is the one the service keeps its settings in.
    explicit CPluginServiceFixture(const wchar_t* section) : m_section(section) {}

    void TearDown() override
    {
        m_service.Reset();
        if (kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
            settings->SetStore(nullptr);
    }

    std::map<std::wstring, int>& Ints() { return m_settings.sections[m_section].ints; }

    // Makes and initialises the service; answers what Initialize answered.
    int Make()
    {
        m_manager.SetSettings(&m_settings);
        m_service.Attach(new TService());
        return m_service->Initialize(&m_manager);
    }
    // The service made and initialised, its texts in English.
    TService& Start()
    {
        EXPECT_EQ(Make(), 1);
        m_service->SetLanguage(0x0409);
        return *m_service;
    }

    IProvider* FindProvider(const GUID& kind)
    {
        IProvider* provider = nullptr;
        return m_service->FindProvider(&kind, &provider) == 1 ? provider : nullptr;
    }
    IEditorProvider* EditorProvider()
    {
        return static_cast<IEditorProvider*>(FindProvider(IID_IEditorProvider));
    }
    IViewerProvider* ViewerProvider()
    {
        return static_cast<IViewerProvider*>(FindProvider(IID_IViewerProvider));
    }

    // The editor provider's first editor.
    IEditor* Editor()
    {
        IEditorProvider* provider = EditorProvider();
        IEnumEditors* editors = nullptr;
        IEditor* editor = nullptr;
        if (provider == nullptr || provider->EnumEditors(&editors) != 1 || editors->Next(&editor) != 1)
            return nullptr;
        return editor;
    }
    // The viewer provider's viewer at index, in the order it lists them.
    IViewer* Viewer(int index)
    {
        IViewerProvider* provider = ViewerProvider();
        IEnumViewers* viewers = nullptr;
        if (provider == nullptr || provider->EnumViewers(&viewers) != 1)
            return nullptr;
        IViewer* viewer = nullptr;
        for (int step = 0; step <= index; ++step) {
            if (viewers->Next(&viewer) != 1)
                return nullptr;
        }
        return viewer;
    }
    // The part of the viewer at index that the host takes, as it asks for it.
    IOffSiteViewer* OffSiteViewer(int index) { return ViewerPart<IOffSiteViewer>(index, IID_IOffSiteViewer); }
    IOnSiteViewer* OnSiteViewer(int index) { return ViewerPart<IOnSiteViewer>(index, IID_IOnSiteViewer); }

    // What every service answers as itself: the manager it was given and
    // its IService part. A kind of provider it is asked for as a part of
    // itself leaves the answer untouched.
    void ExpectServiceParts(std::initializer_list<const GUID*> notParts = {})
    {
        EXPECT_EQ(m_service->GetServiceManager(), &m_manager);
        void* part = nullptr;
        EXPECT_EQ(m_service->QueryInterface(IID_IService, &part), 1);
        EXPECT_EQ(part, static_cast<IService*>(m_service.Get()));
        for (const GUID* iid : notParts) {
            void* untouched = m_service.Get();
            EXPECT_EQ(m_service->QueryInterface(*iid, &untouched), 0);
            EXPECT_EQ(untouched, m_service.Get());
        }
    }
    // What every provider answers: this service, no kind into nothing, and
    // itself as IKnown, IProvider and its kind; each of notParts is refused
    // with a null answer.
    void ExpectProviderParts(IProvider* provider, const GUID& kind,
                             std::initializer_list<const GUID*> notParts)
    {
        ASSERT_NE(provider, nullptr);
        EXPECT_EQ(provider->GetService(), m_service.Get());
        EXPECT_EQ(provider->GetKind(nullptr), 0);
        for (const GUID* iid : {&IID_IKnown, &IID_IProvider, &kind}) {
            void* part = nullptr;
            EXPECT_EQ(provider->QueryInterface(*iid, &part), 1);
            EXPECT_EQ(part, provider);
        }
        for (const GUID* iid : notParts) {
            void* none = nullptr;
            EXPECT_EQ(provider->QueryInterface(*iid, &none), 0);
            EXPECT_EQ(none, nullptr);
        }
    }

    // What every editor answers: no worker into nothing, an icon at both
    // sizes, and itself as IEditor but never as a worker.
    static void ExpectEditorParts(IEditor* editor)
    {
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->CreateService(nullptr), 0);
        for (int size : {16, 32}) {
            HICON icon = editor->GetIcon(0, size);
            EXPECT_NE(icon, nullptr) << size;
        }
        void* part = nullptr;
        EXPECT_EQ(editor->QueryInterface(IID_IEditor, &part), 1);
        EXPECT_EQ(part, editor);
        EXPECT_EQ(editor->QueryInterface(IID_IEditorService, nullptr), 0);
    }

    CFakeSettings m_settings;
    CFakeServiceManager m_manager;
    CKnownPtr<TService> m_service;

private:
    template <class TPart> TPart* ViewerPart(int index, const GUID& iid)
    {
        IViewer* viewer = Viewer(index);
        void* part = nullptr;
        if (viewer == nullptr || viewer->QueryInterface(iid, &part) != 1)
            return nullptr;
        return static_cast<TPart*>(part);
    }

    CPluginLanguage m_language;
    const wchar_t* m_section;
};

} // namespace test
