#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "operations/paths/LocationPaths.h"
#include "services/model/CachedFileLocation.h"
#include "services/model/ItemInterfaces.h"

#include <gtest/gtest.h>

namespace {

// A plug-in's location whose two path forms differ, or are null.
class CTwoPathLocation : public ILocation
{
public:
    CTwoPathLocation(const wchar_t* path, const wchar_t* thumbnailPath)
        : m_path(path), m_thumbnailPath(thumbnailPath)
    {}
    virtual ~CTwoPathLocation() = default;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    ILocation* Clone() override { return nullptr; }
    const wchar_t* GetText3() override { return m_path; }
    int GetValue4() override { return 0; }
    const wchar_t* GetText5() override { return m_thumbnailPath; }

private:
    const wchar_t* m_path;
    const wchar_t* m_thumbnailPath;
};

TEST(LocationPathsTest, ALocationWinsOverTheUriAndEachFunctionTakesItsOwnForm)
{
    CTwoPathLocation twoPaths(L"C:\\cache\\full.bmp", L"C:\\cache\\thumb.bmp");
    CTwoPathLocation nullPaths(nullptr, nullptr);
    CKnownPtr<ILocation> cached(CCachedFileLocation::Create(L"C:\\capture\\1.bmp"));

    struct Case
    {
        const char* what;
        const wchar_t* uri;
        ILocation* location;
        const wchar_t* path;
        const wchar_t* thumbnailPath;
    } cases[] = {
        {"no location", L"C:\\Photos\\a.jpg", nullptr, L"C:\\Photos\\a.jpg", L"C:\\Photos\\a.jpg"},
        {"a location with two forms", L"capture:1", &twoPaths, L"C:\\cache\\full.bmp",
         L"C:\\cache\\thumb.bmp"},
        {"a cached file", L"capture:2", cached.Get(), L"C:\\capture\\1.bmp", L"C:\\capture\\1.bmp"},
        {"a null uri without location", nullptr, nullptr, L"", L""},
        {"a location answering null", L"capture:3", &nullPaths, L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CString path = L"stale";
        EXPECT_EQ(ResolveLocationPath(c.uri, c.location, path), 1);
        EXPECT_STREQ(path, c.path);
        CString thumbnailPath = L"stale";
        EXPECT_EQ(ResolveThumbnailPath(c.uri, c.location, thumbnailPath), 1);
        EXPECT_STREQ(thumbnailPath, c.thumbnailPath);
    }
}

} // namespace
