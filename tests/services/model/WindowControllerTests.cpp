#include "base/core/Platform.h"

#include "services/model/WindowControllerBase.h"
#include "support/RecordingControllers.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowController, AnswersTheIdentitiesOfItsTwoPartsWithThosePartsAndNothingElse)
{
    test::CRecordingWindowController controller;
    void* viewer = static_cast<IOffSiteViewerServiceController*>(&controller);
    void* editor = static_cast<IEditorServiceController*>(&controller);
    ASSERT_NE(viewer, editor);
    struct Case
    {
        const GUID* iid;
        void* part;
    };
    const Case cases[] = {
        {&IID_IKnown, viewer},
        {&IID_IController, viewer},
        {&IID_IWindowController, viewer},
        {&IID_IOffSiteViewerServiceController, viewer},
        {&IID_IEditorServiceController, editor},
        // Identities it does not carry answer 0 and leave the pointer alone.
        {&IID_IInteractiveController, nullptr},
        {&IID_IDataServiceController, nullptr},
        {&IID_IViewHandlerServiceController, nullptr},
        {&IID_IImageController, nullptr},
    };
    void* const untouched = reinterpret_cast<void*>(0x5A5A);
    for (const Case& c : cases) {
        for (IWindowController* asked : {static_cast<IWindowController*>(controller.GetViewerController()),
                                         static_cast<IWindowController*>(controller.GetEditorController())}) {
            void* object = untouched;
            EXPECT_EQ(asked->QueryInterface(*c.iid, &object), c.part != nullptr ? 1 : 0);
            EXPECT_EQ(object, c.part != nullptr ? c.part : untouched);
            EXPECT_EQ(asked->QueryInterface(*c.iid, nullptr), c.part != nullptr ? 1 : 0);
        }
    }
}

TEST(WindowController, IsNeverCancelledAndOutlivesRelease)
{
    test::CRecordingWindowController controller;
    controller.GetEditorController()->Release();
    EXPECT_EQ(controller.GetViewerController()->IsCancelled(), 0);
    EXPECT_EQ(controller.GetEditorController()->SetCancelCallback([](void*) { return 0; }, nullptr), 0);
    EXPECT_EQ(controller.GetViewerController()->Reserved7(), 1);
    EXPECT_EQ(controller.GetEditorController()->IsCancelled(), 0);
}

} // namespace
