#include "base/core/Platform.h"

#include "plugins/Paint/utilities/Messages.h"
#include "plugins/Paint/utilities/ResourcePictures.h"

#include "image/codecs/ImagePNG.h"
#include "image/data/ImageData.h"
#include "image/raster/Image.h"
#include "plugins/Paint/PaintDialogsResources.h"
#include "plugins/Paint/editor/ImageService.h"
#include "support/DialogAutoCloser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace paint_resource_picture_tests {

// Decodes PNG data as the host would and remembers the extensions asked for.
class CPictureImageService : public paint::CImageService
{
public:
    bool ShowOpenDialog(HWND, CString&) override { return false; }
    bool ShowSaveDialog(HWND, CString&) override { return false; }
    bool LoadImage(const wchar_t*, CImage&) override { return false; }
    bool SaveImage(const wchar_t*, const CImage&, const wchar_t*) override { return false; }
    int DecodeImageData(IImageData* data, const wchar_t* extension, CImage& image) override
    {
        extensions.push_back(extension != nullptr ? extension : L"");
        CImagePNG png;
        const int result = png.Decode(data, 0);
        if (result >= 0)
            image.TakeOver(png, true);
        return result;
    }

    std::vector<std::wstring> extensions;
};

TEST(PaintResourcePictures, ALibraryPictureIsDecodedByTheHostWithTheExtensionOfItsBytes)
{
    CPictureImageService service;
    CImage image;
    ASSERT_TRUE(paint::DecodeResourcePicture(IDR_PAINT_ABOUT_PICTURE, image, &service));
    ASSERT_EQ(service.extensions.size(), 1u);
    EXPECT_EQ(service.extensions[0], L"png");
    EXPECT_EQ(image.GetSize().cx, 96);
}

TEST(PaintResourcePictures, MissingPicturesAndServicesAnswerFalse)
{
    CPictureImageService service;
    CImage image;
    EXPECT_FALSE(paint::DecodeResourcePicture(4321, image, &service)) << "no such resource";
    EXPECT_TRUE(service.extensions.empty());
    EXPECT_FALSE(paint::DecodeResourcePicture(IDR_PAINT_ABOUT_PICTURE, image, nullptr));
    EXPECT_FALSE(image.IsValid());
}

TEST(PaintResourcePictures, ARenderedPictureIsABitmapOfItsSizeOverTheWindowColour)
{
    CPictureImageService service;
    CGdiObject<HBITMAP> bitmap;
    SIZE size{};
    ASSERT_TRUE(paint::RenderResourcePicture(IDR_PAINT_ABOUT_PICTURE, &service, bitmap, size));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(size.cx, 96);
    EXPECT_EQ(size.cy, 96);
    BITMAP info{};
    ASSERT_NE(GetObjectW(bitmap.Get(), sizeof(info), &info), 0);
    EXPECT_EQ(info.bmWidth, 96);
    // The picture's transparent corner shows the window colour.
    const CMemoryDC dc(CreateCompatibleDC(nullptr));
    const CSelectedObject selected(dc.Get(), bitmap.Get());
    EXPECT_EQ(GetPixel(dc.Get(), 0, 0), GetSysColor(COLOR_WINDOW));

    CGdiObject<HBITMAP> none;
    EXPECT_FALSE(paint::RenderResourcePicture(4321, &service, none, size));
    EXPECT_FALSE(none);
}

TEST(PaintResourcePictures, PluginIconsComeAtTheirOwnSizeOrNotAtAll)
{
    HICON anchor = paint::LoadPluginIcon(IDI_PAINT_DIALOG_ANCHOR);
    ASSERT_NE(anchor, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(anchor, &info));
    BITMAP colour{};
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(colour), &colour);
    EXPECT_EQ(colour.bmWidth, 16);
    // GetIconInfo hands out copies the caller deletes.
    CGdiObject<HBITMAP> colourCopy(info.hbmColor), maskCopy(info.hbmMask);
    EXPECT_EQ(paint::LoadPluginIcon(4321), nullptr);
}

TEST(PaintMessages, AMessageIsShownThroughTheFrameworksBoxWithItsTextsAndAnswer)
{
    const struct
    {
        const wchar_t* text;
        const wchar_t* caption;
        UINT type;
        int press;
        std::wstring shownCaption;
    } cases[] = {
        {L"Continue?", L"Pixavon Paint", MB_OKCANCEL | MB_ICONQUESTION, IDCANCEL, L"Pixavon Paint"},
        {L"Done", L"Pixavon Paint", MB_OK, IDOK, L"Pixavon Paint"},
        {nullptr, nullptr, MB_YESNO, IDYES, L""},
    };
    for (const auto& c : cases) {
        std::wstring caption;
        CDialogAutoCloser closer([&](HWND box) {
            wchar_t text[64] = {};
            GetWindowTextW(box, text, 64);
            caption = text;
            CDialogAutoCloser::Press(box, c.press);
        });
        EXPECT_EQ(paint::ShowMessage(nullptr, c.text, c.caption, c.type | 0x40000000), c.press);
        EXPECT_EQ(caption, c.shownCaption);
    }
}

} // namespace paint_resource_picture_tests
