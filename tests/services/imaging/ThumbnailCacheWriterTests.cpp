// Cache files written behind the thumbnails: a thread that names a writer
// hands the encoded file over and the writer's thread writes it, so the file
// is there once the writer is flushed or stopped, with the same bytes a
// direct write gives; a write that fails is counted and leaves no file,
// a writer that is stopped, full or never started makes the caller write
// itself, and nothing queued is lost when it stops.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageInterfaces.h"
#include "services/imaging/ThumbnailCache.h"
#include "services/imaging/ThumbnailCacheWriter.h"
#include "services/manager/ServiceMgr.h"
#include "support/FakeSettings.h"
#include "services/support/ThumbnailCacheSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using test::FileBytes;
using test::SolidJpeg;

// Names the writer for the calling thread for a scope.
class CDeferredWrites
{
public:
    explicit CDeferredWrites(CThumbnailCacheWriter* writer)
    {
        CThumbnailCacheWriter::SetForThisThread(writer);
    }
    ~CDeferredWrites() { CThumbnailCacheWriter::SetForThisThread(nullptr); }
    CDeferredWrites(const CDeferredWrites&) = delete;
    CDeferredWrites& operator=(const CDeferredWrites&) = delete;
};

class CacheWriter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_manager = test::StartCachedManager(m_settings, m_cache);
        m_thumbnail = Decode(SolidJpeg(48, 30, 0x00FF00));
        ASSERT_TRUE(m_thumbnail);
    }
    void TearDown() override
    {
        m_writer.Stop();
        m_thumbnail = CKnownPtr<IImage>();
        m_manager->UnloadServices();
    }

    CKnownPtr<IImage> Decode(const Bytes& bytes)
    {
        CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
        data->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        data->Seek(0, 0, nullptr);
        IImage* raw = nullptr;
        EXPECT_EQ(m_manager->DecodeImageData(nullptr, data.Get(), L"jpg", nullptr, 0, nullptr, &raw), 0);
        return CKnownPtr<IImage>(raw);
    }
    static std::wstring Uri(int i) { return L"C:/pictures/behind" + std::to_wstring(i) + L".jpg"; }
    CString PathOf(int i)
    {
        CString path;
        EXPECT_TRUE(MakeThumbnailCachePath(m_manager.get(), Uri(i).c_str(), 7, &m_size, path));
        return path;
    }
    int Write(int i)
    {
        return WriteThumbnailCacheFile(m_manager.get(), Uri(i).c_str(), 7, &m_size, m_thumbnail.Get());
    }
    int Read(int i)
    {
        IImage* raw = nullptr;
        const int result =
            ReadThumbnailCacheFile(m_manager.get(), nullptr, nullptr, Uri(i).c_str(), 7, &m_size, &raw);
        CKnownPtr<IImage> image(raw);
        return result;
    }

    test::CTempFolder m_cache;
    test::CFakeSettings m_settings;
    std::unique_ptr<CServiceMgr> m_manager;
    CKnownPtr<IImage> m_thumbnail;
    CThumbnailCacheWriter m_writer;
    const SIZE m_size{96, 96};
};

TEST_F(CacheWriter, QueuedFilesAreWrittenOnItsThreadWithTheBytesADirectWriteGives)
{
    // The direct write first, as the yardstick.
    ASSERT_EQ(Write(0), 0);
    const Bytes direct = FileBytes(PathOf(0));
    ASSERT_GT(direct.size(), 8u);
    ASSERT_TRUE(DeleteFileW(PathOf(0)));

    ASSERT_TRUE(m_writer.Start());
    EXPECT_FALSE(m_writer.Start());
    {
        CDeferredWrites deferred(&m_writer);
        EXPECT_EQ(CThumbnailCacheWriter::ForThisThread(), &m_writer);
        for (int i = 0; i < 20; ++i)
            ASSERT_EQ(Write(i), 0) << i;
    }
    EXPECT_EQ(CThumbnailCacheWriter::ForThisThread(), nullptr);
    m_writer.Flush();
    EXPECT_EQ(m_writer.GetWritten(), 20);
    EXPECT_EQ(m_writer.GetFailed(), 0);
    EXPECT_EQ(FileBytes(PathOf(0)), direct);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Read(i), 0) << i;
}

TEST_F(CacheWriter, StoppingWritesEverythingQueuedAndThenMakesCallersWriteThemselves)
{
    ASSERT_TRUE(m_writer.Start());
    // Other threads queue at the same time; none of their files is lost.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([this, t] {
            CDeferredWrites deferred(&m_writer);
            for (int i = 0; i < 25; ++i)
                EXPECT_EQ(Write(t * 100 + i), 0);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    m_writer.Stop();
    EXPECT_FALSE(m_writer.IsStarted());
    EXPECT_EQ(m_writer.GetWritten(), 100);
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < 25; ++i)
            EXPECT_EQ(Read(t * 100 + i), 0) << t * 100 + i;
    }
    // Stopped: the write happens at once on the caller's thread.
    CDeferredWrites deferred(&m_writer);
    ASSERT_EQ(Write(500), 0);
    EXPECT_EQ(Read(500), 0);
    EXPECT_EQ(m_writer.GetWritten(), 100);
    // And it starts again.
    ASSERT_TRUE(m_writer.Start());
    ASSERT_EQ(Write(501), 0);
    m_writer.Flush();
    EXPECT_EQ(m_writer.GetWritten(), 101);
    EXPECT_EQ(Read(501), 0);
}

TEST_F(CacheWriter, RefusalsLeaveTheBytesWithTheCaller)
{
    const CString folder = m_cache.Path();
    struct CCase
    {
        const char* what;
        bool start;
        size_t backlog;
        Bytes file;
        bool queued;
    };
    const CCase cases[] = {
        {"never started", false, CThumbnailCacheWriter::kDefaultBacklog, Bytes(100, 1), false},
        {"an empty file", true, CThumbnailCacheWriter::kDefaultBacklog, Bytes(), false},
        {"over the backlog", true, 10, Bytes(100, 1), false},
        {"within the backlog", true, 100, Bytes(100, 1), true},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.what);
        CThumbnailCacheWriter writer;
        writer.SetBacklogLimit(c.backlog);
        if (c.start) {
            ASSERT_TRUE(writer.Start());
        }
        Bytes file = c.file;
        const CString path = m_cache / L"refusal.tmp";
        EXPECT_EQ(writer.Queue(folder, path, file), c.queued);
        // Queued, the bytes went to the writer; refused, they stayed.
        EXPECT_EQ(file.size(), c.queued ? 0u : c.file.size());
        writer.Stop();
        EXPECT_EQ(FileBytes(path).size(), c.queued ? c.file.size() : 0u);
        DeleteFileW(path);
    }
}

TEST_F(CacheWriter, AWriteThatFailsIsCountedAndLeavesNoFile)
{
    ASSERT_TRUE(m_writer.Start());
    const struct
    {
        const char* what;
        std::wstring folder;
        std::wstring name;
    } cases[] = {
        // A folder that cannot be made: its parent is a file.
        {"a folder under a file", std::wstring((m_cache / L"plain.txt").GetText()) + L"\\sub\\", L"x.tmp"},
        // A name the system refuses.
        {"a bad name", std::wstring((m_cache / L"").GetText()), L"bad?name.tmp"},
    };
    ASSERT_TRUE(test::CTempFolder::WriteBytes(m_cache / L"plain.txt", test::CTempFolder::Bytes("x")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const long failed = m_writer.GetFailed();
        Bytes file(64, 7);
        const CString folder(c.folder.c_str());
        const CString path((c.folder + c.name).c_str());
        ASSERT_TRUE(m_writer.Queue(folder, path, file));
        m_writer.Flush();
        EXPECT_EQ(m_writer.GetFailed(), failed + 1);
        EXPECT_EQ(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES);
    }
    // The writer goes on with the next file.
    CDeferredWrites deferred(&m_writer);
    ASSERT_EQ(Write(1), 0);
    m_writer.Flush();
    EXPECT_EQ(Read(1), 0);
}

TEST_F(CacheWriter, AReaderBeforeTheWriteFindsNoFileAndAfterItTheThumbnail)
{
    ASSERT_TRUE(m_writer.Start());
    CDeferredWrites deferred(&m_writer);
    // A read racing the write is a miss (no file yet, or the writer holds
    // it without sharing) or the whole thumbnail, never a damaged file.
    ASSERT_EQ(Write(3), 0);
    const int early = Read(3);
    EXPECT_TRUE(early == 0 || early == kResultCannotOpen) << early;
    m_writer.Flush();
    EXPECT_EQ(Read(3), 0);
}

} // namespace
