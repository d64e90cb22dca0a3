// The Basic viewer provider hands out its two view handlers, GIF then WebP,
// and each handler picks its items by extension and makes a fresh player.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "services/basic/ServiceBasic.h"
#include "services/basic/ViewHandlerServiceGif.h"
#include "services/basic/ViewHandlerServiceWebP.h"
#include "services/basic/ViewerProviderBasic.h"
#include "services/basic/BasicTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class ViewerProvider : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_service.Attach(new CServiceBasic());
        ASSERT_EQ(m_service->Initialize(&m_manager), 1);
        IProvider* provider = nullptr;
        ASSERT_EQ(m_service->FindProvider(&IID_IViewerProvider, &provider), 1);
        m_provider = static_cast<IViewerProvider*>(provider);
    }

    // The handlers in the enumerator's order.
    std::vector<IViewHandler*> Handlers()
    {
        std::vector<IViewHandler*> handlers;
        IEnumViewers* viewers = nullptr;
        EXPECT_EQ(m_provider->EnumViewers(&viewers), 1);
        if (viewers == nullptr)
            return handlers;
        IViewer* viewer = nullptr;
        while (viewers->Next(&viewer) == 1) {
            void* handler = nullptr;
            EXPECT_EQ(viewer->QueryInterface(IID_IViewHandler, &handler), 1);
            handlers.push_back(static_cast<IViewHandler*>(handler));
        }
        return handlers;
    }

    test::CSearchManager m_manager;
    CKnownPtr<CServiceBasic> m_service;
    IViewerProvider* m_provider = nullptr;
};

TEST_F(ViewerProvider, ListsTheGifThenTheWebPPlayerEveryTimeItIsAsked)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const std::vector<IViewHandler*> handlers = Handlers();
        ASSERT_EQ(handlers.size(), 2u);
        EXPECT_EQ(std::wstring(handlers[0]->GetName()), L"GIF Animation Player");
        EXPECT_EQ(std::wstring(handlers[0]->GetDescription()),
                  L"Provides the ability to play GIF animation.");
        EXPECT_EQ(std::wstring(handlers[1]->GetName()), L"WebP Animation Player");
        EXPECT_EQ(std::wstring(handlers[1]->GetDescription()),
                  L"Provides the ability to play WebP animation.");
        for (IViewHandler* handler : handlers) {
            EXPECT_EQ(handler->GetProvider(), m_provider);
            EXPECT_EQ(handler->GetInputMode(), 0);
            for (const GUID* iid : {&IID_IKnown, &IID_IViewer, &IID_IViewHandler})
                EXPECT_EQ(handler->QueryInterface(*iid, nullptr), 1);
            EXPECT_EQ(handler->QueryInterface(IID_IViewHandlerService, nullptr), 0);
        }
    }
    EXPECT_EQ(m_provider->EnumViewers(nullptr), 0);
}

TEST_F(ViewerProvider, HandlersAcceptTheirExtensionInAnyCaseAndIgnoreTheUri)
{
    struct Case
    {
        const wchar_t* uri;
        const wchar_t* extension;
        int gif;
        int webp;
    };
    const Case cases[] = {
        {L"C:\\a.gif", L"gif", 1, 0},   {L"C:\\a.gif", L"GIF", 1, 0},  {L"C:\\a.webp", L"webp", 0, 1},
        {L"C:\\a.webp", L"WebP", 0, 1}, {L"C:\\a.jpg", L"webp", 0, 1}, {nullptr, L"gif", 1, 0},
        {L"C:\\a.gif", L"jpg", 0, 0},   {L"C:\\a.gif", L".gif", 0, 0}, {L"C:\\a.gif", L"gifs", 0, 0},
        {L"C:\\a.gif", L"", 0, 0},      {L"C:\\a.gif", nullptr, 0, 0},
    };
    const std::vector<IViewHandler*> handlers = Handlers();
    ASSERT_EQ(handlers.size(), 2u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension != nullptr ? c.extension : L"(null)");
        EXPECT_EQ(handlers[0]->Accepts(c.uri, c.extension), c.gif);
        EXPECT_EQ(handlers[1]->Accepts(c.uri, c.extension), c.webp);
    }
}

TEST_F(ViewerProvider, EachCreateServiceMakesANewPlayerOfItsHandler)
{
    const std::vector<IViewHandler*> handlers = Handlers();
    ASSERT_EQ(handlers.size(), 2u);
    for (IViewHandler* handler : handlers) {
        EXPECT_EQ(handler->CreateService(nullptr), 0);
        IViewHandlerService* first = nullptr;
        IViewHandlerService* second = nullptr;
        ASSERT_EQ(handler->CreateService(&first), 1);
        ASSERT_EQ(handler->CreateService(&second), 1);
        CKnownPtr<IViewHandlerService> a(first);
        CKnownPtr<IViewHandlerService> b(second);
        EXPECT_NE(first, second);
        EXPECT_EQ(first->GetHandler(), handler);
        EXPECT_EQ(first->QueryInterface(IID_IViewHandlerService, nullptr), 1);
        EXPECT_EQ(first->QueryInterface(IID_IKnown, nullptr), 1);
        EXPECT_EQ(first->QueryInterface(IID_IViewHandler, nullptr), 0);
        // Stopping a player that never played is harmless.
        EXPECT_EQ(first->Stop(), 1);
    }
    IViewHandlerService* gif = nullptr;
    IViewHandlerService* webp = nullptr;
    ASSERT_EQ(handlers[0]->CreateService(&gif), 1);
    ASSERT_EQ(handlers[1]->CreateService(&webp), 1);
    CKnownPtr<IViewHandlerService> gifOwner(gif);
    CKnownPtr<IViewHandlerService> webpOwner(webp);
    EXPECT_NE(CViewHandlerServiceGif::PlaybackEndedEvent(), CViewHandlerServiceWebP::PlaybackEndedEvent());
}

} // namespace
