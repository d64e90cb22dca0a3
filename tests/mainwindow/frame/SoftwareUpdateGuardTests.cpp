#include "base/core/Platform.h"

#include "mainwindow/frame/SoftwareUpdateGuard.h"

#include "appcore/messages/MessageBoxes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const wchar_t kDownloadFailed[] =
    L"Update failed. Reason: error happened while downloading or unziping the software package.";
const wchar_t kStartFailed[] = L"Update failed. Reason: cannot launch the updater program.";

std::vector<std::wstring> g_messages;

int WINAPI RecordMessage(HWND, LPCWSTR text, LPCWSTR, UINT)
{
    g_messages.emplace_back(text != nullptr ? text : L"");
    return IDOK;
}

// Records the boxes instead of showing them while it lives.
class CMessageRecorder
{
public:
    CMessageRecorder()
    {
        g_messages.clear();
        MessageBoxSystem boxes;
        boxes.messageBox = &RecordMessage;
        boxes.activeWindow = nullptr;
        m_previous = SetMessageBoxSystem(boxes);
    }
    ~CMessageRecorder() { SetMessageBoxSystem(m_previous); }
    CMessageRecorder(const CMessageRecorder&) = delete;
    CMessageRecorder& operator=(const CMessageRecorder&) = delete;

private:
    MessageBoxSystem m_previous;
};

class CFakeUpdate : public IDownloadedUpdate
{
public:
    CFakeUpdate(bool verified, bool starts) : m_verified(verified), m_starts(starts) {}

    bool IsVerified() override { return m_verified; }
    bool StartUpdater(HWND) override
    {
        ++startCalls;
        return m_starts;
    }

    int startCalls = 0;

private:
    bool m_verified;
    bool m_starts;
};

TEST(SoftwareUpdateGuard, TheUpdaterStartsOnlyAfterThePackageChecksOut)
{
    struct Case
    {
        const char* name;
        bool verified;
        bool starts;
        int result;
        int startCalls;
        const wchar_t* message;
    };
    const Case cases[] = {
        {"verified and started", true, true, 0, 1, nullptr},
        {"tampered package", false, true, -1, 0, kDownloadFailed},
        {"tampered package whose updater would not start either", false, false, -1, 0, kDownloadFailed},
        {"verified but the updater cannot start", true, false, -1, 1, kStartFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMessageRecorder messages;
        CFakeUpdate update(c.verified, c.starts);
        EXPECT_EQ(StartVerifiedUpdater(nullptr, &update), c.result);
        EXPECT_EQ(update.startCalls, c.startCalls);
        if (c.message == nullptr) {
            EXPECT_TRUE(g_messages.empty());
        } else {
            ASSERT_EQ(g_messages.size(), 1u);
            EXPECT_EQ(g_messages[0], c.message);
        }
    }
}

TEST(SoftwareUpdateGuard, NoUpdateIsAFailedDownload)
{
    CMessageRecorder messages;
    EXPECT_EQ(StartVerifiedUpdater(nullptr, nullptr), -1);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0], kDownloadFailed);
}

} // namespace
